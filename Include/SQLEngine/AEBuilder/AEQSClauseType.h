#ifndef VIREO_SQLENGINE_AEQSCLAUSETYPE_H
#define VIREO_SQLENGINE_AEQSCLAUSETYPE_H

namespace Vireo
{
namespace SQLEngine
{
    // The clause a query scope is building. Aggregate functions are
    // registered in the numeric order of their clauses.
    enum AEQSClauseType
    {
        // Not a clause of a scope: where a sub-query stands in no clause of
        // the enclosing query (IN, EXISTS, a WITH element).
        AE_QS_NO_CLAUSE = -1,
        AE_QS_NONE = 0,
        // The FROM clause with its join conditions; a new scope's clause.
        AE_QS_FROM = 1,
        AE_QS_UNPIVOT = 2,
        AE_QS_WHERE = 3,
        AE_QS_GROUP_BY = 4,
        AE_QS_HAVING = 5,
        AE_QS_PIVOT = 6,
        AE_QS_SELECT_LIST = 7,
        AE_QS_ORDER_BY = 8
    };
}
}

#endif

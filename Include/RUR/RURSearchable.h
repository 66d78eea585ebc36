#ifndef VIREO_RUR_RURSEARCHABLE_H
#define VIREO_RUR_RURSEARCHABLE_H

namespace Vireo
{
namespace RUR
{
    // Which predicates a column can stand in; the SQL_DESC_SEARCHABLE
    // numbers.
    // The underlying type is fixed: a concrete driver may answer any value,
    // and the ODBC layer refuses the ones outside the list.
    enum RURSearchable : int
    {
        RUR_PRED_NONE = 0,
        RUR_PRED_CHAR = 1,
        RUR_PRED_BASIC = 2,
        RUR_PRED_SEARCHABLE = 3
    };
}
}

#endif

#ifndef VIREO_SQLENGINE_ETCOMPARISONFACTORY_H
#define VIREO_SQLENGINE_ETCOMPARISONFACTORY_H

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETBooleanExpr;
    class ETComparison;
    class IFunctorFactory;

    // The only builder of the comparison nodes, the ANY and ALL comparisons
    // and the IN-subquery predicates. Each builder chooses the node class
    // once, from the SQL type of the comparison (both operands deliver that
    // type) and the operator, so that a node's per-row work compares two
    // values of one known representation. Every node returned is new and
    // the caller's; on every refusal nothing is left behind: the subquery,
    // the collator and a data engine's functor are deleted, and the left
    // value's count is back where it was. in_emptyIsNull is the data
    // engine's IsEmptyStringNull(), the NULL policy of character nodes.
    class ETComparisonFactory
    {
    public:
        // The data engine's comparison for the operator when it offers one
        // (for any type), else the typed or character comparison. A null
        // operand raises SEInvalidArgumentException before the data engine
        // is asked; no collation fails an assertion; a binary type raises
        // SEInvalidOperationException, any other unknown type
        // SE_ERR_INVALID_SQL_TYPE with the type's name; an operator outside
        // the six, or no collator for the encoding, SEInvalidArgumentException.
        static ETBooleanExpr* MakeNewComparison(SEComparisonType in_compType,
                                                const Support::SqlTypeMetadata& in_metadata,
                                                const RUR::RURColumnMetadata& in_column,
                                                Support::SharedPtr<ETValueExpr> in_left,
                                                Support::SharedPtr<ETValueExpr> in_right,
                                                IFunctorFactory& in_functorFactory, bool in_emptyIsNull);

        // A plain ETComparison over the data engine's functor for the
        // operator, or null when the data engine has none.
        static ETComparison* MakeNewCustomComparison(SEComparisonType in_compType,
                                                     const Support::SqlTypeMetadata& in_metadata,
                                                     const RUR::RURColumnMetadata& in_column,
                                                     Support::SharedPtr<ETValueExpr> in_left,
                                                     Support::SharedPtr<ETValueExpr> in_right,
                                                     IFunctorFactory& in_functorFactory);

        // left op ANY (quantifier 1) or ALL (any other quantifier) against
        // column 0 of in_right. The data engine is never asked. The refusals
        // are MakeNewComparison's, the collation checked right after the
        // operands.
        static ETBooleanExpr* MakeNewQuantifiedComparison(SEQuantifierType in_quantifier,
                                                          SEComparisonType in_compType,
                                                          const Support::SqlTypeMetadata& in_coercedMetadata,
                                                          const RUR::RURColumnMetadata& in_column,
                                                          Support::SharedPtr<ETValueExpr> in_left,
                                                          Support::AutoPtr<ETRelationalExpr> in_right,
                                                          bool in_emptyIsNull);

        // left IN (column 0 of in_right): over the data engine's equality
        // when it offers one (for any type), else the typed or character
        // predicate. The data engine is asked before the collation is
        // checked; a missing collator fails the character functor's
        // assertion.
        static ETBooleanExpr* MakeNewInPredicate(const Support::SqlTypeMetadata& in_coercedMetadata,
                                                 const RUR::RURColumnMetadata& in_column,
                                                 Support::SharedPtr<ETValueExpr> in_left,
                                                 Support::AutoPtr<ETRelationalExpr> in_right,
                                                 IFunctorFactory& in_functorFactory, bool in_emptyIsNull);

    private:
        ETComparisonFactory() = delete;
    };
}
}

#endif

/*
 * Rewrites a COUNT over a literal into COUNT(*) in the aggregation lists of a statement, which
 * gives the same number without evaluating an argument. Optimize walks the tree and hands the list
 * of an aggregate node to SimplifyAggregationList, which replaces matching entries in place.
 * CountsEveryRow decides the match and leaves an entry alone when in doubt.
 */
#include "SQLEngine/AEOptimizer/AEValueExprSimplifier.h"

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The NULL literal is a node kind of its own, so every AELiteral has a value.
    bool GuaranteedNonNull(AEValueExpr& in_expr)
    {
        return AE_NT_VX_LITERAL == in_expr.GetNodeType();
    }

    bool GuaranteedToSucceed(AEValueExpr& in_expr)
    {
        // A literal has nothing to compute, so it cannot raise an error that dropping the argument
        // would hide.
        return GuaranteedNonNull(in_expr);
    }

    bool CountsEveryRow(AEValueExpr& in_entry)
    {
        if (AE_NT_VX_AGGR_FN != in_entry.GetNodeType())
        {
            return false;
        }
        AEAggrFunction* count = in_entry.GetAsAggrFunction();
        // DISTINCT must stay out: over three rows COUNT(5) is 3, as is COUNT(*), but
        // COUNT(DISTINCT 5) is 1.
        if ((SE_FUNCT_COUNT != count->GetFunctionID()) || (SE_SET_QUANTIFIER_DISTINCT == count->GetSetQuantifier()))
        {
            return false;
        }
        AEValueExpr* argument = count->GetOperand();
        return (nullptr != argument) && GuaranteedNonNull(*argument) && GuaranteedToSucceed(*argument);
    }

    void SimplifyAggregationList(AEValueList& io_list)
    {
        for (vireo_uint32 i = 0; i < io_list.GetChildCount(); ++i)
        {
            if (CountsEveryRow(*io_list.GetValueExpr(i)))
            {
                // One entry takes the place of another, so the index and count that the loop runs
                // on still hold.
                io_list.ReplaceNode(i, Support::SharedPtr<AEValueExpr>(new AECountStarAggrFunction()));
            }
        }
    }
}

    AEValueExprSimplifier::~AEValueExprSimplifier()
    {
    }

    void AEValueExprSimplifier::Optimize(AEStatement* io_node)
    {
        VIREO_ASSERT(io_node);
        AETreeWalker walker(io_node);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (AE_NT_RX_AGGREGATE == node->GetNodeType())
            {
                SimplifyAggregationList(*node->GetAsRelationalExpr()->GetAsAggregate()->GetAggregationList());
            }
        }
    }
}
}

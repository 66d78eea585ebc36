/*
 * Offers a filter to a handler, first as a whole and, if that is refused, clause by clause. The
 * clauses the handler took are removed from the condition once it has delivered a result, so the
 * condition ends up holding what is still to be evaluated. AECNFWalker does both the numbering and
 * the removal.
 */
#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"

#include <vector>

#include "SQLEngine/AEOptimizer/AECNFWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // Removes the clauses numbered in in_taken (ascending, numbered before
    // any removal) from the condition in_walker runs over.
    void DeletePassdownClauses(AECNFWalker& in_walker, const std::vector<vireo_uint32>& in_taken,
                               vireo_uint32 in_clauseCount)
    {
        // The original number of the clause GetNextClause hands out next; a
        // removal does not change the numbers of the clauses after it.
        vireo_uint32 nextNumber = 0;
        for (const vireo_uint32 index : in_taken)
        {
            VIREO_ASSERT(index < in_clauseCount);
            // For taken clauses 0 and 2 of A, B, C, D, the first round fetches A and removes it.
            // The second fetches B and C and removes C, leaving B AND D.
            while (nextNumber <= index)
            {
                VIREO_ASSERT(in_walker.HasMoreClauses());
                in_walker.GetNextClause();
                ++nextNumber;
            }
            AutoPtr<AEBooleanExpr> removed = in_walker.RemoveCurClause();
        }
    }
}

    AEPassdownFilter::AEPassdownFilter(IBooleanExprHandler* in_filterHandler) : m_filterHandler(in_filterHandler)
    {
        VIREO_ASSERT(in_filterHandler);
    }

    SharedPtr<RURExtResultSet> AEPassdownFilter::Passdown(AutoPtr<AEBooleanExpr>& in_filter)
    {
        VIREO_ASSERT(!in_filter.IsNull());
        AECNFWalker condWalker(in_filter);
        VIREO_ASSERT(condWalker.GetClauseCount() > 0);

        if (m_filterHandler->Passdown(in_filter.Get()))
        {
            SharedPtr<RURExtResultSet> filterResult = m_filterHandler->TakeResult();
            VIREO_ASSERT(!filterResult.IsNull());
            condWalker.RemoveAll();
            return filterResult;
        }
        // A single clause has just been refused as the whole filter, so offering it again would
        // gain nothing.
        if (1 < condWalker.GetClauseCount())
        {
            return PassdownClauseWise(condWalker);
        }
        return m_filterHandler->TakeResult();
    }

    SharedPtr<RURExtResultSet> AEPassdownFilter::PassdownClauseWise(AECNFWalker& in_walker)
    {
        std::vector<vireo_uint32> taken;
        for (vireo_uint32 index = 0; in_walker.HasMoreClauses(); ++index)
        {
            if (m_filterHandler->Passdown(in_walker.GetNextClause()))
            {
                taken.push_back(index);
            }
            // The handler may stop early; the clauses not yet offered stay in the condition.
            if (!m_filterHandler->CanHandleMoreClauses())
            {
                break;
            }
        }

        SharedPtr<RURExtResultSet> result = m_filterHandler->TakeResult();
        // Without a result nothing is removed, even if clauses were accepted, so no part of the
        // filter is lost.
        if (result.IsNull())
        {
            return result;
        }
        // The offering loop has moved the walker on, and the numbers in taken count from the first
        // clause.
        in_walker.Reset();
        const vireo_uint32 clauseCount = in_walker.GetClauseCount();
        if (taken.size() == clauseCount)
        {
            in_walker.RemoveAll();
        }
        else
        {
            DeletePassdownClauses(in_walker, taken, clauseCount);
        }
        return result;
    }
}
}

#ifndef VIREO_SQLENGINE_AECNFWALKER_H
#define VIREO_SQLENGINE_AECNFWALKER_H

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;

    // The clauses of a condition in conjunctive form: the non-AND leaves of
    // a tree of ANDs, numbered 0, 1, ... left to right. It hands them out in
    // that order and cuts the current one out while the iteration goes on.
    // It borrows the caller's holder of the condition's root, which it may
    // replace (a clause removed next to the root) or empty.
    class AECNFWalker
    {
    public:
        // A null condition raises SEInvalidArgumentException.
        explicit AECNFWalker(Support::AutoPtr<AEBooleanExpr>& io_condition);

        vireo_uint32 GetClauseCount() const;

        bool HasCurClause() const
        {
            return nullptr != m_curClause;
        }

        bool HasMoreClauses() const
        {
            return nullptr != m_nextClause;
        }

        // The next clause, now current; none left raises
        // SEInvalidOperationException naming "GetNextClause".
        AEBooleanExpr* GetNextClause();

        // The current clause unlinked from the tree; the result owns it and
        // nothing else of the condition. The iteration goes on with the
        // clause that followed it. Without a current clause:
        // SEInvalidOperationException naming "RemoveCurClause".
        Support::AutoPtr<AEBooleanExpr> RemoveCurClause();

        // Ends the iteration and destroys the whole condition.
        void RemoveAll();

        // Restarts at the leftmost clause of the (possibly changed) tree.
        void Reset();

    private:
        AECNFWalker(const AECNFWalker&) = delete;
        AECNFWalker& operator=(const AECNFWalker&) = delete;

        AEBooleanExpr* FindLeftMostClause(AEBooleanExpr* in_node) const;

        void PrepareNextClause();

        Support::AutoPtr<AEBooleanExpr>& m_condition;
        AEBooleanExpr* m_curClause;
        AEBooleanExpr* m_nextClause;
    };
}
}

#endif

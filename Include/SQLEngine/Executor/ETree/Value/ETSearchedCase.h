#ifndef VIREO_SQLENGINE_ETSEARCHEDCASE_H
#define VIREO_SQLENGINE_ETSEARCHEDCASE_H

#include <vector>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETCachedValueExpr;
    class ETValueList;

    // CASE WHEN c THEN v ... [ELSE e] END: the value of the first clause whose
    // condition is TRUE, else of the ELSE branch (NULL when none was given).
    // The conditions are evaluated afresh at every call, in clause order,
    // stopping at the first TRUE. The operands it reads in two places (those
    // of NULLIF and COALESCE) are read through caches it owns and clears as
    // each call ends, so that both places see one value of them per call.
    class ETSearchedCase : public ETValueExpr
    {
    public:
        // Takes the list of ETSearchedWhenClause items; a null ELSE becomes
        // an ETNull. The shared operands' caches are read through stand-ins
        // in the clauses and the ELSE.
        ETSearchedCase(ETValueList* in_whenClauses, Support::SharedPtr<ETValueExpr> in_elseClause,
                       std::vector<Support::SharedPtr<ETCachedValueExpr>> in_sharedOperands = {});

        ~ETSearchedCase() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        // The clause list, then ELSE, then the shared operands; a larger
        // index raises SEInvalidOperationException ("GetChild").
        ETNode* GetChild(vireo_uint32 in_index) override;
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;
        bool MarkCell() override;
        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // The first clause that holds, else the ELSE branch.
        ETValueExpr& ChooseBranch();

        Support::SharedPtr<ETValueExpr> m_elseClause;
        ETValueList* m_whenClauseList;
        std::vector<Support::SharedPtr<ETCachedValueExpr>> m_sharedOperands;
    };
}
}

#endif

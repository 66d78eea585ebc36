#ifndef VIREO_SQLENGINE_AESEARCHEDCASE_H
#define VIREO_SQLENGINE_AESEARCHEDCASE_H

#include "SQLEngine/AETree/AEOperandSlot.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICoercionHandler;

    // CASE WHEN condition THEN result ... [ELSE result] END: its children are
    // the list of AESearchedWhenClause and the ELSE when there is one. Its
    // type is unified over the results by the UNION rule, NULL results left
    // out while any other stands. Take operations move a part out without
    // typing again; set operations accept a part only where none is held and
    // type the CASE again.
    class AESearchedCase : public AEValueExpr
    {
    public:
        // A null list or handler fails the assertion; results that cannot be
        // unified raise SQL error 46 ("IncompatibleColumnTypes").
        AESearchedCase(Support::AutoPtr<AEValueList> in_whenClauseList, Support::SharedPtr<AEValueExpr> in_elseClause,
                       ICoercionHandler* in_coercionHandler);

        ~AESearchedCase() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AESearchedCase* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        // 1, or 2 with an ELSE.
        vireo_uint32 GetChildCount() const override;
        // An index not below the count fails the assertion.
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;

        AESearchedCase* GetAsSearchedCase() override;
        const AESearchedCase* GetAsSearchedCase() const override;

        // Null once taken.
        AEValueList* GetWhenClauseList() const
        {
            return m_whenClauseList.Get();
        }

        // None held: SEInvalidOperationException naming the operation.
        Support::AutoPtr<AEValueList> TakeWhenClauseList();
        // Null: SEInvalidArgumentException; one held: SEInvalidOperationException.
        void SetWhenClauseList(Support::AutoPtr<AEValueList> in_whenClauseList);

        bool HasElseClause() const
        {
            return nullptr != m_elseClause.Get();
        }

        AEValueExpr* GetElseClause();
        const AEValueExpr* GetElseClause() const;
        Support::SharedPtr<AEValueExpr> TakeElseClause();
        void SetElseClause(Support::SharedPtr<AEValueExpr> in_elseClause);

        // The type and column metadata (unnamed) of a CASE with these WHEN
        // clauses (each typed as its result) and ELSE. The list must not be
        // empty (assertion).
        static void DeriveResultMetadata(const AEValueList& in_whenClauses, const AEValueExpr* in_elseClause,
                                         ICoercionHandler& in_coercionHandler,
                                         Support::AutoPtr<Support::SqlTypeMetadata>& out_type,
                                         Support::AutoPtr<RUR::RURColumnMetadata>& out_columnMetadata);

    private:
        AESearchedCase(const AESearchedCase& in_other);

        void InitializeMetadata();

        AEOperandSlot<AEValueList, Support::AutoPtr<AEValueList>> m_whenClauseList;
        AEOperandSlot<AEValueExpr, Support::SharedPtr<AEValueExpr>> m_elseClause;
        ICoercionHandler* m_coercionHandler;
    };
}
}

#endif

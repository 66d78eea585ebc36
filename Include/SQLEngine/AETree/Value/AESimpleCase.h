#ifndef VIREO_SQLENGINE_AESIMPLECASE_H
#define VIREO_SQLENGINE_AESIMPLECASE_H

#include "SQLEngine/AETree/AEOperandSlot.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICoercionHandler;

    // CASE operand WHEN value THEN result ... [ELSE result] END: children the
    // operand, the list of AESimpleWhenClause and the ELSE when there is one.
    // Besides its result type (as AESearchedCase unifies it) it owns, per
    // WHEN clause, the type and column metadata in which the operand and that
    // clause's value are compared, and points each clause of its current
    // list at its entry. Take operations move a part out without typing
    // again; set operations and UpdateMetadata type everything again.
    class AESimpleCase : public AEValueExpr
    {
    public:
        // A null operand, list or handler, or an empty list, fails the
        // assertion; an operand and a value that cannot be compared raise
        // the comparison's error, results that cannot be unified SQL error 46.
        AESimpleCase(Support::SharedPtr<AEValueExpr> in_caseOperand, Support::AutoPtr<AEValueList> in_whenClauseList,
                     Support::SharedPtr<AEValueExpr> in_elseClause, ICoercionHandler* in_coercionHandler);

        ~AESimpleCase() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AESimpleCase* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        // 2, or 3 with an ELSE.
        vireo_uint32 GetChildCount() const override;
        // Index 2 without an ELSE, or above 2: SEInvalidArgumentException.
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;

        using AEValueExpr::UpdateMetadata;

        // Types everything again.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

        AESimpleCase* GetAsSimpleCase() override;
        const AESimpleCase* GetAsSimpleCase() const override;

        // None held: SEInvalidOperationException naming the operation.
        AEValueExpr* GetCaseOperand();
        const AEValueExpr* GetCaseOperand() const;
        Support::SharedPtr<AEValueExpr> TakeCaseOperand();
        // Null: SEInvalidArgumentException; one held: SEInvalidOperationException.
        void SetCaseOperand(Support::SharedPtr<AEValueExpr> in_caseOperand);

        AEValueList* GetWhenClauseList() const
        {
            return m_whenClauseList.Get();
        }

        Support::AutoPtr<AEValueList> TakeWhenClauseList();
        void SetWhenClauseList(Support::AutoPtr<AEValueList> in_whenClauseList);

        bool HasElseClause() const
        {
            return nullptr != m_elseClause.Get();
        }

        AEValueExpr* GetElseClause();
        const AEValueExpr* GetElseClause() const;
        Support::SharedPtr<AEValueExpr> TakeElseClause();
        void SetElseClause(Support::SharedPtr<AEValueExpr> in_elseClause);

        // Entry i belongs to WHEN clause i.
        const Support::AutoVector<Support::SqlTypeMetadata>& GetComparisonMetadata() const
        {
            return m_comparisonMetadata;
        }

        const Support::AutoVector<RUR::RURColumnMetadata>& GetComparisonColumnMetadata() const
        {
            return m_comparisonColumnMetadata;
        }

        // The type all WHEN values compare in, worked out on the first call
        // and kept for the node's life, whatever happens to the list after.
        const Support::SqlTypeMetadata* GetWhenClauseMetadata() const;

    private:
        AESimpleCase(const AESimpleCase& in_other);

        void InitializeMetadata();

        AEOperandSlot<AEValueExpr, Support::SharedPtr<AEValueExpr>> m_caseOperand;
        AEOperandSlot<AEValueList, Support::AutoPtr<AEValueList>> m_whenClauseList;
        AEOperandSlot<AEValueExpr, Support::SharedPtr<AEValueExpr>> m_elseClause;
        ICoercionHandler* m_coercionHandler;
        Support::AutoVector<Support::SqlTypeMetadata> m_comparisonMetadata;
        Support::AutoVector<RUR::RURColumnMetadata> m_comparisonColumnMetadata;
        mutable Support::AutoPtr<Support::SqlTypeMetadata> m_whenValuesMetadata;
    };
}
}

#endif

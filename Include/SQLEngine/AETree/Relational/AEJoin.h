#ifndef VIREO_SQLENGINE_AEJOIN_H
#define VIREO_SQLENGINE_AEJOIN_H

#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A fixed underlying type: a number from outside is refused by value
    // rather than undefined.
    enum AEJoinType : int
    {
        AE_INNER_JOIN = 0,
        AE_LEFT_OUTER_JOIN = 1,
        AE_RIGHT_OUTER_JOIN = 2,
        AE_FULL_OUTER_JOIN = 3
    };

    // A joined table with its ON condition: the left operand's columns,
    // then the right's. Children: left, right, the condition (null until the
    // builder attaches it, and while a rewrite has taken it out).
    class AEJoin : public AEBinaryRelationalExpr
    {
    public:
        // A null operand or a join type above 3 raises
        // SEInvalidArgumentException; the condition comes with SetJoinCond.
        AEJoin(AEJoinType in_joinType, Support::AutoPtr<AERelationalExpr> in_left,
               Support::AutoPtr<AERelationalExpr> in_right);

        // The same with the condition; a null one raises
        // SEInvalidArgumentException.
        AEJoin(AEJoinType in_joinType, Support::AutoPtr<AERelationalExpr> in_left,
               Support::AutoPtr<AERelationalExpr> in_right, Support::AutoPtr<AEBooleanExpr> in_joinCond);

        ~AEJoin() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // The node must have its condition.
        AEJoin* Clone() const override;

        AENodeType GetNodeType() const override;

        // "AEJoin: " and the join type's name.
        Support::vireo_wstring GetLogString() const override;

        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // Both operands and the condition are required
        // (AEInvalidAetException), then the children are validated.
        void Validate() override;

        // The same join type, as it decides the rows.
        bool IsEqual(const AENode* in_another) const override;

        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        // A right outer join reads its left operand repeatedly, the others
        // their right operand.
        void EvaluateUseCaching() override;

        bool FindQColumn(const AEQColumnName& in_qColName, bool in_caseSensitive, bool in_quotedCaseSensitive,
                         AEColumnInfo& io_info) override;

        AEJoin* GetAsJoin() override;
        const AEJoin* GetAsJoin() const override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        AEJoinType GetJoinType() const
        {
            return m_joinType;
        }

        // Null while none is attached.
        AEBooleanExpr* GetJoinCond();
        const AEBooleanExpr* GetJoinCond() const;

        // A null condition raises SEInvalidArgumentException, an attached one
        // SEInvalidOperationException (the argument is then destroyed).
        void SetJoinCond(Support::AutoPtr<AEBooleanExpr> in_joinCond);

        // None: SEInvalidOperationException. The taken condition keeps its
        // parent link.
        Support::AutoPtr<AEBooleanExpr> TakeJoinCond();

    private:
        AEJoin(const AEJoin& in_other);

        AEJoinType m_joinType;
        Support::AutoPtr<AEBooleanExpr> m_joinCond;
    };
}
}

#endif

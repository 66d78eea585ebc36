#ifndef VIREO_SQLENGINE_AETOPNSORT_H
#define VIREO_SQLENGINE_AETOPNSORT_H

#include "SQLEngine/AETree/AESort.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;

    // ORDER BY with a limit on the rows returned, optionally after a number
    // of rows skipped. Children: the operand, the top value, then the skip
    // value when there is one.
    class AETopNSort : public AESort
    {
    public:
        // Without skip; the top value is a row count or, with in_isPercent,
        // a percentage of the rows.
        AETopNSort(Support::AutoPtr<AERelationalExpr> in_operand,
                   const Support::SharedPtr<AEValueExpr>& in_topValueExpr, bool in_isPercent,
                   Support::AutoPtr<std::vector<SESortSpec>> in_sortSpecs,
                   vireo_uint16 in_restrictedColCount);

        // With skip, never a percentage.
        AETopNSort(Support::AutoPtr<AERelationalExpr> in_operand,
                   const Support::SharedPtr<AEValueExpr>& in_skipValueExpr,
                   const Support::SharedPtr<AEValueExpr>& in_topValueExpr,
                   Support::AutoPtr<std::vector<SESortSpec>> in_sortSpecs,
                   vireo_uint16 in_restrictedColCount);

        ~AETopNSort() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AETopNSort* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        // As AESort's, and the same percent flag.
        bool IsEqual(const AENode* in_another) const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        AETopNSort* GetAsTopNSort() override;
        const AETopNSort* GetAsTopNSort() const override;

        AEValueExpr* GetTopValueExpr() const
        {
            return m_topValueExpr.Get();
        }

        // Null without skip.
        AEValueExpr* GetSkipValueExpr() const
        {
            return m_skipValueExpr.Get();
        }

        Support::SharedPtr<AEValueExpr> GetTopValueExprSharedPtr() const
        {
            return m_topValueExpr;
        }

        Support::SharedPtr<AEValueExpr> GetSkipValueExprSharedPtr() const
        {
            return m_skipValueExpr;
        }

        bool IsPercent() const
        {
            return m_isPercent;
        }

    private:
        AETopNSort(const AETopNSort& in_other);

        Support::SharedPtr<AEValueExpr> m_skipValueExpr;
        Support::SharedPtr<AEValueExpr> m_topValueExpr;
        bool m_isPercent;
    };
}
}

#endif

/*
 * Represents a sort that keeps only the first rows, by count or percent, with an optional number
 * of rows to skip first. It extends AESort with two value expressions, which it exposes as extra
 * children after the operand so that generic tree code such as AETreeWalker reaches them. Each
 * constructor makes this node the parent of those expressions, and copying clones them, so two
 * trees never share one.
 */
#include "SQLEngine/AETree/AETopNSort.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AETopNSort::AETopNSort(AutoPtr<AERelationalExpr> in_operand, const SharedPtr<AEValueExpr>& in_topValueExpr,
                           bool in_isPercent, AutoPtr<std::vector<SESortSpec>> in_sortSpecs,
                           vireo_uint16 in_restrictedColCount) :
        AESort(std::move(in_operand), std::move(in_sortSpecs), in_restrictedColCount),
        m_topValueExpr(in_topValueExpr),
        m_isPercent(in_isPercent)
    {
        // The skip expression stays null in this form, which is what GetChildCount and GetChild
        // test. The top expression must not be null.
        m_topValueExpr->SetParent(this);
    }

    AETopNSort::AETopNSort(AutoPtr<AERelationalExpr> in_operand, const SharedPtr<AEValueExpr>& in_skipValueExpr,
                           const SharedPtr<AEValueExpr>& in_topValueExpr,
                           AutoPtr<std::vector<SESortSpec>> in_sortSpecs, vireo_uint16 in_restrictedColCount) :
        AESort(std::move(in_operand), std::move(in_sortSpecs), in_restrictedColCount),
        m_skipValueExpr(in_skipValueExpr),
        m_topValueExpr(in_topValueExpr),
        m_isPercent(false)
    {
        // Both expressions are required here, and a percentage cannot be combined with a skip:
        // m_isPercent is fixed to false.
        m_skipValueExpr->SetParent(this);
        m_topValueExpr->SetParent(this);
    }

    AETopNSort::AETopNSort(const AETopNSort& in_other) :
        AESort(in_other),
        m_skipValueExpr(in_other.m_skipValueExpr.IsNull()
                            ? nullptr
                            : static_cast<AEValueExpr*>(in_other.m_skipValueExpr->Clone())),
        m_topValueExpr(static_cast<AEValueExpr*>(in_other.m_topValueExpr->Clone())),
        m_isPercent(in_other.m_isPercent)
    {
        // The clones need this node as their parent, not the node copied from. Only the skip
        // expression may be absent.
        if (!m_skipValueExpr.IsNull())
        {
            m_skipValueExpr->SetParent(this);
        }
        m_topValueExpr->SetParent(this);
    }

    AETopNSort::~AETopNSort()
    {
    }

    void AETopNSort::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitTopNSort(this);
    }

    AETopNSort* AETopNSort::Clone() const
    {
        return new AETopNSort(*this);
    }

    AENodeType AETopNSort::GetNodeType() const
    {
        return AE_NT_RX_TOPNSORT;
    }

    vireo_wstring AETopNSort::GetLogString() const
    {
        return vireo_wstring(L"AETopNSort");
    }

    bool AETopNSort::IsEqual(const AENode* in_another) const
    {
        // The cast holds only if in_another is an AETopNSort, so the base comparison has to run
        // first and stop the && when it fails.
        return AESort::IsEqual(in_another) &&
               (m_isPercent == static_cast<const AETopNSort*>(in_another)->m_isPercent);
    }

    vireo_uint32 AETopNSort::GetChildCount() const
    {
        // Must agree with GetChild: indexes 0 and 1 are always present, index 2 only with a skip
        // expression.
        return m_skipValueExpr.IsNull() ? 2 : 3;
    }

    AENode* AETopNSort::GetChild(vireo_uint32 in_index)
    {
        // The cast to const selects the other overload; without it this method would call itself
        // without end.
        return const_cast<AENode*>(static_cast<const AETopNSort*>(this)->GetChild(in_index));
    }

    const AENode* AETopNSort::GetChild(vireo_uint32 in_index) const
    {
        switch (in_index)
        {
            case 0:
                return GetOperand();
            case 1:
                return m_topValueExpr.Get();
            case 2:
                // The skip expression comes last so that the top expression keeps index 1 with or
                // without it. Without a skip, index 2 is refused like any other index out of
                // range.
                if (!m_skipValueExpr.IsNull())
                {
                    return m_skipValueExpr.Get();
                }
                break;
            default:
                break;
        }
        SE_THROW_INVALID_ARG("AETree/AETopNSort");
    }

    AETopNSort* AETopNSort::GetAsTopNSort()
    {
        return this;
    }

    const AETopNSort* AETopNSort::GetAsTopNSort() const
    {
        return this;
    }
}
}

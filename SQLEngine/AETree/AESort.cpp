/*
 * Implements the relational tree node that sorts the rows of its single operand. The node owns its
 * list of sort keys and can expose fewer columns than the operand has: a restricted count of 0
 * means no restriction, while any other value hides the operand's trailing columns from both
 * GetColumnCount and GetColumn. Construction finishes by passing the node to AESemantics for
 * validation.
 */
#include "SQLEngine/AETree/AESort.h"

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const SORT_FILE = "AETree/AESort";
}

namespace Vireo
{
namespace SQLEngine
{
    AESort::AESort(AutoPtr<AERelationalExpr> in_operand, AutoPtr<std::vector<SESortSpec>> in_sortSpecs,
                   vireo_uint16 in_restrictedColCount) :
        AEUnaryRelationalExpr(std::move(in_operand)),
        m_sortSpecs(std::move(in_sortSpecs)),
        m_restrictedColCount(in_restrictedColCount),
        m_sortedPrefix(0)
    {
        VIREO_ASSERT(!m_sortSpecs.IsNull());
        VIREO_ASSERT_MSG(in_restrictedColCount <= GetOperand()->GetColumnCount(), "%s",
                         "in_restrictedColCount <= m_operand->GetColumnCount()");
        // This comes last because it receives the node itself, so the operand, the keys and the
        // column count must already be in place.
        AESemantics::ValidateSortNode(this);
    }

    // The keys are copied into a new vector, so Clone returns a node whose key list is independent
    // of this one's.
    AESort::AESort(const AESort& in_other) :
        AEUnaryRelationalExpr(in_other),
        m_sortSpecs(new std::vector<SESortSpec>(*in_other.m_sortSpecs)),
        m_restrictedColCount(in_other.m_restrictedColCount),
        m_sortedPrefix(in_other.m_sortedPrefix)
    {
    }

    AESort::~AESort()
    {
    }

    void AESort::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSort(this);
    }

    AESort* AESort::Clone() const
    {
        return new AESort(*this);
    }

    AENodeType AESort::GetNodeType() const
    {
        return AE_NT_RX_SORT;
    }

    vireo_wstring AESort::GetLogString() const
    {
        return vireo_wstring(L"AESort");
    }

    bool AESort::IsEqual(const AENode* in_another) const
    {
        // The base comparison has to come first, because the cast below relies on it to turn away
        // nodes that are not an AESort.
        if (!AENode::IsEqual(in_another))
        {
            return false;
        }
        const AESort* other = static_cast<const AESort*>(in_another);
        if ((m_restrictedColCount != other->m_restrictedColCount) ||
            (m_sortSpecs->size() != other->m_sortSpecs->size()))
        {
            return false;
        }
        // Keys are compared position by position, so columns 1, 2 do not equal columns 2, 1.
        // m_sortedPrefix takes no part in equality.
        for (size_t i = 0; i < m_sortSpecs->size(); ++i)
        {
            const SESortSpec& mine = (*m_sortSpecs)[i];
            const SESortSpec& theirs = (*other->m_sortSpecs)[i];
            if ((mine.m_colNumber != theirs.m_colNumber) || (mine.m_isAscending != theirs.m_isAscending))
            {
                return false;
            }
        }
        return true;
    }

    vireo_uint16 AESort::GetColumnCount() const
    {
        if (0 != m_restrictedColCount)
        {
            return m_restrictedColCount;
        }
        if (nullptr == GetOperand())
        {
            AE_THROW_INVALID_AET(SORT_FILE);
        }
        return GetOperand()->GetColumnCount();
    }

    RUR::IColumn* AESort::GetColumn(vireo_uint16 in_index)
    {
        // With a 5-column operand and a restriction of 3, indexes 0 to 2 pass through unchanged
        // and 3 is refused, although the operand has that column.
        if (in_index >= GetColumnCount())
        {
            SE_THROW_INVALID_ARG(SORT_FILE);
        }
        return GetOperand()->GetColumn(in_index);
    }

    AESort* AESort::GetAsSort()
    {
        return this;
    }

    const AESort* AESort::GetAsSort() const
    {
        return this;
    }
}
}

/*
 * Represents grouping and aggregation over one relational operand. The columns it offers are the
 * expressions of the aggregation list, so column count and column lookup both go to that list and
 * not to the operand. The grouping list is optional, and an empty one counts as absent when
 * children are counted or fetched. Both constructors go through Initialize, which insists on an
 * aggregation list and makes this node its parent.
 */
#include "SQLEngine/AETree/Relational/AEAggregate.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    const char* const AGGREGATE_FILE = "AETree/Relational/AEAggregate";

    // The narrowing of the column count names this file and function, not
    // the compiler's.
    typedef vireo_number_cast_Impl<vireo_uint16, vireo_uint32, &Impl::ThrowErrorBehavior<vireo_uint16, vireo_uint32>>
        ColumnCountCast;
}

namespace Vireo
{
namespace SQLEngine
{
    // Takes ownership of the operand and both lists, while the query scope is shared. The grouping
    // list may be null; the aggregation list may not.
    AEAggregate::AEAggregate(AutoPtr<AERelationalExpr> in_operand, AutoPtr<AEValueList> in_groupingList,
                             const OrdinalReferenceMap& in_ordinalReferenceMap,
                             AutoPtr<AEValueList> in_aggregationList,
                             const SharedPtr<AEQueryScope>& in_queryScope) :
        AEUnaryRelationalExpr(std::move(in_operand)),
        m_groupingList(std::move(in_groupingList)),
        m_ordinalReferenceMap(in_ordinalReferenceMap),
        m_aggregationList(std::move(in_aggregationList)),
        m_queryScope(in_queryScope)
    {
        Initialize();
        AESemantics::CanDynParamInferType(this);
        if (!m_groupingList.IsNull())
        {
            m_groupingList->SetParent(this);
        }
    }

    // Clones the lists so that each node is parent to its own, but shares the query scope with the
    // source. The source's aggregation list can be used without a null check because Initialize
    // rejected null when the source was built.
    AEAggregate::AEAggregate(const AEAggregate& in_other) :
        AEUnaryRelationalExpr(in_other),
        m_ordinalReferenceMap(in_other.m_ordinalReferenceMap),
        m_aggregationList(in_other.m_aggregationList->Clone()),
        m_queryScope(in_other.m_queryScope)
    {
        Initialize();
        if (!in_other.m_groupingList.IsNull())
        {
            m_groupingList.Reset(in_other.m_groupingList->Clone());
            m_groupingList->SetParent(this);
        }
    }

    AEAggregate::~AEAggregate()
    {
    }

    // Has to run after the member initializers, since it checks and links the members they set.
    void AEAggregate::Initialize()
    {
        VIREO_ASSERT(!m_queryScope.IsNull());
        if (m_aggregationList.IsNull())
        {
            SE_THROW_INVALID_ARG(AGGREGATE_FILE);
        }
        m_aggregationList->SetParent(this);
    }

    void AEAggregate::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitAggregate(this);
    }

    AEAggregate* AEAggregate::Clone() const
    {
        return new AEAggregate(*this);
    }

    AENodeType AEAggregate::GetNodeType() const
    {
        return AE_NT_RX_AGGREGATE;
    }

    vireo_wstring AEAggregate::GetLogString() const
    {
        return vireo_wstring(L"AEAggregate");
    }

    // Must agree with GetChild: 3 children with a filled grouping list, 2 when the list is null or
    // empty.
    vireo_uint32 AEAggregate::GetChildCount() const
    {
        return HasGroupingList() ? 3 : 2;
    }

    // Forwards to the const overload so that child order and range checks live in one place.
    // Casting const away is fine because this object is not const here.
    AENode* AEAggregate::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEAggregate*>(this)->GetChild(in_index));
    }

    // The order is fixed: operand, aggregation list, grouping list. Index 2 without a filled
    // grouping list ends in the same exception as an index past the end.
    const AENode* AEAggregate::GetChild(vireo_uint32 in_index) const
    {
        switch (in_index)
        {
            case 0:
                return GetOperand();
            case 1:
                return m_aggregationList.Get();
            case 2:
                if (HasGroupingList())
                {
                    return m_groupingList.Get();
                }
                break;
            default:
                break;
        }
        SE_THROW_INVALID_ARG(AGGREGATE_FILE);
    }

    void AEAggregate::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(GetOperand());
        out_dependencies.push_back(m_aggregationList.Get());
    }

    // The list counts in 32 bits and columns in 16, so 65535 expressions pass and 65536 raise an
    // error.
    vireo_uint16 AEAggregate::GetColumnCount() const
    {
        return ColumnCountCast::Check(m_aggregationList->GetChildCount(), "GetColumnCount", AGGREGATE_FILE, __LINE__);
    }

    RUR::IColumn* AEAggregate::GetColumn(vireo_uint16 in_index)
    {
        // Checked here so that a bad index is reported as an invalid argument before the list is
        // touched.
        if (in_index >= GetColumnCount())
        {
            SE_THROW_INVALID_ARG(AGGREGATE_FILE);
        }
        return m_aggregationList->GetValueExpr(in_index);
    }

    // Does nothing: a request made on an aggregate column is not passed down to the operand.
    void AEAggregate::SetDataNeeded(vireo_uint16, bool)
    {
    }

    AEAggregate* AEAggregate::GetAsAggregate()
    {
        return this;
    }

    const AEAggregate* AEAggregate::GetAsAggregate() const
    {
        return this;
    }

    AEValueList* AEAggregate::GetAggregationList()
    {
        return m_aggregationList.Get();
    }

    const AEValueList* AEAggregate::GetAggregationList() const
    {
        return m_aggregationList.Get();
    }

    // May return null, and may also return an empty list for which HasGroupingList is false.
    AEValueList* AEAggregate::GetGroupingList()
    {
        return m_groupingList.Get();
    }

    const AEValueList* AEAggregate::GetGroupingList() const
    {
        return m_groupingList.Get();
    }

    // The null test has to come first, as the list is dereferenced right after it.
    bool AEAggregate::HasGroupingList() const
    {
        return !m_groupingList.IsNull() && (0 < m_groupingList->GetChildCount());
    }
}
}

/*
 * Counts rows for an ungrouped aggregate: Update adds one per call, Reset starts over, and
 * RetrieveData copies the running count into the caller's data. The node has no operand, so there
 * is nothing to open or close, and no row is ever looked at for NULL.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace
{
    const char* const COUNT_STAR_FILE = "Executor/ETree/Value/AggregateFunctions/ETCountStarAggrFn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETCountStarAggrFn::ETCountStarAggrFn() : m_count(0)
    {
    }

    ETCountStarAggrFn::~ETCountStarAggrFn()
    {
    }

    void ETCountStarAggrFn::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitCountStarAggrFn(this);
    }

    ETNodeType ETCountStarAggrFn::GetNodeType() const
    {
        return ET_NT_COUNT_STAR_AGGR_FN;
    }

    vireo_uint32 ETCountStarAggrFn::GetChildCount() const
    {
        return 0;
    }

    // With a child count of 0 no index is valid, so each call throws.
    ETNode* ETCountStarAggrFn::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", COUNT_STAR_FILE);
    }

    Support::vireo_wstring ETCountStarAggrFn::GetLogString() const
    {
        return Support::vireo_wstring(L"ETCountStarAggrFn");
    }

    void ETCountStarAggrFn::Close()
    {
    }

    // No resource stands behind the node, so it counts as open even before Open.
    bool ETCountStarAggrFn::IsOpen() const
    {
        return true;
    }

    void ETCountStarAggrFn::Open()
    {
    }

    void ETCountStarAggrFn::Reset()
    {
        m_count = 0;
    }

    bool ETCountStarAggrFn::RetrieveData(Support::DataRequest& io_request)
    {
        // The copy takes sizeof(m_count) bytes, so the buffer must be at least that large. Without
        // any Update the answer is 0, not NULL.
        Support::SqlData* const data = io_request.GetSqlData();
        VIREO_ASSERT(data);
        std::memcpy(data->GetBuffer(), &m_count, sizeof(m_count));
        data->SetNull(false);
        return false;
    }

    void ETCountStarAggrFn::Update()
    {
        ++m_count;
    }
}
}

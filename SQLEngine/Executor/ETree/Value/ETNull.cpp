/*
 * Represents the SQL NULL constant as a leaf value node. It holds no data and needs no opening, so
 * Open and Close are empty and IsOpen is true throughout.
 */
#include "SQLEngine/Executor/ETree/Value/ETNull.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETNull::ETNull()
    {
    }

    ETNull::~ETNull()
    {
    }

    void ETNull::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitNull(this);
    }

    ETNodeType ETNull::GetNodeType() const
    {
        return ET_NT_NULL;
    }

    vireo_wstring ETNull::GetLogString() const
    {
        return vireo_wstring(L"ETNull");
    }

    ETNode* ETNull::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", "Executor/ETree/Value/ETNull");
    }

    void ETNull::Open()
    {
    }

    void ETNull::Close()
    {
    }

    bool ETNull::IsOpen() const
    {
        return true;
    }

    bool ETNull::RetrieveData(DataRequest& io_request)
    {
        // Marks the caller's data as NULL and leaves its buffer alone. The false result says that
        // no further data remains to be fetched, not that the retrieval failed.
        io_request.GetSqlData()->SetNull(true);
        return false;
    }
}
}

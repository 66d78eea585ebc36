#include "SQLEngine/RURExt/RURExtResultSet.h"

#include "RUR/ResultType.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace
{
    // The name the table's errors give as their source.
    const char* const RESULT_SET_FILE = "RURExtResultSet";
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtResultSet::RURExtResultSet()
    {
    }

    RURExtResultSet::~RURExtResultSet()
    {
    }

    vireo_uint32 RURExtResultSet::BulkFetch(vireo_uint32, const std::vector<RUR::IBulkProcessor*>&)
    {
        SE_THROW_INVALID_OPR("BulkFetch", RESULT_SET_FILE);
    }

    void RURExtResultSet::MarkCell(vireo_uint16)
    {
    }

    RUR::ResultType RURExtResultSet::GetResultType()
    {
        return RUR::RESULT_SET;
    }

    bool RURExtResultSet::IsBulkFetchSupported(std::set<vireo_uint32>&)
    {
        return false;
    }

    void RURExtResultSet::SetFetchRowsetSize(vireo_uint32)
    {
    }

    void RURExtResultSet::AppendRow()
    {
        SE_THROW_INVALID_OPR("AppendRow", RESULT_SET_FILE);
    }

    void RURExtResultSet::CreateIndex(const vireo_wstring&, std::vector<RURExtIndexColumn>&, const vireo_wstring&,
                                      bool)
    {
        SE_THROW_INVALID_OPR("CreateIndex", RESULT_SET_FILE);
    }

    void RURExtResultSet::DeleteRow()
    {
        SE_THROW_INVALID_OPR("DeleteRow", RESULT_SET_FILE);
    }

    void RURExtResultSet::DropIndex(const IIndexMetadata*)
    {
        SE_THROW_INVALID_OPR("DropIndex", RESULT_SET_FILE);
    }

    void RURExtResultSet::GetBookmark(unsigned char*)
    {
        SE_THROW_INVALID_OPR("GetBookmark", RESULT_SET_FILE);
    }

    vireo_uint16 RURExtResultSet::GetBookmarkSize()
    {
        return 0;
    }

    bool RURExtResultSet::GotoBookmark(const unsigned char*)
    {
        SE_THROW_INVALID_OPR("GotoBookmark", RESULT_SET_FILE);
    }

    bool RURExtResultSet::IsOffsetSupported()
    {
        return false;
    }

    void RURExtResultSet::OnFinishDMLBatch()
    {
    }

    void RURExtResultSet::OnFinishDMLBatch(AutoPtr<RUR::IResult>& out_result)
    {
        out_result.Reset(nullptr);
        OnFinishDMLBatch();
    }

    void RURExtResultSet::OnFinishRowUpdate()
    {
    }

    void RURExtResultSet::OnStartDMLBatch(DMLType, vireo_uint32)
    {
    }

    void RURExtResultSet::OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount,
                                          const std::vector<vireo_uint16>& in_columns)
    {
        if (!in_columns.empty())
        {
            SE_THROW_INVALID_OPR("OnStartDMLBatch", RESULT_SET_FILE);
        }
        OnStartDMLBatch(in_type, in_rowCount);
    }

    void RURExtResultSet::OnStartRowUpdate()
    {
    }

    vireo_uint16 RURExtResultSet::ResolveColumn(SharedPtr<RURExtResultSet>, vireo_uint16)
    {
        SE_THROW_INVALID_OPR("ResolveColumn", RESULT_SET_FILE);
    }

    bool RURExtResultSet::WriteData(vireo_uint16, SqlData*, vireo_int32, bool)
    {
        SE_THROW_INVALID_OPR("WriteData", RESULT_SET_FILE);
    }
}
}

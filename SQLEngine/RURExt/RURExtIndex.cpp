#include "SQLEngine/RURExt/RURExtIndex.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const INDEX_FILE = "RURExt/RURExtIndex";
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtIndex::RURExtIndex() : m_tableBookmark(nullptr)
    {
    }

    RURExtIndex::~RURExtIndex()
    {
    }

    void RURExtIndex::DeleteRow()
    {
        SE_THROW_INVALID_OPR("DeleteRow", INDEX_FILE);
    }

    void RURExtIndex::OnFinishDMLBatch()
    {
    }

    void RURExtIndex::OnFinishDMLBatch(Support::AutoPtr<RUR::IResult>& out_result)
    {
        OnFinishDMLBatch();
        out_result.Reset(nullptr);
    }

    void RURExtIndex::OnFinishRowUpdate()
    {
    }

    void RURExtIndex::OnStartDMLBatch(RURExtResultSet::DMLType in_type, vireo_uint32)
    {
        VIREO_ASSERT(RURExtResultSet::DML_INSERT != in_type);
    }

    void RURExtIndex::OnStartDMLBatch(RURExtResultSet::DMLType in_type, vireo_uint32 in_rowCount,
                                      const std::vector<vireo_uint16>& in_columns)
    {
        if (!in_columns.empty())
        {
            SE_THROW_INVALID_ARG(INDEX_FILE);
        }
        OnStartDMLBatch(in_type, in_rowCount);
    }

    void RURExtIndex::OnStartRowUpdate()
    {
    }

    bool RURExtIndex::WriteData(vireo_uint16, Support::SqlData*, vireo_int32, bool)
    {
        SE_THROW_INVALID_OPR("WriteData", INDEX_FILE);
    }

    const unsigned char* RURExtIndex::GetTableBookmark() const
    {
        if (nullptr == m_tableBookmark)
        {
            SE_THROW_INVALID_OPR("GetTableBookmark", INDEX_FILE);
        }
        return m_tableBookmark;
    }
}
}

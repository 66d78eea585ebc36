#include "SQLEngine/Executor/ETQueryResult.h"

#include <cstdint>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const QUERY_RESULT_FILE = "Executor/ETQueryResult";

        // Below 65,535 so that the count fits the 16-bit results count with
        // room to spare.
        const size_t MAX_RESULTS = 65534;

        // A coalesced row count is handed on as a 32-bit count.
        const vireo_uint64 MAX_COALESCED_ROW_COUNT = UINT32_MAX;
    }

#define VIREO_ASSERT_COALESCED() VIREO_ASSERT_MSG(m_coalesceResultsets, "%s", "m_coalesceResultsets")

    ETQueryResult::Result::Result(AutoPtr<ETResultSet> in_resultSet, vireo_uint32 in_paramSet) :
        m_resultSet(std::move(in_resultSet)), m_paramSet(in_paramSet)
    {
        if (m_resultSet.IsNull())
        {
            SE_THROW_INVALID_ARG(QUERY_RESULT_FILE);
        }
    }

    ETQueryResult::ETQueryResult(bool in_coalesceResultsets) :
        m_index(0), m_coalesceResultsets(in_coalesceResultsets)
    {
    }

    ETQueryResult::~ETQueryResult()
    {
        for (Result& result : m_results)
        {
            result.m_resultSet.Reset(nullptr);
        }
    }

    void ETQueryResult::AddResult(AutoPtr<ETResultSet> in_resultSet, vireo_uint32 in_paramSet)
    {
        if (in_resultSet.IsNull())
        {
            SE_THROW_INVALID_ARG(QUERY_RESULT_FILE);
        }
        if (m_results.size() >= MAX_RESULTS)
        {
            SE_THROW_INVALID_OPR("AddResult", QUERY_RESULT_FILE);
        }
        if (!m_results.empty())
        {
            ValidateMetadataEqual(*in_resultSet);
        }
        m_results.push_back(Result(std::move(in_resultSet), in_paramSet));
    }

    RUR::IResult* ETQueryResult::GetCurrentResult()
    {
        if (m_results.empty())
        {
            return nullptr;
        }
        if (m_coalesceResultsets)
        {
            return (0 == m_index) ? static_cast<RUR::IResult*>(this) : nullptr;
        }
        return (m_index < m_results.size()) ? m_results[m_index].m_resultSet.Get() : nullptr;
    }

    bool ETQueryResult::GetSourceParameterSet(vireo_uint32& out_paramSet) const
    {
        if (m_results.empty())
        {
            return false;
        }
        const Result* current = nullptr;
        if (m_coalesceResultsets)
        {
            // Rows of several sets have no one source.
            current = (1 == m_results.size()) ? &m_results.front() : nullptr;
        }
        else if (m_index < m_results.size())
        {
            current = &m_results[m_index];
        }
        if (nullptr == current)
        {
            return false;
        }
        out_paramSet = current->m_paramSet;
        return 0 != current->m_paramSet;
    }

    vireo_uint16 ETQueryResult::GetResultsCount()
    {
        if (m_results.empty())
        {
            return 0;
        }
        if (m_coalesceResultsets)
        {
            return 1;
        }
        VIREO_ASSERT_MSG(m_results.size() < UINT16_MAX, "%s", "m_results.size() < VIREO_UINT16_MAX");
        return static_cast<vireo_uint16>(m_results.size());
    }

    bool ETQueryResult::Next()
    {
        const vireo_uint32 count = GetResultsCount();
        if (m_index < count)
        {
            ++m_index;
        }
        return m_index < count;
    }

    void ETQueryResult::Reset()
    {
        m_index = 0;
    }

    vireo_uint32 ETQueryResult::BulkFetch(vireo_uint32, const std::vector<RUR::IBulkProcessor*>&)
    {
        VIREO_ASSERT_COALESCED();
        SE_THROW_INVALID_OPR("BulkFetch", QUERY_RESULT_FILE);
    }

    void ETQueryResult::CloseCursor()
    {
        VIREO_ASSERT_COALESCED();
        for (Result& result : m_results)
        {
            result.m_resultSet->CloseCursor();
        }
    }

    void ETQueryResult::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        VIREO_ASSERT_COALESCED();
        for (Result& result : m_results)
        {
            result.m_resultSet->SetDataNeeded(in_column, in_dataNeeded);
        }
    }

    bool ETQueryResult::GetDataNeeded(vireo_uint16 in_column)
    {
        VIREO_ASSERT_COALESCED();
        VIREO_ASSERT_MSG(!m_results.empty(), "%s", "!m_results.empty()");
        return m_results.front().m_resultSet->GetDataNeeded(in_column);
    }

    bool ETQueryResult::RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                     vireo_int32 in_maxSize)
    {
        VIREO_ASSERT_COALESCED();
        VIREO_ASSERT_MSG(m_index < m_results.size(), "%s", "m_index < m_results.size()");
        return m_results[m_index].m_resultSet->RetrieveData(in_column, io_data, in_offset, in_maxSize);
    }

    void ETQueryResult::MarkCell(vireo_uint16 in_column)
    {
        VIREO_ASSERT_COALESCED();
        VIREO_ASSERT_MSG(m_index < m_results.size(), "%s", "m_index < m_results.size()");
        m_results[m_index].m_resultSet->MarkCell(in_column);
    }

    RUR::ResultType ETQueryResult::GetResultType()
    {
        VIREO_ASSERT_COALESCED();
        return RUR::RESULT_SET;
    }

    bool ETQueryResult::HasRowCount()
    {
        VIREO_ASSERT_COALESCED();
        for (Result& result : m_results)
        {
            if (!result.m_resultSet->HasRowCount())
            {
                return false;
            }
        }
        return true;
    }

    bool ETQueryResult::GetRowCount(vireo_uint64& out_rowCount)
    {
        VIREO_ASSERT_COALESCED();
        if (!HasRowCount())
        {
            return false;
        }
        vireo_uint64 total = 0;
        for (Result& result : m_results)
        {
            vireo_uint64 count = 0;
            if (!result.m_resultSet->GetRowCount(count) || (count > MAX_COALESCED_ROW_COUNT - total))
            {
                return false;
            }
            total += count;
        }
        out_rowCount = total;
        return true;
    }

    RUR::IColumns* ETQueryResult::GetSelectColumns()
    {
        VIREO_ASSERT_COALESCED();
        VIREO_ASSERT_MSG(!m_results.empty(), "%s", "!m_results.empty()");
        return m_results.front().m_resultSet->GetSelectColumns();
    }

    bool ETQueryResult::IsBulkFetchSupported(std::set<vireo_uint32>&)
    {
        VIREO_ASSERT_COALESCED();
        return false;
    }

    void ETQueryResult::SetCursorType(RUR::RURCursorType in_cursorType)
    {
        VIREO_ASSERT_COALESCED();
        VIREO_ASSERT_MSG(RUR::RUR_FORWARD_ONLY == in_cursorType, "%s", "RUR_FORWARD_ONLY == in_cursorType");
        VIREO_ASSERT_MSG(!m_results.empty(), "%s", "!m_results.empty()");
        m_results.front().m_resultSet->SetCursorType(in_cursorType);
    }

    void ETQueryResult::SetFetchRowsetSize(vireo_uint32 in_rowsetSize)
    {
        VIREO_ASSERT_COALESCED();
        for (Result& result : m_results)
        {
            result.m_resultSet->SetFetchRowsetSize(in_rowsetSize);
        }
    }

    bool ETQueryResult::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        VIREO_ASSERT_COALESCED();
        VIREO_ASSERT_MSG(RUR::RUR_DIR_NEXT == in_direction, "%s", "RUR_DIR_NEXT == in_direction");
        while (m_index < m_results.size())
        {
            ETResultSet& current = *m_results[m_index].m_resultSet;
            if (current.Move(RUR::RUR_DIR_NEXT, in_offset))
            {
                return true;
            }
            // Each set's cursor closes as soon as its rows run out.
            current.CloseCursor();
            ++m_index;
            if (m_index < m_results.size())
            {
                m_results[m_index].m_resultSet->SetCursorType(RUR::RUR_FORWARD_ONLY);
            }
        }
        return false;
    }

    const RUR::ExecutedSQLInfo& ETQueryResult::GetExecutedSQLInfo() const
    {
        VIREO_ASSERT_COALESCED();
        return RUR::ExecutedSQLInfo::SELECT_CURSOR;
    }

    void ETQueryResult::ValidateMetadataEqual(ETResultSet& in_resultSet) const
    {
        const RUR::IColumns& first = *m_results.front().m_resultSet->GetSelectColumns();
        const RUR::IColumns& other = *in_resultSet.GetSelectColumns();
        const vireo_uint16 count = first.GetColumnCount();
        if (count != other.GetColumnCount())
        {
            SE_THROW_INVALID_ARG(QUERY_RESULT_FILE);
        }
        for (vireo_uint16 column = 0; column < count; ++column)
        {
            if (!ETMaterializerUtils::IsMetadataEqual(*first.GetColumn(column)->GetMetadata(),
                                                      *other.GetColumn(column)->GetMetadata(), false))
            {
                SE_THROW_INVALID_ARG(QUERY_RESULT_FILE);
            }
        }
    }

#undef VIREO_ASSERT_COALESCED
}
}

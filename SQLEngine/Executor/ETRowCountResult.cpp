#include "SQLEngine/Executor/ETRowCountResult.h"

#include <algorithm>
#include <cstdint>

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const ROW_COUNT_RESULT_FILE = "Executor/ETRowCountResult";
    }

    ETRowCountResult::ETRowCountResult(vireo_uint32 in_numParamSets, bool in_aggregateRowCounts,
                                       const RUR::ExecutedSQLInfo& in_executedSQLInfo) :
        m_executedSQLInfo(in_executedSQLInfo),
        m_aggregateRowCounts(in_aggregateRowCounts),
        m_rowCounts(in_numParamSets, Record(UNKNOWN, 0)),
        m_currentResult(0),
        m_totalRowCount(0),
        m_resultsCount(-1),
        m_hasTotalRowCount(true),
        m_isFrozen(false)
    {
    }

    ETRowCountResult::~ETRowCountResult()
    {
    }

    void ETRowCountResult::AddRowCount(vireo_uint32 in_parameterSet, vireo_uint64 in_rowCount, bool in_hasRowCount)
    {
        if (m_isFrozen)
        {
            SE_THROW_INVALID_OPR("AddRowCount", ROW_COUNT_RESULT_FILE);
        }
        VIREO_ASSERT_MSG(in_parameterSet < m_rowCounts.size(), "%s", "in_parameterSet < m_rowCounts.size()");
        m_rowCounts[in_parameterSet] = in_hasRowCount ? Record(HAS_ROW_COUNT, in_rowCount) : Record(NO_ROW_COUNT, 0);
        m_resultsCount = -1;
    }

    void ETRowCountResult::EraseRowCount(vireo_uint32 in_parameterSet)
    {
        if (m_isFrozen)
        {
            SE_THROW_INVALID_OPR("EraseRowCount", ROW_COUNT_RESULT_FILE);
        }
        VIREO_ASSERT_MSG(in_parameterSet < m_rowCounts.size(), "%s", "in_parameterSet < m_rowCounts.size()");
        m_rowCounts[in_parameterSet].first = UNKNOWN;
        m_resultsCount = -1;
    }

    void ETRowCountResult::Freeze()
    {
        if (m_isFrozen)
        {
            return;
        }
        if (m_aggregateRowCounts)
        {
            m_totalRowCount = 0;
            m_hasTotalRowCount = true;
            for (const Record& record : m_rowCounts)
            {
                if (UNKNOWN == record.first)
                {
                    continue;
                }
                if ((NO_ROW_COUNT == record.first) || (record.second > UINT64_MAX - m_totalRowCount))
                {
                    m_hasTotalRowCount = false;
                    break;
                }
                m_totalRowCount += record.second;
            }
            std::vector<Record>().swap(m_rowCounts);
        }
        else
        {
            SkipUnknownRecords();
        }
        m_isFrozen = true;
    }

    void ETRowCountResult::CloseCursor()
    {
    }

    bool ETRowCountResult::RetrieveData(vireo_uint16, Support::SqlData*, vireo_int32, vireo_int32)
    {
        SE_THROW_INVALID_OPR("RetrieveData", ROW_COUNT_RESULT_FILE);
    }

    void ETRowCountResult::MarkCell(vireo_uint16)
    {
        SE_THROW_INVALID_OPR("MarkCell", ROW_COUNT_RESULT_FILE);
    }

    void ETRowCountResult::SetCursorType(RUR::RURCursorType)
    {
        SE_THROW_INVALID_OPR("SetCursorType", ROW_COUNT_RESULT_FILE);
    }

    bool ETRowCountResult::Move(RUR::RURDirection, vireo_int32)
    {
        SE_THROW_INVALID_OPR("Move", ROW_COUNT_RESULT_FILE);
    }

    RUR::ResultType ETRowCountResult::GetResultType()
    {
        return RUR::ROW_COUNT;
    }

    bool ETRowCountResult::GetRowCount(vireo_uint64& out_rowCount)
    {
        if (m_aggregateRowCounts)
        {
            VIREO_ASSERT_MSG(0 == m_currentResult, "%s", "0 == m_currentResult");
            if (m_hasTotalRowCount)
            {
                out_rowCount = m_totalRowCount;
            }
            return m_hasTotalRowCount;
        }
        VIREO_ASSERT_MSG(m_currentResult < m_rowCounts.size(), "%s", "m_currentResult < m_rowCounts.size()");
        const Record& record = m_rowCounts[m_currentResult];
        // The text names the case the check exists for: a current record
        // that is UNKNOWN.
        VIREO_ASSERT_MSG(UNKNOWN != record.first, "%s", "State::UNKNOWN == record.first");
        if (HAS_ROW_COUNT != record.first)
        {
            return false;
        }
        out_rowCount = record.second;
        return true;
    }

    bool ETRowCountResult::HasRowCount()
    {
        vireo_uint64 scratch = 0;
        return GetRowCount(scratch);
    }

    RUR::IColumns* ETRowCountResult::GetSelectColumns()
    {
        return nullptr;
    }

    const RUR::ExecutedSQLInfo& ETRowCountResult::GetExecutedSQLInfo() const
    {
        return m_executedSQLInfo;
    }

    ETRowCountResult* ETRowCountResult::GetAsRowCountResult()
    {
        return this;
    }

    RUR::IResult* ETRowCountResult::GetCurrentResult()
    {
        const bool onResult = m_aggregateRowCounts ? (0 == m_currentResult) : (m_currentResult < m_rowCounts.size());
        return onResult ? this : nullptr;
    }

    bool ETRowCountResult::GetSourceParameterSet(vireo_uint32& out_paramSet) const
    {
        if (m_aggregateRowCounts || (m_currentResult >= m_rowCounts.size()))
        {
            return false;
        }
        out_paramSet = m_currentResult + 1;
        return true;
    }

    vireo_uint16 ETRowCountResult::GetResultsCount()
    {
        if (!m_isFrozen)
        {
            SE_THROW_INVALID_OPR("GetResultsCount", ROW_COUNT_RESULT_FILE);
        }
        if (m_aggregateRowCounts)
        {
            return 1;
        }
        if (m_resultsCount < 0)
        {
            m_resultsCount = std::count_if(m_rowCounts.begin(), m_rowCounts.end(),
                                           [](const Record& in_record) { return UNKNOWN != in_record.first; });
        }
        return VIREO_NUMBER_CAST(vireo_uint16, m_resultsCount);
    }

    bool ETRowCountResult::Next()
    {
        if (!m_isFrozen)
        {
            SE_THROW_INVALID_OPR("Next", ROW_COUNT_RESULT_FILE);
        }
        if (m_aggregateRowCounts)
        {
            m_currentResult = 1;
            return false;
        }
        if (m_currentResult >= static_cast<vireo_uint32>(m_rowCounts.size()) - 1)
        {
            return false;
        }
        ++m_currentResult;
        SkipUnknownRecords();
        return m_currentResult < m_rowCounts.size();
    }

    void ETRowCountResult::Reset()
    {
        m_currentResult = 0;
        if (!m_aggregateRowCounts)
        {
            SkipUnknownRecords();
        }
    }

    void ETRowCountResult::SkipUnknownRecords()
    {
        while ((m_currentResult < m_rowCounts.size()) && (UNKNOWN == m_rowCounts[m_currentResult].first))
        {
            ++m_currentResult;
        }
    }
}
}

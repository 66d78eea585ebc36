#include "support/TestSqlDataEngine/TestIndexJournal.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"
#include "SQLEngine/RURExt/RURExtColumnPrefixCondition.h"
#include "SQLEngine/RURExt/RURExtColumnRangeCondition.h"
#include "SQLEngine/RURExt/RURExtSeekCondition.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        template <typename T>
        T ReadIndexJournalValue(const void* in_data)
        {
            T value;
            std::memcpy(&value, in_data, sizeof(value));
            return value;
        }

        std::string RenderIndexJournalSegment(const SQLEngine::RURExtKeySegment& in_segment, size_t in_position,
                                              const std::vector<vireo_int16>& in_keyTypes)
        {
            // Past the known key types the bytes are all there is.
            const vireo_int16 type = (in_position < in_keyTypes.size()) ? in_keyTypes[in_position] : SQL_BINARY;
            return TestIndexJournal::Render(in_segment.m_data, in_segment.m_length, type);
        }

        std::string RangeEnd(const char* in_operator, int in_type, const std::string& in_value)
        {
            return std::string(in_operator) + ((SQLEngine::RUREXT_RANGE_INCLUSIVE == in_type) ? "=" : "") + in_value;
        }
    }

    std::string TestSeekRecord::Describe() const
    {
        std::string text = m_index + ":";
        if (m_wholeIndex)
        {
            return text + " all";
        }
        for (const std::string& segment : m_segments)
        {
            text += " =" + segment;
        }
        std::string joined;
        for (const std::string& value : m_values)
        {
            joined += (joined.empty() ? "" : ",") + value;
        }
        switch (m_kind)
        {
            case SQLEngine::RUREXT_COND_NOT_NULL:
                return text + " notnull";
            case SQLEngine::RUREXT_COND_IN_SET:
                return text + " in(" + joined + ")";
            case SQLEngine::RUREXT_COND_PREFIX:
                return text + " prefix(" + joined + ")";
            case SQLEngine::RUREXT_COND_RANGE:
            {
                std::string ends;
                size_t next = 0;
                if ((SQLEngine::RUREXT_RANGE_INFINITE != m_minimumType) && (next < m_values.size()))
                {
                    ends = RangeEnd(">", m_minimumType, m_values[next++]);
                }
                if ((SQLEngine::RUREXT_RANGE_INFINITE != m_maximumType) && (next < m_values.size()))
                {
                    ends += (ends.empty() ? "" : ",") + RangeEnd("<", m_maximumType, m_values[next]);
                }
                return text + " range(" + ends + ")";
            }
            default:
                return text;
        }
    }

    void TestIndexJournal::RecordOpen(const std::string& in_index, bool in_flag1, bool in_flag2)
    {
        m_opens.push_back(TestIndexOpenRecord{ in_index, in_flag1, in_flag2 });
    }

    void TestIndexJournal::RecordSeek(const std::string& in_index, const SQLEngine::RURExtSeekCondition* in_condition,
                                      const std::vector<vireo_int16>& in_keyTypes)
    {
        TestSeekRecord record;
        record.m_index = in_index;
        if (nullptr == in_condition)
        {
            record.m_wholeIndex = true;
            m_seeks.push_back(record);
            return;
        }
        const std::vector<SQLEngine::RURExtKeySegment>& segments = in_condition->GetEqualitySegments();
        for (size_t i = 0; i < segments.size(); ++i)
        {
            record.m_segments.push_back(RenderIndexJournalSegment(segments[i], i, in_keyTypes));
        }
        if (in_condition->HasLastColumnCondition())
        {
            const SQLEngine::RURExtColumnCondition* last = in_condition->GetLastColumnCondition();
            const size_t position = segments.size();
            record.m_kind = last->GetConditionType();
            switch (last->GetConditionType())
            {
                case SQLEngine::RUREXT_COND_IN_SET:
                    for (const SQLEngine::RURExtKeySegment& value : last->GetAsColumnInSet()->GetKeyData())
                    {
                        record.m_values.push_back(RenderIndexJournalSegment(value, position, in_keyTypes));
                    }
                    break;
                case SQLEngine::RUREXT_COND_PREFIX:
                    record.m_values.push_back(last->GetAsColumnPrefix()->GetPrefix().GetAsUTF8());
                    break;
                case SQLEngine::RUREXT_COND_RANGE:
                {
                    const SQLEngine::RURExtColumnRangeCondition* range = last->GetAsColumnRange();
                    record.m_minimumType = range->GetMinimumType();
                    record.m_maximumType = range->GetMaximumType();
                    if (SQLEngine::RUREXT_RANGE_INFINITE != range->GetMinimumType())
                    {
                        record.m_values.push_back(
                            RenderIndexJournalSegment(range->GetMinimumSegment(), position, in_keyTypes));
                    }
                    if (SQLEngine::RUREXT_RANGE_INFINITE != range->GetMaximumType())
                    {
                        record.m_values.push_back(
                            RenderIndexJournalSegment(range->GetMaximumSegment(), position, in_keyTypes));
                    }
                    break;
                }
                default:
                    break;
            }
        }
        m_seeks.push_back(record);
    }

    void TestIndexJournal::RecordBookmarkFetch(vireo_uint64 in_row)
    {
        m_bookmarkFetches.push_back(in_row);
    }

    std::vector<std::string> TestIndexJournal::Opens() const
    {
        std::vector<std::string> opens;
        for (const TestIndexOpenRecord& open : m_opens)
        {
            opens.push_back(open.m_index + (open.m_flag1 ? " 1" : " 0") + (open.m_flag2 ? " 1" : " 0"));
        }
        return opens;
    }

    std::vector<std::string> TestIndexJournal::Seeks() const
    {
        std::vector<std::string> seeks;
        for (const TestSeekRecord& seek : m_seeks)
        {
            seeks.push_back(seek.Describe());
        }
        return seeks;
    }

    void TestIndexJournal::Clear()
    {
        m_opens.clear();
        m_seeks.clear();
        m_bookmarkFetches.clear();
    }

    std::string TestIndexJournal::Render(const void* in_data, vireo_uint32 in_length, vireo_int16 in_sqlType)
    {
        if (nullptr == in_data)
        {
            return "NULL";
        }
        char number[64];
        switch (in_sqlType)
        {
            case SQL_TINYINT:
                if (1 == in_length)
                {
                    return std::to_string(ReadIndexJournalValue<vireo_int8>(in_data));
                }
                break;
            case SQL_SMALLINT:
                if (2 == in_length)
                {
                    return std::to_string(ReadIndexJournalValue<vireo_int16>(in_data));
                }
                break;
            case SQL_INTEGER:
                if (4 == in_length)
                {
                    return std::to_string(ReadIndexJournalValue<vireo_int32>(in_data));
                }
                break;
            case SQL_BIGINT:
                if (8 == in_length)
                {
                    std::snprintf(number, sizeof(number), "%" PRId64, ReadIndexJournalValue<vireo_int64>(in_data));
                    return number;
                }
                break;
            case SQL_REAL:
                if (4 == in_length)
                {
                    std::snprintf(number, sizeof(number), "%g", static_cast<double>(ReadIndexJournalValue<float>(in_data)));
                    return number;
                }
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
                if (8 == in_length)
                {
                    std::snprintf(number, sizeof(number), "%g", ReadIndexJournalValue<double>(in_data));
                    return number;
                }
                break;
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
            case SQL_BINARY:
            case SQL_VARBINARY:
            case SQL_LONGVARBINARY:
                return std::string(static_cast<const char*>(in_data), in_length);
            default:
                break;
        }
        // A length that does not fit the type shows as bytes, which is what
        // a test needs to see to find the fault.
        std::string hex = "0x";
        for (vireo_uint32 i = 0; i < in_length; ++i)
        {
            std::snprintf(number, sizeof(number), "%02x", static_cast<const unsigned char*>(in_data)[i]);
            hex += number;
        }
        return hex;
    }
}
}

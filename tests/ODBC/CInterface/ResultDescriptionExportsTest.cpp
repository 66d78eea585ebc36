// The result-description exports through the dispatcher's synchronous road,
// over a recording double of the statement, under each driver-manager
// encoding: what the statement was asked for, what the application gets
// back, and the records a call leaves.

#include <algorithm>
#include <utility>
#include <new>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ExportTestDoubles.h"
#include "ODBC/DoTask.h"
#include "ODBC/ResultDescriptionFunctions.h"
#include "ODBC/SQLColAttributeTask.h"
#include "ODBC/SQLDescribeColTask.h"
#include "ODBC/SQLMoreResultsTask.h"
#include "ODBC/SQLNumResultColsTask.h"
#include "ResultTestDoubles.h"
#include "Support/EncodingInfo.h"

namespace ResultDescriptionExportsTestCases
{
    using namespace ExportTestDoubles;
    using namespace ResultTestDoubles;
    using namespace Vireo::ODBC;
    using namespace Vireo::Support;

    const unsigned char SENTINEL = 0xCC;

    typedef SQLDescribeColTask<false, DescribingStatement> AnsiDescribeCol;
    typedef SQLDescribeColTask<true, DescribingStatement> WideDescribeCol;
    typedef SQLColAttributeTask<false, DescribingStatement> AnsiColAttribute;
    typedef SQLColAttributeTask<true, DescribingStatement> WideColAttribute;
    typedef SQLNumResultColsTask<DescribingStatement> NumResultCols;
    typedef SQLMoreResultsTask<DescribingStatement> MoreResults;

    // A 3-character name with one character of two UTF-8 bytes.
    const char* const SHORT_ACCENTED = "r\xC3\xA9s";

    class ResultDescriptionExportsTest : public testing::TestWithParam<EncodingType>
    {
    protected:
        ResultDescriptionExportsTest() : m_platform(GetParam())
        {
        }

        template <class TaskT>
        SQLRETURN Call(typename TaskT::TaskParameters in_parameters)
        {
            return DoTask<TaskT>("test", &m_statement, in_parameters);
        }

        static SQLSMALLINT Unit()
        {
            return static_cast<SQLSMALLINT>(EncodingPlatform::CodeUnit());
        }

        static SQLSMALLINT MaxUnits()
        {
            return static_cast<SQLSMALLINT>(EncodingInfo::GetMaxCodeUnitsInCodePoint(GetParam()));
        }

        // The code units one UTF-8 character starting with in_lead takes in
        // the driver-manager encoding.
        static size_t UnitsOfCharacter(const std::string& in_utf8, size_t in_at)
        {
            const unsigned char lead = static_cast<unsigned char>(in_utf8[in_at]);
            const size_t bytes = (0xF0 <= lead) ? 4 : (0xE0 <= lead) ? 3 : (0xC0 <= lead) ? 2 : 1;
            switch (GetParam())
            {
                case ENC_UTF8:
                    return bytes;
                case ENC_UTF16_LE:
                    return (4 == bytes) ? 2 : 1;
                default:
                    return 1;
            }
        }

        // Code units of a UTF-8 text in the driver-manager encoding.
        static SQLSMALLINT UnitsOf(const std::string& in_utf8)
        {
            return static_cast<SQLSMALLINT>(CutToUnits(in_utf8, 32767).second);
        }

        // The whole characters of a UTF-8 text that fit in_units code units,
        // and their code units.
        static std::pair<std::string, size_t> CutToUnits(const std::string& in_utf8,
                                                         size_t in_units)
        {
            size_t at = 0;
            size_t units = 0;
            while (at < in_utf8.size())
            {
                const size_t width = UnitsOfCharacter(in_utf8, at);
                if (units + width > in_units)
                {
                    break;
                }
                units += width;
                do
                {
                    ++at;
                } while ((at < in_utf8.size()) &&
                         (0x80 == (static_cast<unsigned char>(in_utf8[at]) & 0xC0)));
            }
            return { in_utf8.substr(0, at), units };
        }

        // Whether the wide method cut a name given in_room code units before
        // its terminator, and whether the ANSI copy of what it wrote was cut.
        static std::pair<bool, bool> Cuts(const std::string& in_utf8, SQLSMALLINT in_room,
                                          SQLSMALLINT in_bufferLength)
        {
            const std::pair<std::string, size_t> written =
                CutToUnits(in_utf8, static_cast<size_t>(std::max<SQLSMALLINT>(in_room, 0)));
            const bool wideCut = (in_room < 0) || (written.first.size() < in_utf8.size());
            return { wideCut, written.first.size() >= static_cast<size_t>(in_bufferLength) };
        }

        static vireo_wstring FromUtf8(const std::string& in_utf8)
        {
            return vireo_wstring(reinterpret_cast<const unsigned char*>(in_utf8.data()),
                                 static_cast<vireo_int32>(in_utf8.size()), ENC_UTF8);
        }

        // The records left, by state: how many are 01004, and whether any
        // other is there.
        int CountTruncations()
        {
            int count = 0;
            for (SQLSMALLINT record = 1; record <= m_statement.Count(); ++record)
            {
                unsigned char state[32] = { 0 };
                SQLSMALLINT length = 0;
                m_statement.m_diagManager.SQLGetDiagFieldW(record, SQL_DIAG_SQLSTATE, state,
                                                           sizeof(state), &length);
                count += ("01004" == FromWide(state, length)) ? 1 : 0;
            }
            return count;
        }

        EncodingPlatform m_platform;
        DescribingStatement m_statement;
    };

    INSTANTIATE_TEST_SUITE_P(Encodings, ResultDescriptionExportsTest,
                             testing::Values(ENC_UTF16_LE, ENC_UTF32_LE, ENC_UTF8),
                             [](const testing::TestParamInfo<EncodingType>& in_info) {
                                 switch (in_info.param)
                                 {
                                     case ENC_UTF16_LE:
                                         return "UTF16";
                                     case ENC_UTF32_LE:
                                         return "UTF32";
                                     default:
                                         return "UTF8";
                                 }
                             });

    // The name of SQLDescribeCol: the capacity the statement received (what
    // the application's bytes can become, at most 32,767 code units), the
    // text cut at whole characters, the larger length, and one 01004 for
    // each copy that was cut, never a record from before.
    TEST_P(ResultDescriptionExportsTest, DescribeColName)
    {
        const std::string longName = "abcdefghijklmnopqrstuvwxy";
        const struct
        {
            const char* m_name;
            std::string m_column;
            bool m_withBuffer;
            SQLSMALLINT m_bufferLength;
            std::string m_written;
            SQLSMALLINT m_nameLength;
            SQLRETURN m_result;
        } rows[] = {
            { "5 characters into 10", "price", true, 10, "price", 5, SQL_SUCCESS },
            { "25 characters into 10", longName, true, 10, "abcdefghi", 25,
              SQL_SUCCESS_WITH_INFO },
            { "25 characters into 20", longName, true, 20, longName.substr(0, 19), 25,
              SQL_SUCCESS_WITH_INFO },
            { "two-byte character", SHORT_ACCENTED, true, 10, SHORT_ACCENTED, 4, SQL_SUCCESS },
            { "cut after a two-byte character", SHORT_ACCENTED, true, 4, "r\xC3\xA9", 4,
              SQL_SUCCESS_WITH_INFO },
            { "no buffer, two-byte character", SHORT_ACCENTED, false, 10, "",
              UnitsOf(SHORT_ACCENTED), SQL_SUCCESS },
            { "no buffer, negative length", "price", false, -1, "", 5, SQL_SUCCESS },
            { "empty buffer", "price", true, 0, "", 5, SQL_SUCCESS_WITH_INFO },
            { "16384", "price", true, 16384, "price", 5, SQL_SUCCESS },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            m_statement.m_name = FromUtf8(row.m_column);
            m_statement.PostEarlierRecord();
            std::vector<unsigned char> name(64, SENTINEL);
            SQLSMALLINT nameLength = -9;
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            EXPECT_EQ(row.m_result,
                      Call<AnsiDescribeCol>({ 2, row.m_withBuffer ? name.data() : nullptr,
                                              row.m_bufferLength, &nameLength, &type, &size,
                                              nullptr, nullptr }));
            EXPECT_EQ(2, m_statement.m_column);
            EXPECT_EQ(SQL_VARCHAR, type);
            EXPECT_EQ(255u, size);
            EXPECT_EQ(row.m_nameLength, nameLength);
            // What the wide method was given, and whether it had to cut.
            const SQLSMALLINT capacity =
                row.m_withBuffer
                    ? static_cast<SQLSMALLINT>(std::min(row.m_bufferLength * MaxUnits(), 32767))
                    : row.m_bufferLength;
            EXPECT_EQ(capacity, m_statement.m_capacity);
            EXPECT_EQ(!row.m_withBuffer, m_statement.m_bufferWasNull);
            // Each copy that was cut leaves its own 01004. Where one code
            // unit holds any character, the wide cut alone can make the
            // text fit the ANSI buffer.
            const std::pair<bool, bool> cuts =
                Cuts(row.m_column, static_cast<SQLSMALLINT>(capacity - 1), row.m_bufferLength);
            EXPECT_EQ(row.m_withBuffer ? (cuts.first ? 1 : 0) + (cuts.second ? 1 : 0) : 0,
                      CountTruncations());
            EXPECT_EQ(CountTruncations(), m_statement.Count());
            if (row.m_withBuffer && (0 < row.m_bufferLength))
            {
                EXPECT_EQ(row.m_written, std::string(reinterpret_cast<char*>(name.data())));
                EXPECT_EQ(SENTINEL, name[row.m_written.size() + 1]);
            }
            else
            {
                EXPECT_EQ(SENTINEL, name[0]);
            }
        }
    }

    // A wide name counts code units of the driver-manager encoding.
    TEST_P(ResultDescriptionExportsTest, DescribeColWCountsCodeUnits)
    {
        m_statement.m_name = FromUtf8(SHORT_ACCENTED);
        std::vector<unsigned char> name(64 * 4, SENTINEL);
        SQLSMALLINT nameLength = 0;
        EXPECT_EQ(SQL_SUCCESS,
                  Call<WideDescribeCol>({ 1, reinterpret_cast<SQLWCHAR*>(name.data()), 16,
                                          &nameLength, nullptr, nullptr, nullptr, nullptr }));
        EXPECT_EQ(UnitsOf(SHORT_ACCENTED), nameLength);
        EXPECT_EQ(16, m_statement.m_capacity);
        EXPECT_EQ(SHORT_ACCENTED, FromWide(name.data(), -1));
    }

    // A negative length for a name is refused through the frame: the one
    // HY090 record, the statement never called. A statement's failure
    // leaves the application's buffer alone.
    TEST_P(ResultDescriptionExportsTest, RefusalsAndFailures)
    {
        SQLCHAR name[16];
        std::fill(name, name + 16, SENTINEL);
        SQLSMALLINT length = -9;
        m_statement.PostEarlierRecord();
        EXPECT_EQ(SQL_ERROR, Call<AnsiDescribeCol>({ 1, name, -1, &length, nullptr, nullptr,
                                                     nullptr, nullptr }));
        EXPECT_EQ(1, m_statement.Count());
        EXPECT_TRUE(m_statement.Has("HY090"));
        for (SQLPOINTER buffer : { static_cast<SQLPOINTER>(name), static_cast<SQLPOINTER>(nullptr) })
        {
            m_statement.PostEarlierRecord();
            EXPECT_EQ(SQL_ERROR, Call<AnsiColAttribute>({ 1, SQL_DESC_LABEL, buffer, -1, &length,
                                                          nullptr }));
            EXPECT_EQ(1, m_statement.Count());
            EXPECT_TRUE(m_statement.Has("HY090"));
        }
        EXPECT_EQ(0, m_statement.m_calls);
        EXPECT_EQ(SENTINEL, name[0]);
        EXPECT_EQ(-9, length);

        m_statement.m_name = vireo_wstring("price");
        for (SQLRETURN failure : { SQL_ERROR, SQL_NO_DATA })
        {
            SCOPED_TRACE(failure);
            m_statement.m_result = failure;
            EXPECT_EQ(failure, Call<AnsiDescribeCol>({ 1, name, 16, &length, nullptr, nullptr,
                                                       nullptr, nullptr }));
            EXPECT_EQ(failure, Call<AnsiColAttribute>({ 1, SQL_DESC_LABEL, name, 16, nullptr,
                                                        nullptr }));
            EXPECT_EQ(SENTINEL, name[0]);
        }
    }

    // A string field through a wide buffer of bytes; its length comes back
    // in characters (or the ANSI bytes when more), with or without a buffer.
    TEST_P(ResultDescriptionExportsTest, ColAttributeStringField)
    {
        const struct
        {
            const char* m_name;
            std::string m_label;
            bool m_withBuffer;
            SQLSMALLINT m_bufferLength;
            std::string m_written;
            SQLSMALLINT m_length;
            SQLRETURN m_result;
        } rows[] = {
            { "label into 10", "price", true, 10, "price", 5, SQL_SUCCESS },
            { "label into 3", "price", true, 3, "pr", 5, SQL_SUCCESS_WITH_INFO },
            { "no buffer", "price", false, 0, "", 5, SQL_SUCCESS },
            { "no buffer, two-byte character", SHORT_ACCENTED, false, 0, "",
              UnitsOf(SHORT_ACCENTED), SQL_SUCCESS },
            { "two-byte character", SHORT_ACCENTED, true, 10, SHORT_ACCENTED, 4, SQL_SUCCESS },
            { "empty buffer", "price", true, 0, "", 5, SQL_SUCCESS_WITH_INFO },
            { "8192", "price", true, 8192, "price", 5, SQL_SUCCESS },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            m_statement.m_name = FromUtf8(row.m_label);
            m_statement.PostEarlierRecord();
            std::vector<unsigned char> label(64, SENTINEL);
            SQLSMALLINT length = -9;
            SQLLEN numeric = -9;
            EXPECT_EQ(row.m_result,
                      Call<AnsiColAttribute>({ 4, SQL_DESC_LABEL,
                                               row.m_withBuffer ? label.data() : nullptr,
                                               row.m_bufferLength, &length, &numeric }));
            EXPECT_EQ(SQL_DESC_LABEL, m_statement.m_field);
            EXPECT_EQ(row.m_length, length);
            const SQLSMALLINT capacity =
                row.m_withBuffer ? static_cast<SQLSMALLINT>(std::min(
                                       row.m_bufferLength * MaxUnits() * Unit(), 32767))
                                 : row.m_bufferLength;
            EXPECT_EQ(capacity, m_statement.m_capacity);
            const std::pair<bool, bool> cuts =
                Cuts(row.m_label, static_cast<SQLSMALLINT>(capacity / Unit() - 1),
                     row.m_bufferLength);
            EXPECT_EQ(row.m_withBuffer ? (cuts.first ? 1 : 0) + (cuts.second ? 1 : 0) : 0,
                      CountTruncations());
            EXPECT_EQ(CountTruncations(), m_statement.Count());
            if (row.m_withBuffer && (0 < row.m_bufferLength))
            {
                EXPECT_EQ(row.m_written, std::string(reinterpret_cast<char*>(label.data())));
                EXPECT_EQ(SENTINEL, label[row.m_written.size() + 1]);
            }
            else
            {
                EXPECT_EQ(SENTINEL, label[0]);
            }
        }
    }

    // A numeric field reaches the statement unchanged, a negative length
    // included, in both forms.
    TEST_P(ResultDescriptionExportsTest, ColAttributeNumericFieldPassesThrough)
    {
        SQLLEN numeric = 0;
        SQLSMALLINT length = 0;
        m_statement.PostEarlierRecord();
        EXPECT_EQ(SQL_SUCCESS,
                  Call<AnsiColAttribute>({ 1, SQL_DESC_TYPE, nullptr, -1, &length, &numeric }));
        EXPECT_EQ(-1, m_statement.m_capacity);
        EXPECT_EQ(SQL_VARCHAR, numeric);
        EXPECT_EQ(0, m_statement.Count());

        numeric = 0;
        EXPECT_EQ(SQL_SUCCESS, Call<WideColAttribute>({ 1, SQL_COLUMN_COUNT, nullptr, -5, &length,
                                                        &numeric }));
        EXPECT_EQ(-5, m_statement.m_capacity);
        EXPECT_EQ(SQL_VARCHAR, numeric);
    }

    // None of the task functions leaves the calling thread, and each is
    // refused without a record while another function's task is pending;
    // the row count is no task and runs.
    TEST_P(ResultDescriptionExportsTest, AsynchronousModeAndPendingTasks)
    {
        m_statement.SetExecutionModeAtomic(true);
        SQLSMALLINT count = 0;
        EXPECT_EQ(SQL_SUCCESS, Call<NumResultCols>({ &count }));
        EXPECT_EQ(3, count);
        m_statement.m_result = SQL_NO_DATA;
        EXPECT_EQ(SQL_NO_DATA, Call<MoreResults>({}));
        m_statement.m_result = SQL_SUCCESS;
        SQLCHAR name[8];
        EXPECT_EQ(SQL_SUCCESS, Call<AnsiDescribeCol>({ 1, name, 8, nullptr, nullptr, nullptr,
                                                       nullptr, nullptr }));
        EXPECT_EQ(nullptr, m_statement.GetTask());

        {
            Vireo::Support::CriticalSectionLock lock(m_statement.GetCondition());
            m_statement.SetTask(new PendingTask());
        }
        m_statement.PostEarlierRecord();
        const int calls = m_statement.m_calls;
        EXPECT_EQ(SQL_ERROR, Call<NumResultCols>({ &count }));
        EXPECT_EQ(SQL_ERROR, Call<MoreResults>({}));
        EXPECT_EQ(SQL_ERROR, Call<AnsiDescribeCol>({ 1, name, 8, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr }));
        EXPECT_EQ(SQL_ERROR, Call<AnsiColAttribute>({ 1, SQL_DESC_LABEL, name, 8, nullptr,
                                                      nullptr }));
        EXPECT_EQ(calls, m_statement.m_calls);
        EXPECT_EQ(1, m_statement.Count());
        EXPECT_EQ(1, m_statement.Posted("Earlier"));

        SQLLEN rows = 0;
        EXPECT_EQ(SQL_SUCCESS,
                  ResultDescriptionFunctions<DescribingStatement>::RowCount(&m_statement, &rows));
        EXPECT_EQ(17, rows);
    }

    // The row count bypasses the dispatcher: an unregistered handle gets -1
    // and no event; every exception is the general error of the frame.
    TEST_P(ResultDescriptionExportsTest, RowCount)
    {
        SQLLEN rows = 5;
        EXPECT_EQ(SQL_INVALID_HANDLE,
                  ResultDescriptionFunctions<DescribingStatement>::RowCount(nullptr, &rows));
        EXPECT_EQ(-1, rows);
        EXPECT_EQ(SQL_INVALID_HANDLE,
                  ResultDescriptionFunctions<DescribingStatement>::RowCount(nullptr, nullptr));

        EXPECT_EQ(SQL_SUCCESS,
                  ResultDescriptionFunctions<DescribingStatement>::RowCount(&m_statement, &rows));
        EXPECT_EQ(17, rows);
        EXPECT_EQ(1, m_statement.m_eventsStarted);

        m_statement.m_throwBadAlloc = true;
        EXPECT_EQ(SQL_ERROR,
                  ResultDescriptionFunctions<DescribingStatement>::RowCount(&m_statement, &rows));
        EXPECT_EQ(1, m_statement.Count());
        EXPECT_TRUE(m_statement.Has("HY000"));
        EXPECT_EQ(1, m_statement.Posted("GenErr1"));
    }
}

namespace ResultDescriptionExportsTestCases
{
    // A wide task run apart from its export writes into outputs of its own;
    // the collecting call receives them, with a 01004 of the task's own when
    // its buffer is smaller than the starting call's.
    TEST_P(ResultDescriptionExportsTest, WideTasksKeepTheirOutputsForTheCollectingCall)
    {
        m_statement.m_name = vireo_wstring("price");
        std::vector<unsigned char> started(16 * 4, SENTINEL);
        SQLSMALLINT startedLength = -9;
        WideDescribeCol describe(m_statement,
                                 { 1, reinterpret_cast<SQLWCHAR*>(started.data()), 16,
                                   &startedLength, nullptr, nullptr, nullptr, nullptr });
        describe.Run();
        // Nothing reached the starting call's outputs.
        EXPECT_EQ(SENTINEL, started[0]);
        EXPECT_EQ(-9, startedLength);

        std::vector<unsigned char> collected(16 * 4, SENTINEL);
        SQLSMALLINT length = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        WideDescribeCol::TaskParameters polling = {
            1, reinterpret_cast<SQLWCHAR*>(collected.data()), 3, &length, &type, &size, nullptr,
            nullptr
        };
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO, describe.GetResults(polling));
        EXPECT_EQ("pr", FromWide(collected.data(), -1));
        EXPECT_EQ(5, length);
        EXPECT_EQ(SQL_VARCHAR, type);
        EXPECT_EQ(255u, size);
        EXPECT_EQ(1, CountTruncations());

        // A string attribute in bytes; a numeric field writes where the
        // application said at once.
        std::vector<unsigned char> attribute(64, SENTINEL);
        SQLLEN numeric = -9;
        WideColAttribute label(m_statement, { 1, SQL_DESC_LABEL, attribute.data(), 32, &length,
                                              &numeric });
        label.Run();
        EXPECT_EQ(SENTINEL, attribute[0]);
        SQLSMALLINT labelLength = 0;
        WideColAttribute::TaskParameters labelPolling = { 1, SQL_DESC_LABEL, collected.data(),
                                                          32, &labelLength, &numeric };
        EXPECT_EQ(SQL_SUCCESS, label.GetResults(labelPolling));
        EXPECT_EQ("price", FromWide(collected.data(), -1));
        EXPECT_EQ(5 * Unit(), labelLength);

        WideColAttribute numericField(m_statement,
                                      { 1, SQL_DESC_TYPE, nullptr, 0, nullptr, &numeric });
        numericField.Run();
        EXPECT_EQ(SQL_VARCHAR, numeric);
    }
}

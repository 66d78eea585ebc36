// Reading a handle's diagnostic area: the retrieval order of the records,
// record numbers and identifiers, the field widths, long messages and the
// driver-manager cut, and reads that race with postings.

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/DiagRecord.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;
using namespace Vireo::ODBC;
using namespace DiagTestDoubles;

namespace
{
    // GoogleTest builds a fresh fixture for each test, so the records, the header fields and the
    // workaround switch that one test leaves behind do not reach the next.
    class DiagManagerReadingTest : public testing::Test
    {
    protected:
        // Reads each record through SQLGetDiagRecW, numbered from 1 as ODBC counts them, and keeps
        // just the SQLSTATE. The states in a table row differ from one another, so the list shows
        // the order without looking at texts. With no records the list is empty.
        std::vector<std::string> ReadOrder()
        {
            std::vector<std::string> order;
            for (SQLSMALLINT i = 1; i <= CountOf(m_manager); ++i)
            {
                order.push_back(ReadRec(m_manager, i).m_sqlState);
            }
            return order;
        }

        // The order of these members matters. The platform comes first, so UTF-16LE is in force
        // before the manager is built and until it has been destroyed; the source comes before the
        // manager that is constructed with it.
        Utf16Platform m_platform;
        RenderingMessageSource m_source;
        TestDiagManager m_manager{ m_source };
    };

    // Each row posts its records in an order other than the expected one, so reading them back in
    // posting order would fail. The numbers behind the postings are the ranks that decide between
    // records of the same row: the higher rank is read first.
    TEST_F(DiagManagerReadingTest, RecordsReadInRetrievalOrder)
    {
        const vireo_wstring text("t");
        const std::vector<vireo_wstring> none;
        const struct
        {
            const char* m_name;
            vireo_uint32 m_odbcVersion;
            // The lambdas capture the text and the empty parameter list by reference; both are
            // declared before the table and so outlive it.
            std::function<void(DiagManager&)> m_post;
            std::vector<std::string> m_order;
        } rows[] = {
            { "errors by rank before the truncation warning", 3,
              [&](DiagManager& m)
              {
                  // The warning is posted first and must be read last. Of the two errors, rank 201
                  // (HY000) comes before rank 200 (08S01).
                  m.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR,
                                vireo_wstring(L"StrRightTruncWarn"), none, -1, -1);
                  m.PostPreformattedError(DIAG_GENERAL_ERROR, 1, text, -1, -1); // 201
                  m.PostPreformattedError(DIAG_COMM_LINK_FAILURE, 1, text, -1, -1); // 200
              },
              { "HY000", "08S01", "01004" } },
            { "a warning without a row before an error on row 3", 3,
              [&](DiagManager& m)
              {
                  // The row number is compared before the severity: the error on row 3 is posted
                  // first, yet the warning with row -1 is read ahead of it.
                  m.PostPreformattedError(DIAG_GENERAL_ERROR, 1, text, 3, -1);
                  m.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, text, -1, -1);
              },
              { "01000", "HY000" } },
            { "an ISO warning before an ODBC-specific one", 3,
              [&](DiagManager& m)
              {
                  m.PostPreformattedWarning(DIAG_OPT_VAL_CHANGED, 1, text, -1, -1); // 0
                  m.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, text, -1, -1); // 1
              },
              { "01000", "01S02" } },
            { "row -2 before -1 before 1 before 3", 3,
              [&](DiagManager& m)
              {
                  // The postings run through the rows 3, 1, -1, -2, the exact reverse of the
                  // expected order. Errors and warnings are mixed to show that the lower row
                  // number wins whatever the severity.
                  m.PostPreformattedError(DIAG_GENERAL_ERROR, 1, text, 3, -1);
                  m.PostPreformattedError(DIAG_INVALID_CURSOR_STATE, 1, text, 1, -1);
                  m.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, text, -1, -1);
                  m.PostPreformattedWarning(DIAG_ERR_IN_ROW, 1, text, -2, -1);
              },
              { "01S01", "01000", "24000", "HY000" } },
            { "transaction errors first", 3,
              [&](DiagManager& m)
              {
                  // Posted with rising ranks 201, 250, 251 and read back falling: 40001, 25S01,
                  // HY000.
                  m.PostPreformattedError(DIAG_GENERAL_ERROR, 1, text, -1, -1); // 201
                  m.PostPreformattedError(DIAG_TRANSACTION_STATE_UNKNOWN, 1, text, -1, -1); // 250
                  m.PostPreformattedError(DIAG_TRANSACTION_SERIALIZATION_FAILURE, 1, text, -1,
                                          -1); // 251
              },
              { "40001", "25S01", "HY000" } },
            { "an earlier call's error, as a cause, after every error of the call", 3,
              [&](DiagManager& m)
              {
                  // By rank alone this record (201) would come before HYC00 (200). Being posted as
                  // a cause puts it behind the error of the call, but still ahead of the warning,
                  // which gives HYC00, 42000, 01000.
                  DiagRecord cause;
                  cause.m_message = text;
                  cause.m_diagState = DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION; // 42000, 201 itself
                  cause.m_sqlState = SQLState("42000");
                  m.PostCause(cause);
                  m.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, text, -1, -1);
                  m.PostPreformattedError(DIAG_OPTL_FEAT_NOT_IMPLD, 1, text, -1, -1); // 200
              },
              { "HYC00", "42000", "01000" } },
            { "ODBC 2.x: class of the reported SQLSTATE, base of the state", 2,
              [&](DiagManager& m)
              {
                  // The five postings climb through the ranks 0, 1, 100, 200 and 201, so the
                  // expected list is their exact reverse. 01XYZ is posted as an error but its
                  // class 01 ranks it with the warnings, below 02000. The states read back are the
                  // ones reported under version 2: HY093 appears as S1093.
                  m.PostPreformattedWarning(DIAG_FRACTIONAL_TRUNC, 1, text, -1, -1); // 01000, 0
                  m.PostPreformattedError(SQLState("01XYZ"), 1, text, -1, -1); // warning class, 1
                  m.PostPreformattedError(SQLState("02000"), 1, text, -1, -1); // 100
                  m.PostPreformattedError(DIAG_INVALID_CURSOR_POS, 1, text, -1, -1); // S1109, 200
                  m.PostPreformattedError(SQLState("HY093"), 1, text, -1, -1); // S1093, 201
              },
              { "S1093", "S1109", "02000", "01XYZ", "01000" } },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // Without this the records of the previous row would still be in the area and turn up
            // in the list.
            m_manager.Clear();
            m_manager.SetODBCVersion(row.m_odbcVersion);
            row.m_post(m_manager);
            EXPECT_EQ(row.m_order, ReadOrder());
        }
    }

    // The first error in retrieval order, past a warning that comes before
    // it, with a text of its own that outlives the records; none among
    // warnings alone.
    TEST_F(DiagManagerReadingTest, TheFirstErrorIsCopied)
    {
        // This warning has row -1 and so is read before both errors posted below. It must be
        // passed over, not end the search.
        m_manager.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, vireo_wstring("warned"), -1, -1);
        EXPECT_EQ(nullptr, m_manager.CopyFirstError());
        // The error on row 3 is posted before the one on row 1, so a search in posting order would
        // copy the wrong record.
        m_manager.PostPreformattedError(DIAG_GENERAL_ERROR, 7, vireo_wstring("later row"), 3, -1);
        m_manager.PostPreformattedError(DIAG_INVALID_CURSOR_STATE, 8, vireo_wstring("first"), 1, -1);
        const std::unique_ptr<DiagRecord> copy = m_manager.CopyFirstError();
        // The records go before the copy is looked at, so a copy that merely pointed at a record's
        // text would show up here.
        m_manager.Clear();
        // This has to be an assertion that ends the test, because the next lines dereference the
        // copy.
        ASSERT_NE(nullptr, copy);
        EXPECT_TRUE(copy->HasOwnMessageText());
        EXPECT_EQ("first", copy->m_messageText->GetAsUTF8());
        EXPECT_STREQ("24000", copy->m_sqlState.c_str());
        EXPECT_EQ(8, copy->m_nativeErrorCode);
    }

    // The read between the postings is the point of the test: it makes the manager establish an
    // order while two records exist. If that order were kept for good, 25S03 would not move to the
    // front after the third posting.
    TEST_F(DiagManagerReadingTest, APostingAfterAReadSortsAgain)
    {
        const vireo_wstring text("t");
        m_manager.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, text, -1, -1);
        m_manager.PostPreformattedError(DIAG_GENERAL_ERROR, 1, text, -1, -1);
        EXPECT_EQ((std::vector<std::string>{ "HY000", "01000" }), ReadOrder());
        m_manager.PostPreformattedError(DIAG_TRANSACTION_ROLLED_BACK, 1, text, -1, -1);
        EXPECT_EQ((std::vector<std::string>{ "25S03", "HY000", "01000" }), ReadOrder());
    }

    TEST_F(DiagManagerReadingTest, RecordNumbersAndIdentifiers)
    {
        m_manager.PostPreformattedError(DIAG_GENERAL_ERROR, 1, vireo_wstring("one"), -1, -1);
        m_manager.PostPreformattedWarning(DIAG_GENERAL_WARNING, 2, vireo_wstring("two"), -1, -1);
        // The field function takes lengths in bytes, so sizeof gives it 128 for these 64 units,
        // which is ample for every text read here.
        char16_t buffer[64];
        SQLSMALLINT length = 0;
        SQLINTEGER number = 0;

        // Header fields ignore the record number.
        EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(0, SQL_DIAG_NUMBER, &number, 0, nullptr));
        // Two records are posted, and the count comes back although record 0 does not exist. The
        // same field is then asked for with -5, and another header field with 9.
        EXPECT_EQ(2, number);
        EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(-5, SQL_DIAG_NUMBER, &number, 0, nullptr));
        EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(9, SQL_DIAG_DYNAMIC_FUNCTION, buffer,
                                                          sizeof(buffer), &length));

        // A record field needs a record number from 1 up: 0 and -1 are errors, while 3, one past
        // the last, is just the end of the data. A negative buffer length is an error, but a
        // length of 0 is accepted and reported as truncation. SQL_DIAG_RETURNCODE is an identifier
        // ODBC defines, and it is refused just like the unknown 999.
        const struct
        {
            SQLSMALLINT m_recNumber;
            SQLSMALLINT m_identifier;
            SQLSMALLINT m_bufferLength;
            SQLRETURN m_result;
        } fieldRows[] = {
            { 0, SQL_DIAG_SQLSTATE, sizeof(buffer), SQL_ERROR },
            { -1, SQL_DIAG_MESSAGE_TEXT, sizeof(buffer), SQL_ERROR },
            { 3, SQL_DIAG_SQLSTATE, sizeof(buffer), SQL_NO_DATA },
            { 1, SQL_DIAG_RETURNCODE, sizeof(buffer), SQL_ERROR },
            { 1, 999, sizeof(buffer), SQL_ERROR },
            { 1, SQL_DIAG_MESSAGE_TEXT, -1, SQL_ERROR },
            { 1, SQL_DIAG_MESSAGE_TEXT, 0, SQL_SUCCESS_WITH_INFO },
            { 2, SQL_DIAG_MESSAGE_TEXT, sizeof(buffer), SQL_SUCCESS },
        };
        for (const auto& row : fieldRows)
        {
            SCOPED_TRACE(testing::Message() << row.m_recNumber << "/" << row.m_identifier << "/"
                                            << row.m_bufferLength);
            EXPECT_EQ(row.m_result,
                      m_manager.SQLGetDiagFieldW(row.m_recNumber, row.m_identifier, buffer,
                                                 row.m_bufferLength, &length));
        }

        // The same rule for whole records: below 1 is an error, beyond the last is SQL_NO_DATA.
        // That holds for 4 as well as for 3, so it does not depend on being right behind the last
        // record.
        const struct
        {
            SQLSMALLINT m_recNumber;
            SQLRETURN m_result;
        } recRows[] = { { 0, SQL_ERROR }, { -3, SQL_ERROR }, { 1, SQL_SUCCESS },
                        { 2, SQL_SUCCESS }, { 3, SQL_NO_DATA }, { 4, SQL_NO_DATA } };
        for (const auto& row : recRows)
        {
            SCOPED_TRACE(row.m_recNumber);
            EXPECT_EQ(row.m_result, ReadRec(m_manager, row.m_recNumber).m_result);
        }
        // Nothing that was read posted a record.
        EXPECT_EQ(2, CountOf(m_manager));
        // The refused calls above return SQL_ERROR without adding records, and the posted error is
        // still there after all the reads.
        EXPECT_TRUE(m_manager.HasError());

        // Null outputs: the record is still found.
        EXPECT_EQ(SQL_SUCCESS,
                  m_manager.SQLGetDiagRecW(1, nullptr, nullptr, nullptr, 0, nullptr));
        // Record 2 is the warning with the text "two", so the length is 3: characters, without the
        // terminator. With no message buffer the result is plain SQL_SUCCESS, unlike the field
        // read above that passes a buffer of length 0 and gets SQL_SUCCESS_WITH_INFO.
        SQLSMALLINT textLength = 0;
        EXPECT_EQ(SQL_SUCCESS,
                  m_manager.SQLGetDiagRecW(2, nullptr, nullptr, nullptr, 0, &textLength));
        EXPECT_EQ(3, textLength);
    }

    // Calls GetField directly, because SQLGetDiagFieldW turns the same failures into a bare
    // SQL_ERROR and the message key would be lost.
    TEST_F(DiagManagerReadingTest, ReadingFailuresNameTheirKeys)
    {
        m_manager.PostPreformattedError(DIAG_GENERAL_ERROR, 1, vireo_wstring("one"), -1, -1);
        bool truncated = false;
        SQLSMALLINT length = 0;
        const struct
        {
            SQLSMALLINT m_identifier;
            // The first two rows pass 10 bytes, which fits the 16-byte buffer, so only the
            // identifier can be at fault. The last row has a valid identifier and only its length
            // is wrong.
            SQLSMALLINT m_bufferLength;
            const char* m_key;
            std::vector<std::string> m_params;
        } rows[] = {
            { SQL_DIAG_RETURNCODE, 10, "InvalidDiagIdent", { "1" } },
            { -7, 10, "InvalidDiagIdent", { "-7" } },
            { SQL_DIAG_MESSAGE_TEXT, -1, "NoBinaryDiagFields", {} },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_key);
            char16_t buffer[8];
            try
            {
                m_manager.GetField(1, row.m_identifier, row.m_bufferLength, true, buffer,
                                   truncated, &length);
                // Reached when GetField returns normally. It records the failure and lets the
                // remaining rows run.
                ADD_FAILURE() << "no exception";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
                EXPECT_EQ(ODBC_ERROR, e.GetComponentId());
                EXPECT_EQ(row.m_key, e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
                // The parameters are turned into plain strings so that the whole list compares at
                // once, number and order included. The refused identifier is expected as decimal
                // text: "-7" for -7.
                std::vector<std::string> params;
                for (const LocalizableString& param :
                     e.GetLocalizableDiagnostic().GetMessageParameters())
                {
                    params.push_back(param.GetStringForLogging().GetAsUTF8());
                }
                EXPECT_EQ(row.m_params, params);
            }
        }
        // A record number outside the records fails the assertion.
        EXPECT_THROW(m_manager.GetField(2, SQL_DIAG_NATIVE, 0, true, nullptr, truncated, nullptr),
                     std::runtime_error);
    }

    // An application passes a variable of the exact type ODBC gives the field. A field written too
    // wide would overwrite memory next to it, and one written too narrow would leave stale bytes
    // in the value, so the test checks both the value and the bytes behind it.
    TEST_F(DiagManagerReadingTest, FieldWidthsAndValues)
    {
        m_manager.PostPreformattedError(SQLState("IM009"), -77, vireo_wstring("m"), 12, 34);
        // Fills the buffer before each read. For a field of 4 bytes, the bytes 4 to 15 must still
        // hold this value afterwards.
        const unsigned char SENTINEL = 0xCC;
        const struct
        {
            SQLSMALLINT m_identifier;
            std::size_t m_width;
            long long m_value;
        } rows[] = {
            { SQL_DIAG_NUMBER, sizeof(SQLINTEGER), 1 },
            { SQL_DIAG_NATIVE, sizeof(SQLINTEGER), -77 },
            { SQL_DIAG_ROW_NUMBER, sizeof(SQLLEN), 12 },
            { SQL_DIAG_COLUMN_NUMBER, sizeof(SQLINTEGER), 34 },
            { SQL_DIAG_ROW_COUNT, sizeof(SQLLEN), 0 },
            { SQL_DIAG_CURSOR_ROW_COUNT, sizeof(SQLLEN), 0 },
            { SQL_DIAG_DYNAMIC_FUNCTION_CODE, sizeof(SQLINTEGER), 0 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_identifier);
            unsigned char buffer[16];
            memset(buffer, SENTINEL, sizeof(buffer));
            // The buffer length is 0 because integer fields have a fixed size and ignore it. The
            // record number 1 serves the header fields in the table too.
            ASSERT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(1, row.m_identifier, buffer, 0,
                                                              nullptr));
            long long value = 0;
            // Where SQLLEN is as wide as SQLINTEGER, all rows take this branch, and it reads the
            // same bytes the other one would. Widening to long long keeps the sign, as for the
            // native code -77.
            if (sizeof(SQLINTEGER) == row.m_width)
            {
                SQLINTEGER narrow;
                // The bytes are copied out because a plain byte array need not be aligned for an
                // integer type.
                memcpy(&narrow, buffer, sizeof(narrow));
                value = narrow;
            }
            else
            {
                SQLLEN wide;
                memcpy(&wide, buffer, sizeof(wide));
                value = wide;
            }
            EXPECT_EQ(row.m_value, value);
            for (std::size_t i = row.m_width; i < sizeof(buffer); ++i)
            {
                ASSERT_EQ(SENTINEL, buffer[i]) << i;
            }
        }

        EXPECT_EQ("IM009", GetStringOf(m_manager, 1, SQL_DIAG_SQLSTATE));
        EXPECT_EQ("ODBC 3.0", GetStringOf(m_manager, 1, SQL_DIAG_CLASS_ORIGIN));
        EXPECT_EQ("ISO 9075", GetStringOf(m_manager, 1, SQL_DIAG_SUBCLASS_ORIGIN));
        EXPECT_EQ("", GetStringOf(m_manager, 1, SQL_DIAG_SERVER_NAME));
        EXPECT_EQ("", GetStringOf(m_manager, 1, SQL_DIAG_CONNECTION_NAME));
        EXPECT_EQ("", GetStringOf(m_manager, 0, SQL_DIAG_DYNAMIC_FUNCTION));

        // Lengths of string fields count bytes.
        char16_t text[8];
        SQLSMALLINT length = 0;
        EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(1, SQL_DIAG_SQLSTATE, text,
                                                          sizeof(text), &length));
        // Five characters of two bytes each; the terminator is written but not counted.
        EXPECT_EQ(10, length);
    }

    // The two counts exclude each other: a row count leaves the cursor row count at -1, and a
    // result set does the reverse. No Clear is needed between the rows, since each new result
    // replaces all four header fields.
    TEST_F(DiagManagerReadingTest, HeaderFieldsFollowTheResults)
    {
        using Vireo::RUR::ExecutedSQLInfo;
        // Above 2147483647, the largest 32-bit signed value, so it fits SQLLEN only where that has
        // 64 bits.
        const long long BIG = 3000000000LL;
        const struct
        {
            const char* m_name;
            int m_resultType;
            bool m_hasCount;
            vireo_uint64 m_count;
            const ExecutedSQLInfo& m_info;
            // In both counts -1 means that there is no usable number: the count does not apply, is
            // unknown or does not fit SQLLEN. The last row, with all 64 bits set, exceeds even a
            // 64-bit SQLLEN and so reads -1 rather than a wrapped value.
            SQLLEN m_rowCount;
            SQLLEN m_cursorRowCount;
        } rows[] = {
            { "row count 5", Vireo::RUR::ROW_COUNT, true, 5, ExecutedSQLInfo::INSERT, 5, -1 },
            { "result set of unknown size", Vireo::RUR::RESULT_SET, false, 0,
              ExecutedSQLInfo::SELECT_CURSOR, -1, -1 },
            { "result set of 7 rows", Vireo::RUR::RESULT_SET, true, 7,
              ExecutedSQLInfo::SELECT_CURSOR, -1, 7 },
            // The field is as wide as SQLLEN: 32 bits on i386.
            { "three billion", Vireo::RUR::ROW_COUNT, true, static_cast<vireo_uint64>(BIG),
              ExecutedSQLInfo::UPDATE_WHERE,
              (sizeof(SQLLEN) < 8) ? -1 : static_cast<SQLLEN>(BIG), -1 },
            { "beyond every width", Vireo::RUR::ROW_COUNT, true, ~static_cast<vireo_uint64>(0),
              ExecutedSQLInfo::DELETE_WHERE, -1, -1 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            FakeResult result(row.m_resultType, row.m_hasCount, row.m_count, row.m_info);
            m_manager.OnNewResult(result);
            EXPECT_EQ(row.m_rowCount, GetValueOf<SQLLEN>(m_manager, 0, SQL_DIAG_ROW_COUNT));
            EXPECT_EQ(row.m_cursorRowCount,
                      GetValueOf<SQLLEN>(m_manager, 0, SQL_DIAG_CURSOR_ROW_COUNT));
            EXPECT_EQ(row.m_info.m_dynamicFunctionCode,
                      GetValueOf<SQLINTEGER>(m_manager, 0, SQL_DIAG_DYNAMIC_FUNCTION_CODE));
            EXPECT_EQ(row.m_info.m_dynamicFunction.GetAsUTF8(),
                      GetStringOf(m_manager, 0, SQL_DIAG_DYNAMIC_FUNCTION));
        }

        FakeResult rowCount(Vireo::RUR::ROW_COUNT, true, 5, ExecutedSQLInfo::INSERT);
        m_manager.OnNewResult(rowCount);
        m_manager.PostPreformattedError(DIAG_GENERAL_ERROR, 1, vireo_wstring("e"), -1, -1);
        // Clear removes the records but leaves the header fields of the last result alone, so 5,
        // -1 and INSERT are still read afterwards.
        m_manager.Clear();
        EXPECT_EQ(5, GetValueOf<SQLLEN>(m_manager, 0, SQL_DIAG_ROW_COUNT));
        EXPECT_EQ(-1, GetValueOf<SQLLEN>(m_manager, 0, SQL_DIAG_CURSOR_ROW_COUNT));
        EXPECT_EQ("INSERT", GetStringOf(m_manager, 0, SQL_DIAG_DYNAMIC_FUNCTION));

        // Having no result differs from having one without a count: both counts become 0, not -1,
        // and the statement kind becomes empty with code 0.
        m_manager.OnNoResult();
        EXPECT_EQ(0, GetValueOf<SQLLEN>(m_manager, 0, SQL_DIAG_ROW_COUNT));
        EXPECT_EQ(0, GetValueOf<SQLLEN>(m_manager, 0, SQL_DIAG_CURSOR_ROW_COUNT));
        EXPECT_EQ(0, GetValueOf<SQLINTEGER>(m_manager, 0, SQL_DIAG_DYNAMIC_FUNCTION_CODE));
        EXPECT_EQ("", GetStringOf(m_manager, 0, SQL_DIAG_DYNAMIC_FUNCTION));

        // A result type outside the two fails the assertion and changes nothing.
        FakeResult broken(2, true, 9, ExecutedSQLInfo::INSERT);
        EXPECT_THROW(m_manager.OnNewResult(broken), std::runtime_error);
        // Still the values left by OnNoResult. Neither the count 9 nor INSERT may have been stored
        // before the type was rejected.
        EXPECT_EQ(0, GetValueOf<SQLLEN>(m_manager, 0, SQL_DIAG_ROW_COUNT));
        EXPECT_EQ("", GetStringOf(m_manager, 0, SQL_DIAG_DYNAMIC_FUNCTION));
    }

    // One message of 600 characters is read through buffers of several sizes, with and without the
    // workaround. The record is posted once, so the rows also show that cutting a text for one
    // read does not shorten the stored one.
    TEST_F(DiagManagerReadingTest, LongMessagesAndTheDriverManagerCut)
    {
        const std::string message(600, 'x');
        m_manager.PostPreformattedError(DIAG_GENERAL_ERROR, 1, vireo_wstring(message), -1, -1);
        const struct
        {
            bool m_workaround;
            // Counts characters, terminator included. At 601 the whole text just fits; at 512 the
            // uncut text is truncated to 511, while the cut text fits exactly and succeeds. At 100
            // the workaround changes nothing: 99 characters are written and the full 600 reported.
            SQLSMALLINT m_bufferLength;
            std::size_t m_written;
            // With the cut in effect this is 512, one more than the 511 characters written.
            // Otherwise it is the full length of 600, however little the buffer took.
            SQLSMALLINT m_textLength;
            SQLRETURN m_result;
        } rows[] = {
            { true, 1000, 511, 512, SQL_SUCCESS },
            { false, 1000, 600, 600, SQL_SUCCESS },
            { true, 100, 99, 600, SQL_SUCCESS_WITH_INFO },
            { false, 100, 99, 600, SQL_SUCCESS_WITH_INFO },
            { true, 512, 511, 512, SQL_SUCCESS },
            { false, 512, 511, 600, SQL_SUCCESS_WITH_INFO },
            { true, 601, 511, 512, SQL_SUCCESS },
            { false, 601, 600, 600, SQL_SUCCESS },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(testing::Message() << row.m_workaround << "/" << row.m_bufferLength);
            // The manager asks for this answer through a virtual method, so the change applies to
            // the next read without posting again.
            m_manager.m_needsWorkaround = row.m_workaround;
            const ReadRecord read = ReadRec(m_manager, 1, row.m_bufferLength);
            EXPECT_EQ(row.m_result, read.m_result);
            EXPECT_EQ(std::string(row.m_written, 'x'), read.m_message);
            EXPECT_EQ(row.m_textLength, read.m_textLength);
        }
        // The cut applies only where lengths count characters.
        m_manager.m_needsWorkaround = true;
        // The buffer has room for 1000 units, but the call below passes 1000 as a byte count. That
        // is 500 units, so 499 characters and the terminator are written, and the full length is
        // 600 * 2 = 1200 bytes.
        std::vector<char16_t> buffer(1000);
        SQLSMALLINT length = 0;
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
                  m_manager.SQLGetDiagFieldW(1, SQL_DIAG_MESSAGE_TEXT, buffer.data(), 1000,
                                             &length));
        EXPECT_EQ(1200, length);
        EXPECT_EQ(std::string(499, 'x'), FromUtf16(buffer.data()));
        // None of the truncated reads posted a warning of its own.
        EXPECT_EQ(1, CountOf(m_manager));
    }

    // Record numbers are SQLSMALLINT, which ends at 32767. With the count held at 32766 there is
    // still a number after the last record that can be asked for and answers SQL_NO_DATA, so a
    // caller that counts up until then stops before its counter overflows.
    TEST_F(DiagManagerReadingTest, AtMost32766RecordsAreReported)
    {
        const vireo_wstring text("t");
        for (int i = 0; i < 40000; ++i)
        {
            m_manager.PostPreformattedWarning(DIAG_GENERAL_WARNING, i, text, -1, -1);
        }
        EXPECT_EQ(32766, CountOf(m_manager));
        EXPECT_EQ(SQL_SUCCESS, ReadRec(m_manager, 32766).m_result);
        EXPECT_EQ(SQL_NO_DATA, ReadRec(m_manager, 32767).m_result);
        char16_t buffer[8];
        EXPECT_EQ(SQL_NO_DATA, m_manager.SQLGetDiagFieldW(32767, SQL_DIAG_SQLSTATE, buffer,
                                                          sizeof(buffer), nullptr));
    }

    // One thread posts, posts truncation batches and clears while another
    // reads; every read must see a whole set. Meant for the thread sanitizer
    // too.
    TEST_F(DiagManagerReadingTest, ReadsRaceWithPostingsSafely)
    {
        const int ROUNDS = 2000;
        // Set by the writer and polled by the reader, so it must be atomic; a plain bool would
        // itself be a data race.
        std::atomic<bool> done(false);
        std::thread writer(
            [&]
            {
                const DiagManager::CellCoordinate cells[] = { { 1, 1 }, { 2, 1 }, { 3, 2 } };
                for (int i = 0; i < ROUNDS; ++i)
                {
                    m_manager.PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"GenErr"),
                                        -1, -1);
                    m_manager.PostTruncationWarnings(cells, 3);
                    m_manager.PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                          vireo_wstring(L"Warn"), 4, -1);
                    if (0 == i % 3)
                    {
                        // Taken in every third round, where the rounds 0, 3, 6, 9 are even and odd
                        // by turns. The locale therefore really changes each time, and that change
                        // races with the reads as well.
                        m_manager.SetLocale(0 == i % 2 ? "en-US" : "fr-FR");
                    }
                    // Ends every round with an empty area, which bounds the count the reader can
                    // see and makes the final count 0.
                    m_manager.Clear();
                }
                done = true;
            });
        // Counted but not checked, because the scheduler decides how many records the reader
        // meets; it may meet none.
        int readsWithRecords = 0;
        while (!done)
        {
            SQLINTEGER count = 0;
            ASSERT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(0, SQL_DIAG_NUMBER, &count, 0,
                                                              nullptr));
            ASSERT_GE(count, 0);
            // One error, three truncated cells and one warning make five records in a round. A
            // higher count would mix two rounds.
            ASSERT_LE(count, 5);
            for (SQLSMALLINT rec = 1; rec <= count; ++rec)
            {
                // The set may have changed since the count: a read then finds
                // no record or another whole one, never a broken one.
                const ReadRecord read = ReadRec(m_manager, rec);
                if (SQL_NO_DATA == read.m_result)
                {
                    break;
                }
                // ReadRec offers 1024 characters by default, far more than these messages need, so
                // a result with truncation would be wrong as well.
                ASSERT_EQ(SQL_SUCCESS, read.m_result);
                ASSERT_EQ(5u, read.m_sqlState.size());
                ASSERT_FALSE(read.m_message.empty());
                ++readsWithRecords;
            }
        }
        // After the join a single thread uses the manager, so the last count is stable.
        writer.join();
        EXPECT_EQ(0, CountOf(m_manager));
        (void)readsWithRecords;
    }
}

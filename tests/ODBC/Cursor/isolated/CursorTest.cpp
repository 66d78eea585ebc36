/*
 * Exercises a forward-only cursor over a fake result: reading single columns with GetData, in
 * parts or whole, and fetching into bound columns. The tests fill m_result, open the cursor, fetch
 * a row and then compare return codes, buffers, lengths and diagnostics. Truncation and a missing
 * indicator come back as a return code with a diagnostic record, while refused requests are thrown
 * and caught by Raise. Several tests count the converters created, to prove that conversions are
 * reused. Tables that need a new result per row drop the cursor before replacing the result it
 * points to.
 */
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/Cursor/CursorTestFixture.h"
#include "ODBC/ExplicitAppDescriptor.h"

using namespace Vireo;
using namespace CursorTestFixture;

namespace
{
    // Fills buffers before a call, so that a byte still holding it afterwards is known not to have
    // been written.
    const char TEXT_GUARD = '#';

    class GetDataTest : public CursorTest
    {
    protected:
        // Column 1 text, column 2 an integer, column 3 text; one row each
        // unless told otherwise.
        void Fill(const Cell& in_text, const Cell& in_number, int in_rows = 1)
        {
            m_result->AddColumn(SQL_VARCHAR, Support::ENC_UTF8, 20);
            m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
            m_result->AddColumn(SQL_VARCHAR, Support::ENC_UTF8, 20);
            for (int row = 0; row < in_rows; ++row)
            {
                m_result->AddRow({ in_text, in_number, Text("tail") });
            }
        }

        // Reads from the row fetched last, so a Fetch must come first. Passes m_ard, whose record
        // matters when the C type is SQL_ARD_TYPE.
        SQLRETURN Get(SQLUSMALLINT in_column, SQLSMALLINT in_cType, void* in_buffer, SQLLEN in_length,
                      SQLLEN* out_length)
        {
            return m_cursor->GetData(*m_ard, in_column, in_cType, in_buffer, in_length, out_length);
        }

        // Empties the diagnostics after copying them, so that the next check sees just the records
        // of the calls made since.
        std::vector<Record> TakeRecords()
        {
            std::vector<Record> records = Records(Diagnostics());
            Diagnostics().Clear();
            return records;
        }
    };

    // Reads ten characters through a buffer length of 4, which leaves room for three characters
    // and the terminator on each call.
    TEST_F(GetDataTest, ACharacterColumnInPartsThenNoData)
    {
        struct Part
        {
            SQLRETURN m_returnCode;
            std::string m_text;
            SQLLEN m_length;
        };
        // The length is what was left before the call, not what was delivered: 10, then 7, 4 and
        // 1. The last part fits with its terminator and so returns plain success.
        const Part parts[] = { { SQL_SUCCESS_WITH_INFO, "abc", 10 },
                               { SQL_SUCCESS_WITH_INFO, "def", 7 },
                               { SQL_SUCCESS_WITH_INFO, "ghi", 4 },
                               { SQL_SUCCESS, "j", 1 } };
        Fill(Text("abcdefghij"), Int(1));
        Open();
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        for (const Part& part : parts)
        {
            SCOPED_TRACE(part.m_text);
            // Larger than the length of 4 passed below, so that buffer[4] can show a write past
            // the stated end.
            char buffer[6];
            std::memset(buffer, TEXT_GUARD, sizeof(buffer));
            SQLLEN length = 0;
            EXPECT_EQ(part.m_returnCode, Get(1, SQL_C_CHAR, buffer, 4, &length));
            EXPECT_EQ(part.m_text, std::string(buffer));
            EXPECT_EQ(part.m_length, length);
            EXPECT_EQ(TEXT_GUARD, buffer[4]);
            const std::vector<Record> records = TakeRecords();
            if (SQL_SUCCESS_WITH_INFO == part.m_returnCode)
            {
                EXPECT_EQ(std::vector<Record>({ { "01004", 1, 1 } }), records);
            }
        }
        char buffer[4];
        SQLLEN length = 0;
        // The value ended with the previous part; a further read of the same column reports that
        // nothing is left instead of starting again.
        EXPECT_EQ(SQL_NO_DATA, Get(1, SQL_C_CHAR, buffer, 4, &length));
    }

    TEST_F(GetDataTest, AZeroLengthProbeReportsTheTotalAndTheNextCallStartsOver)
    {
        struct Row
        {
            const char* m_name;
            bool m_knownLength;
            SQLLEN m_probeLength;
        };
        // The text has 20 characters. When the store can't tell its length in advance, the probe
        // reports SQL_NO_TOTAL instead of 20.
        const Row rows[] = { { "store knows the length", true, 20 }, { "store does not", false, SQL_NO_TOTAL } };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The cursor must go before the result it points to is replaced.
            m_cursor.reset();
            m_result.reset(new FakeResult(*m_rurConnection));
            Fill(Text("abcdefghijklmnopqrst"), Int(1));
            m_result->m_knownLength = row.m_knownLength;
            Open();
            ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
            SQLLEN length = 0;
            char probe = TEXT_GUARD;
            // A length of 0 leaves no room even for a terminator, so nothing is written, yet the
            // call counts as a truncation with 01004.
            EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Get(1, SQL_C_CHAR, &probe, 0, &length));
            EXPECT_EQ(row.m_probeLength, length);
            EXPECT_EQ(TEXT_GUARD, probe);
            EXPECT_EQ(std::vector<Record>({ { "01004", 1, 1 } }), TakeRecords());
            char buffer[64];
            // The probe consumed nothing: this call delivers the whole text from its first
            // character, and the full length is known in both cases.
            EXPECT_EQ(SQL_SUCCESS, Get(1, SQL_C_CHAR, buffer, sizeof(buffer), &length));
            EXPECT_EQ("abcdefghijklmnopqrst", std::string(buffer));
            EXPECT_EQ(20, length);
        }
    }

    // An empty text into less than its terminator is cut: the next call
    // delivers the terminator and ends the value, on every strategy.
    TEST_F(GetDataTest, AnEmptyValueWhoseTerminatorDoesNotFitEndsOnTheNextCall)
    {
        struct Row
        {
            const char* m_name;
            SQLSMALLINT m_sqlType;
            Support::EncodingType m_encoding;
        };
        // Three source types read as SQL_C_WCHAR, so that the same rule is checked on different
        // conversion paths.
        const Row rows[] = { { "copied", SQL_WVARCHAR, Support::ENC_UTF16_LE },
                             { "transcoded", SQL_VARCHAR, Support::ENC_UTF8 },
                             { "hexadecimal", SQL_VARBINARY, Support::ENC_UTF8 } };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            m_cursor.reset();
            m_result.reset(new FakeResult(*m_rurConnection));
            m_result->AddColumn(row.m_sqlType, row.m_encoding, 20);
            m_result->AddRow({ Text("") });
            Open();
            ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
            char buffer[8];
            std::memset(buffer, TEXT_GUARD, sizeof(buffer));
            // A value the driver wouldn't report, so that the 0 expected below must have been
            // written by the call.
            SQLLEN length = 77;
            // One byte is less than one SQLWCHAR, so the terminator doesn't fit. The length is
            // still 0, since it doesn't count the terminator.
            EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Get(1, SQL_C_WCHAR, buffer, 1, &length));
            EXPECT_EQ(0, length);
            EXPECT_EQ(TEXT_GUARD, buffer[0]);
            EXPECT_EQ(std::vector<Record>({ { "01004", 1, 1 } }), TakeRecords());
            EXPECT_EQ(SQL_SUCCESS, Get(1, SQL_C_WCHAR, buffer, sizeof(buffer), &length));
            EXPECT_EQ(0, length);
            // Compares as many bytes as one SQLWCHAR has, as the wide terminator takes more than a
            // single zero byte.
            EXPECT_EQ(std::string(sizeof(SQLWCHAR), '\0'), std::string(buffer, sizeof(SQLWCHAR)));
            // Delivering the terminator ended the value, so the third call finds no data.
            EXPECT_EQ(SQL_NO_DATA, Get(1, SQL_C_WCHAR, buffer, sizeof(buffer), &length));
        }
    }

    TEST_F(GetDataTest, RefusalsCarryTheirStateKeyAndColumn)
    {
        struct Row
        {
            const char* m_name;
            bool m_restricted;
            // Calls before the refused one: (column, C type).
            std::vector<std::pair<SQLUSMALLINT, SQLSMALLINT>> m_before;
            // Columns count from 1 here, and the result has three of them, so 0 is the bookmark
            // column and 4 lies beyond the end.
            SQLUSMALLINT m_column;
            SQLSMALLINT m_cType;
            Raised m_raised;
        };
        // In the expected errors, -1 stands for a column that the error doesn't carry. The
        // restricted case reads column 3 first, which makes column 2 out of reach afterwards.
        const Row rows[] = {
            { "bookmark column", false, {}, 0, SQL_C_CHAR, { "07009", "BookmarkColumnNotSupported", -1, -1 } },
            { "beyond the columns", false, {}, 4, SQL_C_CHAR, { "07009", "InvalidColNumInResultSet", -1, 4 } },
            { "restricted: a column before the last one read", true, { { 3, SQL_C_CHAR } }, 2, SQL_C_SLONG,
              { "07009", "NotAllowedToGetSpecifiedColumn", -1, 2 } },
            { "SQL_ARD_TYPE without a record", false, {}, 2, SQL_ARD_TYPE, { "07009", "InvalidDescIndex", -1, -1 } },
            { "an impossible pair", false, {}, 2, SQL_C_GUID, { "07006", "DataConvNotSupported", -1, 2 } },
            { "another C type between parts", false, { { 1, SQL_C_CHAR } }, 1, SQL_C_WCHAR,
              { "HY000", "ChangeTypesInMultipartSQLGetDataNotSupported", -1, 1 } },
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            m_cursor.reset();
            m_result.reset(new FakeResult(*m_rurConnection));
            Fill(Text("abcdefghij"), Int(7));
            Open(row.m_restricted);
            ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
            // Four bytes can't hold "abcdefghij", so an earlier read of column 1 stops after
            // "abc". The change to SQL_C_WCHAR then falls between two parts of one value, which is
            // what gets refused.
            char buffer[4];
            SQLLEN length = 0;
            for (const auto& call : row.m_before)
            {
                Get(call.first, call.second, buffer, sizeof(buffer), &length);
            }
            // Just this last call may raise; an error from the preparing calls above would fail
            // the test.
            const Raised raised = Raise([&] { Get(row.m_column, row.m_cType, buffer, sizeof(buffer), &length); });
            EXPECT_EQ(row.m_raised.m_state, raised.m_state);
            EXPECT_EQ(row.m_raised.m_key, raised.m_key);
            EXPECT_EQ(row.m_raised.m_column, raised.m_column);
        }
    }

    TEST_F(GetDataTest, TheCTypeComesFromTheRecordOrTheColumnsDefault)
    {
        Fill(Text("hello"), Int(123456));
        Open();
        // A record without a data pointer: bound for SQLGetData only.
        m_ard->SetDescField(2, SQL_DESC_CONCISE_TYPE, reinterpret_cast<SQLPOINTER>(SQL_C_CHAR), SQL_IS_SMALLINT);
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        char text[16];
        SQLLEN length = 0;
        EXPECT_EQ(SQL_SUCCESS, Get(2, SQL_ARD_TYPE, text, sizeof(text), &length));
        EXPECT_EQ("123456", std::string(text));
        EXPECT_EQ(6, length);
        vireo_int32 number = 0;
        // Another C type is no error here, unlike between parts: column 2 was already delivered
        // completely, so the answer is that no data is left.
        EXPECT_EQ(SQL_NO_DATA, Get(2, SQL_C_DEFAULT, &number, 0, &length)) << "the value was read whole";

        m_cursor.reset();
        m_result.reset(new FakeResult(*m_rurConnection));
        // A new descriptor drops the record set for column 2 above, so that SQL_C_DEFAULT has to
        // fall back on the column's own type.
        m_ard.reset(new ODBC::ImplicitAppDescriptor(&m_messages, nullptr, true, *m_statement));
        Fill(Text("hello"), Int(123456));
        Open();
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        // A buffer length of 0 is fine for a fixed-size C type: the integer is written whole and
        // its size, 4, is reported.
        EXPECT_EQ(SQL_SUCCESS, Get(2, SQL_C_DEFAULT, &number, 0, &length));
        EXPECT_EQ(123456, number);
        EXPECT_EQ(4, length);
        EXPECT_EQ(SQL_SUCCESS, Get(1, SQL_C_DEFAULT, text, sizeof(text), &length));
        EXPECT_EQ("hello", std::string(text));
    }

    TEST_F(GetDataTest, NullNeedsAnIndicator)
    {
        Fill(Null(), Null());
        Open();
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        char buffer[8];
        // With no place to store SQL_NULL_DATA, a null can't be told to the application. The
        // failure arrives as a return code and a 22002 record, not as an exception.
        EXPECT_EQ(SQL_ERROR, Get(1, SQL_C_CHAR, buffer, sizeof(buffer), nullptr));
        EXPECT_EQ(std::vector<Record>({ { "22002", 1, 1 } }), TakeRecords());
        SQLLEN indicator = 0;
        // With an indicator the null is reported there, and the buffer length of 0 doesn't matter.
        EXPECT_EQ(SQL_SUCCESS, Get(2, SQL_C_SLONG, buffer, 0, &indicator));
        EXPECT_EQ(SQL_NULL_DATA, indicator);
    }

    // A C type the column cannot go to, asked after one it can: refused on
    // every row as on a first read, and never written by the converter of
    // the type before.
    TEST_F(GetDataTest, ARefusedCTypeAfterAnotherIsRefusedOnEveryRow)
    {
        // Row 1 is read successfully as an integer, which gives column 2 a working converter; rows
        // 2 and 3 then ask for a GUID.
        Fill(Text("a"), Int(42), 3);
        Open();
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        vireo_int32 number = 0;
        SQLLEN length = 0;
        ASSERT_EQ(SQL_SUCCESS, Get(2, SQL_C_SLONG, &number, sizeof(number), &length));
        for (int row = 2; row <= 3; ++row)
        {
            SCOPED_TRACE(row);
            ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
            char guid[sizeof(SQLGUID)];
            std::memset(guid, TEXT_GUARD, sizeof(guid));
            // Repeated on two rows because the first refusal must not leave anything behind that
            // would let the second one through.
            const Raised raised = Raise([&] { Get(2, SQL_C_GUID, guid, sizeof(guid), &length); });
            EXPECT_EQ("07006", raised.m_state);
            EXPECT_EQ("DataConvNotSupported", raised.m_key);
            EXPECT_EQ(std::string(sizeof(guid), TEXT_GUARD), std::string(guid, sizeof(guid)));
        }
    }

    TEST_F(GetDataTest, AFixedWidthConverterSurvivesANewBufferLength)
    {
        Fill(Text("a"), Int(123456), 2);
        Open();
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        // Taken after the fetch, so that the difference at the end counts just the converters
        // created by the reads.
        const int built = m_counting->m_converters.m_sqlToCCreated;
        char buffer[100];
        std::memset(buffer, TEXT_GUARD, sizeof(buffer));
        SQLLEN length = 0;
        EXPECT_EQ(SQL_SUCCESS, Get(2, SQL_C_CHAR, buffer, 100, &length));
        EXPECT_EQ("123456", std::string(buffer));
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        std::memset(buffer, TEXT_GUARD, sizeof(buffer));
        // "123456" needs seven bytes with its terminator. In four bytes whole digits would be
        // lost, so the read is refused with 22003 instead of being cut like a text.
        const Raised raised = Raise([&] { Get(2, SQL_C_CHAR, buffer, 4, &length); });
        EXPECT_EQ("22003", raised.m_state);
        // Starts at 4, the length passed: the first four bytes belong to the call, the other 96
        // must be untouched even though the converter first ran with a length of 100.
        for (size_t index = 4; index < sizeof(buffer); ++index)
        {
            ASSERT_EQ(TEXT_GUARD, buffer[index]) << "written past the buffer at " << index;
        }
        EXPECT_EQ(built + 1, m_counting->m_converters.m_sqlToCCreated) << "one converter for both lengths";
    }

    // A column's SQLGetData target is kept between reads and dropped when what
    // it came from changes: the explicit C type, the ARD record's type and its
    // scale (read for SQL_ARD_TYPE), and the ARD itself. One row per read.
    TEST_F(GetDataTest, EachColumnsTargetFollowsWhatItWasTakenFrom)
    {
        // A second descriptor with its own record for column 2, so that the target must also
        // follow which descriptor is passed.
        ODBC::ExplicitAppDescriptor other(&m_messages, nullptr, m_connection.get());
        other.SetDescField(2, SQL_DESC_CONCISE_TYPE, reinterpret_cast<SQLPOINTER>(SQL_C_CHAR), SQL_IS_SMALLINT);
        struct Read
        {
            const char* m_name;
            // Applied to the statement's ARD before the read; null for nothing.
            SQLSMALLINT m_recordType;
            // -1 leaves precision and scale alone. Zero can't serve for that, because it is a
            // scale the table sets.
            SQLSMALLINT m_recordScale;
            bool m_otherArd;
            SQLSMALLINT m_cType;
            std::string m_value;
        };
        // The order matters, since changes to the record last into later reads. The scale of 1 set
        // for "12340e-1" is still there when the statement's ARD is used again after the other
        // one, while the explicit numeric in between ignores it and has scale 0.
        const Read reads[] = {
            { "explicit integer", 0, -1, false, SQL_C_SLONG, "1234" },
            { "the same again", 0, -1, false, SQL_C_SLONG, "1234" },
            { "the record's text", SQL_C_CHAR, -1, false, SQL_ARD_TYPE, "1234" },
            { "the record retyped", SQL_C_SSHORT, -1, false, SQL_ARD_TYPE, "short 1234" },
            { "explicit text after the record", 0, -1, false, SQL_C_CHAR, "1234" },
            { "the record as a numeric of scale 2", SQL_C_NUMERIC, 2, false, SQL_ARD_TYPE, "123400e-2" },
            { "its scale set to 0", 0, 0, false, SQL_ARD_TYPE, "1234e-0" },
            { "its scale set to 1", 0, 1, false, SQL_ARD_TYPE, "12340e-1" },
            { "an explicit numeric has the default scale", 0, -1, false, SQL_C_NUMERIC, "1234e-0" },
            { "another ARD's record", 0, -1, true, SQL_ARD_TYPE, "1234" },
            { "the statement's ARD again", 0, -1, false, SQL_ARD_TYPE, "12340e-1" },
            { "explicit integer once more", 0, -1, false, SQL_C_SLONG, "1234" },
        };
        // One row per table entry, because each read does its own fetch; a new entry in the table
        // needs no other change.
        const int rows = static_cast<int>(sizeof(reads) / sizeof(reads[0]));
        Fill(Text("hello"), Int(1234), rows);
        Open();
        for (const Read& read : reads)
        {
            SCOPED_TRACE(read.m_name);
            if (0 != read.m_recordType)
            {
                m_ard->SetDescField(2, SQL_DESC_CONCISE_TYPE,
                                    reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(read.m_recordType)),
                                    SQL_IS_SMALLINT);
            }
            if (0 <= read.m_recordScale)
            {
                // A precision of 10 has room for the scaled digits: 1234 at scale 2 is held as
                // 123400, shown below as "123400e-2".
                m_ard->SetDescField(2, SQL_DESC_PRECISION, reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(10)),
                                    SQL_IS_SMALLINT);
                m_ard->SetDescField(2, SQL_DESC_SCALE,
                                    reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(read.m_recordScale)),
                                    SQL_IS_SMALLINT);
            }
            ODBC::AppDescriptor& ard = read.m_otherArd ? static_cast<ODBC::AppDescriptor&>(other) : *m_ard;
            // Calls the cursor directly because the Fetch helper always passes m_ard. The fetch
            // and the read must use the same descriptor.
            ASSERT_EQ(SQL_SUCCESS, m_cursor->FetchRowset(SQL_FETCH_NEXT, 0, 1, ard, nullptr, nullptr));
            union
            {
                char m_text[16];
                vireo_int32 m_long;
                vireo_int16 m_short;
                SQL_NUMERIC_STRUCT m_numeric;
            } value;
            // Clears what isn't written by the read, so that no leftover byte can end up in the
            // compared value.
            std::memset(&value, 0, sizeof(value));
            SQLLEN length = 0;
            ASSERT_EQ(SQL_SUCCESS, m_cursor->GetData(ard, 2, read.m_cType, &value, sizeof(value.m_text), &length));
            // SQL_ARD_TYPE says nothing about the layout of the bytes, so the type is looked up in
            // the record to choose the matching union member.
            const SQLSMALLINT cType = (SQL_ARD_TYPE == read.m_cType) ? ard.FindOrCreateRecord(2)->GetConciseType()
                                                                     : read.m_cType;
            std::string seen;
            switch (cType)
            {
                case SQL_C_SLONG:
                    seen = std::to_string(value.m_long);
                    break;
                case SQL_C_SSHORT:
                    seen = "short " + std::to_string(value.m_short);
                    break;
                case SQL_C_NUMERIC:
                {
                    vireo_uint64 digits = 0;
                    // The value bytes start with the least significant one, so the loop runs
                    // downwards. For 1234, val[1] is 4 and val[0] is 210, giving 4 * 256 + 210.
                    // Eight bytes of digits are enough for the numbers used here.
                    for (int byte = SQL_MAX_NUMERIC_LEN - 1; byte >= 0; --byte)
                    {
                        digits = (digits << 8) | value.m_numeric.val[byte];
                    }
                    seen = std::to_string(digits) + "e-" + std::to_string(value.m_numeric.scale);
                    break;
                }
                default:
                    seen = std::string(value.m_text);
                    break;
            }
            EXPECT_EQ(read.m_value, seen);
        }
    }

    // Follows the converter count while the binding changes step by step. The values fetched, 1 to
    // 8 in order, also show that no change of binding skips or repeats a row.
    TEST_F(CursorTest, RebindingRebuildsOnlyWhatChanged)
    {
        m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
        for (int row = 1; row <= 9; ++row)
        {
            m_result->AddRow({ Int(row) });
        }
        Open();
        vireo_int32 value = 0;
        SQLLEN length = 0;
        Bind(*m_ard, 1, SQL_C_SLONG, &value, 0, &length, &length);
        // Taken after binding and before the first fetch, so the converter built for the binding
        // is included in the count.
        const int before = m_counting->m_converters.m_sqlToCCreated;
        for (int fetch = 1; fetch <= 5; ++fetch)
        {
            ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
            EXPECT_EQ(fetch, value);
        }
        EXPECT_EQ(before + 1, m_counting->m_converters.m_sqlToCCreated) << "unchanged bindings build once";

        short small = 0;
        // Rebinds the same column to a smaller type, which needs a second converter; the next
        // row's value, 6, must land in the new variable.
        Bind(*m_ard, 1, SQL_C_SSHORT, &small, 0, &length, &length);
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        EXPECT_EQ(6, small);
        EXPECT_EQ(before + 2, m_counting->m_converters.m_sqlToCCreated) << "another C type";

        // Starts out nonzero so that the 0 checked below, which marks a value that isn't null,
        // proves that the new pointer was used.
        SQLLEN indicator = 0x5A5A;
        // Moves just the indicator; the data pointer and the C type stay, so row 7 must go through
        // the converter already built.
        m_ard->SetDescField(1, SQL_DESC_INDICATOR_PTR, &indicator, SQL_IS_POINTER);
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        EXPECT_EQ(7, small);
        EXPECT_EQ(0, indicator);
        EXPECT_EQ(before + 2, m_counting->m_converters.m_sqlToCCreated) << "only the indicator pointer";

        // The binding in this descriptor has the C type used at first, yet a third converter is
        // expected because the descriptor is a different one.
        ODBC::ExplicitAppDescriptor other(&m_messages, nullptr, m_connection.get());
        vireo_int32 otherValue = 0;
        Bind(other, 1, SQL_C_SLONG, &otherValue, 0, nullptr, nullptr);
        ASSERT_EQ(SQL_SUCCESS, m_cursor->FetchRowset(SQL_FETCH_NEXT, 0, 1, other, nullptr, nullptr));
        EXPECT_EQ(8, otherValue);
        EXPECT_EQ(before + 3, m_counting->m_converters.m_sqlToCCreated) << "another ARD";
        // The cursor last fetched through the local descriptor, so it is dropped before that
        // descriptor goes out of scope rather than later in TearDown.
        m_cursor.reset();
    }

    TEST_F(CursorTest, RestrictedModeAsksOnlyForTheColumnsItWillRead)
    {
        struct Row
        {
            const char* m_name;
            bool m_restricted;
            // The expected calls in order, as pairs of column index and whether its data is
            // needed. The index counts from 0, so bound column 2 appears as index 1.
            std::vector<std::pair<vireo_uint16, bool>> m_needed;
        };
        const Row rows[] = {
            { "every column", false, { { 0, true }, { 1, true }, { 2, true } } },
            // Column 2 is bound; column 1 before it can never be read.
            { "restricted", true, { { 0, false }, { 1, true }, { 2, true } } },
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            m_cursor.reset();
            m_result.reset(new FakeResult(*m_rurConnection));
            // Bindings of the previous round point to a variable that no longer exists, so each
            // round starts with a descriptor that has none.
            m_ard.reset(new ODBC::ImplicitAppDescriptor(&m_messages, nullptr, true, *m_statement));
            for (int column = 0; column < 3; ++column)
            {
                m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
            }
            m_result->AddRow({ Int(1), Int(2), Int(3) });
            Open(row.m_restricted);
            vireo_int32 value = 0;
            // Column 3 isn't bound, but it lies after the last bound column and can still be read
            // with GetData, so it is needed in both modes.
            Bind(*m_ard, 2, SQL_C_SLONG, &value, 0, nullptr, nullptr);
            ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
            EXPECT_EQ(row.m_needed, m_result->m_dataNeeded);
            EXPECT_EQ(std::vector<RUR::RURCursorType>({ RUR::RUR_FORWARD_ONLY }), m_result->m_cursorTypes);
        }
    }

    // Destroying the cursor closes the result, and an exception thrown by that close must end up
    // in the diagnostics instead of leaving the destructor.
    TEST_F(CursorTest, ClosingReportsAFailedCloseAsADiagnostic)
    {
        struct Row
        {
            const char* m_name;
            std::function<void()> m_close;
            std::string m_state;
        };
        // An empty state means that no record is expected. An ODBC error keeps its message as a
        // warning, 01000, while an unrelated exception turns into the general error HY000.
        const Row rows[] = {
            { "clean close", [] {}, "" },
            { "an ODBC error becomes a warning",
              [] {
                  throw Support::ErrorException(Support::DIAG_GENERAL_WARNING, Support::ODBC_ERROR,
                                                Support::vireo_wstring(L"GenErr"));
              },
              "01000" },
            { "anything else is a general error", [] { throw std::runtime_error("lost"); }, "HY000" },
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            Diagnostics().Clear();
            m_result.reset(new FakeResult(*m_rurConnection));
            m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
            m_result->m_onClose = row.m_close;
            Open();
            // The close happens here. The test still owns the result, so its call count can be
            // read afterwards and must show exactly one close.
            m_cursor.reset();
            EXPECT_EQ(1, m_result->m_closeCalls);
            const std::vector<Record> records = Records(Diagnostics());
            if (row.m_state.empty())
            {
                EXPECT_TRUE(records.empty());
            }
            else
            {
                ASSERT_EQ(1u, records.size());
                EXPECT_EQ(row.m_state, records[0].m_state);
            }
        }
    }

    // No column or row is added; the cursor has to open anyway, with a column count of 0.
    TEST_F(CursorTest, AResultWithoutColumnsGivesACursorWithout)
    {
        m_result->m_noColumns = true;
        Open();
        EXPECT_EQ(0, m_cursor->GetColumnCount());
        const std::vector<std::string>& lines = m_driver->m_log.m_calls;
        // Looks for the complete log line, so a change to the wording of the warning has to be
        // made here too.
        EXPECT_NE(lines.end(),
                  std::find(lines.begin(), lines.end(),
                            "LogWarning:Treating the result set as a row count because no columns have been returned."));
        // Fetching still reports success, although there is no column that could receive a value.
        EXPECT_EQ(SQL_ROW_SUCCESS, m_cursor->FetchRow(1));
    }
}

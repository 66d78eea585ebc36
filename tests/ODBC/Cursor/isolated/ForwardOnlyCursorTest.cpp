/*
 * Exercises the forward-only cursor over in-memory results: rowset sizes, the row limit, fetch
 * orientations, row statuses, return codes, diagnostics and GetData. A test fills m_result with
 * columns and rows, sets its switches, calls Open, binds buffers to m_ard and then fetches, so
 * data and switches are in place before the cursor starts. Where several cases share a test,
 * m_cursor is dropped and then m_result replaced before the next case. The parameterised tests
 * send the same data through bulk fetch and row by row, and one of them compares the bound buffers
 * byte by byte.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/Cursor/CursorTestFixture.h"
#include "ODBC/DataProcessing/SqlToCBulkConverterWrapper.h"
#include "Support/InvalidTypeConversionException.h"

using namespace Vireo;
using namespace CursorTestFixture;

namespace
{
    // Not one of the ODBC row status values, so an entry that still holds it was not written. Zero
    // would not do as a fill, because 0 is SQL_ROW_SUCCESS.
    const SQLUSMALLINT STATUS_GUARD = 0xBEEF;
    // Preset for the count of fetched rows. A fetch that delivers nothing must write 0, and a
    // preset of 0 could not show whether it did.
    const SQLULEN UNTOUCHED_COUNT = std::numeric_limits<SQLULEN>::max();

    // Statuses of a rowset with one guard entry behind them.
    struct Statuses
    {
        // Allocates one entry more than the rowset: Statuses(4) holds five, and the fifth must
        // stay untouched. The others start with the guard value too, so an entry the cursor
        // skipped is not mistaken for a success.
        explicit Statuses(size_t in_size) : m_values(in_size + 1, STATUS_GUARD) {}

        SQLUSMALLINT* Get() { return m_values.data(); }

        // Leaves the guard out, so the result compares directly with a vector of the rowset size.
        std::vector<SQLUSMALLINT> Rowset() const
        {
            return std::vector<SQLUSMALLINT>(m_values.begin(), m_values.end() - 1);
        }

        bool GuardIntact() const { return STATUS_GUARD == m_values.back(); }

        std::vector<SQLUSMALLINT> m_values;
    };

    class ForwardOnlyCursorTest : public CursorTest
    {
    protected:
        // An INTEGER column holding 1 to in_rows.
        void Integers(int in_rows)
        {
            // Encoding and length have no effect here, since AddColumn applies them only to types
            // that have them.
            m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
            // Each value equals its 1-based row number, so a fetched value tells which row the
            // cursor stood on. With in_rows 0 the result has its column but no rows.
            for (int row = 1; row <= in_rows; ++row)
            {
                m_result->AddRow({ Int(row) });
            }
        }
    };

    TEST_F(ForwardOnlyCursorTest, TheRowLimitCutsTheLastRowsetAndThenEndsTheResult)
    {
        Integers(12);
        // The limit falls inside the third rowset: rows 9 and 10 are still due, rows 11 and 12
        // exist but must not be delivered.
        SetMaxRows(10);
        Open();
        vireo_int32 values[4] = { 0 };
        SQLLEN lengths[4] = { 0 };
        Bind(*m_ard, 1, SQL_C_SLONG, values, 0, lengths, lengths);
        const SQLULEN expected[] = { 4, 4, 2 };
        // The first value due in the next rowset; it runs 1, 5, 9 and ends at 11.
        vireo_int32 first = 1;
        for (const SQLULEN count : expected)
        {
            SCOPED_TRACE(count);
            Statuses statuses(4);
            SQLULEN fetched = UNTOUCHED_COUNT;
            ASSERT_EQ(SQL_SUCCESS, Fetch(4, statuses.Get(), &fetched));
            EXPECT_EQ(count, fetched);
            // Looks at the delivered rows only. After the third fetch values[2] and values[3] may
            // still hold 7 and 8 from the rowset before.
            for (SQLULEN row = 0; row < count; ++row)
            {
                EXPECT_EQ(first + static_cast<vireo_int32>(row), values[row]);
                EXPECT_EQ(SQL_ROW_SUCCESS, statuses.m_values[row]);
            }
            EXPECT_TRUE(statuses.GuardIntact());
            first += static_cast<vireo_int32>(count);
        }
        // The limit ends the result as its last row would.
        Statuses statuses(4);
        SQLULEN fetched = UNTOUCHED_COUNT;
        EXPECT_EQ(SQL_NO_DATA, Fetch(4, statuses.Get(), &fetched));
        EXPECT_EQ(0u, fetched);
        EXPECT_EQ(std::vector<SQLUSMALLINT>(4, SQL_ROW_NOROW), statuses.Rowset());
        EXPECT_TRUE(statuses.GuardIntact());
        // The result is told a size only when it changes: 4 for the first two rowsets, then 2,
        // because 10 - 8 rows are left under the limit. Announcing 4 again for the second fetch,
        // or asking for 4 in the third, would fail here.
        EXPECT_EQ(std::vector<vireo_uint32>({ 4, 2 }), m_result->m_rowsetSizes);
    }

    TEST_F(ForwardOnlyCursorTest, AShortLastRowsetThenNoData)
    {
        Integers(3);
        Open();
        vireo_int32 values[5] = { 0 };
        Bind(*m_ard, 1, SQL_C_SLONG, values, 0, nullptr, nullptr);
        Statuses statuses(5);
        SQLULEN fetched = UNTOUCHED_COUNT;
        // A partly filled rowset is still a plain success; the shortage shows in the count and in
        // the statuses.
        EXPECT_EQ(SQL_SUCCESS, Fetch(5, statuses.Get(), &fetched));
        EXPECT_EQ(3u, fetched);
        // 0 is SQL_ROW_SUCCESS and 3 is SQL_ROW_NOROW: three rows arrived, and the two entries
        // without a row must be marked as well.
        EXPECT_EQ(std::vector<SQLUSMALLINT>({ 0, 0, 0, 3, 3 }), statuses.Rowset());
        EXPECT_TRUE(statuses.GuardIntact());

        // A fresh array, so the no-row statuses checked below must come from this fetch and not
        // from the one before.
        Statuses after(5);
        fetched = UNTOUCHED_COUNT;
        EXPECT_EQ(SQL_NO_DATA, Fetch(5, after.Get(), &fetched));
        EXPECT_EQ(0u, fetched);
        EXPECT_EQ(std::vector<SQLUSMALLINT>(5, SQL_ROW_NOROW), after.Rowset());
        EXPECT_TRUE(after.GuardIntact());
    }

    TEST_F(ForwardOnlyCursorTest, AnEmptyResultHasNoData)
    {
        Integers(0);
        Open();
        vireo_int32 values[2] = { 0 };
        Bind(*m_ard, 1, SQL_C_SLONG, values, 0, nullptr, nullptr);
        SQLULEN fetched = UNTOUCHED_COUNT;
        // No status array is given, which the cursor must accept while it still writes the count.
        EXPECT_EQ(SQL_NO_DATA, Fetch(2, nullptr, &fetched));
        EXPECT_EQ(0u, fetched);
        // On an empty result the very first fetch puts the cursor behind the end.
        EXPECT_EQ(ODBC::Cursor::AFTER_RESULT_SET, m_cursor->GetLocation());
    }

    TEST_F(ForwardOnlyCursorTest, OrientationsUnderBothSemanticsAnswers)
    {
        struct Row
        {
            const char* m_name;
            bool m_strict;
            // A first rowset of two rows is fetched before, unless 0.
            bool m_afterFirstRowset;
            SQLSMALLINT m_orientation;
            SQLLEN m_offset;
            // The first value of the rowset, or 0 for HY106.
            vireo_int32 m_firstValue;
        };
        // Strict semantics refuse even the moves that would only go forward. The lenient cases
        // count from the start of the current rowset: after rows 1 and 2, relative 2 lands on row
        // 3 and relative 4 on row 5. Relative 1 would land on row 2, which was already fetched, so
        // it is refused like a move backwards. First, last and prior are refused under both
        // semantics, first even when nothing has been fetched.
        const Row rows[] = {
            { "strict: relative", true, true, SQL_FETCH_RELATIVE, 2, 0 },
            { "strict: absolute", true, false, SQL_FETCH_ABSOLUTE, 1, 0 },
            { "strict: prior", true, true, SQL_FETCH_PRIOR, 0, 0 },
            { "strict: first", true, false, SQL_FETCH_FIRST, 0, 0 },
            { "strict: last", true, false, SQL_FETCH_LAST, 0, 0 },
            { "relative by the rowset size acts as next", false, true, SQL_FETCH_RELATIVE, 2, 3 },
            { "relative past the rowset skips rows", false, true, SQL_FETCH_RELATIVE, 4, 5 },
            { "absolute 1 before the first fetch", false, false, SQL_FETCH_ABSOLUTE, 1, 1 },
            { "absolute ahead skips rows", false, true, SQL_FETCH_ABSOLUTE, 6, 6 },
            { "relative below the rowset size", false, true, SQL_FETCH_RELATIVE, 1, 0 },
            { "negative relative", false, true, SQL_FETCH_RELATIVE, -2, 0 },
            { "absolute behind the cursor", false, true, SQL_FETCH_ABSOLUTE, 2, 0 },
            { "prior", false, true, SQL_FETCH_PRIOR, 0, 0 },
            { "first", false, false, SQL_FETCH_FIRST, 0, 0 },
            { "last", false, false, SQL_FETCH_LAST, 0, 0 },
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The cursor goes before the result it was opened on. Each case then gets eight new
            // rows, so no position carries over.
            m_cursor.reset();
            m_result.reset(new FakeResult(*m_rurConnection));
            Integers(8);
            // Set before Open, so the answer holds whenever the cursor asks for it.
            m_semantics.m_strict = row.m_strict;
            Open();
            vireo_int32 values[2] = { 0 };
            Bind(*m_ard, 1, SQL_C_SLONG, values, 0, nullptr, nullptr);
            if (row.m_afterFirstRowset)
            {
                ASSERT_EQ(SQL_SUCCESS, Fetch(2, nullptr, nullptr));
            }
            // 0 can mark the refused cases because Integers starts at 1. They end with the
            // continue below, as there is no rowset to check.
            if (0 == row.m_firstValue)
            {
                const Raised raised = Raise([&] { Fetch(2, nullptr, nullptr, row.m_orientation, row.m_offset); });
                EXPECT_EQ("HY106", raised.m_state);
                EXPECT_EQ("FetchTypeNotSupported", raised.m_key);
                continue;
            }
            SQLULEN fetched = 0;
            EXPECT_EQ(SQL_SUCCESS, Fetch(2, nullptr, &fetched, row.m_orientation, row.m_offset));
            EXPECT_EQ(2u, fetched);
            EXPECT_EQ(row.m_firstValue, values[0]);
            EXPECT_EQ(row.m_firstValue + 1, values[1]);
            // The cursor reports the first row of the rowset, 1-based, which for Integers is the
            // same number as its value.
            EXPECT_EQ(static_cast<vireo_uint64>(row.m_firstValue), m_cursor->GetCurrentRow());
        }
    }

    // Rows of a TINYINT target: 1000 does not fit.
    class RowErrorTest : public ForwardOnlyCursorTest, public testing::WithParamInterface<bool>
    {
    };

    // The parameter switches bulk fetch on or off. Errors beside at least one good row give
    // SQL_SUCCESS_WITH_INFO; only a rowset in which every row failed gives SQL_ERROR. The 5 in the
    // expected statuses is SQL_ROW_ERROR.
    TEST_P(RowErrorTest, ErrorRowsSetTheStatusAndTheReturnCode)
    {
        struct Row
        {
            const char* m_name;
            std::vector<vireo_int32> m_values;
            SQLRETURN m_returnCode;
            std::vector<SQLUSMALLINT> m_statuses;
        };
        const Row rows[] = { { "one of three", { 1, 1000, 3 }, SQL_SUCCESS_WITH_INFO, { 0, 5, 0 } },
                             { "all three", { 1000, 2000, 3000 }, SQL_ERROR, { 5, 5, 5 } } };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.m_name) + (GetParam() ? ", bulk" : ", row by row"));
            m_cursor.reset();
            m_result.reset(new FakeResult(*m_rurConnection));
            m_result->m_bulkSupported = GetParam();
            m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
            m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
            for (const vireo_int32 value : row.m_values)
            {
                m_result->AddRow({ Int(value), Int(value) });
            }
            // The case starts without records, so the ones read below belong to it.
            Diagnostics().Clear();
            Open();
            signed char tiny[3] = { 0 };
            vireo_int32 other[3] = { 0 };
            Bind(*m_ard, 1, SQL_C_STINYINT, tiny, 0, nullptr, nullptr);
            // Column 2 takes the same value into a type that can hold it. An error in column 1
            // must not stop the rest of its row, so 1000 has to arrive here.
            Bind(*m_ard, 2, SQL_C_SLONG, other, 0, nullptr, nullptr);
            Statuses statuses(3);
            EXPECT_EQ(row.m_returnCode, Fetch(3, statuses.Get(), nullptr));
            EXPECT_EQ(row.m_statuses, statuses.Rowset());
            EXPECT_EQ(row.m_values, std::vector<vireo_int32>(other, other + 3)) << "the other column is filled";
            // Whichever row failed, its record must name the narrow column and not the second one.
            for (const Record& record : Records(Diagnostics()))
            {
                EXPECT_EQ("22003", record.m_state);
                EXPECT_EQ(1, record.m_column);
            }
        }
    }

    INSTANTIATE_TEST_SUITE_P(BothPaths, RowErrorTest, testing::Bool());

    TEST_F(ForwardOnlyCursorTest, EveryTruncatedCellIsReportedInRowOrder)
    {
        const int rowCount = 150;
        m_result->AddColumn(SQL_VARCHAR, Support::ENC_UTF8, 10);
        for (int row = 0; row < rowCount; ++row)
        {
            m_result->AddRow({ Text("abc") });
        }
        Open();
        // Two bytes for each cell: "abc" is cut to one character and the terminator, while its
        // length entry still reports the full 3 bytes.
        std::vector<char> buffer(2 * rowCount);
        std::vector<SQLLEN> lengths(rowCount);
        Bind(*m_ard, 1, SQL_C_CHAR, buffer.data(), 2, lengths.data(), lengths.data());
        std::vector<SQLUSMALLINT> statuses(rowCount);
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Fetch(rowCount, statuses.data(), nullptr));
        EXPECT_EQ(std::vector<SQLUSMALLINT>(rowCount, SQL_ROW_SUCCESS_WITH_INFO), statuses);
        const std::vector<Record> records = Records(Diagnostics());
        ASSERT_EQ(static_cast<size_t>(rowCount), records.size());
        // Rows in records are 1-based, so the record at index 0 names row 1. Comparing by index
        // also fails a list that is complete but out of order.
        for (int row = 0; row < rowCount; ++row)
        {
            EXPECT_EQ((Record{ "01004", row + 1, 1 }), records[static_cast<size_t>(row)]);
            EXPECT_EQ(3, lengths[static_cast<size_t>(row)]);
        }
    }

    TEST_F(ForwardOnlyCursorTest, GetDataNeedsASingleRowRowset)
    {
        Integers(4);
        Open();
        SQLULEN fetched = 0;
        ASSERT_EQ(SQL_SUCCESS, Fetch(2, nullptr, &fetched));
        vireo_int32 value = 0;
        const Raised manyRows = Raise([&] { m_cursor->GetData(*m_ard, 1, SQL_C_SLONG, &value, 0, nullptr); });
        EXPECT_EQ("HY109", manyRows.m_state);
        EXPECT_EQ("InvalidCursorPos", manyRows.m_key);
        EXPECT_EQ(0, manyRows.m_row);
        EXPECT_EQ(1, manyRows.m_column);
        // A single-row rowset after it can be read again.
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, &fetched));
        EXPECT_EQ(SQL_SUCCESS, m_cursor->GetData(*m_ard, 1, SQL_C_SLONG, &value, 0, nullptr));
        // Rows 1 and 2 went with the first rowset, so the single row is the third.
        EXPECT_EQ(3, value);

        m_cursor.reset();
        m_result.reset(new FakeResult(*m_rurConnection));
        Integers(1);
        Open();
        // Before the first fetch there is no row to number, so the question itself is an error.
        const Raised beforeFetch = Raise([&] { m_cursor->GetCurrentRow(); });
        EXPECT_EQ("24000", beforeFetch.m_state);
        ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));
        EXPECT_EQ(1u, m_cursor->GetCurrentRow());
        ASSERT_EQ(SQL_NO_DATA, Fetch(1, nullptr, nullptr));
        // The key is the same as for the rowset of two rows, but the state differs: HY109 there,
        // where the cursor stood on several rows, and 24000 here, where it stands on none.
        const Raised afterEnd = Raise([&] { m_cursor->GetData(*m_ard, 1, SQL_C_SLONG, &value, 0, nullptr); });
        EXPECT_EQ("24000", afterEnd.m_state);
        EXPECT_EQ("InvalidCursorPos", afterEnd.m_key);
    }

    // The same result and bindings, fetched with and without bulk fetch,
    // must reach the application identically.
    struct Layout
    {
        const char* m_name;
        // True binds the fields of an array of structures, false binds separate arrays for each
        // column.
        bool m_rowWise;
        // Handed to the fake bulk converter. When false, it writes a NULL marker of its own, which
        // must be turned into SQL_NULL_DATA before the application sees it.
        bool m_odbcConventions;
    };

    class BulkAgainstRowByRowTest : public ForwardOnlyCursorTest, public testing::WithParamInterface<Layout>
    {
    protected:
        // Run splits these into segments of 3 and 2 rows, so the bulk path has to carry its
        // position from one segment into the next.
        static constexpr size_t ROWS = 5;

        // What the 0x5A fill leaves in an SQLLEN.
        static SQLLEN Guard()
        {
            // Filled through memset, so the value matches the filled buffers whatever the width of
            // SQLLEN.
            SQLLEN value;
            std::memset(&value, 0x5A, sizeof(value));
            return value;
        }

        // What the application sees after one rowset.
        struct Outcome
        {
            SQLRETURN m_returnCode;
            std::vector<unsigned char> m_bytes;
            std::vector<SQLUSMALLINT> m_statuses;
            // A set, because the two paths may find the same problems in a different order; only
            // the content has to agree.
            std::set<Record> m_records;
            SQLULEN m_fetched;
        };

        // Column 1: text into 4-byte buffers with separate length and
        // indicator arrays; column 2: integers into TINYINT with one
        // length-and-indicator array; column 3: text without any.
        struct ColumnWise
        {
            // Room for three characters and the terminator: "abc" just fits, "abcdef" is cut.
            char m_text[ROWS][4];
            // The entry behind the rows must survive the fetch; it is compared with Guard().
            SQLLEN m_textLength[ROWS + 1];
            SQLLEN m_textIndicator[ROWS + 1];
            signed char m_tiny[ROWS];
            SQLLEN m_tinyLength[ROWS + 1];
            char m_plain[ROWS][8];
        };

        struct RowWise
        {
            // The size of this structure becomes the bind stride, so both paths must step over
            // neighbouring fields and padding without touching them.
            char m_text[4];
            SQLLEN m_textLength;
            SQLLEN m_textIndicator;
            signed char m_tiny;
            SQLLEN m_tinyLength;
            char m_plain[8];
        };

        void Fill()
        {
            m_result->AddColumn(SQL_VARCHAR, Support::ENC_UTF8, 10);
            m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
            m_result->AddColumn(SQL_VARCHAR, Support::ENC_UTF8, 10);
            m_result->AddRow({ Text("ab"), Int(1), Text("x") });
            // A truncation in column 1 and an error in column 2, which is an error row.
            m_result->AddRow({ Text("abcdef"), Int(1000), Text("y") });
            // NULL without an indicator in column 3.
            m_result->AddRow({ Null(), Int(2), Null() });
            // Three characters fill the text buffer exactly, so no truncation is due, and this
            // NULL does have an indicator. The next row holds an empty text, which must not be
            // taken for NULL.
            m_result->AddRow({ Text("abc"), Null(), Text("z") });
            m_result->AddRow({ Text(""), Int(4), Text("w") });
        }

        // Builds the result, the ARD and the cursor anew and fetches all rows once; between two
        // runs of a test only in_bulk differs. Since every buffer starts as 0x5A, bytes that
        // neither path writes stay equal, and any difference found later was written by one of
        // them.
        Outcome Run(bool in_bulk)
        {
            m_cursor.reset();
            m_result.reset(new FakeResult(*m_rurConnection));
            m_result->m_bulkSupported = in_bulk;
            m_result->m_segmentSizes = { 3, 2 };
            m_counting->m_bulkFactory.m_odbcConventions = GetParam().m_odbcConventions;
            Fill();
            Diagnostics().Clear();
            // The buffers below are locals of this call. A new ARD forgets the pointers bound by
            // the run before, and its bind type with them.
            m_ard.reset(new ODBC::ImplicitAppDescriptor(&m_messages, nullptr, true, *m_statement));
            Open();
            Outcome outcome;
            std::vector<SQLUSMALLINT> statuses(ROWS + 1, STATUS_GUARD);
            if (GetParam().m_rowWise)
            {
                // One structure more than there are rows. It is part of the compared bytes, so a
                // write past the rowset by only one path shows up.
                std::vector<RowWise> rows(ROWS + 1);
                std::memset(rows.data(), 0x5A, sizeof(RowWise) * rows.size());
                // Only the first structure is bound. The addresses for a later row lie this many
                // bytes further on for each row, for values, lengths and indicators alike.
                SetBindType(static_cast<SQLINTEGER>(sizeof(RowWise)));
                Bind(*m_ard, 1, SQL_C_CHAR, rows[0].m_text, 4, &rows[0].m_textLength, &rows[0].m_textLength);
                // Bind gave both roles the same address; this moves the indicator to its own
                // field, so a NULL no longer takes the place of the length.
                m_ard->SetDescField(1, SQL_DESC_INDICATOR_PTR, &rows[0].m_textIndicator, SQL_IS_POINTER);
                Bind(*m_ard, 2, SQL_C_STINYINT, &rows[0].m_tiny, 0, &rows[0].m_tinyLength, &rows[0].m_tinyLength);
                Bind(*m_ard, 3, SQL_C_CHAR, rows[0].m_plain, 8, nullptr, nullptr);
                outcome.m_returnCode = Fetch(ROWS, statuses.data(), &outcome.m_fetched);
                // ODBC leaves the buffers of a cell in error undefined.
                std::memset(&rows[1].m_tiny, 0x5A, sizeof(rows[1].m_tiny));
                std::memset(&rows[1].m_tinyLength, 0x5A, sizeof(rows[1].m_tinyLength));
                const unsigned char* bytes = reinterpret_cast<const unsigned char*>(rows.data());
                outcome.m_bytes.assign(bytes, bytes + sizeof(RowWise) * rows.size());
            }
            else
            {
                ColumnWise columns;
                std::memset(&columns, 0x5A, sizeof(columns));
                Bind(*m_ard, 1, SQL_C_CHAR, columns.m_text, 4, columns.m_textLength, columns.m_textLength);
                m_ard->SetDescField(1, SQL_DESC_INDICATOR_PTR, columns.m_textIndicator, SQL_IS_POINTER);
                Bind(*m_ard, 2, SQL_C_STINYINT, columns.m_tiny, 0, columns.m_tinyLength, columns.m_tinyLength);
                Bind(*m_ard, 3, SQL_C_CHAR, columns.m_plain, 8, nullptr, nullptr);
                outcome.m_returnCode = Fetch(ROWS, statuses.data(), &outcome.m_fetched);
                // ODBC leaves the buffers of a cell in error undefined.
                std::memset(&columns.m_tiny[1], 0x5A, sizeof(columns.m_tiny[1]));
                std::memset(&columns.m_tinyLength[1], 0x5A, sizeof(columns.m_tinyLength[1]));
                EXPECT_EQ(Guard(), columns.m_textLength[ROWS]);
                EXPECT_EQ(Guard(), columns.m_textIndicator[ROWS]);
                EXPECT_EQ(Guard(), columns.m_tinyLength[ROWS]);
                const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&columns);
                outcome.m_bytes.assign(bytes, bytes + sizeof(columns));
                // Spot values from the ODBC rules, not from either path.
                EXPECT_EQ(2, columns.m_textLength[0]);
                // The text is present, so its separate indicator is 0 and the length stands in the
                // other array.
                EXPECT_EQ(0, columns.m_textIndicator[0]);
                // The length before the cut, not the three characters that were stored.
                EXPECT_EQ(6, columns.m_textLength[1]);
                EXPECT_EQ(0, columns.m_textLength[2]);
                EXPECT_EQ(SQL_NULL_DATA, columns.m_textIndicator[2]);
                // Length and indicator share one array here, so the NULL stands where the length
                // would.
                EXPECT_EQ(SQL_NULL_DATA, columns.m_tinyLength[3]);
                EXPECT_EQ(std::string("abc"), std::string(columns.m_text[1], 3));
            }
            EXPECT_EQ(STATUS_GUARD, statuses[ROWS]);
            outcome.m_statuses.assign(statuses.begin(), statuses.end() - 1);
            const std::vector<Record> records = Records(Diagnostics());
            outcome.m_records.insert(records.begin(), records.end());
            EXPECT_EQ(records.size(), outcome.m_records.size()) << "no record twice";
            return outcome;
        }
    };

    TEST_P(BulkAgainstRowByRowTest, BothPathsDeliverTheSame)
    {
        const Outcome rowByRow = Run(false);
        // The factory keeps counting across both runs. The count between them shows that the
        // second run really asked for bulk converters; equal outcomes alone would also pass if it
        // had fallen back to single rows.
        const int bulkBuilt = m_counting->m_bulkFactory.m_created;
        const Outcome bulk = Run(true);
        EXPECT_LT(bulkBuilt, m_counting->m_bulkFactory.m_created) << "the bulk path ran";
        EXPECT_EQ(2u, m_result->m_segmentCalls) << "segments of 3 and 2 rows";

        // Row 2 gives two records, for the cut text and for 1000, and row 3 gives one, for the
        // NULL without an indicator. The NULLs that have an indicator give none.
        const std::set<Record> expected = { { "01004", 2, 1 }, { "22003", 2, 2 }, { "22002", 3, 3 } };
        EXPECT_EQ(expected, rowByRow.m_records);
        EXPECT_EQ(expected, bulk.m_records);
        // In row 2 the error outweighs the truncation, so its status is not
        // SQL_ROW_SUCCESS_WITH_INFO.
        const std::vector<SQLUSMALLINT> statuses = { SQL_ROW_SUCCESS, SQL_ROW_ERROR, SQL_ROW_ERROR, SQL_ROW_SUCCESS,
                                                     SQL_ROW_SUCCESS };
        EXPECT_EQ(statuses, rowByRow.m_statuses);
        EXPECT_EQ(statuses, bulk.m_statuses);
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO, rowByRow.m_returnCode);
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO, bulk.m_returnCode);
        EXPECT_EQ(ROWS, rowByRow.m_fetched);
        EXPECT_EQ(ROWS, bulk.m_fetched);
        ASSERT_EQ(rowByRow.m_bytes.size(), bulk.m_bytes.size());
        for (size_t offset = 0; offset < bulk.m_bytes.size(); ++offset)
        {
            EXPECT_EQ(rowByRow.m_bytes[offset], bulk.m_bytes[offset]) << "byte " << offset;
        }
    }

    INSTANTIATE_TEST_SUITE_P(Layouts, BulkAgainstRowByRowTest,
                             testing::Values(Layout{ "column-wise", false, true }, Layout{ "row-wise", true, true },
                                             Layout{ "column-wise, own lengths", false, false },
                                             Layout{ "row-wise, own lengths", true, false }),
                             [](const testing::TestParamInfo<Layout>& in_info) {
                                 std::string name = in_info.param.m_name;
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // these names: "row-wise, own lengths" becomes
                                 // row_wise__own_lengths, with the comma and the space each
                                 // replaced.
                                 std::replace_if(name.begin(), name.end(),
                                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                                                 '_');
                                 return name;
                             });

    TEST_F(ForwardOnlyCursorTest, WithoutABulkConverterTheRowsetGoesRowByRow)
    {
        Integers(3);
        m_result->m_bulkSupported = true;
        // For this C type the factory counts the request but returns no converter.
        m_counting->m_bulkFactory.m_refused.insert(SQL_C_SLONG);
        Open();
        vireo_int32 values[3] = { 0 };
        Bind(*m_ard, 1, SQL_C_SLONG, values, 0, nullptr, nullptr);
        SQLULEN fetched = 0;
        EXPECT_EQ(SQL_SUCCESS, Fetch(3, nullptr, &fetched));
        EXPECT_EQ(3u, fetched);
        EXPECT_EQ(std::vector<vireo_int32>({ 1, 2, 3 }), std::vector<vireo_int32>(values, values + 3));
        EXPECT_EQ(1, m_counting->m_bulkFactory.m_created);
        // No segment was fetched before the fallback, so the row-by-row path still finds all three
        // rows.
        EXPECT_EQ(0u, m_result->m_segmentCalls);
        EXPECT_EQ(0, Diagnostics().GetNumberOfRecords()) << "the fallback is logged, not posted";
        const std::vector<std::string>& lines = m_driver->m_log.m_calls;
        // rfind with position 0 matches only at the start of a line, so the words must be its
        // prefix.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const std::string& in_line) { return 0 == in_line.rfind("LogError:", 0); }));

        // Builds the wrapper directly on the same refusing factory, to show the exception behind
        // the fallback. It comes after the check of m_created, which another request would change.
        const Support::SqlTypeMetadata& source = *m_result->m_columns.GetColumn(0)->GetMetadata();
        Support::SqlCData target(*m_rurConnection->GetSqlCTypeMetadataFactory(), SQL_C_SLONG);
        EXPECT_THROW(ODBC::SqlToCBulkConverterWrapper(0, source, *target.GetMetadata(), values, 4, 4, nullptr, nullptr,
                                                      static_cast<SQLLEN>(sizeof(SQLLEN)), Diagnostics(),
                                                      *m_rurConnection->GetTypeConversionInfo(),
                                                      m_counting->m_bulkFactory),
                     Support::InvalidTypeConversionException);
    }
}

// Data changes over long values: UPDATE, DELETE and INSERT ... SELECT take
// values of any length their LONG VARCHAR columns hold, where the SET values
// are collected before the first write and a query source is read whole
// before the first row goes in, and a failing statement still changes
// nothing. Each statement runs over a fresh table whose first row holds a
// value of 257 units (one past the part a collected row keeps, 256 bytes),
// 16,385 (one past a block) or 1,048,576, narrow (SQLExecDirect, SQL_C_CHAR,
// ASCII text) and wide (SQLExecDirectW, SQL_C_WCHAR, two-byte characters),
// and on both widths a unit of a two-byte and a three-byte character, whose
// bytes the part ends inside: a case mapping computes such a value in
// characters and hands it on in parts of bytes. Every stored value is read
// back whole and compared. The program's entries run it in memory and with
// the memory manager's smallest budget. Such a column is described with a
// size that holds its values.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineDriverFolder.h"
#include "EngineDriverTest.h"
#include "EngineSwapFiles.h"

namespace
{
    // A stored row: t, w and v, "\x01" standing for NULL.
    const std::string NULL_VALUE("\x01");

    struct StoredRow
    {
        std::string m_t;
        std::string m_w;
        std::string m_v = NULL_VALUE;

        bool operator==(const StoredRow& in_other) const
        {
            return (m_t == in_other.m_t) && (m_w == in_other.m_w) && (m_v == in_other.m_v);
        }
    };

    using Table = std::map<int, StoredRow>;

    std::string Repeat(const std::string& in_text, std::size_t in_count)
    {
        std::string result;
        result.reserve(in_text.size() * in_count);
        for (std::size_t i = 0; i < in_count; ++i)
        {
            result += in_text;
        }
        return result;
    }

    std::string Replace(std::string in_text, const std::string& in_what, const std::string& in_with)
    {
        for (std::size_t at = in_text.find(in_what); std::string::npos != at;
             at = in_text.find(in_what, at + in_with.size()))
        {
            in_text.replace(at, in_what.size(), in_with);
        }
        return in_text;
    }

    // UTF-8 of BMP text to UTF-16 code units, and back.
    std::u16string ToUtf16(const std::string& in_text)
    {
        std::u16string out;
        for (std::size_t i = 0; i < in_text.size();)
        {
            const unsigned char lead = static_cast<unsigned char>(in_text[i]);
            const auto next = [&in_text, i](std::size_t in_at) {
                return static_cast<unsigned char>(in_text[i + in_at]) & 0x3F;
            };
            if (lead < 0x80)
            {
                out += static_cast<char16_t>(lead);
                i += 1;
            }
            else if (lead < 0xE0)
            {
                out += static_cast<char16_t>(((lead & 0x1F) << 6) | next(1));
                i += 2;
            }
            else
            {
                out += static_cast<char16_t>(((lead & 0x0F) << 12) | (next(1) << 6) | next(2));
                i += 3;
            }
        }
        return out;
    }

    std::string ToUtf8(const std::u16string& in_text)
    {
        std::string out;
        for (char16_t unit : in_text)
        {
            if (unit < 0x80)
            {
                out += static_cast<char>(unit);
            }
            else if (unit < 0x800)
            {
                out += static_cast<char>(0xC0 | (unit >> 6));
                out += static_cast<char>(0x80 | (unit & 0x3F));
            }
            else
            {
                out += static_cast<char>(0xE0 | (unit >> 12));
                out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (unit & 0x3F));
            }
        }
        return out;
    }

    // The characters of UTF-8 text, as LENGTH counts them.
    std::size_t Characters(const std::string& in_text)
    {
        std::size_t count = 0;
        for (char byte : in_text)
        {
            count += (0x80 != (static_cast<unsigned char>(byte) & 0xC0)) ? 1 : 0;
        }
        return count;
    }

    class EngineLongValueChangesTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        // Runs one statement on its width; a bound text parameter when
        // in_parameter is not NULL_VALUE. The first record's state, or "".
        std::string Execute(bool in_wide, const std::string& in_sql, const std::string& in_parameter = NULL_VALUE)
        {
            SQLHSTMT statement = NewStatement();
            std::u16string wideParameter = ToUtf16(in_parameter);
            std::string narrowParameter = in_parameter;
            SQLLEN length = SQL_NTS;
            if (NULL_VALUE != in_parameter)
            {
                const SQLRETURN bound =
                    in_wide ? SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WLONGVARCHAR,
                                               wideParameter.size(), 0, &wideParameter[0], 0, &length)
                            : SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR,
                                               narrowParameter.size(), 0, &narrowParameter[0], 0, &length);
                EXPECT_TRUE(SQL_SUCCEEDED(bound));
            }
            SQLRETURN rc;
            if (in_wide)
            {
                std::u16string sql = ToUtf16(in_sql);
                rc = SQLExecDirectW(statement, reinterpret_cast<SQLWCHAR*>(&sql[0]), SQL_NTS);
            }
            else
            {
                rc = ExecDirect(statement, in_sql);
            }
            const std::string state =
                (SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) ? std::string() : FirstRecord(SQL_HANDLE_STMT, statement).m_state;
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
            return state;
        }

        // Column in_column of the current row, read whole in pieces.
        static std::string ReadWhole(SQLHSTMT in_statement, SQLUSMALLINT in_column, bool in_wide)
        {
            std::string narrow;
            std::u16string wide;
            for (;;)
            {
                char16_t piece[4096];
                SQLLEN indicator = 0;
                const SQLRETURN rc = SQLGetData(in_statement, in_column, in_wide ? SQL_C_WCHAR : SQL_C_CHAR, piece,
                                                sizeof(piece), &indicator);
                if (SQL_NO_DATA == rc)
                {
                    break;
                }
                EXPECT_TRUE(SQL_SUCCEEDED(rc)) << FirstRecord(SQL_HANDLE_STMT, in_statement).m_message;
                if (!SQL_SUCCEEDED(rc))
                {
                    break;
                }
                if (SQL_NULL_DATA == indicator)
                {
                    return NULL_VALUE;
                }
                if (in_wide)
                {
                    const std::size_t room = sizeof(piece) / sizeof(char16_t) - 1;
                    const std::size_t units = ((SQL_NO_TOTAL == indicator) ||
                                               (static_cast<std::size_t>(indicator) / 2 > room))
                                                  ? room
                                                  : static_cast<std::size_t>(indicator) / 2;
                    wide.append(piece, units);
                }
                else
                {
                    const char* bytes = reinterpret_cast<const char*>(piece);
                    const std::size_t room = sizeof(piece) - 1;
                    const std::size_t count =
                        ((SQL_NO_TOTAL == indicator) || (static_cast<std::size_t>(indicator) > room))
                            ? room
                            : static_cast<std::size_t>(indicator);
                    narrow.append(bytes, count);
                }
                if (SQL_SUCCESS == rc)
                {
                    break;
                }
            }
            return in_wide ? ToUtf8(wide) : narrow;
        }

        Table Stored(bool in_wide)
        {
            Table table;
            SQLHSTMT statement = NewStatement();
            EXPECT_TRUE(SQL_SUCCEEDED(ExecDirect(statement, "SELECT id, t, w, v FROM lv")))
                << FirstRecord(SQL_HANDLE_STMT, statement).m_message;
            while (SQL_SUCCEEDED(SQLFetch(statement)))
            {
                SQLINTEGER id = 0;
                SQLLEN indicator = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(statement, 1, SQL_C_SLONG, &id, 0, &indicator)));
                StoredRow& row = table[id];
                row.m_t = ReadWhole(statement, 2, in_wide);
                row.m_w = ReadWhole(statement, 3, in_wide);
                row.m_v = ReadWhole(statement, 4, in_wide);
            }
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
            return table;
        }
    };

    // What the case sees of the table's first value: its unit C (of one or
    // two characters), the long value L = C repeated N times and the count
    // N, in the statement as {C} and {N}; C's upper and lower case.
    struct LongValue
    {
        std::string m_char;
        std::string m_upper;
        std::string m_lower;
        std::size_t m_count;
        std::string m_value;

        std::string Upper() const { return Repeat(m_upper, m_count); }

        std::string Lower() const { return Repeat(m_lower, m_count); }
    };

    // A VARCHAR column's length, which the first value of 257 units fits.
    const std::size_t VARCHAR_LENGTH = 600;

    struct DataChangeCase
    {
        const char* m_name;
        const char* m_sql;
        // The expected state ("" for success) and table after it, from the
        // table before and the long value.
        const char* m_state;
        std::function<void(Table&, const LongValue&)> m_change;
        // A bound parameter's value, when the statement has one.
        std::function<std::string(const LongValue&)> m_parameter;
    };

    TEST_F(EngineLongValueChangesTest, EveryStatementStoresWholeValues)
    {
        const std::vector<DataChangeCase> cases = {
            { "set from the column", "UPDATE lv SET t = t WHERE id = 1", "", [](Table&, const LongValue&) {},
              nullptr },
            { "set from a concatenation", "UPDATE lv SET t = t || 'x'", "",
              [](Table& io, const LongValue&) {
                  io[1].m_t += "x";
                  io[2].m_t += "x";
              },
              nullptr },
            { "set from a function of the row", "UPDATE lv SET w = UCASE(t)", "",
              [](Table& io, const LongValue& in) {
                  io[1].m_w = Repeat(in.m_upper, in.m_count);
                  io[2].m_w = "SHORT";
                  io[3].m_w = NULL_VALUE;
              },
              nullptr },
            { "set from a function", "UPDATE lv SET t = REPEAT('{C}', {N}) WHERE id > 1", "",
              [](Table& io, const LongValue& in) {
                  io[2].m_t = in.m_value;
                  io[3].m_t = in.m_value;
              },
              nullptr },
            { "two columns that swap", "UPDATE lv SET t = w, w = t", "",
              [](Table& io, const LongValue&) {
                  for (auto& row : io)
                  {
                      std::swap(row.second.m_t, row.second.m_w);
                  }
              },
              nullptr },
            { "set from a parameter", "UPDATE lv SET w = ? WHERE id <> 3", "",
              [](Table& io, const LongValue& in) {
                  io[1].m_w = in.m_value + "p";
                  io[2].m_w = in.m_value + "p";
              },
              [](const LongValue& in) { return in.m_value + "p"; } },
            { "set that fails on a later row", "UPDATE lv SET t = t || 'x', w = CAST(10 / (id - 3) AS VARCHAR(4))",
              "22012", [](Table&, const LongValue&) {}, nullptr },
            { "delete by a long value", "DELETE FROM lv WHERE t = REPEAT('{C}', {N}) || ''", "",
              [](Table& io, const LongValue&) { io.erase(1); }, nullptr },
            { "insert a computed long value", "INSERT INTO lv (id, t, w) SELECT id + 10, REPEAT(t, 2), t || 'yz' FROM lv",
              "",
              [](Table& io, const LongValue& in) {
                  io[11] = { in.m_value + in.m_value, in.m_value + "yz" };
                  io[12] = { "shortshort", "shortyz" };
                  io[13] = { NULL_VALUE, NULL_VALUE };
              },
              nullptr },
            { "insert a copied long value", "INSERT INTO lv (id, w) SELECT id + 10, t FROM lv WHERE t IS NOT NULL", "",
              [](Table& io, const LongValue& in) {
                  io[11] = { NULL_VALUE, in.m_value };
                  io[12] = { NULL_VALUE, "short" };
              },
              nullptr },
            { "insert from a sorted union",
              "INSERT INTO lv (id, t, w) SELECT id + 20, t, w FROM lv UNION SELECT id + 30, t || 'u', NULL FROM lv",
              "",
              [](Table& io, const LongValue& in) {
                  io[21] = { in.m_value, "w" };
                  io[22] = { "short", NULL_VALUE };
                  io[23] = { NULL_VALUE, NULL_VALUE };
                  io[31] = { in.m_value + "u", NULL_VALUE };
                  io[32] = { "shortu", NULL_VALUE };
                  io[33] = { NULL_VALUE, NULL_VALUE };
              },
              nullptr },
            { "insert that fails on a later row",
              "INSERT INTO lv (id, t, w) SELECT id + 10, REPEAT(t, 2), CAST(10 / (id - 3) AS VARCHAR(4)) FROM lv",
              "22012", [](Table&, const LongValue&) {}, nullptr },
            // A case mapping is computed in characters and handed on in parts
            // of bytes, the first of which a collected or sorted row keeps.
            { "insert case mappings", "INSERT INTO lv (id, t, w) SELECT id + 10, LCASE(t), UCASE(t) FROM lv", "",
              [](Table& io, const LongValue& in) {
                  io[11] = { in.Lower(), in.Upper() };
                  io[12] = { "short", "SHORT" };
                  io[13] = { NULL_VALUE, NULL_VALUE };
              },
              nullptr },
            { "insert case mappings from a union",
              "INSERT INTO lv (id, t, w) SELECT id + 10, UCASE(t), w FROM lv "
              "UNION ALL SELECT id + 20, LCASE(t), NULL FROM lv WHERE id = 1",
              "",
              [](Table& io, const LongValue& in) {
                  io[11] = { in.Upper(), "w" };
                  io[12] = { "SHORT", NULL_VALUE };
                  io[13] = { NULL_VALUE, NULL_VALUE };
                  io[21] = { in.Lower(), NULL_VALUE };
              },
              nullptr },
            // A union that types the column long reads the case mapping
            // of a shorter text through its first part, which the sort's
            // row keeps and, where it falls short, took for the whole value.
            { "insert a varchar's case mapping from a long union",
              "INSERT INTO lv (id, t, w) SELECT id + 10, UCASE(CAST(t AS VARCHAR(600))), w FROM lv "
              "WHERE LENGTH(t) <= 600 UNION SELECT id + 20, t, NULL FROM lv",
              "",
              [](Table& io, const LongValue& in) {
                  if (Characters(in.m_value) <= VARCHAR_LENGTH)
                  {
                      io[11] = { in.Upper(), "w" };
                  }
                  io[12] = { "SHORT", NULL_VALUE };
                  io[21] = { in.m_value, NULL_VALUE };
                  io[22] = { "short", NULL_VALUE };
                  io[23] = { NULL_VALUE, NULL_VALUE };
              },
              nullptr },
            { "insert a case mapping into a varchar",
              "INSERT INTO lv (id, v) SELECT id + 10, LCASE(t) FROM lv WHERE LENGTH(t) <= 600", "",
              [](Table& io, const LongValue& in) {
                  if (Characters(in.m_value) <= VARCHAR_LENGTH)
                  {
                      io[11] = { NULL_VALUE, NULL_VALUE, in.Lower() };
                  }
                  io[12] = { NULL_VALUE, NULL_VALUE, "short" };
              },
              nullptr },
            { "set a varchar from a case mapping", "UPDATE lv SET v = UCASE(t) WHERE LENGTH(t) <= 600", "",
              [](Table& io, const LongValue& in) {
                  if (Characters(in.m_value) <= VARCHAR_LENGTH)
                  {
                      io[1].m_v = in.Upper();
                  }
                  io[2].m_v = "SHORT";
              },
              nullptr },
            { "insert a case mapping too long for its varchar",
              "INSERT INTO lv (id, v) SELECT id + 10, LCASE(REPEAT(t, 3)) FROM lv", "22001",
              [](Table&, const LongValue&) {}, nullptr },
        };
        struct Unit
        {
            const char* m_char;
            const char* m_upper;
            const char* m_lower;
            bool m_megabyte;
        };
        // A megabyte narrow ASCII only: the other roads' conversions are the
        // same for every length past a block, and dearer.
        const Unit narrowUnits[] = { { "a", "A", "a", true }, { "É中", "É中", "é中", false } };
        const Unit wideUnits[] = { { "é", "É", "é", false }, { "É中", "É中", "é中", false } };
        for (const bool wide : { false, true })
        {
            for (const Unit& unit : wide ? wideUnits : narrowUnits)
            {
                const std::vector<std::size_t> counts = unit.m_megabyte ? std::vector<std::size_t>{ 257, 16385, 1048576 }
                                                                        : std::vector<std::size_t>{ 257, 16385 };
                for (const std::size_t count : counts)
                {
                    const LongValue value = { unit.m_char, unit.m_upper, unit.m_lower, count, Repeat(unit.m_char, count) };
                    for (const DataChangeCase& c : cases)
                    {
                        SCOPED_TRACE(std::string(c.m_name) + (wide ? ", wide, " : ", narrow, ") + unit.m_char + " " +
                                     std::to_string(count));
                        Run("CREATE TABLE lv (id INTEGER, t LONG VARCHAR, w LONG VARCHAR, v VARCHAR(600))");
                        const std::string fill = "INSERT INTO lv (id, t, w) VALUES (1, REPEAT('{C}', {N}), 'w'), "
                                                 "(2, 'short', NULL), (3, NULL, NULL)";
                        const auto text = [&value](const std::string& in_sql) {
                            return Replace(Replace(in_sql, "{C}", value.m_char), "{N}", std::to_string(value.m_count));
                        };
                        ASSERT_EQ("", Execute(wide, text(fill)));
                        Table expected = Stored(wide);
                        ASSERT_EQ(value.m_value, expected[1].m_t);
                        EXPECT_EQ(c.m_state,
                                  Execute(wide, text(c.m_sql), c.m_parameter ? c.m_parameter(value) : NULL_VALUE));
                        c.m_change(expected, value);
                        const Table stored = Stored(wide);
                        EXPECT_EQ(expected.size(), stored.size());
                        for (const auto& row : expected)
                        {
                            const auto found = stored.find(row.first);
                            if (stored.end() == found)
                            {
                                ADD_FAILURE() << "row " << row.first << " is missing";
                                continue;
                            }
                            // Lengths first: a difference in a megabyte shows briefly.
                            EXPECT_EQ(row.second.m_t.size(), found->second.m_t.size()) << "t of row " << row.first;
                            EXPECT_EQ(row.second.m_w.size(), found->second.m_w.size()) << "w of row " << row.first;
                            EXPECT_EQ(row.second.m_v.size(), found->second.m_v.size()) << "v of row " << row.first;
                            EXPECT_TRUE(row.second == found->second) << "row " << row.first;
                        }
                        Run("DROP TABLE lv");
                    }
                }
            }
        }
    }

    // The case mapping of a VARCHAR under a union that types its column
    // long, over rows enough that the union's sort spills under the 8 MB
    // limit: its first part, which the sorted row keeps, fills 256 bytes
    // and cuts a character there, and each value is read and stored whole.
    // Run by the 8 MB entry alone (tests/isolated.cmake).
    class EngineLongValueChangesSpilledTest : public EngineLongValueChangesTest
    {
    };

    TEST_F(EngineLongValueChangesSpilledTest, ACaseMappingThatASpillingSortKeepsIsWhole)
    {
        constexpr std::int32_t ROWS = 6000;
        constexpr std::int32_t LONG_IDS = 100000;
        Run("CREATE TABLE lvn (id INTEGER, k INTEGER, s VARCHAR(127))");
        InsertRows("lvn", ROWS, 1, "n");
        Run("CREATE TABLE lvs (id INTEGER, v VARCHAR(600), t LONG VARCHAR)");
        // 60 units of five bytes: byte 256 is inside the 52nd unit's first
        // character.
        Run("INSERT INTO lvs SELECT id, REPEAT('\xC3\xA9\xE4\xB8\xAD', 60) || s, 'long' FROM lvn");
        Run("CREATE TABLE lvt (id INTEGER, t LONG VARCHAR)");
        const std::string united = "SELECT id, UCASE(v) FROM lvs UNION SELECT id + " + std::to_string(LONG_IDS) +
                                   ", t FROM lvs";
        const auto expectEveryValue = [&](SQLHSTMT in_statement, bool in_firstFetched) {
            std::int32_t rows = 0;
            std::int32_t wrong = 0;
            while (in_firstFetched || SQL_SUCCEEDED(SQLFetch(in_statement)))
            {
                in_firstFetched = false;
                SQLINTEGER id = 0;
                SQLLEN indicator = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(in_statement, 1, SQL_C_SLONG, &id, 0, &indicator)));
                const std::string expected = (id >= LONG_IDS) ? std::string("long")
                                                              : Repeat("\xC3\x89\xE4\xB8\xAD", 60) + "N" +
                                                                    std::to_string(id);
                wrong += (expected == ReadWhole(in_statement, 2, false)) ? 0 : 1;
                ++rows;
            }
            EXPECT_EQ(2 * ROWS, rows);
            EXPECT_EQ(0, wrong) << "values not whole";
        };
        SQLHSTMT query = NewStatement();
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(query, united))) << FirstRecord(SQL_HANDLE_STMT, query).m_message;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(query)));
#if VIREO_ENGINE_TEST_OWN_DESCRIPTORS
        {
            bool spilled = false;
            for (const EngineDriverTests::OpenSwapFile& file : EngineDriverTests::OpenSwapFiles())
            {
                spilled = spilled || !file.m_bytes.empty();
            }
            EXPECT_TRUE(spilled) << "the sort did not spill";
        }
#endif
        expectEveryValue(query, true);
        SQLFreeHandle(SQL_HANDLE_STMT, query);
        Run("INSERT INTO lvt " + united);
        query = NewStatement();
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(query, "SELECT id, t FROM lvt")));
        expectEveryValue(query, false);
        SQLFreeHandle(SQL_HANDLE_STMT, query);
        Run("DROP TABLE lvt");
        Run("DROP TABLE lvs");
        Run("DROP TABLE lvn");
    }

    // A long column is described with a size that holds its values, alike
    // in SQLDescribeCol, SQLColAttribute and SQLColumns (where it was 1 and
    // not listed), and its 20,000-character value reads back whole.
    TEST_F(EngineLongValueChangesTest, ALongColumnIsDescribedLongEnoughForItsValues)
    {
        Run("CREATE TABLE ld (id INTEGER, t LONG VARCHAR)");
        Run("INSERT INTO ld VALUES (1, REPEAT('abcd', 5000))");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(m_stmt, "SELECT t FROM ld"))) << StatementDiagnostic();
        SQLCHAR name[32] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLDescribeCol(m_stmt, 1, name, sizeof(name), &nameLength, &type, &size, &digits, &nullable)));
        EXPECT_EQ(SQL_LONGVARCHAR, type);
        EXPECT_EQ(2147483647u, size);
        SQLLEN length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLColAttribute(m_stmt, 1, SQL_DESC_LENGTH, nullptr, 0, nullptr, &length)));
        EXPECT_EQ(2147483647, length);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt)));
        EXPECT_EQ(20000u, ReadWhole(m_stmt, 1, false).size());
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLColumns(m_stmt, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(const_cast<char*>("ld")),
                                             SQL_NTS, reinterpret_cast<SQLCHAR*>(const_cast<char*>("t")), SQL_NTS)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << StatementDiagnostic();
        SQLSMALLINT dataType = 0;
        SQLINTEGER columnSize = 0;
        SQLLEN indicator = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 5, SQL_C_SSHORT, &dataType, 0, &indicator)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 7, SQL_C_SLONG, &columnSize, 0, &indicator)));
        EXPECT_EQ(SQL_LONGVARCHAR, dataType);
        EXPECT_EQ(2147483647, columnSize);
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        Run("DROP TABLE ld");
    }
}

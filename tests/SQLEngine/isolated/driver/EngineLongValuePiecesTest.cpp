// Computed values read with SQLGetData in pieces: every piece holds the
// value's next bytes, however the pieces cut its characters, with its
// return code and length as a stored copy of the same value gives them,
// and SQL_NO_DATA follows the last one; narrow and wide, over the rows of a
// projection, a sort (read back by bookmark) and a derived table, rows of a
// long value, another long one, NULL and a short one in turn. The program's
// entries run it in memory and with the memory manager's smallest budget.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "EnginePiecesTest.h"

namespace
{
    using EngineDriverTests::Piece;

    std::string Repeat(const std::string& in_text, std::size_t in_count)
    {
        std::string result;
        for (std::size_t i = 0; i < in_count; ++i)
        {
            result += in_text;
        }
        return result;
    }

    // The bytes of the text as the C type holds them.
    std::string AsCType(const std::string& in_utf8, SQLSMALLINT in_cType)
    {
        if (SQL_C_CHAR == in_cType)
        {
            return in_utf8;
        }
        const std::u16string wide = EngineDriverTests::Utf16Of(in_utf8);
        return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t));
    }

    // 'é中😀' take 2, 3 and 4 bytes of UTF-8 and 'a' is replaced by two, so
    // pieces of 10 bytes end inside each character somewhere; 6 UTF-16 code
    // units a piece end inside a pair.
    const std::string CYCLE = "abc\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    const std::string UPPER_CYCLE = "ABC\xC3\x89\xE4\xB8\xAD\xF0\x9F\x98\x80";
    const std::string REPLACED_CYCLE = "yzbc\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";

    class EngineLongValuePiecesTest : public EngineDriverTests::EnginePiecesTest
    {
    protected:
        // Every row's columns after the first, each read in pieces of
        // in_bufferLength bytes to SQL_NO_DATA; the first column's text
        // names the row.
        std::vector<std::vector<Piece>> ReadRows(const std::string& in_sql, SQLSMALLINT in_cType,
                                                 SQLLEN in_bufferLength)
        {
            std::vector<std::vector<Piece>> cells;
            EXPECT_TRUE(SQL_SUCCEEDED(ExecDirect(m_stmt, in_sql))) << in_sql << ": " << StatementDiagnostic();
            SQLSMALLINT columns = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &columns)));
            while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
            {
                for (SQLUSMALLINT column = 2; column <= columns; ++column)
                {
                    cells.push_back(ReadPieces(m_stmt, column, in_cType, in_bufferLength));
                }
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return cells;
        }
    };

    TEST_F(EngineLongValuePiecesTest, EveryPieceOfAComputedValueIsTheNextPartOfTheValue)
    {
        Run("CREATE TABLE lp (id INTEGER, t LONG VARCHAR, s VARCHAR(300), u LONG VARCHAR, r LONG VARCHAR, "
            "su VARCHAR(300))");
        Run("INSERT INTO lp (id, t, s) VALUES (1, REPEAT('" + CYCLE + "', 700), REPEAT('a\xC3\xA9\xE4\xB8\xAD', 90)), "
            "(2, REPEAT('\xC3\xA9" "a', 2500), REPEAT('\xC3\xA9" "a', 140)), (3, NULL, NULL), (4, 'a\xC3\xA9 short', 'ab')");
        // The stored copies, whose pieces the computed values' must equal.
        Run("UPDATE lp SET u = UCASE(t), r = REPLACE(t, 'a', 'yz'), su = UCASE(s)");
        // The values in the order of id.
        const std::vector<std::string> expected = {
            Repeat(UPPER_CYCLE, 700), Repeat(REPLACED_CYCLE, 700), Repeat("A\xC3\x89\xE4\xB8\xAD", 90),
            Repeat("\xC3\x89" "A", 2500), Repeat("\xC3\xA9yz", 2500), Repeat("\xC3\x89" "A", 140),
            "NULL", "NULL", "NULL",
            "A\xC3\x89 SHORT", "yz\xC3\xA9 short", "AB",
        };
        const struct
        {
            const char* m_computed;
            const char* m_stored;
            bool m_descending;
        } queries[] = {
            { "SELECT id, UCASE(t), REPLACE(t, 'a', 'yz'), UCASE(s) FROM lp", "SELECT id, u, r, su FROM lp", false },
            { "SELECT id, UCASE(t), REPLACE(t, 'a', 'yz'), UCASE(s) FROM lp ORDER BY id DESC",
              "SELECT id, u, r, su FROM lp ORDER BY id DESC", true },
            { "SELECT d.id, d.x, d.y, d.z FROM (SELECT id, UCASE(t) AS x, REPLACE(t, 'a', 'yz') AS y, UCASE(s) AS z "
              "FROM lp) d ORDER BY d.id",
              "SELECT id, u, r, su FROM lp ORDER BY id", false },
        };
        for (const auto& query : queries)
        {
            for (const SQLSMALLINT cType : { SQL_C_CHAR, SQL_C_WCHAR })
            {
                const SQLLEN bufferLength = (SQL_C_CHAR == cType) ? 11 : 14;
                SCOPED_TRACE(std::string(query.m_computed) + ((SQL_C_CHAR == cType) ? ", narrow" : ", wide"));
                const std::vector<std::vector<Piece>> computed = ReadRows(query.m_computed, cType, bufferLength);
                const std::vector<std::vector<Piece>> stored = ReadRows(query.m_stored, cType, bufferLength);
                ASSERT_EQ(expected.size(), computed.size());
                ASSERT_EQ(expected.size(), stored.size());
                for (std::size_t cell = 0; cell < computed.size(); ++cell)
                {
                    SCOPED_TRACE("cell " + std::to_string(cell));
                    const std::size_t row = cell / 3;
                    const std::string& value =
                        expected[(query.m_descending ? (expected.size() / 3 - 1 - row) : row) * 3 + cell % 3];
                    const std::string bytes = CheckPieces(computed[cell], bufferLength - ((SQL_C_CHAR == cType) ? 1 : 2));
                    EXPECT_EQ(("NULL" == value) ? value : AsCType(value, cType), bytes);
                    EXPECT_TRUE(stored[cell] == computed[cell]);
                }
            }
        }
        Run("DROP TABLE lp");
    }
}

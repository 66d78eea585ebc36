// The comparison rules of the differential check, against values SQLite
// itself gives: they decide what counts as the same result, so a rule that
// is too loose would hide the engine's faults and one too strict would
// report SQLite's number formats.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorpusReader.h"
#include "QueryGenerator.h"
#include "RowComparison.h"
#include "SeededRandom.h"
#include "SqliteSide.h"

using namespace Differential;

namespace
{
    Cell NullCell()
    {
        return Cell();
    }

    Cell IntegerCell(std::int64_t in_value)
    {
        Cell cell;
        cell.m_null = false;
        cell.m_integer = in_value;
        return cell;
    }

    Cell NumberCell(double in_value)
    {
        Cell cell;
        cell.m_null = false;
        cell.m_number = in_value;
        return cell;
    }

    Cell TextCell(const std::string& in_value)
    {
        Cell cell;
        cell.m_null = false;
        cell.m_text = in_value;
        return cell;
    }

    ResultRows IntegerRows(const std::vector<std::vector<int>>& in_rows)
    {
        ResultRows result;
        result.m_hasResultSet = true;
        result.m_families.assign(in_rows.empty() ? 1 : in_rows[0].size(), Family::INTEGER);
        for (const std::vector<int>& values : in_rows)
        {
            Row row;
            for (const int value : values)
            {
                // -1 stands for NULL.
                row.push_back((value < 0) ? NullCell() : IntegerCell(value));
            }
            result.m_rows.push_back(row);
        }
        return result;
    }
}

// An engine value against what SQLite gives for an expression, read as the
// engine's column type says.
TEST(DifferentialRowComparisonTest, EngineValuesAgainstSqliteValues)
{
    SqliteSide sqlite;
    ASSERT_TRUE(sqlite.IsOpen());
    const struct
    {
        const char* m_name;
        Family m_family;
        Cell m_engine;
        const char* m_sqlite;
        bool m_equal;
    } cases[] = {
        { "within the relative tolerance", Family::NUMBER, NumberCell(1.0), "1.0 + 1e-12", true },
        { "past the relative tolerance", Family::NUMBER, NumberCell(1.0), "1.0 + 1e-6", false },
        { "tolerance relative, not absolute", Family::NUMBER, NumberCell(1e-12), "2e-12", false },
        { "zero", Family::NUMBER, NumberCell(0.0), "0.0", true },
        { "DECIMAL against SQLite's text", Family::NUMBER, NumberCell(1.5), "'1.50'", true },
        { "DECIMAL against SQLite's integer", Family::NUMBER, NumberCell(2.0), "2", true },
        { "NULL against 0", Family::INTEGER, NullCell(), "0", false },
        { "0 against NULL", Family::INTEGER, IntegerCell(0), "NULL", false },
        { "NULL against ''", Family::TEXT, NullCell(), "''", false },
        { "'' against NULL", Family::TEXT, TextCell(""), "NULL", false },
        { "NULL against NULL", Family::NUMBER, NullCell(), "NULL", true },
        { "integers past a double's digits", Family::INTEGER, IntegerCell(9007199254740993LL), "9007199254740993",
          true },
        { "integers one apart past a double's digits", Family::INTEGER, IntegerCell(9007199254740993LL),
          "9007199254740992", false },
        { "an integer against a fraction", Family::INTEGER, IntegerCell(2), "2.5", false },
        { "an integer against a whole REAL", Family::INTEGER, IntegerCell(2), "2.0", true },
        { "a trailing blank", Family::TEXT, TextCell("abc"), "'abc '", false },
        { "case", Family::TEXT, TextCell("Apple"), "'apple'", false },
        { "a date as text", Family::TEXT, TextCell("2021-03-04"), "'2021-03-04'", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const ResultRows read = sqlite.Run(std::string("SELECT ") + c.m_sqlite, { c.m_family });
        ASSERT_FALSE(read.m_failed) << read.m_error;
        ASSERT_EQ(1u, read.m_rows.size());
        EXPECT_EQ(c.m_equal, CellsEqual(c.m_family, c.m_engine, read.m_rows[0][0]));
    }
}

// SUM(ROUND(n, 1)) over NUMERIC thousandths at the edge of their precision
// (the edge table's, 999999999.875 and -999999999.5 thirty times over, which
// nearly cancel): the engine's exact sum against SQLite's double sum, which
// adds the doubles nearest 999999999.9, each below it by 2.4e-8, as SQLite's
// form of a statement reads it, the bounds after its outputs. The exact sum
// is worked out here in whole tenths.
TEST(DifferentialRowComparisonTest, ADoubleSumIsWithinItsOwnRoundingErrorOfTheExactSum)
{
    SqliteSide sqlite;
    ASSERT_TRUE(sqlite.IsOpen());
    std::vector<std::int64_t> thousandths;
    for (int copy = 0; copy < 30; ++copy)
    {
        thousandths.push_back(999999999875);
        thousandths.push_back(-999999999500);
    }
    thousandths.insert(thousandths.end(), { 12375, -875, 125, 0 });
    std::string values;
    std::int64_t tenths = 0;
    for (const std::int64_t value : thousandths)
    {
        values += std::string(values.empty() ? "" : ", ") + "(" + std::to_string(value) + " / 1000.0)";
        // Half away from zero, as ROUND does.
        const std::int64_t rounded = ((value < 0 ? -value : value) + 50) / 100;
        tenths += (value < 0) ? -rounded : rounded;
    }
    const double exact = static_cast<double>(tenths) / 10.0;
    const std::string from = " FROM (VALUES " + values + ")";
    const std::string sum = "sum(round(column1, 1))";
    const std::string bounds = ", total(abs(round(column1, 1))), count(round(column1, 1))";
    const RowOrder plain;
    RowOrder doubleSum;
    doubleSum.m_doubleSums.push_back(0);
    const struct
    {
        const char* m_name;
        double m_engine;
        std::string m_sqlite;
        const RowOrder& m_order;
        bool m_equal;
    } cases[] = {
        { "the exact sum within the double sum's bound", exact, sum + bounds, doubleSum, true },
        { "the exact sum past the relative tolerance alone", exact, sum, plain, false },
        { "a sum a tenth off", exact + 0.1, sum + bounds, doubleSum, false },
        { "a sum a hundredth off", exact - 0.01, sum + bounds, doubleSum, false },
        { "a summand left out", exact - 12.4, sum + bounds, doubleSum, false },
        { "SQLite's form without its bounds", exact, sum, doubleSum, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ResultRows engine;
        engine.m_hasResultSet = true;
        engine.m_families = { Family::NUMBER };
        engine.m_rows = { { NumberCell(c.m_engine) } };
        const ResultRows read = sqlite.Run("SELECT " + c.m_sqlite + from, ModelFamilies(engine.m_families, c.m_order));
        ASSERT_FALSE(read.m_failed) << read.m_error;
        EXPECT_EQ(c.m_equal, CompareResults(engine, read, c.m_order, 1).empty());
    }
}

// Whole results: counts, order, and the engine's ORDER BY key order with
// each null collation's placement.
TEST(DifferentialRowComparisonTest, ResultsCompareAsSequencesOrMultisets)
{
    const RowOrder multiset;
    RowOrder sequence;
    sequence.m_sequence = true;
    RowOrder byFirstKey;
    byFirstKey.m_keys.push_back({ 0, false });
    RowOrder byFirstKeyDescending;
    byFirstKeyDescending.m_keys.push_back({ 0, true });
    ResultRows failed;
    failed.m_failed = true;
    failed.m_error = "refused";
    const struct
    {
        const char* m_name;
        ResultRows m_engine;
        ResultRows m_sqlite;
        RowOrder m_order;
        int m_nullCollation;
        bool m_equal;
    } cases[] = {
        { "a permutation as a multiset", IntegerRows({ { 3 }, { 1 }, { 2 } }), IntegerRows({ { 1 }, { 2 }, { 3 } }),
          multiset, 1, true },
        { "a permutation as a sequence", IntegerRows({ { 3 }, { 1 }, { 2 } }), IntegerRows({ { 1 }, { 2 }, { 3 } }),
          sequence, 1, false },
        { "the same sequence", IntegerRows({ { 1, 5 }, { 2, -1 } }), IntegerRows({ { 1, 5 }, { 2, -1 } }), sequence, 1,
          true },
        { "a duplicate row more", IntegerRows({ { 1 }, { 1 }, { 2 } }), IntegerRows({ { 1 }, { 2 }, { 2 } }), multiset,
          1, false },
        { "a row fewer", IntegerRows({ { 1 } }), IntegerRows({ { 1 }, { 1 } }), multiset, 1, false },
        { "a column fewer", IntegerRows({ { 1 } }), IntegerRows({ { 1, 1 } }), multiset, 1, false },
        { "rows out of the key order", IntegerRows({ { 2, 0 }, { 1, 0 } }), IntegerRows({ { 1, 0 }, { 2, 0 } }),
          byFirstKey, 1, false },
        { "ties in any order under the key", IntegerRows({ { 1, 9 }, { 1, 8 } }), IntegerRows({ { 1, 8 }, { 1, 9 } }),
          byFirstKey, 1, true },
        { "NULL first ascending when low", IntegerRows({ { -1 }, { 1 } }), IntegerRows({ { 1 }, { -1 } }), byFirstKey,
          1, true },
        { "NULL first ascending when high", IntegerRows({ { -1 }, { 1 } }), IntegerRows({ { 1 }, { -1 } }), byFirstKey,
          0, false },
        { "NULL first descending when high", IntegerRows({ { -1 }, { 1 } }), IntegerRows({ { 1 }, { -1 } }),
          byFirstKeyDescending, 0, true },
        { "NULL first descending at the start", IntegerRows({ { -1 }, { 1 } }), IntegerRows({ { 1 }, { -1 } }),
          byFirstKeyDescending, 2, true },
        { "NULL first ascending at the end", IntegerRows({ { -1 }, { 1 } }), IntegerRows({ { 1 }, { -1 } }),
          byFirstKey, 4, false },
        { "the engine failing alone", failed, IntegerRows({ { 1 } }), multiset, 1, false },
        { "SQLite failing alone", IntegerRows({ { 1 } }), failed, multiset, 1, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_equal, CompareResults(c.m_engine, c.m_sqlite, c.m_order, c.m_nullCollation).empty());
    }
}

// SQLite's form of a corpus ORDER BY spells out the NULL placement of the
// outer ORDER BY only, before its LIMIT.
TEST(DifferentialRowComparisonTest, SqliteOrderByPlacesNullsAsTheCollation)
{
    EXPECT_EQ("SELECT id, x FROM ct ORDER BY x DESC NULLS FIRST, id NULLS LAST LIMIT 10",
              WithNullPlacement("SELECT id, x FROM ct ORDER BY x DESC, id LIMIT 10", 0));
    EXPECT_EQ("SELECT g FROM (SELECT g FROM ct ORDER BY g) u ORDER BY g DESC NULLS LAST LIMIT 10, 5",
              WithNullPlacement("SELECT g FROM (SELECT g FROM ct ORDER BY g) u ORDER BY g DESC LIMIT 10, 5", 1));
    EXPECT_EQ("SELECT a FROM t ORDER BY a NULLS FIRST", WithNullPlacement("SELECT a FROM t ORDER BY a", 2));
    EXPECT_EQ("SELECT a FROM t WHERE b = ' ORDER BY '", WithNullPlacement("SELECT a FROM t WHERE b = ' ORDER BY '", 4));
}

// The two forms of a generated statement differ only where the dialects
// do, and a seed draws the same statement again; SQLite's form of a SUM of
// decimals or doubles carries the bounds of its rounding error, which the
// engine's does not read.
TEST(DifferentialRowComparisonTest, GeneratedFormsKeepToTheirDialects)
{
    QueryGenerator generator(0);
    size_t doubleSums = 0;
    for (std::uint64_t number = 0; number < 300; ++number)
    {
        const std::uint64_t seed = SeededRandom::Mixed(11, number);
        const GeneratedStatement statement = generator.Generate(seed);
        SCOPED_TRACE(statement.m_engineSql);
        EXPECT_EQ(statement.m_engineSql, generator.Generate(seed).m_engineSql);
        EXPECT_EQ(std::string::npos, statement.m_engineSql.find("NULLS "));
        EXPECT_EQ(std::string::npos, statement.m_sqliteSql.find("TOP "));
        EXPECT_EQ(std::string::npos, statement.m_sqliteSql.find("DATE '"));
        const bool ordered = std::string::npos != statement.m_engineSql.find(" ORDER BY ");
        EXPECT_EQ(ordered, !statement.m_order.m_keys.empty());
        const bool cut = (std::string::npos != statement.m_engineSql.find(" LIMIT ")) ||
                         (std::string::npos != statement.m_engineSql.find("TOP "));
        EXPECT_TRUE(!cut || statement.m_order.m_sequence);
        const size_t sums = statement.m_order.m_doubleSums.size();
        doubleSums += sums;
        EXPECT_EQ(std::string::npos, statement.m_engineSql.find("total(abs("));
        EXPECT_EQ(0 != sums, std::string::npos != statement.m_sqliteSql.find("total(abs("));
    }
    EXPECT_LT(0u, doubleSums);
}

// Over the multi-byte tables, texts that outgrow what they read are drawn
// beside joins of every kind, REPEAT by counts of its own, long ones, and
// counts the row gives, whose NULL SQLite's form keeps NULL.
TEST(DifferentialRowComparisonTest, MultibyteGrowingTextsMeetEveryJoinAndEveryCount)
{
    QueryGenerator generator(0, GeneratorTexts::MULTIBYTE);
    std::map<std::string, int> seen;
    for (std::uint64_t number = 0; number < 2000; ++number)
    {
        const GeneratedStatement statement = generator.Generate(SeededRandom::Mixed(13, number));
        const std::string& sql = statement.m_engineSql;
        if (std::string::npos == sql.find("REPEAT("))
        {
            continue;
        }
        for (const char* join : { " LEFT OUTER JOIN ", " RIGHT OUTER JOIN ", " FULL OUTER JOIN " })
        {
            seen[join] += (std::string::npos != sql.find(join)) ? 1 : 0;
        }
        const bool rowCount = std::string::npos != sql.find(", 10) * ");
        seen["a count the row gives"] += rowCount ? 1 : 0;
        if (rowCount)
        {
            SCOPED_TRACE(statement.m_sqliteSql);
            EXPECT_NE(std::string::npos, statement.m_sqliteSql.find(" IS NULL THEN NULL ELSE replace(hex(zeroblob("));
        }
        for (int count = 600; count <= 800; ++count)
        {
            if (std::string::npos != sql.find(", " + std::to_string(count) + ")"))
            {
                ++seen["a count beyond 4096 characters"];
                break;
            }
        }
    }
    for (const char* form : { " LEFT OUTER JOIN ", " RIGHT OUTER JOIN ", " FULL OUTER JOIN ", "a count the row gives",
                              "a count beyond 4096 characters" })
    {
        EXPECT_LT(0, seen[form]) << form;
    }
}

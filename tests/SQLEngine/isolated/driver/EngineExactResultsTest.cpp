// What SQLDescribeCol says of an exact function's or aggregate's result
// holds every value the result delivers: CEILING and FLOOR whole numbers
// one digit longer than their argument's integer part, ROUND room for its
// carry, SIGN -1, 0 and 1, and those that cannot grow their argument's
// type, over values at the edge of their DECIMAL and NUMERIC columns; and
// each of them over the negation of a value typed unsigned (a count, a
// literal) gives the negated value's type and its value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "EngineDriverTest.h"

namespace
{
    class EngineExactResultsTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        // The digits of a value's text before and after its point.
        static void CountDigits(const std::string& in_text, size_t& out_whole, size_t& out_fraction)
        {
            const size_t point = in_text.find('.');
            const std::string whole = in_text.substr(0, point);
            out_whole = whole.size() - ((!whole.empty() && ('-' == whole[0])) ? 1 : 0);
            out_fraction = (std::string::npos == point) ? 0 : (in_text.size() - point - 1);
            // A leading zero is no digit of the type's.
            if ((1 == out_whole) && ('0' == whole.back()))
            {
                out_whole = 0;
            }
        }
    };

    TEST_F(EngineExactResultsTest, EachValueFitsTheTypeDescribed)
    {
        Run("CREATE TABLE exact_r (d DECIMAL(6,2), n NUMERIC(6,2), f DECIMAL(2,2))");
        Run("INSERT INTO exact_r VALUES (9999.99, 9999.99, 0.99), (-9999.99, -9999.99, -0.99), (99.95, 99.95, 0.5)");
        const struct
        {
            const char* m_expression;
            SQLSMALLINT m_type;
            SQLULEN m_precision;
            SQLSMALLINT m_scale;
            const char* m_values;
        } cases[] = {
            { "CEILING(d)", SQL_DECIMAL, 5, 0, "10000,-9999,100" },
            { "FLOOR(n)", SQL_NUMERIC, 5, 0, "9999,-10000,99" },
            { "CEILING(f)", SQL_DECIMAL, 1, 0, "1,0,1" },
            { "ROUND(d, 1)", SQL_DECIMAL, 7, 2, "10000.00,-10000.00,100.00" },
            { "ROUND(n, -4)", SQL_NUMERIC, 7, 2, "10000.00,-10000.00,0" },
            { "ROUND(f, 0)", SQL_DECIMAL, 3, 2, "1.00,-1.00,1.00" },
            { "ROUND(n, 2)", SQL_NUMERIC, 6, 2, "9999.99,-9999.99,99.95" },
            { "SIGN(f)", SQL_DECIMAL, 1, 0, "1,-1,1" },
            { "ABS(f)", SQL_DECIMAL, 2, 2, ".99,.99,.50" },
            { "-f", SQL_DECIMAL, 2, 2, "-.99,.99,-.50" },
            { "TRUNCATE(n, 1)", SQL_NUMERIC, 6, 2, "9999.9,-9999.9,99.9" },
            { "MOD(d, 3)", SQL_DECIMAL, 7, 2, ".99,-.99,.95" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_expression);
            const std::string sql = std::string("SELECT ") + c.m_expression + " FROM exact_r";
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(m_stmt, sql))) << StatementDiagnostic();
            SQLCHAR name[64];
            SQLSMALLINT nameLength = 0;
            SQLSMALLINT type = 0;
            SQLULEN precision = 0;
            SQLSMALLINT scale = 0;
            SQLSMALLINT nullable = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(m_stmt, 1, name, sizeof(name), &nameLength, &type, &precision,
                                                     &scale, &nullable)));
            EXPECT_EQ(c.m_type, type);
            EXPECT_EQ(c.m_precision, precision);
            EXPECT_EQ(c.m_scale, scale);
            const std::string values = FetchAll(m_stmt);
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            EXPECT_EQ(c.m_values, values);
            for (size_t start = 0; start < values.size();)
            {
                const size_t end = std::min(values.find(',', start), values.size());
                size_t whole = 0;
                size_t fraction = 0;
                CountDigits(values.substr(start, end - start), whole, fraction);
                EXPECT_LE(whole, precision - static_cast<SQLULEN>(scale)) << values.substr(start, end - start);
                EXPECT_LE(fraction, static_cast<size_t>(scale)) << values.substr(start, end - start);
                start = end + 1;
            }
        }
        Run("DROP TABLE exact_r");
    }

    // The SQL type SQLDescribeCol gives the statement's column.
    SQLSMALLINT DescribedType(SQLHSTMT in_statement, SQLUSMALLINT in_column)
    {
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        EXPECT_TRUE(SQL_SUCCEEDED(
            SQLDescribeCol(in_statement, in_column, nullptr, 0, nullptr, &type, &size, &digits, &nullable)));
        return type;
    }

    // The negation of an unsigned value is signed and one size wider, so
    // that -3000000000 and -COUNT(...) fit; a function over it takes that
    // type, not the unsigned one beneath the sign, which cannot hold the
    // negative value its argument is.
    TEST_F(EngineExactResultsTest, FunctionsOverANegatedUnsignedValueGiveItsTypeAndValue)
    {
        Run("CREATE TABLE exact_u (id INTEGER, s VARCHAR(10))");
        Run("INSERT INTO exact_u VALUES (1, NULL), (2, 'a'), (3, 'b')");
        const struct
        {
            const char* m_value;
            const char* m_from;
            std::int64_t m_magnitude;
        } sources[] = {
            { "COUNT(id)", "exact_u", 3 },
            { "COUNT(DISTINCT s)", "exact_u", 2 },
            { "COUNT(s)", "exact_u WHERE s IS NULL", 0 },
            { "g.v", "(SELECT COUNT(id) AS v FROM exact_u) g", 3 },
            { "g.v", "(SELECT 200 AS v) g", 200 },
            { "g.v", "(SELECT 70000 AS v) g", 70000 },
            { "g.v", "(SELECT 3000000000 AS v) g", 3000000000 },
        };
        const struct
        {
            const char* m_before;
            const char* m_after;
            // The function's value over -in_magnitude.
            std::int64_t (*m_value)(std::int64_t in_magnitude);
        } functions[] = {
            { "ABS(", ")", [](std::int64_t in_magnitude) { return in_magnitude; } },
            { "SIGN(", ")", [](std::int64_t in_magnitude) { return (0 == in_magnitude) ? std::int64_t(0) : -1; } },
            { "MOD(", ", 7)", [](std::int64_t in_magnitude) { return -(in_magnitude % 7); } },
            { "FLOOR(", ")", [](std::int64_t in_magnitude) { return -in_magnitude; } },
            { "CEILING(", ")", [](std::int64_t in_magnitude) { return -in_magnitude; } },
            { "ROUND(", ", 0)", [](std::int64_t in_magnitude) { return -in_magnitude; } },
            { "TRUNCATE(", ", 0)", [](std::int64_t in_magnitude) { return -in_magnitude; } },
        };
        for (const auto& source : sources)
        {
            for (const auto& function : functions)
            {
                const std::string negated = std::string("- ") + source.m_value;
                const std::string sql = "SELECT " + negated + ", " + function.m_before + negated + function.m_after +
                                        " FROM " + source.m_from;
                SCOPED_TRACE(sql);
                ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(m_stmt, sql))) << StatementDiagnostic();
                EXPECT_EQ(DescribedType(m_stmt, 1), DescribedType(m_stmt, 2));
                const std::string rows = FetchAll(m_stmt);
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                EXPECT_EQ(std::to_string(-source.m_magnitude) + "|" + std::to_string(function.m_value(source.m_magnitude)),
                          rows);
            }
        }
        // Data changes over them change their rows.
        Run("CREATE TABLE exact_v (v BIGINT)");
        Run("INSERT INTO exact_v SELECT MOD(- COUNT(id), 2) FROM exact_u");
        Run("INSERT INTO exact_v SELECT ABS(- g.v) FROM (SELECT 3000000000 AS v) g");
        Run("UPDATE exact_v SET v = v + SIGN(- (SELECT COUNT(id) FROM exact_u))");
        EXPECT_EQ("-2,2999999999", Rows("SELECT v FROM exact_v ORDER BY v"));
        Run("DROP TABLE exact_v");
        Run("DROP TABLE exact_u");
    }
}

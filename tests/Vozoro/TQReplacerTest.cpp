// Statement texts through the real escape scanner with the Vozoro replacer:
// the scanner's blanks and the replacer's texts together make what the
// service receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RUR/ErrorExpectations.h"
#include "Support/NumberConversionException.h"
#include "Support/ODBCEscaper.h"
#include "Vozoro/TQReplacer.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
using RURTestHelpers::ExpectError;
using RURTestHelpers::ExpectedError;

namespace
{
    // What one statement becomes: the text for the service and the number of parameter markers the
    // replacer met on the way.
    struct Rewritten
    {
        std::string m_text;
        vireo_int32 m_markers;
    };

    // Runs one statement through a scanner and a replacer of its own. The replacer keeps the
    // marker count, so sharing it between statements would mix their counts.
    Rewritten Rewrite(const std::string& in_sql, bool in_paramsAsNull = false)
    {
        ODBCEscaper escaper;
        TQReplacer replacer(255, in_paramsAsNull);
        const vireo_wstring out = escaper.Apply(replacer, vireo_wstring::CreateFromUTF8(in_sql));
        // The count is complete only once Apply has gone through the whole text, which is why the
        // output is made first.
        return {out.GetAsUTF8(), replacer.getNumParam()};
    }

    struct RewriteRow
    {
        const char* m_sql;
        const char* m_expected;
        vireo_int32 m_markers;
    };

    // Compares text and marker count of each row. A row that is refused is reported and the loop
    // goes on, so one bad row does not hide the results of the others.
    void ExpectRewrites(const std::vector<RewriteRow>& in_rows)
    {
        for (const RewriteRow& row : in_rows)
        {
            SCOPED_TRACE(row.m_sql);
            try
            {
                const Rewritten result = Rewrite(row.m_sql);
                EXPECT_EQ(row.m_expected, result.m_text);
                EXPECT_EQ(row.m_markers, result.m_markers);
            }
            catch (const ErrorException& e)
            {
                ADD_FAILURE() << "refused: " << RURTestHelpers::Narrow(e.GetMessageKeyOrText());
            }
        }
    }

    // Blanks in the expected texts count. "SELECT{d '...'}" gains a blank before DATE, "SELECT {t
    // '...'}" gets no second one, and both keep a blank after the literal. An {escape} clause
    // becomes ESCAPE only after a LIKE pattern, and standing alone turns into a bracketed value.
    TEST(TQReplacerTest, ClausesMarkersAndConvertCalls)
    {
        // The last number is the count of real markers, not of question marks: the row with quotes
        // and comments has five question marks and only the final one counts. A marker inside a
        // rewritten call still counts once, as in CAST(? AS bigint).
        ExpectRewrites({
            {"SELECT 1", "SELECT 1", 0},
            {"SELECT ? , ?", "SELECT ? , ?", 2},
            // Quotes and comments hide markers; escape arguments do not.
            {"SELECT '?', \"?\", x -- ?\n, /* ? */ ?", "SELECT '?', \"?\", x -- ?\n, /* ? */ ?", 1},
            {"SELECT {fn UCASE(?)}", "SELECT UPPER(?)", 1},
            {"SELECT{d '2024-01-31'}", "SELECT DATE '2024-01-31' ", 0},
            {"SELECT {t '10:00:00'}", "SELECT TIME '10:00:00' ", 0},
            {"SELECT {ts '2024-01-31 10:00:00'}", "SELECT TIMESTAMP '2024-01-31 10:00:00' ", 0},
            {"SELECT {interval '3' DAY}", "SELECT (INTERVAL'3' DAY)", 0},
            {"SELECT {interval -'3' DAY}", "SELECT (INTERVAL-'3' DAY)", 0},
            {"SELECT * FROM {oj t1 LEFT OUTER JOIN t2 ON t1.k = t2.k}",
             "SELECT * FROM (t1 LEFT OUTER JOIN t2 ON t1.k = t2.k)", 0},
            {"SELECT {escape '!'}", "SELECT ('!')", 0},
            // LIKE ... ESCAPE in both spellings, a marker as the pattern.
            {"WHERE x LIKE 'a!%' ESCAPE '!'", "WHERE x LIKE 'a!%' ESCAPE '!'", 0},
            {"WHERE x LIKE 'a!%' {escape '!'}", "WHERE x LIKE 'a!%' ESCAPE '!'", 0},
            {"WHERE x LIKE ? ESCAPE '!'", "WHERE x LIKE ? ESCAPE '!'", 1},
            {"WHERE x LIKE ? {escape '!'} AND y = ?", "WHERE x LIKE ? ESCAPE '!' AND y = ?", 2},
            // CONVERT: bare is (type, value), braced (value, type).
            {"SELECT CONVERT(INTEGER, c)", "SELECT CAST(c AS integer)", 0},
            {"SELECT {fn CONVERT(c, SQL_INTEGER)}", "SELECT CAST(c AS integer)", 0},
            {"SELECT {fn CONVERT(c, sql_integer)}", "SELECT CAST(c AS integer)", 0},
            // Text of no length given is a varchar of none, which holds the
            // whole value; a length written is kept.
            {"SELECT {fn CONVERT(c, SQL_VARCHAR)}", "SELECT CAST(c AS varchar)", 0},
            {"SELECT {fn CONVERT(c, SQL_CHAR)}", "SELECT CAST(c AS varchar)", 0},
            {"SELECT {fn CONVERT(c, SQL_WVARCHAR)}", "SELECT CAST(c AS varchar)", 0},
            {"SELECT {fn CONVERT(c, SQL_CHAR(10))}", "SELECT CAST(c AS char(10))", 0},
            {"SELECT {fn CONVERT(c, SQL_WCHAR)}", "SELECT CAST(c AS varchar)", 0},
            {"SELECT {fn CONVERT(c, SQL_CHAR(1))}", "SELECT CAST(c AS char(1))", 0},
            {"SELECT {fn CONVERT(c, SQL_CHAR(0))}", "SELECT CAST(c AS varchar)", 0},
            {"SELECT {fn CONVERT(c, SQL_DECIMAL(10,2))}", "SELECT CAST(c AS decimal(10,2))", 0},
            {"SELECT {fn CONVERT(c, SQL_DECIMAL(10))}", "SELECT CAST(c AS decimal(38,0))", 0},
            {"SELECT {fn CONVERT(c, SQL_DECIMAL(10, 2))}", "SELECT CAST(c AS decimal(10,0))", 0},
            {"SELECT {fn CONVERT(c, SQL_VARCHAR(abc))}", "SELECT CAST(c AS varchar)", 0},
            {"SELECT {fn CONVERT(c, SQL_FLOAT)}", "SELECT CAST(c AS float)", 0},
            {"SELECT {fn CONVERT(c, SQL_TYPE_TIMESTAMP)}", "SELECT CAST(c AS timestamp)", 0},
            {"SELECT CONVERT(SQL_DOUBLE, c + 1)", "SELECT CAST(c + 1 AS double)", 0},
            {"SELECT {fn CONVERT(CONVERT(INTEGER, x), SQL_VARCHAR)}",
             "SELECT CAST(CAST(x AS integer) AS varchar)", 0},
            {"SELECT CONVERT(SQL_BIGINT, ?)", "SELECT CAST(? AS bigint)", 1},
            // The scanner copies a brace that opens no escape, through its
            // closing brace, and goes on after it.
            {"SELECT {x} , ?", "SELECT {x} , ?", 1},
            {"SELECT ?, {x} , {fn UCASE(?)}", "SELECT ?, {x} , UPPER(?)", 2},
        });
    }

    // Arguments lose the blanks before them but keep those behind, so UCASE( 'a' ) gives UPPER('a'
    // ). Brackets keep an argument together: (b, c) is one argument and is copied with its inner
    // blank. RIGHT puts its count in brackets, -(2), so that a longer expression is negated as a
    // whole.
    TEST(TQReplacerTest, ScalarFunctions)
    {
        // LOCATE('b', 'abcb', 3) searches 'cb', finds 2 and gives 2 + 3 - 1 = 4; the CASE keeps a
        // miss at 0, which would otherwise become 2. INSERT(s, 2, 3, 'x') on 'abcdef' joins 'a',
        // 'x' and the rest from position 5, 'axef'. DAYOFWEEK turns the service's Sunday, 7, into
        // ODBC's 1 and moves the other days up by one. EXTRACT of SECOND adds the microseconds:
        // 250000 / 1000000.0 is 0.25.
        ExpectRewrites({
            {"SELECT {fn UCASE({fn LCASE(x)})}", "SELECT UPPER(LOWER(x))", 0},
            {"SELECT {fn UCASE( 'a' )}", "SELECT UPPER('a' )", 0},
            {"SELECT {fn cot(x)}", "SELECT 1/TAN(x)", 0},
            {"SELECT {fn LOG(x)}", "SELECT LN(x)", 0},
            {"SELECT {fn RAND}", "SELECT RANDOM()", 0},
            {"SELECT {fn RAND()}", "SELECT RANDOM()", 0},
            {"SELECT {fn RAND(7)}", "SELECT RANDOM(7)", 0},
            {"SELECT {fn TRUNCATE(1.99, 0)}", "SELECT TRUNCATE(1.99,0)", 0},
            {"SELECT {fn CHAR(65)}", "SELECT CHR(65)", 0},
            {"SELECT {fn CHAR_LENGTH(s)}, {fn CHARACTER_LENGTH(s)}", "SELECT LENGTH(s), LENGTH(s)", 0},
            {"SELECT {fn INSERT(s, 2, 3, 'x')}", "SELECT CONCAT(SUBSTR(s,1,2-1),'x',SUBSTR(s,2+3))", 0},
            {"SELECT {fn LEFT(s, 2)}, {fn RIGHT(s, 2)}", "SELECT SUBSTR(s,1,2), SUBSTR(s,-(2))", 0},
            {"SELECT {fn SUBSTRING(s, 2, 3)}", "SELECT SUBSTR(s,2,3)", 0},
            {"SELECT {fn LOCATE('b', s)}", "SELECT STRPOS(s,'b')", 0},
            {"SELECT {fn LOCATE('b', 'abcb', 3)}",
             "SELECT CASE STRPOS(SUBSTR('abcb',3),'b') WHEN 0 THEN 0 ELSE "
             "STRPOS(SUBSTR('abcb',3),'b') + (3) - 1 END",
             0},
            {"SELECT {fn SPACE(3)}", "SELECT CONCAT(' ',' ',' ')", 0},
            {"SELECT {fn SPACE(1)}", "SELECT ' '", 0},
            {"SELECT {fn SPACE(-1)}", "SELECT ''", 0},
            {"SELECT {fn REPEAT('ab', 0)}", "SELECT ''", 0},
            {"SELECT {fn REPEAT('ab', 1)}", "SELECT 'ab'", 0},
            {"SELECT {fn REPEAT('ab', +2)}", "SELECT CONCAT('ab','ab')", 0},
            {"SELECT {fn CURDATE()}, {fn CURRENT_DATE()}", "SELECT CURRENT_DATE, CURRENT_DATE", 0},
            {"SELECT {fn CURTIME()}, {fn CURRENT_TIMESTAMP()}", "SELECT CURRENT_TIME, CURRENT_TIMESTAMP", 0},
            {"SELECT {fn DAYOFWEEK(d)}",
             "SELECT CASE DAY_OF_WEEK(CAST(d AS DATE)) WHEN 7 THEN 1 ELSE DAY_OF_WEEK(CAST(d AS DATE)) "
             "+ 1 END",
             0},
            {"SELECT {fn DAYNAME(d)}, {fn MONTHNAME(d)}",
             "SELECT DATE_FORMAT(CAST(d AS DATE),'%a'), DATE_FORMAT(CAST(d AS DATE),'%M')", 0},
            {"SELECT {fn DAYOFMONTH(d)}, {fn DAYOFYEAR(d)}",
             "SELECT DAY_OF_MONTH(CAST(d AS DATE)), DAY_OF_YEAR(CAST(d AS DATE))", 0},
            {"SELECT {fn EXTRACT(SECOND FROM ts)}",
             "SELECT EXTRACT(SECOND FROM ts) + CAST(DATE_FORMAT(CAST(ts AS TIMESTAMP),'%f') AS DOUBLE) "
             "/ 1000000.0",
             0},
            {"SELECT {fn EXTRACT(MINUTE FROM ts)}", "SELECT EXTRACT(MINUTE FROM ts)", 0},
            {"SELECT {fn TIMESTAMPADD(SQL_TSI_QUARTER, 1, ts)}", "SELECT DATE_ADD('quarter',1,ts)", 0},
            {"SELECT {fn TIMESTAMPADD(day, 1, t)}", "SELECT DATE_ADD('day',1,t)", 0},
            {"SELECT {fn TIMESTAMPDIFF(sql_tsi_week, t1, t2)}", "SELECT DATE_DIFF('week',t1,t2)", 0},
            // ODBC's fractional second is a billionth, the service's unit a thousandth.
            {"SELECT {fn TIMESTAMPADD(SQL_TSI_FRAC_SECOND, ?, t)}",
             "SELECT DATE_ADD('millisecond',(?)/1000000,t)", 1},
            {"SELECT {fn TIMESTAMPDIFF(SQL_TSI_FRAC_SECOND, t1, t2)}",
             "SELECT (DATE_DIFF('millisecond',t1,t2)*1000000)", 0},
            // Any other name passes through, SOUNDEX only in upper case refused.
            {"SELECT {fn soundex(x)}", "SELECT soundex(x)", 0},
            {"SELECT {fn NOW}", "SELECT NOW()", 0},
            {"SELECT {fn CONCAT('a', 'b')}", "SELECT CONCAT('a','b')", 0},
            {"SELECT {fn MOD(a, (b, c))}", "SELECT MOD(a,(b, c))", 0},
            {"SELECT {fn UCASE(x) }", "SELECT UPPER(x) ", 0},
        });
    }

    // The count stays at two although no marker is left in the text, so it cannot be used to tell
    // whether the service will expect values.
    TEST(TQReplacerTest, MarkersBecomeNullWhenAsked)
    {
        const Rewritten result = Rewrite("WHERE a = ? AND b = ?", true);
        // The replacement brings its own blanks, which add to those of the statement; hence the
        // two blanks on either side of the first NULL.
        EXPECT_EQ("WHERE a =  NULL  AND b =  NULL ", result.m_text);
        EXPECT_EQ(2, result.m_markers);
    }

    // Four groups with a state each: 22025 for an escape that is not supported, 07001 for a wrong
    // number of arguments, 42000 for a function the driver refuses and HY004 for an unknown type
    // in CONVERT.
    TEST(TQReplacerTest, RefusalsCarryTheirKeyStateAndCall)
    {
        // The call in the message is put together again from its parts, not copied: CONVERT(a, b,
        // c) is shown as CONVERT(a,b,c), and {fn UCASE} as UCASE(). Names keep the case in which
        // they were written. A type is compared with its blanks, so "SQL_INTEGER " is refused
        // where "SQL_INTEGER" is accepted.
        const struct
        {
            const char* m_sql;
            ExpectedError m_error;
        } rows[] = {
            {"SELECT {guid '12345678-1234-1234-1234-123456789012'}",
             {"22025", 101, "TQUnsupportedOdbcEscape", {}}},
            {"{call p(1)}", {"22025", 101, "TQUnsupportedOdbcEscape", {}}},
            {"{?= call p(1)}", {"22025", 101, "TQUnsupportedOdbcEscape", {}}},
            {"SELECT CONVERT(a, b, c)", {"07001", 101, "TQInvalidEscapeParams", {"CONVERT(a,b,c)"}}},
            {"SELECT CONVERT(a)", {"07001", 101, "TQInvalidEscapeParams", {"CONVERT(a)"}}},
            {"SELECT {fn CURDATE}", {"07001", 101, "TQInvalidEscapeParams", {"CURDATE()"}}},
            {"SELECT {fn LOCATE('b')}", {"07001", 101, "TQInvalidEscapeParams", {"LOCATE('b')"}}},
            {"SELECT {fn RAND(1, 2)}", {"07001", 101, "TQInvalidEscapeParams", {"RAND(1,2)"}}},
            {"SELECT {fn UCASE}", {"07001", 101, "TQInvalidEscapeParams", {"UCASE()"}}},
            {"SELECT {fn ConVert(c)}", {"07001", 101, "TQInvalidEscapeParams", {"ConVert(c)"}}},
            {"SELECT {fn ASCII('a')}", {"42000", 101, "TQUnsupportedScalarFn", {"ASCII"}}},
            {"SELECT {fn ascii('a')}", {"42000", 101, "TQUnsupportedScalarFn", {"ascii"}}},
            {"SELECT {fn BIT_LENGTH(s)}", {"42000", 101, "TQUnsupportedScalarFn", {"BIT_LENGTH"}}},
            {"SELECT {fn DIFFERENCE(a, b)}", {"42000", 101, "TQUnsupportedScalarFn", {"DIFFERENCE"}}},
            {"SELECT {fn Octet_Length(s)}", {"42000", 101, "TQUnsupportedScalarFn", {"Octet_Length"}}},
            {"SELECT {fn SOUNDEX(x)}", {"42000", 101, "TQUnsupportedScalarFn", {"SOUNDEX"}}},
            {"SELECT {fn WEEK_ISO(d)}", {"42000", 101, "TQUnsupportedScalarFn", {"WEEK_ISO"}}},
            {"SELECT {fn CONVERT(c, SQL_NUMERIC)}", {"HY004", 101, "TQInvalidSqlType", {"SQL_NUMERIC"}}},
            {"SELECT {fn CONVERT(c, SQL_TIME)}", {"HY004", 101, "TQInvalidSqlType", {"SQL_TIME"}}},
            {"SELECT {fn CONVERT(c, SQL_VARCHAR (20))}",
             {"HY004", 101, "TQInvalidSqlType", {"SQL_VARCHAR (20)"}}},
            {"SELECT {fn CONVERT(c, SQL_INTEGER )}", {"HY004", 101, "TQInvalidSqlType", {"SQL_INTEGER "}}},
            {"SELECT CONVERT(SQL_GUID, c)", {"HY004", 101, "TQInvalidSqlType", {"SQL_GUID"}}},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_sql);
            ExpectError([&] { Rewrite(row.m_sql); }, row.m_error);
        }
    }

    // The counts are written out as copies in the statement itself, so they must be known while
    // rewriting, and a small statement could otherwise grow into a huge one.
    TEST(TQReplacerTest, RepeatAndSpaceAreBoundedAndNeedLiteralCounts)
    {
        // ' ' and its comma are four code units a copy: 262144 copies fill the
        // bound exactly.
        const Rewritten largest = Rewrite("{fn SPACE(262144)}");
        // "CONCAT(" has 7 characters. Each of the n copies has three, and the n - 1 commas and the
        // closing bracket make n more, so the rest is 4 * n, here 1048576.
        EXPECT_EQ(std::string::size_type(7 + 262144 * 4), largest.m_text.size());
        EXPECT_EQ("CONCAT(' ',' ',", largest.m_text.substr(0, 15));
        EXPECT_EQ("' ')", largest.m_text.substr(largest.m_text.size() - 4));

        // One copy more needs 1048580 and is refused. The limit therefore includes its own value.
        ExpectError([] { Rewrite("{fn SPACE(262145)}"); },
                    {"07001", 101, "TQInvalidEscapeParams", {"SPACE(262145)"}});
        // Five characters a copy would make 10737418235, which no 32-bit number holds. The refusal
        // has to come from the count, before the text is built.
        ExpectError([] { Rewrite("{fn REPEAT('ab', 2147483647)}"); },
                    {"07001", 101, "TQInvalidEscapeParams", {"REPEAT('ab',2147483647)"}});

        // None of these is a plain whole number within 32 signed bits: a column, a marker, a
        // decimal, 2147483647 plus one, and a number with a blank behind it. They fail in the
        // conversion, with another exception type than a count that is merely too large. A sign is
        // accepted, as REPEAT('ab', +2) shows.
        for (const char* sql : {"{fn REPEAT('ab', x)}", "{fn SPACE(?)}", "{fn SPACE(2.0)}",
                                "{fn SPACE(2147483648)}", "{fn SPACE(3 )}"})
        {
            SCOPED_TRACE(sql);
            EXPECT_THROW(Rewrite(sql), NumberConversionException);
        }
    }

    TEST(TQReplacerTest, HelperTextsStandAlone)
    {
        TQReplacer replacer(255, false);
        // No text has been scanned yet, so the count starts at zero.
        EXPECT_EQ(0, replacer.getNumParam());
        // Gives the unit's name only. The factor of 1000000 between ODBC's fraction and a
        // millisecond is applied in the TIMESTAMPADD and TIMESTAMPDIFF texts, so a caller of this
        // method alone has to allow for it.
        EXPECT_EQ("millisecond", replacer.GetIntervalType(vireo_wstring(L"sql_tsi_frac_second")).GetAsUTF8());
        EXPECT_EQ("year", replacer.GetIntervalType(vireo_wstring(L"SQL_TSI_YEAR")).GetAsUTF8());
        // The blank at the end makes the name an unknown one, and such a name comes back unchanged
        // instead of raising an error.
        EXPECT_EQ("SQL_TSI_YEAR ", replacer.GetIntervalType(vireo_wstring(L"SQL_TSI_YEAR ")).GetAsUTF8());
        vireo_wstring expression(L"x");
        // Both calls change the string they are given, so the second wraps the result of the first
        // and the order shows in the nesting.
        replacer.WrapDateExpression(expression);
        replacer.WrapTimestampExpression(expression);
        EXPECT_EQ("CAST(CAST(x AS DATE) AS TIMESTAMP)", expression.GetAsUTF8());
        // The type is found in any case, the wide type becomes a plain varchar, and the written
        // length of 12 is kept.
        EXPECT_EQ("CAST(v AS varchar(12))",
                  replacer.GetCastClause(vireo_wstring(L"v"), vireo_wstring(L"Sql_WVarChar(12)")).GetAsUTF8());
    }
}

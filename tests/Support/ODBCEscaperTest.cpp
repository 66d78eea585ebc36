/*
 * Exercises the ODBC escape rewriter with tables of statements and a replacer that records its
 * calls and returns a visible mark for each. The first tests pin the scanning and the rewritten
 * text, the next ones the order and arguments of the replacer calls. The later ones make a rewrite
 * fail part-way, through a throwing or re-entering replacer, too deep nesting or a regular
 * expression time-out, and then check that the same escaper holds no statement and rewrites the
 * next one correctly. Size and concurrent use come last.
 */
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ODBCEscaperTestHelpers.h"
#include "Support/PlatformAbstraction/ThreadTestUtils.h"
#include "Support/ErrorException.h"
#include "Support/ODBCEscaper.h"
#include "Support/SupportException.h"
#include "support/Watchdog.h"

using Vireo::Support::ErrorException;
using Vireo::Support::ODBCEscaper;
using Vireo::Support::vireo_wstring;
using namespace ODBCEscaperTestHelpers;
using ThreadTestUtils::Key;
using ThreadTestUtils::Param;

namespace
{
    struct RewriteCase
    {
        const char* m_name;
        const char* m_sql;
        const char* m_expected; // null: the statement comes back as it is
    };

    // Expected texts use the replacer's notation: «KIND|name or argument|...», with a plain «?»
    // for a parameter marker. {fn UCASE(name)} becomes «FN|UCASE|name», so an argument split or
    // trimmed wrongly is visible in the output.
    void ExpectRewrites(const std::vector<RewriteCase>& in_cases)
    {
        // One escaper for the whole table: each statement must leave it clean.
        ODBCEscaper escaper;
        for (const RewriteCase& test : in_cases)
        {
            SCOPED_TRACE(test.m_name);
            RecordingReplacer replacer;
            EXPECT_EQ(test.m_expected ? test.m_expected : test.m_sql,
                      Rewrite(escaper, test.m_sql, replacer));
        }
    }

    std::string Repeat(const std::string& in_piece, size_t in_count)
    {
        std::string text;
        // Reserved up front because callers build texts of more than a quarter megabyte.
        text.reserve(in_piece.size() * in_count);
        for (size_t i = 0; i < in_count; ++i)
        {
            text += in_piece;
        }
        return text;
    }

    // Throws from the first call of the given kind.
    class ThrowingReplacer : public RecordingReplacer
    {
    public:
        // Calls of other kinds are recorded by the base class as usual, so a rewrite can be well
        // under way before it fails. The thrown type is a logic_error, which cannot be mistaken
        // for the runtime_error of an assertion.
        explicit ThrowingReplacer(ODBCEscaper::ESC_TYPE in_throwOn) : m_throwOn(in_throwOn) {}

        vireo_wstring operator()(ODBCEscaper::ESC_TYPE in_type,
                                 std::vector<vireo_wstring>& io_arguments) override
        {
            if (in_type == m_throwOn)
            {
                throw std::invalid_argument("replacer refused");
            }
            return RecordingReplacer::operator()(in_type, io_arguments);
        }

    private:
        ODBCEscaper::ESC_TYPE m_throwOn;
    };

    // True when the escaper holds no statement: the statement-bound Scan
    // refuses to run.
    bool HoldsNoStatement(ODBCEscaper& io_escaper)
    {
        try
        {
            // This overload takes no text and works on the statement held. If there is one, the
            // scan simply returns and the result is false.
            io_escaper.Scan(0, "?");
        }
        catch (const std::runtime_error& e)
        {
            // The message must name m_query; a runtime_error for another reason also counts as
            // false.
            return std::string(e.what()).find("m_query") != std::string::npos;
        }
        return false;
    }
}

TEST(ODBCEscaper, TypeNamesAreTheTraceNames)
{
    EXPECT_STREQ("UNKNOWN", ODBCEscaper::GetTypeName(ODBCEscaper::UNKNOWN));
    EXPECT_STREQ("PARAM", ODBCEscaper::GetTypeName(ODBCEscaper::PARAM));
    EXPECT_STREQ("LIKEESCAPE", ODBCEscaper::GetTypeName(ODBCEscaper::LIKEESCAPE));
    EXPECT_STREQ("TIMESTAMP", ODBCEscaper::GetTypeName(ODBCEscaper::TIMESTAMP));
    EXPECT_STREQ("OUTERJOIN", ODBCEscaper::GetTypeName(ODBCEscaper::OUTERJOIN));
    EXPECT_STREQ("FN", ODBCEscaper::GetTypeName(ODBCEscaper::FN));
    // Pins the numeric value as well, which the name checks do not cover.
    EXPECT_EQ(13, static_cast<int>(ODBCEscaper::FN));
}

TEST(ODBCEscaper, ScanStepsOverLiteralsNamesAndComments)
{
    struct ScanCase
    {
        const char* m_name;
        const char* m_text;
        // Positions count UTF-16 units, not bytes of the literal: the emoji takes two units, so
        // the marker after it and a blank is at 3.
        vireo_int32 m_start;
        const char* m_stopSet;
        vireo_int32 m_expected; // -1: the length of the text
    };
    // The scan stops at a character of the stop set, and also where CONVERT( or a LIKE begins as a
    // word of its own, though neither is in the set. In xE'a\' ? the x makes E part of a word, so
    // the quote is a plain literal, the backslash escapes nothing and the marker at 13 is found.
    // An opening quote or bracket without its partner hides nothing behind it.
    const ScanCase cases[] = {
        {"brace in a literal, marker in brackets, comma skipped", "SELECT 'a{b}' , [x?y] FROM t", 0,
         "?{", -1},
        {"line comment", "-- {fn x()}\n{d '2020-01-01'}", 0, "?{", 12},
        {"block comment", "/* ? */ ?", 0, "?", 8},
        {"double-quoted and back-quoted names", "\"?\" `{` ?", 0, "?{", 8},
        {"CONVERT followed by (", "CONVERT(a, SQL_INTEGER)", 0, "?{", 0},
        {"CONVERT followed by a blank", "CONVERT (a, SQL_INTEGER)", 0, "?{", -1},
        {"CONVERT inside a word", "xCONVERT(a)", 0, "?{", -1},
        {"E-string with an escaped quote", R"(WHERE E'it\'s {x}')", 0, "?{", -1},
        {"a quote after a word ending in E is plain", R"(WHERE xE'a\' ?)", 0, "?{", 13},
        {"word ending in LIKE", "xLIKE 'a'", 0, "?{", -1},
        {"LIKE before a quote", "x LIKE'a'", 0, "?{", 2},
        {"unterminated quote is an ordinary character", "'abc ? x", 0, "?", 5},
        {"unterminated bracket is an ordinary character", "[abc ? x", 0, "?", 5},
        {"from a start position", "a ? b ?", 3, "?", 6},
        {"punctuation in the stop set", "a) ( b", 0, ")(", 1},
        {"surrogate pair", "\xF0\x9F\x98\x80 ?", 0, "?", 3},
        {"start at the end", "abc", 3, "?", -1},
    };
    ODBCEscaper escaper;
    for (const ScanCase& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        const vireo_wstring text = W(test.m_text);
        // Taken from the converted text, since its length can differ from the byte count of the
        // source.
        const vireo_int32 expected = (test.m_expected < 0) ? text.GetLength() : test.m_expected;
        EXPECT_EQ(expected, escaper.Scan(text, test.m_start, test.m_stopSet));
        // Scanning a text passed as an argument must not leave it bound to the escaper.
        EXPECT_TRUE(HoldsNoStatement(escaper));
    }
    // A null and an empty string both have length 0, which is also the result for nothing found.
    EXPECT_EQ(0, escaper.Scan(vireo_wstring(), 0, "?"));
    EXPECT_EQ(0, escaper.Scan(vireo_wstring::Empty(), 0, "?"));
}

TEST(ODBCEscaper, RewritesEveryKind)
{
    // Nested clauses are replaced from the inside out, so the outer clause receives the finished
    // text of the inner one as its argument. The ? of ?= call belongs to the clause head and is no
    // marker: { ?= call p(?)} yields a single «?». Empty parentheses still give one, empty,
    // argument, while a call without parentheses gives none.
    ExpectRewrites({
        {"function", "SELECT {fn UCASE(name)} FROM t", "SELECT «FN|UCASE|name» FROM t"},
        {"kind in capitals", "SELECT {FN ucase(name)}", "SELECT «FN|ucase|name»"},
        {"nested functions", "{fn CONCAT({fn LCASE(a)}, 'x')}", "«FN|CONCAT|«FN|LCASE|a»|'x'»"},
        {"empty parentheses", "{fn NOW()}", "«FN|NOW|»"},
        {"date", "WHERE d = {d '2020-01-01'}", "WHERE d = «DATE|'2020-01-01'»"},
        {"time", "{t '10:00:00'}", "«TIME|'10:00:00'»"},
        {"timestamp", "{Ts '2020-01-01 10:00:00'}", "«TIMESTAMP|'2020-01-01 10:00:00'»"},
        {"guid", "{guid '6F9619FF-8B86-D011-B42D-00C04FC964FF'}",
         "«GUID|'6F9619FF-8B86-D011-B42D-00C04FC964FF'»"},
        {"interval with its qualifier", "{interval '3' DAY }", "«INTERVAL|'3' DAY »"},
        {"negative interval", "{INTERVAL - '1-2' YEAR TO MONTH}",
         "«INTERVAL|- '1-2' YEAR TO MONTH»"},
        {"escape clause of no LIKE", R"({escape '\'})", R"(«ESCAPE|'\'»)"},
        {"outer join", "SELECT * FROM {oj a LEFT OUTER JOIN b ON a.x = b.x} WHERE 1",
         "SELECT * FROM «OUTERJOIN|a LEFT OUTER JOIN b ON a.x = b.x» WHERE 1"},
        {"outer join after blanks", "{ oj a LEFT OUTER JOIN b ON a.x = b.x}",
         "«OUTERJOIN|a LEFT OUTER JOIN b ON a.x = b.x»"},
        {"call without parentheses", "{call p}", "«CALL|p»"},
        {"call with a marker", "{call p(?, 1)}", "«CALL|p|«?»|1»"},
        {"call with a result", "{ ?= call p(?)}", "«RESULT|p|«?»»"},
        {"quoted dotted name", R"({call "my schema" . [p q](1)})",
         R"(«CALL|"my schema" . [p q]|1»)"},
        {"CONVERT", "SELECT CONVERT(a, SQL_VARCHAR)", "SELECT «FUNC|CONVERT|a|SQL_VARCHAR»"},
        {"CONVERT in lower case", "SELECT convert(a,SQL_INTEGER) FROM t",
         "SELECT «FUNC|convert|a|SQL_INTEGER» FROM t"},
        {"CONVERT with a blank before the parenthesis", "SELECT CONVERT (a, SQL_INTEGER)",
         nullptr},
        {"CONVERT inside a function", "{fn F(CONVERT(a, SQL_INTEGER), b)}",
         "«FN|F|«FUNC|CONVERT|a|SQL_INTEGER»|b»"},
        {"date inside a function", "{fn F({d '2020-01-01'})}", "«FN|F|«DATE|'2020-01-01'»»"},
        {"commas in inner parentheses", "{fn F(a, (b, c), d)}", "«FN|F|a|(b, c)|d»"},
        {"punctuation in literals and names of an argument", R"({fn F('a}', "b,c", [d)])})",
         R"(«FN|F|'a}'|"b,c"|[d)]»)"},
        {"markers", "a = ? AND b=?", "a = «?» AND b=«?»"},
        {"adjacent clauses", "{fn F(a)}{fn G(b)}", "«FN|F|a»«FN|G|b»"},
    });
}

TEST(ODBCEscaper, RewritesLikeClauses)
{
    // The keyword stays outside the replacement; only the pattern and the escape character are
    // handed over. Its spelling is kept when an ESCAPE follows, but a LIKE without one is written
    // in capitals: like 'a' becomes LIKE 'a', while like 'a%' escape '!' keeps its small letters.
    ExpectRewrites({
        {"ESCAPE", "x LIKE 'a!%' ESCAPE '!'", "x LIKE «LIKEESCAPE|'a!%'|'!'»"},
        {"braced escape", "x LIKE 'a!%' {escape '!'}", "x LIKE «LIKEESCAPE|'a!%'|'!'»"},
        {"markers", "x LIKE ? ESCAPE ?", "x LIKE «LIKEESCAPE|«?»|«?»»"},
        {"keyword as written", "x like 'a%' escape '!' AND y", "x like «LIKEESCAPE|'a%'|'!'» AND y"},
        {"without ESCAPE in capitals", R"(x like 'a' AND y LIKE 'b' ESCAPE '\')",
         R"(x LIKE 'a' AND y LIKE «LIKEESCAPE|'b'|'\'»)"},
        {"inside a function", R"({fn F(a LIKE 'b' ESCAPE '\', c)})",
         R"(«FN|F|a LIKE «LIKEESCAPE|'b'|'\'»|c»)"},
        {"word ending in LIKE", "xLIKE 'a' ESCAPE '!'", nullptr},
    });
}

TEST(ODBCEscaper, CopiesTextOfNoInterestUnchanged)
{
    // Braces, markers and keywords inside quotes, names and comments are plain text. The rows with
    // a marker at the end show that the scan finds its way out of the protected part again.
    ExpectRewrites({
        {"stray closers", "SELECT a), b } FROM $t;", nullptr},
        {"literals, names and comments",
         "SELECT 'a{b}?LIKE', \"c{?}CONVERT(\", `d{fn x()}`, [e?{LIKE x] -- {fn x()} ?\n"
         "FROM /* {d '1'} ? CONVERT(a, b) */ t",
         nullptr},
        {"E-string", R"(WHERE E'it\'s {x} ?' = ?)", R"(WHERE E'it\'s {x} ?' = «?»)"},
        {"non-ASCII text", "SELECT 'ü{?}', größe FROM \xF0\x9F\x98\x80 WHERE x = ?",
         "SELECT 'ü{?}', größe FROM \xF0\x9F\x98\x80 WHERE x = «?»"},
    });
}

TEST(ODBCEscaper, HandlesWhiteSpaceAroundReplacements)
{
    // A clause directly after a letter or digit gets a blank in front, or SELECT{fn PI()} would
    // run into its replacement. A marker gets none. Blanks behind a date, time or similar literal
    // clause are swallowed, hence »AND, whereas the blank between ) and } of a function moves
    // behind its replacement.
    ExpectRewrites({
        {"blank after a letter", "SELECT{fn PI()}", "SELECT «FN|PI|»"},
        {"blank after a digit", "SELECT 1{d '2020-01-01'}", "SELECT 1 «DATE|'2020-01-01'»"},
        {"blank after a non-ASCII letter", "SELECT ü{fn PI()}", "SELECT ü «FN|PI|»"},
        {"no blank after a parenthesis", "SELECT ({fn PI()})", "SELECT («FN|PI|»)"},
        {"no blank before a marker", "x=a?", "x=a«?»"},
        {"white space after a literal clause is consumed", "d = {d '2020-01-01'} AND x",
         "d = «DATE|'2020-01-01'»AND x"},
        {"leading blanks and tabs of later arguments", "{fn F(  a,   b,\tc )}",
         "«FN|F|a|b|c »"},
        {"blank before the closing brace follows", "{fn F(a) }", "«FN|F|a» "},
    });
}

// A clause left open, CONVERT or LIKE in an outer join or a call's tail, and
// unrecognised clauses.
TEST(ODBCEscaper, PassesMalformedStatementsThrough)
{
    // Rewrites finished before an open clause stand, but the clause comes back as written from its
    // start, markers included: in {fn F({xyz ? the marker stays. An unrecognised clause is copied
    // up to its matching brace, where braces in quotes do not count, and rewriting resumes behind
    // it.
    ExpectRewrites({
        {"open at depth 0", "SELECT * FROM t {fn NOW(", nullptr},
        {"open at depth 2", "SELECT {fn F({fn G({fn H(a, ?", nullptr},
        {"open CONVERT", "SELECT ? , CONVERT(a, SQL_INTEGER", "SELECT «?» , CONVERT(a, SQL_INTEGER"},
        {"open outer join", "SELECT * FROM {oj a LEFT OUTER JOIN b", nullptr},
        {"open in its tail", "{fn F(a) ", nullptr},
        {"open after a closed clause", "{fn F()} {fn G(", "«FN|F|» {fn G("},
        {"open after an unrecognised clause inside it", "SELECT {fn F({xyz ?", nullptr},
        {"brace closes an open parenthesis", "{fn F(a} x", "«FN|F|a» x"},
        {"LIKE in an outer join", "SELECT * FROM {oj a LEFT OUTER JOIN b ON a.n LIKE b.p}",
         "SELECT * FROM «OUTERJOIN|a LEFT OUTER JOIN b ON a.n LIKE b.p»"},
        {"LIKE ESCAPE in an outer join", "{oj a JOIN b ON a.n LIKE 'x!%' ESCAPE '!' AND a.m = ?}",
         "«OUTERJOIN|a JOIN b ON a.n LIKE «LIKEESCAPE|'x!%'|'!'» AND a.m = «?»»"},
        {"CONVERT in an outer join", "{oj a JOIN b ON CONVERT(a.x, SQL_INTEGER) = b.y}",
         "«OUTERJOIN|a JOIN b ON «FUNC|CONVERT|a.x|SQL_INTEGER» = b.y»"},
        {"CONVERT in a call's tail", "{fn F(a) CONVERT(x, SQL_INTEGER)}",
         "«FN|F|a» «FUNC|CONVERT|x|SQL_INTEGER»"},
        {"LIKE in a call's tail", "{fn F(a) LIKE 'b'}", "«FN|F|a» LIKE 'b'"},
        {"unrecognised clause, then a marker", "SELECT {xyz} AS c FROM t WHERE a = ?",
         "SELECT {xyz} AS c FROM t WHERE a = «?»"},
        {"unrecognised clause, then a clause", "{xyz 1} AND {fn F()}", "{xyz 1} AND «FN|F|»"},
        {"unrecognised clause holding braces, markers and keywords",
         R"({xyz '}' {a ?} "}" LIKE ? CONVERT(b)} x = ?)",
         R"({xyz '}' {a ?} "}" LIKE ? CONVERT(b)} x = «?»)"},
        {"unrecognised clause never closed", "{xyz ? AND {fn F()}", nullptr},
        {"unrecognised clause inside a function", "{fn F({xyz ?}, ?)}", "«FN|F|{xyz ?}|«?»»"},
        {"doubled quote in a date", "{d 'it''s'} = ?", "{d 'it''s'} = «?»"},
        {"no clause head", "{ } {", nullptr},
    });
}

TEST(ODBCEscaper, CallsTheReplacerInnermostFirstWithTheClauseArguments)
{
    struct CallCase
    {
        const char* m_sql;
        // For a marker the arguments are those its enclosing clause has gathered so far: the
        // procedure name and a still empty first argument in {call p(?, 1)}, the join text up to
        // the marker in an outer join, and nothing at the top level.
        std::vector<Call> m_calls;
    };
    // The order is that in which clauses close. In {fn CONCAT({fn LCASE(a)}, 'x')} LCASE is
    // reported first, and CONCAT then already sees «FN|LCASE|a» as its argument.
    const CallCase cases[] = {
        {"{fn CONCAT({fn LCASE(a)}, 'x')}",
         {{ODBCEscaper::FN, {"LCASE", "a"}}, {ODBCEscaper::FN, {"CONCAT", "«FN|LCASE|a»", "'x'"}}}},
        {"{call p(?, 1)}", {{ODBCEscaper::PARAM, {"p", ""}}, {ODBCEscaper::CALL, {"p", "«?»", "1"}}}},
        {R"({fn F(a LIKE 'b' ESCAPE '\', c)})",
         {{ODBCEscaper::LIKEESCAPE, {"'b'", R"('\')"}},
          {ODBCEscaper::FN, {"F", R"(a LIKE «LIKEESCAPE|'b'|'\'»)", "c"}}}},
        {"{fn F({d '2020-01-01'})}",
         {{ODBCEscaper::DATE, {"'2020-01-01'"}}, {ODBCEscaper::FN, {"F", "«DATE|'2020-01-01'»"}}}},
        {"{?= call p(?)}", {{ODBCEscaper::PARAM, {"p", ""}}, {ODBCEscaper::RESULT, {"p", "«?»"}}}},
        {R"(x like 'a' AND y LIKE 'b' ESCAPE '\')",
         {{ODBCEscaper::LIKEESCAPE, {"'b'", R"('\')"}}}},
        {"x LIKE ? {escape ?}",
         {{ODBCEscaper::PARAM, {}},
          {ODBCEscaper::PARAM, {}},
          {ODBCEscaper::LIKEESCAPE, {"«?»", "«?»"}}}},
        {"{fn NOW()} {call p}", {{ODBCEscaper::FN, {"NOW", ""}}, {ODBCEscaper::CALL, {"p"}}}},
        {"SELECT CONVERT(a, SQL_VARCHAR)", {{ODBCEscaper::FUNC, {"CONVERT", "a", "SQL_VARCHAR"}}}},
        {"{oj a JOIN b ON a.x = ?}",
         {{ODBCEscaper::PARAM, {"a JOIN b ON a.x = "}},
          {ODBCEscaper::OUTERJOIN, {"a JOIN b ON a.x = «?»"}}}},
        {"{interval '3' DAY}", {{ODBCEscaper::INTERVAL, {"'3' DAY"}}}},
    };
    ODBCEscaper escaper;
    for (const CallCase& test : cases)
    {
        SCOPED_TRACE(test.m_sql);
        // A new replacer per statement, so its list holds just the calls of this one.
        RecordingReplacer replacer;
        Rewrite(escaper, test.m_sql, replacer);
        EXPECT_EQ(test.m_calls, replacer.m_calls);
    }
}

TEST(ODBCEscaper, ANullOrEmptyStatementComesBackWithoutACall)
{
    ODBCEscaper escaper;
    RecordingReplacer replacer;
    // Null stays null and empty stays empty; the two results are told apart.
    EXPECT_TRUE(escaper.Apply(replacer, vireo_wstring()).IsNull());
    const vireo_wstring empty = escaper.Apply(replacer, vireo_wstring::Empty());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(replacer.m_calls.empty());
}

TEST(ODBCEscaper, AReplacerErrorPropagatesAndTheEscaperServesTheNextStatement)
{
    ODBCEscaper escaper;
    ThrowingReplacer throwing(ODBCEscaper::FN);
    // The date and the marker are replaced before the function closes, so the error arrives with
    // arguments already collected.
    EXPECT_THROW(escaper.Apply(throwing, W("SELECT {fn F({d '2020-01-01'}, ?)}")),
                 std::invalid_argument);
    EXPECT_TRUE(HoldsNoStatement(escaper));

    RecordingReplacer replacer;
    EXPECT_EQ("x = «FN|G|«?»»", Rewrite(escaper, "x = {fn G(?)}", replacer));
    EXPECT_TRUE(HoldsNoStatement(escaper));
}

TEST(ODBCEscaper, BrokenBookkeepingRaisesTheAssertion)
{
    ODBCEscaper escaper;
    RecordingReplacer replacer;
    try
    {
        // The brace closes the clause while its parenthesis is still open. Followed by plain text
        // such a clause is rewritten without an error; here the CONVERT after it meets the
        // unbalanced count.
        Rewrite(escaper, "{fn F(a} CONVERT(x, SQL_INTEGER)", replacer);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("round == 0")) << e.what();
    }
    EXPECT_TRUE(HoldsNoStatement(escaper));
    // The same CONVERT alone succeeds, so the count does not carry over to the next statement.
    EXPECT_EQ("«FUNC|CONVERT|x|SQL_INTEGER»", Rewrite(escaper, "CONVERT(x, SQL_INTEGER)", replacer));
}

TEST(ODBCEscaper, AReplacerMayNotRunItsEscaperOnAnotherText)
{
    // The inner statement would take the outer one's place half-way.
    class ReenteringReplacer : public RecordingReplacer
    {
    public:
        explicit ReenteringReplacer(ODBCEscaper& io_escaper) : m_escaper(io_escaper) {}

        vireo_wstring operator()(ODBCEscaper::ESC_TYPE in_type,
                                 std::vector<vireo_wstring>& io_arguments) override
        {
            RecordingReplacer inner;
            // The outer Apply is still running here, so this call throws and the line after it is
            // not reached. The exception passes through the outer Apply as well.
            m_escaper.Apply(inner, W("{fn G()}"));
            return RecordingReplacer::operator()(in_type, io_arguments);
        }

    private:
        ODBCEscaper& m_escaper;
    };
    ODBCEscaper escaper;
    ReenteringReplacer reentering(escaper);
    EXPECT_THROW(escaper.Apply(reentering, W("{fn F()}")), std::runtime_error);
    EXPECT_TRUE(HoldsNoStatement(escaper));
    RecordingReplacer replacer;
    EXPECT_EQ("«FN|F|»", Rewrite(escaper, "{fn F()}", replacer));
}

TEST(ODBCEscaper, NestingIsBoundedAndDeepParenthesesAndBracesAreNot)
{
    // The constant allows one clause more than its value: MAX_NESTING_DEPTH + 1 nested functions
    // still work, and one more fails.
    const size_t deepest = ODBCEscaper::MAX_NESTING_DEPTH + 1;
    ODBCEscaper escaper;
    {
        RecordingReplacer replacer;
        const std::string sql = Repeat("{fn F(", deepest) + "x" + Repeat(")}", deepest);
        const std::string expected = Repeat("«FN|F|", deepest) + "x" + Repeat("»", deepest);
        EXPECT_EQ(expected, Rewrite(escaper, sql, replacer));
    }
    // The first count is the smallest that fails. The second shows that input far beyond the limit
    // ends in the same error and does not use up the stack.
    for (const size_t count : {deepest + 1, static_cast<size_t>(100000)})
    {
        SCOPED_TRACE(count);
        // None of these clauses is ever closed. The depth error therefore has to come while they
        // are being opened, before the end of the text could turn them into ordinary characters.
        for (const char* clause : {"{fn F(", "CONVERT(", "{oj "})
        {
            SCOPED_TRACE(clause);
            RecordingReplacer replacer;
            try
            {
                Rewrite(escaper, Repeat(clause, count), replacer);
                ADD_FAILURE() << "no exception";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ("EscapeNestingTooDeep", Key(e));
                // The parameter is the limit itself, not the depth that was reached.
                EXPECT_EQ(std::to_string(ODBCEscaper::MAX_NESTING_DEPTH), Param(e, 0));
            }
            EXPECT_TRUE(HoldsNoStatement(escaper));
        }
    }
    // Parentheses and the braces of an unrecognised clause are only counted.
    const size_t deep = 30000;
    RecordingReplacer replacer;
    const std::string parentheses = "{fn F(" + Repeat("(", deep) + Repeat(")", deep) + ")}";
    EXPECT_EQ("«FN|F|" + Repeat("(", deep) + Repeat(")", deep) + "»",
              Rewrite(escaper, parentheses, replacer));
    const std::string braces = "{xyz " + Repeat("{", deep) + Repeat("}", deep) + "} ?";
    // The text ends in the only live marker. Cutting off that last character and adding «?» gives
    // the expected result, with the braces before it unchanged.
    EXPECT_EQ(braces.substr(0, braces.size() - 1) + "«?»", Rewrite(escaper, braces, replacer));
}

// Unclosed brackets and comments and ambiguous backslashes or dotted names
// would make the expressions backtrack for minutes or years.
TEST(ODBCEscaper, HostileTextFailsWithATimeOutInsteadOfRunningAway)
{
    // Each text starts something that it never completes, so a match can only fail after many ways
    // of dividing the repeated part have been tried.
    const struct
    {
        const char* m_name;
        std::string m_sql;
        const char* m_function;
    } cases[] = {
        {"unclosed brackets", Repeat("[", 4000), "uregex_lookingAt"},
        {"unclosed comments", Repeat("/* ", 2000), "uregex_lookingAt"},
        {"backslashes of an unclosed E-string", "x E'" + Repeat("\\", 64), "uregex_lookingAt"},
        {"dotted name of no call", "{fn " + Repeat("a.", 64) + "!", "uregex_lookingAt"},
        {"blanks after a literal of no clause", "{d 'x'" + Repeat(" ", 6000) + "!",
         "uregex_lookingAt"},
    };
    ODBCEscaper escaper;
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        RecordingReplacer replacer;
        // It ends in a fraction of a second; unbounded, it would run for ages.
        const VireoTest::Watchdog watchdog(test.m_name, VireoTest::BOUND_MARGIN);
        const auto start = std::chrono::steady_clock::now();
        try
        {
            Rewrite(escaper, test.m_sql, replacer);
            ADD_FAILURE() << "no exception";
        }
        catch (const ErrorException& e)
        {
            // The time-out reaches the caller as an ordinary error that names the ICU function and
            // its status, in this order.
            EXPECT_EQ("ICUError", Key(e));
            EXPECT_EQ(test.m_function, Param(e, 0));
            EXPECT_EQ("U_REGEX_TIME_OUT", Param(e, 1));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
        EXPECT_TRUE(HoldsNoStatement(escaper));
        // A time-out must not spoil the escaper: the same one goes on to a normal statement and to
        // the next row.
        EXPECT_EQ("«FN|F|«?»»", Rewrite(escaper, "{fn F(?)}", replacer));
    }
}

TEST(ODBCEscaper, RewritesAQuarterMegabyteStatement)
{
    const std::string head = "SELECT * FROM t WHERE 1 = 1";
    // Each piece holds three question marks, but the ones in the literal and in the quoted name
    // are text, so only one counts as a marker.
    const std::string piece = " AND c = 'lit{?}' OR d = ? OR {fn UCASE(e)} = \"n?\"";
    const std::string rewritten = " AND c = 'lit{?}' OR d = «?» OR «FN|UCASE|e» = \"n?\"";
    // The added 1 makes up for the rounding down: the piece has 50 characters, 262144 / 50 gives
    // 5242, and 5243 pieces make 262150.
    const size_t count = (256 * 1024) / piece.size() + 1;
    const std::string sql = head + Repeat(piece, count);
    ASSERT_GE(sql.size(), static_cast<size_t>(256 * 1024));

    ODBCEscaper escaper;
    RecordingReplacer replacer;
    const auto start = std::chrono::steady_clock::now();
    const std::string output = Rewrite(escaper, sql, replacer);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of this size.
    EXPECT_TRUE(head + Repeat(rewritten, count) == output);
    EXPECT_EQ(count, replacer.CountOf(ODBCEscaper::PARAM));
    EXPECT_EQ(count, replacer.CountOf(ODBCEscaper::FN));
    // Linear work: a few seconds even when emulated.
    EXPECT_LT(elapsed, std::chrono::seconds(60));
}

TEST(ODBCEscaper, EscapersOnSeveralThreadsAtOnceRewriteAsOneAlone)
{
    // Every escaper shares the compiled expressions: escapers made and run on
    // several threads at once must not see each other's statements.
    const std::vector<RewriteCase> cases = {
        {"function", "SELECT {fn UCASE(name)} FROM t WHERE a = ?", "SELECT «FN|UCASE|name» FROM t WHERE a = «?»"},
        {"like", "x LIKE 'a!%' ESCAPE '!'", "x LIKE «LIKEESCAPE|'a!%'|'!'»"},
        {"date in a literal", "SELECT '{d ''x''}', {d '2020-01-01'}", "SELECT '{d ''x''}', «DATE|'2020-01-01'»"},
    };
    const int THREADS = 4;
    const int ROUNDS = 50;
    // One slot per thread: each thread writes only its own element, so no lock is needed, and the
    // vector keeps its size while they run.
    std::vector<std::string> failures(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
    {
        // t is captured by value because the loop changes it while the thread is already running.
        threads.emplace_back([&cases, &failures, t]() {
            for (int round = 0; round < ROUNDS; ++round)
            {
                // Made anew in each round, so that construction also overlaps with the work of
                // other threads.
                ODBCEscaper escaper;
                for (size_t i = 0; i < cases.size(); ++i)
                {
                    // Each thread starts at another statement.
                    const RewriteCase& test = cases[(i + static_cast<size_t>(t)) % cases.size()];
                    RecordingReplacer replacer;
                    const std::string output = Rewrite(escaper, test.m_sql, replacer);
                    // Only the first mismatch of a thread is kept; later ones would overwrite the
                    // most useful one.
                    if ((output != test.m_expected) && failures[t].empty())
                    {
                        failures[t] = std::string(test.m_name) + ": " + output;
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        // The results may be read only after all threads have been joined, which also makes their
        // writes visible here.
        thread.join();
    }
    for (int t = 0; t < THREADS; ++t)
    {
        EXPECT_EQ("", failures[t]) << "thread " << t;
    }
}

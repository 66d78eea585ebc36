/*
 * Checks which tokens the SQL scanner yields for a text, which value each token leaves behind and
 * where it ends, and also checks the keyword table on its own. The scanning tests go through one
 * helper, which hands a text to the lexer inside a parse tree builder, pulls tokens with yylex
 * until the end of the text or a negative code, and returns them as a plain list to compare.
 * Limits and the vendor string flag reach the scanner through the connection and the limit
 * checker, so they are set up before a scan. Errors leave the helper as exceptions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PSParseTreeGrammar.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Parser/PSKeywordTable.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectError;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // What a token left as its value: "~" untouched, "<null>" null, else the
    // text.
    const char* const UNTOUCHED = "~";
    const char* const NULL_VALUE = "<null>";

    // One scanned token in a form that can be compared and printed. The end of the text, code 0,
    // is never stored as a token.
    struct Token
    {
        int m_code;
        std::string m_value;
        // One past the token's last byte, counted from 1: SELECT at the start of a text fills
        // columns 1 to 6 and gives 7.
        int m_lastColumn;

        // EXPECT_EQ on two vectors of tokens compares their elements with this operator.
        bool operator==(const Token& in_other) const
        {
            return (m_code == in_other.m_code) && (m_value == in_other.m_value) &&
                   (m_lastColumn == in_other.m_lastColumn);
        }
    };

    // GoogleTest finds this function by argument-dependent lookup, so it has to stay in the
    // namespace of Token. Without it a failed comparison would show the tokens as raw bytes.
    void PrintTo(const Token& in_token, std::ostream* out_stream)
    {
        *out_stream << "{" << in_token.m_code << ", \"" << in_token.m_value << "\", "
                    << in_token.m_lastColumn << "}";
    }

    // Scans in_text with a builder over the harness connection, as the parser
    // pulls tokens, up to the end of the text.
    class Scanner
    {
    public:
        Scanner(TestSqlDataEngine& io_engine, bool in_parseVendorStrings = true) :
            m_checker(&io_engine.GetConnection(), in_parseVendorStrings, false),
            m_builder(io_engine.GetConnection(), m_checker, vireo_wstring(L"x"))
        {
        }

        // Can be called repeatedly on one Scanner: each call gives the lexer a new text and starts
        // the location again at column 1. An exception thrown while scanning passes through, and
        // the tokens gathered so far are lost.
        std::vector<Token> Scan(const std::string& in_text)
        {
            m_builder.GetLexer().SetStringToParse(in_text);
            std::vector<Token> tokens;
            YYLTYPE location = { 1, 1, 1, 1 };
            // Bounded: a scanner that never ends fails the test instead.
            for (int i = 0; i < 100; ++i)
            {
                YYSTYPE value;
                // The address of this buffer is the marker, not its content. It is put back into
                // the value before each call, so a token that sets no value is not mistaken for
                // one that kept the previous token's text.
                static char untouched[] = "~";
                value.m_text = untouched;
                const int code = yylex(&value, &location, m_builder.GetLexer().GetScanner(), &m_builder);
                if (0 == code)
                {
                    return tokens;
                }
                // Null is tested first because a std::string must not be built from a null
                // pointer. The text is copied here, so the list does not depend on the scanner's
                // buffers afterwards.
                tokens.push_back({ code,
                                   (nullptr == value.m_text)      ? std::string(NULL_VALUE)
                                   : (untouched == value.m_text) ? std::string(UNTOUCHED)
                                                                  : std::string(value.m_text),
                                   location.last_column });
                // A negative code ends the scan but is kept as the last token, so a test can
                // expect it.
                if (code < 0)
                {
                    return tokens;
                }
            }
            // Reached when 100 calls bring neither 0 nor a negative code. The end of the text
            // takes a call too, so a row can hold at most 99 tokens.
            ADD_FAILURE() << "the scanner does not end";
            return tokens;
        }

        PSParseTreeBuilder& GetBuilder()
        {
            return m_builder;
        }

    private:
        // Must be declared before m_builder: members are initialised in declaration order, and the
        // builder's constructor is given this checker.
        PSLimitChecker m_checker;
        PSParseTreeBuilder m_builder;
    };
}

TEST(PSScannerTest, TokensValuesAndLocations)
{
    TestSqlDataEngine engine;
    Scanner scanner(engine);
    // The explicit length 3 keeps the zero byte and the b after it; built from the literal alone,
    // the string would end after a.
    const std::string nul("a\0b", 3);
    // The rows pin down how text is split. NOT LIKE is one token across blanks or a newline, but a
    // comment between the words leaves two. It needs no word end after it, so NOT LIKEX gives
    // T_NOTLIKE and then X. Character literals keep their outer quotes and lose only the doubling,
    // while quoted names lose both. Whole numbers change to T_DECNUM_LIT above
    // 9223372036854775807, and also for 20 digits with leading zeros whose value is just 1.
    const struct
    {
        std::string m_text;
        // Columns run on through blanks, comments and newlines. In "a -- note\nb" the first ten
        // bytes include the newline, so b is byte 11 and ends at 12.
        std::vector<Token> m_tokens;
    } rows[] = {
        { "SELECT a FROM t",
          { { T_SELECT, NULL_VALUE, 7 }, { T_IDENTIFIER, "a", 9 }, { T_FROM, NULL_VALUE, 14 },
            { T_IDENTIFIER, "t", 16 } } },
        { "select SeLeCt", { { T_SELECT, NULL_VALUE, 7 }, { T_SELECT, NULL_VALUE, 14 } } },
        { "Count SELECTED FROM_DATE",
          { { T_COUNT, "Count", 6 }, { T_IDENTIFIER, "SELECTED", 15 },
            { T_IDENTIFIER, "FROM_DATE", 25 } } },
        { "x NOT  LIKE 'a%'",
          { { T_IDENTIFIER, "x", 2 }, { T_NOTLIKE, UNTOUCHED, 12 }, { T_CHAR_STR_LIT, "'a%'", 17 } } },
        { "NOT\nLIKE NOTLIKE NOT LIKEX",
          { { T_NOTLIKE, UNTOUCHED, 9 }, { T_IDENTIFIER, "NOTLIKE", 17 }, { T_NOTLIKE, UNTOUCHED, 26 },
            { T_IDENTIFIER, "X", 27 } } },
        { "NOT /* c */ LIKE", { { T_NOT, NULL_VALUE, 4 }, { T_LIKE, NULL_VALUE, 17 } } },
        // The byte 0x8D is a letter and white space: a word of it ties with
        // NOT LIKE, where the earlier rule wins, and a run of blanks takes it.
        { "NOT\x8DLIKE 1 \x8D 2",
          { { T_NOTLIKE, UNTOUCHED, 9 }, { T_USINT_LIT, "1", 11 }, { T_USINT_LIT, "2", 15 } } },
        { "'it''s' '' ''''",
          { { T_CHAR_STR_LIT, "'it's'", 8 }, { T_CHAR_STR_LIT, "''", 11 },
            { T_CHAR_STR_LIT, "'''", 16 } } },
        { "\"a\"\"b\" [a]]b] `a``b` \"\" [x\\y]",
          { { T_QIDENTIFIER, "a\"b", 7 }, { T_QIDENTIFIER, "a]b", 14 }, { T_QIDENTIFIER, "a`b", 21 },
            { T_QIDENTIFIER, "", 24 }, { T_QIDENTIFIER, "x\\y", 30 } } },
        { "[a[b]", { { '[', UNTOUCHED, 2 }, { T_IDENTIFIER, "a", 3 }, { T_QIDENTIFIER, "b", 6 } } },
        { "[select] \"select\" `select`",
          { { T_QIDENTIFIER, "select", 9 }, { T_QIDENTIFIER, "select", 18 },
            { T_QIDENTIFIER, "select", 27 } } },
        { "9223372036854775807 9223372036854775808 00000000000000000001",
          { { T_USINT_LIT, "9223372036854775807", 20 }, { T_DECNUM_LIT, "9223372036854775808", 40 },
            { T_DECNUM_LIT, "00000000000000000001", 61 } } },
        { "1. .5 1e5 1.e5 .5E-3",
          { { T_DECNUM_LIT, "1.", 3 }, { T_DECNUM_LIT, ".5", 6 }, { T_APPROX_NUM_LIT, "1e5", 10 },
            { T_APPROX_NUM_LIT, "1.e5", 15 }, { T_APPROX_NUM_LIT, ".5E-3", 21 } } },
        { "1e 0x1G 0x", { { T_USINT_LIT, "1", 2 }, { T_IDENTIFIER, "e", 3 }, { T_HEX_LIT, "0x1", 7 },
                          { T_IDENTIFIER, "G", 8 }, { T_HEX_LIT, "0x", 11 } } },
        { "sql_tsi_day SQL_TSI_FRAC_SECOND SQL_TSI_DAY2",
          { { T_TSIDATATYPE, "sql_tsi_day", 12 }, { T_TSIDATATYPE, "SQL_TSI_FRAC_SECOND", 32 },
            { T_IDENTIFIER, "SQL_TSI_DAY2", 45 } } },
        { "a -- note\nb", { { T_IDENTIFIER, "a", 2 }, { T_IDENTIFIER, "b", 12 } } },
        { "a /* x */ b ## note", { { T_IDENTIFIER, "a", 2 }, { T_IDENTIFIER, "b", 12 } } },
        { "a /* unterminated", { { T_IDENTIFIER, "a", 2 } } },
        { "--(* *)-- SVBEGIN svend",
          { { T_SVBEGIN, UNTOUCHED, 5 }, { T_SVEND, UNTOUCHED, 10 }, { T_SVBEGIN, NULL_VALUE, 18 },
            { T_SVEND, NULL_VALUE, 24 } } },
        { "SELECT /* c */ FROM", { { T_SELECT, NULL_VALUE, 7 }, { T_FROM, NULL_VALUE, 20 } } },
        { "a||b a|b", { { T_IDENTIFIER, "a", 2 }, { T_CONCAT, UNTOUCHED, 4 }, { T_IDENTIFIER, "b", 5 },
                        { T_IDENTIFIER, "a", 7 }, { T_INVALID_CHAR, UNTOUCHED, 8 },
                        { T_IDENTIFIER, "b", 9 } } },
        { "! # $ @ \\ ]",
          { { T_INVALID_CHAR, UNTOUCHED, 2 }, { T_INVALID_CHAR, UNTOUCHED, 4 },
            { T_INVALID_CHAR, UNTOUCHED, 6 }, { T_INVALID_CHAR, UNTOUCHED, 8 }, { '\\', UNTOUCHED, 10 },
            { ']', UNTOUCHED, 12 } } },
        { "<> != <= >= < > = ; ? ( ) , . : { } * / + -",
          { { T_NE, UNTOUCHED, 3 }, { T_NE, UNTOUCHED, 6 }, { T_LE, UNTOUCHED, 9 },
            { T_GE, UNTOUCHED, 12 }, { T_LT, UNTOUCHED, 14 }, { T_GT, UNTOUCHED, 16 },
            { T_EQ, UNTOUCHED, 18 }, { T_SEMICOLON, UNTOUCHED, 20 }, { '?', UNTOUCHED, 22 },
            { '(', UNTOUCHED, 24 }, { ')', UNTOUCHED, 26 }, { ',', UNTOUCHED, 28 },
            { '.', UNTOUCHED, 30 }, { ':', UNTOUCHED, 32 }, { '{', UNTOUCHED, 34 },
            { '}', UNTOUCHED, 36 }, { '*', UNTOUCHED, 38 }, { '/', UNTOUCHED, 40 },
            { '+', UNTOUCHED, 42 }, { '-', UNTOUCHED, 44 } } },
        { nul, { { T_IDENTIFIER, "a", 2 }, { T_INVALID_CHAR, UNTOUCHED, 3 }, { T_IDENTIFIER, "b", 4 } } },
        // Positions count bytes.
        { "n\xc3\xa9 x", { { T_IDENTIFIER, "n\xc3\xa9", 4 }, { T_IDENTIFIER, "x", 6 } } },
    };
    // All rows share one scanner, so a row also shows that the text before it, such as the
    // unterminated comment, leaves no state behind.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_tokens, scanner.Scan(row.m_text));
    }
}

TEST(PSScannerTest, VendorStringOpenersNeedTheCheckersFlag)
{
    TestSqlDataEngine engine;
    Scanner scanner(engine, false);
    // With the flag off the opening brace gives a negative code, which stops the scan before fn is
    // read. With the flag on, the same character is an ordinary '{' token in the test above.
    const std::vector<Token> brace = { { -2, UNTOUCHED, 2 } };
    EXPECT_EQ(brace, scanner.Scan("{fn x}"));
    const std::vector<Token> vendor = { { T_IDENTIFIER, "a", 2 }, { -2, UNTOUCHED, 7 } };
    EXPECT_EQ(vendor, scanner.Scan("a --(*"));
}

TEST(PSScannerTest, LimitAndNameErrorsComeFromTheScanner)
{
    TestSqlDataEngine engine;
    engine.SetLimit(Vireo::RUR::RUR_CONN_MAX_IDENTIFIER_LEN, 5);
    engine.SetLimit(Vireo::RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN, 5);
    Scanner scanner(engine);
    // Each text is just over the limit of 5 by the measure that applies to it. The name "ab""cde"
    // counts as the 6 bytes ab"cde, while the literal 'a''b' counts as the 6 bytes written,
    // although its content is only 3.
    const struct
    {
        const char* m_text;
        EngineTestHelpers::ExpectedError m_error;
    } rows[] = {
        // Identifier lengths count UTF-8 bytes: three letters, six bytes.
        { "\xc3\xa9\xc3\xa9\xc3\xa9",
          { "42000", SQL_ENGINE_ERROR, "MaxIdentifierLenExceeded", { "\xc3\xa9\xc3\xa9\xc3\xa9", "5" } } },
        { "abcdef", { "42000", SQL_ENGINE_ERROR, "MaxIdentifierLenExceeded", { "abcdef", "5" } } },
        // Keywords that carry their text are names too.
        { "DAYOFWEEK", { "42000", SQL_ENGINE_ERROR, "MaxIdentifierLenExceeded", { "DAYOFWEEK", "5" } } },
        // Quoted names are measured without their quotes and doubled ones.
        { "\"ab\"\"cde\"", { "42000", SQL_ENGINE_ERROR, "MaxIdentifierLenExceeded", { "ab\"cde", "5" } } },
        // Literals as written, quotes and doubled quotes included.
        { "'a''b'", { "42000", SQL_ENGINE_ERROR, "MaxCharLiteralLenExceeded", { "'a''b'", "5" } } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        ExpectError<SESqlErrorException>([&] { scanner.Scan(row.m_text); }, row.m_error);
    }
    // At the limits: accepted. Keywords without text are not measured.
    TestSqlDataEngine unlimited;
    // SQL_TSI_FOO has 11 bytes, so an engine on which no limits are set keeps the length check out
    // of this case. Unlike SQL_TSI_DAY2, which scans as an identifier, this name raises an error.
    Scanner unlimitedScanner(unlimited);
    ExpectError<SESqlErrorException>(
        [&] { unlimitedScanner.Scan("SQL_TSI_FOO"); },
        { "42000", SQL_ENGINE_ERROR, "InvalidSqlDataTypeSpecified", { "SQL_TSI_FOO" } });
    // The name is 8 bytes as written but 5 once unquoted, and the literal is 5 with its quotes.
    // This scan reuses the scanner that has just thrown for every row.
    const std::vector<Token> atLimits = { { T_QIDENTIFIER, "ab\"cd", 9 },
                                          { T_CHAR_STR_LIT, "'abc'", 15 },
                                          { T_DISTINCT, NULL_VALUE, 24 } };
    EXPECT_EQ(atLimits, scanner.Scan("\"ab\"\"cd\" 'abc' DISTINCT"));
}

TEST(PSScannerTest, TheLexerKeepsTheStatementAndTheLastToken)
{
    TestSqlDataEngine engine;
    Scanner scanner(engine);
    scanner.Scan("SELECT x");
    // Scan has already read up to the end of the text, so reaching the end does not replace the
    // last token.
    EXPECT_STREQ("x", scanner.GetBuilder().GetLexer().GetLastTokenFlexed());
    EXPECT_EQ("SELECT x", scanner.GetBuilder().GetLexer().GetTokens());
}

TEST(PSScannerTest, TheKeywordTableIsSortedAndNamesItsTokens)
{
    const PSKeywordTable::Entry* entries = PSKeywordTable::GetEntries();
    // Adding or removing a keyword means changing this count, and the count of 45 below if the
    // keyword carries its text.
    ASSERT_EQ(140u, PSKeywordTable::GetEntryCount());
    size_t carryingText = 0;
    for (size_t i = 0; i < PSKeywordTable::GetEntryCount(); ++i)
    {
        SCOPED_TRACE(entries[i].m_text);
        if (i > 0)
        {
            // Strictly less, so a duplicate word fails as well as a wrong order.
            EXPECT_LT(strcmp(entries[i - 1].m_text, entries[i].m_text), 0);
        }
        // Single characters such as '[' are returned as their own character code, so named tokens
        // need numbers above that range.
        EXPECT_GE(entries[i].m_token, 258);
        EXPECT_LE(entries[i].m_token, 416);
        carryingText += entries[i].m_carriesText ? 1 : 0;
        // Compares addresses: the lookup has to return the table's own entry, not an equal one.
        EXPECT_EQ(&entries[i], PSKeywordTable::Find(entries[i].m_text, strlen(entries[i].m_text)));
    }
    EXPECT_EQ(45u, carryingText);
    const struct
    {
        const char* m_word;
        int m_token;
    } rows[] = {
        { "select", T_SELECT }, { "Stddev_Pop", T_STDDEV_POP }, { "CONSTRAINT", T_CONSTRAINT },
        { "some", T_SOME }, { "SELECTED", 0 }, { "selec", 0 }, { "", 0 },
        // ASCII letters only: a dotless i does not make "LIMIT".
        { "L\xc4\xb1MIT", 0 }, { "SEL\0CT", 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_word);
        const PSKeywordTable::Entry* found = PSKeywordTable::Find(row.m_word, strlen(row.m_word));
        EXPECT_EQ(row.m_token, (nullptr == found) ? 0 : found->m_token);
    }
    // The row above measures its word with strlen and so looks up only SEL. Here all six bytes are
    // passed, zero byte included.
    EXPECT_EQ(nullptr, PSKeywordTable::Find("SEL\0CT", 6));

    // Words of escapes and interval names compare the same way; only the
    // in_length bytes of the first word count.
    const struct
    {
        const char* m_word;
        size_t m_length;
        const char* m_other;
        bool m_same;
    } words[] = {
        { "vendor", 6, "Vendor", true },     { "MICROSOFT", 9, "MicroSoft", true },
        { "ODBCX", 4, "ODBC", true },        { "ODBC", 4, "ODBCX", false },
        { "Vend0r", 6, "Vendor", false },    { "\xc9t", 2, "\xe9t", false },
        { "", 0, "", true },                 { "[", 1, "{", false },
    };
    for (const auto& row : words)
    {
        SCOPED_TRACE(row.m_other);
        EXPECT_EQ(row.m_same, PSKeywordTable::IsSameWord(row.m_word, row.m_length, row.m_other));
    }
}

/*
 * Tests interval literals from the facade down to the generated scanner. A table of texts with
 * their expected outcome drives CheckCase, once with a new facade per row and once with a single
 * facade for all rows, so that state left by one parse would disturb the next. The remaining tests
 * look below the facade: at the lifetime of the value text, the tracked allocations, the error
 * callback, the assertions of the parser context and the failure paths of the scanner's buffer
 * functions.
 */
#include "Support/IntervalParser.h"
#include "Support/IntervalParserFacade.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "IntervalScanner.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/vireo_wstring.h"
#include "tools.h"

using namespace Vireo::Support;

namespace
{
    enum Outcome
    {
        LITERAL,     // Parse returns true
        NOT_LITERAL, // Parse returns false, throws nothing
        OVERFLOW     // NumberConversionOutOfRangeException "StrToNumConvFailedOverflow"
    };

    // The helpers below fill this aggregate by position, so the order of its members must match
    // their braces.
    struct LiteralCase
    {
        const char* m_name;
        std::string m_text;
        Outcome m_outcome;
        vireo_int32 m_type;
        bool m_negative;
        vireo_int32 m_leading;
        bool m_hasLeading;
        vireo_int16 m_fractional;
        bool m_hasFractional;
        // The value text, or for OVERFLOW the exception's parameter.
        std::string m_value;
    };

    // GoogleTest finds this operator by argument-dependent lookup and prints a parameter by its
    // name instead of its raw bytes.
    std::ostream& operator<<(std::ostream& out, const LiteralCase& in_case)
    {
        return out << in_case.m_name;
    }

    LiteralCase Literal(const char* in_name, std::string in_text, vireo_int32 in_type,
                        bool in_negative, vireo_int32 in_leading, bool in_hasLeading,
                        vireo_int16 in_fractional, bool in_hasFractional, std::string in_value)
    {
        return { in_name, std::move(in_text), LITERAL, in_type, in_negative, in_leading,
                 in_hasLeading, in_fractional, in_hasFractional, std::move(in_value) };
    }

    // The zeros are placeholders: CheckCase does not compare these members when the text is no
    // literal.
    LiteralCase NotLiteral(const char* in_name, std::string in_text)
    {
        return { in_name, std::move(in_text), NOT_LITERAL, 0, false, 0, false, 0, false, "" };
    }

    // in_digits is the number as the exception should quote it, not the whole text.
    LiteralCase Overflow(const char* in_name, std::string in_text, std::string in_digits)
    {
        return { in_name, std::move(in_text), OVERFLOW, 0, false, 0, false, 0, false,
                 std::move(in_digits) };
    }

    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid for both users.
    const std::vector<LiteralCase>& Cases()
    {
        // Unstated precisions still carry defaults with their flag false: leading 2, fractional 6
        // if the interval ends in seconds and 0 otherwise. Type -1 marks a text that fits the
        // grammar although its pair of fields names no interval type. Texts with a NUL need an
        // explicit length, 22 and 17, or std::string would stop at it. 65542 is 65536 + 6, so
        // cutting it to sixteen bits would yield a plausible 6 instead of an overflow.
        static const std::vector<LiteralCase> s_cases = {
            Literal("YearToMonth", "INTERVAL '1-2' YEAR TO MONTH", 2, false, 2, false, 0, false, "1-2"),
            Literal("EscapeNegativeDayPrecision", "{interval -'5' day(3)}", 3, true, 3, true, 0, false, "5"),
            Literal("DayToSecondFraction", "INTERVAL '1 2:03:04.5' DAY TO SECOND(3)", 9, false, 2, false, 3, true, "1 2:03:04.5"),
            Literal("SecondBothPrecisions", "INTERVAL '5' SECOND(4,2)", 6, false, 4, true, 2, true, "5"),
            Literal("SecondLeadingOnly", "INTERVAL '5' SECOND(4)", 6, false, 4, true, 6, false, "5"),
            Literal("SecondDefaults", "INTERVAL +'5' SECOND", 6, false, 2, false, 6, false, "5"),
            Literal("HourToSecondDefaults", "INTERVAL '1:2:3' HOUR(5) TO SECOND", 11, false, 5, true, 6, false, "1:2:3"),
            Literal("NoSeparators", "INTERVAL'5'MINUTE", 5, false, 2, false, 0, false, "5"),
            Literal("KeywordsRunTogether", "INTERVAL '1' DAYTOHOUR", 7, false, 2, false, 0, false, "1"),
            Literal("TabAndLineFeed", "\tinterval\n'7'\nMiNuTe to second(0)\n", 12, false, 2, false, 0, true, "7"),
            Literal("DoubledQuotesKept", "INTERVAL 'it''s' DAY", 3, false, 2, false, 0, false, "it''s"),
            Literal("EmptyValue", "INTERVAL '' DAY", 3, false, 2, false, 0, false, ""),
            Literal("HighByteInsideQuotes", "INTERVAL '\xE9' DAY", 3, false, 2, false, 0, false, "\xE9"),
            Literal("LeadingZeroPrecision", "INTERVAL '1' DAY(00)", 3, false, 0, true, 0, false, "1"),
            Literal("LargestLeading", "INTERVAL '1' HOUR(2147483647)", 4, false, 2147483647, true, 0, false, "1"),
            Literal("LargestFractional", "INTERVAL '5' SECOND(2,32767)", 6, false, 2, true, 32767, true, "5"),
            Literal("NulEndsInput", std::string("INTERVAL '1' YEAR\0junk", 22), 1, false, 2, false, 0, false, "1"),
            Literal("MonthToYearNoType", "INTERVAL '1' MONTH TO YEAR", -1, false, 2, false, 0, false, "1"),
            Literal("DayToDayNoType", "INTERVAL '1' DAY TO DAY", -1, false, 2, false, 0, false, "1"),
            NotLiteral("EndSecondTwoPrecisions", "INTERVAL '1' DAY TO SECOND(2,3)"),
            NotLiteral("EndFieldPrecision", "INTERVAL '1' YEAR TO MONTH(3)"),
            NotLiteral("SecondStartsPair", "INTERVAL '1' SECOND TO MINUTE"),
            NotLiteral("MisspeltKeyword", "INTERVAL '1' DAYS"),
            NotLiteral("NoIntervalKeyword", "'1' DAY"),
            NotLiteral("NoQualifier", "INTERVAL '1'"),
            NotLiteral("NoClosingBrace", "{INTERVAL '1' DAY"),
            NotLiteral("TrailingText", "INTERVAL '1' DAY x"),
            NotLiteral("CarriageReturnIsNoSpace", "INTERVAL '1' DAY\r"),
            NotLiteral("HighByteOutsideQuotes", "INTERVAL\xA0'1' DAY"),
            NotLiteral("NulInsideQuotes", std::string("INTERVAL '1\0' DAY", 17)),
            NotLiteral("Empty", ""),
            Overflow("LeadingOverflow", "INTERVAL '1' DAY(2147483648)", "2147483648"),
            Overflow("FractionalPastSixteenBits", "INTERVAL '5' SECOND(2,65542)", "65542"),
            Overflow("EndFractionalPastSixteenBits", "INTERVAL '1' DAY TO SECOND(65542)", "65542"),
            Overflow("FractionalPastInt16", "INTERVAL '1' MINUTE TO SECOND(32768)", "32768"),
        };
        return s_cases;
    }

    // Parses one case and checks everything it states.
    void CheckCase(IntervalParserFacade& io_facade, const LiteralCase& in_case)
    {
        // Two tests share this function; the trace adds the row's name to each failure.
        SCOPED_TRACE(in_case.m_name);
        IntervalData data;
        if (OVERFLOW == in_case.m_outcome)
        {
            // The overflow is checked apart because no parse result exists to compare; data is not
            // looked at afterwards.
            try
            {
                io_facade.Parse(in_case.m_text, data);
                ADD_FAILURE() << "no exception";
            }
            catch (const NumberConversionOutOfRangeException& e)
            {
                const LocalizableDiagnostic& diag = e.GetLocalizableDiagnostic();
                EXPECT_EQ("StrToNumConvFailedOverflow", diag.GetMessageKey().GetAsUTF8());
                // An ASSERT, since the next check indexes the first parameter.
                ASSERT_EQ(1u, diag.GetMessageParameters().size());
                EXPECT_EQ(in_case.m_value,
                          diag.GetMessageParameters()[0].GetStringForLogging().GetAsUTF8());
            }
            return;
        }

        const bool parsed = io_facade.Parse(in_case.m_text, data);
        // A wrong verdict ends the check here, as the members below mean nothing without a
        // literal.
        ASSERT_EQ(LITERAL == in_case.m_outcome, parsed);
        if (!parsed)
        {
            // A rejected text must not leave a value behind, even if its quoted part was read
            // before the error, as in INTERVAL '1' DAYS.
            EXPECT_FALSE(data.m_intervalString);
            return;
        }
        EXPECT_EQ(in_case.m_type, data.m_intervalType);
        EXPECT_EQ(in_case.m_negative, data.m_isNegative);
        EXPECT_EQ(in_case.m_leading, data.m_leadingPrecision);
        EXPECT_EQ(in_case.m_hasLeading, data.m_hasLeadingPrecision);
        EXPECT_EQ(in_case.m_fractional, data.m_fractionalPrecision);
        EXPECT_EQ(in_case.m_hasFractional, data.m_hasFractionalPrecision);
        // Must stop on an unset value, because the next line dereferences it.
        ASSERT_TRUE(data.m_intervalString);
        EXPECT_EQ(in_case.m_value, std::string(*data.m_intervalString));
    }

    class IntervalLiteralTest : public ::testing::TestWithParam<LiteralCase>
    {
    };

    TEST_P(IntervalLiteralTest, ParsesAsTabled)
    {
        // A new facade per row keeps the rows independent: a failure here is the row's own,
        // whereas a failure only in the shared-facade test points to leftover state.
        IntervalParserFacade facade;
        CheckCase(facade, GetParam());
    }

    // The row names become part of the test names, so they must be unique and consist of letters
    // and digits.
    INSTANTIATE_TEST_SUITE_P(Literals, IntervalLiteralTest, ::testing::ValuesIn(Cases()),
                             [](const ::testing::TestParamInfo<LiteralCase>& in_info)
                             { return std::string(in_info.param.m_name); });

    // Failures and exceptions leave nothing behind: the same table, twice and
    // in a row through one facade and one parser, gives the same results.
    TEST(IntervalParserFacadeTest, OneFacadeParsesEveryLiteralInTurn)
    {
        IntervalParserFacade facade;
        IntervalParser* const parser = facade.GetParser();
        // The overflow rows stand last in the table. Only the second round therefore parses a
        // valid literal directly after an exception.
        for (int round = 0; round < 2; ++round)
        {
            for (const LiteralCase& c : Cases())
            {
                CheckCase(facade, c);
            }
        }
        // The facade must have kept its parser throughout instead of replacing it after a failure.
        EXPECT_EQ(parser, facade.GetParser());
    }

    TEST(IntervalParserFacadeTest, ValueTextLivesInTheParserUntilTheNextParse)
    {
        IntervalParserFacade facade;
        IntervalData first;
        std::string text = "INTERVAL 'abc' DAY";
        ASSERT_TRUE(facade.Parse(text, first));
        // The caller's text may change: the value text is the parser's copy.
        text.assign(text.size(), 'x');
        EXPECT_EQ("abc", std::string(*first.m_intervalString));

        // From here on first is no longer read, since its text is only good until the next parse.
        IntervalData second;
        ASSERT_TRUE(facade.Parse("INTERVAL 'defgh' DAY", second));
        EXPECT_EQ("defgh", std::string(*second.m_intervalString));
    }

    TEST(IntervalParserTest, ScannerMemoryComesFromTheTrackedAllocator)
    {
        // Nothing is parsed before the first count, so it covers what constructing the parser
        // allocates.
        IntervalParser parser;
        const TrackedMallocWrapper& allocator = parser.GetContext().m_allocator;
        // The scanner's own state.
        EXPECT_LE(1u, allocator.GetAllocatedBlockCount());

        IntervalData data;
        ASSERT_TRUE(parser.Parse("INTERVAL '1' DAY", data));
        // The first parse adds the buffer stack; each parse's buffer state goes again.
        const vireo_size_t warm = allocator.GetAllocatedBlockCount();
        // One syntax error and one overflow follow the warm-up, so both ways of leaving a parse
        // early are compared with the warm count.
        ASSERT_FALSE(parser.Parse("INTERVAL '1' DAYS", data));
        EXPECT_THROW(parser.Parse("INTERVAL '1' DAY(99999999999)", data),
                     NumberConversionOutOfRangeException);
        EXPECT_EQ(warm, allocator.GetAllocatedBlockCount());
    }

    TEST(IntervalParserErrorTest, OnlySyntaxErrorsAreSilent)
    {
        IntervalParserContext context;
        // This exact message returns normally. The second row below starts with the same words and
        // must still throw, so comparing only the beginning would not do.
        EXPECT_NO_THROW(vireo_interval_parser_error(&context, "syntax error"));

        const struct
        {
            const char* m_message;
            const char* m_expected;
        } cases[] = {
            { "memory exhausted",
              "Vireo::Support::IntervalParser::Parse() failed: memory exhausted" },
            // The message is UTF-8, whatever the application encoding.
            { "syntax error\xC3\xA9", "Vireo::Support::IntervalParser::Parse() failed: syntax error\xC3\xA9" },
        };
        for (const auto& c : cases)
        {
            try
            {
                vireo_interval_parser_error(&context, c.m_message);
                ADD_FAILURE() << "no exception for " << c.m_message;
            }
            catch (const vireo_wstring& e)
            {
                // The exception object is the string itself and not a class derived from
                // std::exception.
                EXPECT_EQ(c.m_expected, e.GetAsUTF8());
            }
        }
    }

    // Runs the call and returns the text of its runtime_error, or an empty string if nothing was
    // thrown. Searching the empty string yields npos, so a missing exception fails the callers'
    // comparisons with position 0.
    std::string AssertionText(const std::function<void()>& in_call)
    {
        try
        {
            in_call();
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        return "";
    }

    TEST(IntervalParserContextTest, BrokenInvariantsThrowNamingTheirSource)
    {
        IntervalParserContext context;
        // Position 0 means that the text starts with the function and its source. What follows the
        // colon is left open, so the test does not depend on it.
        EXPECT_EQ(0u, AssertionText([&] { context.GetIntervalData(); })
                          .find("Assertion Failed at GetIntervalData:Include/IntervalParserContext:"));
        EXPECT_NE(std::string::npos,
                  AssertionText([&] { context.GetIntervalData(); }).find(": m_intervalData"));

        // Each row breaks a precondition of the token. A default string_view has null data. A lone
        // quote is both first and last character and would pass the quote check, so the size has
        // to be tested too. The last two rows lack one quote each, at the end and at the start.
        const struct
        {
            std::string_view m_token;
            bool m_valueAlreadySet;
            const char* m_condition;
        } cases[] = {
            { std::string_view(), false, "in_intervalString.data()" },
            { "'a'", true, "!m_intervalString" },
            { "'", false, "in_intervalString.size() >= 2" },
            { "'ab", false, "('\\'' == in_intervalString[0]) && ('\\'' == in_intervalString[in_intervalString.size() - 1])" },
            { "ab'", false, "('\\'' == in_intervalString[0])" },
        };
        for (const auto& c : cases)
        {
            // A context of its own per row: a value kept from an earlier row would trip the
            // condition !m_intervalString instead of the one expected.
            IntervalParserContext local;
            if (c.m_valueAlreadySet)
            {
                // The first token is accepted, so the second call finds a value already set.
                local.OnIntervalStringParsed("'x'");
            }
            const std::string what =
                AssertionText([&] { local.OnIntervalStringParsed(c.m_token); });
            EXPECT_EQ(0u, what.find("Assertion Failed at OnIntervalStringParsed:Include/IntervalParserContext:"))
                << what;
            EXPECT_NE(std::string::npos, what.find(c.m_condition)) << what;
        }

        // The outer context has only failed in GetIntervalData so far and must still accept a
        // token. Just the enclosing quotes go; the doubled quote inside stays doubled.
        context.OnIntervalStringParsed("'it''s'");
        EXPECT_EQ("it''s", std::string(*context.m_intervalString));
    }

    // flex's own failure handler would end the process; here it throws its
    // message, named after the prefixed function.
    TEST(IntervalScannerTest, BufferFailuresThrowTheirMessage)
    {
        IntervalParserContext context;
        // Cleared first, so that EINVAL can only come from the call below.
        errno = 0;
        EXPECT_EQ(1, vireo_interval_parser_lex_init_extra(&context, nullptr));
        EXPECT_EQ(EINVAL, errno);

        void* scanner = nullptr;
        ASSERT_EQ(0, vireo_interval_parser_lex_init_extra(&context, &scanner));
        EXPECT_EQ(&context, vireo_interval_parser_get_extra(scanner));

        // Tracing makes the throw leave a line on stderr, which is captured from here on.
        Vireo::vireo_trace_mode = 1;
        ::testing::internal::CaptureStderr();
        // Only the pointer is copied out of the handler, so the text it points to has to outlive
        // the exception object.
        const char* thrown = nullptr;
        try
        {
            // No text has been given to the scanner yet, so there is no buffer whose line could be
            // set.
            vireo_interval_parser_set_lineno(3, scanner);
        }
        catch (const char* e)
        {
            thrown = e;
        }
        // Capture and trace mode are undone before the first ASSERT; leaving the test earlier
        // would keep them on for the tests that follow.
        const std::string trace = ::testing::internal::GetCapturedStderr();
        Vireo::vireo_trace_mode = 0;

        ASSERT_NE(nullptr, thrown);
        EXPECT_STREQ("vireo_interval_parser_set_lineno called with no buffer", thrown);
        EXPECT_NE(std::string::npos,
                  trace.find("Throwing: \"vireo_interval_parser_set_lineno called with no buffer\""))
            << trace;

        // flex scans a caller's buffer in place only if its last two bytes are NUL. One byte
        // cannot hold both, and the second array ends in 'b'; either is refused with a null result
        // instead of a throw.
        char tooShort[1] = { 0 };
        EXPECT_EQ(nullptr, vireo_interval_parser__scan_buffer(tooShort, 1, scanner));
        char unterminated[3] = { 'a', 0, 'b' };
        EXPECT_EQ(nullptr, vireo_interval_parser__scan_buffer(unterminated, 3, scanner));

        // The scanner takes its memory from the context, so it has to be destroyed while the
        // context exists. A count of 0 shows that the failed calls kept nothing either.
        EXPECT_EQ(0, vireo_interval_parser_lex_destroy(scanner));
        EXPECT_EQ(0u, context.m_allocator.GetAllocatedBlockCount());
    }
}

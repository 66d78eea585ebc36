/*
 * Pins down how vireo_wstring searches and replaces with regular expressions through ICU, covering
 * flags, out-parameters, null strings, assertions and raised errors. The Match and Replace tests
 * feed tables of UTF-8 literals, turned into strings by U8, to RegexMatch and RegexReplace.
 * RegexMatch reports through a start and a length passed by reference, while RegexReplace edits
 * the string in place and returns it. The failure tests separate broken preconditions
 * (ExpectAssertion) from errors ICU reports (ExpectSupportError), then check what the target still
 * holds. The last test changes the global trace mode and has to put it back.
 */
#include <string>

#include <gtest/gtest.h>

#include "Support/isolated/WStringTestUtils.h"
#include "Support/vireo_wstring.h"
#include "vireotrace.h"

using namespace Vireo::Support;
using VireoTest::ExpectAssertion;
using VireoTest::ExpectSupportError;
using VireoTest::U8;

namespace
{
    const vireo_uint32 CI = vireo_wstring::VIREO_REGEX_CASE_INSENSITIVE;
    const vireo_uint32 ML = vireo_wstring::VIREO_REGEX_MULTILINE;
    const vireo_uint32 DOTALL = vireo_wstring::VIREO_REGEX_DOTALL;
    const vireo_uint32 COMMENTS = vireo_wstring::VIREO_REGEX_COMMENTS;
    const vireo_uint32 FIRST = vireo_wstring::VIREO_REGEX_REPLACE_FIRST_ONLY;

    TEST(vireo_wstringRegexTest, FlagValues)
    {
        // The four matching flags together make up exactly the valid mask. FIRST lies outside that
        // mask, so RegexReplace accepts it but RegexMatch asserts on it.
        EXPECT_EQ(0x2Eu, CI | ML | DOTALL | COMMENTS);
        EXPECT_EQ(0x2Eu, vireo_wstring::VIREO_REGEX_VALID_FLAGS);
        EXPECT_EQ(0x80000000u, FIRST);
    }

    TEST(vireo_wstringRegexTest, Match)
    {
        // The length starts at -7: a miss leaves both out-parameters as they were.
        const struct
        {
            const char* m_pattern;
            const char* m_subject;
            // Index in code units where the search begins. With "ab" on "xabyab", a start of 2
            // skips the match at 1 and finds the one at 4.
            vireo_int32 m_start;
            vireo_uint32 m_flags;
            bool m_found;
            vireo_int32 m_startAfter;
            // A match may be empty: "x*" on "abc" from 1 succeeds with length 0, so a zero length
            // does not mean a miss. The returned bool tells the two apart.
            vireo_int32 m_lengthAfter;
        } cases[] = {
            {"ab", "xaby", 0, 0, true, 1, 2},
            {"ab", "xabyab", 2, 0, true, 4, 2},
            {"ab", "xaby", 4, 0, false, 4, -7},
            {"ab", "xAbY", 0, 0, false, 0, -7},
            {"ab", "xAbY", 0, CI, true, 1, 2},
            {"^b$", "a\nb\nc", 0, 0, false, 0, -7},
            {"^b$", "a\nb\nc", 0, ML, true, 2, 1},
            {"a.c", "a\nc", 0, 0, false, 0, -7},
            {"a.c", "a\nc", 0, DOTALL, true, 0, 3},
            {"a b # spaces and comments are ignored", "xab", 0, COMMENTS, true, 1, 2},
            {"x*", "abc", 1, 0, true, 1, 0},
            // Positions are code units: the pair before the match counts twice.
            {"b", "\xF0\x9F\x98\x80" "b", 0, 0, true, 2, 1},
            {"ab", nullptr, 0, 0, false, 0, -7},
        };
        for (const auto& c : cases)
        {
            const vireo_wstring subject =
                (nullptr == c.m_subject) ? vireo_wstring() : U8(c.m_subject);
            // RegexMatch takes the start as input and overwrites it on a hit, so each case works
            // on its own copy.
            vireo_int32 start = c.m_start;
            vireo_int32 length = -7;
            const bool found = subject.RegexMatch(U8(c.m_pattern), start, length, c.m_flags);
            EXPECT_EQ(c.m_found, found) << c.m_pattern << " from " << c.m_start;
            EXPECT_EQ(c.m_startAfter, start) << c.m_pattern << " from " << c.m_start;
            EXPECT_EQ(c.m_lengthAfter, length) << c.m_pattern << " from " << c.m_start;
        }
    }

    TEST(vireo_wstringRegexTest, Replace)
    {
        const struct
        {
            const char* m_pattern;
            const char* m_replacement;
            // Without FIRST the replacement applies to each match, so "baaca" becomes "b-c-". With
            // FIRST it stops after one and gives "b-ca".
            vireo_uint32 m_flags;
            const char* m_subject;
            const char* m_expected; // nullptr: the null string
        } cases[] = {
            {"a+", "-", 0, "baaca", "b-c-"},
            {"a+", "-", FIRST, "baaca", "b-ca"},
            {"(\\w+)@(\\w+)", "$2 at $1", 0, "me@here you@there", "here at me there at you"},
            {"(\\w+)@(\\w+)", "$2 at $1", FIRST, "me@here you@there", "here at me you@there"},
            {"A", "x", CI, "aAa", "xxx"},
            {"^x", "y", ML, "x\nx", "y\ny"},
            {"^x", "y", 0, "x\nx", "y\nx"},
            // A backslash quotes the next character of the replacement.
            {"a", "\\$1", 0, "bab", "b$1b"},
            // Bits outside the valid flags are ignored here.
            {"a", "b", 0x10, "aa", "bb"},
            {"a", "b", 0x10 | FIRST, "aa", "ba"},
            {"z", "y", 0, "abc", "abc"},
            {"a", "", 0, "banana", "bnn"},
            {"a", "b", 0, nullptr, nullptr},
        };
        for (const auto& c : cases)
        {
            vireo_wstring subject = (nullptr == c.m_subject) ? vireo_wstring() : U8(c.m_subject);
            vireo_wstring& returned = subject.RegexReplace(U8(c.m_pattern), U8(c.m_replacement),
                                                           c.m_flags);
            // The call returns a reference to the string it was made on, not to a copy, so calls
            // can be chained.
            EXPECT_EQ(&subject, &returned);
            // Null is checked by itself because GetAsUTF8 turns a null string into "", which would
            // hide a null that had become empty.
            if (nullptr == c.m_expected)
            {
                EXPECT_TRUE(subject.IsNull()) << c.m_pattern;
            }
            else
            {
                EXPECT_EQ(c.m_expected, subject.GetAsUTF8()) << c.m_pattern << " on " << c.m_subject;
            }
        }
    }

    TEST(vireo_wstringRegexTest, Assertions)
    {
        const vireo_wstring subject = U8("xaby");
        vireo_int32 start = 0;
        vireo_int32 length = 0;
        // 0x10 is not part of the 0x2E mask. RegexReplace ignores the same bit, so the two methods
        // differ in how strict they are.
        ExpectAssertion([&]() { subject.RegexMatch(U8("ab"), start, length, 0x10); },
                        "!(in_flags & (~VIREO_REGEX_VALID_FLAGS))");
        ExpectAssertion([&]() { subject.RegexMatch(U8("ab"), start, length, FIRST); },
                        "!(in_flags & (~VIREO_REGEX_VALID_FLAGS))");
        ExpectAssertion([&]() { subject.RegexMatch(vireo_wstring(), start, length); },
                        "!in_regexPattern.IsNull()");
        vireo_wstring target = U8("a");
        ExpectAssertion([&]() { target.RegexReplace(vireo_wstring(), U8("b")); },
                        "!in_regexPattern.IsNull()");
        // The assertion fires before the target is touched.
        EXPECT_EQ("a", target.GetAsUTF8());
    }

    TEST(vireo_wstringRegexTest, ICUFailuresRaiseICURegexError)
    {
        const vireo_wstring subject = U8("xaby");
        vireo_int32 start = 0;
        vireo_int32 length = 0;
        ExpectSupportError([&]() { subject.RegexMatch(U8("("), start, length); }, "ICURegexError",
                           {"("});
        // The pattern is checked before the null string is looked at.
        ExpectSupportError([&]() { vireo_wstring().RegexMatch(U8("[a"), start, length); },
                           "ICURegexError", {"[a"});
        // A start outside [0, length] is ICU's to refuse.
        start = 5;
        // The subject has four units, so 4 is the last start allowed (the Match table uses it) and
        // 5 is the first one refused.
        ExpectSupportError([&]() { subject.RegexMatch(U8("a"), start, length); }, "ICURegexError",
                           {"a"});
        start = -1;
        ExpectSupportError([&]() { subject.RegexMatch(U8("a"), start, length); }, "ICURegexError",
                           {"a"});

        vireo_wstring target = U8("abc");
        ExpectSupportError([&]() { target.RegexReplace(U8("("), U8("x")); }, "ICURegexError",
                           {"("});
        EXPECT_EQ("abc", target.GetAsUTF8());
        vireo_wstring nullTarget;
        // A bad pattern raises an error even when there is no text to search, and the null target
        // must not turn into an empty string.
        ExpectSupportError([&]() { nullTarget.RegexReplace(U8("("), U8("x")); }, "ICURegexError",
                           {"("});
        EXPECT_TRUE(nullTarget.IsNull());
        // A group the pattern does not have fails while replacing.
        ExpectSupportError([&]() { target.RegexReplace(U8("b"), U8("$3")); }, "ICURegexError",
                           {"b"});
        // Here the pattern compiles and matches, so the error comes late, yet the target must
        // still hold its old text.
        EXPECT_EQ("abc", target.GetAsUTF8());
    }

    TEST(vireo_wstringRegexTest, ICUFailureIsTracedWithItsName)
    {
        // The mode is a global, so it is saved here and restored below; otherwise later tests in
        // the same process would run with tracing on.
        const int savedMode = Vireo::vireo_trace_mode;
        Vireo::vireo_trace_mode = 1;
        testing::internal::CaptureStderr();
        vireo_wstring target = U8("abc");
        // EXPECT_THROW does not end the test when it fails, so the capture is still closed and the
        // mode still restored.
        EXPECT_THROW(target.RegexReplace(U8("("), U8("x")), ErrorException);
        const std::string trace = testing::internal::GetCapturedStderr();
        Vireo::vireo_trace_mode = savedMode;
        // The trace must carry ICU's symbolic error name, not just a number.
        EXPECT_NE(std::string::npos, trace.find("ICURegexError = U_REGEX_MISMATCHED_PAREN"))
            << trace;
    }
}

/*
 * Exercises SafeRegex, a wrapper over ICU's regular expressions, through its cycle of
 * construction, SetText, a search with Find or LookingAt, and queries for group positions.
 * Positions count UTF-16 code units and ends are exclusive, so the end of one match can serve as
 * the start of the next search. ICU failures must arrive as a SupportException whose parameters
 * name the ICU call and its status. Further tests cover copies, the backtracking stack limit and a
 * work budget shared between expressions.
 */
#include <unicode/uregex.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/SafeRegex.h"
#include "Support/SupportException.h"
#include "ThreadTestUtils.h"
#include "support/Watchdog.h"

using Vireo::Support::SafeRegex;
using Vireo::Support::SupportException;
using Vireo::Support::vireo_wstring;
using ThreadTestUtils::Key;
using ThreadTestUtils::Param;

namespace
{
    // Group spans of the first match: start and end, or -1 and -1 when the
    // group took no part.
    struct Span
    {
        // Counted in UTF-16 code units, not UTF-8 bytes: U+1F600 takes 4 bytes in the source text
        // but 2 units, so the "bb" after it spans 2 to 4.
        vireo_int32 m_start;
        vireo_int32 m_end;
    };

    struct FindCase
    {
        const char* m_name;
        const char* m_pattern;
        vireo_uint32 m_flags;
        const char* m_text;
        vireo_int32 m_from;
        bool m_found;
        // Left empty when no match is expected, which skips the group queries, as there is no
        // match to ask about.
        std::vector<Span> m_groups; // group 0 first
    };

    // Checks the whole error: the message key, the state, and the two parameters, which are the
    // ICU function first and the status name second.
    void ExpectICUError(const SupportException& in_exception, const char* in_function,
                        const char* in_status)
    {
        EXPECT_EQ("ICUError", Key(in_exception));
        EXPECT_EQ(Vireo::Support::DIAG_GENERAL_ERROR, in_exception.GetStateKey());
        EXPECT_EQ(in_function, Param(in_exception, 0));
        EXPECT_EQ(in_status, Param(in_exception, 1));
    }
}

TEST(SafeRegex, FindReportsWhetherAndWhereTheGroupsMatched)
{
    const FindCase cases[] = {
        {"second alternative", "(a)|(b)", 0, "b", 0, true, {{0, 1}, {-1, -1}, {0, 1}}},
        {"first alternative", "(a)|(b)", 0, "xa", 0, true, {{1, 2}, {1, 2}, {-1, -1}}},
        {"from the end", "(a)|(b)", 0, "b", 1, false, {}},
        {"from an index past a match", "(a)|(b)", 0, "bxa", 1, true, {{2, 3}, {2, 3}, {-1, -1}}},
        {"case matters by default", "abc", 0, "xABC", 0, false, {}},
        {"case-insensitive", "abc", UREGEX_CASE_INSENSITIVE, "xABC", 0, true, {{1, 4}}},
        {"free-spacing and case-insensitive", "a b  c # note",
         UREGEX_CASE_INSENSITIVE | UREGEX_COMMENTS, "ABC", 0, true, {{0, 3}}},
        {"code units beyond the BMP", "(b+)", 0, "\xF0\x9F\x98\x80" "bb", 0, true,
         {{2, 4}, {2, 4}}},
        {"empty text", "a?", 0, "", 0, true, {{0, 0}}},
    };
    for (const FindCase& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        SafeRegex regex(test.m_pattern, test.m_flags);
        // Held in a variable rather than passed as a temporary, so that the text is alive for the
        // search and the group queries.
        const vireo_wstring text(test.m_text, VIREO_NTS, Vireo::Support::ENC_UTF8);
        regex.SetText(text);
        // A wrong answer ends the whole test, because the group queries below rely on the expected
        // outcome.
        ASSERT_EQ(test.m_found, regex.Find(test.m_from));
        for (size_t group = 0; group < test.m_groups.size(); ++group)
        {
            SCOPED_TRACE(group);
            const vireo_int32 g = static_cast<vireo_int32>(group);
            EXPECT_EQ(test.m_groups[group].m_start, regex.GetGroupStart(g));
            EXPECT_EQ(test.m_groups[group].m_end, regex.GetGroupEnd(g));
            EXPECT_EQ(-1 != test.m_groups[group].m_start, regex.HasGroup(g));
        }
    }
}

TEST(SafeRegex, FindFromTheEndOfEachMatchWalksThroughTheText)
{
    SafeRegex regex("[0-9]+", 0);
    const vireo_wstring text("a1b22c333");
    regex.SetText(text);
    std::vector<std::pair<vireo_int32, vireo_int32>> matches;
    // Starts at 0, then continues from 2, 5 and 9, the ends of the three matches; the search from
    // 9, the end of the text, finds nothing and stops the loop. This ends only because the pattern
    // needs at least one digit: a pattern that can match nothing could stay at the same index
    // forever.
    for (vireo_int32 from = 0; regex.Find(from); from = regex.GetGroupEnd(0))
    {
        matches.emplace_back(regex.GetGroupStart(0), regex.GetGroupEnd(0));
    }
    const std::vector<std::pair<vireo_int32, vireo_int32>> expected = {{1, 2}, {3, 5}, {6, 9}};
    EXPECT_EQ(expected, matches);
    // ICU's -1 searches the whole text again.
    EXPECT_TRUE(regex.Find(-1));
    EXPECT_EQ(1, regex.GetGroupStart(0));
}

TEST(SafeRegex, AMatchMayBacktrackFarBeyondICUsDefaultLimit)
{
    // ICU's default of 8,000,000 bytes overflows after about 200,000
    // repetitions of this group.
    const int REPETITIONS = 500000;
    EXPECT_EQ(1070000000, SafeRegex::MATCH_STACK_LIMIT);
    SafeRegex regex("^(a|b)*c", 0);
    const vireo_wstring text(std::string(REPETITIONS, 'a') + "c");
    regex.SetText(text);
    // By the figures above a repetition costs about 40 bytes, so 500,000 need some 20 MB: more
    // than ICU's default, far less than MATCH_STACK_LIMIT.
    ASSERT_TRUE(regex.Find(0));
    EXPECT_EQ(REPETITIONS + 1, regex.GetGroupEnd(0));

    // A copy keeps the limit: ICU gives a clone its default.
    SafeRegex copy(regex);
    copy.SetText(text);
    ASSERT_TRUE(copy.Find(0));
    EXPECT_EQ(REPETITIONS + 1, copy.GetGroupEnd(0));
}

TEST(SafeRegex, ABadPatternRaisesICUErrorNamingTheCall)
{
    // The cast gives the three elements one type; a bare nullptr would keep the list's element
    // type from being deduced.
    for (const char* pattern : {"(", "a{2,1}", static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(pattern ? pattern : "null");
        try
        {
            SafeRegex regex(pattern, 0);
            ADD_FAILURE() << "no exception";
        }
        catch (const SupportException& e)
        {
            EXPECT_EQ("ICUError", Key(e));
            EXPECT_EQ("uregex_openC", Param(e, 0));
        }
    }
    // Adds the exact status for "(". A missing exception would go unnoticed here, but the loop
    // above already fails in that case.
    try
    {
        SafeRegex regex("(", 0);
    }
    catch (const SupportException& e)
    {
        ExpectICUError(e, "uregex_openC", "U_REGEX_MISMATCHED_PAREN");
    }
}

TEST(SafeRegex, AFailedQueryRaisesICUErrorAndLeavesTheExpressionUsable)
{
    SafeRegex regex("(a)", 0);
    try
    {
        // No text has been set yet, which ICU reports as an invalid state.
        regex.Find(0);
        ADD_FAILURE() << "no exception";
    }
    catch (const SupportException& e)
    {
        ExpectICUError(e, "uregex_find", "U_REGEX_INVALID_STATE");
    }

    const vireo_wstring text("xa");
    regex.SetText(text);
    ASSERT_TRUE(regex.Find(0));
    try
    {
        // The pattern has one group, so 0 and 1 are the valid numbers and 2 is just past them.
        regex.GetGroupEnd(2);
        ADD_FAILURE() << "no exception";
    }
    catch (const SupportException& e)
    {
        ExpectICUError(e, "uregex_end", "U_INDEX_OUTOFBOUNDS_ERROR");
    }
    try
    {
        // The text has 2 units. Searching from 2, its end, would be allowed and find nothing; 3 is
        // beyond it and is an error.
        regex.Find(3);
        ADD_FAILURE() << "no exception";
    }
    catch (const SupportException& e)
    {
        ExpectICUError(e, "uregex_find", "U_INDEX_OUTOFBOUNDS_ERROR");
    }
    ASSERT_TRUE(regex.Find(0));
    EXPECT_EQ(1, regex.GetGroupStart(1));
}

TEST(SafeRegex, ANullTextIsSearchedAsEmpty)
{
    SafeRegex regex("x*", 0);
    const vireo_wstring nullText;
    ASSERT_TRUE(nullText.IsNull());
    // The pattern can match nothing, so Find succeeds on an empty text with a match from 0 to 0.
    regex.SetText(nullText);
    ASSERT_TRUE(regex.Find(0));
    EXPECT_EQ(0, regex.GetGroupEnd(0));
}

TEST(SafeRegex, ACopySearchesIndependentlyOfItsSource)
{
    SafeRegex source("(b+)", UREGEX_CASE_INSENSITIVE);
    SafeRegex copy(source);
    const vireo_wstring sourceText("aBb");
    const vireo_wstring copyText("bbbbx");
    source.SetText(sourceText);
    copy.SetText(copyText);

    // Both texts are set before either search, and both searches run before the groups are read.
    // If the two shared a text or match state, the spans 1 to 3 and 0 to 4 could not both come out
    // right.
    ASSERT_TRUE(copy.Find(0));
    ASSERT_TRUE(source.Find(0));
    EXPECT_EQ(1, source.GetGroupStart(1));
    EXPECT_EQ(3, source.GetGroupEnd(1));
    EXPECT_EQ(0, copy.GetGroupStart(1));
    EXPECT_EQ(4, copy.GetGroupEnd(1));
    EXPECT_FALSE(source.Find(source.GetGroupEnd(0)));
    EXPECT_FALSE(copy.Find(copy.GetGroupEnd(0)));

    // A copy of a copy made after the source searched has no text yet.
    SafeRegex fresh(source);
    EXPECT_THROW(fresh.Find(0), SupportException);
}

TEST(SafeRegex, LookingAtMatchesOnlyAtTheIndexAndSeesTheTextBeforeIt)
{
    // In the text below, "ab" occurs at 0, 4 and 7, and the one at 4 is preceded by "x". The
    // lookbehind and the word boundary need the characters before the start index, so the search
    // must not treat that index as the beginning of the text.
    SafeRegex regex("(?<!x)\\bab", 0);
    const vireo_wstring text("ab xab ab");
    regex.SetText(text);
    EXPECT_TRUE(regex.LookingAt(0));
    EXPECT_EQ(2, regex.GetGroupEnd(0));
    EXPECT_FALSE(regex.LookingAt(1));
    // No word boundary before 4, and "x" before it.
    EXPECT_FALSE(regex.LookingAt(4));
    EXPECT_TRUE(regex.LookingAt(7));
    // Unlike LookingAt, Find moves on from the index: it passes over the "ab" at 4 and stops at 7.
    EXPECT_TRUE(regex.Find(1));
    EXPECT_EQ(7, regex.GetGroupStart(0));
}

TEST(SafeRegex, AWorkBudgetSharedByExpressionsEndsRunawayMatchesWithATimeOut)
{
    // Exponential backtracking: each "a" can end either repetition.
    SafeRegex first("(a|aa)*c", 0);
    SafeRegex second("(a|aa)*c", 0);
    const vireo_wstring text(std::string(64, 'a'));
    first.SetText(text);
    second.SetText(text);
    // Both expressions get the address of this one counter, so whatever the first spends is gone
    // for the second.
    vireo_int64 units = 50;
    first.SetWorkBudget(&units);
    second.SetWorkBudget(&units);
    // Unbounded, the backtracking would run for ages.
    const VireoTest::Watchdog watchdog("the matches under a work budget", VireoTest::BOUND_MARGIN);
    try
    {
        first.LookingAt(0);
        ADD_FAILURE() << "no exception";
    }
    catch (const SupportException& e)
    {
        ExpectICUError(e, "uregex_lookingAt", "U_REGEX_TIME_OUT");
    }
    EXPECT_EQ(0, units);
    // The first match used up the budget, so the second expression fails although it has not
    // searched before.
    EXPECT_THROW(second.Find(0), SupportException);

    // Cheap matches draw nothing, and without a budget the bound is gone.
    const vireo_wstring shortText("aac");
    first.SetText(shortText);
    EXPECT_TRUE(first.LookingAt(0));
    second.SetWorkBudget(nullptr);
    // A run of 22 can be split into ones and twos in 28,657 ways, few enough to try without a
    // budget; a run of 64 has about 17 trillion.
    const vireo_wstring longer(std::string(22, 'a'));
    second.SetText(longer);
    EXPECT_FALSE(second.Find(0));
}

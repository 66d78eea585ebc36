/*
 * Runs a table of string pairs through counting wrappers around a binary and a case-blind Unicode
 * collation, and checks both their answers and their counts. The expected order is written as a
 * sign; the Unicode answer is also compared with that of a collator made directly from the same
 * collation. The wrappers live across the whole table, so their counts add up from row to row.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "RUR/RURBinaryCollation.h"
#include "RUR/RURCollatingSequence.h"
#include "RUR/RURUnicodeCollation.h"
#include "Support/SharedPtr.h"
#include "support/TestSqlDataEngine/TestCountingCollator.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using Vireo::RUR::ICollation;
using Vireo::RUR::ICollator;
using Vireo::RUR::RURBinaryCollation;
using Vireo::RUR::RURCollatingSequence;
using Vireo::RUR::RURUnicodeCollation;
using Vireo::Support::AutoPtr;
using Vireo::Support::ENC_UTF8;
using Vireo::Support::SharedPtr;
using Vireo::TestSqlEngine::TestCountingCollator;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // Reduces an answer to -1, 0 or 1, so that the table states only the order: 7 gives 1 - 0 = 1,
    // and -3 gives 0 - 1 = -1.
    int CountingCollatorSign(vireo_int32 in_value)
    {
        return (in_value > 0) - (in_value < 0);
    }

    struct CountingCollatorCase
    {
        const char* m_left;
        const char* m_right;
        // The order under the binary and under the case-blind ICU collation.
        int m_binary;
        int m_unicode;
    };

    // "B" against "a" has opposite signs: as bytes 0x42 comes before 0x61, but with case ignored b
    // follows a.
    const CountingCollatorCase COUNTING_COLLATOR_CASES[] = {
        { "a", "b", -1, -1 },
        { "b", "a", 1, 1 },
        { "abc", "abc", 0, 0 },
        { "a", "A", 1, 0 },
        { "B", "a", -1, 1 },
        { "", "a", -1, -1 },
    };

    SharedPtr<ICollation> CaseBlindUnicodeCollation()
    {
        RURCollatingSequence sequence;
        sequence.m_language = "en";
        sequence.m_country = "US";
        sequence.m_isCaseSensitive = false;
        sequence.m_isAccentSensitive = true;
        return SharedPtr<ICollation>(new RURUnicodeCollation(sequence));
    }
}

// Each wrapper answers as the real collator does, one count per call.
TEST(TestCountingCollatorTest, AnswersAsTheRealCollatorAndCountsEachCall)
{
    TestSqlDataEngine engine;
    const SharedPtr<ICollation> binary(new RURBinaryCollation());
    const SharedPtr<ICollation> unicode = CaseBlindUnicodeCollation();
    TestCountingCollator countedBinary(*binary, ENC_UTF8);
    TestCountingCollator countedUnicode(*unicode, ENC_UTF8);
    const AutoPtr<ICollator> realUnicode = unicode->CreateCollator(ENC_UTF8);
    // Not reset between rows: after the third pair both wrappers must stand at 3.
    vireo_uint64 calls = 0;
    for (const CountingCollatorCase& row : COUNTING_COLLATOR_CASES)
    {
        SCOPED_TRACE(std::string(row.m_left) + " vs " + row.m_right);
        const vireo_uint32 leftLength = static_cast<vireo_uint32>(std::strlen(row.m_left));
        const vireo_uint32 rightLength = static_cast<vireo_uint32>(std::strlen(row.m_right));
        EXPECT_EQ(row.m_binary,
                  CountingCollatorSign(countedBinary.Compare(row.m_left, leftLength, row.m_right, rightLength)));
        const vireo_int32 answer = countedUnicode.Compare(row.m_left, leftLength, row.m_right, rightLength);
        EXPECT_EQ(row.m_unicode, CountingCollatorSign(answer));
        // Compares the exact number, not just its sign.
        EXPECT_EQ(realUnicode->Compare(row.m_left, leftLength, row.m_right, rightLength), answer);
        ++calls;
        EXPECT_EQ(calls, countedBinary.m_compares);
        EXPECT_EQ(calls, countedUnicode.m_compares);
    }
}

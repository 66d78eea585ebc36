/*
 * Tests the ICU-based collation through the objects it creates: collators, sort key getters,
 * hashers and LIKE matchers. A RURCollatingSequence describes the language, strength and options,
 * and a RURUnicodeCollation built from it must give the same answers whichever encoding the text
 * arrives in. Test text is written as UTF-8 and converted through EncodeIn, with lengths passed in
 * bytes. The first tests cover names and equality, the middle ones comparison, keys, hashes and
 * ICU statuses, and the last ones LIKE patterns with and without an escape.
 */
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "RUR/EncodedText.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/RURBinaryCollation.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURUnicodeCollation.h"
#include "Support/EncodingInfo.h"
#include "Support/SharedPtr.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "tools.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    typedef std::vector<unsigned char> UBytes;

    // Sets the four fields that the tests vary most; the other fields keep the defaults of
    // RURCollatingSequence until a test changes them.
    RURCollatingSequence MakeSequence(const char* in_language, const char* in_country, bool in_caseSensitive,
                                  bool in_accentSensitive)
    {
        RURCollatingSequence sequence;
        sequence.m_language = in_language;
        sequence.m_country = in_country;
        sequence.m_isCaseSensitive = in_caseSensitive;
        sequence.m_isAccentSensitive = in_accentSensitive;
        return sequence;
    }

    // For text that the encoding must be able to hold: a failed conversion fails the test, though
    // the bytes are still returned. The LIKE helper calls EncodeIn directly instead, because there
    // a failure just means skipping the case.
    UBytes EncodedIn(const std::string& in_utf8, EncodingType in_encoding)
    {
        UBytes bytes;
        EXPECT_TRUE(EncodeIn(in_utf8, in_encoding, bytes)) << in_utf8;
        return bytes;
    }

    // Reduces a value to -1, 0 or 1, since memcmp promises just the sign of its result. For -7
    // this is 0 - 1 = -1.
    int OrderSign(int in_value)
    {
        return (in_value > 0) - (in_value < 0);
    }

    // Latin-1 is in the list too, so text run through it must either fit that character set or be
    // skipped.
    const EncodingType UNICODE_ENCODINGS[] = { ENC_UTF16_LE, ENC_UTF8, ENC_UTF16_BE, ENC_LATIN1 };

    // The platform's converters are up for the encodings that convert.
    class UnicodeCollationTest : public ConnectionTest
    {
    protected:
        std::string Name(const RURCollatingSequence& in_sequence)
        {
            return Narrow(RURUnicodeCollation::CreateUnicodeCollationString(in_sequence));
        }
    };
}

TEST_F(UnicodeCollationTest, LocaleAndCollationNames)
{
    RURCollatingSequence phonebook = MakeSequence("de", "DE", false, true);
    phonebook.m_collationType = RUR_COLLATION_PHONEBOOK;
    RURCollatingSequence unknown = MakeSequence("en", "US", false, true);
    // A number that is no known collation type. The locale then carries no collation keyword,
    // while the name says UNKNOWN.
    unknown.m_collationType = static_cast<RURCollationType>(17);
    RURCollatingSequence identical = MakeSequence("sv", "", true, true);
    // Identical strength takes the place of the case, accent and Hiragana parts: the name ends in
    // IDENT although all three are switched on here.
    identical.m_isIdentical = true;
    identical.m_isHiraganaSensitive = true;
    // Switches on many options at once to pin the order of their name parts: CS, AI, HI, CFU, IPS,
    // CB, NFD, NUMERIC. The maximum variable setting leaves no trace in the name, yet the equality
    // test below requires it to tell two collations apart.
    RURCollatingSequence everything = MakeSequence("fr", "CA", true, false);
    everything.m_variant = "X";
    everything.m_caseFirst = RUR_CASE_FIRST_UPPER;
    everything.m_alternateHandling = RUR_ALTERNATE_IGNORE_PUNCT_SHIFTED;
    everything.m_isBackwardSecondary = true;
    everything.m_isNormalized = true;
    everything.m_isNumeric = true;
    everything.m_maxVariable = RUR_MAX_VARIABLE_CURRENCY;
    RURCollatingSequence lowerBlanked = MakeSequence("en", "", false, false);
    lowerBlanked.m_caseFirst = RUR_CASE_FIRST_LOWER;
    lowerBlanked.m_alternateHandling = RUR_ALTERNATE_IGNORE_PUNCT_BLANKED;

    const struct
    {
        const char* m_row;
        RURCollatingSequence m_sequence;
        std::string m_locale;
        std::string m_name;
    } rows[] = {
        { "standard", MakeSequence("en", "US", false, true), "en_US", "standard_en_US_CI_AS_HI" },
        { "phonebook", phonebook, "de_DE@collation=phonebook", "phonebook_de_DE_CI_AS_HI" },
        { "type above 16", unknown, "en_US", "UNKNOWN_en_US_CI_AS_HI" },
        { "identical", identical, "sv", "standard_sv_IDENT" },
        { "every option", everything, "fr_CA_X", "standard_fr_CA_X_CS_AI_HI_CFU_IPS_CB_NFD_NUMERIC" },
        { "lower first, blanked", lowerBlanked, "en", "standard_en_CI_AI_HI_CFL_IPB" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_row);
        EXPECT_EQ(row.m_locale, RURUnicodeCollation::CreateUnicodeLocaleString(row.m_sequence));
        EXPECT_EQ(row.m_name, Name(row.m_sequence));
        // The name read from a collation object must agree with the one built directly from its
        // sequence.
        EXPECT_EQ(row.m_name, Narrow(SharedPtr<ICollation>(new RURUnicodeCollation(row.m_sequence))->GetCollationName()));
    }

    // Without a language the collation stands, but nothing it makes does.
    SharedPtr<ICollation> nameless(new RURUnicodeCollation(MakeSequence("", "US", false, true)));
    // An empty language leaves no doubled underscore behind: the country follows "standard"
    // directly.
    EXPECT_EQ("standard_US_CI_AS_HI", Narrow(nameless->GetCollationName()));
    // The missing language is caught when a collator is made, not when the collation is
    // constructed.
    EXPECT_NE(std::string::npos, AssertionText([&] { nameless->CreateCollator(ENC_UTF8); })
                                     .find("!in_collatingSequence.m_language.empty()"));
}

TEST_F(UnicodeCollationTest, EqualityComparesEveryFieldAndTheKind)
{
    const RURCollatingSequence base = MakeSequence("en", "US", false, true);
    // Each entry changes one field to a value other than the one in base, which is why accent
    // sensitivity is switched off while the other flags are switched on. A field added to the
    // sequence needs an entry here, or a comparison that forgets it goes unnoticed.
    const std::vector<std::function<void(RURCollatingSequence&)>> changes = {
        [](RURCollatingSequence& s) { s.m_language = "fr"; },
        [](RURCollatingSequence& s) { s.m_country = "GB"; },
        [](RURCollatingSequence& s) { s.m_variant = "X"; },
        [](RURCollatingSequence& s) { s.m_collationType = RUR_COLLATION_SEARCH; },
        [](RURCollatingSequence& s) { s.m_alternateHandling = RUR_ALTERNATE_IGNORE_PUNCT_SHIFTED; },
        [](RURCollatingSequence& s) { s.m_maxVariable = RUR_MAX_VARIABLE_PUNCT; },
        [](RURCollatingSequence& s) { s.m_caseFirst = RUR_CASE_FIRST_LOWER; },
        [](RURCollatingSequence& s) { s.m_isBackwardSecondary = true; },
        [](RURCollatingSequence& s) { s.m_isNormalized = true; },
        [](RURCollatingSequence& s) { s.m_isNumeric = true; },
        [](RURCollatingSequence& s) { s.m_isCaseSensitive = true; },
        [](RURCollatingSequence& s) { s.m_isAccentSensitive = false; },
        [](RURCollatingSequence& s) { s.m_isHiraganaSensitive = true; },
        [](RURCollatingSequence& s) { s.m_isIdentical = true; },
    };
    SharedPtr<ICollation> collation(new RURUnicodeCollation(base));
    SharedPtr<ICollation> same(new RURUnicodeCollation(base));
    EXPECT_TRUE(collation->IsEqual(*same));
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Starts from a fresh copy, so that the changes do not add up and a failure points to a
        // single field.
        RURCollatingSequence changed = base;
        changes[i](changed);
        SharedPtr<ICollation> other(new RURUnicodeCollation(changed));
        EXPECT_FALSE(collation->IsEqual(*other));
        // Asked from both sides, because equality must be symmetric.
        EXPECT_FALSE(other->IsEqual(*collation));
    }
    // A collation of another kind is unequal from either side, whatever the sequence holds.
    SharedPtr<ICollation> binary(new RURBinaryCollation());
    EXPECT_FALSE(collation->IsEqual(*binary));
    EXPECT_FALSE(binary->IsEqual(*collation));
    EXPECT_EQ(ZUZGuid("4F5771D3-B27E-4B59-B12A-9E1BAACB67F6", true), collation->GetTypeID());

    SqlDataTypeUtilities utilities;
    SqlTypeMetadataFactory factory(&utilities, ENC_UTF8, ENC_UTF16_LE);
    // The column takes over the type and column metadata, and the metadata shares the collation,
    // so the collation can still be used directly below.
    RURResultSetColumn column(AutoPtr<SqlTypeMetadata>(factory.CreateNewSqlTypeMetadata(12, false, ZUZ_BUFFER_OWNED)),
                              AutoPtr<RURColumnMetadata>(new RURColumnMetadata(collation)));
    // A sort key does not lead back to its value: under this case-insensitive collation "abc" and
    // "ABC" are equal and share one key.
    EXPECT_FALSE(collation->CanConstructOriginalKey(*m_connection, column));
}

// Across collating sequences and encodings: Compare, the sort keys and the
// hashes agree with each other and with the UTF-16LE answer.
TEST_F(UnicodeCollationTest, CompareKeysAndHashesAgreeInEveryEncoding)
{
    RURCollatingSequence numeric = MakeSequence("en", "", true, true);
    numeric.m_isNumeric = true;
    RURCollatingSequence phonebook = MakeSequence("de", "DE", false, true);
    phonebook.m_collationType = RUR_COLLATION_PHONEBOOK;
    RURCollatingSequence shifted = MakeSequence("en", "US", false, false);
    shifted.m_alternateHandling = RUR_ALTERNATE_IGNORE_PUNCT_SHIFTED;
    RURCollatingSequence identical = MakeSequence("en", "US", true, true);
    identical.m_isIdentical = true;
    const RURCollatingSequence sequences[] = { MakeSequence("en", "US", false, true), MakeSequence("en", "US", true, false),
                                               MakeSequence("sv", "", true, true), numeric, phonebook, shifted,
                                               identical };
    // Chosen to meet in pairs that differ by case, accent, punctuation, digits, trailing blanks or
    // a tab, plus empty and blank values. The literal is split before "bc" because b and c are hex
    // digits and would otherwise be read as part of the \xA4 escape.
    const std::vector<std::string> values = { "abc", "ABC", "abc  ", "abc\t", "Abc", "\xC3\xA4" "bc", "abc-d",
                                              "abcd", "a9", "a10", "", "  ", "r\xC3\xA9sum\xC3\xA9", "resume" };
    for (const RURCollatingSequence& sequence : sequences)
    {
        SCOPED_TRACE(Name(sequence));
        SharedPtr<ICollation> collation(new RURUnicodeCollation(sequence));
        // The UTF-16LE collator gives the answer that the other encodings are held to. For
        // UTF-16LE itself, two separately created collators are compared.
        AutoPtr<ICollator> reference = collation->CreateCollator(ENC_UTF16_LE);
        for (EncodingType encoding : UNICODE_ENCODINGS)
        {
            SCOPED_TRACE(encoding);
            AutoPtr<ICollator> collator = collation->CreateCollator(encoding);
            AutoPtr<ISortKeyGetter> keys = collation->CreateSortKeyGetter(encoding);
            AutoPtr<IHasher> hasher = collation->CreateHasher(encoding);
            // One seed serves the whole run, since hashes are comparable only under the same seed.
            hasher->Seed(77);
            for (const std::string& a : values)
            {
                for (const std::string& b : values)
                {
                    SCOPED_TRACE(a + "|" + b);
                    const UBytes a16 = EncodedIn(a, ENC_UTF16_LE);
                    const UBytes b16 = EncodedIn(b, ENC_UTF16_LE);
                    const UBytes aBytes = EncodedIn(a, encoding);
                    const UBytes bBytes = EncodedIn(b, encoding);
                    // Lengths are in bytes, so "abc" is passed as 6 here and as 3 in UTF-8.
                    const vireo_int32 expected =
                        reference->Compare(a16.data(), static_cast<vireo_uint32>(a16.size()), b16.data(),
                                           static_cast<vireo_uint32>(b16.size()));
                    const vireo_int32 compared =
                        collator->Compare(aBytes.data(), static_cast<vireo_uint32>(aBytes.size()), bBytes.data(),
                                          static_cast<vireo_uint32>(bBytes.size()));
                    // ASSERT stops at the first mismatch. Seven sequences, four encodings and 14
                    // by 14 values make 5488 pairs, and one fault could otherwise report thousands
                    // of failures.
                    ASSERT_EQ(expected, compared);

                    // The length is asked for first to size the buffer, and GetSortKey must then
                    // write exactly that many bytes.
                    UBytes keyA(keys->GetSortKeyLength(aBytes.data(), static_cast<vireo_uint32>(aBytes.size())));
                    UBytes keyB(keys->GetSortKeyLength(bBytes.data(), static_cast<vireo_uint32>(bBytes.size())));
                    ASSERT_EQ(keyA.size(), keys->GetSortKey(aBytes.data(), static_cast<vireo_uint32>(aBytes.size()),
                                                            keyA.data(), static_cast<vireo_uint32>(keyA.size())));
                    ASSERT_EQ(keyB.size(), keys->GetSortKey(bBytes.data(), static_cast<vireo_uint32>(bBytes.size()),
                                                            keyB.data(), static_cast<vireo_uint32>(keyB.size())));
                    // memcmp covers just the length both keys have. If they agree there, the
                    // shorter key sorts first: sizes 4 and 6 give OrderSign(-2) = -1.
                    const int keyOrder = OrderSign(std::memcmp(keyA.data(), keyB.data(), std::min(keyA.size(), keyB.size())));
                    ASSERT_EQ(compared, (0 != keyOrder) ? keyOrder : OrderSign(static_cast<int>(keyA.size()) - static_cast<int>(keyB.size())));

                    // Checked in one direction only: equal values must hash alike, while unequal
                    // values are allowed to collide.
                    if (0 == compared)
                    {
                        ASSERT_EQ(hasher->Hash(aBytes.data(), static_cast<vireo_uint32>(aBytes.size())),
                                  hasher->Hash(bBytes.data(), static_cast<vireo_uint32>(bBytes.size())));
                    }
                }
            }
        }
    }
}

TEST_F(UnicodeCollationTest, StrengthAndOptionsDecideEquality)
{
    RURCollatingSequence numeric = MakeSequence("en", "", false, true);
    numeric.m_isNumeric = true;
    const struct
    {
        const char* m_row;
        RURCollatingSequence m_sequence;
        std::string m_left;
        std::string m_right;
        // The exact result, not just its sign: Compare is expected to return -1, 0 or 1.
        vireo_int32 m_expected;
    } rows[] = {
        { "case-insensitive", MakeSequence("en", "US", false, true), "abc", "ABC", 0 },
        { "accent-sensitive", MakeSequence("en", "US", false, true), "e", "\xC3\xA9", -1 },
        { "case-sensitive", MakeSequence("en", "US", true, false), "a", "A", -1 },
        { "accent-insensitive", MakeSequence("en", "US", true, false), "\xC3\xA1", "a", 0 },
        { "trailing blanks and tabs", MakeSequence("en", "US", true, true), "abc", "abc \t ", 0 },
        { "digits as text", MakeSequence("en", "", false, true), "a9", "a10", 1 },
        { "digits as numbers", numeric, "a9", "a10", -1 },
    };
    // As text "a9" follows "a10" because 9 is greater than 1 at the second character; as numbers 9
    // comes before 10. Trailing blanks and tabs do not count, even with case and accent
    // sensitivity on.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_row);
        // The temporary SharedPtr is released at the end of this statement, so the collator has to
        // work without the caller holding on to the collation.
        AutoPtr<ICollator> collator = SharedPtr<ICollation>(new RURUnicodeCollation(row.m_sequence))->CreateCollator(ENC_UTF8);
        EXPECT_EQ(row.m_expected, collator->Compare(row.m_left.data(), static_cast<vireo_uint32>(row.m_left.size()),
                                                    row.m_right.data(), static_cast<vireo_uint32>(row.m_right.size())));
    }
    AutoPtr<ICollator> collator = SharedPtr<ICollation>(new RURUnicodeCollation(MakeSequence("en", "", true, true)))->CreateCollator(ENC_UTF8);
    // Compare refuses a null pointer even with length 0, whereas the hasher below accepts that
    // pair as an empty value.
    EXPECT_NE(std::string::npos, AssertionText([&] { collator->Compare(nullptr, 0, "a", 1); }).find("in_string1"));
    EXPECT_NE(std::string::npos, AssertionText([&] { collator->Compare("a", 1, nullptr, 0); }).find("in_string2"));
}

TEST_F(UnicodeCollationTest, HashesOfEmptyValuesAndLongSortKeys)
{
    SharedPtr<ICollation> collation(new RURUnicodeCollation(MakeSequence("en", "US", false, true)));
    AutoPtr<IHasher> hasher = collation->CreateHasher(ENC_UTF8);
    hasher->Seed(5);
    EXPECT_EQ(0u, hasher->Hash(nullptr, 0));
    // The length decides, not the buffer: with length 0 the text behind the pointer plays no part.
    EXPECT_EQ(0u, hasher->Hash("abc", 0));
    // Trailing blanks do not count, so a value of blanks hashes like the empty one.
    EXPECT_EQ(0u, hasher->Hash("   ", 3));
    // Only completely ignorable code points: the empty value's key.
    EXPECT_EQ(0u, hasher->Hash("\xE2\x80\x8B", 3));
    EXPECT_NE(0u, hasher->Hash("abc", 3));
    // Case and trailing blanks make no difference to this collation, so the two hashes must match
    // although the lengths are 3 and 5.
    EXPECT_EQ(hasher->Hash("abc", 3), hasher->Hash("ABC  ", 5));
    const vireo_uint64 seeded5 = hasher->Hash("abc", 3);
    hasher->Seed(6);
    // Seeding again takes effect on the same hasher, and the seed must enter the result.
    EXPECT_NE(seeded5, hasher->Hash("abc", 3));
    EXPECT_NE(std::string::npos, AssertionText([&] { hasher->Hash(nullptr, 3); }).find("in_buffer"));

    AutoPtr<ISortKeyGetter> keys = collation->CreateSortKeyGetter(ENC_UTF8);
    EXPECT_FALSE(keys->GetSortKeyProperty(SORT_KEY_PROPERTY_0));
    EXPECT_FALSE(keys->GetSortKeyProperty(SORT_KEY_PROPERTY_1));
    EXPECT_NE(std::string::npos, AssertionText([&] { keys->GetSortKeyProperty(static_cast<SortKeyProperties>(2)); })
                                     .find("Invalid Sort Key Property."));
    // Keys past the first buffer grow it and still order right.
    const std::string shortValue(300, 'a');
    const std::string longValue = shortValue + "b";
    UBytes shortKey(keys->GetSortKeyLength(shortValue.data(), 300));
    UBytes longKey(keys->GetSortKeyLength(longValue.data(), 301));
    // Makes sure that the key really is long; with a short key the checks below would not test the
    // growth.
    ASSERT_LT(100u, shortKey.size());
    keys->GetSortKey(shortValue.data(), 300, shortKey.data(), static_cast<vireo_uint32>(shortKey.size()));
    keys->GetSortKey(longValue.data(), 301, longKey.data(), static_cast<vireo_uint32>(longKey.size()));
    // The comparison must be negative within the length both keys have. If they differed in length
    // alone, memcmp would return 0 and the check would fail.
    EXPECT_GT(0, std::memcmp(shortKey.data(), longKey.data(), std::min(shortKey.size(), longKey.size())));
    // Asks for the short key again after the long one, so that leftovers of the longer key in a
    // reused buffer would show up.
    UBytes again(shortKey.size());
    keys->GetSortKey(shortValue.data(), 300, again.data(), static_cast<vireo_uint32>(again.size()));
    EXPECT_EQ(shortKey, again);
}

TEST_F(UnicodeCollationTest, IcuStatusesFollowTheDriversConventions)
{
    ExpectError([] { RURUnicodeCollation::CheckICUStatus("usearch_last", U_ILLEGAL_ARGUMENT_ERROR); },
                { "HY000", SUPPORT_ERROR, "ICUError", { "usearch_last", "U_ILLEGAL_ARGUMENT_ERROR" } });
    // Running out of memory inside ICU surfaces as std::bad_alloc, not as a driver error with a
    // message key.
    EXPECT_THROW(RURUnicodeCollation::CheckICUStatus("ucol_open", U_MEMORY_ALLOCATION_ERROR), std::bad_alloc);
    // ICU warnings are negative status codes and do not count as failures, so they must not throw.
    EXPECT_NO_THROW(RURUnicodeCollation::CheckICUStatus("ucol_open", U_USING_DEFAULT_WARNING));
}

TEST(UnicodeCollationDeathTest, WarningsAreTraced)
{
    // EXPECT_EXIT runs the block in a child process and matches its standard error against the
    // pattern, so the trace setting does not leak into other tests. The parentheses are escaped
    // because the pattern is a regular expression.
    EXPECT_EXIT(
        {
            Vireo::_vireo_trace_check("3");
            RURUnicodeCollation::CheckICUStatus("ucol_open", U_USING_DEFAULT_WARNING);
            _exit(0);
        },
        testing::ExitedWithCode(0), "ucol_open\\(\\) => U_USING_DEFAULT_WARNING");
}

namespace
{
    // Texts are UTF-8 and end at their null byte. The pattern comes first, the reverse of how the
    // trace line prints the case.
    struct UnicodeLikeCase
    {
        const char* m_pattern;
        const char* m_value;
        bool m_matches;
    };

    // Each case in each encoding that holds it and the escape.
    void ExpectLikeCases(const RURCollatingSequence& in_sequence, const std::vector<UnicodeLikeCase>& in_cases,
                         const char* in_escape,
                         const std::vector<EncodingType>& in_encodings = std::vector<EncodingType>(
                             std::begin(UNICODE_ENCODINGS), std::end(UNICODE_ENCODINGS)))
    {
        SharedPtr<ICollation> collation(new RURUnicodeCollation(in_sequence));
        for (EncodingType encoding : in_encodings)
        {
            SCOPED_TRACE(encoding);
            UBytes escape;
            // An encoding that cannot hold the escape is skipped as a whole, since no pattern
            // could be written in it. Without an escape the conversion is not attempted.
            if ((nullptr != in_escape) && !EncodeIn(in_escape, encoding, escape))
            {
                continue;
            }
            for (const UnicodeLikeCase& c : in_cases)
            {
                UBytes pattern;
                UBytes value;
                // Latin-1 cannot hold every case.
                if (!EncodeIn(c.m_pattern, encoding, pattern) || !EncodeIn(c.m_value, encoding, value))
                {
                    continue;
                }
                SCOPED_TRACE(std::string("'") + c.m_value + "' LIKE '" + c.m_pattern + "'");
                // No escape is passed as a null pointer, not as an empty buffer: a non-null escape
                // of length 0 is refused as invalid, as the last LIKE test shows.
                AutoPtr<ILikeMatcher> matcher = collation->CreateLikeMatcher(
                    pattern.data(), static_cast<vireo_uint32>(pattern.size()),
                    (nullptr == in_escape) ? nullptr : escape.data(), static_cast<vireo_uint32>(escape.size()),
                    encoding);
                EXPECT_EQ(c.m_matches, matcher->Match(value.data(), static_cast<vireo_uint32>(value.size())));
            }
        }
    }
}

// LIKE disregards trailing blanks in the value but not a trailing tab, so "abc" matches "abc  "
// and not "abc\t"; Compare disregards both.
TEST_F(UnicodeCollationTest, LikeUnderACaseInsensitiveCollation)
{
    // Several cases need the matcher to go on after a first candidate fails. For "%a_" on "aab"
    // the first a leaves two characters, so the second one must be tried. For "%a_b%c%" the part
    // a_b is found at "aYb", and a c must come after it: the one in "aXc" is too early, the one at
    // the end of "aXcaYbc" fits.
    ExpectLikeCases(MakeSequence("en", "US", false, true),
                    { { "a%", "ABC", true },    { "%b%", "aBc", true },     { "%b%", "xyz", false },
                      { "%", "", true },        { "", "  ", true },         { "_", "", false },
                      { "a_", "a", false },     { "__", "a", false },       { "ab%b", "ab", false },
                      { "%x", "   ", false },   { "%b", "abb", true },      { "%b", "ab  ", true },
                      { "abc", "abc  ", true }, { "abc", "abc\t", false },  { "%a_", "aab", true },
                      { "%a_b%c%", "aXcaYb", false }, { "%a_b%c%", "aXcaYbc", true } },
                    nullptr);
}

// The first value is e followed by a combining acute accent: two code points, but one character to
// a reader, so "_" takes it and "__" does not. The emoji is one code point that needs two units in
// UTF-16 and four bytes in UTF-8, so counting units or bytes would give the wrong answer.
TEST_F(UnicodeCollationTest, LikeUnderscoreIsOneUserPerceivedCharacter)
{
    ExpectLikeCases(MakeSequence("en", "US", true, true),
                    { { "_", "e\xCC\x81", true },         { "__", "e\xCC\x81", false },
                      { "_", "\xF0\x9F\x98\x80", true },  { "__", "\xF0\x9F\x98\x80", false },
                      { "x_y", "x\xF0\x9F\x98\x80y", true }, { "%_", "\xF0\x9F\x98\x80", true } },
                    nullptr);
}

// A candidate rejected for its case must not end the search: "%a" on "Aa" passes over the A and
// matches the a after it, while "AA" has nothing left to try.
TEST_F(UnicodeCollationTest, LikeConfirmsCaseWhereTheSearchIgnoresIt)
{
    // Case-sensitive, accent-insensitive: the string search alone would let
    // 'A' stand for 'a'.
    ExpectLikeCases(MakeSequence("en", "US", true, false),
                    { { "a", "\xC3\xA1", true }, { "a", "A", false },   { "%a", "Aa", true },
                      { "%a%", "Aa", true },     { "%a", "AA", false }, { "%a%", "AA", false },
                      { "x%a", "xAa", true } },
                    nullptr);
}

TEST_F(UnicodeCollationTest, LikeEscapes)
{
    // Every backslash is doubled for C++. The pattern written "\\\\\\%" is an escaped backslash
    // followed by an escaped percent sign and matches just those two characters, whereas "\\\\%"
    // is an escaped backslash followed by a real wildcard.
    ExpectLikeCases(MakeSequence("en", "US", true, true),
                    { { "a\\%", "a%", true },   { "a\\%", "ab", false }, { "\\\\\\%", "\\%", true },
                      { "\\\\\\%", "\\x", false }, { "\\_", "_", true },   { "\\_", "x", false },
                      { "a\\%b", "a%b", true }, { "a\\%b", "axb", false }, { "\\\\%", "\\anything", true } },
                    "\\");

    // An escape of one character in two code units, or in several bytes of
    // UTF-8: an escaped escape is that character alone.
    const std::vector<EncodingType> everyWidth = { ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_BE, ENC_UTF32_LE, ENC_LATIN1 };
    // A doubled emoji stands for one literal emoji, and the percent sign after it is still a
    // wildcard. In the emoji followed by "%%" the first percent sign is literal and the second a
    // wildcard, so "%x" matches and "x" does not. Latin-1 has no emoji and is skipped here.
    ExpectLikeCases(MakeSequence("en", "US", true, true),
                    { { "\xF0\x9F\x98\x80\xF0\x9F\x98\x80%", "\xF0\x9F\x98\x80x", true },
                      { "\xF0\x9F\x98\x80\xF0\x9F\x98\x80%", "\x01x", false },
                      { "\xF0\x9F\x98\x80%%", "%x", true },
                      { "\xF0\x9F\x98\x80%%", "x", false },
                      { "a\xF0\x9F\x98\x80_\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "a_\xF0\x9F\x98\x80", true } },
                    "\xF0\x9F\x98\x80", everyWidth);
    // This escape takes two bytes in UTF-8 and one in Latin-1, so here the Latin-1 run takes part.
    ExpectLikeCases(MakeSequence("en", "US", true, true),
                    { { "%\xC3\xA9\xC3\xA9%", "a\xC3\xA9" "b", true },
                      { "%\xC3\xA9\xC3\xA9%", "ab", false },
                      { "a\xC3\xA9\xC3\xA9", "a\xC3\xA9", true },
                      { "a\xC3\xA9%", "a%", true } },
                    "\xC3\xA9", everyWidth);

    SharedPtr<ICollation> collation(new RURUnicodeCollation(MakeSequence("en", "US", true, true)));
    // State 22019 rejects the escape itself: it must be a single character other than the two
    // wildcards. State 22025 rejects its use in the pattern, where it must be followed by a
    // wildcard or by itself, so "a\b" and a pattern that ends in the escape both fail.
    const struct
    {
        const char* m_pattern;
        const char* m_escape;
        // In bytes. One emoji of length 4 is accepted as an escape and fails later over the
        // pattern, while "ab" of length 2 is refused at once: characters are counted, not bytes.
        vireo_uint32 m_escapeLength;
        const char* m_sqlState;
        const char* m_key;
        std::vector<std::string> m_params;
    } refusals[] = {
        { "a", "ab", 2, "22019", "InvalidEscapeChar", { "ab" } },
        { "a", "%", 1, "22019", "InvalidEscapeChar", { "%" } },
        { "a", "_", 1, "22019", "InvalidEscapeChar", { "_" } },
        { "a", "", 0, "22019", "InvalidEscapeChar", { "" } },
        { "a\\b", "\\", 1, "22025", "InvalidEscapeSequence", {} },
        { "a\\", "\\", 1, "22025", "InvalidEscapeSequence", {} },
        { "a\xF0\x9F\x98\x80" "b", "\xF0\x9F\x98\x80", 4, "22025", "InvalidEscapeSequence", {} },
        { "a", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 8, "22019", "InvalidEscapeChar",
          { "\xF0\x9F\x98\x80\xF0\x9F\x98\x80" } },
    };
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(std::string(refusal.m_pattern) + " ESCAPE " + refusal.m_escape);
        ExpectError(
            [&] {
                // The refusal comes while the matcher is being created, before a value is looked
                // at.
                collation->CreateLikeMatcher(refusal.m_pattern, static_cast<vireo_uint32>(std::strlen(refusal.m_pattern)),
                                             refusal.m_escape, refusal.m_escapeLength, ENC_UTF8);
            },
            { refusal.m_sqlState, RUR_ERROR, refusal.m_key, refusal.m_params });
    }
}

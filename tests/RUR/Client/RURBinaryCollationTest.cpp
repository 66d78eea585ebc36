/*
 * Checks the binary collation and its parts: the collator, the hashers, the sort-key getters, and
 * the table of collation type names. Most tests compare a result with an independent answer, such
 * as a direct byte comparison, ICU's code-point order or the hash routine called on its own. The
 * collator and the trimming hasher ignore trailing blanks and tabs, while the plain sort keys keep
 * them, and this difference decides which values a test may expect to be equal. The fixture for
 * sort keys builds a key, compares it as bytes and rebuilds the value into one shared holder.
 * Random tests use fixed seeds, so a failing round can be repeated.
 */
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <murmurhash.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "../ErrorExpectations.h"
#include "RUR/RURBinaryCollation.h"
#include "RUR/RURBinaryCollationSortKeyGetter.h"
#include "RUR/RURBinaryCollator.h"
#include "RUR/RURBinaryHasher.h"
#include "RUR/RURBinaryHasherWithRightTrimmer.h"
#include "RUR/RURBinarySortKeyGetter.h"
#include "RUR/RURCodePointOrder.h"
#include "RUR/RURExtCollationTypeTable.h"
#include "Support/SharedPtr.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::AssertionText;

namespace
{
    vireo_int32 Sign(vireo_int32 in_value)
    {
        // A comparison may return any positive or negative number; this reduces it so that results
        // can be compared with each other. For -37 it gives 0 - 1 = -1.
        return (in_value > 0) - (in_value < 0);
    }

    vireo_int32 CompareText(ICollator& in_collator, const std::string& in_left,
                            const std::string& in_right)
    {
        // Lengths are passed in bytes, so zero bytes inside a wide text count as data and do not
        // end it.
        return Sign(in_collator.Compare(in_left.data(), static_cast<vireo_uint32>(in_left.size()),
                                        in_right.data(),
                                        static_cast<vireo_uint32>(in_right.size())));
    }

    vireo_uint64 HashText(IHasher& in_hasher, const std::string& in_text)
    {
        return in_hasher.Hash(in_text.data(), static_cast<vireo_uint32>(in_text.size()));
    }

    std::string TrimBlanksAndTabs(std::string in_text)
    {
        // The model that the collator and hasher are measured against. Only the end is cut: "a b
        // \t" becomes "a b" and keeps its inner blank.
        while (!in_text.empty() && ((' ' == in_text.back()) || ('\t' == in_text.back())))
        {
            in_text.pop_back();
        }
        return in_text;
    }

    // A different kind of collation, for equality.
    class OtherCollation : public RURBinaryCollation
    {
    public:
        const ZUZGuid& GetTypeID() const override
        {
            // Differs from the binary collation's ID only in the last eight bytes, so a comparison
            // that stopped after the first three groups would call the two equal. Both objects are
            // static because the method returns a reference.
            static const unsigned char data4[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
            static const ZUZGuid id(0x2AD49772, 0x9E07, 0x4671, data4);
            return id;
        }
    };
}

TEST(RURBinaryCollation, NameTypeAndEquality)
{
    SharedPtr<ICollation> binary(new RURBinaryCollation());
    SharedPtr<ICollation> another(new RURBinaryCollation());
    SharedPtr<ICollation> other(new OtherCollation());
    EXPECT_EQ("BINARY", RURTestHelpers::Narrow(binary->GetCollationName()));
    EXPECT_EQ("2AD49772-9E07-4671-8B5E-957A00EA36C7", binary->GetTypeID().ToString());
    // Equality depends on which side is asked. OtherCollation inherits the comparison and equals a
    // binary collation passed to it, but it is refused when it is the argument itself.
    EXPECT_TRUE(binary->IsEqual(*another));
    EXPECT_TRUE(other->IsEqual(*binary));
    EXPECT_FALSE(binary->IsEqual(*other));
    EXPECT_NE(nullptr, dynamic_cast<RURBinaryCollator*>(binary->CreateCollator(ENC_UTF8).Get()));
    EXPECT_NE(nullptr, dynamic_cast<RURBinaryHasherWithRightTrimmer*>(
                           binary->CreateHasher(ENC_UTF8).Get()));
    // Kept in a variable because two casts look at the same getter. The second cast rules out the
    // trimming getter, which a single check would miss if that class derived from the plain one.
    AutoPtr<ISortKeyGetter> getter = binary->CreateSortKeyGetter(ENC_UTF8);
    EXPECT_NE(nullptr, dynamic_cast<RURBinarySortKeyGetter*>(getter.Get()));
    EXPECT_EQ(nullptr, dynamic_cast<RURBinaryCollationSortKeyGetter*>(getter.Get()));
    EXPECT_TRUE(ICollation::COLNAME.GetLength() == 0 && !ICollation::COLNAME.IsNull());
}

TEST(RURBinaryCollator, TrimsBlanksAndTabsOnly)
{
    RURBinaryCollator collator(ENC_UTF8);
    // The expected signs follow unsigned bytes after trimming. A newline is not trimmed, so "ab\n"
    // is longer than "ab" and gives 1. In "a b" against "ab" the blank 0x20 is below 'b' 0x62,
    // which gives -1. The byte 0xFF is 255 and above 'a'; as a signed char it would be -1 and the
    // result would flip.
    const struct
    {
        const char* m_left;
        const char* m_right;
        vireo_int32 m_expected;
    } cases[] = { { "ab", "ab ", 0 },   { "ab", "ab\t", 0 }, { "ab \t ", "ab", 0 },
                  { "ab", "abc", -1 }, { "abc", "ab", 1 },  { "a b", "ab", -1 },
                  { "", "  ", 0 },     { "ab\n", "ab", 1 }, { "\xff", "a", 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_left) + "|" + c.m_right);
        EXPECT_EQ(c.m_expected, CompareText(collator, c.m_left, c.m_right));
    }
    // A null string asserts even with length 0, and the message names the parameter, so each side
    // is shown to have its own check.
    const char* text = "a";
    EXPECT_NE(std::string::npos,
              AssertionText([&] { collator.Compare(nullptr, 0, text, 1); }).find("in_string1"));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { collator.Compare(text, 1, nullptr, 0); }).find("in_string2"));
}

TEST(RURBinaryCollator, TrimsWholeUnitsOfWideEncodings)
{
    RURBinaryCollator utf16(ENC_UTF16_LE);
    // The lengths are explicit because the literals contain zero bytes. The left text is 61 00 20
    // 00, and the blank goes as a whole unit, 20 00, leaving 61 00.
    EXPECT_EQ(0, CompareText(utf16, std::string("a\0 \0", 4), std::string("a\0", 2)));
    // 20 01 is U+0120, not a blank.
    EXPECT_EQ(1, CompareText(utf16, std::string("a\0 \1", 4), std::string("a\0", 2)));
    RURBinaryCollator utf32(ENC_UTF32_BE);
    // The tab is the unit 00 00 00 09, so its three zero bytes have to go with it.
    EXPECT_EQ(0, CompareText(utf32, std::string("\0\0\0a\0\0\0\t", 8), std::string("\0\0\0a", 4)));
}

// The published verification of the x64-128 routine: the digests of the
// keys 0..i-1 with seed 256-i, hashed together with seed 0.
TEST(RURBinaryHasher, MurmurHashVerificationAndFirstWord)
{
    unsigned char key[256];
    unsigned char digests[256 * 16];
    for (int i = 0; i < 256; ++i)
    {
        // Round i hashes the bytes 0 to i-1, so the byte stored here is first used in the next
        // round, and round 0 hashes an empty key.
        key[i] = static_cast<unsigned char>(i);
        uint64_t digest[2];
        lmmh_x64_128(key, static_cast<unsigned>(i), static_cast<uint32_t>(256 - i), digest);
        std::memcpy(digests + i * 16, digest, 16);
    }
    uint64_t final[2];
    lmmh_x64_128(digests, sizeof(digests), 0, final);
    unsigned char finalBytes[16];
    std::memcpy(finalBytes, final, 16);
    // Puts the first four digest bytes together with the lowest first: 69 BA 84 63 gives
    // 0x6384BA69. The last byte is cast before its shift because a value of 0x80 or more moved up
    // by 24 bits does not fit a signed int.
    const uint32_t verification = finalBytes[0] | (finalBytes[1] << 8) | (finalBytes[2] << 16) |
                                  (static_cast<uint32_t>(finalBytes[3]) << 24);
    EXPECT_EQ(0x6384BA69U, verification);

    RURBinaryHasher hasher;
    // Runs the lengths 0, 37, 74, 111, 148, 185 and 222, which leave different remainders modulo
    // 16, so the routine's handling of a partial last block is covered too.
    for (int i = 0; i < 256; i += 37)
    {
        SCOPED_TRACE(i);
        hasher.Seed(static_cast<vireo_uint32>(i * 7919));
        uint64_t digest[2];
        lmmh_x64_128(key, static_cast<unsigned>(i), static_cast<uint32_t>(i * 7919), digest);
        // The hasher returns the first 64-bit word of the 128-bit digest; the second word is not
        // part of its result.
        EXPECT_EQ(digest[0], hasher.Hash(key, static_cast<vireo_uint32>(i)));
    }
}

TEST(RURBinaryHasher, NullGivesTheSeedAndEmptyRangeHashes)
{
    RURBinaryHasher hasher;
    const char empty = 0;
    // A valid pointer with length 0 is hashed as an empty range, which gives 0 for a new hasher.
    EXPECT_EQ(0U, hasher.Hash(&empty, 0));
    hasher.Seed(7);
    // A null pointer skips the hashing and returns the seed. The length does not matter, as the
    // call with 5 below shows.
    EXPECT_EQ(7U, hasher.Hash(nullptr, 0));
    hasher.Seed(0xFFFFFFFFU);
    // The seed has to widen as unsigned; sign extension would fill the upper 32 bits with ones.
    EXPECT_EQ(0xFFFFFFFFULL, hasher.Hash(nullptr, 5));

    RURBinaryHasherWithRightTrimmer trimming(ENC_UTF8);
    trimming.Seed(7);
    EXPECT_EQ(7U, trimming.Hash(nullptr, 0));
    EXPECT_EQ(HashText(trimming, "ab"), HashText(trimming, "ab \t"));
    EXPECT_NE(HashText(trimming, "ab"), HashText(trimming, "a b"));
    // The constructor itself refuses an invalid encoding, so no call to Hash is needed to see the
    // assertion.
    EXPECT_NE(std::string::npos,
              AssertionText([] { RURBinaryHasherWithRightTrimmer invalid(ENC_INVALID); })
                  .find("in_encoding != ENC_INVALID"));
}

namespace
{
    class RURBinarySortKeys : public testing::Test
    {
    protected:
        RURBinarySortKeys() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
            // A holder that starts with room for 2 bytes only: rebuilding
            // must grow it.
            m_metadata.reset(
                m_metadataFactory.CreateNewSqlTypeMetadata(SQL_VARBINARY, false, ZUZ_BUFFER_OWNED));
            // Has to be set before the holder is created from this metadata.
            m_metadata->SetLength(2);
            m_data = m_dataFactory.CreateNewSqlData(*m_metadata);
        }

        std::string Key(ISortKeyGetter& in_getter, const std::string& in_value)
        {
            const vireo_uint32 length = static_cast<vireo_uint32>(in_value.size());
            // Sized by the getter's own answer and filled with 0x7F, so a byte that GetSortKey
            // left unwritten would not pass for a zero.
            std::string key(in_getter.GetSortKeyLength(in_value.data(), length), '\x7f');
            const vireo_uint32 written =
                in_getter.GetSortKey(in_value.data(), length, &key[0],
                                     static_cast<vireo_uint32>(key.size()));
            // The announced length has to be exact and not just an upper limit, since the whole
            // string is later compared as the key.
            EXPECT_EQ(key.size(), written);
            return key;
        }

        // The value rebuilt from the key, and whether it was cut.
        std::string Retrieve(ISortKeyGetter& in_getter, const std::string& in_key,
                             vireo_int32 in_offset, vireo_int32 in_maxLength, bool& out_cut)
        {
            // Set to NULL first, so the check after the call proves that RetrieveData cleared it.
            m_data->SetNull(true);
            out_cut =
                in_getter.RetrieveData(in_key.data(), static_cast<vireo_uint32>(in_key.size()),
                                       *m_data, in_offset, in_maxLength);
            EXPECT_FALSE(m_data->IsNull());
            // Takes just the length the holder reports. The holder is shared by the calls in a
            // test and may still have longer, older contents behind it.
            return std::string(static_cast<const char*>(m_data->GetBuffer()), m_data->GetLength());
        }

        // The order of these members matters: the metadata factory receives the address of
        // m_utilities, and the holder is made from m_metadata. Members are destroyed from the last
        // to the first, so the users go before what they use.
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
        std::unique_ptr<SqlTypeMetadata> m_metadata;
        AutoPtr<SqlData> m_data;
    };
}

TEST_F(RURBinarySortKeys, KeyFormAndProperties)
{
    RURBinarySortKeyGetter getter;
    // One byte of input gives a key of three bytes, the last of them zero.
    const std::string key = Key(getter, "a");
    ASSERT_EQ(3U, key.size());
    EXPECT_EQ('\0', key[2]);
    // A prefix has to sort before the longer value, also when the keys are compared as plain
    // bytes.
    EXPECT_LT(key, Key(getter, "ab"));
    // The plain getter does not trim, so a trailing blank makes a different key.
    EXPECT_NE(Key(getter, "ab"), Key(getter, "ab "));

    EXPECT_FALSE(getter.GetSortKeyProperty(SORT_KEY_PROPERTY_0));
    EXPECT_TRUE(getter.GetSortKeyProperty(SORT_KEY_PROPERTY_1));
    // The value 2 is cast in to reach the branch for an unknown property.
    EXPECT_NE(std::string::npos, AssertionText([&] {
                                     getter.GetSortKeyProperty(static_cast<SortKeyProperties>(2));
                                 }).find("Invalid Sort Key Property."));

    // The null-free form refuses an empty value.
    char keyBuffer[4] = {};
    // AssertionText gives "no assertion" when nothing fires, so these lines ask only that some
    // assertion does, whatever its text.
    EXPECT_NE("no assertion", AssertionText([&] { getter.GetSortKey("", 0, keyBuffer, 4); }));
    EXPECT_NE("no assertion", AssertionText([&] { getter.GetSortKeyLength(nullptr, 1); }));
}

TEST_F(RURBinarySortKeys, TrimmingGetterKeysAndRebuildsTheTrimmedValue)
{
    RURBinaryCollationSortKeyGetter getter(ENC_UTF8);
    EXPECT_EQ(Key(getter, "ab"), Key(getter, "ab \t"));
    bool cut = true;
    // The blanks never enter the key, so they cannot come back: "ab" followed by two blanks is
    // rebuilt as "ab". The flag starts as true so that the false has to come from the call.
    EXPECT_EQ("ab", Retrieve(getter, Key(getter, "ab  "), 0, -1, cut));
    EXPECT_FALSE(cut);
}

// Random byte strings with random trailing blanks and tabs: the collator,
// the hasher and the plain keys against direct byte comparisons.
TEST_F(RURBinarySortKeys, RandomStrings)
{
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(20261217);
    // An array of single characters, not a string literal, so sizeof is 8 with no terminator to
    // pick by accident. The zero byte and the values around 0x80 catch code that stops at a
    // terminator or compares signed characters.
    const char alphabet[] = { 'a', 'b', ' ', '\t', '\0', '\x7f', '\x80', '\xff' };
    const auto randomText = [&] {
        std::string text;
        // Gives 0 to 11 bytes, and up to two blanks or tabs may follow, so empty values occur and
        // the checks below have to allow for them.
        const std::size_t length = random() % 12;
        for (std::size_t i = 0; i < length; ++i)
        {
            text += alphabet[random() % sizeof(alphabet)];
        }
        const std::size_t blanks = random() % 3;
        for (std::size_t i = 0; i < blanks; ++i)
        {
            text += (random() % 2) ? ' ' : '\t';
        }
        return text;
    };
    RURBinaryCollator collator(ENC_UTF8);
    RURBinaryHasherWithRightTrimmer hasher(ENC_UTF8);
    RURBinarySortKeyGetter getter;
    for (int round = 0; round < 2000; ++round)
    {
        const std::string a = randomText();
        // In one round of three the second text is the first one trimmed plus a blank. Two
        // independent texts would seldom be equal after trimming, and the hash check below would
        // rarely run.
        const std::string b = (random() % 3) ? randomText() : TrimBlanksAndTabs(a) + " ";
        SCOPED_TRACE(testing::PrintToString(a) + " vs " + testing::PrintToString(b));
        const bool equal = (TrimBlanksAndTabs(a) == TrimBlanksAndTabs(b));
        ASSERT_EQ(equal, 0 == CompareText(collator, a, b));
        if (equal)
        {
            // Only this direction is asserted, as different texts may share a hash.
            ASSERT_EQ(HashText(hasher, a), HashText(hasher, b));
        }
        // The plain getter asserts on an empty value, so only the collator and hasher see these.
        if (a.empty() || b.empty())
        {
            continue;
        }
        // std::string compares bytes as unsigned char, prefix first.
        ASSERT_EQ(Sign(a.compare(b)), Sign(Key(getter, a).compare(Key(getter, b))));

        const std::string key = Key(getter, a);
        bool cut = true;
        ASSERT_EQ(a, Retrieve(getter, key, 0, -1, cut));
        ASSERT_FALSE(cut);
        // The offset may equal the size, which asks for the empty rest of the value.
        const vireo_int32 offset = static_cast<vireo_int32>(random() % (a.size() + 1));
        const vireo_int32 maxLength = static_cast<vireo_int32>(random() % (a.size() + 1));
        const std::string part = Retrieve(getter, key, offset, maxLength, cut);
        ASSERT_EQ(a.substr(offset, maxLength), part);
        // Cut means that fewer bytes were asked for than remain. For a value of 5 bytes at offset
        // 2, a maximum of 2 is cut because 2 < 3, while a maximum of 3 is not.
        ASSERT_EQ(static_cast<std::size_t>(maxLength) < a.size() - offset, cut);
    }
}

TEST_F(RURBinarySortKeys, RetrieveGrowsASmallHolder)
{
    RURBinarySortKeyGetter getter;
    const std::string value(300, 'x');
    bool cut = true;
    // The holder starts with room for 2 bytes, so the 300 bytes fit only if RetrieveData enlarges
    // it.
    EXPECT_EQ(value, Retrieve(getter, Key(getter, value), 0, -1, cut));
    EXPECT_FALSE(cut);
    // At offset 295 five of the 300 bytes are left. The holder has grown by now, so this also
    // shows that its reported length goes down again.
    EXPECT_EQ("xxxxx", Retrieve(getter, Key(getter, value), 295, -1, cut));
    EXPECT_EQ("xx", Retrieve(getter, Key(getter, value), 10, 2, cut));
    EXPECT_TRUE(cut);
}

namespace
{
    const EncodingType WIDE_FORMS[] = { ENC_UTF16_LE, ENC_UTF16_BE, ENC_UTF32_LE, ENC_UTF32_BE };

    // The text's bytes in a wide form, from ICU's UTF-16 or UTF-32 of it.
    std::string Encode(const icu::UnicodeString& in_text, EncodingType in_encoding)
    {
        const bool utf32 = (ENC_UTF32_LE == in_encoding) || (ENC_UTF32_BE == in_encoding);
        const bool bigEndian = (ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding);
        std::vector<uint32_t> units;
        if (utf32)
        {
            // One entry for each code point, so a surrogate pair takes one place here but two in
            // the UTF-16 branch. The room is exact, with none for a terminator; ICU reports that
            // as a warning, which U_SUCCESS accepts.
            units.resize(static_cast<size_t>(in_text.countChar32()));
            UErrorCode status = U_ZERO_ERROR;
            in_text.toUTF32(reinterpret_cast<UChar32*>(units.data()), static_cast<int32_t>(units.size()), status);
            EXPECT_TRUE(U_SUCCESS(status));
        }
        else
        {
            for (int32_t i = 0; i < in_text.length(); ++i)
            {
                units.push_back(in_text.charAt(i));
            }
        }
        const int width = utf32 ? 4 : 2;
        std::string bytes;
        for (const uint32_t unit : units)
        {
            for (int i = 0; i < width; ++i)
            {
                // The shift picks the byte and the cast keeps its low 8 bits. For U+0140 in two
                // bytes, big-endian shifts by 8 and then 0 and gives 01 40; little-endian gives 40
                // 01.
                bytes += static_cast<char>(unit >> (8 * (bigEndian ? (width - 1 - i) : i)));
            }
        }
        return bytes;
    }

    // ICU's code-point order of two texts.
    vireo_int32 CodePointOrder(const icu::UnicodeString& in_left, const icu::UnicodeString& in_right)
    {
        // The last argument asks for code-point order. Plain code-unit order would put U+10000,
        // stored as D800 DC00, before U+FFFF.
        return Sign(u_strCompare(in_left.getBuffer(), in_left.length(), in_right.getBuffer(), in_right.length(),
                                 true));
    }
}

// Over every wide form, the collator, both sort-key getters and the rebuilt
// values against ICU's code-point order, which is UTF-8's byte order: the
// characters around the surrogates, beyond U+FFFF and of more than one byte
// in either half of a UTF-16 unit.
TEST_F(RURBinarySortKeys, WideFormsOrderByCodePoint)
{
    // Pairs where comparing the stored bytes goes wrong. In UTF-16 LE the letter z is 7A 00 and
    // U+0100 is 00 01, so byte order would put U+0100 first although z is the lower code point.
    const char* const texts[] = { "z",  "ŀ",  "Ā",      "가",   "\u00e9", "\ud7ff", "\ue000", "\uff21",
                                  "\ufffd", "\uffff", "😀", "\U00010000", "\U0010ffff", "a😀", "a\uffff",
                                  "a",  "ab", "aŀ",     "" };
    for (const EncodingType encoding : WIDE_FORMS)
    {
        SCOPED_TRACE(encoding);
        RURBinaryCollation collation;
        AutoPtr<ICollator> collator = collation.CreateCollator(encoding);
        AutoPtr<ISortKeyGetter> plain = collation.CreateSortKeyGetter(encoding);
        // Made directly, because the collation hands out the plain getter.
        RURBinaryCollationSortKeyGetter trimming(encoding);
        for (const char* left : texts)
        {
            const icu::UnicodeString leftText = icu::UnicodeString::fromUTF8(left);
            const std::string leftBytes = Encode(leftText, encoding);
            for (const char* right : texts)
            {
                SCOPED_TRACE(std::string(left) + " vs " + right);
                const icu::UnicodeString rightText = icu::UnicodeString::fromUTF8(right);
                const std::string rightBytes = Encode(rightText, encoding);
                const vireo_int32 expected = CodePointOrder(leftText, rightText);
                // Checks the expectation itself: ICU's order has to match the byte order of the
                // UTF-8 source texts before anything is measured against it.
                ASSERT_EQ(Sign(std::string(left).compare(right)), expected);
                EXPECT_EQ(expected, CompareText(*collator, leftBytes, rightBytes));
                // An empty text can be compared but has no key in the null-free form, so the key
                // checks are left out for it.
                if (leftBytes.empty() || rightBytes.empty())
                {
                    continue;
                }
                EXPECT_EQ(expected, Sign(Key(*plain, leftBytes).compare(Key(*plain, rightBytes))));
                EXPECT_EQ(expected, Sign(Key(trimming, leftBytes).compare(Key(trimming, rightBytes))));
            }
            // Needs the left text alone, so it runs once for each left text, outside the inner
            // loop.
            if (!leftBytes.empty())
            {
                bool cut = true;
                EXPECT_EQ(leftBytes, Retrieve(*plain, Key(*plain, leftBytes), 0, -1, cut));
                // The added blank has the width of the encoding, so the trimming getter has to
                // drop one whole unit and rebuild the text without it.
                EXPECT_EQ(leftBytes, Retrieve(trimming, Key(trimming, leftBytes + Encode(" ", encoding)), 0, -1, cut));
            }
        }
    }
    // Byte order stays for the other encodings: 0xE9 is 'é' in Latin-1.
    RURBinaryCollator latin1(ENC_LATIN1);
    // In a one-byte encoding 0xE9 is above 'z', 0x7A, as an unsigned value, hence 1.
    EXPECT_EQ(1, CompareText(latin1, "\xe9", "z"));
}

// Random texts of those characters: the collator and the keys against ICU.
// Some end in part of a code unit (not well formed), which the collator's
// trimmer drops but a plain key keeps: there the order itself against its
// reverse and the keys, and the key's rebuilt value.
TEST_F(RURBinarySortKeys, RandomWideTexts)
{
    std::mt19937 random(20270101);
    // None of these is a blank or a tab, so the collator's trimming changes nothing in a
    // well-formed text and ICU's answer applies to it directly.
    const UChar32 characters[] = { 0x41,   0x7A,   0xE9,   0x100,   0x140,   0xAC00,  0xD7FF,
                                   0xE000, 0xFF21, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF };
    const auto randomText = [&] {
        icu::UnicodeString text;
        for (std::size_t length = random() % 6; 0 < length; --length)
        {
            text.append(characters[random() % (sizeof(characters) / sizeof(characters[0]))]);
        }
        return text;
    };
    for (const EncodingType encoding : WIDE_FORMS)
    {
        SCOPED_TRACE(encoding);
        RURBinaryCollator collator(encoding);
        RURBinarySortKeyGetter getter(encoding);
        const RURCodePointOrder::Form form = RURCodePointOrder::FormOf(encoding);
        const std::size_t width = ((ENC_UTF32_LE == encoding) || (ENC_UTF32_BE == encoding)) ? 4 : 2;
        for (int round = 0; round < 1000; ++round)
        {
            const icu::UnicodeString leftText = randomText();
            // One round in four compares a text with itself, so the equal case is certain to be
            // covered.
            const icu::UnicodeString rightText = (random() % 4) ? randomText() : leftText;
            std::string left = Encode(leftText, encoding);
            std::string right = Encode(rightText, encoding);
            const bool partial = (0 == random() % 5);
            if (partial)
            {
                // Adds 1 byte in the UTF-16 forms and 1 to 3 in the UTF-32 forms, each to a side
                // chosen at random. The total stays below the unit width, so the added bytes alone
                // cannot form a whole unit.
                for (std::size_t i = 1 + random() % (width - 1); 0 < i; --i)
                {
                    ((random() % 2) ? left : right) += static_cast<char>(random());
                }
            }
            SCOPED_TRACE(testing::PrintToString(left) + " vs " + testing::PrintToString(right));
            // Calls the comparison directly and without the collator, so nothing is trimmed and a
            // partial unit at the end takes part in the order.
            const auto order = [&](const std::string& in_first, const std::string& in_second) {
                return Sign(RURCodePointOrder::Compare(
                    form, reinterpret_cast<const unsigned char*>(in_first.data()),
                    static_cast<vireo_uint32>(in_first.size()),
                    reinterpret_cast<const unsigned char*>(in_second.data()),
                    static_cast<vireo_uint32>(in_second.size())));
            };
            // ICU texts hold whole units only and cannot express a partial one, so there the
            // comparison's own answer becomes the expected value for the keys.
            const vireo_int32 expected = partial ? order(left, right) : CodePointOrder(leftText, rightText);
            if (partial)
            {
                // With no outside answer to compare with, the least the order must do is change
                // its sign when the sides are swapped, and give 0 both ways for equal input.
                ASSERT_EQ(-expected, order(right, left));
            }
            else
            {
                ASSERT_EQ(expected, CompareText(collator, left, right));
            }
            if (left.empty() || right.empty())
            {
                continue;
            }
            // Comparing the key bytes has to agree with the direct comparison, also for texts that
            // end in a partial unit.
            ASSERT_EQ(expected, Sign(Key(getter, left).compare(Key(getter, right))));
            bool cut = true;
            // The key has to carry a partial unit as well, since the rebuilt value must equal the
            // input byte for byte.
            ASSERT_EQ(left, Retrieve(getter, Key(getter, left), 0, -1, cut));
        }
    }
}

TEST(RURExtCollationTypeTable, Names)
{
    EXPECT_EQ("standard", RURExtCollationTypeTable::GetValue(RUR_COLLATION_STANDARD));
    EXPECT_EQ("zhuyin", RURExtCollationTypeTable::GetValue(RUR_COLLATION_ZHUYIN));
    EXPECT_EQ("phonebook", RURExtCollationTypeTable::GetValue(static_cast<RURCollationType>(5)));
    // Each entry has to sit at the index equal to its own type, so an entry inserted out of place
    // fails here.
    for (int i = 0; i < RURExtCollationTypeTable::TYPE_COUNT; ++i)
    {
        EXPECT_EQ(i, RURExtCollationTypeTable::s_lookupTable[i].m_type);
    }
    // The value 17 is cast in as a type without a name, and GetValue has to assert on it.
    EXPECT_NE("no assertion", AssertionText([] {
                  RURExtCollationTypeTable::GetValue(static_cast<RURCollationType>(17));
              }));
}

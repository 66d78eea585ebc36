/*
 * Checks a 16-byte GUID that carries a validity flag behind its data: its memory layout, text
 * output and parsing, copying, ordering, sort keys and hashing. Parsing is tried in strict form,
 * where ErrorOf turns the exception into a string, and in lenient form, where IsValid records the
 * outcome. The sort key ties the parts together, since comparing two keys bytewise must agree with
 * the operators and a key must convert back into its GUID.
 */
#include <cstddef>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/ZUZGuid.h"
#include "Support/vireo_wstring.h"
#include "ValueErrorCapture.h"

#include <random>

using namespace Vireo::Support;
using TypedDataTestHelpers::ErrorOf;

namespace
{
    // The last eight bytes of a GUID, printed in memory order as the groups 0123 and 456789ABCDEF.
    const unsigned char TAIL[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
}

// Code that treats a GUID as 16 raw bytes, as the hash check below does, depends on these offsets
// and on the flag lying behind the data.
TEST(ZUZGuidTest, HasTheLayoutOfSqlGuidThenTheFlag)
{
    EXPECT_EQ(4u, offsetof(ZUZGuid, Data2));
    EXPECT_EQ(6u, offsetof(ZUZGuid, Data3));
    EXPECT_EQ(8u, offsetof(ZUZGuid, Data4));
    EXPECT_EQ(16u, offsetof(ZUZGuid, IsValid));
}

TEST(ZUZGuidTest, TextGroupsTheNumbersMostSignificantDigitFirst)
{
    const ZUZGuid guid(0x12345678, 0x9ABC, 0xDEF0, TAIL);
    EXPECT_TRUE(guid.IsValid);
    EXPECT_EQ("12345678-9ABC-DEF0-0123-456789ABCDEF", guid.ToString());
    char buffer[40];
    // The filler reveals whether a terminator is written. With false, position 36 must stay
    // untouched; with true it gets the null, so the caller needs 37 characters.
    memset(buffer, '#', sizeof(buffer));
    guid.ToCharArray(buffer, false);
    EXPECT_EQ('#', buffer[36]);
    guid.ToCharArray(buffer, true);
    EXPECT_STREQ("12345678-9ABC-DEF0-0123-456789ABCDEF", buffer);
}

TEST(ZUZGuidTest, DefaultIsZeroAndInvalidAndSoIsItsCopy)
{
    const ZUZGuid none;
    EXPECT_FALSE(none.IsValid);
    EXPECT_EQ("00000000-0000-0000-0000-000000000000", none.ToString());
    const ZUZGuid copy(none);
    EXPECT_FALSE(copy.IsValid);
    EXPECT_TRUE(copy == none);
    // Starts out valid, so the assignment has to overwrite the flag as well as the data.
    ZUZGuid assigned(0x1, 0x2, 0x3, TAIL);
    assigned = none;
    EXPECT_FALSE(assigned.IsValid);
    EXPECT_EQ(none.ToString(), assigned.ToString());

    // A failed lenient parse stays refused when copied.
    const ZUZGuid halfRead("12345678-9ABC-XEF0-0123-456789ABCDEF", false);
    EXPECT_FALSE(halfRead.IsValid);
    const ZUZGuid halfCopy(halfRead);
    EXPECT_FALSE(halfCopy.IsValid);
    unsigned char key[ZUZGuid::SORTKEY_LENGTH];
    // An invalid value has no sort key: the call raises an error that mentions IsValid, for a
    // failed parse and a default value alike.
    EXPECT_NE(std::string::npos, ErrorOf([&] { halfCopy.GetSortKey(key, sizeof(key)); }).find(": IsValid"));
    EXPECT_NE(std::string::npos, ErrorOf([&] { none.GetSortKey(key, sizeof(key)); }).find(": IsValid"));
}

TEST(ZUZGuidTest, TextIsHexGroupsInEitherCaseOptionallyInBraces)
{
    const char* const value = "12345678-9ABC-DEF0-0123-456789ABCDEF";
    const struct
    {
        const char* m_text;
        // Expected result of ErrorOf: the error key, a bar and the quoted text, or "none" if
        // nothing was thrown. The quoted text has its outer spaces removed, except that a text of
        // nothing but spaces is quoted as it stands. A tab is not trimmed, nor is a space inside
        // the braces.
        const char* m_error;
    } cases[] = {
        {"12345678-9abc-DEF0-0123-456789abcdef", "none"},
        {"{12345678-9ABC-DEF0-0123-456789ABCDEF}", "none"},
        {"  12345678-9ABC-DEF0-0123-456789ABCDEF ", "none"},
        {" {12345678-9ABC-DEF0-0123-456789ABCDEF}  ", "none"},
        {"{12345678-9ABC-DEF0-0123-456789ABCDEF", "InvalidGuidValue|{12345678-9ABC-DEF0-0123-456789ABCDEF"},
        {" 12345678-9ABC-DEF0-0123-456789ABCDE ", "InvalidGuidValue|12345678-9ABC-DEF0-0123-456789ABCDE"},
        {"12345678-9ABC-DEF0-0123-456789ABCDEF0", "InvalidGuidValue|12345678-9ABC-DEF0-0123-456789ABCDEF0"},
        {"1234567-89ABC-DEF0-0123-456789ABCDEF", "InvalidGuidValue|1234567-89ABC-DEF0-0123-456789ABCDEF"},
        {"12345678-9ABC-DEF0-0123-456789ABCDEG", "InvalidGuidValue|12345678-9ABC-DEF0-0123-456789ABCDEG"},
        {"\t12345678-9ABC-DEF0-0123-456789ABCDEF", "InvalidGuidValue|\t12345678-9ABC-DEF0-0123-456789ABCDEF"},
        {"{ 12345678-9ABC-DEF0-0123-456789ABCDEF}", "InvalidGuidValue|{ 12345678-9ABC-DEF0-0123-456789ABCDEF}"},
        {"   ", "InvalidGuidValue|   "},
        {"", "InvalidGuidValue|"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        const bool good = (0 == strcmp("none", c.m_error));
        const ZUZGuid lenient(c.m_text, false);
        EXPECT_EQ(good, lenient.IsValid);
        if (good)
        {
            EXPECT_EQ(value, lenient.ToString());
        }
        // The narrow and wide constructors must raise the same error for the same text.
        EXPECT_EQ(c.m_error, ErrorOf([&] { ZUZGuid(std::string(c.m_text), true); }));
        EXPECT_EQ(c.m_error, ErrorOf([&] { ZUZGuid(vireo_wstring(c.m_text), true); }));
    }
    // A null pointer is reported like an empty text.
    EXPECT_EQ("InvalidGuidValue|", ErrorOf([] { ZUZGuid(static_cast<const char*>(nullptr), true); }));
    EXPECT_FALSE(ZUZGuid(static_cast<const char*>(nullptr), false).IsValid);

    // The groups read before a bad one keep their new values.
    ZUZGuid partly(0xFFFFFFFF, 0xFFFF, 0xFFFF, TAIL);
    // The X stops the third group, so Data1 and Data2 are already replaced while Data3 still holds
    // 0xFFFF. A caller must not expect the old value to survive a failed lenient Set.
    partly.Set("12345678-9ABC-XEF0-0123-456789ABCDEF", false);
    EXPECT_FALSE(partly.IsValid);
    EXPECT_EQ(0x12345678u, partly.Data1);
    EXPECT_EQ(0x9ABC, partly.Data2);
    EXPECT_EQ(0xFFFF, partly.Data3);

    vireo_uint32 length = 0;
    // This overload allocates the text, and the caller must release it with delete[]. The length
    // leaves out the terminator.
    char* text = ZUZGuid(0x12345678, 0x9ABC, 0xDEF0, TAIL).ToCharArray(length);
    EXPECT_EQ(36u, length);
    EXPECT_STREQ(value, text);
    delete[] text;
}

TEST(ZUZGuidTest, OrderSortKeysAndHash)
{
    // Data1 decides before Data2 is looked at: 0 against 1 outweighs FFFF against 0000.
    const ZUZGuid low("00000000-FFFF-0000-0000-000000000000", true);
    const ZUZGuid high("00000001-0000-0000-0000-000000000000", true);
    EXPECT_TRUE(low < high);
    unsigned char keyLow[ZUZGuid::SORTKEY_LENGTH];
    unsigned char keyHigh[ZUZGuid::SORTKEY_LENGTH];
    ASSERT_EQ(16u, low.GetSortKey(keyLow, sizeof(keyLow)));
    high.GetSortKey(keyHigh, sizeof(keyHigh));
    EXPECT_LT(memcmp(keyLow, keyHigh, sizeof(keyLow)), 0);

    std::mt19937 random(3);
    std::uniform_int_distribution<int> nibble(0, 2);
    for (int i = 0; i < 2000; ++i)
    {
        // Few distinct digits, so that ties reach the later groups.
        const auto make = [&] {
            unsigned char tail[8];
            for (unsigned char& byte : tail)
            {
                byte = static_cast<unsigned char>(nibble(random) * 0x7F);
            }
            // The factors produce values with the top bit set, such as 2 << 30 = 0x80000000, to
            // expose a signed comparison. In Data2 the products are 0, 0x8001 and, after the cast
            // drops the carry of 0x10002, 0x0002.
            return ZUZGuid(static_cast<vireo_uint32>(nibble(random)) << 30,
                           static_cast<vireo_uint16>(nibble(random) * 0x8001),
                           static_cast<vireo_uint16>(nibble(random)), tail);
        };
        const ZUZGuid a = make();
        const ZUZGuid b = make();
        unsigned char keyA[ZUZGuid::SORTKEY_LENGTH];
        unsigned char keyB[ZUZGuid::SORTKEY_LENGTH];
        a.GetSortKey(keyA, sizeof(keyA));
        b.GetSortKey(keyB, sizeof(keyB));
        const int order = memcmp(keyA, keyB, sizeof(keyA));
        EXPECT_EQ(a < b, order < 0) << a.ToString() << " " << b.ToString();
        EXPECT_EQ(a == b, order == 0);
        // The key is a lossless form of the GUID: reading it back gives an equal and valid value.
        EXPECT_TRUE(a == ZUZGuid(keyA, sizeof(keyA), false));
    }

    // Equality sees the flag, the order does not.
    ZUZGuid invalid(low);
    invalid.IsValid = false;
    EXPECT_FALSE(invalid == low);
    EXPECT_FALSE(invalid < low);
    // With identical data, <= and >= could hold only through equality, which the differing flag
    // rules out.
    EXPECT_FALSE(invalid <= low);
    EXPECT_FALSE(invalid >= low);

    // The hash covers the 16 data bytes wherever they lie, never the flag.
    unsigned char moved[40];
    // An offset of 7 gives an unaligned address, so the hash must not depend on where the bytes
    // lie.
    memcpy(moved + 7, &low, 16);
    const vireo_uint64 hash = low.Hash(reinterpret_cast<const unsigned char*>(&low), 4);
    EXPECT_EQ(hash, low.Hash(moved + 7, 4));
    EXPECT_EQ(hash, invalid.Hash(reinterpret_cast<const unsigned char*>(&invalid), 4));
    EXPECT_NE(hash, high.Hash(reinterpret_cast<const unsigned char*>(&high), 4));
    // With a null pointer nothing is hashed and the second argument comes back unchanged.
    EXPECT_EQ(4u, low.Hash(nullptr, 4));
}

/*
 * Checks how ETStoredLength measures a value against its column and how it shortens one that is
 * too long. The fixture makes a column type and a holder filled with raw bytes, and the tests hand
 * both to an ETStoredLength built over that type. Exceeds answers whether the value, starting at a
 * given offset, goes past the column, while Fit also cuts the value in place when the excess is
 * only spaces. The fixture owns the types and holders, so the references kept in the case tables
 * last as long as the test.
 */
#include <sqlext.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/Statement/ETStoredLength.h"
#include "Support/AutoPtr.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;
using Vireo::SQLEngine::ETStoredLength;

namespace
{
    // What a stored value is measured against: its column's bytes and, for
    // characters, its length in characters, over UTF-8 VARCHAR and UTF-16
    // WVARCHAR columns whose octet length is derived (a store that counts
    // code units) or stated (a store that counts characters).
    class ETStoredLengthTest : public ::testing::Test
    {
    protected:
        ETStoredLengthTest() : m_types(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
        }

        // in_octets 0 keeps the octet length the length gives.
        const SqlTypeMetadata& Type(vireo_int16 in_sqlType, vireo_uint64 in_length, vireo_uint64 in_octets = 0)
        {
            // The vector holds pointers, so the reference returned here stays valid when later
            // calls make the vector grow.
            m_metadata.emplace_back(m_types.CreateNewSqlTypeMetadata(in_sqlType, false, ZUZ_BUFFER_OWNED));
            SqlTypeMetadata& type = *m_metadata.back();
            if (type.IsCharacterOrBinaryType())
            {
                type.SetLength(in_length);
            }
            if (0 != in_octets)
            {
                // Comes after SetLength, which gives an octet length of its own. Type(SQL_VARCHAR,
                // 3) is limited by bytes, while 3 with 12 octets leaves four bytes for each of
                // three characters and is limited by characters.
                type.SetOctetLength(in_octets);
            }
            return type;
        }

        // The value's bytes in a holder of the column's type.
        SqlData& Value(const SqlTypeMetadata& in_type, const std::string& in_bytes)
        {
            m_values.emplace_back(m_data.CreateNewSqlData(in_type));
            SqlData& value = *m_values.back();
            // The length is set before the buffer is asked for, and an empty value stops here with
            // length 0 and nothing copied.
            value.SetLength(static_cast<vireo_uint32>(in_bytes.size()));
            if (!in_bytes.empty())
            {
                std::memcpy(value.GetBuffer(), in_bytes.data(), in_bytes.size());
            }
            return value;
        }

        // Declared before m_types, whose constructor takes its address. The values come last, so
        // they are destroyed before the metadata they were created from.
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_types;
        SqlDataFactory m_data;
        std::vector<AutoPtr<SqlTypeMetadata>> m_metadata;
        std::vector<AutoPtr<SqlData>> m_values;
    };

    // One character in two UTF-8 bytes, which lets a case tell a count of bytes from a count of
    // characters.
    const std::string E_ACUTE = "\xC3\xA9";
    // U+1F600 in UTF-16LE: a surrogate pair.
    const std::string GRIN_UTF16 = std::string("\x3D\xD8\x00\xDE", 4);

    // Widens each character with a zero high byte, so it is right for ASCII only: "ab" becomes the
    // four bytes 61 00 62 00.
    std::string Utf16(const std::string& in_ascii)
    {
        std::string bytes;
        for (const char character : in_ascii)
        {
            bytes += character;
            bytes += '\0';
        }
        return bytes;
    }
}

TEST_F(ETStoredLengthTest, AValueIsMeasuredInItsColumnsUnits)
{
    const SqlTypeMetadata& bytes3 = Type(SQL_VARCHAR, 3);
    const SqlTypeMetadata& characters3 = Type(SQL_VARCHAR, 3, 12);
    const SqlTypeMetadata& wide3 = Type(SQL_WVARCHAR, 3);
    const SqlTypeMetadata& wideCharacters3 = Type(SQL_WVARCHAR, 3, 12);
    const SqlTypeMetadata& binary3 = Type(SQL_VARBINARY, 3);
    const struct
    {
        const char* m_name;
        const SqlTypeMetadata& m_column;
        // A std::string, so the zero bytes of the UTF-16 values count towards the length.
        std::string m_value;
        bool m_exceeds;
    } cases[] = {
        { "three bytes in three", bytes3, "abc", false },
        { "four bytes in three", bytes3, "abcd", true },
        { "two characters of four bytes in three bytes", bytes3, E_ACUTE + E_ACUTE, true },
        { "three characters of six bytes in three characters", characters3, E_ACUTE + E_ACUTE + E_ACUTE, false },
        { "four characters of eight bytes in three characters", characters3,
          E_ACUTE + E_ACUTE + E_ACUTE + E_ACUTE, true },
        { "four ASCII characters in three characters", characters3, "abcd", true },
        { "an empty value", characters3, "", false },
        { "three units in three", wide3, Utf16("abc"), false },
        { "four units in three", wide3, Utf16("abcd"), true },
        { "a pair and a unit in three units", wide3, GRIN_UTF16 + Utf16("a"), false },
        { "three pairs in three characters", wideCharacters3, GRIN_UTF16 + GRIN_UTF16 + GRIN_UTF16, false },
        { "three pairs and a unit in three characters", wideCharacters3,
          GRIN_UTF16 + GRIN_UTF16 + GRIN_UTF16 + Utf16("a"), true },
        { "three bytes of binary", binary3, "\x01\x02\x03", false },
        { "four bytes of binary", binary3, "\x01\x02\x03\x04", true },
    };
    // The same text can fit one column and not another. "abcd" is four bytes, well within the 12
    // octets of characters3, yet it exceeds because it is four characters. Three surrogate pairs
    // fill wideCharacters3 exactly with 12 bytes, while in wide3 a pair already takes two of the
    // three units.
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        EXPECT_EQ(test.m_exceeds, ETStoredLength(test.m_column).Exceeds(Value(test.m_column, test.m_value), 0));
    }
}

TEST_F(ETStoredLengthTest, APieceCountsItsBytesAfterTheOffsetAndNullAndUnboundedColumnsTakeAll)
{
    const SqlTypeMetadata& characters3 = Type(SQL_VARCHAR, 3, 12);
    const ETStoredLength length(characters3);
    // 8 bytes before the piece and 4 in it make 12, the column's octet length; with "abcde" the
    // sum is 13 and exceeds. At offset 0 the same "abcd" would exceed by its characters.
    EXPECT_FALSE(length.Exceeds(Value(characters3, "abcd"), 8)) << "a piece's characters are not counted";
    EXPECT_TRUE(length.Exceeds(Value(characters3, "abcde"), 8));
    // Sixteen bytes would exceed the column both ways, so only the NULL mark can make the answer
    // false.
    SqlData& null = Value(characters3, "abcdefghijklmnop");
    null.SetNull(true);
    EXPECT_FALSE(length.Exceeds(null, 0));
    // A length of 3 is set on the long type and still does not bound it: the 100 bytes below are
    // accepted. For INTEGER, Type leaves the length unset.
    const SqlTypeMetadata& text = Type(SQL_LONGVARCHAR, 3);
    const SqlTypeMetadata& integer = Type(SQL_INTEGER, 0);
    for (const SqlTypeMetadata* type : { &text, &integer })
    {
        const ETStoredLength unbounded(*type);
        EXPECT_FALSE(unbounded.IsBounded());
    }
    EXPECT_FALSE(ETStoredLength(text).Exceeds(Value(text, std::string(100, 'a')), 0));
}

TEST_F(ETStoredLengthTest, AStoreAssignmentCutsOnlyExcessSpaces)
{
    const SqlTypeMetadata& bytes3 = Type(SQL_VARCHAR, 3);
    const SqlTypeMetadata& characters3 = Type(SQL_VARCHAR, 3, 12);
    const SqlTypeMetadata& wide3 = Type(SQL_WVARCHAR, 3);
    const SqlTypeMetadata& wideCharacters2 = Type(SQL_WVARCHAR, 2, 8);
    const SqlTypeMetadata& binary3 = Type(SQL_VARBINARY, 3);
    const struct
    {
        const char* m_name;
        const SqlTypeMetadata& m_column;
        std::string m_value;
        bool m_fits;
        // Compared only when the value fits; the refused cases leave it empty.
        std::string m_kept;
    } cases[] = {
        { "fits as it is", bytes3, "ab ", true, "ab " },
        { "two spaces over", bytes3, "abc  ", true, "abc" },
        { "a letter after the spaces", bytes3, "ab  x", false, "" },
        { "a letter over", bytes3, "abcd", false, "" },
        { "characters, spaces over", characters3, E_ACUTE + "t" + E_ACUTE + "  ", true, E_ACUTE + "t" + E_ACUTE },
        { "characters, a letter over", characters3, E_ACUTE + E_ACUTE + E_ACUTE + "x", false, "" },
        // Three bytes hold one two-byte character and a space: the cut
        // falls between whole characters.
        { "bytes, a character then spaces", bytes3, E_ACUTE + "   ", true, E_ACUTE + " " },
        { "bytes, the cut would split a character", bytes3, "ab" + E_ACUTE, false, "" },
        { "UTF-16 spaces over", wide3, Utf16("ab   "), true, Utf16("ab ") },
        { "UTF-16, a letter over", wide3, Utf16("abcd"), false, "" },
        { "UTF-16 pairs, spaces over", wideCharacters2, GRIN_UTF16 + GRIN_UTF16 + Utf16(" "), true,
          GRIN_UTF16 + GRIN_UTF16 },
        { "binary 0x20 over", binary3, "\x01\x02\x03\x20", false, "" },
    };
    // For "abc  " in three bytes the excess is two spaces, so "abc" is kept. For "ab  x" the
    // excess is a space and a letter, so Fit refuses, although the value has spaces at the cut. A
    // 0x20 byte in a binary value is data and is not cut.
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        // A new holder for each case, because Fit changes the value it is given.
        SqlData& value = Value(test.m_column, test.m_value);
        ASSERT_EQ(test.m_fits, ETStoredLength(test.m_column).Fit(value));
        if (test.m_fits)
        {
            // Built from the buffer and the length, so a cut that left the old length, or a wrong
            // byte after a zero, would show.
            EXPECT_EQ(test.m_kept, std::string(static_cast<const char*>(value.GetBuffer()), value.GetLength()));
        }
    }
}

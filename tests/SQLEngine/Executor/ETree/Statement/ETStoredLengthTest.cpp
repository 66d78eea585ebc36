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
            m_metadata.emplace_back(m_types.CreateNewSqlTypeMetadata(in_sqlType, false, ZUZ_BUFFER_OWNED));
            SqlTypeMetadata& type = *m_metadata.back();
            if (type.IsCharacterOrBinaryType())
            {
                type.SetLength(in_length);
            }
            if (0 != in_octets)
            {
                type.SetOctetLength(in_octets);
            }
            return type;
        }

        // The value's bytes in a holder of the column's type.
        SqlData& Value(const SqlTypeMetadata& in_type, const std::string& in_bytes)
        {
            m_values.emplace_back(m_data.CreateNewSqlData(in_type));
            SqlData& value = *m_values.back();
            value.SetLength(static_cast<vireo_uint32>(in_bytes.size()));
            if (!in_bytes.empty())
            {
                std::memcpy(value.GetBuffer(), in_bytes.data(), in_bytes.size());
            }
            return value;
        }

        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_types;
        SqlDataFactory m_data;
        std::vector<AutoPtr<SqlTypeMetadata>> m_metadata;
        std::vector<AutoPtr<SqlData>> m_values;
    };

    const std::string E_ACUTE = "\xC3\xA9";
    // U+1F600 in UTF-16LE: a surrogate pair.
    const std::string GRIN_UTF16 = std::string("\x3D\xD8\x00\xDE", 4);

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
    EXPECT_FALSE(length.Exceeds(Value(characters3, "abcd"), 8)) << "a piece's characters are not counted";
    EXPECT_TRUE(length.Exceeds(Value(characters3, "abcde"), 8));
    SqlData& null = Value(characters3, "abcdefghijklmnop");
    null.SetNull(true);
    EXPECT_FALSE(length.Exceeds(null, 0));
    const SqlTypeMetadata& text = Type(SQL_LONGVARCHAR, 3);
    const SqlTypeMetadata& integer = Type(SQL_INTEGER, 0);
    for (const SqlTypeMetadata* type : { &text, &integer })
    {
        const ETStoredLength unbounded(*type);
        EXPECT_FALSE(unbounded.IsBounded());
        EXPECT_FALSE(unbounded.MayExceed(Type(SQL_LONGVARCHAR, 100)));
    }
    EXPECT_FALSE(ETStoredLength(text).Exceeds(Value(text, std::string(100, 'a')), 0));
}

TEST_F(ETStoredLengthTest, AValueTypeMayExceedByItsLengthInTheColumnsEncodingOrItsLongestText)
{
    const SqlTypeMetadata& bytes4 = Type(SQL_VARCHAR, 4);
    const SqlTypeMetadata& characters4 = Type(SQL_VARCHAR, 4, 16);
    const SqlTypeMetadata& wide4 = Type(SQL_WVARCHAR, 4);
    const SqlTypeMetadata& binary4 = Type(SQL_VARBINARY, 4);
    SqlTypeMetadata& decimal = const_cast<SqlTypeMetadata&>(Type(SQL_DECIMAL, 0));
    decimal.SetPrecision(3);
    decimal.SetScale(0);
    const struct
    {
        const char* m_name;
        const SqlTypeMetadata& m_column;
        const SqlTypeMetadata& m_value;
        bool m_mayExceed;
    } cases[] = {
        { "VARCHAR(4) into four bytes", bytes4, Type(SQL_VARCHAR, 4), false },
        { "VARCHAR(5) into four bytes", bytes4, Type(SQL_VARCHAR, 5), true },
        { "four characters of 16 bytes into four characters", characters4, Type(SQL_VARCHAR, 4, 16), false },
        { "four bytes into four characters", characters4, Type(SQL_VARCHAR, 4), false },
        { "five characters into four characters", characters4, Type(SQL_VARCHAR, 5, 20), true },
        { "WVARCHAR(4) into four bytes", bytes4, Type(SQL_WVARCHAR, 4), true },
        { "VARCHAR(4) into four UTF-16 units", wide4, Type(SQL_VARCHAR, 4), true },
        { "VARCHAR(2) into four UTF-16 units", wide4, Type(SQL_VARCHAR, 2), false },
        { "a LOB", characters4, Type(SQL_LONGVARCHAR, 2), true },
        { "INTEGER: eleven characters", bytes4, Type(SQL_INTEGER, 0), true },
        { "SMALLINT into four characters: six", characters4, Type(SQL_SMALLINT, 0), true },
        { "TINYINT into four characters: four", characters4, Type(SQL_TINYINT, 0), false },
        { "DECIMAL(3,0): five characters", bytes4, decimal, true },
        { "BIT: one character", bytes4, Type(SQL_BIT, 0), false },
        { "DATE: ten characters", characters4, Type(SQL_TYPE_DATE, 0), true },
        { "VARBINARY(2) as text: four digits", bytes4, Type(SQL_VARBINARY, 2), false },
        { "VARBINARY(4) into four bytes", binary4, Type(SQL_VARBINARY, 4), false },
        { "VARBINARY(5) into four bytes", binary4, Type(SQL_VARBINARY, 5), true },
        { "INTEGER into four bytes", binary4, Type(SQL_INTEGER, 0), true },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        EXPECT_EQ(test.m_mayExceed, ETStoredLength(test.m_column).MayExceed(test.m_value));
    }
}

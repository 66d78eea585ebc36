/*
 * Checks how raw SQL values become wide, narrow and UTF-8 text, and how integers are read back out
 * of pointer values. One table of values by SQL type code feeds both the wide and the narrow
 * conversion, because the two differ in how they cut, encode and show fractions. Further tests
 * cover the default encodings, null values, codes that are refused and conversion from a value
 * holder with metadata. The process-wide default encodings are changed only through a scope object
 * that restores them.
 */
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/InvalidArgumentException.h"
#include "Support/SqlData.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypeConverter.h"
#include "Support/VoidPtrConverter.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::Support;

namespace
{
    // Copies the bytes of a value as they lie in memory, so T must be trivially copyable. The
    // explicit type in Raw<vireo_int16>(-2) fixes the width at two bytes; a plain -2 would give
    // the bytes of an int.
    template <typename T>
    std::vector<unsigned char> Raw(const T& in_value)
    {
        std::vector<unsigned char> bytes(sizeof(T));
        memcpy(bytes.data(), &in_value, sizeof(T));
        return bytes;
    }

    // Chosen over the template for strings, where the template would copy the string object itself
    // instead of its characters.
    std::vector<unsigned char> Raw(const std::string& in_bytes)
    {
        return std::vector<unsigned char>(in_bytes.begin(), in_bytes.end());
    }

    // The magnitude is a single 32-bit word, and the scale counts the digits after the point:
    // 12345 with scale 2 and sign 1 is 123.45, and 5 with scale 1 and sign -1 is -0.5.
    ZUZExactNumericType Numeric(vireo_uint32 in_magnitude, vireo_int32 in_scale, vireo_int16 in_sign)
    {
        return ZUZExactNumericType(&in_magnitude, 1, in_scale, in_sign);
    }

    const unsigned char GUID_TAIL[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

    struct ValueCase
    {
        const char* name;
        vireo_int16 sqlType;
        std::vector<unsigned char> value;
        // Counts source bytes for character data: the four UTF-16 bytes of "ab" with a limit of 2
        // give "a". For binary data the wide text is cut to this many digits, while the narrow
        // text keeps whole bytes and can be longer: a limit of 5 gives 01AB0 and 01AB00, a limit
        // of 2 gives DE and DEAD.
        vireo_uint32 maxLength;
        // The number of fraction digits for times. With 3, a fraction of 987654321 appears as
        // .987, cut and not rounded up, but only in the narrow text of a time; a timestamp shows
        // its fraction in both. A time whose fraction is zero shows none.
        vireo_int16 precision;
        // Reads the same bits without a sign: -3 in one byte becomes 253, and -2 in two bytes
        // becomes 65534.
        bool isUnsigned;
        // Matters only to the character rows; the others pass ENC_INVALID.
        EncodingType encoding;
        const char* wide;   // as UTF-8
        // Holds bytes, not always UTF-8: the Latin-1 row keeps its single byte E9, while the
        // UTF-16 rows come out as UTF-8.
        const char* narrow;
    };

    // One row per SQL type code that has a text form.
    std::vector<ValueCase> ValueCases()
    {
        // Values with zero bytes are given with an explicit length, since a string made from a
        // plain literal would end at the first zero. The UTF-16 row E9 00 AC 20 holds the two
        // units 00E9 and 20AC in little-endian order.
        return {
            {"integer", SQL_INTEGER, Raw<vireo_int32>(-1), 100, 0, false, ENC_INVALID, "-1", "-1"},
            {"integer unsigned", SQL_INTEGER, Raw<vireo_int32>(-1), 100, 0, true, ENC_INVALID,
             "4294967295", "4294967295"},
            {"smallint", SQL_SMALLINT, Raw<vireo_int16>(-2), 100, 0, false, ENC_INVALID, "-2", "-2"},
            {"smallint unsigned", SQL_SMALLINT, Raw<vireo_int16>(-2), 100, 0, true, ENC_INVALID,
             "65534", "65534"},
            {"tinyint", SQL_TINYINT, Raw<vireo_int8>(-3), 100, 0, false, ENC_INVALID, "-3", "-3"},
            {"tinyint unsigned", SQL_TINYINT, Raw<vireo_int8>(-3), 100, 0, true, ENC_INVALID, "253",
             "253"},
            {"bigint", SQL_BIGINT, Raw<vireo_int64>(-4), 100, 0, false, ENC_INVALID, "-4", "-4"},
            {"bigint unsigned", SQL_BIGINT, Raw<vireo_int64>(-4), 100, 0, true, ENC_INVALID,
             "18446744073709551612", "18446744073709551612"},
            {"float", SQL_FLOAT, Raw<double>(1.5), 100, 0, false, ENC_INVALID, "1.5", "1.5"},
            {"double", SQL_DOUBLE, Raw<double>(-0.25), 100, 0, false, ENC_INVALID, "-0.25", "-0.25"},
            {"real", SQL_REAL, Raw<float>(2.5f), 100, 0, false, ENC_INVALID, "2.5", "2.5"},
            {"char latin1 cut", SQL_CHAR, Raw(std::string("caf\xE9!")), 4, 0, false, ENC_LATIN1,
             "caf\xC3\xA9", "caf\xE9"},
            {"varchar", SQL_VARCHAR, Raw(std::string("abc")), 10, 0, false, ENC_UTF8, "abc", "abc"},
            {"longvarchar", SQL_LONGVARCHAR, Raw(std::string("xyz")), 10, 0, false, ENC_UTF8, "xyz",
             "xyz"},
            {"wchar", SQL_WCHAR, Raw(std::string("\xE9\x00\xAC\x20", 4)), 10, 0, false,
             ENC_UTF16_LE, "\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xE2\x82\xAC"},
            {"wvarchar cut", SQL_WVARCHAR, Raw(std::string("a\0b\0", 4)), 2, 0, false,
             ENC_UTF16_LE, "a", "a"},
            {"wlongvarchar", SQL_WLONGVARCHAR, Raw(std::string("\0z", 2)), 10, 0, false,
             ENC_UTF16_BE, "z", "z"},
            {"numeric", SQL_NUMERIC, Raw(Numeric(5, 1, -1)), 100, 0, false, ENC_INVALID, "-0.5",
             "-0.5"},
            {"decimal", SQL_DECIMAL, Raw(Numeric(12345, 2, 1)), 100, 0, false, ENC_INVALID,
             "123.45", "123.45"},
            {"date", SQL_DATE, Raw(ZUZDate(2024, 3, 7)), 100, 0, false, ENC_INVALID, "2024-03-07",
             "2024-03-07"},
            {"type date", SQL_TYPE_DATE, Raw(ZUZDate(-44, 3, 15)), 100, 0, false, ENC_INVALID,
             "-0044-03-15", "-0044-03-15"},
            {"time", SQL_TIME, Raw(ZUZTime(12, 30, 5, 987654321)), 100, 3, false, ENC_INVALID,
             "12:30:05", "12:30:05.987"},
            {"type time", SQL_TYPE_TIME, Raw(ZUZTime(8, 5, 3, 0)), 100, 3, false, ENC_INVALID,
             "08:05:03", "08:05:03"},
            {"timestamp", SQL_TIMESTAMP, Raw(ZUZTimestamp(2024, 3, 7, 8, 5, 3, 120000000)), 100, 3,
             false, ENC_INVALID, "2024-03-07 08:05:03.120", "2024-03-07 08:05:03.120"},
            {"type timestamp", SQL_TYPE_TIMESTAMP, Raw(ZUZTimestamp(2024, 3, 7, 8, 5, 3, 5)), 100,
             0, false, ENC_INVALID, "2024-03-07 08:05:03", "2024-03-07 08:05:03"},
            {"guid", SQL_GUID, Raw(ZUZGuid(0x12345678, 0x9ABC, 0xDEF0, GUID_TAIL)), 100, 0, false,
             ENC_INVALID, "12345678-9ABC-DEF0-0123-456789ABCDEF",
             "12345678-9ABC-DEF0-0123-456789ABCDEF"},
            {"bit", SQL_BIT, Raw<vireo_uint8>(1), 100, 0, false, ENC_INVALID, "1", "1"},
            {"binary", SQL_BINARY, Raw(std::string("\x01\xAB\x00\xFF", 4)), 100, 0, false,
             ENC_INVALID, "01AB00FF", "01AB00FF"},
            {"varbinary cut", SQL_VARBINARY, Raw(std::string("\x01\xAB\x00\xFF", 4)), 5, 0, false,
             ENC_INVALID, "01AB0", "01AB00"},
            {"longvarbinary cut", SQL_LONGVARBINARY, Raw(std::string("\xDE\xAD\xBE\xEF", 4)), 2, 0,
             false, ENC_INVALID, "DE", "DEAD"},
        };
    }

    // Sets a process-wide encoding for one test and puts the old one back.
    class DatabaseEncodingScope
    {
    public:
        // The old encodings are read in the initializers, before the body overwrites them; the
        // destructor needs them to put the state back.
        DatabaseEncodingScope(EncodingType in_char, EncodingType in_wchar)
            : m_char(vireo_wstring::GetDatabaseCharEncoding()),
              m_wchar(vireo_wstring::GetDatabaseWCharEncoding())
        {
            vireo_wstring::SetDatabaseCharEncoding(in_char);
            vireo_wstring::SetDatabaseWCharEncoding(in_wchar);
        }

        ~DatabaseEncodingScope()
        {
            vireo_wstring::SetDatabaseCharEncoding(m_char);
            vireo_wstring::SetDatabaseWCharEncoding(m_wchar);
        }

    private:
        EncodingType m_char;
        EncodingType m_wchar;
    };

    // A value holder over bytes of the test's own.
    class TestSqlData : public SqlData
    {
    public:
        // The base class is built first and gets its length from the parameter, because m_bytes
        // does not exist yet at that point.
        TestSqlData(const SqlTypeMetadata* in_metadata, const std::string& in_bytes)
            : SqlData(in_metadata, static_cast<vireo_uint32>(in_bytes.size())), m_bytes(in_bytes)
        {
        }

        void* GetBuffer() override
        {
            // The buffer belongs to this object and ends with it. For an empty string this is the
            // address of the terminator, so the pointer is not null even when the length is 0.
            return &m_bytes[0];
        }

    private:
        std::string m_bytes;
    };
}

TEST(TypeConverterTest, HexStringWritesTwoUpperCaseDigitsPerByteAndNoNul)
{
    const unsigned char bytes[] = {0x01, 0xAB};
    const struct
    {
        vireo_uint32 count;
        bool reverse;
        // Reversing swaps the order of the bytes, not of the digits within a byte: 01 AB becomes
        // AB01. A count of 0 writes nothing.
        const char* expected;
    } cases[] = {{2, false, "01AB"}, {2, true, "AB01"}, {0, false, ""}, {1, true, "01"}};
    for (const auto& c : cases)
    {
        char out[8];
        // The filler shows any write past the digits. For two bytes the comparison covers four
        // digits and the next character, which must still be '#', so a terminating NUL would fail
        // it.
        memset(out, '#', sizeof(out));
        TypeConverter::ConvertToHexString(bytes, c.count, out, c.reverse);
        EXPECT_EQ(std::string(c.expected) + "#", std::string(out, 2 * c.count + 1));
    }
}

TEST(TypeConverterTest, ValueTextByTypeCode)
{
    SqlDataTypeUtilities utilities;
    for (const ValueCase& c : ValueCases())
    {
        const vireo_uint32 length = static_cast<vireo_uint32>(c.value.size());
        // Both conversions get the same arguments, so a difference between the wide and narrow
        // columns comes from the conversion alone.
        const vireo_wstring wide = TypeConverter::ConvertToWString(
            utilities, c.value.data(), c.sqlType, length, c.maxLength, c.precision, 0, c.isUnsigned,
            c.encoding);
        EXPECT_EQ(std::string(c.wide), wide.GetAsUTF8()) << c.name;
        EXPECT_EQ(std::string(c.narrow),
                  TypeConverter::ConvertToString(utilities, c.value.data(), c.sqlType, length,
                                                 c.maxLength, c.precision, 0, c.isUnsigned,
                                                 c.encoding))
            << c.name;
    }
}

TEST(TypeConverterTest, UnspecifiedEncodingMeansTheDataSourceEncodings)
{
    // Narrow data without an encoding is now read as Latin-1 and wide data as big-endian UTF-16.
    // The two differ from each other, so using the wrong default would change the result.
    DatabaseEncodingScope scope(ENC_LATIN1, ENC_UTF16_BE);
    SqlDataTypeUtilities utilities;
    const std::string narrow("\xE9");
    EXPECT_EQ("\xC3\xA9", TypeConverter::ConvertToWString(utilities, narrow.data(), SQL_CHAR, 1, 9,
                                                          0, 0, false, ENC_INVALID)
                              .GetAsUTF8());
    // The bytes 20 AC form the single unit 20AC in big-endian order, which is E2 82 AC in UTF-8.
    // Read in little-endian order they would give another character.
    const std::string wide("\x20\xAC", 2);
    EXPECT_EQ("\xE2\x82\xAC", TypeConverter::ConvertToWString(utilities, wide.data(), SQL_WCHAR, 2,
                                                              9, 0, 0, false, ENC_INVALID)
                                  .GetAsUTF8());
    EXPECT_EQ("\xE2\x82\xAC", TypeConverter::ConvertToString(utilities, wide.data(), SQL_WCHAR, 2,
                                                             9, 0, 0, false, ENC_INVALID));
}

TEST(TypeConverterTest, NullValueGivesNullWideAndEmptyNarrowText)
{
    SqlDataTypeUtilities utilities;
    // The wide string can tell null from empty. The narrow one cannot, so a caller who needs the
    // difference has to check the pointer first.
    EXPECT_TRUE(TypeConverter::ConvertToWString(utilities, nullptr, SQL_INTEGER, 4, 10, 0, 0,
                                                false, ENC_INVALID)
                    .IsNull());
    EXPECT_EQ("", TypeConverter::ConvertToString(utilities, nullptr, SQL_INTEGER, 4, 10, 0, 0,
                                                 false, ENC_INVALID));
}

TEST(TypeConverterTest, TypesWithoutTextFormAreRefused)
{
    SqlDataTypeUtilities utilities;
    // Eight bytes, as many as the length passed below, so a conversion that wrongly accepted a
    // code would still read within the value.
    const vireo_int64 value = 0;
    std::vector<vireo_int16> codes = {0, 99, 1000};
    for (vireo_int16 code = 101; code <= 113; ++code)
    {
        codes.push_back(code);
    }
    for (vireo_int16 code : codes)
    {
        // The wide and narrow conversions each have to refuse the code, so every code goes through
        // both.
        for (bool wide : {true, false})
        {
            try
            {
                if (wide)
                {
                    TypeConverter::ConvertToWString(utilities, &value, code, 8, 8, 0, 0, false,
                                                    ENC_INVALID);
                }
                else
                {
                    TypeConverter::ConvertToString(utilities, &value, code, 8, 8, 0, 0, false,
                                                   ENC_INVALID);
                }
                ADD_FAILURE() << "code " << code << " accepted";
            }
            catch (const InvalidArgumentException& e)
            {
                EXPECT_EQ(vireo_wstring(L"InvalidArgumentParam"), e.GetMessageKeyOrText());
                const std::vector<vireo_wstring>& params = e.GetMessageParams();
                // Stops the test here on a wrong count, because the lines below index the
                // parameters.
                ASSERT_EQ(3u, params.size()) << code;
                EXPECT_EQ(vireo_wstring(L"in_sqlType"), params[0]);
                EXPECT_EQ(vireo_wstring(L"PlatformAbstraction/TypeConverter"), params[1]);
                // The third parameter has to be a positive number in text form; std::stoi would
                // throw on text that does not begin with one.
                EXPECT_LT(0, std::stoi(params[2].GetAsUTF8()));
            }
        }
    }
}

// A number code that only a wider classification sends to the number writers.
TEST(TypeConverterTest, NumberCodeWithoutWidthIsRefused)
{
    class WideClassification : public SqlDataTypeUtilities
    {
    public:
        // Only SQL_GUID is added; every other code keeps the answer of the base class.
        bool IsIntegerType(vireo_int16 in_sqlType) const override
        {
            return (SQL_GUID == in_sqlType) || SqlDataTypeUtilities::IsIntegerType(in_sqlType);
        }
    } utilities;
    const vireo_int64 value = 0;
    // With the plain utilities this code gives the usual GUID text, as the value table shows.
    // Classified as an integer it has no known width, and the conversion must refuse it rather
    // than pick one.
    EXPECT_THROW(TypeConverter::ConvertToString(utilities, &value, SQL_GUID, 8, 8, 0, 0, false,
                                                ENC_INVALID),
                 InvalidArgumentException);
}

TEST(TypeConverterTest, Utf8TextOfSqlData)
{
    SqlDataTypeUtilities utilities;
    SqlTypeMetadataFactory metadataFactory(&utilities, ENC_UTF8, ENC_UTF16_LE);
    // The integer row lists its bytes as a little-endian machine stores them: FE FF FF FF is -2.
    // The null row carries a real byte on purpose, so that the null flag and not a missing value
    // has to produce the empty text.
    const struct
    {
        vireo_int16 sqlType;
        EncodingType encoding;
        std::string bytes;
        bool isNull;
        std::string expected;
    } cases[] = {
        {SQL_CHAR, ENC_LATIN1, "\xE9", false, "\xC3\xA9"},
        {SQL_VARCHAR, ENC_UTF8, "\xE2\x82\xAC", false, "\xE2\x82\xAC"},
        // US-ASCII data is copied as it is, even bytes above 0x7F.
        {SQL_VARCHAR, ENC_US_ASCII, "a\xE9", false, "a\xE9"},
        {SQL_WCHAR, ENC_UTF16_LE, std::string("\xAC\x20", 2), false, "\xE2\x82\xAC"},
        {SQL_CHAR, ENC_LATIN1, "\xE9", true, ""},
        {SQL_CHAR, ENC_LATIN1, "", false, ""},
        {SQL_INTEGER, ENC_INVALID, std::string("\xFE\xFF\xFF\xFF", 4), false, "-2"},
        {SQL_VARBINARY, ENC_INVALID, std::string("\x00\x10\xFF", 3), false, "0010FF"},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<SqlTypeMetadata> metadata(
            metadataFactory.CreateNewSqlTypeMetadata(c.sqlType, false, ZUZ_BUFFER_OWNED));
        // Rows without an encoding keep what the factory assigned; the others replace it before
        // the data is read.
        if (ENC_INVALID != c.encoding)
        {
            metadata->SetEncoding(c.encoding);
        }
        TestSqlData data(metadata.get(), c.bytes);
        data.SetNull(c.isNull);
        // Starts with old content, so a conversion that appended, or left the target alone for
        // null or empty data, would be noticed.
        std::string out("previous");
        TypeConverter::ConvertToUTF8String(utilities, &data, out);
        EXPECT_EQ(c.expected, out) << c.sqlType << " " << c.encoding;
    }
    std::string out;
    // A missing value holder is an error, unlike a holder whose value is null, which gives empty
    // text.
    EXPECT_THROW(TypeConverter::ConvertToUTF8String(utilities, nullptr, out), std::runtime_error);
}

TEST(VoidPtrConverterTest, ReadsTheLowBitsOfThePointerValue)
{
    // 131071 is 0x1FFFF. Its low 16 bits are all ones, which read as -1 with a sign and as 65535
    // without, while the 32-bit read still sees the whole number.
    void* value = reinterpret_cast<void*>(static_cast<uintptr_t>(131071));
    EXPECT_EQ(-1, VoidPtrConverter::GetInt16FromVoidPtr(value));
    EXPECT_EQ(65535, VoidPtrConverter::GetUInt16FromVoidPtr(value));
    EXPECT_EQ(131071, VoidPtrConverter::GetInt32FromVoidPtr(value));
    // With every bit set the 32-bit reads give -1 and 0xFFFFFFFF whatever the pointer size, since
    // higher bits are dropped. The handle read must keep the full width.
    void* allOnes = reinterpret_cast<void*>(~static_cast<uintptr_t>(0));
    EXPECT_EQ(-1, VoidPtrConverter::GetInt32FromVoidPtr(allOnes));
    EXPECT_EQ(0xFFFFFFFFu, VoidPtrConverter::GetUInt32FromVoidPtr(allOnes));
    EXPECT_EQ(allOnes, VoidPtrConverter::GetHandleFromVoidPtr(allOnes));
}

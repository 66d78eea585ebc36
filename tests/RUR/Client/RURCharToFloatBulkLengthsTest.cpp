// What the bulk converters of the SQL types CHAR to FLOAT leave in the length
// slot, class of target by class of target, with real functors and the target
// length the cursor passes (the fixed capacity when the binding has one, else
// its octet length); and what a negative source length other than the NULL
// mark makes of a value.

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/BulkConversionTestHelpers.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZType.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURCharToFloatBulkLengthsTests
{
    const unsigned char SENTINEL = 0x5A;
    // Room after each target for writes past its length to show.
    const std::size_t GUARD_BYTES = 16;
    // Keeps the encoding the binding was made with.
    const int DEFAULT_ENCODING = -2;
    // Keeps the binding's own target length.
    const SQLLEN CAPACITY_OF_THE_BINDING = -1;

    template <typename T>
    std::string Bytes(T in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    std::string Numeric(const char* in_text) { return Bytes(ZUZExactNumericType(in_text, true)); }

    std::string Utf16(const std::u16string& in_text)
    {
        return std::string(reinterpret_cast<const char*>(in_text.data()), in_text.size() * 2);
    }

    std::string Utf32(const std::u32string& in_text)
    {
        return std::string(reinterpret_cast<const char*>(in_text.data()), in_text.size() * 4);
    }

    SQL_NUMERIC_STRUCT NumericStruct(SQLCHAR in_precision, SQLSCHAR in_scale, unsigned in_value)
    {
        SQL_NUMERIC_STRUCT numeric;
        std::memset(&numeric, 0, sizeof(numeric));
        numeric.precision = in_precision;
        numeric.scale = in_scale;
        numeric.sign = 1;
        for (std::size_t i = 0; i < 4; ++i)
        {
            numeric.val[i] = static_cast<SQLCHAR>(in_value >> (8 * i));
        }
        return numeric;
    }

    // A value followed by a NULL row; what the value's row leaves: the bytes
    // from the target's start (the rest keeps its fill), the slot and the key
    // of the one result posted ("" for none).
    struct LengthCase
    {
        const char* m_name;
        int m_sqlType;
        int m_cType;
        std::string m_value;
        SQLLEN m_targetLength;
        int m_cEncoding;
        bool m_hasTarget;
        const char* m_written;
        std::size_t m_writtenSize;
        SQLLEN m_slot;
        const char* m_postKey;
    };

    class BulkLengthsTest : public BulkConversionTestHelpers::BulkFactoryConnectionTest
    {
    protected:
        struct Outcome
        {
            std::vector<unsigned char> m_buffer;
            SQLLEN m_slots[2];
            std::vector<std::string> m_postKeys;
        };

        // The row, then a NULL row, through the factory's converter of the
        // pair at the target length the cursor would pass.
        Outcome Convert(const LengthCase& in_case, EncodingType in_sqlEncoding)
        {
            std::unique_ptr<SqlTypeMetadata> sql = AnySql(in_case.m_sqlType);
            if (sql->IsCharacterOrBinaryType())
            {
                sql->SetEncoding(in_sqlEncoding);
            }
            if (ZUZ_SQL_NUMERIC == in_case.m_sqlType)
            {
                sql->SetPrecision(10);
                sql->SetScale(2);
            }
            AutoPtr<SqlCTypeMetadata> c = CFor(in_case.m_cType);
            if (CAPACITY_OF_THE_BINDING != in_case.m_targetLength)
            {
                c->SetOctetLength(static_cast<vireo_int32>(in_case.m_targetLength));
            }
            if (DEFAULT_ENCODING != in_case.m_cEncoding)
            {
                c->SetEncoding(static_cast<EncodingType>(in_case.m_cEncoding));
            }
            if (ZUZ_C_NUMERIC == in_case.m_cType)
            {
                c->SetPrecision(10);
                c->SetScale(2);
            }
            const SQLLEN targetLength = GetSqlToCCapacity(*c);
            AutoPtr<ISqlToCBulkConverter> converter = m_factory->Create(*sql, *c, m_warnings);
            EXPECT_FALSE(converter.IsNull());
            Outcome outcome;
            if (converter.IsNull())
            {
                return outcome;
            }
            const std::size_t stride = static_cast<std::size_t>(targetLength) + GUARD_BYTES;
            outcome.m_buffer.assign(2 * stride, SENTINEL);
            const ColumnSegmentEntry entries[] = {
                {in_case.m_value.data(), static_cast<vireo_int32>(in_case.m_value.size())},
                {nullptr, COLUMN_SEGMENT_NULL_LENGTH}};
            IndirectColumnSegment segment;
            segment.m_kind = COLUMN_SEGMENT_INDIRECT;
            segment.m_rowCount = 2;
            segment.m_entries = entries;
            TypedDataTestFakes::RecordingBulkListener listener;
            listener.m_rowNumber = 1;
            EXPECT_EQ(2u, converter->Convert(segment,
                                             in_case.m_hasTarget ? outcome.m_buffer.data() : nullptr,
                                             targetLength, static_cast<SQLLEN>(stride), outcome.m_slots,
                                             sizeof(SQLLEN), listener));
            for (const auto& post : listener.m_posts)
            {
                EXPECT_EQ(1u, post.first);
                outcome.m_postKeys.push_back(post.second->GetMessageKey().GetAsUTF8());
            }
            outcome.m_buffer.resize(stride);
            return outcome;
        }

        static void ExpectOutcome(const LengthCase& in_case, const Outcome& in_outcome)
        {
            const std::vector<unsigned char>& buffer = in_outcome.m_buffer;
            const std::size_t written = in_case.m_writtenSize;
            ASSERT_LE(written, buffer.size());
            EXPECT_EQ(std::string(in_case.m_written, written),
                      std::string(reinterpret_cast<const char*>(buffer.data()), written));
            for (std::size_t i = written; i < buffer.size(); ++i)
            {
                ASSERT_EQ(SENTINEL, buffer[i]) << "byte " << i;
            }
            EXPECT_EQ(in_case.m_slot, in_outcome.m_slots[0]);
            EXPECT_EQ(SQL_NULL_DATA, in_outcome.m_slots[1]);
            const std::vector<std::string> keys =
                ('\0' == *in_case.m_postKey) ? std::vector<std::string>()
                                             : std::vector<std::string>{in_case.m_postKey};
            EXPECT_EQ(keys, in_outcome.m_postKeys);
        }
    };

    // Exactly these bytes from the target's start, and nothing else.
#define WRITES(bytes) (bytes), (sizeof(bytes) - 1)
#define WRITES_NOTHING "", 0
}

using namespace RURCharToFloatBulkLengthsTests;

// A negative source length other than the NULL mark is no byte count: the
// value is read as empty, and no byte of it is touched (the value pointer
// addresses an allocation of no bytes, which a sanitizer build guards).
TEST_F(BulkLengthsTest, ANegativeSourceLengthIsAnEmptyValue)
{
    const LengthCase CASES[] = {
        {"copy of width 1", ZUZ_SQL_VARCHAR, ZUZ_C_CHAR, "", 8, ENC_UTF8, true, WRITES("\0"), 0, ""},
        {"copy of width 2", ZUZ_SQL_WVARCHAR, ZUZ_C_WCHAR, "", 8, ENC_UTF16_LE, true, WRITES("\0\0"), 0, ""},
        {"optimized pair", ZUZ_SQL_VARCHAR, ZUZ_C_WCHAR, "", 8, ENC_UTF16_LE, true, WRITES("\0\0"), 0, ""},
        {"general converter", ZUZ_SQL_VARCHAR, ZUZ_C_CHAR, "", 8, ENC_US_ASCII, true, WRITES("\0"), 0, ""},
        {"binary into hex text", ZUZ_SQL_VARBINARY, ZUZ_C_CHAR, "", 8, DEFAULT_ENCODING, true, WRITES("\0"), 0,
         ""},
        {"text into binary", ZUZ_SQL_VARCHAR, ZUZ_C_BINARY, "", 8, DEFAULT_ENCODING, true, WRITES_NOTHING, 0, ""},
        {"text into an integer", ZUZ_SQL_VARCHAR, ZUZ_C_SLONG, "", CAPACITY_OF_THE_BINDING, DEFAULT_ENCODING,
         true, WRITES_NOTHING, 4, "InvalidCharValForCast"},
    };
    for (const LengthCase& c : CASES)
    {
        SCOPED_TRACE(c.m_name);
        for (vireo_int32 length : {-1, -7, INT32_MIN + 1})
        {
            SCOPED_TRACE(length);
            std::unique_ptr<char[]> nothing(new char[0]);
            std::unique_ptr<SqlTypeMetadata> sql = AnySql(c.m_sqlType);
            sql->SetEncoding(ENC_UTF8);
            if (ZUZ_SQL_WVARCHAR == c.m_sqlType)
            {
                sql->SetEncoding(ENC_UTF16_LE);
            }
            AutoPtr<SqlCTypeMetadata> cMetadata = CFor(c.m_cType);
            if (CAPACITY_OF_THE_BINDING != c.m_targetLength)
            {
                cMetadata->SetOctetLength(static_cast<vireo_int32>(c.m_targetLength));
            }
            if (DEFAULT_ENCODING != c.m_cEncoding)
            {
                cMetadata->SetEncoding(static_cast<EncodingType>(c.m_cEncoding));
            }
            const SQLLEN targetLength = GetSqlToCCapacity(*cMetadata);
            AutoPtr<ISqlToCBulkConverter> converter = m_factory->Create(*sql, *cMetadata, m_warnings);
            ASSERT_FALSE(converter.IsNull());
            std::vector<unsigned char> target(static_cast<std::size_t>(targetLength), SENTINEL);
            BulkConversionTestHelpers::RepeatedValueSegment segment(nothing.get(), length);
            TypedDataTestFakes::RecordingBulkListener listener;
            SQLLEN slot = 0;

            EXPECT_EQ(1u, converter->Convert(segment, target.data(), targetLength, 0, &slot, 0, listener));

            EXPECT_EQ(c.m_slot, slot);
            EXPECT_EQ(std::string(c.m_written, c.m_writtenSize),
                      std::string(reinterpret_cast<const char*>(target.data()), c.m_writtenSize));
            for (std::size_t i = c.m_writtenSize; i < target.size(); ++i)
            {
                ASSERT_EQ(SENTINEL, target[i]) << "byte " << i;
            }
            std::vector<std::string> keys;
            for (const auto& post : listener.m_posts)
            {
                keys.push_back(post.second->GetMessageKey().GetAsUTF8());
            }
            EXPECT_EQ(('\0' == *c.m_postKey) ? std::vector<std::string>() : std::vector<std::string>{c.m_postKey},
                      keys);
        }
    }
}

namespace RURCharToFloatBulkLengthsTests
{
    const SQL_NUMERIC_STRUCT NUMERIC_123_45 = NumericStruct(10, 2, 12345);
    const SQLINTEGER SLONG_5 = 5;
    const SQLSCHAR TINYINT_127 = 127;
    const double DOUBLE_2_5 = 2.5;
    const float FLOAT_2_5 = 2.5F;
    const double DOUBLE_7 = 7.0;
    const SQL_DATE_STRUCT DATE = {2024, 2, 29};
    const SQL_TIME_STRUCT TIME = {12, 34, 56};
    const SQL_TIMESTAMP_STRUCT TIMESTAMP = {2024, 2, 29, 12, 34, 56, 500000000};
    const SQLGUID GUID = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

    template <typename T>
    std::string Image(const T& in_value)
    {
        return Bytes(in_value);
    }

    // One or two rows per class of target, with the length the cursor passes.
    std::vector<LengthCase> LengthCases()
    {
        static const std::string numericImage = Image(NUMERIC_123_45);
        static const std::string slongImage = Image(SLONG_5);
        static const std::string tinyImage = Image(TINYINT_127);
        static const std::string doubleImage = Image(DOUBLE_2_5);
        static const std::string floatImage = Image(FLOAT_2_5);
        static const std::string double7Image = Image(DOUBLE_7);
        static const std::string dateImage = Image(DATE);
        static const std::string timeImage = Image(TIME);
        static const std::string timestampImage = Image(TIMESTAMP);
        static const std::string guidImage = Image(GUID);
        // -1.5 as the 68-byte record: exponent, magnitude words, words in
        // use, sign and invalid flag, every pad byte 0.
        static const std::string decimalImage = [] {
            std::string record(68, '\0');
            const vireo_int32 exponent = -1;
            const vireo_uint32 magnitude = 15;
            const vireo_uint16 words = 1;
            std::memcpy(&record[0], &exponent, 4);
            std::memcpy(&record[4], &magnitude, 4);
            std::memcpy(&record[60], &words, 2);
            record[64] = '\xFF';
            return record;
        }();
#define IMAGE(image) (image).data(), (image).size()
        const SQLLEN B = CAPACITY_OF_THE_BINDING;
        const int D = DEFAULT_ENCODING;
        return {
            // Integers and BIT: the type's size, also with a post.
            {"UTINYINT 127 into TINYINT", ZUZ_SQL_UTINYINT, ZUZ_C_TINYINT, Bytes<vireo_uint8>(127), B, D, true,
             IMAGE(tinyImage), 1, ""},
            {"UTINYINT 128 into TINYINT", ZUZ_SQL_UTINYINT, ZUZ_C_TINYINT, Bytes<vireo_uint8>(128), B, D, true,
             WRITES_NOTHING, 1, "NumericValOutOfRange"},
            {"UTINYINT 200 into TINYINT", ZUZ_SQL_UTINYINT, ZUZ_C_TINYINT, Bytes<vireo_uint8>(200), B, D, true,
             WRITES_NOTHING, 1, "NumericValOutOfRange"},
            {"SINTEGER into SLONG", ZUZ_SQL_SINTEGER, ZUZ_C_SLONG, Bytes<vireo_int32>(5), B, D, true,
             IMAGE(slongImage), 4, ""},
            {"UBIGINT above SLONG", ZUZ_SQL_UBIGINT, ZUZ_C_SLONG, Bytes<vireo_uint64>(3000000000u), B, D, true,
             WRITES_NOTHING, 4, "NumericValOutOfRange"},
            {"NUMERIC 1.5 into BIT", ZUZ_SQL_NUMERIC, ZUZ_C_BIT, Numeric("1.5"), B, D, true, WRITES("\1"), 1,
             "FractionalTrunc"},
            {"integer into BIT, no target", ZUZ_SQL_SINTEGER, ZUZ_C_BIT, Bytes<vireo_int32>(1), B, D, false,
             WRITES_NOTHING, 1, ""},
            // FLOAT and DOUBLE from text keep the fixed capacity the cursor
            // passes; from numbers they set it.
            {"VARCHAR 2.5 into DOUBLE", ZUZ_SQL_VARCHAR, ZUZ_C_DOUBLE, "2.5", B, D, true, IMAGE(doubleImage), 8,
             ""},
            {"VARCHAR abc into DOUBLE", ZUZ_SQL_VARCHAR, ZUZ_C_DOUBLE, "abc", B, D, true, WRITES_NOTHING, 8,
             "InvalidCharValForCast"},
            {"VARCHAR 2.5 into FLOAT", ZUZ_SQL_VARCHAR, ZUZ_C_FLOAT, "2.5", B, D, true, IMAGE(floatImage), 4, ""},
            {"VARCHAR abc into FLOAT", ZUZ_SQL_VARCHAR, ZUZ_C_FLOAT, "abc", B, D, true, WRITES_NOTHING, 4,
             "InvalidCharValForCast"},
            {"SINTEGER into DOUBLE", ZUZ_SQL_SINTEGER, ZUZ_C_DOUBLE, Bytes<vireo_int32>(7), B, D, true,
             IMAGE(double7Image), 8, ""},
            // NUMERIC: 19, the results posted also without a target.
            {"NUMERIC into NUMERIC", ZUZ_SQL_NUMERIC, ZUZ_C_NUMERIC, Numeric("123.45"), B, D, true,
             IMAGE(numericImage), 19, ""},
            {"NUMERIC cut, no target", ZUZ_SQL_NUMERIC, ZUZ_C_NUMERIC, Numeric("123.456"), B, D, false,
             WRITES_NOTHING, 19, "FractionalTrunc"},
            // CHAR from numbers: the text length; a value that does not fit,
            // the capacity from integers, the whole text from NUMERIC, REAL
            // and FLOAT, also when the fraction is cut.
            {"NUMERIC into CHAR of 7", ZUZ_SQL_NUMERIC, ZUZ_C_CHAR, Numeric("123.45"), 7, D, true,
             WRITES("123.45\0"), 6, ""},
            {"NUMERIC into CHAR of 6", ZUZ_SQL_NUMERIC, ZUZ_C_CHAR, Numeric("123.45"), 6, D, true,
             WRITES("123.4\0"), 6, "StrRightTrunc"},
            {"NUMERIC into CHAR of 5", ZUZ_SQL_NUMERIC, ZUZ_C_CHAR, Numeric("123.45"), 5, D, true,
             WRITES("123.\0"), 6, "StrRightTrunc"},
            {"NUMERIC into CHAR of 4", ZUZ_SQL_NUMERIC, ZUZ_C_CHAR, Numeric("123.45"), 4, D, true,
             WRITES("123\0"), 6, "StrRightTrunc"},
            {"NUMERIC -123.45 into CHAR of 6", ZUZ_SQL_NUMERIC, ZUZ_C_CHAR, Numeric("-123.45"), 6, D, true,
             WRITES("-123.\0"), 7, "StrRightTrunc"},
            {"FLOAT into CHAR, cut", ZUZ_SQL_FLOAT, ZUZ_C_CHAR, Bytes<double>(1.56), 3, D, true, WRITES("1.\0"),
             4, "StrRightTrunc"},
            {"NUMERIC into CHAR of 3", ZUZ_SQL_NUMERIC, ZUZ_C_CHAR, Numeric("123.45"), 3, D, true, WRITES_NOTHING,
             3, "NumericValOutOfRange"},
            {"SSMALLINT into CHAR", ZUZ_SQL_SSMALLINT, ZUZ_C_CHAR, Bytes<vireo_int16>(-12345), 8, D, true,
             WRITES("-12345\0"), 6, ""},
            {"SSMALLINT into CHAR, no target", ZUZ_SQL_SSMALLINT, ZUZ_C_CHAR, Bytes<vireo_int16>(-12345), 8, D,
             false, WRITES_NOTHING, 6, ""},
            {"SSMALLINT into too short a CHAR", ZUZ_SQL_SSMALLINT, ZUZ_C_CHAR, Bytes<vireo_int16>(-12345), 4, D,
             true, WRITES_NOTHING, 4, "NumericValOutOfRange"},
            {"FLOAT into CHAR", ZUZ_SQL_FLOAT, ZUZ_C_CHAR, Bytes<double>(1234.5), 10, D, true, WRITES("1234.5\0"),
             6, ""},
            {"FLOAT into too short a CHAR", ZUZ_SQL_FLOAT, ZUZ_C_CHAR, Bytes<double>(1234.5), 4, D, true,
             WRITES_NOTHING, 6, "NumericValOutOfRange"},
            // WCHAR from numbers: characters times the code unit, of the
            // whole text also when it is cut.
            {"NUMERIC into WCHAR of 14", ZUZ_SQL_NUMERIC, ZUZ_C_WCHAR, Numeric("123.45"), 14, ENC_UTF16_LE, true,
             WRITES("1\0" "2\0" "3\0" ".\0" "4\0" "5\0" "\0\0"), 12, ""},
            {"NUMERIC into WCHAR of 12", ZUZ_SQL_NUMERIC, ZUZ_C_WCHAR, Numeric("123.45"), 12, ENC_UTF16_LE, true,
             WRITES("1\0" "2\0" "3\0" ".\0" "4\0" "\0\0"), 12, "StrRightTrunc"},
            {"SINTEGER into UTF-32 WCHAR", ZUZ_SQL_SINTEGER, ZUZ_C_WCHAR, Bytes<vireo_int32>(42), 16, ENC_UTF32_LE,
             true, WRITES("4\0\0\0" "2\0\0\0" "\0\0\0\0"), 8, ""},
            {"SINTEGER into UTF-8 WCHAR", ZUZ_SQL_SINTEGER, ZUZ_C_WCHAR, Bytes<vireo_int32>(42), 16, ENC_UTF8, true,
             WRITES("42\0"), 2, ""},
            {"FLOAT cut into WCHAR", ZUZ_SQL_FLOAT, ZUZ_C_WCHAR, Bytes<double>(1.25), 8, ENC_UTF16_LE, true,
             WRITES("1\0" ".\0" "2\0" "\0\0"), 8, "StrRightTrunc"},
            // BINARY: the value's size, or the capacity when smaller.
            {"SINTEGER into BINARY", ZUZ_SQL_SINTEGER, ZUZ_C_BINARY, Bytes<vireo_int32>(5), 8, D, true,
             IMAGE(slongImage), 4, ""},
            {"SINTEGER into too short a BINARY", ZUZ_SQL_SINTEGER, ZUZ_C_BINARY, Bytes<vireo_int32>(5), 2, D, true,
             WRITES_NOTHING, 2, "NumericValOutOfRange"},
            {"DECIMAL into BINARY", ZUZ_SQL_DECIMAL, ZUZ_C_BINARY, Numeric("-1.5"), 68, D, true,
             IMAGE(decimalImage), 68, ""},
            // Dates, times and timestamps: set before the text is read.
            {"VARCHAR into DATE", ZUZ_SQL_VARCHAR, ZUZ_C_TYPE_DATE, "2024-02-29", B, D, true, IMAGE(dateImage), 6,
             ""},
            {"bad VARCHAR into DATE", ZUZ_SQL_VARCHAR, ZUZ_C_TYPE_DATE, "x", B, D, true, WRITES_NOTHING, 6,
             "InvalidCharValForCast"},
            {"VARCHAR into TIME", ZUZ_SQL_VARCHAR, ZUZ_C_TYPE_TIME, "12:34:56", B, D, true, IMAGE(timeImage), 6, ""},
            {"VARCHAR into TIMESTAMP", ZUZ_SQL_VARCHAR, ZUZ_C_TYPE_TIMESTAMP, "2024-02-29 12:34:56.5", B, D, true,
             IMAGE(timestampImage), 16, ""},
            // Intervals: 28 from text and into one field; the multi-field
            // ones from numbers keep the preset length and write nothing.
            {"WCHAR above U+00FF into DAY", ZUZ_SQL_WCHAR, ZUZ_C_INTERVAL_DAY, Utf16(u"1\u0100"), B, D, true,
             WRITES_NOTHING, 28, "InvalidCharValForCast"},
            {"SINTEGER into DAY", ZUZ_SQL_SINTEGER, ZUZ_C_INTERVAL_DAY, Bytes<vireo_int32>(5), B, D, false,
             WRITES_NOTHING, 28, ""},
            {"NUMERIC into DAY TO HOUR", ZUZ_SQL_NUMERIC, ZUZ_C_INTERVAL_DAY_TO_HOUR, Numeric("5"), B, D, true,
             WRITES_NOTHING, 28, "IntervalFieldOverflow"},
            // GUID: 16.
            {"VARCHAR into GUID", ZUZ_SQL_VARCHAR, ZUZ_C_GUID, "12345678-9ABC-DEF0-0123-456789ABCDEF", B, D, true,
             IMAGE(guidImage), 16, ""},
        };
#undef IMAGE
    }
}

// The length each class of target leaves, the rows posted and what reaches
// the target, at the length the cursor passes.
TEST_F(BulkLengthsTest, EachTargetClassLeavesItsLength)
{
    for (const LengthCase& c : LengthCases())
    {
        SCOPED_TRACE(c.m_name);
        const EncodingType sqlEncoding = (ZUZ_SQL_WCHAR == c.m_sqlType) ? ENC_UTF16_LE : ENC_UTF8;
        ExpectOutcome(c, Convert(c, sqlEncoding));
    }
}

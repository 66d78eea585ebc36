// The bulk builders of the SQL types CHAR to FLOAT, with real functors and
// metadata from a connection: which pairs have one, and what each kind of
// state makes of a value.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_CharToFloat.h"
#include "RUR/Client/BulkConversionTestHelpers.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCThroughFactory.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using Vireo::RUR::Impl::GetCharToFloatBulkBuilder;

namespace RURCharToFloatBulkBuildersTests
{
    // A byte of the buffer that still holds this value after a conversion was not written, which
    // exposes writes beyond the capacity.
    const unsigned char GUARD = 0xA5;

    // Metadata and connection flags come first, then Build, then ConvertOne. m_buffer, Text and
    // PostedOnly describe the latest ConvertOne call, since that call refills the buffer and
    // clears the posts.
    class BulkBuilderTest : public BulkConversionTestHelpers::BulkConversionTest
    {
    protected:
        AutoPtr<ISqlToCBulkConverter> Build(const SqlTypeMetadata& in_sql, const SqlCTypeMetadata& in_c)
        {
            SqlToCBulkBuilderFunc builder = GetCharToFloatBulkBuilder(in_sql.GetZUZType(), in_c.GetZUZType());
            EXPECT_NE(nullptr, builder);
            return builder(*m_connection, in_sql, in_c);
        }

        void SetFlag(RURConnPropertyKey in_key, vireo_uint32 in_value)
        {
            m_connection->SetProperty(in_key, AttributeData::MakeNewUInt32AttributeData(in_value));
        }

        // Converts one value in a one-row segment into a guarded buffer of
        // the given length and answers its slot.
        SQLLEN ConvertOne(ISqlToCBulkConverter& io_converter, const void* in_value,
                          vireo_int32 in_length, SQLLEN in_targetLength)
        {
            // Sixteen guard bytes follow the length that the converter is told about, so an
            // overrun lands inside the vector where a test can see it; with a length of 100 the
            // buffer has 116 bytes. Refilling also removes the text of an earlier call.
            m_buffer.assign(static_cast<std::size_t>(in_targetLength) + 16, GUARD);
            const BulkConversionTestHelpers::RepeatedValueSegment segment(in_value, in_length);
            m_listener.m_posts.clear();
            SQLLEN slot = 0;
            EXPECT_EQ(1u, io_converter.Convert(segment, m_buffer.data(), in_targetLength, 0, &slot, 0,
                                               m_listener));
            return slot;
        }

        // Stops at the first zero byte, so the converter must have written a terminator; the guard
        // fill contains none.
        std::string Text() const { return reinterpret_cast<const char*>(m_buffer.data()); }

        bool PostedOnly(TypeConversionState in_state) const
        {
            return (1 == m_listener.m_posts.size()) &&
                   (in_state == m_listener.m_posts[0].second->GetConversionState());
        }

        std::vector<unsigned char> m_buffer;
        TypedDataTestFakes::RecordingBulkListener m_listener;
    };
}

using namespace RURCharToFloatBulkBuildersTests;

// Every builder makes a new converter with the ODBC length conventions; the
// cells that the pair table leaves out have none.
TEST_F(BulkBuilderTest, EveryPairOfTheRangeBuildsItsOwnConverters)
{
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
    int builders = 0;
    for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_FLOAT; ++sqlType)
    {
        std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(sqlType);
        for (int cType = 0; cType <= ZUZ_SQL_CUSTOM; ++cType)
        {
            SqlToCBulkBuilderFunc builder = GetCharToFloatBulkBuilder(sqlType, cType);
            if (nullptr == builder)
            {
                continue;
            }
            SCOPED_TRACE(std::to_string(sqlType) + " " + std::to_string(cType));
            ++builders;
            AutoPtr<ISqlToCBulkConverter> first = builder(*m_connection, *sqlMetadata, *cMetadata);
            AutoPtr<ISqlToCBulkConverter> second = builder(*m_connection, *sqlMetadata, *cMetadata);
            ASSERT_FALSE(first.IsNull());
            ASSERT_FALSE(second.IsNull());
            // Both converters are alive at this point, so different addresses prove two objects; a
            // first one freed earlier could have lent its address to the second.
            EXPECT_NE(first.Get(), second.Get());
            EXPECT_TRUE(first->UsesODBCConventionsForOutputLengths());
        }
    }
    // The census test reaches the same total from its lists: 301 and 301 pairs with per-pair
    // functors plus 12 character cells.
    EXPECT_EQ(614, builders);

    struct Cell
    {
        int m_sqlType;
        int m_cType;
        bool m_hasBuilder;
    };
    // Several entries are neighbours with opposite answers: C LONG has no builder from CHAR but
    // has one from LONGVARCHAR, and the minute-to-second interval has none from SINTEGER but one
    // from UINTEGER.
    const Cell cells[] = {
        {ZUZ_SQL_CHAR, ZUZ_C_LONG, false},         {ZUZ_SQL_LONGVARCHAR, ZUZ_C_LONG, true},
        {ZUZ_SQL_WLONGVARCHAR, ZUZ_C_LONG, false}, {ZUZ_SQL_NUMERIC, ZUZ_C_LONG, false},
        {ZUZ_SQL_BIT, ZUZ_C_LONG, true},           {ZUZ_SQL_SINTEGER, ZUZ_C_INTERVAL_MINUTE_TO_SECOND, false},
        {ZUZ_SQL_UINTEGER, ZUZ_C_INTERVAL_MINUTE_TO_SECOND, true},
        {ZUZ_SQL_VARBINARY, ZUZ_C_BIT, false},     {ZUZ_SQL_VARBINARY, ZUZ_C_WCHAR, true},
        {ZUZ_SQL_BINARY, ZUZ_C_NUMERIC, false},    {ZUZ_SQL_FLOAT, ZUZ_C_DEFAULT, false},
        {ZUZ_SQL_CHAR, ZUZ_C_XML, false},          {ZUZ_SQL_REAL, ZUZ_C_CUSTOM, false},
        {ZUZ_SQL_CHAR, ZUZ_SQL_CHAR, false},       {ZUZ_SQL_BIT, ZUZ_C_TYPE_DATE, false},
        {ZUZ_SQL_CHAR, ZUZ_C_CHAR, true},          {ZUZ_SQL_WCHAR, ZUZ_C_WCHAR, true},
        {ZUZ_SQL_DOUBLE, ZUZ_C_DOUBLE, false},
    };
    for (const Cell& cell : cells)
    {
        SCOPED_TRACE(std::to_string(cell.m_sqlType) + " " + std::to_string(cell.m_cType));
        EXPECT_EQ(cell.m_hasBuilder, nullptr != GetCharToFloatBulkBuilder(cell.m_sqlType, cell.m_cType));
    }
}

// The capacity is the fixed capacity when one is set, else the octet length.
TEST_F(BulkBuilderTest, CharToBinaryWritesTheFixedCapacity)
{
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(ZUZ_SQL_CHAR);
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_BINARY);
    cMetadata->SetOctetLength(100);
    cMetadata->SetFixedCapacity(4);
    AutoPtr<ISqlToCBulkConverter> converter = Build(*sqlMetadata, *cMetadata);
    const char value[] = "abcdefghij";

    // The slot gets the full source length, 10, not the 4 bytes written; ODBC reports truncated
    // data this way so that an application can size its buffer.
    EXPECT_EQ(10, ConvertOne(*converter, value, 10, 100));

    EXPECT_EQ(0, std::memcmp("abcd", m_buffer.data(), 4));
    // Bytes 4 to 115 keep the guard: binary data gets no terminator, and the rest of the declared
    // length is not padded.
    for (std::size_t i = 4; i < m_buffer.size(); ++i)
    {
        ASSERT_EQ(GUARD, m_buffer[i]) << "byte " << i;
    }
    // String right truncation, 01004.
    EXPECT_TRUE(PostedOnly(CONV_STRING_TRUNCATION));
}

// A converter built with a capacity refuses a smaller buffer before it
// writes anything; with the buffer it was built for it converts.
TEST_F(BulkBuilderTest, ABufferBelowTheBuiltCapacityIsRefused)
{
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(ZUZ_SQL_CHAR);
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_BINARY);
    cMetadata->SetOctetLength(200);
    AutoPtr<ISqlToCBulkConverter> converter = Build(*sqlMetadata, *cMetadata);
    // At 150 bytes the value fits the built capacity of 200 but not the 100-byte buffer, so the
    // same segment serves for the refusal and for the conversion after it.
    const std::string value(150, 'x');
    const BulkConversionTestHelpers::RepeatedValueSegment segment(
        value.data(), static_cast<vireo_int32>(value.size()));
    m_listener.m_rowNumber = 7;

    // Exactly as large as declared, so that a write past it is caught.
    std::vector<unsigned char> small(100, GUARD);
    SQLLEN slot = -99;
    // The condition is looked up in the assertion text by its spelling, so renaming builtCapacity
    // or in_targetLength in the converter changes the result of this check.
    EXPECT_NE(std::string::npos,
              TypedDataTestHelpers::AssertionText([&] {
                  converter->Convert(segment, small.data(), 100, 0, &slot, 0, m_listener);
              }).find("builtCapacity <= in_targetLength"));
    EXPECT_EQ(-99, slot);
    EXPECT_EQ(7u, m_listener.m_rowNumber);
    EXPECT_EQ(std::vector<unsigned char>(100, GUARD), small);

    // The refused call leaves the converter usable: with 200 bytes it handles the row and replaces
    // the -99 in the slot with 150.
    std::vector<unsigned char> built(200, GUARD);
    EXPECT_EQ(1u, converter->Convert(segment, built.data(), 200, 0, &slot, 0, m_listener));
    EXPECT_EQ(150, slot);
    EXPECT_EQ(0, std::memcmp(value.data(), built.data(), value.size()));
}

// The number-text flags come from the connection passed to the builder, when
// the converter is built: a property value of 1 is on, any other off.
TEST_F(BulkBuilderTest, NumericToCharFollowsTheConnectionFlagsAtBuildTime)
{
    struct Case
    {
        const char* m_value;
        vireo_uint32 m_keepLeadingZero;
        vireo_uint32 m_truncateZero;
        const char* m_text;
    };
    // Truncation shortens a value that is zero throughout, so 0.00 becomes 0, but leaves the last
    // zero of 0.50. Without it 0.00 just loses its leading zero. The last row tries 2 for the
    // leading zero and gets the text of a flag that is off.
    const Case cases[] = {
        {"0.00", 0, 1, "0"},   {"0.00", 0, 0, ".00"},  {"0.50", 0, 1, ".50"},
        {"0.50", 1, 1, "0.50"}, {"0.50", 2, 1, ".50"},
    };
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(ZUZ_SQL_NUMERIC);
    sqlMetadata->SetPrecision(3);
    sqlMetadata->SetScale(2);
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_value) + " keep " + std::to_string(c.m_keepLeadingZero) +
                     " truncate " + std::to_string(c.m_truncateZero));
        SetFlag(RUR_CONN_KEEP_NUMSTRING_LEADING_ZERO, c.m_keepLeadingZero);
        SetFlag(RUR_CONN_TRUNCATE_NUMSTRING_ZERO, c.m_truncateZero);
        AutoPtr<ISqlToCBulkConverter> converter = Build(*sqlMetadata, *cMetadata);
        const ZUZExactNumericType value(c.m_value, true);

        EXPECT_EQ(static_cast<SQLLEN>(std::strlen(c.m_text)),
                  ConvertOne(*converter, &value, sizeof(value), 20));
        EXPECT_EQ(c.m_text, Text());

        // A later change reaches only converters built afterwards.
        SetFlag(RUR_CONN_KEEP_NUMSTRING_LEADING_ZERO, 1 - (c.m_keepLeadingZero & 1));
        // One minus the lowest bit turns 0 into 1, 1 into 0 and 2 into 1, so both properties now
        // have the opposite on or off meaning.
        SetFlag(RUR_CONN_TRUNCATE_NUMSTRING_ZERO, 1 - (c.m_truncateZero & 1));
        // ConvertOne refills the buffer with guards, so the text compared next is new output of
        // the old converter and not what the first call left.
        ConvertOne(*converter, &value, sizeof(value), 20);
        EXPECT_EQ(c.m_text, Text());
    }
}

// BIT and the binary types write SQLWCHAR text as the driver manager passes
// it when the converter is built; the integers follow the C metadata.
TEST_F(BulkBuilderTest, WideTextTakesItsEncodingFromItsGroup)
{
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_WCHAR);
    cMetadata->SetEncoding(ENC_UTF16_LE);
    cMetadata->SetOctetLength(40);
    std::unique_ptr<SqlTypeMetadata> bitMetadata = Sql(ZUZ_SQL_BIT);
    std::unique_ptr<SqlTypeMetadata> binaryMetadata = Sql(ZUZ_SQL_BINARY);
    std::unique_ptr<SqlTypeMetadata> integerMetadata = Sql(ZUZ_SQL_SINTEGER);
    AutoPtr<ISqlToCBulkConverter> bit;
    AutoPtr<ISqlToCBulkConverter> binary;
    AutoPtr<ISqlToCBulkConverter> integer;
    {
        // The metadata says UTF-16 and this object says UTF-32, so the width of the output tells
        // which of the two a converter followed. The object lives just for this block and the
        // conversions run after it, so 32-bit output shows that the encoding was taken at build
        // time.
        SqlToCThroughFactoryTest::DriverManagerEncoding encoding(ENC_UTF32_LE);
        bit = Build(*bitMetadata, *cMetadata);
        binary = Build(*binaryMetadata, *cMetadata);
        integer = Build(*integerMetadata, *cMetadata);
    }

    const unsigned char one = 1;
    EXPECT_EQ(4, ConvertOne(*bit, &one, 1, 40));
    EXPECT_EQ(0, std::memcmp("1\0\0\0\0\0\0\0", m_buffer.data(), 8));

    const unsigned char bytes[] = {0xAB};
    // Each byte becomes two hexadecimal digits: 0xAB gives A and B, 8 bytes in UTF-32, and 12 with
    // the terminator, which the slot leaves out.
    EXPECT_EQ(8, ConvertOne(*binary, bytes, 1, 40));
    EXPECT_EQ(0, std::memcmp("A\0\0\0B\0\0\0\0\0\0\0", m_buffer.data(), 12));

    const vireo_int32 number = -12;
    EXPECT_EQ(6, ConvertOne(*integer, &number, sizeof(number), 40));
    // An octal escape takes at most three digits, so \0001 is a zero byte followed by the
    // character 1; a shorter \01 would be a single byte of value 1.
    EXPECT_EQ(0, std::memcmp("-\0001\0002\0\0\0", m_buffer.data(), 8));
}

// SQL_C_NUMERIC is a fixed-length type, for which ODBC does not use the buffer length. The slot
// therefore reports 19, one byte each for precision, scale and sign and 16 for the value, whatever
// length is passed.
TEST_F(BulkBuilderTest, WideTextToNumericReportsTheStructureSize)
{
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(ZUZ_SQL_WVARCHAR);
    sqlMetadata->SetEncoding(ENC_UTF16_LE);
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_NUMERIC);
    cMetadata->SetPrecision(10);
    cMetadata->SetScale(2);
    AutoPtr<ISqlToCBulkConverter> converter = Build(*sqlMetadata, *cMetadata);
    const char16_t text[] = u"12.5";

    // A length of 4 stays within memory because ConvertOne adds 16 bytes: 20 bytes hold the
    // 19-byte structure.
    for (SQLLEN bufferLength : {SQLLEN(4), SQLLEN(19), SQLLEN(100)})
    {
        SCOPED_TRACE(bufferLength);
        EXPECT_EQ(19, ConvertOne(*converter, text, 8, bufferLength));
        SQL_NUMERIC_STRUCT numeric;
        std::memcpy(&numeric, m_buffer.data(), sizeof(numeric));
        EXPECT_EQ(10, numeric.precision);
        EXPECT_EQ(2, numeric.scale);
        // The value is an integer scaled by the scale, lowest byte first: 12.5 at scale 2 is 1250,
        // stored as 226 and 4. With a length of 4 the second of these bytes lies beyond the stated
        // length, so a write cut off there would fail.
        EXPECT_EQ(1250, numeric.val[0] + 256 * numeric.val[1]);
    }
}

namespace RURCharToFloatBulkBuildersTests
{
    // The ODBC code of each C interval type, in ZUZType order from 21.
    const vireo_int16 C_INTERVAL_CODES[] = {
        SQL_C_INTERVAL_DAY,           SQL_C_INTERVAL_DAY_TO_HOUR,   SQL_C_INTERVAL_DAY_TO_MINUTE,
        SQL_C_INTERVAL_DAY_TO_SECOND, SQL_C_INTERVAL_HOUR,          SQL_C_INTERVAL_HOUR_TO_MINUTE,
        SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE,       SQL_C_INTERVAL_MINUTE_TO_SECOND,
        SQL_C_INTERVAL_MONTH,         SQL_C_INTERVAL_SECOND,        SQL_C_INTERVAL_YEAR,
        SQL_C_INTERVAL_YEAR_TO_MONTH};

    // The two precisions that the converter's functor carries.
    template <ZUZType S, int... Index>
    std::vector<std::pair<vireo_int32, vireo_int16>> IntervalPrecisions(
        IConnection& in_connection, const SqlTypeMetadata& in_sql,
        const std::vector<AutoPtr<SqlCTypeMetadata>>& in_c, std::integer_sequence<int, Index...>)
    {
        std::vector<std::pair<vireo_int32, vireo_int16>> precisions;
        (
            [&] {
                // Index 0 is type 21 and Index 12 is type 33. The body sits in a lambda because a
                // fold expression takes expressions, not declarations, and the comma fold runs the
                // calls from left to right, which keeps the results in type order.
                constexpr ZUZType C = static_cast<ZUZType>(ZUZ_C_INTERVAL_DAY + Index);
                typedef SqlToCBulkConverter<SqlToCFunctor<S, C>, false> Converter;
                AutoPtr<ISqlToCBulkConverter> converter =
                    Vireo::RUR::Impl::CharToFloatBulkBuilder<S, C>::Builder(in_connection, in_sql,
                                                                            *in_c[Index]);
                // A cast to a reference throws std::bad_cast when the builder made some other
                // class, so the typedef above also fixes which class is expected.
                const Converter& built = dynamic_cast<const Converter&>(*converter);
                precisions.push_back(std::make_pair(built.GetFunctor().m_leadingPrecision,
                                                    built.GetFunctor().m_targetPrecision));
            }(),
            ...);
        return precisions;
    }
}

// The standard C defaults of an interval binding: leading precision 2, and
// 6 fraction digits for the four types with a seconds field, 0 otherwise.
TEST_F(BulkBuilderTest, IntervalBindingsCarryTheStandardPrecisions)
{
    std::vector<AutoPtr<SqlCTypeMetadata>> cMetadata;
    for (vireo_int16 code : C_INTERVAL_CODES)
    {
        cMetadata.push_back(C(code));
        // IntervalPrecisions picks metadata by position, so the entry at position i must have type
        // 21 + i; after the first push the size is 1 and the check is for 21.
        ASSERT_EQ(ZUZ_C_INTERVAL_DAY + static_cast<int>(cMetadata.size()) - 1,
                  cMetadata.back()->GetZUZType());
    }
    std::vector<std::pair<vireo_int32, vireo_int16>> expected;
    for (const AutoPtr<SqlCTypeMetadata>& c : cMetadata)
    {
        const int type = c->GetZUZType();
        const bool hasSeconds = (ZUZ_C_INTERVAL_DAY_TO_SECOND == type) ||
                                (ZUZ_C_INTERVAL_HOUR_TO_SECOND == type) ||
                                (ZUZ_C_INTERVAL_MINUTE_TO_SECOND == type) ||
                                (ZUZ_C_INTERVAL_SECOND == type);
        expected.push_back(std::make_pair(2, static_cast<vireo_int16>(hasSeconds ? 6 : 0)));
    }
    std::unique_ptr<SqlTypeMetadata> charMetadata = Sql(ZUZ_SQL_CHAR);
    std::unique_ptr<SqlTypeMetadata> wcharMetadata = Sql(ZUZ_SQL_WCHAR);

    // The 13 is the number of interval codes; a longer sequence would index past the end of
    // cMetadata and a shorter one would give fewer pairs than expected.
    EXPECT_EQ(expected, IntervalPrecisions<ZUZ_SQL_CHAR>(*m_connection, *charMetadata, cMetadata,
                                                         std::make_integer_sequence<int, 13>()));
    EXPECT_EQ(expected, IntervalPrecisions<ZUZ_SQL_WCHAR>(*m_connection, *wcharMetadata, cMetadata,
                                                          std::make_integer_sequence<int, 13>()));
}

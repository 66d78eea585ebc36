// Values into C BINARY: the images of the fixed-length sources and the raw
// bytes of the variable-length ones.

#include <sql.h>
#include <sqlext.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlData.h"
#include "Support/TypedDataWrapper/Conversions/QixSqlToCConverter.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlFixedToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlVariableToCFunctor.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"
#include "FunctorOutcome.h"

using namespace Vireo::Support;

namespace BinaryCases
{
using namespace FunctorOutcomeTest;

namespace
{
    // A value record made in memory full of 0xCC, so pad bytes that the
    // record's constructor leaves alone are not zero.
    struct Storage
    {
        Storage() { memset(m_bytes, 0xCC, sizeof(m_bytes)); }

        // Placement-news a T at the start of the buffer and hands it back for the caller to fill
        // in. No destructor is run later, and a second Make on the same Storage would overwrite
        // the first record.
        template <typename T>
        T& Make()
        {
            // Ties the buffer size to the records: a record type that grows past 80 bytes stops
            // the build instead of overrunning the buffer.
            static_assert(sizeof(T) <= sizeof(m_bytes), "record too large");
            // Written as T, not T(): value-initialising could zero the whole record, pad included,
            // and the tests could then no longer tell a functor that clears the pad from one that
            // copies it.
            return *new (m_bytes) T;
        }

        // Aligned to eight so that 64-bit integers and doubles can be placed at offset 0.
        alignas(8) unsigned char m_bytes[80];
    };

    // Builds expected bytes field by field. Appending the fields one after another avoids the pad
    // a compiler would put in a struct, so each gap in the layout has to be stated with Zeros.
    class Image
    {
    public:
        // Callers name T explicitly because it sets the number of bytes added:
        // Put<vireo_uint16>(3) adds two bytes, whereas a bare Put(3) would deduce int and add the
        // bytes of an int.
        template <typename T>
        Image& Put(T in_value)
        {
            // Appends the bytes as they lie in memory, so multi-byte fields are expected in the
            // byte order of the host.
            m_bytes.append(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
            return *this;
        }

        Image& Zeros(std::size_t in_count)
        {
            m_bytes.append(in_count, '\0');
            return *this;
        }

        // Public because makers read the finished string from it, and Guid also appends a raw
        // array to it.
        std::string m_bytes;
    };

    // Writes the value into the storage and returns the image it must give.
    typedef std::string (*Maker)(Storage& io_storage);

    // Common signature that lets one table hold conversions of different source types. io_length
    // goes in as the capacity of the target and comes out as the length the functor reports.
    typedef void (*Runner)(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                           SQLLEN& io_length, IConversionListener& io_listener);

    // Turns the source type from a template argument into a plain function whose address fits
    // Runner.
    template <ZUZType S>
    void Run(const void* in_source, SQLLEN in_sourceLength, void* in_target, SQLLEN& io_length,
             IConversionListener& io_listener)
    {
        // A fresh functor for every call, so no state can pass from one row or capacity to the
        // next.
        SqlToCFunctor<S, ZUZ_C_BINARY> functor;
        functor(in_source, in_sourceLength, in_target, io_length, io_listener);
    }

    // Maker for integers. The value is a template argument because a Maker receives nothing but
    // the storage; each table row thus gets its own function, such as Plain<vireo_int16, -2>.
    template <typename T, T V>
    std::string Plain(Storage& io_storage)
    {
        io_storage.Make<T>() = V;
        return Image().Put<T>(V).m_bytes;
    }

    // Floating-point values get makers of their own, as they could not be template arguments
    // before C++20. 1.5f is 0x3FC00000, which reads 00 00 C0 3F with the low byte first, so this
    // literal assumes a little-endian host.
    std::string Real(Storage& io_storage)
    {
        io_storage.Make<float>() = 1.5f;
        return VireoTest::Hex("00 00 C0 3F");
    }

    // Negative zero compares equal to 0.0 and differs in the sign bit alone, the 80 in the last
    // byte. A byte comparison therefore catches a conversion that loses the sign.
    std::string Double(Storage& io_storage)
    {
        io_storage.Make<double>() = -0.0;
        return VireoTest::Hex("00 00 00 00 00 00 00 80");
    }

    // 12.34: exponent -2, one word 1234, sign +1; a stray word above the
    // count must not reach the image.
    std::string Numeric(Storage& io_storage)
    {
        ZUZExactNumericType* value =
            new (io_storage.m_bytes) ZUZExactNumericType(vireo_int32(1234), vireo_int32(2));
        // The stray word below is meaningful only if the value uses a single word; this confirms
        // it before the storage is altered.
        EXPECT_EQ(1, value->GetMagnitude().GetWordCount());
        const vireo_uint32 stray = 0xDEADBEEF;
        // The exponent takes the first 4 bytes and the 14 words follow, so word 13, the last,
        // starts at 4 + 13 * 4 = 56. The image expects zeros there.
        memcpy(io_storage.m_bytes + 4 + 13 * 4, &stray, sizeof(stray));
        Image image;
        // The layout adds up to 68 bytes: exponent 4, words 14 * 4 = 56, word count 2, pad 2, sign
        // 1, a zero byte and 2 more of pad.
        image.Put<vireo_int32>(-2).Put<vireo_uint32>(1234).Zeros(13 * 4);
        image.Put<vireo_uint16>(1).Zeros(2).Put<vireo_int8>(1).Put<vireo_uint8>(0).Zeros(2);
        return image.m_bytes;
    }

    // -4294967296: two words, sign -1.
    std::string Decimal(Storage& io_storage)
    {
        new (io_storage.m_bytes) ZUZExactNumericType(vireo_int64(-4294967296LL), vireo_int32(0));
        Image image;
        // The magnitude is 2 to the power 32, so the low word is 0 and the next is 1. The low word
        // comes first, and a zero word below the count still belongs to the value.
        image.Put<vireo_int32>(0).Put<vireo_uint32>(0).Put<vireo_uint32>(1).Zeros(12 * 4);
        image.Put<vireo_uint16>(2).Zeros(2).Put<vireo_int8>(-1).Put<vireo_uint8>(0).Zeros(2);
        return image.m_bytes;
    }

    // The negative year checks that the year is kept as a signed 16-bit field, while month and day
    // are unsigned.
    std::string Date(Storage& io_storage)
    {
        ZUZDate& value = io_storage.Make<ZUZDate>();
        value.Year = -44;
        value.Month = 3;
        value.Day = 15;
        return Image().Put<vireo_int16>(-44).Put<vireo_uint16>(3).Put<vireo_uint16>(15).m_bytes;
    }

    // Ten bytes: the fraction follows the second with no gap.
    std::string Time(Storage& io_storage)
    {
        // The three 16-bit fields end at offset 6 and the fraction starts right there; aligned to
        // four it would start at 8 and make the image 12 bytes.
        ZUZTime& value = io_storage.Make<ZUZTime>();
        value.Hour = 12;
        value.Minute = 34;
        value.Second = 56;
        value.Fraction = 789;
        return Image()
            .Put<vireo_uint16>(12)
            .Put<vireo_uint16>(34)
            .Put<vireo_uint16>(56)
            .Put<vireo_uint32>(789)
            .m_bytes;
    }

    // Six 16-bit fields fill 12 bytes, so the fraction is already on a multiple of four and the
    // image is 16 bytes without a gap.
    std::string Timestamp(Storage& io_storage)
    {
        ZUZTimestamp& value = io_storage.Make<ZUZTimestamp>();
        value.Year = 2024;
        value.Month = 1;
        value.Day = 2;
        value.Hour = 3;
        value.Minute = 4;
        value.Second = 5;
        value.Fraction = 123000000;
        Image image;
        image.Put<vireo_int16>(2024).Put<vireo_uint16>(1).Put<vireo_uint16>(2);
        image.Put<vireo_uint16>(3).Put<vireo_uint16>(4).Put<vireo_uint16>(5);
        return image.Put<vireo_uint32>(123000000).m_bytes;
    }

    // Serves all five single-field interval rows. The sign is a separate byte after an unsigned
    // value, and the three pad bytes behind it must come out as zero although the storage began as
    // 0xCC.
    std::string SingleField(Storage& io_storage)
    {
        ZUZSingleFieldInterval& value = io_storage.Make<ZUZSingleFieldInterval>();
        value.m_value = 999999999;
        value.m_isNegative = true;
        return Image().Put<vireo_uint32>(999999999).Put<vireo_uint8>(1).Zeros(3).m_bytes;
    }

    std::string DayHour(Storage& io_storage)
    {
        ZUZDayHourInterval& value = io_storage.Make<ZUZDayHourInterval>();
        value.m_day = 3;
        value.m_hour = 23;
        value.m_isNegative = true;
        return Image().Put<vireo_uint32>(3).Put<vireo_uint32>(23).Put<vireo_uint8>(1).Zeros(3)
            .m_bytes;
    }

    // 100 hours is deliberate input for the leading field: it must be copied as it is, not carried
    // into days.
    std::string HourMinute(Storage& io_storage)
    {
        ZUZHourMinuteInterval& value = io_storage.Make<ZUZHourMinuteInterval>();
        value.m_hour = 100;
        value.m_minute = 59;
        value.m_isNegative = false;
        return Image().Put<vireo_uint32>(100).Put<vireo_uint32>(59).Put<vireo_uint8>(0).Zeros(3)
            .m_bytes;
    }

    std::string YearMonth(Storage& io_storage)
    {
        ZUZYearMonthInterval& value = io_storage.Make<ZUZYearMonthInterval>();
        value.m_year = 5;
        value.m_month = 11;
        value.m_isNegative = true;
        return Image().Put<vireo_uint32>(5).Put<vireo_uint32>(11).Put<vireo_uint8>(1).Zeros(3)
            .m_bytes;
    }

    // The fraction is expected as the stored number, 250, with no scaling by a precision.
    std::string Second(Storage& io_storage)
    {
        ZUZSecondInterval& value = io_storage.Make<ZUZSecondInterval>();
        value.m_second = 12;
        value.m_fraction = 250;
        value.m_isNegative = true;
        return Image().Put<vireo_uint32>(12).Put<vireo_uint32>(250).Put<vireo_uint8>(1).Zeros(3)
            .m_bytes;
    }

    std::string DayMinute(Storage& io_storage)
    {
        ZUZDayMinuteInterval& value = io_storage.Make<ZUZDayMinuteInterval>();
        value.m_day = 1;
        value.m_hour = 2;
        value.m_minute = 3;
        value.m_isNegative = false;
        return Image()
            .Put<vireo_uint32>(1)
            .Put<vireo_uint32>(2)
            .Put<vireo_uint32>(3)
            .Put<vireo_uint8>(0)
            .Zeros(3)
            .m_bytes;
    }

    // As with the hours above, 61 minutes in the leading field must stay 61 and not be normalised.
    std::string MinuteSecond(Storage& io_storage)
    {
        ZUZMinuteSecondInterval& value = io_storage.Make<ZUZMinuteSecondInterval>();
        value.m_minute = 61;
        value.m_second = 2;
        value.m_fraction = 3;
        value.m_isNegative = true;
        return Image()
            .Put<vireo_uint32>(61)
            .Put<vireo_uint32>(2)
            .Put<vireo_uint32>(3)
            .Put<vireo_uint8>(1)
            .Zeros(3)
            .m_bytes;
    }

    std::string HourSecond(Storage& io_storage)
    {
        ZUZHourSecondInterval& value = io_storage.Make<ZUZHourSecondInterval>();
        value.m_hour = 4;
        value.m_minute = 5;
        value.m_second = 6;
        value.m_fraction = 7;
        value.m_isNegative = true;
        return Image()
            .Put<vireo_uint32>(4)
            .Put<vireo_uint32>(5)
            .Put<vireo_uint32>(6)
            .Put<vireo_uint32>(7)
            .Put<vireo_uint8>(1)
            .Zeros(3)
            .m_bytes;
    }

    // The longest interval image: five 32-bit fields, the sign byte and three pad bytes make 24.
    std::string DaySecond(Storage& io_storage)
    {
        ZUZDaySecondInterval& value = io_storage.Make<ZUZDaySecondInterval>();
        value.m_day = 8;
        value.m_hour = 9;
        value.m_minute = 10;
        value.m_second = 11;
        value.m_fraction = 12;
        value.m_isNegative = false;
        return Image()
            .Put<vireo_uint32>(8)
            .Put<vireo_uint32>(9)
            .Put<vireo_uint32>(10)
            .Put<vireo_uint32>(11)
            .Put<vireo_uint32>(12)
            .Put<vireo_uint8>(0)
            .Zeros(3)
            .m_bytes;
    }

    // Twenty bytes: the set flag and its pad follow the 16 of the GUID.
    std::string Guid(Storage& io_storage)
    {
        const unsigned char data4[8] = { 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF };
        new (io_storage.m_bytes) ZUZGuid(0x12345678, 0x9ABC, 0xDEF0, data4);
        Image image;
        image.Put<vireo_uint32>(0x12345678).Put<vireo_uint16>(0x9ABC).Put<vireo_uint16>(0xDEF0);
        // Appended directly because Put takes its argument by value: an array would decay to a
        // pointer and the address would land in the image. These eight bytes keep their order on
        // any host.
        image.m_bytes.append(reinterpret_cast<const char*>(data4), sizeof(data4));
        return image.Put<vireo_uint8>(1).Zeros(3).m_bytes;
    }

    // One fixed-length source. The size is written by hand, separately from the maker, so that a
    // mistake in either shows up as a mismatch before the functor is run.
    struct FixedCase
    {
        const char* name;
        Runner run;
        Maker make;
        SQLLEN size;
    };

    // Rows with the same record layout share a maker: FLOAT and DOUBLE use Double. The integer
    // values sit at or near the limits of several types, where a wrong width or signedness would
    // change the bytes.
    const FixedCase FIXED[] = {
        { "STINYINT", &Run<ZUZ_SQL_STINYINT>, &Plain<vireo_int8, -5>, 1 },
        { "UTINYINT", &Run<ZUZ_SQL_UTINYINT>, &Plain<vireo_uint8, 200>, 1 },
        { "SSMALLINT", &Run<ZUZ_SQL_SSMALLINT>, &Plain<vireo_int16, -2>, 2 },
        { "USMALLINT", &Run<ZUZ_SQL_USMALLINT>, &Plain<vireo_uint16, 65000>, 2 },
        { "SINTEGER", &Run<ZUZ_SQL_SINTEGER>, &Plain<vireo_int32, -123456>, 4 },
        { "UINTEGER", &Run<ZUZ_SQL_UINTEGER>, &Plain<vireo_uint32, 4000000000u>, 4 },
        { "SBIGINT", &Run<ZUZ_SQL_SBIGINT>, &Plain<vireo_int64, INT64_MIN>, 8 },
        { "UBIGINT", &Run<ZUZ_SQL_UBIGINT>, &Plain<vireo_uint64, UINT64_MAX>, 8 },
        { "REAL", &Run<ZUZ_SQL_REAL>, &Real, 4 },
        { "FLOAT", &Run<ZUZ_SQL_FLOAT>, &Double, 8 },
        { "DOUBLE", &Run<ZUZ_SQL_DOUBLE>, &Double, 8 },
        { "NUMERIC", &Run<ZUZ_SQL_NUMERIC>, &Numeric, 68 },
        { "DECIMAL", &Run<ZUZ_SQL_DECIMAL>, &Decimal, 68 },
        { "DATE", &Run<ZUZ_SQL_TYPE_DATE>, &Date, 6 },
        { "TIME", &Run<ZUZ_SQL_TYPE_TIME>, &Time, 10 },
        { "TIMESTAMP", &Run<ZUZ_SQL_TYPE_TIMESTAMP>, &Timestamp, 16 },
        { "INTERVAL DAY", &Run<ZUZ_SQL_INTERVAL_DAY>, &SingleField, 8 },
        { "INTERVAL HOUR", &Run<ZUZ_SQL_INTERVAL_HOUR>, &SingleField, 8 },
        { "INTERVAL MINUTE", &Run<ZUZ_SQL_INTERVAL_MINUTE>, &SingleField, 8 },
        { "INTERVAL MONTH", &Run<ZUZ_SQL_INTERVAL_MONTH>, &SingleField, 8 },
        { "INTERVAL YEAR", &Run<ZUZ_SQL_INTERVAL_YEAR>, &SingleField, 8 },
        { "INTERVAL DAY TO HOUR", &Run<ZUZ_SQL_INTERVAL_DAY_TO_HOUR>, &DayHour, 12 },
        { "INTERVAL HOUR TO MINUTE", &Run<ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE>, &HourMinute, 12 },
        { "INTERVAL YEAR TO MONTH", &Run<ZUZ_SQL_INTERVAL_YEAR_TO_MONTH>, &YearMonth, 12 },
        { "INTERVAL SECOND", &Run<ZUZ_SQL_INTERVAL_SECOND>, &Second, 12 },
        { "INTERVAL DAY TO MINUTE", &Run<ZUZ_SQL_INTERVAL_DAY_TO_MINUTE>, &DayMinute, 16 },
        { "INTERVAL MINUTE TO SECOND", &Run<ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND>, &MinuteSecond,
          16 },
        { "INTERVAL HOUR TO SECOND", &Run<ZUZ_SQL_INTERVAL_HOUR_TO_SECOND>, &HourSecond, 20 },
        { "INTERVAL DAY TO SECOND", &Run<ZUZ_SQL_INTERVAL_DAY_TO_SECOND>, &DaySecond, 24 },
        { "GUID", &Run<ZUZ_SQL_GUID>, &Guid, 20 },
    };
}

TEST(SqlToCBinaryTest, EveryFixedSourceGivesItsImageOrNothing)
{
    // Adding or removing a row means changing this count too, so a source type cannot drop out of
    // the table unnoticed.
    ASSERT_EQ(30u, sizeof(FIXED) / sizeof(FIXED[0]));
    for (const FixedCase& row : FIXED)
    {
        SCOPED_TRACE(row.name);
        Storage storage;
        // Must come before the runs below: it fills the storage they read as well as returning the
        // expected image.
        const std::string image = row.make(storage);
        ASSERT_EQ(static_cast<std::size_t>(row.size), image.size());

        // Room for exactly the image.
        GuardedBuffer buffer(96);
        RecordingListener listener;
        SQLLEN length = row.size;
        // The source length is passed as 0 in all three runs, yet the full size is expected: for
        // these types it comes from the type, not from this argument.
        row.run(storage.m_bytes, 0, buffer.m_bytes.data(), length, listener);
        EXPECT_EQ(row.size, length);
        ExpectOutcome(NONE, listener);
        EXPECT_EQ(VireoTest::ToHex(image), VireoTest::ToHex(buffer.Prefix(image.size())));
        EXPECT_TRUE(buffer.GuardedFrom(image.size()));

        // One byte short: refused, the capacity reported, nothing written.
        GuardedBuffer shortBuffer(96);
        RecordingListener refused;
        // For the one-byte types this makes the capacity 0, which has to be refused like any other
        // short buffer.
        length = row.size - 1;
        row.run(storage.m_bytes, 0, shortBuffer.m_bytes.data(), length, refused);
        EXPECT_EQ(row.size - 1, length);
        ExpectOutcome(OUT_OF_RANGE, refused);
        EXPECT_TRUE(shortBuffer.GuardedFrom(0));

        // Length only.
        RecordingListener lengthOnly;
        // No row has a size of 1000, so finding row.size afterwards proves the length was written
        // and not just left alone.
        length = 1000;
        row.run(storage.m_bytes, 0, nullptr, length, lengthOnly);
        EXPECT_EQ(row.size, length);
        ExpectOutcome(NONE, lengthOnly);
    }
}

namespace
{
    // One variable-length source. capacity is what goes in through io_length and length is what
    // must come out; copied counts the bytes that should reach the target.
    struct VariableCase
    {
        // A negative sourceLength of -n stands for n bytes of a value that was already truncated:
        // -5 copies 5 bytes, reports 5 and warns even though they fit. The reserved markers are
        // the exception and give an empty value with no warning. INT_MIN + 6 is the first ordinary
        // one again: its length is 2147483642, or INT_MAX - 5.
        const char* name;
        Runner run;
        SQLLEN sourceLength;
        // Keep this at 16 or less in rows whose length exceeds the source, since the capacity is
        // then what bounds the read. A negative capacity counts as no room: nothing is copied, but
        // the length is still reported.
        SQLLEN capacity;
        // With a null target only the length is reported. Neither a capacity of 4 for 10 bytes nor
        // a truncation mark on the source gives a warning then.
        bool nullTarget;
        std::size_t copied;
        SQLLEN length;
        Outcome outcome;
    };

    // The reserved markers are -2147483648 to -2147483643; the source holds
    // 16 bytes, whatever its length says.
    const VariableCase VARIABLE[] = {
        { "cut", &Run<ZUZ_SQL_VARBINARY>, 10, 4, false, 4, 10, STRING_TRUNC },
        { "fits", &Run<ZUZ_SQL_BINARY>, 10, 10, false, 10, 10, NONE },
        { "empty", &Run<ZUZ_SQL_LONGVARBINARY>, 0, 10, false, 0, 0, NONE },
        { "marked truncated", &Run<ZUZ_SQL_VARCHAR>, -5, 10, false, 5, 5, STRING_TRUNC },
        { "marked and cut", &Run<ZUZ_SQL_CHAR>, -12, 10, false, 10, 12, STRING_TRUNC },
        { "lowest marker", &Run<ZUZ_SQL_WVARCHAR>, INT_MIN, 10, false, 0, 0, NONE },
        { "highest marker", &Run<ZUZ_SQL_WCHAR>, INT_MIN + 5, 10, false, 0, 0, NONE },
        { "beyond the markers", &Run<ZUZ_SQL_WLONGVARCHAR>, INT_MIN + 6, 10, false, 10,
          INT_MAX - 5, STRING_TRUNC },
        { "negative capacity", &Run<ZUZ_SQL_LONGVARCHAR>, 10, -8, false, 0, 10, STRING_TRUNC },
        { "length only", &Run<ZUZ_SQL_VARBINARY>, 10, 4, true, 0, 10, NONE },
        { "length only marked", &Run<ZUZ_SQL_VARBINARY>, -5, 4, true, 0, 5, NONE },
    };
}

TEST(SqlToCBinaryTest, VariableSourcesCopyTheirBytesAndReportTheWholeLength)
{
    const std::string source = "0123456789ABCDEF";
    for (const VariableCase& row : VARIABLE)
    {
        SCOPED_TRACE(row.name);
        GuardedBuffer buffer(32);
        RecordingListener listener;
        SQLLEN length = row.capacity;
        row.run(source.data(), row.sourceLength, row.nullTarget ? nullptr : buffer.m_bytes.data(), length,
                listener);
        // Unlike a refused fixed-length source, a cut value reports its whole length: 10 bytes
        // into a capacity of 4 gives 4 copied and 10 here.
        EXPECT_EQ(row.length, length);
        ExpectOutcome(row.outcome, listener);
        EXPECT_EQ(source.substr(0, row.copied), buffer.Prefix(row.copied));
        EXPECT_TRUE(buffer.GuardedFrom(row.copied));
    }
}

namespace
{
    // Six stored bytes of a VARBINARY value.
    class StoredBytes : public SqlData
    {
    public:
        // The 6 must match the size of m_bytes; the test expects it back as the length of the
        // target.
        explicit StoredBytes(const SqlTypeMetadata* in_metadata) : SqlData(in_metadata, 6) {}

        void* GetBuffer() override { return m_bytes; }

        unsigned char m_bytes[6] = { 'A', 'B', 'C', 'D', 'E', 'F' };
    };

    // Adds no members; it gives the test below a suite name of its own on top of the shared
    // fixture.
    class BinaryConverterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    };
}

// The converter is kept while the application changes only its buffer
// length: each call's capacity is used, never the one of build time.
TEST_F(BinaryConverterTest, AKeptConverterUsesTheBufferLengthOfEachCall)
{
    // The test owns the metadata and lends source a raw pointer, so it is declared first and
    // destroyed after source.
    std::unique_ptr<SqlTypeMetadata> sourceMeta(Create(SQL_VARBINARY));
    StoredBytes source(sourceMeta.get());
    SqlCDataTypeUtilities cUtilities;
    SqlCTypeMetadataFactory cFactory(&cUtilities);
    SqlCData target(cFactory, SQL_C_BINARY);
    GuardedBuffer buffer(16);
    target.SetBuffer(buffer.m_bytes.data());
    // More than the 16 bytes of the buffer, which does no harm here because the source supplies
    // six.
    target.GetMetadata()->SetOctetLength(100);

    QixSqlToCConverter<SqlToCFunctor<ZUZ_SQL_VARBINARY, ZUZ_C_BINARY>> converter;
    converter.GetFunctor().m_targetLength = 100; // as the builder copies it
    // Convert returns a raw pointer that the test takes over; null means the conversion had
    // nothing to report.
    std::unique_ptr<ConversionResult> result(converter.Convert(source, target));
    EXPECT_EQ(nullptr, result.get());
    EXPECT_EQ(6, target.GetLength());
    EXPECT_EQ("ABCDEF", buffer.Prefix(6));

    // A new buffer, since the first already holds all six letters and could not show where the
    // second copy stopped.
    GuardedBuffer smaller(16);
    target.SetBuffer(smaller.m_bytes.data());
    // Only the metadata changes; m_targetLength still says 100. Had the functor used that, all six
    // bytes would be copied and no result returned.
    target.GetMetadata()->SetOctetLength(4);
    result.reset(converter.Convert(source, target));
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(nullptr, result.get());
    EXPECT_EQ("StrRightTrunc", result->GetMessageKey().GetAsUTF8());
    EXPECT_EQ(6, target.GetLength());
    EXPECT_EQ("ABCD", smaller.Prefix(4));
    EXPECT_TRUE(smaller.GuardedFrom(4));
}
}

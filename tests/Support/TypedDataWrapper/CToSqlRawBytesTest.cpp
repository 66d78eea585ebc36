// Raw bytes (C BINARY) into BIT and every fixed-size column: exactly the
// image of a value record, in host byte order, and a value only when the
// record's own checks pass.

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CToSqlIntervalTestSupport.h"
#include "Support/LargeInteger.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlFixedToCFunctor.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

namespace CToSqlIntervalTest
{
namespace RawBytes
{
    // Marks a target byte as not yet written. Send fills the target with it, so a refused image
    // must leave N bytes of 0xAB behind.
    const unsigned char SENTINEL = 0xAB;

    // The argument's type decides how many bytes are appended, so callers pass values already of
    // the field's exact width. A plain int literal would add four bytes and shift every later
    // field.
    template <typename T>
    void Put(Bytes& io_image, T in_value)
    {
        // Reading an object through unsigned char is always allowed and gives its bytes in host
        // order, the same order a record has in memory.
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&in_value);
        io_image.insert(io_image.end(), bytes, bytes + sizeof(T));
    }

    // The exact numeric record: exponent, 14 magnitude words, their count and
    // two pad bytes, sign, invalid flag and two pad bytes.
    Bytes NumericImage(vireo_int32 in_exponent, const LargeInteger& in_magnitude, vireo_int8 in_sign,
                       unsigned char in_invalid = 0, int in_count = -1)
    {
        // The pieces add up to 4 + 14 * 4 + 2 + 2 + 1 + 1 + 2 = 68 bytes, the N that the numeric
        // rows give. A change to any field width here must keep that sum equal to the record's
        // size.
        Bytes image;
        Put(image, in_exponent);
        // All the words are written, also those above the count, so that a count smaller than the
        // magnitude needs leaves a nonzero word beyond it.
        for (vireo_uint16 i = 0; i < LargeInteger::WORD_ARRAY_SIZE; ++i)
        {
            Put(image, in_magnitude.GetWords()[i]);
        }
        // A negative in_count takes the magnitude's own count; 0 or 15 forges one that does not
        // fit the words. The explicit type keeps the field at two bytes whatever type GetWordCount
        // returns.
        Put<vireo_uint16>(image, (in_count < 0) ? in_magnitude.GetWordCount() : static_cast<vireo_uint16>(in_count));
        image.insert(image.end(), 2, 0);
        Put(image, in_sign);
        // The flag goes in as a raw byte, not a bool, so that a row can also send 2, which no bool
        // holds.
        image.push_back(in_invalid);
        image.insert(image.end(), 2, 0);
        return image;
    }

    // An interval record: its 32-bit fields, the negative flag, three pad bytes.
    Bytes IntervalImage(std::vector<vireo_uint32> in_fields, unsigned char in_flag)
    {
        // The size is four bytes per field plus four: {5} gives 8, {5, 23} gives 12 and the five
        // fields of day to second give 24.
        Bytes image;
        for (vireo_uint32 field : in_fields)
        {
            Put(image, field);
        }
        image.push_back(in_flag);
        image.insert(image.end(), 3, 0);
        return image;
    }

    // Six bytes with no padding; the year is signed, month and day are not. Nothing is checked, so
    // 2023-02-29 can be built too.
    Bytes DateImage(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        Bytes image;
        Put(image, in_year);
        Put(image, in_month);
        Put(image, in_day);
        return image;
    }

    // Packed: no pad before the fraction.
    Bytes TimeImage(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second, vireo_uint32 in_fraction)
    {
        // Ten bytes, while the TIME column stores a record of 12. The two sizes differ only for
        // this type, and the tests treat it apart for that reason.
        Bytes image;
        Put(image, in_hour);
        Put(image, in_minute);
        Put(image, in_second);
        Put(image, in_fraction);
        return image;
    }

    // Date and time join to 6 + 10 = 16 bytes. Only the month varies: the 29th exists in every
    // month of 2024, a leap year, so a refusal can come only from the month itself.
    Bytes TimestampImage(vireo_uint16 in_month)
    {
        Bytes image = DateImage(2024, in_month, 29);
        const Bytes time = TimeImage(13, 45, 59, 123456789);
        image.insert(image.end(), time.begin(), time.end());
        return image;
    }

    // The first eight bytes are 0x12345678, 0x9ABC and 0xDEF0 in little-endian order, the next
    // eight stand as they are. With the flag and three pad bytes that makes 20.
    Bytes GuidImage(unsigned char in_flag)
    {
        Bytes image = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        image.push_back(in_flag);
        image.insert(image.end(), 3, 0);
        return image;
    }

    // With exponent -4 and sign -1 this is -1234.5678; with exponent 2 and sign 1 it is
    // 1234567800.
    const LargeInteger MAGNITUDE(static_cast<vireo_uint64>(12345678));

    // A column of an SQL type, unsigned where asked.
    struct Column
    {
        vireo_int16 m_type;
        bool m_isUnsigned;
    };

    // What one Send left behind, copied out so that it can be checked after the source, target and
    // converter are gone.
    struct Stored
    {
        // Stays "none" when Convert returns null, which is how a successful conversion shows.
        std::string m_result = "none";
        // Good only for comparing addresses: Send's unique_ptr deletes the result on return, so
        // this must never be dereferenced.
        const ConversionResult* m_returned = nullptr;
        vireo_uint32 m_convertedLength = 0;
        Bytes m_bytes; // the target's N bytes
    };

    // Conversions go through the metadata, data and converter factories instead of calling a
    // functor directly, so the tests also cover which converter is picked for a column.
    class CToSqlRawBytesTest : public CToSqlParameterTest
    {
    protected:
        // The image through a converter the factory builds, into a target
        // whose N bytes hold SENTINEL until it is written.
        Stored Send(const Column& in_column, const Bytes& in_image, vireo_uint32 in_size)
        {
            std::unique_ptr<SqlCData> source = Source({SQL_C_BINARY, 0, 0, ENC_UTF8}, 0);
            // The metadata is kept in the fixture's container because the target is made from a
            // reference to it and must not outlive it.
            m_metadata.emplace_back(m_factory.CreateNewSqlTypeMetadata(in_column.m_type, in_column.m_isUnsigned,
                                                                       ZUZ_BUFFER_OWNED));
            // Set for every column, interval or not. Nine digits are what the row of 999999999
            // days needs for its leading field.
            m_metadata.back()->SetIntervalPrecision(9);
            AutoPtr<SqlData> target = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            // in_size must not exceed the target's buffer: this fill and the copy at the end both
            // touch that many bytes without a check. The fill also overwrites whatever the new
            // target held.
            std::memset(target->GetBuffer(), SENTINEL, in_size);
            AutoPtr<ICToSqlConverter> converter = m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            // One spare byte in front puts the image at an odd address, so a converter that read
            // the source through a typed pointer would do a misaligned read. It also keeps the
            // vector non-empty when the image is, as for BIT cut to zero bytes.
            Bytes input(1, 0);
            input.insert(input.end(), in_image.begin(), in_image.end());
            // Buffer and length are set only after the converter exists, so Convert has to take
            // them from the source at call time.
            source->SetBuffer(input.data() + 1);
            source->SetLength(static_cast<vireo_signed_native>(in_image.size()));
            // A returned result belongs to the caller and is deleted here; null means there was
            // nothing to report.
            std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
            Stored stored;
            if (result)
            {
                stored.m_result = Describe(*result);
                stored.m_returned = result.get();
            }
            // Read after a refusal as well, since the tests expect N in both cases.
            stored.m_convertedLength = target->GetConvertedLength();
            const unsigned char* bytes = static_cast<const unsigned char*>(target->GetBuffer());
            stored.m_bytes.assign(bytes, bytes + in_size);
            return stored;
        }
    };

    // Exactly K bytes of a value's image become the value; one byte fewer or
    // more is refused, the target left as it was. The converted length is N
    // either way, and what comes back is the caller's own copy.
    TEST_F(CToSqlRawBytesTest, RawBytesMustBeExactlyTheImageOfAFixedSizeValue)
    {
        struct Row
        {
            const char* m_name;
            Column m_column;
            Bytes m_image;
            vireo_uint32 m_size; // N
        };
        // Eight different bytes, none equal to SENTINEL, so that a swapped, dropped or unwritten
        // byte shows in the comparison.
        const Bytes eight = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
        // m_size equals the image's length in every row but TYPE_TIME, where 10 bytes become a
        // record of 12. The REAL row is a quiet NaN on a little-endian host, which must pass
        // through bit for bit.
        const Row rows[] = {
            {"BIT", {SQL_BIT, false}, {1}, 1},
            {"STINYINT", {SQL_TINYINT, false}, {0x80}, 1},
            {"UTINYINT", {SQL_TINYINT, true}, {0xFF}, 1},
            {"SSMALLINT", {SQL_SMALLINT, false}, {0x01, 0x80}, 2},
            {"USMALLINT", {SQL_SMALLINT, true}, {0xFF, 0xFF}, 2},
            {"SINTEGER", {SQL_INTEGER, false}, {0x2A, 0, 0, 0}, 4},
            {"UINTEGER", {SQL_INTEGER, true}, {0xFF, 0xFF, 0xFF, 0xFF}, 4},
            {"SBIGINT", {SQL_BIGINT, false}, eight, 8},
            {"UBIGINT", {SQL_BIGINT, true}, eight, 8},
            {"REAL", {SQL_REAL, false}, {0, 0, 0xC0, 0x7F}, 4},
            {"FLOAT", {SQL_FLOAT, false}, eight, 8},
            {"DOUBLE", {SQL_DOUBLE, false}, eight, 8},
            {"NUMERIC", {SQL_NUMERIC, false}, NumericImage(-4, MAGNITUDE, -1), 68},
            {"DECIMAL", {SQL_DECIMAL, false}, NumericImage(2, MAGNITUDE, 1), 68},
            {"TYPE_DATE", {SQL_TYPE_DATE, false}, DateImage(2024, 2, 29), 6},
            {"TYPE_TIME", {SQL_TYPE_TIME, false}, TimeImage(13, 45, 59, 123456789), 12},
            {"TYPE_TIMESTAMP", {SQL_TYPE_TIMESTAMP, false}, TimestampImage(12), 16},
            {"INTERVAL_DAY", {SQL_INTERVAL_DAY, false}, IntervalImage({5}, 1), 8},
            {"INTERVAL_HOUR", {SQL_INTERVAL_HOUR, false}, IntervalImage({5}, 0), 8},
            {"INTERVAL_MINUTE", {SQL_INTERVAL_MINUTE, false}, IntervalImage({5}, 0), 8},
            {"INTERVAL_MONTH", {SQL_INTERVAL_MONTH, false}, IntervalImage({5}, 0), 8},
            {"INTERVAL_YEAR", {SQL_INTERVAL_YEAR, false}, IntervalImage({5}, 1), 8},
            {"INTERVAL_DAY_TO_HOUR", {SQL_INTERVAL_DAY_TO_HOUR, false}, IntervalImage({5, 23}, 0), 12},
            {"INTERVAL_HOUR_TO_MINUTE", {SQL_INTERVAL_HOUR_TO_MINUTE, false}, IntervalImage({5, 59}, 1), 12},
            {"INTERVAL_SECOND", {SQL_INTERVAL_SECOND, false}, IntervalImage({5, 999999999}, 0), 12},
            {"INTERVAL_YEAR_TO_MONTH", {SQL_INTERVAL_YEAR_TO_MONTH, false}, IntervalImage({5, 11}, 0), 12},
            {"INTERVAL_DAY_TO_MINUTE", {SQL_INTERVAL_DAY_TO_MINUTE, false}, IntervalImage({5, 23, 59}, 0), 16},
            {"INTERVAL_MINUTE_TO_SECOND", {SQL_INTERVAL_MINUTE_TO_SECOND, false}, IntervalImage({5, 59, 0}, 1), 16},
            {"INTERVAL_HOUR_TO_SECOND", {SQL_INTERVAL_HOUR_TO_SECOND, false}, IntervalImage({5, 59, 59, 1}, 0), 20},
            {"INTERVAL_DAY_TO_SECOND", {SQL_INTERVAL_DAY_TO_SECOND, false}, IntervalImage({5, 23, 59, 59, 1}, 1), 24},
            {"GUID", {SQL_GUID, false}, GuidImage(1), 20},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const Stored stored = Send(row.m_column, row.m_image, row.m_size);
            EXPECT_EQ("none", stored.m_result);
            EXPECT_EQ(row.m_size, stored.m_convertedLength);
            // The stored time has two bytes between second and fraction that the image lacks, so
            // it is compared as a value, not byte by byte.
            if (SQL_TYPE_TIME == row.m_column.m_type)
            {
                ZUZTime time;
                std::memcpy(&time, stored.m_bytes.data(), sizeof(time));
                EXPECT_EQ(ZUZTime(13, 45, 59, 123456789), time);
            }
            else
            {
                EXPECT_EQ(row.m_image, stored.m_bytes);
            }

            // One byte below and one above K are the nearest wrong lengths. For BIT the shorter
            // image is empty and must be refused as well.
            Bytes shorter(row.m_image.begin(), row.m_image.end() - 1);
            Bytes longer = row.m_image;
            longer.push_back(0);
            for (const Bytes& wrong : {shorter, longer})
            {
                SCOPED_TRACE(wrong.size());
                const Stored refused = Send(row.m_column, wrong, row.m_size);
                EXPECT_EQ("NumericValOutOfRange/2", refused.m_result);
                // Send deletes what Convert returns, which is right only for an object the caller
                // owns. The address must therefore differ from the one this expression yields.
                EXPECT_NE(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID), refused.m_returned);
                EXPECT_EQ(row.m_size, refused.m_convertedLength);
                // Comparing all N bytes also catches a partial write before the refusal.
                EXPECT_EQ(Bytes(row.m_size, SENTINEL), refused.m_bytes);
            }
        }
    }

    // Bytes of the right length that are no value are refused and leave
    // the target as it was; their valid neighbours are taken.
    TEST_F(CToSqlRawBytesTest, ImagesThatAreNoValueAreRefused)
    {
        struct Row
        {
            const char* m_name;
            Column m_column;
            Bytes m_image;
            const char* m_result; // "none" for a valid neighbour
        };
        // Index n holds 10^(n + 1), and 10^133 is a one followed by 133 zeros, hence 134 digits:
        // the longest magnitude accepted.
        const LargeInteger digits134 = LargeInteger::s_powersOfTen[132]; // 10^133
        // 10^134 needs 446 bits and still fits the 448 bits of 14 words, so only a check on the
        // digits can refuse it, not one on the word count.
        const LargeInteger digits135 = LargeInteger::s_powersOfTen[133]; // 10^134
        // The kind of column decides the refusal: BIT, numeric and GUID give RANGE, date, time and
        // timestamp give FORMAT, intervals give FIELD.
        const char* const RANGE = "NumericValOutOfRange/2";
        const char* const FORMAT = "InvalidDatetimeFormat";
        const char* const FIELD = "IntervalFieldOverflow/2";
        const Column DAY_TO_HOUR = {SQL_INTERVAL_DAY_TO_HOUR, false};
        // Most limits are tried from both sides: 134 digits pass and 135 fail, scale 32767 passes
        // and 32768 fails, 23:59:59 passes and 24:00:00 fails. Each refused image has the right
        // length, so only its content can be the cause.
        const Row rows[] = {
            {"BIT 0", {SQL_BIT, false}, {0}, "none"},
            {"BIT 2", {SQL_BIT, false}, {2}, RANGE},
            {"BIT 7", {SQL_BIT, false}, {7}, RANGE},
            {"numeric sign 0", {SQL_NUMERIC, false}, NumericImage(-4, MAGNITUDE, 0), RANGE},
            {"numeric sign 2", {SQL_NUMERIC, false}, NumericImage(-4, MAGNITUDE, 2), RANGE},
            {"numeric invalid flag", {SQL_NUMERIC, false}, NumericImage(-4, MAGNITUDE, 1, 1), RANGE},
            {"numeric flag byte 2", {SQL_DECIMAL, false}, NumericImage(-4, MAGNITUDE, 1, 2), RANGE},
            {"numeric of 15 words", {SQL_NUMERIC, false}, NumericImage(-4, MAGNITUDE, 1, 0, 15), RANGE},
            {"numeric with a word above its count", {SQL_NUMERIC, false}, NumericImage(-4, MAGNITUDE, 1, 0, 0), RANGE},
            {"numeric of 135 digits", {SQL_NUMERIC, false}, NumericImage(0, digits135, 1), RANGE},
            {"numeric of 134 digits", {SQL_NUMERIC, false}, NumericImage(0, digits134, 1), "none"},
            {"numeric of scale 32768", {SQL_NUMERIC, false}, NumericImage(-32768, MAGNITUDE, 1), RANGE},
            {"numeric of scale 32767", {SQL_NUMERIC, false}, NumericImage(-32767, MAGNITUDE, 1), "none"},
            {"zero", {SQL_NUMERIC, false}, NumericImage(0, LargeInteger(), 1), "none"},
            {"date 2023-02-29", {SQL_TYPE_DATE, false}, DateImage(2023, 2, 29), FORMAT},
            {"time 24:00:00", {SQL_TYPE_TIME, false}, TimeImage(24, 0, 0, 0), FORMAT},
            {"time 23:59:59", {SQL_TYPE_TIME, false}, TimeImage(23, 59, 59, 0), "none"},
            {"timestamp of month 13", {SQL_TYPE_TIMESTAMP, false}, TimestampImage(13), FORMAT},
            {"day to hour 24", DAY_TO_HOUR, IntervalImage({5, 24}, 0), FIELD},
            {"day to hour, flag 2", DAY_TO_HOUR, IntervalImage({5, 23}, 2), FIELD},
            {"day to hour of a billion days", DAY_TO_HOUR, IntervalImage({1000000000, 0}, 1), FIELD},
            {"day to hour of 999999999 days", DAY_TO_HOUR, IntervalImage({999999999, 23}, 1), "none"},
            {"GUID flag 0", {SQL_GUID, false}, GuidImage(0), RANGE},
            {"GUID flag 2", {SQL_GUID, false}, GuidImage(2), RANGE},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // N is the image's length except for a time, whose record is larger than its packed
            // image.
            const vireo_uint32 size = static_cast<vireo_uint32>(
                (SQL_TYPE_TIME == row.m_column.m_type) ? sizeof(ZUZTime) : row.m_image.size());
            const Stored stored = Send(row.m_column, row.m_image, size);
            EXPECT_EQ(row.m_result, stored.m_result);
            EXPECT_EQ(size, stored.m_convertedLength);
            // Wrapped in std::string because comparing two char pointers would compare addresses.
            // Accepted rows are checked by result and length only.
            if (std::string("none") != row.m_result)
            {
                EXPECT_EQ(Bytes(size, SENTINEL), stored.m_bytes);
            }
        }
    }

    // A value read as bytes and sent back as bytes comes back equal.
    template <ZUZType S, typename R>
    Bytes ImageOf(const R& in_value)
    {
        // S selects the functor and R is the record it reads, so the two must belong together; the
        // compiler does not tie them. Eight bytes beyond the record leave room to notice a length
        // larger than expected.
        Bytes image(sizeof(R) + 8, 0);
        // Passed by reference: it goes in as the buffer's size and comes back as the image's
        // length, which for a time is less than sizeof(R).
        SQLLEN length = static_cast<SQLLEN>(image.size());
        SingleRowConversionListener listener;
        SqlToCFunctor<S, ZUZ_C_BINARY> toBytes;
        toBytes(&in_value, sizeof(R), image.data(), length, listener);
        // A null result means the functor posted nothing, so the image is complete.
        EXPECT_EQ(nullptr, listener.TakeResult());
        image.resize(static_cast<size_t>(length));
        return image;
    }

    // Each value is turned into an image, sent to a column, and the stored record is turned into
    // an image again; the two images must match. Images are compared instead of records because a
    // record may hold padding.
    TEST_F(CToSqlRawBytesTest, AValueReadAsBytesComesBackEqual)
    {
        ZUZExactNumericType numeric;
        numeric.FromString("-1234.5678");
        ZUZDaySecondInterval interval(3, 4, 5, 6, 789, true);
        const unsigned char data4[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        struct Row
        {
            const char* m_name;
            Column m_column;
            Bytes m_image;
            std::function<Bytes(const Bytes&)> m_imageOf; // the image of the stored record
        };
        // These images come from the fetch functor, not from the hand-written builders above, so
        // the two directions are tested against each other. Each row needs its own lambda because
        // the SQL type and record type are template arguments.
        const Row rows[] = {
            {"negative numeric of scale 4", {SQL_DECIMAL, false}, ImageOf<ZUZ_SQL_DECIMAL>(numeric),
             [](const Bytes& in_record) {
                 // The cast is unchecked: the record type here must be the one that the row's
                 // column stores.
                 return ImageOf<ZUZ_SQL_DECIMAL>(*reinterpret_cast<const ZUZExactNumericType*>(in_record.data()));
             }},
            {"time with a fraction", {SQL_TYPE_TIME, false}, ImageOf<ZUZ_SQL_TYPE_TIME>(ZUZTime(13, 45, 59, 123456789)),
             [](const Bytes& in_record) {
                 return ImageOf<ZUZ_SQL_TYPE_TIME>(*reinterpret_cast<const ZUZTime*>(in_record.data()));
             }},
            {"timestamp", {SQL_TYPE_TIMESTAMP, false},
             ImageOf<ZUZ_SQL_TYPE_TIMESTAMP>(ZUZTimestamp(2024, 2, 29, 23, 59, 59, 999999999)),
             [](const Bytes& in_record) {
                 return ImageOf<ZUZ_SQL_TYPE_TIMESTAMP>(*reinterpret_cast<const ZUZTimestamp*>(in_record.data()));
             }},
            {"negative day to second", {SQL_INTERVAL_DAY_TO_SECOND, false},
             ImageOf<ZUZ_SQL_INTERVAL_DAY_TO_SECOND>(interval),
             [](const Bytes& in_record) {
                 return ImageOf<ZUZ_SQL_INTERVAL_DAY_TO_SECOND>(
                     *reinterpret_cast<const ZUZDaySecondInterval*>(in_record.data()));
             }},
            {"GUID", {SQL_GUID, false}, ImageOf<ZUZ_SQL_GUID>(ZUZGuid(0x12345678, 0x9ABC, 0xDEF0, data4)),
             [](const Bytes& in_record) {
                 return ImageOf<ZUZ_SQL_GUID>(*reinterpret_cast<const ZUZGuid*>(in_record.data()));
             }},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const vireo_uint32 size = static_cast<vireo_uint32>(
                (SQL_TYPE_TIME == row.m_column.m_type) ? sizeof(ZUZTime) : row.m_image.size());
            const Stored stored = Send(row.m_column, row.m_image, size);
            // Stops the test here, because after a refusal the target holds only marker bytes and
            // reading them as a record would mean nothing.
            ASSERT_EQ("none", stored.m_result);
            // Aligned for the record, then read back as bytes.
            std::vector<vireo_uint64> aligned((size + 7) / 8);
            // The word count is rounded up to cover the record: 12 bytes take 2 words, 68 take 9.
            std::memcpy(aligned.data(), stored.m_bytes.data(), size);
            const unsigned char* record = reinterpret_cast<const unsigned char*>(aligned.data());
            EXPECT_EQ(row.m_image, row.m_imageOf(Bytes(record, record + size)));
        }
        ZUZExactNumericType back;
        // IsValidImage both checks the bytes and fills back, so the text comparison below is
        // meaningful only once it has returned true.
        ASSERT_TRUE(ZUZExactNumericType::IsValidImage(ImageOf<ZUZ_SQL_DECIMAL>(numeric).data(), back));
        EXPECT_EQ("-1234.5678", back.ToString(true));
    }
}
}

#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_FIXEDVALUEIMAGE_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_FIXEDVALUEIMAGE_H

#include <cstddef>
#include <cstring>
#include <utility>

#include "Support/Vireo.h"
#include "Support/VireoTypes.h"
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
#include "Support/ZUZType.h"
#include "Support/ZUZYearMonthInterval.h"

// The byte image of a fixed-length SQL value (NUMERIC to GUID, ZUZType 49
// to 78) as binary data, written field by field in host byte order with
// every pad byte zero, whichever direction a value takes into binary.
//
// Image sizes: the integers and floating types their width; NUMERIC and
// DECIMAL 68 (the exponent, 14 magnitude words with those above the count
// in use zero, the count, 2 pad bytes, the sign, the invalid flag, 2 pad
// bytes); DATE 6; TIME 10 (the fraction right after the second, without the
// record's pad); TIMESTAMP 16; the intervals 8 to 24 (the fields, the
// negative flag, 3 pad bytes); GUID 20 (with its set flag and 3 pad bytes).
// The value is neither validated nor normalised.

// The records behind the images: the images follow these widths field by
// field, whatever padding a compiler would choose.
static_assert(68 == sizeof(Vireo::Support::ZUZExactNumericType), "exact numeric record");
static_assert(20 == sizeof(Vireo::Support::ZUZGuid), "GUID record");
static_assert(16 == offsetof(Vireo::Support::ZUZGuid, IsValid), "GUID set flag");
static_assert(8 == sizeof(Vireo::Support::ZUZSingleFieldInterval), "single-field interval");
static_assert(12 == sizeof(Vireo::Support::ZUZYearMonthInterval), "year-month interval");
static_assert(12 == sizeof(Vireo::Support::ZUZSecondInterval), "second interval");
static_assert(16 == sizeof(Vireo::Support::ZUZDayMinuteInterval), "day-minute interval");
static_assert(20 == sizeof(Vireo::Support::ZUZHourSecondInterval), "hour-second interval");
static_assert(24 == sizeof(Vireo::Support::ZUZDaySecondInterval), "day-second interval");
static_assert(12 == sizeof(Vireo::Support::ZUZDayHourInterval), "day-hour interval");
static_assert(12 == sizeof(Vireo::Support::ZUZHourMinuteInterval), "hour-minute interval");
static_assert(16 == sizeof(Vireo::Support::ZUZMinuteSecondInterval), "minute-second interval");
static_assert(4 == offsetof(Vireo::Support::ZUZSingleFieldInterval, m_isNegative), "single-field flag");
static_assert(8 == offsetof(Vireo::Support::ZUZSecondInterval, m_isNegative), "second flag");
static_assert(20 == offsetof(Vireo::Support::ZUZDaySecondInterval, m_isNegative), "day-second flag");

namespace Vireo
{
namespace Support
{
namespace Impl
{
namespace ValueImage
{
    // Lays the fields of an image out one after the other. Every byte is
    // written, pads as zero, so no stale memory leaves in an image and
    // equal values give equal images.
    class ImageWriter
    {
    public:
        explicit ImageWriter(unsigned char* out_image) : m_start(out_image), m_position(out_image)
        {
        }

        vireo_size_t GetWritten() const
        {
            return static_cast<vireo_size_t>(m_position - m_start);
        }

        template <typename T>
        void Put(T in_value)
        {
            memcpy(m_position, &in_value, sizeof(in_value));
            m_position += sizeof(in_value);
        }

        void PutBytes(const void* in_bytes, vireo_size_t in_count)
        {
            memcpy(m_position, in_bytes, in_count);
            m_position += in_count;
        }

        void PutFlag(bool in_flag)
        {
            Put<vireo_uint8>(in_flag ? 1 : 0);
        }

        void Pad(vireo_size_t in_count)
        {
            memset(m_position, 0, in_count);
            m_position += in_count;
        }

    private:
        unsigned char* const m_start;
        unsigned char* m_position;
    };

    // The interval images end in the negative flag and 3 pad bytes.
    const vireo_size_t FLAG_PAD = 3;

    // The size and the writer of the image of each fixed-length source.
    template <ZUZType S>
    struct FixedImage;

    template <typename T>
    struct PlainImage
    {
        static constexpr vireo_size_t SIZE = sizeof(T);

        static void Write(const void* in_source, ImageWriter& io_image)
        {
            io_image.PutBytes(in_source, SIZE);
        }
    };

    template <> struct FixedImage<ZUZ_SQL_STINYINT> : PlainImage<vireo_int8> {};
    template <> struct FixedImage<ZUZ_SQL_UTINYINT> : PlainImage<vireo_uint8> {};
    template <> struct FixedImage<ZUZ_SQL_SSMALLINT> : PlainImage<vireo_int16> {};
    template <> struct FixedImage<ZUZ_SQL_USMALLINT> : PlainImage<vireo_uint16> {};
    template <> struct FixedImage<ZUZ_SQL_SINTEGER> : PlainImage<vireo_int32> {};
    template <> struct FixedImage<ZUZ_SQL_UINTEGER> : PlainImage<vireo_uint32> {};
    template <> struct FixedImage<ZUZ_SQL_SBIGINT> : PlainImage<vireo_int64> {};
    template <> struct FixedImage<ZUZ_SQL_UBIGINT> : PlainImage<vireo_uint64> {};
    template <> struct FixedImage<ZUZ_SQL_REAL> : PlainImage<float> {};
    template <> struct FixedImage<ZUZ_SQL_FLOAT> : PlainImage<double> {};
    template <> struct FixedImage<ZUZ_SQL_DOUBLE> : PlainImage<double> {};

    struct ExactNumericImage
    {
        static constexpr vireo_size_t SIZE = 68;
        static constexpr vireo_uint16 WORDS = 14;

        static void Write(const void* in_source, ImageWriter& io_image)
        {
            const ZUZExactNumericType& value =
                *static_cast<const ZUZExactNumericType*>(in_source);
            const LargeInteger& magnitude = value.GetMagnitude();
            const vireo_uint16 count = magnitude.GetWordCount();
            const vireo_uint32* words = magnitude.GetWords();
            io_image.Put<vireo_int32>(value.GetExponent());
            for (vireo_uint16 i = 0; i < WORDS; ++i)
            {
                io_image.Put<vireo_uint32>((i < count) ? words[i] : 0);
            }
            io_image.Put<vireo_uint16>(count);
            io_image.Pad(2);
            io_image.Put<vireo_int8>(value.GetSign());
            io_image.PutFlag(!value.IsValid());
            io_image.Pad(2);
        }
    };

    template <> struct FixedImage<ZUZ_SQL_NUMERIC> : ExactNumericImage {};
    template <> struct FixedImage<ZUZ_SQL_DECIMAL> : ExactNumericImage {};

    // The listed fields of a record, one after the other at their own
    // widths.
    template <typename R, auto... Fields>
    struct FieldsImage
    {
        static constexpr vireo_size_t SIZE =
            (0 + ... + sizeof(std::declval<const R&>().*Fields));

        static void Write(const void* in_source, ImageWriter& io_image)
        {
            const R& value = *static_cast<const R*>(in_source);
            (io_image.Put(value.*Fields), ...);
        }
    };

    template <>
    struct FixedImage<ZUZ_SQL_TYPE_DATE>
        : FieldsImage<ZUZDate, &ZUZDate::Year, &ZUZDate::Month, &ZUZDate::Day>
    {
    };

    // The record keeps two pad bytes before the fraction; the image
    // leaves them out.
    template <>
    struct FixedImage<ZUZ_SQL_TYPE_TIME>
        : FieldsImage<ZUZTime, &ZUZTime::Hour, &ZUZTime::Minute, &ZUZTime::Second,
                      &ZUZTime::Fraction>
    {
    };

    template <>
    struct FixedImage<ZUZ_SQL_TYPE_TIMESTAMP>
        : FieldsImage<ZUZTimestamp, &ZUZTimestamp::Year, &ZUZTimestamp::Month,
                      &ZUZTimestamp::Day, &ZUZTimestamp::Hour, &ZUZTimestamp::Minute,
                      &ZUZTimestamp::Second, &ZUZTimestamp::Fraction>
    {
    };

    // An interval image: its unsigned 32-bit fields from the leading one
    // down, then the negative flag and its pad.
    template <typename R, vireo_uint32 R::*... Fields>
    struct IntervalImage
    {
        static constexpr vireo_size_t SIZE = FieldsImage<R, Fields...>::SIZE + 1 + FLAG_PAD;

        static void Write(const void* in_source, ImageWriter& io_image)
        {
            FieldsImage<R, Fields...>::Write(in_source, io_image);
            io_image.PutFlag(static_cast<const R*>(in_source)->m_isNegative);
            io_image.Pad(FLAG_PAD);
        }
    };

    typedef IntervalImage<ZUZSingleFieldInterval, &ZUZSingleFieldInterval::m_value>
        SingleFieldImage;

    template <> struct FixedImage<ZUZ_SQL_INTERVAL_DAY> : SingleFieldImage {};
    template <> struct FixedImage<ZUZ_SQL_INTERVAL_HOUR> : SingleFieldImage {};
    template <> struct FixedImage<ZUZ_SQL_INTERVAL_MINUTE> : SingleFieldImage {};
    template <> struct FixedImage<ZUZ_SQL_INTERVAL_MONTH> : SingleFieldImage {};
    template <> struct FixedImage<ZUZ_SQL_INTERVAL_YEAR> : SingleFieldImage {};

    template <>
    struct FixedImage<ZUZ_SQL_INTERVAL_DAY_TO_HOUR>
        : IntervalImage<ZUZDayHourInterval, &ZUZDayHourInterval::m_day,
                        &ZUZDayHourInterval::m_hour>
    {
    };

    template <>
    struct FixedImage<ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE>
        : IntervalImage<ZUZHourMinuteInterval, &ZUZHourMinuteInterval::m_hour,
                        &ZUZHourMinuteInterval::m_minute>
    {
    };

    template <>
    struct FixedImage<ZUZ_SQL_INTERVAL_YEAR_TO_MONTH>
        : IntervalImage<ZUZYearMonthInterval, &ZUZYearMonthInterval::m_year,
                        &ZUZYearMonthInterval::m_month>
    {
    };

    template <>
    struct FixedImage<ZUZ_SQL_INTERVAL_SECOND>
        : IntervalImage<ZUZSecondInterval, &ZUZSecondInterval::m_second,
                        &ZUZSecondInterval::m_fraction>
    {
    };

    template <>
    struct FixedImage<ZUZ_SQL_INTERVAL_DAY_TO_MINUTE>
        : IntervalImage<ZUZDayMinuteInterval, &ZUZDayMinuteInterval::m_day,
                        &ZUZDayMinuteInterval::m_hour, &ZUZDayMinuteInterval::m_minute>
    {
    };

    template <>
    struct FixedImage<ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND>
        : IntervalImage<ZUZMinuteSecondInterval, &ZUZMinuteSecondInterval::m_minute,
                        &ZUZMinuteSecondInterval::m_second,
                        &ZUZMinuteSecondInterval::m_fraction>
    {
    };

    template <>
    struct FixedImage<ZUZ_SQL_INTERVAL_HOUR_TO_SECOND>
        : IntervalImage<ZUZHourSecondInterval, &ZUZHourSecondInterval::m_hour,
                        &ZUZHourSecondInterval::m_minute, &ZUZHourSecondInterval::m_second,
                        &ZUZHourSecondInterval::m_fraction>
    {
    };

    template <>
    struct FixedImage<ZUZ_SQL_INTERVAL_DAY_TO_SECOND>
        : IntervalImage<ZUZDaySecondInterval, &ZUZDaySecondInterval::m_day,
                        &ZUZDaySecondInterval::m_hour, &ZUZDaySecondInterval::m_minute,
                        &ZUZDaySecondInterval::m_second, &ZUZDaySecondInterval::m_fraction>
    {
    };

    // Unlike the C GUID (16 bytes), the image carries the set flag.
    template <>
    struct FixedImage<ZUZ_SQL_GUID>
    {
        static constexpr vireo_size_t SIZE = 20;

        static void Write(const void* in_source, ImageWriter& io_image)
        {
            const ZUZGuid& value = *static_cast<const ZUZGuid*>(in_source);
            io_image.Put<vireo_uint32>(value.Data1);
            io_image.Put<vireo_uint16>(value.Data2);
            io_image.Put<vireo_uint16>(value.Data3);
            io_image.PutBytes(value.Data4, sizeof(value.Data4));
            io_image.PutFlag(value.IsValid);
            io_image.Pad(FLAG_PAD);
        }
    };
}
}

    // The image of a value of type S: SIZE bytes, all of them written.
    template <ZUZType S>
    struct FixedValueImage
    {
        static constexpr vireo_size_t SIZE = Impl::ValueImage::FixedImage<S>::SIZE;

        static void Write(const void* in_value, unsigned char* out_image)
        {
            Impl::ValueImage::ImageWriter writer(out_image);
            Impl::ValueImage::FixedImage<S>::Write(in_value, writer);
            VIREO_ASSERT(SIZE == writer.GetWritten());
        }
    };
}
}

#endif

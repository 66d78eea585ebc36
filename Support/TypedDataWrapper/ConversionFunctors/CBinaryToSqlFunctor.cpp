#include "Support/TypedDataWrapper/ConversionFunctors/CBinaryToSqlFunctor.h"

#include <cstddef>
#include <cstring>

#include "Support/ConversionResult.h"

namespace Vireo
{
namespace Support
{
namespace CBinaryImage
{
    namespace
    {
        // A flag byte as the application sent it: only 0 and 1 are a bool.
        bool IsFlagByte(unsigned char in_byte)
        {
            return (0 == in_byte) || (1 == in_byte);
        }

        // A record whose bytes are all plain fields or checked flags: copied
        // into a scratch record, checked there, stored only when it is a
        // value.
        template <typename R>
        const ConversionResult* ReadChecked(const unsigned char* in_image, R& out_record,
                                            const ConversionResult* in_refusal)
        {
            R record;
            memcpy(static_cast<void*>(&record), in_image, sizeof(record));
            if (!record.IsValid())
            {
                return in_refusal;
            }
            // Byte for byte, pads included: the image read back is the image.
            memcpy(static_cast<void*>(&out_record), &record, sizeof(record));
            return nullptr;
        }
    }

    const ConversionResult* ReadBit(const unsigned char* in_image, vireo_uint8& out_record)
    {
        // A BIT is sent as true only when it holds 1: any other byte would
        // travel as false.
        if (!IsFlagByte(in_image[0]))
        {
            return ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID);
        }
        out_record = in_image[0];
        return nullptr;
    }

    const ConversionResult* Read(const unsigned char* in_image, ZUZExactNumericType& out_record)
    {
        return ZUZExactNumericType::IsValidImage(in_image, out_record)
                   ? nullptr
                   : ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID);
    }

    const ConversionResult* Read(const unsigned char* in_image, ZUZDate& out_record)
    {
        return ReadChecked(in_image, out_record, ConversionResult::MAKE_INVALID_DATETIME_FORMAT());
    }

    // The time image is packed: hour, minute and second, then the fraction
    // at byte 6, where the record pads before it.
    const ConversionResult* Read(const unsigned char* in_image, ZUZTime& out_record)
    {
        ZUZTime time;
        memcpy(&time.Hour, in_image, sizeof(time.Hour));
        memcpy(&time.Minute, in_image + 2, sizeof(time.Minute));
        memcpy(&time.Second, in_image + 4, sizeof(time.Second));
        memcpy(&time.Fraction, in_image + 6, sizeof(time.Fraction));
        if (!time.IsValid())
        {
            return ConversionResult::MAKE_INVALID_DATETIME_FORMAT();
        }
        out_record = time;
        return nullptr;
    }

    const ConversionResult* Read(const unsigned char* in_image, ZUZTimestamp& out_record)
    {
        return ReadChecked(in_image, out_record, ConversionResult::MAKE_INVALID_DATETIME_FORMAT());
    }

    // Only a GUID that was set is one; the flag byte is read as a byte.
    const ConversionResult* Read(const unsigned char* in_image, ZUZGuid& out_record)
    {
        if (1 != in_image[offsetof(ZUZGuid, IsValid)])
        {
            return ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID);
        }
        memcpy(static_cast<void*>(&out_record), in_image, sizeof(out_record));
        return nullptr;
    }
    // An interval record: its negative flag is a byte first, then the
    // record's own limits.
    template <typename R>
    const ConversionResult* Read(const unsigned char* in_image, R& out_record)
    {
        static_assert(offsetof(R, m_isNegative) + 4 == sizeof(R), "the flag ends the record");
        const ConversionResult* refusal = ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID);
        return IsFlagByte(in_image[offsetof(R, m_isNegative)]) ? ReadChecked(in_image, out_record, refusal)
                                                                : refusal;
    }

#define VIREO_CBINARY_INTERVAL_IMAGE(R)                                                           \
    template const ConversionResult* Read<R>(const unsigned char* in_image, R& out_record);

    VIREO_CBINARY_INTERVAL_IMAGE(ZUZSingleFieldInterval)
    VIREO_CBINARY_INTERVAL_IMAGE(ZUZYearMonthInterval)
    VIREO_CBINARY_INTERVAL_IMAGE(ZUZDayHourInterval)
    VIREO_CBINARY_INTERVAL_IMAGE(ZUZDayMinuteInterval)
    VIREO_CBINARY_INTERVAL_IMAGE(ZUZDaySecondInterval)
    VIREO_CBINARY_INTERVAL_IMAGE(ZUZHourMinuteInterval)
    VIREO_CBINARY_INTERVAL_IMAGE(ZUZHourSecondInterval)
    VIREO_CBINARY_INTERVAL_IMAGE(ZUZMinuteSecondInterval)
    VIREO_CBINARY_INTERVAL_IMAGE(ZUZSecondInterval)

#undef VIREO_CBINARY_INTERVAL_IMAGE
}
}
}

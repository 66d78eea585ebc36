/*
 * Converts interval values to narrow and wide text, to integers and to SQL_NUMERIC_STRUCT. For
 * text, TextOf reduces a value to an IntervalText, LeadingLayout and ScratchSize size the scratch,
 * and Compose writes into it before anything reaches the caller's buffer. Types without seconds
 * are delivered whole or refused; types with seconds may lose fraction digits, with a warning. The
 * text converters take the buffer's capacity through io_targetLength and return the full text
 * length through the same variable, so the capacity has to be read first.
 */
#include "Support/IntervalToOtherTypesConversion.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include <sqlext.h>

#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/IConversionListener.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The most later fields a type has: DAY TO SECOND's hour, minute, second.
    const vireo_int32 MAX_LATER_FIELDS = 3;

    // A later field is its separator and two digits.
    const vireo_int32 LATER_FIELD_LENGTH = 3;

    // The local scratch of the types without seconds. Their longest text,
    // "-4294967295 23:59", takes 19 bytes with the leading area's sign and
    // NUL; a padding precision up to 24 fits, far beyond the 9 that an
    // interval description allows.
    const vireo_uint32 NARROW_TEXT_SIZE = 32;

    // The fields of a value as its text shows them.
    struct IntervalText
    {
        // The magnitude alone; the sign is kept apart in m_isNegative.
        vireo_uint32 m_leading;
        bool m_isNegative;
        // How many entries of m_later and m_separators are in use.
        vireo_int32 m_laterCount;
        vireo_uint32 m_later[MAX_LATER_FIELDS];
        char m_separators[MAX_LATER_FIELDS];
        // Counted in units of the last fraction digit, so its meaning depends on the precision
        // given to Compose: 45 at precision 6 is written as ".000045". It is not read at precision
        // 0.
        vireo_uint32 m_fraction;
    };

    // in_separators holds one separator per later field.
    IntervalText MakeText(bool in_isNegative, const char* in_separators,
                          std::initializer_list<vireo_uint32> in_fields,
                          vireo_uint32 in_fraction = 0)
    {
        // The first entry is the leading field, so the list must not be empty, and it may hold at
        // most MAX_LATER_FIELDS more.
        IntervalText text = {*in_fields.begin(), in_isNegative, 0, {0, 0, 0}, {0, 0, 0},
                             in_fraction};
        // Separator i goes in front of later field i. With " ::" and {1, 2, 3, 4}, the leading
        // field is 1 and the text reads "1 02:03:04".
        for (const vireo_uint32* field = in_fields.begin() + 1; field != in_fields.end(); ++field)
        {
            text.m_separators[text.m_laterCount] = in_separators[text.m_laterCount];
            text.m_later[text.m_laterCount] = *field;
            ++text.m_laterCount;
        }
        return text;
    }

    // The converters are templates that call TextOf by overload, so a type gets its text form by
    // having one here. A single field leaves m_laterCount at 0, and no separator is read.
    IntervalText TextOf(const ZUZSingleFieldInterval& in_value)
    {
        return MakeText(in_value.m_isNegative, "", {in_value.m_value});
    }

    // Year 5 and month 3 read "5-03"; a negative value puts its sign before the year only.
    IntervalText TextOf(const ZUZYearMonthInterval& in_value)
    {
        return MakeText(in_value.m_isNegative, "-", {in_value.m_year, in_value.m_month});
    }

    IntervalText TextOf(const ZUZDayHourInterval& in_value)
    {
        return MakeText(in_value.m_isNegative, " ", {in_value.m_day, in_value.m_hour});
    }

    // The separators follow field order: the space stands before the hour, the colon before the
    // minute.
    IntervalText TextOf(const ZUZDayMinuteInterval& in_value)
    {
        return MakeText(in_value.m_isNegative, " :",
                        {in_value.m_day, in_value.m_hour, in_value.m_minute});
    }

    IntervalText TextOf(const ZUZHourMinuteInterval& in_value)
    {
        return MakeText(in_value.m_isNegative, ":", {in_value.m_hour, in_value.m_minute});
    }

    // The fraction travels outside the field list, because its width comes from a precision and
    // not from the two digits of a later field.
    IntervalText TextOf(const ZUZDaySecondInterval& in_value)
    {
        return MakeText(in_value.m_isNegative, " ::",
                        {in_value.m_day, in_value.m_hour, in_value.m_minute, in_value.m_second},
                        in_value.m_fraction);
    }

    IntervalText TextOf(const ZUZHourSecondInterval& in_value)
    {
        return MakeText(in_value.m_isNegative, "::",
                        {in_value.m_hour, in_value.m_minute, in_value.m_second},
                        in_value.m_fraction);
    }

    IntervalText TextOf(const ZUZMinuteSecondInterval& in_value)
    {
        return MakeText(in_value.m_isNegative, ":", {in_value.m_minute, in_value.m_second},
                        in_value.m_fraction);
    }

    // The seconds are the leading field here, so they follow the leading layout and are not forced
    // to two digits.
    IntervalText TextOf(const ZUZSecondInterval& in_value)
    {
        return MakeText(in_value.m_isNegative, "", {in_value.m_second}, in_value.m_fraction);
    }

    // How the leading field is laid out: the precision it is padded to (0
    // without the pad flag, so the leading precision matters only when it is
    // read) and the bytes of its area, the field at its real width or
    // padded, a sign and a NUL. A leading value never overflows its area,
    // whatever the leading precision says.
    struct LeadingLayout
    {
        // A leading area of a fixed size: in_leadingPrecision digits' room,
        // a sign and a NUL.
        explicit LeadingLayout(vireo_uint16 in_leadingPrecision, bool in_isPadding)
            : m_padding(in_isPadding ? in_leadingPrecision : 0),
              m_areaSize(static_cast<vireo_uint16>(in_leadingPrecision + 2))
        {
            // Keeps the sum of precision and 2 within 16 bits; a larger precision would wrap to a
            // tiny area.
            VIREO_ASSERT(in_leadingPrecision <= UINT16_MAX - 2);
        }

        // Sizes the area to the value at hand. A leading 7 with precision 3 takes 5 bytes when
        // padded and 3 when not, and a 1234 with the same precision takes 6 either way. A
        // precision of zero or less counts as no padding.
        LeadingLayout(const IntervalText& in_text, vireo_int32 in_leadingPrecision,
                      bool in_isPadding)
            : m_padding((in_isPadding && (0 < in_leadingPrecision)) ? in_leadingPrecision : 0),
              m_areaSize(0)
        {
            const vireo_int32 digits =
                NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(
                    in_text.m_leading);
            // Summed in 64 bits, since a padding near the 32-bit maximum would overflow on adding
            // 2. The range is checked before the value is narrowed.
            const vireo_int64 areaSize =
                static_cast<vireo_int64>((m_padding > digits) ? m_padding : digits) + 2;
            // A leading precision beyond any interval's: a broken contract.
            VIREO_ASSERT(areaSize <= UINT16_MAX);
            m_areaSize = static_cast<vireo_uint16>(areaSize);
        }

        vireo_int32 m_padding;
        vireo_uint16 m_areaSize;
    };

    // The scratch bytes that a text needs: the leading area, the later
    // fields, and the point and digits of the fraction.
    vireo_uint32 ScratchSize(const IntervalText& in_text, const LeadingLayout& in_leading,
                             vireo_int16 in_precision)
    {
        // A leading area of 4, three later fields and precision 3 make 4 + 9 + 4 = 17 bytes.
        // Compose uses at most all but the last byte for text, because the later fields begin on
        // the leading area's NUL; ComposeInArray puts its terminator in that last byte.
        return static_cast<vireo_uint32>(in_leading.m_areaSize) +
               static_cast<vireo_uint32>(in_text.m_laterCount * LATER_FIELD_LENGTH) +
               ((0 < in_precision) ? static_cast<vireo_uint32>(in_precision) + 1 : 0);
    }

    // Right-aligned digits in a field pre-filled with "0"; a value with more
    // digits than the field raises "NumToStrConvFailed".
    void WriteFixedDigits(vireo_uint32 in_value, vireo_uint32 in_width, char* out_text)
    {
        memset(out_text, '0', in_width);
        NumberConverter::Int_And_Float_Impl<vireo_uint32>::ConvertToString(in_value, in_width,
                                                                           out_text, false);
    }

    // Composes the text into io_scratch, which holds ScratchSize bytes, and
    // returns where it starts; no terminator.
    const char* Compose(const IntervalText& in_text, const LeadingLayout& in_leading,
                        vireo_int16 in_precision, bool in_isPadding, char* io_scratch,
                        vireo_int32& out_length)
    {
        // The leading field ends at the end of its area, so the text may start some bytes into
        // io_scratch. Callers must use the returned pointer and not the buffer's start.
        const char* start =
            GetLeadingIntervalField(in_text.m_leading, in_text.m_isNegative, in_leading.m_padding,
                                    io_scratch, in_leading.m_areaSize, in_isPadding);
        // The later fields start on the leading field's NUL.
        char* position = io_scratch + in_leading.m_areaSize - 1;
        // Each round overwrites the byte where the previous field ended, first the NUL and then
        // the byte after two digits, so no gap is left between fields.
        for (vireo_int32 i = 0; i < in_text.m_laterCount; ++i)
        {
            *position = in_text.m_separators[i];
            WriteFixedDigits(in_text.m_later[i], 2, position + 1);
            position += LATER_FIELD_LENGTH;
        }
        if (0 < in_precision)
        {
            *position = '.';
            WriteFixedDigits(in_text.m_fraction, static_cast<vireo_uint32>(in_precision),
                             position + 1);
            position += 1 + in_precision;
        }
        // Measured from the real start, so unused bytes in front do not count. A positive
        // one-digit day in an area of 3 starts at byte 1; with three later fields and precision 3,
        // position ends at 15 and the length is 14, as in "5 01:02:03.004".
        out_length = static_cast<vireo_int32>(position - start);
        return start;
    }

    // The text of a type without seconds, composed in a local scratch.
    struct NarrowText
    {
        template <typename V>
        NarrowText(const V* in_source, vireo_int32 in_leadingPrecision, bool in_isPadding)
            : m_text(nullptr), m_length(0)
        {
            VIREO_ASSERT(in_source);
            const IntervalText text = TextOf(*in_source);
            const LeadingLayout leading(text, in_leadingPrecision, in_isPadding);
            // Must hold before Compose writes, as the scratch cannot grow. A ten-digit day with
            // hour and minute needs 12 + 6 = 18 bytes.
            VIREO_ASSERT(ScratchSize(text, leading, 0) <= NARROW_TEXT_SIZE);
            m_text = Compose(text, leading, 0, in_isPadding, m_scratch, m_length);
        }

        char m_scratch[NARROW_TEXT_SIZE];
        const char* m_text;
        vireo_int32 m_length;
    };

    // Used when the buffer is too small for the text. The cause is not the value's size, so the
    // overflow kind is the same for either sign.
    void PostTextOutOfRange(IConversionListener& in_listener)
    {
        in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
    }
}

    // Whole text or nothing: a cut here would lose a field and change the value. "-5 03" is 5
    // characters and needs a capacity of 6. On refusal the target stays untouched, but
    // io_targetLength already holds the length of the text, without its terminator.
    template <typename V>
    void IntervalToOtherTypesConversion::ConvertToChar(const V* in_source,
                                                       SQLLEN /* in_sourceLength */,
                                                       char* in_target, SQLLEN& io_targetLength,
                                                       vireo_int32 in_leadingPrecision,
                                                       IConversionListener& in_listener,
                                                       bool in_isPadding)
    {
        const NarrowText text(in_source, in_leadingPrecision, in_isPadding);
        // Read before the next line replaces it with the text length.
        const SQLLEN capacity = io_targetLength;
        io_targetLength = text.m_length;
        if (capacity < static_cast<SQLLEN>(text.m_length) + 1)
        {
            PostTextOutOfRange(in_listener);
            return;
        }
        // A null target only reports the length; the capacity test above applies to it as well.
        if (nullptr != in_target)
        {
            memcpy(in_target, text.m_text, static_cast<size_t>(text.m_length));
            in_target[text.m_length] = '\0';
        }
    }

    // The same contract as the narrow form, with capacity and length in bytes. In a two-byte
    // encoding "5 03" reports 8 and needs 10, the terminator included.
    template <typename V>
    void IntervalToOtherTypesConversion::ConvertToWChar(const V* in_source,
                                                        SQLLEN /* in_sourceLength */,
                                                        void* in_target, SQLLEN& io_targetLength,
                                                        vireo_int32 in_leadingPrecision,
                                                        EncodingType in_targetEncoding,
                                                        IConversionListener& in_listener,
                                                        bool in_isPadding)
    {
        const NarrowText text(in_source, in_leadingPrecision, in_isPadding);
        const SQLLEN capacity = io_targetLength;
        const SQLLEN unit = SqlToCCodeUnitWidth(in_targetEncoding);
        io_targetLength = text.m_length * unit;
        // Checked here: the widening would zero a buffer that is too small.
        if (capacity < (static_cast<SQLLEN>(text.m_length) + 1) * unit)
        {
            PostTextOutOfRange(in_listener);
            return;
        }
        if (nullptr != in_target)
        {
            const bool widened = WidenSqlToCText(text.m_text, text.m_length, in_target, capacity,
                                                 in_targetEncoding);
            // The capacity test above has made room for the text and its terminator, so a failed
            // widening means that the two disagree about the size.
            VIREO_ASSERT(widened);
        }
    }

    // Returns the characters written without the terminator, or 0 when the text is refused or the
    // target is null. io_targetLength receives the full length even when digits were cut, and
    // keeps the capacity when the text is refused.
    template <typename V>
    vireo_uint32 IntervalToOtherTypesConversion::ConvertToChar(
        const V* in_source, SQLLEN /* in_sourceLength */, char* in_target,
        SQLLEN& io_targetLength, vireo_int32 in_leadingPrecision, vireo_int16 in_precision,
        IConversionListener& in_listener, bool in_isPadding)
    {
        VIREO_ASSERT(in_source);
        VIREO_ASSERT(in_precision >= 0);
        const IntervalText fields = TextOf(*in_source);
        const LeadingLayout leading(fields, in_leadingPrecision, in_isPadding);
        const vireo_uint32 size = ScratchSize(fields, leading, in_precision);
        // On the stack unless an outsized precision needs more; released on
        // every exit.
        Buf scratch(_malloca(size), size, Buf::WAS_MALLOCAD);
        vireo_int32 length = 0;
        const char* text =
            Compose(fields, leading, in_precision, in_isPadding, scratch.data, length);
        VIREO_ASSERT(0 < length);

        // Only fraction digits may be cut: the text through the seconds
        // always stays whole.
        const SQLLEN capacity = io_targetLength;
        // The length up to the seconds: the point and the fraction digits are taken off. "5
        // 01:02:03.004" has length 14 and whole length 10.
        const SQLLEN wholeLength = (0 < in_precision) ? length - in_precision - 1 : length;
        SQLLEN count = length;
        if (capacity < static_cast<SQLLEN>(length) + 1)
        {
            // With that text a capacity of 10 is refused, since ten characters need an eleventh
            // byte for the terminator. 13 gives "5 01:02:03.0", 12 would end on the point and so
            // gives "5 01:02:03", and 15 holds it all.
            if (capacity < wholeLength + 1)
            {
                PostTextOutOfRange(in_listener);
                return 0;
            }
            count = capacity - 1;
            if (wholeLength + 1 == count)
            {
                // Not a bare point.
                count = wholeLength;
            }
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        }
        // The full length and not count, so that a caller can tell how much room the whole text
        // needs.
        io_targetLength = length;
        if (nullptr == in_target)
        {
            return 0;
        }
        memcpy(in_target, text, static_cast<size_t>(count));
        in_target[count] = '\0';
        return static_cast<vireo_uint32>(count);
    }

    // Composes narrow text through ConvertToChar and then widens it. The narrow scratch is given
    // as many characters as the target has code units, so ConvertToChar makes the same decision to
    // cut or refuse that the wide buffer calls for.
    template <typename V>
    void IntervalToOtherTypesConversion::ConvertToWCharHelper(
        const V* in_source, SQLLEN in_sourceLength, void* in_target, SQLLEN& io_targetLength,
        vireo_int32 in_leadingPrecision, vireo_int16 in_precision, EncodingType in_targetEncoding,
        IConversionListener& in_listener, bool in_isPadding)
    {
        VIREO_ASSERT(in_source);
        VIREO_ASSERT(io_targetLength >= 0);
        VIREO_ASSERT(in_precision >= 0);
        const SQLLEN capacity = io_targetLength;
        const SQLLEN unit = SqlToCCodeUnitWidth(in_targetEncoding);
        // Rounded down, so a trailing part of a code unit is not used. A buffer without one whole
        // unit cannot even hold a terminator and is refused before any scratch is made.
        const SQLLEN characters = capacity / unit;
        if (0 == characters)
        {
            PostTextOutOfRange(in_listener);
            return;
        }

        // The narrow text is composed on the stack, never beyond its limit.
        const vireo_uint32 size = (characters < static_cast<SQLLEN>(VIREO_BUF_STACK_SIZE))
                                      ? static_cast<vireo_uint32>(characters)
                                      : VIREO_BUF_STACK_SIZE;
        Buf scratch(_malloca(size), size, Buf::WAS_MALLOCAD);
        // A separate variable, counted in characters, so io_targetLength keeps its byte capacity
        // if the text is refused.
        SQLLEN charLength = size;
        const vireo_uint32 charsConverted =
            ConvertToChar(in_source, in_sourceLength, scratch.data, charLength,
                          in_leadingPrecision, in_precision, in_listener, in_isPadding);
        // The scratch is never null here, so 0 can only mean a refusal, which ConvertToChar has
        // already posted.
        if (0 == charsConverted)
        {
            // Refused: the capacity stays.
            return;
        }
        VIREO_ASSERT(charLength > 0);
        VIREO_ASSERT(static_cast<SQLLEN>(charsConverted) <= charLength);
        // The full length, although only charsConverted characters are widened. With two-byte
        // units and 26 bytes, "5 01:02:03.004" reports 28 and delivers 12 characters and a
        // terminator.
        io_targetLength = charLength * unit;
        if (nullptr != in_target)
        {
            const bool widened =
                WidenSqlToCText(scratch.data, static_cast<vireo_int32>(charsConverted), in_target,
                                capacity, in_targetEncoding);
            VIREO_ASSERT(widened);
        }
    }

    // Stores the signed value as a T, or posts a diagnostic and returns false with the target
    // untouched. io_targetLength is only read, as the capacity in bytes.
    template <typename T>
    bool IntervalToOtherTypesConversion::ConvertToIntegerHelper(vireo_uint32 in_magnitude,
                                                                bool in_isNegative,
                                                                void* in_target,
                                                                SQLLEN& io_targetLength,
                                                                IConversionListener& in_listener)
    {
        if (io_targetLength < static_cast<SQLLEN>(sizeof(T)))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return false;
        }
        // Widened so that the comparisons and the negation below are exact: the negative of
        // 4294967295 does not fit in 32 bits.
        const vireo_uint64 magnitude = in_magnitude;
        T value = 0;
        if (in_isNegative)
        {
            // The most negative T has a magnitude one above the largest T.
            const vireo_uint64 limit =
                std::is_signed<T>::value
                    ? static_cast<vireo_uint64>(std::numeric_limits<T>::max()) + 1
                    : 0;
            if (!std::is_signed<T>::value || (magnitude > limit))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                return false;
            }
            value = static_cast<T>(-static_cast<vireo_int64>(magnitude));
        }
        else
        {
            if (magnitude > static_cast<vireo_uint64>(std::numeric_limits<T>::max()))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                return false;
            }
            value = static_cast<T>(magnitude);
        }
        if (nullptr != in_target)
        {
            // Copied as bytes, so the target needs no alignment for T.
            std::memcpy(in_target, &value, sizeof(value));
        }
        return true;
    }

    // The template body is in this source file, so callers elsewhere can link only against the
    // integer types listed here. A new target type needs its own line.
    template bool IntervalToOtherTypesConversion::ConvertToIntegerHelper<vireo_int8>(
        vireo_uint32, bool, void*, SQLLEN&, IConversionListener&);
    template bool IntervalToOtherTypesConversion::ConvertToIntegerHelper<vireo_uint8>(
        vireo_uint32, bool, void*, SQLLEN&, IConversionListener&);
    template bool IntervalToOtherTypesConversion::ConvertToIntegerHelper<vireo_int16>(
        vireo_uint32, bool, void*, SQLLEN&, IConversionListener&);
    template bool IntervalToOtherTypesConversion::ConvertToIntegerHelper<vireo_uint16>(
        vireo_uint32, bool, void*, SQLLEN&, IConversionListener&);
    template bool IntervalToOtherTypesConversion::ConvertToIntegerHelper<vireo_int32>(
        vireo_uint32, bool, void*, SQLLEN&, IConversionListener&);
    template bool IntervalToOtherTypesConversion::ConvertToIntegerHelper<vireo_uint32>(
        vireo_uint32, bool, void*, SQLLEN&, IConversionListener&);
    template bool IntervalToOtherTypesConversion::ConvertToIntegerHelper<vireo_int64>(
        vireo_uint32, bool, void*, SQLLEN&, IConversionListener&);
    template bool IntervalToOtherTypesConversion::ConvertToIntegerHelper<vireo_uint64>(
        vireo_uint32, bool, void*, SQLLEN&, IConversionListener&);

    // Precision minus scale is the room left of the decimal point. Precision 5 with scale 2 leaves
    // three digits: 999 passes, and 1000 posts an overflow in the direction of the sign.
    bool IntervalToOtherTypesConversion::FitsNumericIntegerDigits(vireo_uint32 in_integer,
                                                                  bool in_isNegative,
                                                                  vireo_int16 in_precision,
                                                                  vireo_int16 in_scale,
                                                                  IConversionListener& in_listener)
    {
        const vireo_int32 digits =
            NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(in_integer);
        if (digits > static_cast<vireo_int32>(in_precision) - in_scale)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                in_isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
            return false;
        }
        return true;
    }

    // in_isNegative only chooses the direction of the diagnostics; the number itself comes from
    // in_value. An overflow returns false, while a truncated fraction still delivers the value and
    // returns true with a warning.
    bool IntervalToOtherTypesConversion::ConvertToNumericHelper(const ZUZExactNumericType& in_value,
                                                                bool in_isNegative,
                                                                vireo_int16 in_precision,
                                                                vireo_int16 in_scale,
                                                                void* in_target,
                                                                IConversionListener& in_listener)
    {
        // Composed aside: a refused value leaves the buffer as it was, and
        // the buffer carries no alignment promise.
        SQL_NUMERIC_STRUCT numeric;
        // The whole structure is copied out below, so each of its bytes needs a definite value
        // beforehand.
        std::memset(&numeric, 0, sizeof(numeric));
        bool isOverflow = false;
        bool isTruncated = false;
        in_value.ToSqlNumericStruct(numeric, in_precision, in_scale, isOverflow, isTruncated);
        // Tested before the copy, because an overflowing number must not reach the application's
        // buffer.
        if (isOverflow)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                in_isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
            return false;
        }
        if (nullptr != in_target)
        {
            std::memcpy(in_target, &numeric, sizeof(numeric));
        }
        if (isTruncated)
        {
            PostFractionalTruncationWarning(in_isNegative, in_listener);
        }
        return true;
    }

    // Returns the array that owns the text. out_start points into it, often past its first byte,
    // and is valid only while that array lives. The leading area is sized from the precision alone
    // and does not widen for a longer value.
    template <typename V>
    AutoArrayPtr<char> IntervalToOtherTypesConversion::ComposeInArray(
        const V& in_source, vireo_uint16 in_leadingPrecision, vireo_int16 in_precision,
        bool in_isPadding, char*& out_start)
    {
        VIREO_ASSERT(in_precision >= 0);
        const IntervalText fields = TextOf(in_source);
        const LeadingLayout leading(in_leadingPrecision, in_isPadding);
        AutoArrayPtr<char> array(ScratchSize(fields, leading, in_precision));
        vireo_int32 length = 0;
        // The const_cast only restores write access to memory that belongs to the array itself.
        out_start = const_cast<char*>(
            Compose(fields, leading, in_precision, in_isPadding, array.Get(), length));
        // Compose ends on the last later field's digits or the fraction's;
        // the leading field's own NUL ends a text without either.
        array.Get()[array.GetLength() - 1] = '\0';
        return array;
    }

    // Cutting digits moves a value towards zero: -1.5 becomes -1, which is up, and 1.5 becomes 1,
    // which is down.
    void IntervalToOtherTypesConversion::PostFractionalTruncationWarning(
        bool in_isNegative, IConversionListener& in_listener)
    {
        in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
            in_isNegative ? CONV_TRUNCATION_ROUNDED_UP : CONV_TRUNCATION_ROUNDED_DOWN));
    }

// Instantiates the text templates for one type, so that other source files can link to them. These
// forms take no fraction precision.
#define VIREO_INTERVAL_TEXT_WITHOUT_SECONDS(V)                                                    \
    template AutoArrayPtr<char> IntervalToOtherTypesConversion::ComposeInArray<V>(               \
        const V&, vireo_uint16, vireo_int16, bool, char*&);                                      \
    template void IntervalToOtherTypesConversion::ConvertToChar<V>(                              \
        const V*, SQLLEN, char*, SQLLEN&, vireo_int32, IConversionListener&, bool);              \
    template void IntervalToOtherTypesConversion::ConvertToWChar<V>(                             \
        const V*, SQLLEN, void*, SQLLEN&, vireo_int32, EncodingType, IConversionListener&, bool);

// Here the char and wide forms take a fraction precision, and the wide one is
// ConvertToWCharHelper. The in_precision parameter is what tells this ConvertToChar from the
// overload for types without seconds.
#define VIREO_INTERVAL_TEXT_WITH_SECONDS(V)                                                       \
    template AutoArrayPtr<char> IntervalToOtherTypesConversion::ComposeInArray<V>(               \
        const V&, vireo_uint16, vireo_int16, bool, char*&);                                      \
    template vireo_uint32 IntervalToOtherTypesConversion::ConvertToChar<V>(                      \
        const V*, SQLLEN, char*, SQLLEN&, vireo_int32, vireo_int16, IConversionListener&, bool); \
    template void IntervalToOtherTypesConversion::ConvertToWCharHelper<V>(                       \
        const V*, SQLLEN, void*, SQLLEN&, vireo_int32, vireo_int16, EncodingType,                \
        IConversionListener&, bool);

    // A new interval type needs a TextOf overload and a line in the matching group. In the group
    // without seconds NarrowText composes with precision 0, so a fraction would not be shown.
    VIREO_INTERVAL_TEXT_WITHOUT_SECONDS(ZUZSingleFieldInterval)
    VIREO_INTERVAL_TEXT_WITHOUT_SECONDS(ZUZYearMonthInterval)
    VIREO_INTERVAL_TEXT_WITHOUT_SECONDS(ZUZDayHourInterval)
    VIREO_INTERVAL_TEXT_WITHOUT_SECONDS(ZUZDayMinuteInterval)
    VIREO_INTERVAL_TEXT_WITHOUT_SECONDS(ZUZHourMinuteInterval)
    VIREO_INTERVAL_TEXT_WITH_SECONDS(ZUZSecondInterval)
    VIREO_INTERVAL_TEXT_WITH_SECONDS(ZUZMinuteSecondInterval)
    VIREO_INTERVAL_TEXT_WITH_SECONDS(ZUZHourSecondInterval)
    VIREO_INTERVAL_TEXT_WITH_SECONDS(ZUZDaySecondInterval)

#undef VIREO_INTERVAL_TEXT_WITH_SECONDS
#undef VIREO_INTERVAL_TEXT_WITHOUT_SECONDS
}
}

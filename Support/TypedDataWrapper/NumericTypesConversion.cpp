#include "Support/NumericTypesConversion.h"

#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The measures of a value's text that decide whether and where it is cut.
    struct ExactNumericTextShape
    {
        explicit ExactNumericTextShape(const ZUZExactNumericType& in_value)
            : m_isZero(in_value.IsZero()),
              m_negative((!m_isZero && (in_value.GetSign() < 0)) ? 1 : 0),
              m_scale(-static_cast<vireo_int64>(in_value.GetExponent())),
              m_integerDigits(0)
        {
            const vireo_int64 digits = in_value.GetMagnitude().DigitCount();
            if (m_scale <= 0)
            {
                m_integerDigits = digits - m_scale;
            }
            else if (digits > m_scale)
            {
                m_integerDigits = digits - m_scale;
            }
        }

        // The characters that may never be cut: the sign and the integer
        // digits, or one character for a value below 1, whose sign is not
        // counted because a cut form of it is "0".
        vireo_int64 MinimumLength() const
        {
            return (!m_isZero && (m_integerDigits > 0)) ? m_integerDigits + m_negative : 1;
        }

        // The length of the whole text.
        vireo_int64 TextLength(bool in_keepLeadingZero, bool in_truncateZero) const
        {
            if (m_isZero)
            {
                return (in_truncateZero || (m_scale <= 0))
                           ? 1
                           : (in_keepLeadingZero ? 1 : 0) + 1 + m_scale;
            }
            if (m_scale <= 0)
            {
                return m_negative + m_integerDigits;
            }
            const vireo_int64 beforePoint =
                (m_integerDigits > 0) ? m_integerDigits : (in_keepLeadingZero ? 1 : 0);
            return m_negative + beforePoint + 1 + m_scale;
        }

        bool m_isZero;
        vireo_int64 m_negative;
        vireo_int64 m_scale;
        vireo_int64 m_integerDigits;
    };

    // Releases a stack-or-heap block on every way out.
    class ScratchRelease
    {
    public:
        explicit ScratchRelease(void* in_block) : m_block(in_block) {}
        ~ScratchRelease() { _freea(m_block); }

    private:
        ScratchRelease(const ScratchRelease&) = delete;
        ScratchRelease& operator=(const ScratchRelease&) = delete;

        void* m_block;
    };

    // A zero in in_room characters: "0" when the zero is truncated or has no
    // fraction, else an optional "0" and the point with the scale's zeros.
    // Returns the characters written; io_isCut tells whether zeros were lost.
    vireo_int64 WriteZero(const ExactNumericTextShape& in_shape,
                          char* out_target,
                          vireo_int64 in_room,
                          bool in_keepLeadingZero,
                          bool in_truncateZero,
                          bool& out_isCut)
    {
        out_isCut = false;
        char* out = out_target;
        if (in_truncateZero || (in_shape.m_scale <= 0))
        {
            *out++ = '0';
            return 1;
        }
        vireo_int64 room = in_room;
        // A one-character room takes the "0" rather than a bare point.
        if (in_keepLeadingZero || (1 == room))
        {
            *out++ = '0';
            --room;
        }
        if (0 == room)
        {
            out_isCut = true;
            return out - out_target;
        }
        *out++ = '.';
        const vireo_int64 zeros = (in_shape.m_scale < room - 1) ? in_shape.m_scale : room - 1;
        std::memset(out, '0', static_cast<size_t>(zeros));
        out += zeros;
        out_isCut = zeros < in_shape.m_scale;
        return out - out_target;
    }

    // The text of a non-zero value, composed aside so that the target gets
    // only the characters that fit. A cut that would end on the point drops
    // the point too.
    vireo_int64 WriteNonZero(const ZUZExactNumericType& in_value,
                             const ExactNumericTextShape& in_shape,
                             char* out_target,
                             vireo_int64 in_room,
                             bool in_keepLeadingZero,
                             bool& out_isCut)
    {
        const vireo_uint32 size = in_value.GetCharArraySize(in_keepLeadingZero);
        char* text = static_cast<char*>(_malloca(size));
        ScratchRelease release(text);
        const vireo_int64 length = in_value.ToCharArray(text, size, in_keepLeadingZero);
        vireo_int64 count = length;
        out_isCut = length > in_room;
        if (out_isCut)
        {
            count = in_room;
            if (count == in_shape.m_integerDigits + in_shape.m_negative + 1)
            {
                --count;
            }
        }
        std::memcpy(out_target, text, static_cast<size_t>(count));
        return count;
    }

}

    bool NumericTypesConversion::ConvertExactNumericToChar(const ZUZExactNumericType* in_value,
                                                           SQLLEN /* in_sourceLength */,
                                                           char* out_target,
                                                           SQLLEN& io_targetLength,
                                                           IConversionListener& in_listener,
                                                           bool in_keepLeadingZero,
                                                           bool in_truncateZero,
                                                           bool in_addTerminator)
    {
        VIREO_ASSERT(in_value);
        const ExactNumericTextShape shape(*in_value);
        const vireo_int64 capacity = io_targetLength;
        const vireo_int64 terminator = in_addTerminator ? 1 : 0;
        if (capacity < shape.MinimumLength() + terminator)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return false;
        }
        if (!out_target)
        {
            io_targetLength = static_cast<SQLLEN>(shape.TextLength(in_keepLeadingZero, in_truncateZero));
            return true;
        }

        const vireo_int64 room = capacity - terminator;
        vireo_int64 length = 0;
        bool isCut = false;
        if (shape.m_isZero)
        {
            length = WriteZero(shape, out_target, room, in_keepLeadingZero, in_truncateZero, isCut);
        }
        else if ((0 == shape.m_integerDigits) && (capacity < shape.m_negative + 3 + terminator))
        {
            // Too little room for a point and a digit after the sign: the
            // value is delivered as its integer part.
            out_target[0] = '0';
            length = 1;
            isCut = true;
        }
        else
        {
            length = WriteNonZero(*in_value, shape, out_target, room, in_keepLeadingZero, isCut);
        }
        if (in_addTerminator)
        {
            out_target[length] = '\0';
        }
        io_targetLength = static_cast<SQLLEN>(length);
        if (isCut)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        }
        return true;
    }

    bool NumericTypesConversion::ConvertExactNumericToWChar(const ZUZExactNumericType* in_value,
                                                            SQLLEN in_sourceLength,
                                                            void* out_target,
                                                            SQLLEN& io_targetLength,
                                                            EncodingType in_encoding,
                                                            IConversionListener& in_listener,
                                                            bool in_keepLeadingZero,
                                                            bool in_truncateZero,
                                                            bool in_addTerminator)
    {
        VIREO_ASSERT(in_value);
        const SQLLEN capacity = io_targetLength;
        const SQLLEN unitSize = SqlToCCodeUnitWidth(in_encoding);
        const SQLLEN characters = capacity / unitSize;

        // The narrow text never needs more than the value's own text size, so
        // a large buffer costs no large scratch; a capacity too small (or
        // negative) is refused by the narrow routine before anything is
        // written.
        const SQLLEN textSize = in_value->GetCharArraySize(in_keepLeadingZero);
        const SQLLEN scratchSize =
            (characters < 1) ? 1 : ((characters < textSize) ? characters : textSize);
        char* text = static_cast<char*>(_malloca(static_cast<size_t>(scratchSize)));
        ScratchRelease release(text);

        SQLLEN length = characters;
        if (!ConvertExactNumericToChar(in_value, in_sourceLength, text, length, in_listener,
                                       in_keepLeadingZero, in_truncateZero, in_addTerminator))
        {
            return false;
        }
        io_targetLength = length * unitSize;
        if (out_target)
        {
            // n + 1 code units always fit, so the widening cannot fail here;
            // the converter's size is 32-bit.
            const vireo_int32 targetSize =
                (capacity > VIREO_INT32_MAX) ? VIREO_INT32_MAX : static_cast<vireo_int32>(capacity);
            if (!Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                    text, static_cast<vireo_int32>(length), out_target, targetSize, in_encoding,
                    in_addTerminator))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return false;
            }
        }
        return true;
    }

    void NumericTypesConversion::ConvertToExactNumeric(const ZUZExactNumericType& in_value,
                                                       SQL_NUMERIC_STRUCT& out_target,
                                                       vireo_int16 in_precision,
                                                       vireo_int16 in_scale,
                                                       IConversionListener& in_listener)
    {
        const bool isPositive = in_value.IsPositive();
        bool isOverflow = false;
        bool isTruncated = false;
        in_value.ToSqlNumericStruct(out_target, in_precision, in_scale, isOverflow, isTruncated);
        if (isOverflow)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                isPositive ? CONV_OVERFLOW_TOO_LARGE : CONV_OVERFLOW_TOO_SMALL));
        }
        else if (isTruncated)
        {
            in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
                isPositive ? CONV_TRUNCATION_ROUNDED_DOWN : CONV_TRUNCATION_ROUNDED_UP));
        }
    }

    void NumericTypesConversion::ConvertCNumToSqlSingleFieldInterval(
        ZUZExactNumericType in_value,
        ZUZSingleFieldInterval* out_target,
        vireo_int32& io_targetLength,
        vireo_int32 in_leadingPrecision,
        IConversionListener& in_listener)
    {
        static constexpr vireo_int32 MAX_FIELD = 999999999;
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZSingleFieldInterval));
        out_target->m_isNegative = !in_value.IsPositive();
        if (out_target->m_isNegative)
        {
            -in_value; // negates in place
        }
        bool isOverflow = false;
        const vireo_int32 field = in_value.GetInt32(isOverflow);
        if (isOverflow || (field > MAX_FIELD) || (in_value.GetPrecision() > in_leadingPrecision))
        {
            in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
            return;
        }
        out_target->m_value = static_cast<vireo_uint32>(field);
        if (in_value.HasFraction())
        {
            in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
        }
    }
}
}

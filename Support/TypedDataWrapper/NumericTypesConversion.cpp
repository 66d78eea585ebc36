#include "Support/NumericTypesConversion.h"

#include <algorithm>
#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/IWStringConverter.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "Support/TextWord.h"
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
        // counted because a cut form of it may be "0".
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

        // The shape of a plain text (see ReadPlainText).
        ExactNumericTextShape(bool in_negative, vireo_int64 in_integerDigits, vireo_int64 in_scale)
            : m_isZero(false), m_negative(in_negative ? 1 : 0), m_scale(in_scale), m_integerDigits(in_integerDigits)
        {
        }

        // Too little room for what may never be cut posts out of range.
        bool Refuses(vireo_int64 in_capacity, vireo_int64 in_terminator, IConversionListener& in_listener) const
        {
            if (in_capacity < MinimumLength() + in_terminator)
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return true;
            }
            return false;
        }

        // What of a text of in_length characters fits in in_room: all of it,
        // or as much as the room holds, as for any text.
        static vireo_int64 CutLength(vireo_int64 in_length, vireo_int64 in_room)
        {
            return (in_length > in_room) ? in_room : in_length;
        }

        bool m_isZero;
        vireo_int64 m_negative;
        vireo_int64 m_scale;
        vireo_int64 m_integerDigits;
    };

    // Where the one byte of the 9 to 16 at in_text that is no ASCII digit
    // stands (in_count where there is none), read as two words, the second
    // the text's last eight bytes; false for two or more.
    bool FindTheOneNonDigitInTwoWords(const char* in_text, vireo_int64 in_count, vireo_int64& out_at)
    {
        const vireo_uint64 head = TextWord::NonDigitBytes(TextWord::Read(in_text));
        // The bytes the first word did not test, the first of them lowest.
        const vireo_uint64 tail =
            TextWord::NonDigitBytes(TextWord::Read(in_text + in_count - 8)) >> (8 * (16 - in_count));
        if ((0 != head) && (0 != tail))
        {
            return false;
        }
        const vireo_uint64 flags = head | tail;
        if (0 == flags)
        {
            out_at = in_count;
            return true;
        }
        const int lowest = __builtin_ctzll(flags);
        if (1 != (flags >> lowest))
        {
            return false;
        }
        out_at = ((0 != head) ? 0 : 8) + (lowest >> 3);
        return true;
    }

    // The one form of a value's text that its conversion writes back
    // unchanged, whatever the settings: an optional "-", integer digits from
    // a non-zero one, then optionally "." and at least one digit, at most
    // MAX_NUMERIC_DIGITS digits in all. A zero or a value below 1 (whose text
    // the settings shape), "+", leading zeros, a bare point, an exponent and
    // anything else are not plain: their values are converted as values.
    bool ReadPlainText(const char* in_text, vireo_uint32 in_length, ExactNumericTextShape& out_shape)
    {
        // The usual length, as two words.
        const bool minus = (0 < in_length) && ('-' == in_text[0]);
        const char* const digits = in_text + (minus ? 1 : 0);
        const vireo_int64 count = static_cast<vireo_int64>(in_length) - (minus ? 1 : 0);
        if ((9 <= count) && (count <= 16))
        {
            vireo_int64 point = count;
            if (('0' == digits[0]) || !FindTheOneNonDigitInTwoWords(digits, count, point) || (0 == point) ||
                ((point < count) && (('.' != digits[point]) || (count - 1 == point))))
            {
                return false;
            }
            out_shape = ExactNumericTextShape(minus, point, (point < count) ? count - 1 - point : 0);
            return true;
        }
        const char* at = in_text;
        const char* const end = in_text + in_length;
        const bool negative = (at < end) && ('-' == *at);
        if (negative)
        {
            ++at;
        }
        if ((at == end) || ('0' == *at) || !NumberConverter::IsDigit(*at))
        {
            return false;
        }
        const char* const integerStart = at;
        while ((at < end) && NumberConverter::IsDigit(*at))
        {
            ++at;
        }
        const vireo_int64 integerDigits = at - integerStart;
        vireo_int64 scale = 0;
        if (at < end)
        {
            if ('.' != *at)
            {
                return false;
            }
            const char* const fractionStart = ++at;
            while ((at < end) && NumberConverter::IsDigit(*at))
            {
                ++at;
            }
            scale = at - fractionStart;
            if ((at != end) || (0 == scale))
            {
                return false;
            }
        }
        if (integerDigits + scale > ZUZExactNumericType::MAX_NUMERIC_DIGITS)
        {
            return false;
        }
        out_shape = ExactNumericTextShape(negative, integerDigits, scale);
        return true;
    }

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
    // fraction, else an optional "0" and the point with the scale's zeros,
    // as many as fit. Returns the characters written.
    vireo_int64 WriteZero(const ExactNumericTextShape& in_shape,
                          char* out_target,
                          vireo_int64 in_room,
                          bool in_keepLeadingZero,
                          bool in_truncateZero)
    {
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
            return out - out_target;
        }
        *out++ = '.';
        const vireo_int64 zeros = (in_shape.m_scale < room - 1) ? in_shape.m_scale : room - 1;
        std::memset(out, '0', static_cast<size_t>(zeros));
        out += zeros;
        return out - out_target;
    }

    // The text of a non-zero value, composed aside so that the target gets
    // only the characters that fit: the first in_room of them, unless those
    // hold no digit (a sign, a point), where the value below 1 they would
    // stand for is delivered as its integer part, "0". out_length is the
    // whole text's length.
    vireo_int64 WriteNonZero(const ZUZExactNumericType& in_value,
                             char* out_target,
                             vireo_int64 in_room,
                             bool in_keepLeadingZero,
                             vireo_int64& out_length)
    {
        const vireo_uint32 size = in_value.GetCharArraySize(in_keepLeadingZero);
        char* text = static_cast<char*>(_malloca(size));
        ScratchRelease release(text);
        out_length = in_value.ToCharArray(text, size, in_keepLeadingZero);
        const vireo_int64 count = ExactNumericTextShape::CutLength(out_length, in_room);
        const char* const begin = text;
        const char* const end = begin + count;
        if (std::none_of(begin, end, [](char in_c) { return NumberConverter::IsDigit(in_c); }))
        {
            out_target[0] = '0';
            return 1;
        }
        std::memcpy(out_target, text, static_cast<size_t>(count));
        return count;
    }

    // What fits of a value's text in in_room characters (the capacity less
    // the terminator): returns the characters written, out_length the whole
    // text's length, which is longer when the text was cut.
    vireo_int64 WriteExactText(const ZUZExactNumericType& in_value,
                               const ExactNumericTextShape& in_shape,
                               char* out_target,
                               vireo_int64 in_room,
                               bool in_keepLeadingZero,
                               bool in_truncateZero,
                               vireo_int64& out_length)
    {
        if (!in_shape.m_isZero)
        {
            return WriteNonZero(in_value, out_target, in_room, in_keepLeadingZero, out_length);
        }
        out_length = in_shape.TextLength(in_keepLeadingZero, in_truncateZero);
        return WriteZero(in_shape, out_target, in_room, in_keepLeadingZero, in_truncateZero);
    }

    // The narrow text widened one code unit per character into in_capacity
    // bytes; a failure posts out of range. n + 1 code units always fit, so
    // the widening cannot fail for a text cut at the capacity; the
    // converter's size is 32-bit.
    bool Widen(const char* in_text, vireo_int64 in_length, void* out_target, SQLLEN in_capacity,
               EncodingType in_encoding, IConversionListener& in_listener, bool in_addTerminator)
    {
        const vireo_int32 targetSize =
            (in_capacity > VIREO_INT32_MAX) ? VIREO_INT32_MAX : static_cast<vireo_int32>(in_capacity);
        if (!Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                in_text, static_cast<vireo_int32>(in_length), out_target, targetSize, in_encoding, in_addTerminator))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return false;
        }
        return true;
    }

    // The end of a conversion to narrow text: in_written characters of a
    // text of in_length are in the target. A cut text is string truncation,
    // with the whole text's length, as for character data, so that the
    // application learns the room the value needs.
    void FinishText(char* out_target, vireo_int64 in_written, vireo_int64 in_length, SQLLEN& io_targetLength,
                    IConversionListener& in_listener, bool in_addTerminator, SQLLEN* out_writtenLength)
    {
        if (in_addTerminator)
        {
            out_target[in_written] = '\0';
        }
        io_targetLength = static_cast<SQLLEN>(in_length);
        if (out_writtenLength)
        {
            *out_writtenLength = static_cast<SQLLEN>(in_written);
        }
        if (in_written < in_length)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        }
    }

}

    bool NumericTypesConversion::ConvertExactNumericToChar(const ZUZExactNumericType* in_value,
                                                           SQLLEN /* in_sourceLength */,
                                                           char* out_target,
                                                           SQLLEN& io_targetLength,
                                                           IConversionListener& in_listener,
                                                           bool in_keepLeadingZero,
                                                           bool in_truncateZero,
                                                           bool in_addTerminator,
                                                           SQLLEN* out_writtenLength)
    {
        VIREO_ASSERT(in_value);
        const ExactNumericTextShape shape(*in_value);
        const vireo_int64 capacity = io_targetLength;
        const vireo_int64 terminator = in_addTerminator ? 1 : 0;
        if (shape.Refuses(capacity, terminator, in_listener))
        {
            return false;
        }
        if (!out_target)
        {
            io_targetLength = static_cast<SQLLEN>(shape.TextLength(in_keepLeadingZero, in_truncateZero));
            if (out_writtenLength)
            {
                *out_writtenLength = 0;
            }
            return true;
        }
        vireo_int64 length = 0;
        const vireo_int64 written = WriteExactText(*in_value, shape, out_target, capacity - terminator,
                                                   in_keepLeadingZero, in_truncateZero, length);
        FinishText(out_target, written, length, io_targetLength, in_listener, in_addTerminator, out_writtenLength);
        return true;
    }

    bool NumericTypesConversion::ConvertPlainTextToChar(const char* in_text,
                                                        vireo_uint32 in_length,
                                                        char* out_target,
                                                        SQLLEN& io_targetLength,
                                                        IConversionListener& in_listener,
                                                        bool in_addTerminator)
    {
        ExactNumericTextShape shape(false, 0, 0);
        if (!ReadPlainText(in_text, in_length, shape))
        {
            return false;
        }
        const vireo_int64 capacity = io_targetLength;
        const vireo_int64 terminator = in_addTerminator ? 1 : 0;
        if (shape.Refuses(capacity, terminator, in_listener))
        {
            return true;
        }
        if (!out_target)
        {
            io_targetLength = static_cast<SQLLEN>(in_length);
            return true;
        }
        const vireo_int64 written = ExactNumericTextShape::CutLength(in_length, capacity - terminator);
        std::memcpy(out_target, in_text, static_cast<size_t>(written));
        FinishText(out_target, written, in_length, io_targetLength, in_listener, in_addTerminator, nullptr);
        return true;
    }

    bool NumericTypesConversion::ConvertPlainTextToWChar(const char* in_text,
                                                         vireo_uint32 in_length,
                                                         void* out_target,
                                                         SQLLEN& io_targetLength,
                                                         EncodingType in_encoding,
                                                         IConversionListener& in_listener,
                                                         bool in_addTerminator)
    {
        ExactNumericTextShape shape(false, 0, 0);
        if (!ReadPlainText(in_text, in_length, shape))
        {
            return false;
        }
        // As the value's conversion does: the narrow text at the capacity in
        // characters, then widened, here straight from the cell's text.
        const SQLLEN capacity = io_targetLength;
        const SQLLEN unitSize = SqlToCCodeUnitWidth(in_encoding);
        const vireo_int64 terminator = in_addTerminator ? 1 : 0;
        if (shape.Refuses(capacity / unitSize, terminator, in_listener))
        {
            return true;
        }
        const vireo_int64 written = ExactNumericTextShape::CutLength(in_length, capacity / unitSize - terminator);
        if (written < in_length)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        }
        io_targetLength = static_cast<SQLLEN>(in_length) * unitSize;
        if (out_target)
        {
            Widen(in_text, written, out_target, capacity, in_encoding, in_listener, in_addTerminator);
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
                                                            bool in_addTerminator,
                                                            SQLLEN* out_writtenLength)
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
        SQLLEN written = 0;
        if (!ConvertExactNumericToChar(in_value, in_sourceLength, text, length, in_listener,
                                       in_keepLeadingZero, in_truncateZero, in_addTerminator, &written))
        {
            return false;
        }
        io_targetLength = length * unitSize;
        if (out_writtenLength)
        {
            *out_writtenLength = out_target ? written * unitSize : 0;
        }
        return !out_target || Widen(text, written, out_target, capacity, in_encoding, in_listener, in_addTerminator);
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

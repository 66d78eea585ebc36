#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"

#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/SqlCData.h"
#include "Support/TypedDataConstants.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The longest text of a number; a widened exponent included.
    const vireo_size_t DOUBLE_FLOAT_DISPLAY_SIZE = 24;

    // Significant digits of the text of a REAL and of a FLOAT or DOUBLE.
    const vireo_uint16 REAL_TEXT_DIGITS = 7;
    const vireo_uint16 DOUBLE_TEXT_DIGITS = 15;

    vireo_size_t WriteNumberText(float in_value, char* out_buffer, vireo_size_t in_bufferLength)
    {
        return NumberConverter::ConvertDouble32ToCharArrayWithPrecision(
            in_value, REAL_TEXT_DIGITS, out_buffer, in_bufferLength);
    }

    vireo_size_t WriteNumberText(double in_value, char* out_buffer, vireo_size_t in_bufferLength)
    {
        return NumberConverter::ConvertDouble64ToCharArrayWithPrecision(
            in_value, DOUBLE_TEXT_DIGITS, out_buffer, in_bufferLength);
    }

    // Places the text at the start of a narrow target: the converted length
    // is the whole text's; an application's value (in_terminate) gets a zero
    // byte after it, outside that length, unless the text is cut.
    ConversionResult* WriteNarrowText(const Impl::ApproximateText& in_text, SqlData& io_target,
                                      bool in_terminate)
    {
        const vireo_uint32 extra = in_terminate ? 1 : 0;
        const vireo_uint32 length = in_text.GetLength();
        io_target.SetConvertedLength(length);
        io_target.SetLength(length + extra);
        const vireo_int64 room = static_cast<vireo_int64>(io_target.GetLength()) - extra;
        if (room < in_text.GetWholeLength())
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        char* const target = static_cast<char*>(io_target.GetBuffer());
        if (room < length)
        {
            // An application's value takes one character more of the text in
            // place of its terminator.
            vireo_memcpy(target, io_target.GetLength(), in_text.GetChars(),
                         static_cast<size_t>(room) + extra);
            return NewTruncationBySign(in_text.IsNegative());
        }
        vireo_memcpy(target, io_target.GetLength(), in_text.GetChars(), length);
        if (in_terminate)
        {
            target[length] = '\0';
        }
        return nullptr;
    }
}

namespace Impl
{
    template <typename T>
    ApproximateText::ApproximateText(T in_value) : m_isNegative(in_value < 0)
    {
        if (NumberConverter::IsNan(in_value))
        {
            m_special = &NAN_STR;
            m_wideSpecial = &NAN_WSTR;
        }
        else if (std::numeric_limits<T>::infinity() == in_value)
        {
            m_special = &POS_INF_STR;
            m_wideSpecial = &POS_INF_WSTR;
        }
        else if (-std::numeric_limits<T>::infinity() == in_value)
        {
            m_special = &NEG_INF_STR;
            m_wideSpecial = &NEG_INF_WSTR;
        }
        if (nullptr != m_special)
        {
            // Never cut.
            m_length = static_cast<vireo_uint32>(m_special->size());
            m_wholeLength = m_length;
            return;
        }
        // The writer has already dropped a point left at the end or before
        // the exponent.
        const vireo_size_t numCharacters = WriteNumberText(in_value, m_chars, sizeof(m_chars));
        VIREO_ASSERT(numCharacters > 0 && numCharacters <= DOUBLE_FLOAT_DISPLAY_SIZE);
        m_length = static_cast<vireo_uint32>(numCharacters);
        const void* point = std::memchr(m_chars, '.', numCharacters);
        const bool isExponentForm = nullptr != std::memchr(m_chars, 'e', numCharacters);
        m_wholeLength = ((nullptr == point) || isExponentForm)
                            ? m_length
                            : static_cast<vireo_uint32>(static_cast<const char*>(point) - m_chars);
    }

    template ApproximateText::ApproximateText(float in_value);
    template ApproximateText::ApproximateText(double in_value);
}

    template <typename T>
    ConversionResult* ApproxNumToCharCvt<T>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsApproximateNumericType());
        VIREO_ASSERT(in_target.GetMetadata()->IsCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        return WriteNarrowText(Impl::ApproximateText(ReadSqlValue<T>(in_source)), in_target, false);
    }

    template <typename T>
    ConversionResult* ApproxNumToCharCvt<T>::Convert(SqlCData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_target.GetMetadata()->IsCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        VIREO_ASSERT(in_source.GetBuffer());
        T value;
        std::memcpy(&value, in_source.GetBufferAtOffset(), sizeof(value));
        return WriteNarrowText(Impl::ApproximateText(value), in_target, true);
    }

    template class ApproxNumToCharCvt<float>;
    template class ApproxNumToCharCvt<double>;
}
}

#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOCHARCVT_H

#include <algorithm>
#include <type_traits>

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The longest integer text, "-9223372036854775808" or
    // "18446744073709551615", and one byte more for a terminator.
    constexpr vireo_uint32 INTEGER_TEXT_ROOM = 21;

    // The decimal text of in_value at the start of io_buffer: "-" for a
    // negative value, no "+" and no leading zero. The digits of a negative
    // value come from the value itself (its remainders negated), so the
    // smallest value of a type needs no absolute value.
    template <typename T>
    ConversionResult* WriteDecimalDigits(T in_value, void* io_buffer, vireo_uint32 in_bufferLength,
                                         vireo_uint32& out_length, bool in_nullTerminate)
    {
        out_length = 0;
        if ((nullptr == io_buffer) || (0 == in_bufferLength))
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        char* const text = static_cast<char*>(io_buffer);
        const vireo_uint32 room = in_bufferLength - (in_nullTerminate ? 1 : 0);
        vireo_uint32 written = 0;
        if constexpr (std::is_signed<T>::value)
        {
            if (in_value < 0)
            {
                if (0 == room)
                {
                    return NewOutOfRange(CONV_OVERFLOW_INVALID);
                }
                text[written++] = '-';
            }
        }
        const vireo_uint32 firstDigit = written;
        T rest = in_value;
        do
        {
            if (written == room)
            {
                return NewOutOfRange(CONV_OVERFLOW_INVALID);
            }
            const int digit = static_cast<int>(rest % 10);
            text[written++] = static_cast<char>('0' + ((digit < 0) ? -digit : digit));
            rest /= 10;
        } while (0 != rest);
        std::reverse(text + firstDigit, text + written);
        if (in_nullTerminate)
        {
            text[written] = '\0';
        }
        out_length = written;
        return nullptr;
    }

    // The digit writer of an integer-to-text converter.
    typedef ConversionResult* (*DigitWriter)(SqlData& in_source, void* io_buffer,
                                             vireo_uint32 in_bufferLength,
                                             vireo_uint32& out_length, bool in_nullTerminate);

    // An integer into narrow text, after the assertions: written into the
    // target as it is sized for the longest text, then cut to what was
    // written, which is the converted length. The declared length of the
    // target is never read.
    template <DigitWriter WRITER>
    ConversionResult* ConvertIntegerToChar(SqlData& in_source, SqlData& io_target)
    {
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        io_target.SetLength(INTEGER_TEXT_ROOM);
        vireo_uint32 written = 0;
        ConversionResult* result =
            WRITER(in_source, io_target.GetBuffer(), io_target.GetLength(), written, false);
        io_target.SetLength(written);
        io_target.SetConvertedLength(written);
        return result;
    }
}

    // The digit writers: the value of in_source, read as S (signed) or U
    // (unsigned), as decimal text at the start of io_buffer; out_length is
    // the number of characters written, a terminator not counted. With
    // in_nullTerminate a zero byte follows the text and must fit as well. A
    // null buffer, a length of 0, or text that does not fit is out of range
    // (2), owned by the caller.
    template <typename S>
    ConversionResult* ConvertHelper(SqlData& in_source, void* io_buffer,
                                    vireo_uint32 in_bufferLength, vireo_uint32& out_length,
                                    bool in_nullTerminate)
    {
        static_assert(std::is_signed<S>::value, "a signed integer");
        return Impl::WriteDecimalDigits(ReadSqlValue<S>(in_source), io_buffer, in_bufferLength,
                                        out_length, in_nullTerminate);
    }

    template <typename U>
    ConversionResult* UConvertHelper(SqlData& in_source, void* io_buffer,
                                     vireo_uint32 in_bufferLength, vireo_uint32& out_length,
                                     bool in_nullTerminate)
    {
        static_assert(std::is_unsigned<U>::value, "an unsigned integer");
        return Impl::WriteDecimalDigits(ReadSqlValue<U>(in_source), io_buffer, in_bufferLength,
                                        out_length, in_nullTerminate);
    }

    // A signed integer of type S (STINYINT, SSMALLINT, SINTEGER, SBIGINT)
    // into CHAR, VARCHAR or LONGVARCHAR: its decimal text, without a
    // terminator, whatever the declared length of the target.
    template <typename S>
    class NumToCharCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType());
            VIREO_ASSERT(in_target.GetMetadata()->IsCharacterType());
            return Impl::ConvertIntegerToChar<ConvertHelper<S>>(in_source, in_target);
        }
    };
}
}

#endif

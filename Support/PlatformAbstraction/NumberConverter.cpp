// Numbers to text: the integer writers, the floating writer over dtoa3, the
// digit count and the NaN tests. The parsers live in
// NumberConverterIntegerParsing.cpp and NumberConverterFloatParsing.cpp.

#include "Support/NumberConverter.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "Support/EncodingInfo.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/TypedDataConstants.h"
#include "Support/Vireo.h"
#include "Support/dtoa3.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
// Indexed by an unsigned byte value. A plain char has to be cast first: where char is signed,
// bytes from 0x80 up would index below the table.
const vireo_uint8 NumberConverter::isDigitLookupTable[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x00
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x10
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x20
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, // 0x30: "0" to "9"
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x40
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x50
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x60
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x70
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0xA0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0xB0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0xC0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0xD0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0xE0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0xF0
};

namespace
{
    // Pair k holds the tens digit of k first.
    const char DIGIT_PAIRS[201] =
        "00010203040506070809"
        "10111213141516171819"
        "20212223242526272829"
        "30313233343536373839"
        "40414243444546474849"
        "50515253545556575859"
        "60616263646566676869"
        "70717273747576777879"
        "80818283848586878889"
        "90919293949596979899";

    // The minimum of a signed type has no magnitude within the type.
    const char INT32_MIN_TEXT[] = "-2147483648";
    const char INT64_MIN_TEXT[] = "-9223372036854775808";

    // The floating writer's longest text (24 characters) and its NUL.
    const vireo_size_t FLOAT_BUFFER = NumberConverter::FLOAT_TEXT_BUFFER_LENGTH;

    // Significant digits that are enough for the text to read back as the same value: 17 for a
    // double, 9 for a float.
    const vireo_uint16 DOUBLE_PRECISION = 17;
    const vireo_uint16 FLOAT_PRECISION = 9;

    // Marked noreturn, so callers may go on as if the failed condition no longer held, without a
    // return of their own.
    [[noreturn]] void ThrowNumToStrFailed()
    {
        VIREO_THROW(NumberConversionInvalidDataException(vireo_wstring("NumToStrConvFailed")));
    }

    // The minimum of a signed type did not fit: the error names its text.
    [[noreturn]] void ThrowMinimumDoesNotFit(const char* in_minText, vireo_int32 in_length)
    {
        VIREO_THROW(NumberConversionInvalidDataException(
            vireo_wstring("StrToNumConvFailed"),
            std::vector<vireo_wstring>(1, vireo_wstring(in_minText, in_length, ENC_US_ASCII))));
    }

    // Writes the digits of in_value backward so that the last one lands on
    // in_last, using no byte below in_first. Returns the first digit, or null
    // when the digits do not fit (checked kind only).
    template <typename U, bool Checked>
    char* WriteDigits(U in_value, char* in_first, char* in_last)
    {
        // p points one past the next free byte and moves down. For 12345 the loop writes 45, then
        // 23, and leaves 1 for the single-digit step. Two digits per division halve the number of
        // divisions. A value of 0 writes nothing and gives in_last + 1, so callers handle zero
        // themselves.
        char* p = in_last + 1;
        while (in_value >= 10)
        {
            // A pair needs two free bytes. In the unchecked kind Checked is a constant false and
            // the test drops out.
            if (Checked && (p - in_first < 2))
            {
                return nullptr;
            }
            const unsigned pair = static_cast<unsigned>(in_value % 100);
            in_value /= 100;
            p -= 2;
            p[0] = DIGIT_PAIRS[2 * pair];
            p[1] = DIGIT_PAIRS[2 * pair + 1];
        }
        // Zero is left when the pairs used up the number, as with 1234; writing it would put a
        // leading zero in front. Otherwise one digit from 1 to 9 remains.
        if (0 != in_value)
        {
            if (Checked && (p == in_first))
            {
                return nullptr;
            }
            *--p = static_cast<char>('0' + in_value);
        }
        return p;
    }

    // The four writers: S is vireo_int32, vireo_int64, vireo_uint32 or
    // vireo_uint64. The checked kind fits the text into in_bufferLength
    // bytes, right-aligned; the unchecked kind trusts the buffer.
    template <typename S, bool Checked>
    char* IntegerToString(S in_value, vireo_uint32 in_bufferLength, char* io_buffer,
                          bool in_nullTerminate)
    {
        typedef typename std::make_unsigned<S>::type U;

        VIREO_ASSERT(io_buffer);
        // This test must come before the terminator is written: with length 0, in_bufferLength - 1
        // would wrap around to the largest vireo_uint32.
        if (Checked && (0 == in_bufferLength))
        {
            ThrowNumToStrFailed();
        }

        vireo_uint32 usable = in_bufferLength;
        if (in_nullTerminate)
        {
            io_buffer[in_bufferLength - 1] = '\0';
            // With one byte the terminator takes all the room and no digit fits.
            if (Checked && (1 == in_bufferLength))
            {
                ThrowNumToStrFailed();
            }
            --usable;
        }
        // The text is built from here toward the front, so the result usually starts inside
        // io_buffer, and the bytes before it are left untouched. For 42 in 12 bytes with a
        // terminator, usable is 11, the digits land at 9 and 10, the NUL at 11, and io_buffer + 9
        // is returned.
        char* const last = io_buffer + usable - 1;

        // WriteDigits gives no digit for zero, so it is written here.
        if (0 == in_value)
        {
            *last = '0';
            return last;
        }

        if constexpr (std::is_signed<S>::value)
        {
            if (in_value < 0)
            {
                // Negating the minimum would overflow the signed type, so its text is copied from
                // a constant instead of being computed.
                if (std::numeric_limits<S>::min() == in_value)
                {
                    const bool is64 = (8 == sizeof(S));
                    const char* minText = is64 ? INT64_MIN_TEXT : INT32_MIN_TEXT;
                    const vireo_uint32 minLength = is64 ? (sizeof(INT64_MIN_TEXT) - 1)
                                                        : (sizeof(INT32_MIN_TEXT) - 1);
                    // The 32-bit minimum has 11 characters and the 64-bit one 20; with a
                    // terminator they need 12 and 21 bytes.
                    if (Checked && (usable < minLength))
                    {
                        ThrowMinimumDoesNotFit(minText, static_cast<vireo_int32>(minLength));
                    }
                    char* first = last + 1 - minLength;
                    memcpy(first, minText, minLength);
                    return first;
                }

                // The first byte stays free for the sign.
                char* first = WriteDigits<U, Checked>(static_cast<U>(-in_value), io_buffer + 1,
                                                      last);
                // The room for the sign was held back by starting at io_buffer + 1. For -5 with
                // one usable byte that start already lies past last, so no digit fits and null
                // comes back; with two bytes the digit goes to position 1 and the sign to 0.
                if (Checked && (nullptr == first))
                {
                    ThrowNumToStrFailed();
                }
                *--first = '-';
                return first;
            }
        }

        // Only positive values get here, so the whole usable range is open to digits.
        char* first = WriteDigits<U, Checked>(static_cast<U>(in_value), io_buffer, last);
        if (Checked && (nullptr == first))
        {
            ThrowNumToStrFailed();
        }
        return first;
    }

    // The writer of each type's width: 8-bit and 16-bit values are widened
    // to 32 bits, the native types go through the 64-bit writers.
    template <typename T>
    struct WriterOf
    {
        // Signedness is kept when widening, so that a vireo_int8 of -5 stays -5 and a vireo_uint8
        // of 200 stays 200.
        typedef typename std::conditional<
            (sizeof(T) <= 4),
            typename std::conditional<std::is_signed<T>::value, vireo_int32, vireo_uint32>::type,
            typename std::conditional<std::is_signed<T>::value, vireo_int64,
                                      vireo_uint64>::type>::type Type;
    };

    // Casting to the writer's type first lets the 8-bit, 16-bit and 32-bit types share one writer
    // per signedness. A vireo_int8 of -128 is then an ordinary negative number, not the minimum of
    // its writer's type.
    template <typename T>
    char* CheckedToString(T in_value, vireo_uint32 in_bufferLength, char* io_buffer,
                          bool in_nullTerminate)
    {
        typedef typename WriterOf<T>::Type W;
        return IntegerToString<W, true>(static_cast<W>(in_value), in_bufferLength, io_buffer,
                                        in_nullTerminate);
    }

    template <typename W, typename T>
    std::string UncheckedToString(T in_value)
    {
        // 20 characters and the NUL: both the 64-bit minimum with its sign and the largest
        // vireo_uint64 have 20. This bound is what allows the unchecked writer here.
        char buffer[21];
        const char* first = IntegerToString<W, false>(static_cast<W>(in_value), sizeof(buffer),
                                                      buffer, true);
        // The NUL sits at position 20, so the length is the distance from first to it: 42 starts
        // at 18 and has length 2.
        return std::string(first, (buffer + sizeof(buffer) - 1) - first);
    }

    template <typename T>
    std::string IntegerToStdString(T in_value)
    {
        return UncheckedToString<typename WriterOf<T>::Type>(in_value);
    }

    // The native types always take the 64-bit writers, whatever their width.
    template <typename T>
    std::string NativeToStdString(T in_value)
    {
        typedef typename std::conditional<std::is_signed<T>::value, vireo_int64,
                                          vireo_uint64>::type W;
        return UncheckedToString<W>(in_value);
    }

    vireo_size_t CopySpecialText(const std::string& in_text, char* out_buffer)
    {
        // The + 1 copies the terminator, which the returned length leaves out.
        memcpy(out_buffer, in_text.c_str(), in_text.size() + 1);
        return in_text.size();
    }

    // The floating writer.
    template <typename T>
    vireo_size_t DoubleToCharArrayHelper(T in_value, vireo_uint16 in_precision, char* out_buffer,
                                         vireo_size_t in_bufferLen)
    {
        VIREO_ASSERT(out_buffer);
        // The full size is demanded whatever the value, even for "0", so that success depends on
        // the buffer alone and not on how long a particular number turns out.
        if (in_bufferLen < FLOAT_BUFFER)
        {
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "in_bufferLen=%zu", in_bufferLen);
            }
            ThrowNumToStrFailed();
        }

        // NaN and the infinities are settled first, so dtoa3 is given finite values only.
        if (NumberConverter::IsNan(in_value))
        {
            return CopySpecialText(NAN_STR, out_buffer);
        }
        if (in_value == std::numeric_limits<T>::infinity())
        {
            return CopySpecialText(POS_INF_STR, out_buffer);
        }
        if (in_value == -std::numeric_limits<T>::infinity())
        {
            return CopySpecialText(NEG_INF_STR, out_buffer);
        }

        // Widening a float to double is exact, so the value reaches dtoa3 unchanged. The steps
        // below then adjust the text in place and keep numCharacters in step with it.
        vireo_int32 numCharacters = dtoa3(static_cast<double>(in_value), out_buffer, in_precision);
        VIREO_ASSERT(numCharacters <= 25);
        char* text = out_buffer;

        // An "e" four characters from the end means a sign and two exponent digits. An exponent of
        // three digits has its "e" five from the end and is left as it is.
        if ((numCharacters > 4) && ('e' == text[numCharacters - 4]))
        {
            // Two exponent digits become three: 1e+20 -> 1e+020.
            text[numCharacters + 1] = '\0';
            // Characters move from the right end first, so none is overwritten before it is
            // copied. For 1e+20, length 5, the 0 goes to position 5, the 2 to 4, and a 0 fills
            // position 3.
            text[numCharacters] = text[numCharacters - 1];
            text[numCharacters - 1] = text[numCharacters - 2];
            text[numCharacters - 2] = '0';
            ++numCharacters;
        }
        else if ('.' == text[numCharacters - 1])
        {
            // A bare trailing point is dropped: "100." becomes "100". Such text has no exponent,
            // so the last step does not apply to it.
            text[--numCharacters] = '\0';
            return static_cast<vireo_size_t>(numCharacters);
        }

        // This step relies on the exponent having three digits by now, which puts the "e" five
        // from the end. "1.e+020" has length 7 with the point at 1; six bytes, "e+020" and its
        // NUL, move down by one and give "1e+020".
        if ((numCharacters >= 6) && ('e' == text[numCharacters - 5]) &&
            ('.' == text[numCharacters - 6]))
        {
            // A point directly before the exponent carries nothing.
            memmove(text + numCharacters - 6, text + numCharacters - 5, 6);
            --numCharacters;
        }
        return static_cast<vireo_size_t>(numCharacters);
    }

    // The shortest writer: std::to_chars gives the fewest significant digits
    // that read back as the value; they are laid out here as "%.*g" would
    // lay out P of them (P = 17 for a double, 9 for a float), trailing
    // zeros dropped: fixed notation from 1e-5 up to P whole digits,
    // exponent notation with at least three exponent digits beyond.
    template <typename T>
    vireo_size_t ShortestToCharArray(T in_value, char* out_buffer)
    {
        // There is no length parameter: the caller must supply FLOAT_BUFFER bytes, and the
        // assertion at the end checks only after the text is written.
        VIREO_ASSERT(out_buffer);
        constexpr int WHOLE_DIGITS = std::is_same<T, float>::value ? FLOAT_PRECISION : DOUBLE_PRECISION;
        constexpr int SMALLEST_FIXED_EXPONENT = -5;
        if (NumberConverter::IsNan(in_value))
        {
            return CopySpecialText(NAN_STR, out_buffer);
        }
        if ((in_value == std::numeric_limits<T>::infinity()) ||
            (in_value == -std::numeric_limits<T>::infinity()))
        {
            return CopySpecialText((0 < in_value) ? POS_INF_STR : NEG_INF_STR, out_buffer);
        }
        if (0 == in_value)
        {
            // A negative zero loses its sign, as in the other writers.
            out_buffer[0] = '0';
            out_buffer[1] = '\0';
            return 1;
        }

        // "-d.ddde-xxx" at most: 1 + 17 + 1 + 5 characters.
        char scientific[32];
        // std::to_chars writes no terminator, so the loops below stop at the "e" and at
        // written.ptr.
        const std::to_chars_result written =
            std::to_chars(scientific, scientific + sizeof(scientific), in_value, std::chars_format::scientific);
        VIREO_ASSERT(std::errc() == written.ec);
        const char* p = scientific;
        char* out = out_buffer;
        if ('-' == *p)
        {
            *out++ = *p++;
        }
        // Holds the significant digits without the point, and count says how many there are; it is
        // not terminated. From "-1.25e-07" come the digits 125, count 3 and exponent -7, the power
        // of ten of the first digit.
        char digits[DOUBLE_PRECISION];
        int count = 0;
        for (; 'e' != *p; ++p)
        {
            if ('.' != *p)
            {
                digits[count++] = *p;
            }
        }
        ++p;
        // Scientific output has a sign after the "e" for positive exponents too, so one character
        // is consumed either way.
        const bool isNegativeExponent = ('-' == *p++);
        int exponent = 0;
        for (; p < written.ptr; ++p)
        {
            exponent = 10 * exponent + (*p - '0');
        }
        if (isNegativeExponent)
        {
            exponent = -exponent;
        }

        // The exponent alone picks the notation. A double of 1e16 is written out in full and 1e17
        // becomes "1e+017"; for a float the change comes between 1e8 and 1e9.
        if ((SMALLEST_FIXED_EXPONENT <= exponent) && (exponent < WHOLE_DIGITS))
        {
            if (exponent < 0)
            {
                *out++ = '0';
                *out++ = '.';
                // One zero for each place between the point and the first digit: 0.00125 has
                // exponent -3, so i takes -2 and -1, and "0." grows to "0.00" before 125 is added.
                for (int i = exponent + 1; i < 0; ++i)
                {
                    *out++ = '0';
                }
                memcpy(out, digits, static_cast<size_t>(count));
                out += count;
            }
            else
            {
                // Places beyond the known digits are filled with zeros: 1500 has the digits 15 and
                // exponent 3, so positions 2 and 3 become "0".
                for (int i = 0; i <= exponent; ++i)
                {
                    *out++ = (i < count) ? digits[i] : '0';
                }
                // A point appears only when digits are left for it. 12.5 has the digits 125 and
                // exponent 1: "12" is out, and count - exponent - 1 leaves one digit, the 5. A
                // whole number ends without a point.
                if (exponent + 1 < count)
                {
                    *out++ = '.';
                    memcpy(out, digits + exponent + 1, static_cast<size_t>(count - exponent - 1));
                    out += count - exponent - 1;
                }
            }
        }
        else
        {
            *out++ = digits[0];
            // A single digit takes no point, so the result is "1e+020" and not "1.e+020".
            if (1 < count)
            {
                *out++ = '.';
                memcpy(out, digits + 1, static_cast<size_t>(count - 1));
                out += count - 1;
            }
            *out++ = 'e';
            *out++ = (exponent < 0) ? '-' : '+';
            // Three digits hold every exponent of a double, whose magnitude stays below 325.
            // Leading zeros are kept: 1.5e-7 becomes "1.5e-007".
            const int magnitude = (exponent < 0) ? -exponent : exponent;
            *out++ = static_cast<char>('0' + magnitude / 100);
            *out++ = static_cast<char>('0' + (magnitude / 10) % 10);
            *out++ = static_cast<char>('0' + magnitude % 10);
        }
        *out = '\0';
        const vireo_size_t length = static_cast<vireo_size_t>(out - out_buffer);
        // Both notations reach 24 characters at most. In exponent form that is sign, 17 digits,
        // point and "e-308"; in fixed form it is sign, "0.", four zeros and 17 digits. A smaller
        // SMALLEST_FIXED_EXPONENT would add a zero and outgrow the buffer.
        VIREO_ASSERT(length < FLOAT_BUFFER);
        return length;
    }

    template <typename T>
    std::string FloatToStdString(T in_value, vireo_uint16 in_precision)
    {
        // Sized to exactly what the writer demands, so its length test cannot fail here.
        char buffer[FLOAT_BUFFER];
        const vireo_size_t length =
            DoubleToCharArrayHelper(in_value, in_precision, buffer, sizeof(buffer));
        return std::string(buffer, length);
    }

    // Digit counts by comparison trees: no division on the integer-to-text
    // path.
    vireo_uint8 ComputeDecimalDigits(vireo_uint32 in_value)
    {
        // Zero counts as one digit. For 5000 the path is: at most 99999, above 99, not above 9999,
        // above 999, so 4.
        if (in_value <= 99999U)
        {
            if (in_value <= 99U)
            {
                return (in_value > 9U) ? 2 : 1;
            }
            if (in_value > 9999U)
            {
                return 5;
            }
            return (in_value > 999U) ? 4 : 3;
        }
        if (in_value <= 9999999U)
        {
            return (in_value > 999999U) ? 7 : 6;
        }
        if (in_value > 999999999U)
        {
            return 10;
        }
        return (in_value > 99999999U) ? 9 : 8;
    }

    vireo_uint8 ComputeDecimalDigits(vireo_uint64 in_value)
    {
        // Up to 4294967295 the 32-bit tree decides; beyond, each further
        // power of ten from 10^10 adds one digit.
        if (in_value <= 0xFFFFFFFFULL)
        {
            return ComputeDecimalDigits(static_cast<vireo_uint32>(in_value));
        }
        vireo_uint64 bound = 10000000000ULL;
        // Values here exceed 4294967295 and so have at least 10 digits. The last bound compared is
        // 10^19, which still fits; the multiplication after it wraps, but the loop ends before
        // that bound is used.
        for (vireo_uint8 digits = 10; digits < 20; ++digits, bound *= 10)
        {
            if (in_value < bound)
            {
                return digits;
            }
        }
        return 20;
    }

    // The decimal text of in_value at the end of a buffer of
    // UINTEGER_TEXT_LENGTH characters: the NUL at position 20, the digits
    // ending at 19. Returns the first digit.
    const vireo_size_t UINTEGER_TEXT_LENGTH = 21;

    template <typename U>
    char* UIntegerToString(U in_value, char* io_buffer)
    {
        char* const last = io_buffer + UINTEGER_TEXT_LENGTH - 2;
        last[1] = '\0';
        if (0 == in_value)
        {
            *last = '0';
            return last;
        }
        // The largest vireo_uint64 has 20 digits and fills positions 0 to 19, so the unchecked
        // writer stays within the buffer.
        return WriteDigits<U, false>(in_value, io_buffer, last);
    }
}

// ---- Buffer forms ----

char* NumberConverter::ConvertInt8ToString(vireo_int8 in_value, vireo_uint32 in_bufferLength,
                                           char* io_buffer)
{
    // In the buffer forms the returned pointer, not io_buffer, is where the text starts. A buffer
    // that is too short throws; 5 bytes hold every vireo_int8, since "-128" and its NUL are the
    // longest case.
    return CheckedToString(in_value, in_bufferLength, io_buffer, true);
}

char* NumberConverter::ConvertInt16ToString(vireo_int16 in_value, vireo_uint32 in_bufferLength,
                                            char* io_buffer)
{
    return CheckedToString(in_value, in_bufferLength, io_buffer, true);
}

char* NumberConverter::ConvertInt32ToString(vireo_int32 in_value, vireo_uint32 in_bufferLength,
                                            char* io_buffer)
{
    // 12 bytes hold every value. A shorter buffer still serves numbers that fit it, so success
    // depends on the value.
    return CheckedToString(in_value, in_bufferLength, io_buffer, true);
}

char* NumberConverter::ConvertInt64ToString(vireo_int64 in_value, vireo_uint32 in_bufferLength,
                                            char* io_buffer)
{
    // 21 bytes hold every value, the minimum with its sign included.
    return CheckedToString(in_value, in_bufferLength, io_buffer, true);
}

char* NumberConverter::ConvertUInt8ToString(vireo_uint8 in_value, vireo_uint32 in_bufferLength,
                                            char* io_buffer)
{
    return CheckedToString(in_value, in_bufferLength, io_buffer, true);
}

char* NumberConverter::ConvertUInt16ToString(vireo_uint16 in_value,
                                             vireo_uint32 in_bufferLength, char* io_buffer)
{
    return CheckedToString(in_value, in_bufferLength, io_buffer, true);
}

char* NumberConverter::ConvertUInt32ToString(vireo_uint32 in_value,
                                             vireo_uint32 in_bufferLength, char* io_buffer)
{
    return CheckedToString(in_value, in_bufferLength, io_buffer, true);
}

char* NumberConverter::ConvertUInt64ToString(vireo_uint64 in_value,
                                             vireo_uint32 in_bufferLength, char* io_buffer)
{
    return CheckedToString(in_value, in_bufferLength, io_buffer, true);
}

// ---- Standard-string forms ----

std::string NumberConverter::ConvertInt8ToString(vireo_int8 in_value)
{
    // The value is widened to a 32-bit integer on the way, so 65 gives the digits "65" and not the
    // character with that code.
    return IntegerToStdString(in_value);
}

std::string NumberConverter::ConvertInt16ToString(vireo_int16 in_value)
{
    return IntegerToStdString(in_value);
}

std::string NumberConverter::ConvertInt32ToString(vireo_int32 in_value)
{
    return IntegerToStdString(in_value);
}

std::string NumberConverter::ConvertInt64ToString(vireo_int64 in_value)
{
    return IntegerToStdString(in_value);
}

std::string NumberConverter::ConvertUInt8ToString(vireo_uint8 in_value)
{
    return IntegerToStdString(in_value);
}

std::string NumberConverter::ConvertUInt16ToString(vireo_uint16 in_value)
{
    return IntegerToStdString(in_value);
}

std::string NumberConverter::ConvertUInt32ToString(vireo_uint32 in_value)
{
    return IntegerToStdString(in_value);
}

std::string NumberConverter::ConvertUInt64ToString(vireo_uint64 in_value)
{
    char buffer[UINTEGER_TEXT_LENGTH];
    const char* first = UIntegerToString(in_value, buffer);
    // Counts from the first digit up to the NUL at position 20, which is left out.
    return std::string(first, (buffer + UINTEGER_TEXT_LENGTH - 1) - first);
}

std::string NumberConverter::ConvertIntNativeToString(vireo_signed_native in_value)
{
    // The width of the native type differs between platforms; widening to 64 bits gives one path
    // for all of them.
    return NativeToStdString(in_value);
}

std::string NumberConverter::ConvertUIntNativeToString(vireo_unsigned_native in_value)
{
    return NativeToStdString(in_value);
}

std::string NumberConverter::ConvertDouble32ToString(float in_value)
{
    // The parameter is a float in spite of the 64-bit sibling's naming pattern, and gets the
    // 9-digit precision: with 17, the text would show digits that a float does not determine.
    return FloatToStdString(in_value, FLOAT_PRECISION);
}

std::string NumberConverter::ConvertDouble64ToString(double in_value)
{
    return FloatToStdString(in_value, DOUBLE_PRECISION);
}

// ---- Wide-string forms: the narrow text through the narrow constructor ----

vireo_wstring NumberConverter::ConvertInt8ToWString(vireo_int8 in_value)
{
    return vireo_wstring(ConvertInt8ToString(in_value));
}

vireo_wstring NumberConverter::ConvertInt16ToWString(vireo_int16 in_value)
{
    return vireo_wstring(ConvertInt16ToString(in_value));
}

vireo_wstring NumberConverter::ConvertInt32ToWString(vireo_int32 in_value)
{
    return vireo_wstring(ConvertInt32ToString(in_value));
}

vireo_wstring NumberConverter::ConvertInt64ToWString(vireo_int64 in_value)
{
    return vireo_wstring(ConvertInt64ToString(in_value));
}

vireo_wstring NumberConverter::ConvertUInt8ToWString(vireo_uint8 in_value)
{
    return vireo_wstring(ConvertUInt8ToString(in_value));
}

vireo_wstring NumberConverter::ConvertUInt16ToWString(vireo_uint16 in_value)
{
    return vireo_wstring(ConvertUInt16ToString(in_value));
}

vireo_wstring NumberConverter::ConvertUInt32ToWString(vireo_uint32 in_value)
{
    return vireo_wstring(ConvertUInt32ToString(in_value));
}

vireo_wstring NumberConverter::ConvertUInt64ToWString(vireo_uint64 in_value)
{
    char buffer[UINTEGER_TEXT_LENGTH];
    const char* first = UIntegerToString(in_value, buffer);
    // The digits go straight into the wide string with their length and encoding, without a
    // std::string in between.
    return vireo_wstring(first, static_cast<vireo_int32>((buffer + UINTEGER_TEXT_LENGTH - 1) - first),
                         ENC_US_ASCII);
}

vireo_wstring NumberConverter::ConvertIntNativeToWString(vireo_signed_native in_value)
{
    return vireo_wstring(ConvertIntNativeToString(in_value));
}

vireo_wstring NumberConverter::ConvertUIntNativeToWString(vireo_unsigned_native in_value)
{
    return vireo_wstring(ConvertUIntNativeToString(in_value));
}

vireo_wstring NumberConverter::ConvertDouble32ToWString(float in_value)
{
    return vireo_wstring(ConvertDouble32ToString(in_value));
}

vireo_wstring NumberConverter::ConvertDouble64ToWString(double in_value)
{
    return vireo_wstring(ConvertDouble64ToString(in_value));
}

// ---- Character-array forms ----

vireo_size_t NumberConverter::ConvertDouble64ToCharArray(double in_value, char* out_buffer,
                                                         vireo_size_t in_bufferLen)
{
    // Unlike the integer buffer forms, the text starts at out_buffer, and the return value is its
    // length without the terminator.
    return DoubleToCharArrayHelper(in_value, DOUBLE_PRECISION, out_buffer, in_bufferLen);
}

vireo_size_t NumberConverter::ConvertDouble64ToCharArray(double in_value, char* out_buffer)
{
    // No length is known here, so FLOAT_BUFFER is passed and the length test always passes. The
    // caller must really supply that many bytes.
    return DoubleToCharArrayHelper(in_value, DOUBLE_PRECISION, out_buffer, FLOAT_BUFFER);
}

vireo_size_t NumberConverter::ConvertDouble32ToCharArray(float in_value, char* out_buffer,
                                                         vireo_size_t in_bufferLen)
{
    return DoubleToCharArrayHelper(in_value, FLOAT_PRECISION, out_buffer, in_bufferLen);
}

vireo_size_t NumberConverter::ConvertDouble32ToCharArray(float in_value, char* out_buffer)
{
    return DoubleToCharArrayHelper(in_value, FLOAT_PRECISION, out_buffer, FLOAT_BUFFER);
}

vireo_size_t NumberConverter::ConvertDouble64ToCharArrayWithPrecision(double in_value,
                                                                      vireo_uint16 in_precision,
                                                                      char* out_buffer,
                                                                      vireo_size_t in_bufferLen)
{
    // The caller's precision takes the place of the 17 digits and goes to dtoa3 as it is; the
    // buffer size demanded stays the same.
    return DoubleToCharArrayHelper(in_value, in_precision, out_buffer, in_bufferLen);
}

vireo_size_t NumberConverter::ConvertDouble32ToCharArrayWithPrecision(float in_value,
                                                                      vireo_uint16 in_precision,
                                                                      char* out_buffer,
                                                                      vireo_size_t in_bufferLen)
{
    return DoubleToCharArrayHelper(in_value, in_precision, out_buffer, in_bufferLen);
}

vireo_size_t NumberConverter::ConvertDouble64ToShortestCharArray(double in_value, char* out_buffer)
{
    // The buffer rule is that of the form without a length: FLOAT_BUFFER bytes from the caller.
    return ShortestToCharArray(in_value, out_buffer);
}

vireo_size_t NumberConverter::ConvertDouble32ToShortestCharArray(float in_value, char* out_buffer)
{
    return ShortestToCharArray(in_value, out_buffer);
}

// ---- NaN tests: bits only, no floating-point comparison ----

bool NumberConverter::IsNan(double in_value)
{
    // memcpy reads the bits without breaking the aliasing rules that a pointer cast would break.
    vireo_uint64 bits;
    memcpy(&bits, &in_value, sizeof(bits));
    // NaN has all exponent bits set and a fraction other than zero. 0x7FF8000000000000 passes,
    // while infinity, 0x7FF0000000000000, has a zero fraction and fails. The sign bit is in
    // neither mask, so a NaN of either sign counts.
    return (0x7FF0000000000000ULL == (bits & 0x7FF0000000000000ULL)) &&
           (0 != (bits & 0x000FFFFFFFFFFFFFULL));
}

bool NumberConverter::IsNan(float in_value)
{
    vireo_uint32 bits;
    memcpy(&bits, &in_value, sizeof(bits));
    // The same test on the float layout of 8 exponent and 23 fraction bits: 0x7FC00000 is a NaN,
    // 0x7F800000 is infinity.
    return (0x7F800000U == (bits & 0x7F800000U)) && (0 != (bits & 0x007FFFFFU));
}

// ---- The template face: writers and digit count ----

template <typename T>
char* NumberConverter::Int_And_Float_Impl<T>::ConvertToString(T in_value,
                                                              vireo_uint32 in_bufferLength,
                                                              char* io_buffer,
                                                              bool in_nullTerminate)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        // Floating types must be called with the flag false; it is not passed on to the writer.
        VIREO_ASSERT(!in_nullTerminate);
        DoubleToCharArrayHelper(in_value,
                                std::is_same<T, float>::value ? FLOAT_PRECISION : DOUBLE_PRECISION,
                                io_buffer, in_bufferLength);
        // Floating text starts at the front of the buffer, integer text at its end, so generic
        // callers should read from the returned pointer. The length of the floating text is
        // dropped here.
        return io_buffer;
    }
    else
    {
        // With in_nullTerminate false every byte is open to digits: 12345 fits into 5 bytes, but
        // the caller then has to work out the end from the buffer length.
        return CheckedToString(in_value, in_bufferLength, io_buffer, in_nullTerminate);
    }
}

template <typename T>
std::string NumberConverter::Int_And_Float_Impl<T>::ConvertToString(T in_value)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        return FloatToStdString(in_value,
                                std::is_same<T, float>::value ? FLOAT_PRECISION : DOUBLE_PRECISION);
    }
    else
    {
        return IntegerToStdString(in_value);
    }
}

template <typename T>
vireo_wstring NumberConverter::Int_And_Float_Impl<T>::ConvertToWString(T in_value)
{
    return vireo_wstring(ConvertToString(in_value));
}

template <typename T>
vireo_uint8 NumberConverter::Integer_Only_Impl<T>::GetNumberOfDigits(T in_value)
{
    typedef typename std::make_unsigned<T>::type U;
    U magnitude = static_cast<U>(in_value);
    if constexpr (std::is_signed<T>::value)
    {
        // Unsigned negation, so that the minimum has a magnitude too.
        if (in_value < 0)
        {
            // For a vireo_int8 of -128 the cast gives 128, and 0 - 128 cut back to 8 bits is 128
            // again, so the result is 3 digits. The sign is not counted.
            magnitude = static_cast<U>(U(0) - magnitude);
        }
    }
    // Types up to 32 bits share the 32-bit tree; only the 64-bit types need the other overload.
    if constexpr (sizeof(T) <= 4)
    {
        return ComputeDecimalDigits(static_cast<vireo_uint32>(magnitude));
    }
    else
    {
        return ComputeDecimalDigits(static_cast<vireo_uint64>(magnitude));
    }
}

// The template bodies are defined in this .cpp, so other translation units can link only to the
// types instantiated below. A new type needs its own line, placed after the definitions.
#define VIREO_NUMBER_CONVERTER_WRITERS(T)                                                        \
    template char* NumberConverter::Int_And_Float_Impl<T>::ConvertToString(T, vireo_uint32,     \
                                                                           char*, bool);         \
    template std::string NumberConverter::Int_And_Float_Impl<T>::ConvertToString(T);            \
    template vireo_wstring NumberConverter::Int_And_Float_Impl<T>::ConvertToWString(T);

// Kept apart from the writers because it is for integers only: std::make_unsigned does not accept
// float or double.
#define VIREO_NUMBER_CONVERTER_DIGITS(T)                                                         \
    template vireo_uint8 NumberConverter::Integer_Only_Impl<T>::GetNumberOfDigits(T);

VIREO_NUMBER_CONVERTER_WRITERS(vireo_int8)
VIREO_NUMBER_CONVERTER_WRITERS(vireo_int16)
VIREO_NUMBER_CONVERTER_WRITERS(vireo_int32)
VIREO_NUMBER_CONVERTER_WRITERS(vireo_int64)
VIREO_NUMBER_CONVERTER_WRITERS(vireo_uint8)
VIREO_NUMBER_CONVERTER_WRITERS(vireo_uint16)
VIREO_NUMBER_CONVERTER_WRITERS(vireo_uint32)
VIREO_NUMBER_CONVERTER_WRITERS(vireo_uint64)
VIREO_NUMBER_CONVERTER_WRITERS(float)
VIREO_NUMBER_CONVERTER_WRITERS(double)

VIREO_NUMBER_CONVERTER_DIGITS(vireo_int8)
VIREO_NUMBER_CONVERTER_DIGITS(vireo_int16)
VIREO_NUMBER_CONVERTER_DIGITS(vireo_int32)
VIREO_NUMBER_CONVERTER_DIGITS(vireo_int64)
VIREO_NUMBER_CONVERTER_DIGITS(vireo_uint8)
VIREO_NUMBER_CONVERTER_DIGITS(vireo_uint16)
VIREO_NUMBER_CONVERTER_DIGITS(vireo_uint32)
VIREO_NUMBER_CONVERTER_DIGITS(vireo_uint64)
}
}

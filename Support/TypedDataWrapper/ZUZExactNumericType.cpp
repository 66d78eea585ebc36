/*
 * Keeps a decimal number as m_sign * m_magnitude * 10^m_exponent and converts it to and from
 * integers, floating point, bytes, SQL_NUMERIC_STRUCT, text and sort keys. 123.45 is 12345 with
 * exponent -2; a scale is the negated exponent. Input methods fill these members and mark failure
 * in m_isInvalid, which arithmetic, comparison and output do not test, so a caller that suppresses
 * errors checks it first. Operations on unequal exponents scale a LargeInteger copy with
 * ScaleByPow10, which returns true on overflow. One number may have several forms, such as 1.5 and
 * 1.50.
 */
#include "Support/ZUZExactNumericType.h"

#include <sqltypes.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

#include <murmurhash.h>

#include "Support/IntegerSortKeyGetter.h"
#include "Support/QuotedValue.h"
#include "Support/NumberConverter.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // Bounds the exponent of parsed text in both directions, so that its negation still fits the
    // 16-bit scale returned by GetScale.
    constexpr vireo_int32 ZUZ_MAX_TEXT_EXPONENT = 32767;
    // Longest byte array SetBytes accepts. It is rounded up to whole words there: (55 + 3) / 4 =
    // 14.
    constexpr vireo_int16 ZUZ_MAX_BYTE_LENGTH = 55;
    // The struct holds 16 bytes. Any 38-digit number fits, since 10^38 is below 2^128, but a
    // 39-digit number may not.
    constexpr vireo_int32 ZUZ_STRUCT_MAX_DIGITS = 38;
    // The struct's scale is a signed byte, so 127 is its largest scale and -127 the lowest
    // exponent it can express.
    constexpr vireo_int32 ZUZ_STRUCT_MIN_EXPONENT = -127;
    // 17 significant digits are enough to tell any two doubles apart, as 9 are for floats, so
    // rounding to them keeps the input recoverable.
    constexpr vireo_uint16 ZUZ_DOUBLE_DIGITS = 17;
    // 449 bits in whole bytes: (449 + 7) / 8 = 57.
    constexpr vireo_int16 ZUZ_BYTES_FOR_135_DIGITS = 57;
    constexpr vireo_uint16 ZUZ_SINGLE_DIGITS = 9;
    // Digits, sign, "e", a signed 32-bit exponent and a NUL.
    constexpr vireo_uint32 ZUZ_SCIENTIFIC_SIZE = LargeInteger::WORD_ARRAY_SIZE * 10 + 16;
    // Room for the digits with a sign, a point or a pad digit, and the NUL that the digit writer
    // adds.
    constexpr vireo_uint32 ZUZ_CHAR_KEY_SIZE = ZUZExactNumericType::MAX_NUMERIC_DIGITS + 4;

    // One or two parameters: in_second may be null.
    [[noreturn]] void ThrowZuzError(SupportErrorType in_type, const vireo_wstring& in_first,
                                    const wchar_t* in_second)
    {
        std::vector<vireo_wstring> params;
        params.push_back(in_first);
        if (nullptr != in_second)
        {
            params.push_back(vireo_wstring(in_second));
        }
        VIREO_THROW(SupportException(SupportError(in_type), params));
    }

    // The text of a value that does not convert, cut to what a message quotes.
    vireo_wstring QuotedText(const char* in_text, vireo_uint32 in_length)
    {
        const std::string quoted = QuotedValue::Cut(in_text, in_length);
        // A null text is quoted as an empty string, so the error for null input is built like the
        // others.
        return (nullptr == in_text) ? vireo_wstring()
                                    : vireo_wstring(quoted.data(), static_cast<vireo_int32>(quoted.size()));
    }

    [[noreturn]] void ThrowZuzStringError(const char* in_text, vireo_uint32 in_length)
    {
        ThrowZuzError(VE_ERR_ZUZ_NUMERIC_STRING, QuotedText(in_text, in_length), L"ToString");
    }

    inline bool ZuzIsDigit(char in_char)
    {
        // Compares character codes directly, so the locale has no influence and a negative char is
        // simply not a digit.
        return ('0' <= in_char) && (in_char <= '9');
    }

    // Negates in unsigned arithmetic, where wrapping is defined. For -128 the cast gives 2^64 -
    // 128, and 0 minus that is 128. Negating the signed value first would overflow for the 64-bit
    // minimum.
    template <typename T>
    vireo_uint64 ZuzAbs(T in_value)
    {
        // Exact for the minimum of each type as well.
        return (in_value < 0) ? (0ULL - static_cast<vireo_uint64>(in_value))
                              : static_cast<vireo_uint64>(in_value);
    }

    // Rounds io_value to at most in_digits significant digits (half away
    // from zero) and returns the power of ten that was taken out.
    vireo_int32 ZuzRoundToDigits(LargeInteger& io_value, vireo_uint16 in_digits)
    {
        // Example with 99995 and four digits: one digit too many, so it is rounded to 10000, which
        // has five digits again; the second pass gives 1000. The result is 2, and 1000 * 10^2
        // equals the rounded 100000. The caller must add the returned power to its exponent.
        vireo_int32 dropped = 0;
        for (;;)
        {
            const vireo_int32 excess = static_cast<vireo_int32>(io_value.DigitCount()) - in_digits;
            if (excess <= 0)
            {
                return dropped;
            }
            // A carry such as 99..95 -> 100..0 adds a digit: the second round
            // only drops a zero.
            io_value.ScaleByPow10AndRound(-excess);
            dropped += excess;
        }
    }

    bool ZuzIsNonZero(const LargeInteger& in_value)
    {
        // Zero is a word count of 0, so the words need not be read. This relies on magnitudes
        // having no leading zero words.
        return 0 != in_value.GetWordCount();
    }
}

    // ---- Construction ---------------------------------------------------

    ZUZExactNumericType::ZUZExactNumericType()
        : m_exponent(0), m_magnitude(), m_sign(1), m_isInvalid(false)
    {
    }

    // The words are least significant first. The scale is negated into the exponent, so 12345 with
    // scale 2 is 123.45, and a negative scale multiplies by a power of ten. Only the sign of
    // in_signHint counts; 0 means positive.
    ZUZExactNumericType::ZUZExactNumericType(const vireo_uint32* in_words,
                                             vireo_uint16 in_wordCount, vireo_int32 in_scale,
                                             vireo_int16 in_signHint)
        : m_exponent(-in_scale),
          m_magnitude(in_words, in_wordCount),
          m_sign((in_signHint < 0) ? -1 : 1),
          m_isInvalid(false)
    {
    }

// An unsigned value cannot carry a sign, so the caller supplies a hint. The one-argument form
// means scale 0 and positive. Assignment builds a new object first, so the old exponent, sign and
// invalid flag are all replaced.
#define VIREO_ZUZ_UNSIGNED_CONSTRUCTORS(TYPE)                                                      \
    ZUZExactNumericType::ZUZExactNumericType(TYPE in_value, vireo_int32 in_scale,                 \
                                             vireo_int16 in_signHint)                             \
        : m_exponent(-in_scale),                                                                   \
          m_magnitude(static_cast<unsigned long long>(in_value)),                                 \
          m_sign((in_signHint < 0) ? -1 : 1),                                                      \
          m_isInvalid(false)                                                                       \
    {                                                                                              \
    }                                                                                              \
    ZUZExactNumericType::ZUZExactNumericType(TYPE in_value)                                        \
        : ZUZExactNumericType(in_value, 0, 1)                                                      \
    {                                                                                              \
    }                                                                                              \
    ZUZExactNumericType& ZUZExactNumericType::operator=(TYPE in_value)                             \
    {                                                                                              \
        return *this = ZUZExactNumericType(in_value);                                              \
    }

// The sign comes from the value itself, and ZuzAbs makes the magnitude right for the smallest
// value of each type too. No sign hint is needed, so the scaled constructor has one parameter less
// than the unsigned one.
#define VIREO_ZUZ_SIGNED_CONSTRUCTORS(TYPE)                                                        \
    ZUZExactNumericType::ZUZExactNumericType(TYPE in_value, vireo_int32 in_scale)                  \
        : m_exponent(-in_scale),                                                                   \
          m_magnitude(static_cast<unsigned long long>(ZuzAbs(in_value))),                          \
          m_sign((in_value < 0) ? -1 : 1),                                                         \
          m_isInvalid(false)                                                                       \
    {                                                                                              \
    }                                                                                              \
    ZUZExactNumericType::ZUZExactNumericType(TYPE in_value) : ZUZExactNumericType(in_value, 0)     \
    {                                                                                              \
    }                                                                                              \
    ZUZExactNumericType& ZUZExactNumericType::operator=(TYPE in_value)                             \
    {                                                                                              \
        return *this = ZUZExactNumericType(in_value);                                              \
    }

    // Each width gets its own overload, so an argument of one of these exact types is matched
    // without a conversion or an ambiguous call.
    VIREO_ZUZ_UNSIGNED_CONSTRUCTORS(vireo_uint64)
    VIREO_ZUZ_UNSIGNED_CONSTRUCTORS(vireo_uint32)
    VIREO_ZUZ_UNSIGNED_CONSTRUCTORS(vireo_uint16)
    VIREO_ZUZ_UNSIGNED_CONSTRUCTORS(vireo_uint8)
    VIREO_ZUZ_SIGNED_CONSTRUCTORS(vireo_int64)
    VIREO_ZUZ_SIGNED_CONSTRUCTORS(vireo_int32)
    VIREO_ZUZ_SIGNED_CONSTRUCTORS(vireo_int16)
    VIREO_ZUZ_SIGNED_CONSTRUCTORS(vireo_int8)

#undef VIREO_ZUZ_UNSIGNED_CONSTRUCTORS
#undef VIREO_ZUZ_SIGNED_CONSTRUCTORS

    ZUZExactNumericType::ZUZExactNumericType(double in_value) : ZUZExactNumericType()
    {
        // Does not throw for infinity or NaN; the new object is then flagged invalid.
        FromDouble(in_value);
    }

    ZUZExactNumericType::ZUZExactNumericType(float in_value) : ZUZExactNumericType()
    {
        FromSingle(in_value);
    }

    ZUZExactNumericType& ZUZExactNumericType::operator=(const double& in_value)
    {
        // Assigning a double clears an earlier invalid flag, because SetFromIeee starts with a
        // Reset.
        FromDouble(in_value);
        return *this;
    }

    ZUZExactNumericType& ZUZExactNumericType::operator=(const float& in_value)
    {
        FromSingle(in_value);
        return *this;
    }

    // Errors are thrown here, since there is no flag argument to suppress them. A null pointer is
    // accepted only together with length 0.
    ZUZExactNumericType::ZUZExactNumericType(const unsigned char* in_bytes, vireo_int16 in_length,
                                             bool in_isPositive, vireo_int16 in_scale)
        : ZUZExactNumericType()
    {
        Set(in_bytes, in_length, in_isPositive, in_scale, true);
    }

    ZUZExactNumericType::ZUZExactNumericType(const tagSQL_NUMERIC_STRUCT& in_struct)
        : ZUZExactNumericType()
    {
        Set(in_struct, true);
    }

    ZUZExactNumericType::ZUZExactNumericType(const tagSQL_NUMERIC_STRUCT& in_struct,
                                             vireo_int16 in_scale)
        : ZUZExactNumericType()
    {
        // The given scale replaces the one in the struct, which is not read.
        Set(in_struct, in_scale, true);
    }

    ZUZExactNumericType::ZUZExactNumericType(const char* in_text, vireo_uint32 in_length,
                                             bool in_throwOnError)
        : ZUZExactNumericType()
    {
        SetText(in_text, in_length, in_throwOnError);
    }

    ZUZExactNumericType::ZUZExactNumericType(const char* in_text, bool in_throwOnError)
        : ZUZExactNumericType()
    {
        Set(in_text, in_throwOnError);
    }

    ZUZExactNumericType::ZUZExactNumericType(const std::string& in_text, bool in_throwOnError)
        : ZUZExactNumericType()
    {
        Set(in_text, in_throwOnError);
    }

    // The default constructor matters here: if converting the text to narrow characters fails with
    // errors suppressed, Set touches nothing but the invalid flag, and the other members keep
    // their default zero.
    ZUZExactNumericType::ZUZExactNumericType(const vireo_wstring& in_text, bool in_throwOnError)
        : ZUZExactNumericType()
    {
        Set(in_text, in_throwOnError);
    }

    void ZUZExactNumericType::Reset()
    {
        // Gives the plain zero: exponent 0, positive, valid. Methods that fill the object step by
        // step begin here so that nothing of the old value stays behind.
        m_exponent = 0;
        m_magnitude.Clear();
        m_sign = 1;
        m_isInvalid = false;
    }

    // Replaces all four members together and clears the invalid flag, so it is to be called only
    // once the new value is fully known.
    void ZUZExactNumericType::SetMagnitude(const LargeInteger& in_magnitude,
                                           vireo_int32 in_exponent, vireo_int8 in_sign)
    {
        m_magnitude = in_magnitude;
        m_exponent = in_exponent;
        m_sign = in_sign;
        m_isInvalid = false;
    }

    // ---- Floating point in ----------------------------------------------

    void ZUZExactNumericType::SetFromIeee(vireo_uint64 in_bits, vireo_uint32 in_fractionBits,
                                          vireo_uint32 in_exponentBits, vireo_uint16 in_digits)
    {
        // Splits the bit pattern into sign, biased exponent and fraction, rebuilds the exact
        // binary value and rounds it to in_digits decimal digits. The double 0.1 becomes
        // 10000000000000001 with exponent -17, not 1 with exponent -1, because its stored value is
        // slightly above 0.1.
        Reset();
        const vireo_uint32 maxBiased = (1U << in_exponentBits) - 1;
        // Half of the largest biased exponent, rounded down: 2047 gives 1023 for double, 255 gives
        // 127 for float.
        const vireo_int32 bias = static_cast<vireo_int32>(maxBiased >> 1);
        const vireo_uint32 biased =
            static_cast<vireo_uint32>(in_bits >> in_fractionBits) & maxBiased;
        const vireo_uint64 fraction = in_bits & ((1ULL << in_fractionBits) - 1);
        if (maxBiased == biased)
        {
            // Infinities and NaNs have no exact value.
            m_isInvalid = true;
            return;
        }
        // Both zeros end here, before the sign is read, so -0.0 becomes a plain positive zero.
        if ((0 == biased) && (0 == fraction))
        {
            return;
        }
        // The exact binary value: subnormals scale the fraction alone.
        const vireo_uint64 mantissa =
            (0 == biased) ? fraction : (fraction | (1ULL << in_fractionBits));
        // The mantissa is read as an integer, hence the extra subtraction of the fraction width.
        // For 0.5 as a double this is 1022 - 1023 - 52 = -53, and 2^52 * 2^-53 = 0.5. Subnormals
        // use the exponent of biased value 1.
        const vireo_int32 pow2 = ((0 == biased) ? 1 : static_cast<vireo_int32>(biased)) - bias -
                                 static_cast<vireo_int32>(in_fractionBits);
        LargeInteger magnitude;
        vireo_int32 exponent =
            magnitude.SetValueScaleByPow2(mantissa, static_cast<vireo_int16>(pow2));
        // Digits rounded away make the magnitude smaller by powers of ten, which the exponent has
        // to regain.
        exponent += ZuzRoundToDigits(magnitude, in_digits);
        // Shifting out fraction and exponent leaves the sign bit alone. A float arrives widened
        // with zero upper bits, so the same test works for it.
        const bool negative = 0 != (in_bits >> (in_fractionBits + in_exponentBits));
        SetMagnitude(magnitude, exponent, negative ? -1 : 1);
    }

    void ZUZExactNumericType::FromDouble(double in_value)
    {
        vireo_uint64 bits = 0;
        // Copies the bit pattern; reading the double through an integer pointer would break the
        // aliasing rules.
        std::memcpy(&bits, &in_value, sizeof(bits));
        // 52 fraction bits and 11 exponent bits are the IEEE double layout.
        SetFromIeee(bits, 52, 11, ZUZ_DOUBLE_DIGITS);
    }

    void ZUZExactNumericType::FromSingle(float in_value)
    {
        vireo_uint32 bits = 0;
        std::memcpy(&bits, &in_value, sizeof(bits));
        // 23 fraction bits and 8 exponent bits are the IEEE single layout.
        SetFromIeee(bits, 23, 8, ZUZ_SINGLE_DIGITS);
    }

    // ---- Bytes and SQL_NUMERIC_STRUCT in --------------------------------

    void ZUZExactNumericType::SetBytes(const unsigned char* in_bytes, vireo_int16 in_length,
                                       bool in_isPositive, vireo_int16 in_scale)
    {
        // Both length tests must come before the loop, because the length decides how far the
        // local word array is written.
        if (in_length < 0)
        {
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_RANGE, vireo_wstring("Negative value length"), L"Set");
        }
        if (in_length > ZUZ_MAX_BYTE_LENGTH)
        {
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_RANGE, vireo_wstring("Value length out-of-range"),
                          L"Set");
        }
        // Length 0 may come with a null pointer and yields zero.
        VIREO_ASSERT((0 == in_length) || (nullptr != in_bytes));
        vireo_uint32 words[LargeInteger::WORD_ARRAY_SIZE] = {};
        for (vireo_int16 i = 0; i < in_length; ++i)
        {
            // Bytes are least significant first and are assembled by shifts, so the byte order of
            // the machine does not matter. The bytes 0x39, 0x30 give 0x3039 = 12345, which with
            // scale 2 is 123.45.
            words[i / 4] |= static_cast<vireo_uint32>(in_bytes[i]) << (8 * (i % 4));
        }
        // A partly filled last word counts as a full one: 5 bytes need (5 + 3) / 4 = 2 words, the
        // upper bytes being zero from the array's initialization.
        SetMagnitude(LargeInteger(words, static_cast<vireo_uint16>((in_length + 3) / 4)), -in_scale,
                     in_isPositive ? 1 : -1);
    }

    void ZUZExactNumericType::Set(const unsigned char* in_bytes, vireo_int16 in_length,
                                  bool in_isPositive, vireo_int16 in_scale, bool in_throwOnError)
    {
        try
        {
            // SetBytes writes the members only after its checks, so a rejected length leaves the
            // old number in place, marked invalid.
            SetBytes(in_bytes, in_length, in_isPositive, in_scale);
        }
        catch (...)
        {
            m_isInvalid = true;
            if (in_throwOnError)
            {
                throw;
            }
        }
    }

    void ZUZExactNumericType::Set(const tagSQL_NUMERIC_STRUCT& in_struct, bool in_throwOnError)
    {
        Set(in_struct, in_struct.scale, in_throwOnError);
    }

    void ZUZExactNumericType::Set(const tagSQL_NUMERIC_STRUCT& in_struct, vireo_int16 in_scale,
                                  bool in_throwOnError)
    {
        // The struct uses sign 1 for positive, and any other value is taken as negative. All 16
        // value bytes are read; the struct's precision field is not consulted.
        Set(in_struct.val, SQL_MAX_NUMERIC_LEN, 1 == in_struct.sign, in_scale, in_throwOnError);
    }

    // ---- Text in ----------------------------------------------------------

    void ZUZExactNumericType::ParseText(const char* in_text, vireo_uint32 in_length)
    {
        // Accepts an optional sign, digits with at most one point, and an optional exponent. 1.5e3
        // gives the digits 15 and the exponent -1 + 3 = 2, so 1500. Errors are thrown, and SetText
        // turns them into the invalid flag, so a half-parsed state is never left looking valid.
        Reset();
        if ((nullptr == in_text) || (0 == in_length))
        {
            ThrowZuzStringError(in_text, in_length);
        }
        vireo_uint32 pos = 0;
        if (('-' == in_text[0]) || ('+' == in_text[0]))
        {
            m_sign = ('-' == in_text[0]) ? -1 : 1;
            ++pos;
            // A sign with nothing after it is accepted and leaves the magnitude at zero.
            if (pos == in_length)
            {
                return;
            }
        }

        // The significant digits, from the first non-zero one; only the
        // first MAX_NUMERIC_DIGITS + 1 are kept, more is an error anyway.
        char digits[MAX_NUMERIC_DIGITS + 1];
        // Counts digits from the first non-zero one, including digits past the end of the buffer,
        // so the later range check sees the true number.
        vireo_uint32 digitCount = 0;
        // Position of the last non-zero digit, needed to split trailing zeros off an integer.
        vireo_uint32 digitsToLastNonZero = 0;
        vireo_uint32 fractionLength = 0;
        bool seenZero = false;
        bool seenPoint = false;
        for (; pos < in_length; ++pos)
        {
            const char c = in_text[pos];
            if ('.' == c)
            {
                if (seenPoint)
                {
                    ThrowZuzStringError(in_text, in_length);
                }
                seenPoint = true;
                continue;
            }
            if (!ZuzIsDigit(c))
            {
                break;
            }
            // Must come before leading zeros are skipped: in 0.05 the zero after the point still
            // counts, which gives digit 5 with exponent -2.
            if (seenPoint)
            {
                ++fractionLength;
            }
            // Leading zeros are not stored, but one of them is enough to make the text a number.
            if ((0 == digitCount) && ('0' == c))
            {
                seenZero = true;
                continue;
            }
            // Digits that do not fit are counted but not stored. No later step reads beyond the
            // buffer, because the digit limit is checked before the digits are used.
            if (digitCount < sizeof(digits))
            {
                digits[digitCount] = c;
            }
            ++digitCount;
            if ('0' != c)
            {
                digitsToLastNonZero = digitCount;
            }
        }

        // Catches text without any digit, such as a lone point or a letter at the start.
        if ((0 == digitCount) && !seenZero)
        {
            ThrowZuzStringError(in_text, in_length);
        }
        vireo_int64 exponent = 0;
        // 1500 becomes 15 with exponent 2, so a 1 followed by 200 zeros needs a single digit and
        // passes the limit below. Text with a point keeps its zeros: 1.50 stays 150 with exponent
        // -2 and prints as 1.50 again.
        if (!seenPoint)
        {
            // An integer keeps its trailing zeros in the exponent.
            exponent = digitCount - digitsToLastNonZero;
            digitCount = digitsToLastNonZero;
        }
        // Comes after trailing zeros of an integer were split off, since those do not use up
        // digits.
        if (digitCount > static_cast<vireo_uint32>(MAX_NUMERIC_DIGITS))
        {
            m_isInvalid = true;
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_RANGE, QuotedText(in_text, in_length), L"ToString");
        }
        if (fractionLength > static_cast<vireo_uint32>(ZUZ_MAX_TEXT_EXPONENT))
        {
            ThrowZuzStringError(in_text, in_length);
        }
        // For a zero such as 0.000 this sets the exponent to -3, so the three fraction digits are
        // remembered.
        exponent -= fractionLength;

        if (pos < in_length)
        {
            // Characters after the exponent letter. The digit loop stopped at pos, so pos is
            // inside the text and the subtraction cannot wrap; 0 means that nothing follows the
            // letter.
            const vireo_uint32 restLength = in_length - pos - 1;
            if ((('E' != in_text[pos]) && ('e' != in_text[pos])) || (0 == restLength))
            {
                ThrowZuzStringError(in_text, in_length);
            }
            vireo_int16 written = 0;
            try
            {
                written = NumberConverter::ConvertStringToInt16(in_text + pos + 1, restLength, true);
            }
            catch (const ErrorException&)
            {
                // A bad exponent is reported as an error in the whole text, so the message quotes
                // what the caller passed.
                ThrowZuzStringError(in_text, in_length);
            }
            exponent += written;
        }
        // The sum is checked, not the written exponent alone, because fraction digits and trailing
        // zeros shift it. The 64-bit type keeps the sum itself from overflowing.
        if ((exponent > ZUZ_MAX_TEXT_EXPONENT) || (exponent < -ZUZ_MAX_TEXT_EXPONENT))
        {
            ThrowZuzStringError(in_text, in_length);
        }

        // A zero has no digits to convert and keeps the magnitude cleared by Reset.
        if (0 != digitCount)
        {
            m_magnitude.FromString(digits, static_cast<vireo_int32>(digitCount));
        }
        m_exponent = static_cast<vireo_int32>(exponent);
    }

    void ZUZExactNumericType::SetText(const char* in_text, vireo_uint32 in_length,
                                      bool in_throwOnError)
    {
        try
        {
            ParseText(in_text, in_length);
        }
        catch (...)
        {
            // Set on each failure, also when the error goes on to the caller, so an object that is
            // kept after a caught error is still marked.
            m_isInvalid = true;
            if (in_throwOnError)
            {
                throw;
            }
        }
    }

    void ZUZExactNumericType::Set(const char* in_text, vireo_uint32 in_length,
                                  bool in_throwOnError)
    {
        SetText(in_text, in_length, in_throwOnError);
    }

    void ZUZExactNumericType::Set(const char* in_text, bool in_throwOnError)
    {
        SetText(in_text,
                (nullptr == in_text) ? 0 : static_cast<vireo_uint32>(std::strlen(in_text)),
                in_throwOnError);
    }

    void ZUZExactNumericType::Set(const std::string& in_text, bool in_throwOnError)
    {
        SetText(in_text.data(), static_cast<vireo_uint32>(in_text.size()), in_throwOnError);
    }

    void ZUZExactNumericType::Set(const vireo_wstring& in_text, bool in_throwOnError)
    {
        std::string narrow;
        try
        {
            // Converting to UTF-8 can fail before there is any text to parse, so it needs its own
            // handler with the same outcome as SetText.
            narrow = in_text.GetAsAnsiString(ENC_UTF8);
        }
        catch (...)
        {
            m_isInvalid = true;
            if (in_throwOnError)
            {
                throw;
            }
            return;
        }
        Set(narrow, in_throwOnError);
    }

    void ZUZExactNumericType::FromString(const char* in_text, vireo_uint32 in_length)
    {
        SetText(in_text, in_length, true);
    }

    void ZUZExactNumericType::FromString(const std::string& in_text)
    {
        Set(in_text, true);
    }

    // ---- Queries ----------------------------------------------------------

    bool ZUZExactNumericType::IsValidImage(const void* in_image, ZUZExactNumericType& out_value)
    {
        // The image is the record itself, on both builds.
        static_assert(68 == sizeof(ZUZExactNumericType), "exact numeric record");
        // The checks below read members at fixed places of a raw record, so a changed member order
        // must stop the build.
        static_assert(0 == offsetof(ZUZExactNumericType, m_exponent), "exponent first");
        static_assert(4 == offsetof(ZUZExactNumericType, m_magnitude), "magnitude after it");
        static_assert(64 == offsetof(ZUZExactNumericType, m_sign), "sign byte");
        static_assert(65 == offsetof(ZUZExactNumericType, m_isInvalid), "invalid flag byte");
        const unsigned char* image = static_cast<const unsigned char*>(in_image);
        // Looks at the raw byte, since a bool holding something other than 0 or 1 must not be read
        // as a bool. It comes before the copy for that reason.
        if (0 != image[offsetof(ZUZExactNumericType, m_isInvalid)])
        {
            return false;
        }
        ZUZExactNumericType value;
        // Works on a copy, so the image needs no alignment and out_value stays untouched until
        // each check has passed.
        memcpy(static_cast<void*>(&value), image, sizeof(value));
        const vireo_uint16 count = value.m_magnitude.GetWordCount();
        // The word count is checked before it is used as an index below. The exponent limits,
        // -32767 to 32768, are those whose negation fits a 16-bit scale.
        if (((1 != value.m_sign) && (-1 != value.m_sign)) || (count > LargeInteger::WORD_ARRAY_SIZE) ||
            (value.m_exponent < -INT16_MAX) || (value.m_exponent > -static_cast<vireo_int32>(INT16_MIN)))
        {
            return false;
        }
        const vireo_uint32* words = value.m_magnitude.GetWords();
        // The top used word must not be zero, because the zero test and the digit count depend on
        // an exact word count.
        if ((0 != count) && (0 == words[count - 1]))
        {
            return false;
        }
        // Unused words must be zero, so that one number has one magnitude image.
        for (vireo_uint16 i = count; i < LargeInteger::WORD_ARRAY_SIZE; ++i)
        {
            if (0 != words[i])
            {
                return false;
            }
        }
        if (value.m_magnitude.DigitCount() > MAX_NUMERIC_DIGITS)
        {
            return false;
        }
        // Written only here, at the end, so a rejected image leaves the caller's value as it was.
        memcpy(static_cast<void*>(&out_value), &value, sizeof(value));
        return true;
    }

    vireo_int16 ZUZExactNumericType::GetScale() const
    {
        // Negative for values kept with a positive exponent: 1500 parsed from text is 15 with
        // exponent 2 and has scale -2.
        return static_cast<vireo_int16>(-m_exponent);
    }

    vireo_int32 ZUZExactNumericType::GetPrecision() const
    {
        // Counts the digits of the written-out number. 15 with exponent 2 has 2 + 2 = 4, 1.25 has
        // 3, and 0.005 has 3 because the zeros after the point count although the magnitude has
        // one digit.
        const vireo_int32 digits = m_magnitude.DigitCount();
        if (m_exponent >= 0)
        {
            return digits + m_exponent;
        }
        return (digits > -m_exponent) ? digits : -m_exponent;
    }

    bool ZUZExactNumericType::IsZero() const
    {
        return 0 == m_magnitude.GetWordCount();
    }

    bool ZUZExactNumericType::IsPositive() const
    {
        // Zero counts as positive whatever its sign member says; a subtraction can leave a zero
        // with sign -1.
        return (m_sign > 0) || IsZero();
    }

    bool ZUZExactNumericType::HasFraction() const
    {
        // A negative exponent alone is not enough: 2.00 is 200 with exponent -2 and has remainder
        // 0, while 2.50 leaves 50.
        if (m_exponent >= 0)
        {
            return false;
        }
        LargeInteger remainder;
        LargeInteger integer(m_magnitude);
        integer.ScaleByPow10(m_exponent, &remainder);
        return ZuzIsNonZero(remainder);
    }

    bool ZUZExactNumericType::IntegerPart(LargeInteger& out_integer) const
    {
        // Gives the magnitude of the integer part, cut toward zero and without the sign: -1.9
        // gives 1, and 15 with exponent 2 gives 1500. It returns false when scaling up overflows,
        // and out_integer is then not to be used.
        out_integer = m_magnitude;
        if (0 == m_exponent)
        {
            return true;
        }
        return !out_integer.ScaleByPow10(m_exponent);
    }

    bool ZUZExactNumericType::IsMagnitudeLessthan1() const
    {
        LargeInteger integer;
        // A failed IntegerPart means a very large number, so the answer is false in that case too.
        return IntegerPart(integer) && !ZuzIsNonZero(integer);
    }

    // Returns the fraction as an integer with in_digits digits and without the sign. 1.25 with
    // three digits gives 250; with one digit it gives 2 and out_truncated is set.
    vireo_uint32 ZUZExactNumericType::GetFraction(bool& out_truncated, bool& out_outOfRange,
                                                  vireo_uint16 in_digits) const
    {
        out_truncated = false;
        out_outOfRange = false;
        if (m_exponent >= 0)
        {
            return 0;
        }
        // The fraction digits: the magnitude modulo 10^scale.
        LargeInteger fraction;
        LargeInteger integer(m_magnitude);
        integer.ScaleByPow10(m_exponent, &fraction);
        // Digits wanted minus digits present: for 1.25 and three digits, 3 - 2 = 1, so the
        // fraction is multiplied by ten.
        const vireo_int32 shift = static_cast<vireo_int32>(in_digits) + m_exponent;
        if (shift < 0)
        {
            LargeInteger dropped;
            fraction.ScaleByPow10(shift, &dropped);
            // Just non-zero lost digits count as truncation: cutting 1.20 to one digit loses
            // nothing.
            out_truncated = ZuzIsNonZero(dropped);
        }
        else if ((shift > 0) && fraction.ScaleByPow10(shift))
        {
            out_outOfRange = true;
            return 0;
        }
        const vireo_uint32 result = fraction.GetUInt32(out_outOfRange);
        // A fraction too large for 32 bits returns 0 with the flag, not its low bits.
        return out_outOfRange ? 0 : result;
    }

    vireo_uint32 ZUZExactNumericType::GetByteCount() const
    {
        // Whole words, so a small number such as 5 reports 4 bytes, and zero reports 0.
        return 4U * m_magnitude.GetWordCount();
    }

    bool ZUZExactNumericType::GetByteArray(vireo_uint32* out_words, vireo_uint64& io_size) const
    {
        return m_magnitude.CopyTo(out_words, io_size);
    }

    vireo_int16 ZUZExactNumericType::ComputeMaximumNumberBytesForPrecision(vireo_uint16 in_precision)
    {
        // Precisions beyond the largest one handled get -1, which callers must test before using
        // the result as a size.
        if (in_precision > MAX_NUMERIC_DIGITS + 1)
        {
            return -1;
        }
        if (0 == in_precision)
        {
            return 1;
        }
        if (MAX_NUMERIC_DIGITS + 1 == in_precision)
        {
            // 10^135 needs 449 bits, more than a magnitude holds.
            return ZUZ_BYTES_FOR_135_DIGITS;
        }
        // The bit length of 10^p, in whole bytes.
        const LargeInteger& power = LargeInteger::s_powersOfTen[in_precision - 1];
        const vireo_uint16 words = power.GetWordCount();
        vireo_uint32 top = power.GetWords()[words - 1];
        vireo_int32 bits = 32 * (words - 1);
        // Adds the bits of the top word to the 32 of each full word below it.
        while (0 != top)
        {
            ++bits;
            top >>= 1;
        }
        return static_cast<vireo_int16>((bits + 7) / 8);
    }

    void ZUZExactNumericType::Validate(const void* /* in_unused */, const void* in_data,
                                       vireo_uint32 in_length)
    {
        VIREO_ASSERT(in_data);
        VIREO_ASSERT(sizeof(ZUZExactNumericType) == in_length);
        ZUZExactNumericType raw;
        // Copies the record first, since in_data is a plain pointer with no promise of alignment.
        std::memcpy(static_cast<void*>(&raw), in_data, sizeof(raw));
        // Tests just the word count and the sign. IsValidImage is the stricter check, which also
        // covers exponent, digit count and unused words.
        if ((raw.m_magnitude.GetWordCount() > LargeInteger::WORD_ARRAY_SIZE) ||
            ((1 != raw.m_sign) && (-1 != raw.m_sign)))
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_NUMERIC)));
        }
    }

    // ---- Integers out -----------------------------------------------------

    void ZUZExactNumericType::ThrowRange(const wchar_t* in_target) const
    {
        // Quotes the number itself in the message, together with the name of the type it did not
        // fit.
        ThrowZuzError(VE_ERR_ZUZ_NUMERIC_RANGE, vireo_wstring(ToString(true)), in_target);
    }

    // Turns a getter that reports through a flag into one that throws. The integer getters share a
    // name with their throwing form, so naming T explicitly picks the overload that takes the
    // flag.
    template <typename T>
    T ZUZExactNumericType::GetOrThrow(T (ZUZExactNumericType::*in_getter)(bool&) const,
                                      const wchar_t* in_target) const
    {
        bool outOfRange = false;
        const T result = (this->*in_getter)(outOfRange);
        if (outOfRange)
        {
            ThrowRange(in_target);
        }
        return result;
    }

// Creates a pair of getters: one reports through a flag, the other throws. A fraction is cut
// toward zero, so -1.9 gives -1. Zero returns at once, so its exponent cannot cause an overflow.
// The sign goes along with the magnitude because 128 fits an int8 only when it is negative.
#define VIREO_ZUZ_SIGNED_GETTER(NAME, TYPE, TARGET)                                                \
    TYPE ZUZExactNumericType::NAME(bool& out_outOfRange) const                                     \
    {                                                                                              \
        out_outOfRange = false;                                                                    \
        LargeInteger integer;                                                                      \
        if (IsZero())                                                                              \
        {                                                                                          \
            return 0;                                                                              \
        }                                                                                          \
        if (!IntegerPart(integer))                                                                 \
        {                                                                                          \
            out_outOfRange = true;                                                                 \
            return 0;                                                                              \
        }                                                                                          \
        return integer.NAME(m_sign < 0, out_outOfRange);                                           \
    }                                                                                              \
    TYPE ZUZExactNumericType::NAME() const                                                         \
    {                                                                                              \
        return GetOrThrow<TYPE>(&ZUZExactNumericType::NAME, TARGET);                               \
    }

// A negative number is out of range only if its integer part is non-zero: -0.5 gives 0 without the
// flag, -1 sets it. The order in the condition matters, since integer is meaningful only when
// IntegerPart succeeded.
#define VIREO_ZUZ_UNSIGNED_GETTER(NAME, TYPE, TARGET)                                              \
    TYPE ZUZExactNumericType::NAME(bool& out_outOfRange) const                                     \
    {                                                                                              \
        out_outOfRange = false;                                                                    \
        LargeInteger integer;                                                                      \
        if (IsZero())                                                                              \
        {                                                                                          \
            return 0;                                                                              \
        }                                                                                          \
        if (!IntegerPart(integer) || ((m_sign < 0) && ZuzIsNonZero(integer)))                     \
        {                                                                                          \
            out_outOfRange = true;                                                                 \
            return 0;                                                                              \
        }                                                                                          \
        /* Too large: the low-order bits, with the flag. */                                        \
        return integer.NAME(out_outOfRange);                                                       \
    }                                                                                              \
    TYPE ZUZExactNumericType::NAME() const                                                         \
    {                                                                                              \
        return GetOrThrow<TYPE>(&ZUZExactNumericType::NAME, TARGET);                               \
    }

    VIREO_ZUZ_SIGNED_GETTER(GetInt8, vireo_int8, L"int8")
    VIREO_ZUZ_SIGNED_GETTER(GetInt16, vireo_int16, L"int16")
    VIREO_ZUZ_SIGNED_GETTER(GetInt32, vireo_int32, L"int32")
    VIREO_ZUZ_SIGNED_GETTER(GetInt64, vireo_int64, L"int64")
    VIREO_ZUZ_UNSIGNED_GETTER(GetUInt8, vireo_uint8, L"uint8")
    VIREO_ZUZ_UNSIGNED_GETTER(GetUInt16, vireo_uint16, L"uint16")
    VIREO_ZUZ_UNSIGNED_GETTER(GetUInt32, vireo_uint32, L"uint32")
    VIREO_ZUZ_UNSIGNED_GETTER(GetUInt64, vireo_uint64, L"uint64")

#undef VIREO_ZUZ_SIGNED_GETTER
#undef VIREO_ZUZ_UNSIGNED_GETTER

    // ---- Floating point out -------------------------------------------------

    double ZUZExactNumericType::ToDouble(bool& out_outOfRange) const
    {
        out_outOfRange = false;
        if (IsZero())
        {
            return 0.0;
        }
        char text[ZUZ_SCIENTIFIC_SIZE];
        // Goes through text such as 125e-1, so the decimal value is converted as a whole and no
        // rounding occurs in steps of ten.
        const vireo_uint32 length = ToCharArrayInScientific(text);
        const double result =
            NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(text, length,
                                                                                   true);
        // A number too large for a double converts to infinity, which is reported through the flag
        // with 0.0 as the result.
        if (std::isinf(result))
        {
            out_outOfRange = true;
            return 0.0;
        }
        return result;
    }

    float ZUZExactNumericType::ToSingle(bool& out_outOfRange) const
    {
        out_outOfRange = false;
        const vireo_uint32 signBit = (m_sign < 0) ? 0x80000000U : 0U;
        vireo_uint32 bits = 0;
        if (!IsZero())
        {
            vireo_int16 binaryExponent = 0;
            // Builds the float from its top 24 bits. For 1.5 these are 0xC00000 with binary
            // exponent 0: dropping the implied top bit leaves 0x400000, and 127 << 23 is
            // 0x3F800000, together 0x3FC00000.
            const vireo_uint32 top = m_magnitude.GetTop24Bits(m_exponent, binaryExponent);
            // 127 is the largest exponent of a finite float, and -127 is used here to mark a
            // subnormal.
            if ((binaryExponent < -127) || (binaryExponent > 127))
            {
                out_outOfRange = true;
                return 0.0f;
            }
            // A subnormal's bits are its whole encoding; one rounded up to
            // 2^23 carries into the exponent field by itself.
            bits = (-127 == binaryExponent)
                       ? top
                       : ((static_cast<vireo_uint32>(binaryExponent + 127) << 23) |
                          (top & 0x7FFFFFU));
            // A non-zero number that became zero is too small for a float and is reported as out
            // of range, not returned as 0.
            if (0 == bits)
            {
                out_outOfRange = true;
                return 0.0f;
            }
        }
        bits |= signBit;
        float result = 0.0f;
        std::memcpy(&result, &bits, sizeof(result));
        return result;
    }

    double ZUZExactNumericType::GetDouble() const
    {
        return GetOrThrow(&ZUZExactNumericType::ToDouble, L"double");
    }

    float ZUZExactNumericType::GetSingle() const
    {
        return GetOrThrow(&ZUZExactNumericType::ToSingle, L"single");
    }

    // ---- SQL_NUMERIC_STRUCT out -------------------------------------------

    void ZUZExactNumericType::ToSqlNumericStruct(tagSQL_NUMERIC_STRUCT& out_struct,
                                                 bool& out_outOfRange, bool& out_truncated) const
    {
        out_outOfRange = false;
        out_truncated = false;
        LargeInteger magnitude(m_magnitude);
        vireo_int32 exponent = m_exponent;
        LargeInteger dropped;
        // A positive exponent is written out into the magnitude, so 15 with exponent 2 is stored
        // as 1500 with scale 0. On overflow the struct is left unwritten.
        if (exponent > 0)
        {
            if (magnitude.ScaleByPow10(exponent))
            {
                out_outOfRange = true;
                return;
            }
            exponent = 0;
        }
        if (exponent < ZUZ_STRUCT_MIN_EXPONENT)
        {
            magnitude.ScaleByPow10(exponent - ZUZ_STRUCT_MIN_EXPONENT, &dropped);
            exponent = ZUZ_STRUCT_MIN_EXPONENT;
        }
        if (exponent < 0)
        {
            const vireo_int32 excess =
                static_cast<vireo_int32>(magnitude.DigitCount()) - ZUZ_STRUCT_MAX_DIGITS;
            if (excess > 0)
            {
                magnitude.ScaleByPow10(-excess, &dropped);
                exponent += excess;
            }
            while ((magnitude.GetWordCount() > 4) && (exponent < 0))
            {
                magnitude.ScaleByPow10(-1, &dropped);
                ++exponent;
            }
        }
        out_truncated = ZuzIsNonZero(dropped);

        vireo_uint8 precision = 0;
        magnitude.GetAsSqlStructArr(out_struct.val, precision, out_outOfRange);
        if (out_outOfRange)
        {
            return;
        }
        const vireo_int32 scale = -exponent;
        out_struct.sign = (m_sign < 0) ? 0 : 1;
        out_struct.scale = static_cast<SQLSCHAR>(scale);
        // The precision must not be below the scale: 0.005 has one digit but scale 3, so 3 is
        // stored.
        out_struct.precision =
            (scale > precision) ? static_cast<SQLCHAR>(scale) : static_cast<SQLCHAR>(precision);
    }

    tagSQL_NUMERIC_STRUCT* ZUZExactNumericType::ToSqlNumericStruct(bool& out_outOfRange,
                                                                   bool& out_truncated) const
    {
        // The caller owns the returned struct and must delete it. It is returned also when
        // out_outOfRange is set, with its fields zeroed at allocation, so the flag has to be
        // checked before use.
        tagSQL_NUMERIC_STRUCT* result = new tagSQL_NUMERIC_STRUCT();
        ToSqlNumericStruct(*result, out_outOfRange, out_truncated);
        return result;
    }

    void ZUZExactNumericType::ToSqlNumericStruct(tagSQL_NUMERIC_STRUCT& out_struct,
                                                 vireo_int16 in_precision, vireo_int16 in_scale,
                                                 bool& out_outOfRange, bool& out_truncated) const
    {
        out_outOfRange = false;
        out_truncated = false;
        ZUZExactNumericType copy(*this);
        // Clamped to what the struct's signed scale byte can hold.
        const vireo_int16 scale =
            (in_scale < -128) ? static_cast<vireo_int16>(-128)
                              : ((in_scale > 127) ? static_cast<vireo_int16>(127) : in_scale);
        // Fewer digits truncate toward zero, also to the left of the point:
        // a buffer with a negative scale holds 125 as 12 x 10, with the lost
        // digit reported as a truncation, not as an overflow.
        const vireo_int32 shift = copy.m_exponent + scale;
        if (0 < shift)
        {
            if (copy.m_magnitude.ScaleByPow10(shift))
            {
                out_outOfRange = true;
                return;
            }
        }
        else if (shift < 0)
        {
            LargeInteger dropped;
            copy.m_magnitude.ScaleByPow10(shift, &dropped);
            out_truncated = ZuzIsNonZero(dropped);
        }
        // The copy takes the new exponent before its precision is tested, as GetPrecision uses
        // both digits and exponent.
        copy.m_exponent = -scale;
        const vireo_int16 precision =
            (in_precision < 0) ? static_cast<vireo_int16>(0)
                               : ((in_precision > 127) ? static_cast<vireo_int16>(127)
                                                       : in_precision);
        // Too few integer digits are an overflow, not a truncation: 12345.67 does not fit
        // precision 5 with scale 2.
        if (copy.GetPrecision() > precision)
        {
            out_outOfRange = true;
            return;
        }
        vireo_uint8 digits = 0;
        copy.m_magnitude.GetAsSqlStructArr(out_struct.val, digits, out_outOfRange);
        if (out_outOfRange)
        {
            return;
        }
        out_struct.sign = (m_sign < 0) ? 0 : 1;
        out_struct.scale = static_cast<SQLSCHAR>(scale);
        // Stores the precision that was asked for, not the digit count of the value, which can be
        // smaller.
        out_struct.precision = static_cast<SQLCHAR>(precision);
    }

    // ---- Text out -----------------------------------------------------------

    vireo_uint32 ZUZExactNumericType::GetCharArraySize(bool /* in_keepLeadingZero */) const
    {
        // Size with the closing NUL. A zero is 0 alone, or for exponent -2 the text 0.00, which
        // takes 3 + 2 = 5 characters.
        if (IsZero())
        {
            return (m_exponent >= 0) ? 2U : static_cast<vireo_uint32>(3 - m_exponent);
        }
        const vireo_int64 exponentSize =
            (m_exponent < 0) ? -static_cast<vireo_int64>(m_exponent) : m_exponent;
        // An upper bound: the 4 covers sign, leading zero, point and NUL. For -0.05 it gives 1 + 2
        // + 4 = 7, one more than needed.
        return static_cast<vireo_uint32>(m_magnitude.DigitCount() + exponentSize + 4);
    }

    vireo_uint32 ZUZExactNumericType::ToCharArray(char* out_buffer, vireo_uint32 in_size,
                                                  bool in_keepLeadingZero) const
    {
        VIREO_ASSERT(out_buffer);
        // The buffer is checked against the bound once, and the writes below carry no checks of
        // their own.
        VIREO_ASSERT(in_size >= GetCharArraySize(in_keepLeadingZero));
        char* out = out_buffer;
        if (IsZero())
        {
            // A zero keeps its fraction digits but never a sign.
            *out++ = '0';
            if (m_exponent < 0)
            {
                *out++ = '.';
                for (vireo_int32 i = m_exponent; i < 0; ++i)
                {
                    *out++ = '0';
                }
            }
            *out = '\0';
            // The returned length leaves out the NUL, here and at the end of the method.
            return static_cast<vireo_uint32>(out - out_buffer);
        }
        if (m_sign < 0)
        {
            *out++ = '-';
        }
        if (m_exponent < 0)
        {
            const vireo_int32 scale = -m_exponent;
            // With the scale at or above the digit count the integer part is empty: 5 with scale 2
            // is written as .05 by the magnitude, and the 0 is put in front of it here.
            if (in_keepLeadingZero && (scale >= m_magnitude.DigitCount()))
            {
                *out++ = '0';
            }
            out += m_magnitude.ToString(out, scale);
        }
        else
        {
            // The -1 asks for digits without a point; the zeros of the exponent follow, so 15 with
            // exponent 2 becomes 1500.
            out += m_magnitude.ToString(out, -1);
            for (vireo_int32 i = 0; i < m_exponent; ++i)
            {
                *out++ = '0';
            }
        }
        *out = '\0';
        return static_cast<vireo_uint32>(out - out_buffer);
    }

    char* ZUZExactNumericType::ToCharArray(vireo_uint32& out_length, bool in_keepLeadingZero) const
    {
        const vireo_uint32 size = GetCharArraySize(in_keepLeadingZero);
        // The caller owns the buffer and must release it with delete[]. out_length does not
        // include the NUL.
        char* buffer = new char[size];
        out_length = ToCharArray(buffer, size, in_keepLeadingZero);
        return buffer;
    }

    std::string ZUZExactNumericType::ToString(bool in_keepLeadingZero) const
    {
        std::string text(GetCharArraySize(in_keepLeadingZero), '\0');
        // The string is first made large enough for the bound, then cut to the length written,
        // which also removes the NUL.
        text.resize(ToCharArray(&text[0], static_cast<vireo_uint32>(text.size()),
                                in_keepLeadingZero));
        return text;
    }

    vireo_uint32 ZUZExactNumericType::ToCharArrayInScientific(char* out_buffer) const
    {
        // Writes digits and exponent without a point, such as -125e-1 for -12.5. There is no size
        // argument, so the buffer must have ZUZ_SCIENTIFIC_SIZE characters.
        char* out = out_buffer;
        if (IsZero())
        {
            *out++ = '0';
            *out = '\0';
            return 1;
        }
        if (m_sign < 0)
        {
            *out++ = '-';
        }
        out += m_magnitude.ToString(out, -1);
        if (0 != m_exponent)
        {
            *out++ = 'e';
            // Twelve characters are enough, as the longest 32-bit number, -2147483648, has eleven;
            // the conversion therefore cannot run out of room.
            out = std::to_chars(out, out + 12, m_exponent).ptr;
        }
        *out = '\0';
        return static_cast<vireo_uint32>(out - out_buffer);
    }

    // ---- Addition and subtraction -------------------------------------------

    void ZUZExactNumericType::DoAdd(ZUZExactNumericType& out_result, const LargeInteger& in_first,
                                    vireo_int8 in_firstSign, const LargeInteger& in_second,
                                    vireo_int8 in_secondSign)
    {
        // Expects both magnitudes at the same exponent and leaves setting it to the caller. Equal
        // signs add; otherwise the smaller magnitude is subtracted from the larger, so the
        // unsigned difference cannot go below zero, and the larger one gives the sign.
        if (in_firstSign == in_secondSign)
        {
            out_result.m_magnitude = in_first + in_second;
            out_result.m_sign = in_firstSign;
        }
        else if (in_first > in_second)
        {
            out_result.m_magnitude = in_first - in_second;
            out_result.m_sign = in_firstSign;
        }
        else
        {
            // Equal magnitudes come here as well, so 5 + -5 is zero with the sign of the second
            // operand. IsPositive, Compare and the text output ignore the sign of a zero.
            out_result.m_magnitude = in_second - in_first;
            out_result.m_sign = in_secondSign;
        }
        out_result.m_isInvalid = false;
    }

    ZUZExactNumericType ZUZExactNumericType::AddAligned(const ZUZExactNumericType& in_right) const
    {
        // The operand with the larger exponent is scaled to the smaller one, which loses no
        // digits. 1.5 + 2 is 15 with exponent -1 and 2 raised to 20, so the sum is 35 with
        // exponent -1.
        const ZUZExactNumericType& low = (m_exponent <= in_right.m_exponent) ? *this : in_right;
        const ZUZExactNumericType& high = (m_exponent <= in_right.m_exponent) ? in_right : *this;
        const vireo_int64 shift =
            static_cast<vireo_int64>(high.m_exponent) - static_cast<vireo_int64>(low.m_exponent);
        LargeInteger aligned(high.m_magnitude);
        // A zero needs no alignment: adding it must not fail on the other
        // operand's exponent.
        if ((0 != shift) && !high.IsZero())
        {
            // Counting digits first also bounds the shift, so the cast below keeps its value and
            // the scaling stays within the digit limit.
            if (high.m_magnitude.DigitCount() + shift > MAX_NUMERIC_DIGITS)
            {
                ThrowZuzError(VE_ERR_ZUZ_NUMERIC_ARITHMETIC, vireo_wstring("+"), nullptr);
            }
            aligned.ScaleByPow10(static_cast<vireo_int32>(shift));
        }
        ZUZExactNumericType result;
        // Keeps this number as the first operand in both cases, since DoAdd takes its sign from
        // the position when the magnitudes are equal.
        if (&low == this)
        {
            DoAdd(result, m_magnitude, m_sign, aligned, in_right.m_sign);
        }
        else
        {
            DoAdd(result, aligned, m_sign, in_right.m_magnitude, in_right.m_sign);
        }
        // The finer scale wins, so 1.50 + 1.5 is 3.00 and not 3.
        result.m_exponent = low.m_exponent;
        return result;
    }

    ZUZExactNumericType ZUZExactNumericType::operator+(const ZUZExactNumericType& in_right) const
    {
        return AddAligned(in_right);
    }

    ZUZExactNumericType ZUZExactNumericType::operator-(const ZUZExactNumericType& in_right) const
    {
        // Negates a copy, because unary minus would change the operand itself.
        ZUZExactNumericType negated(in_right);
        negated.m_sign = static_cast<vireo_int8>(-negated.m_sign);
        return AddAligned(negated);
    }

    ZUZExactNumericType& ZUZExactNumericType::operator+=(const ZUZExactNumericType& in_right)
    {
        // Builds the sum first and assigns it afterwards, so this number is unchanged if the
        // addition throws, and x += x works.
        return *this = *this + in_right;
    }

    ZUZExactNumericType& ZUZExactNumericType::operator-=(const ZUZExactNumericType& in_right)
    {
        return *this = *this - in_right;
    }

    ZUZExactNumericType ZUZExactNumericType::operator+(int in_right) const
    {
        return AddAligned(ZUZExactNumericType(static_cast<vireo_int32>(in_right)));
    }

    ZUZExactNumericType& ZUZExactNumericType::operator+=(int in_right)
    {
        return *this = *this + in_right;
    }

    ZUZExactNumericType& ZUZExactNumericType::operator-()
    {
        // Changes this object and returns it, so -x also negates x; operator- with two operands
        // flips the sign of a copy instead.
        m_sign = static_cast<vireo_int8>(-m_sign);
        return *this;
    }

    // ---- Multiplication -------------------------------------------------------

    ZUZExactNumericType ZUZExactNumericType::operator*(const ZUZExactNumericType& in_right) const
    {
        ZUZExactNumericType result;
        // No alignment is needed: magnitudes multiply and exponents add. 1.5 * -0.2 is 15 * 2 with
        // exponent -2 and sign -1, so -0.30, and the trailing zero stays.
        result.m_magnitude = m_magnitude * in_right.m_magnitude;
        result.m_exponent = m_exponent + in_right.m_exponent;
        result.m_sign = static_cast<vireo_int8>(m_sign * in_right.m_sign);
        return result;
    }

    ZUZExactNumericType ZUZExactNumericType::operator*(int in_right) const
    {
        return *this * static_cast<long long>(in_right);
    }

    ZUZExactNumericType ZUZExactNumericType::operator*(unsigned int in_right) const
    {
        return *this * static_cast<unsigned long long>(in_right);
    }

    ZUZExactNumericType ZUZExactNumericType::operator*(long long in_right) const
    {
        // Multiplies by the absolute value and corrects the sign afterwards; ZuzAbs also handles
        // the smallest long long, whose absolute value has no signed form.
        ZUZExactNumericType result = *this * static_cast<unsigned long long>(ZuzAbs(in_right));
        if (in_right < 0)
        {
            result.m_sign = static_cast<vireo_int8>(-result.m_sign);
        }
        return result;
    }

    ZUZExactNumericType ZUZExactNumericType::operator*(unsigned long long in_right) const
    {
        ZUZExactNumericType result;
        result.m_magnitude = m_magnitude * in_right;
        result.m_exponent = m_exponent;
        result.m_sign = m_sign;
        return result;
    }

    ZUZExactNumericType& ZUZExactNumericType::operator*=(const ZUZExactNumericType& in_right)
    {
        return *this = *this * in_right;
    }

    ZUZExactNumericType& ZUZExactNumericType::operator*=(int in_right)
    {
        return *this = *this * in_right;
    }

    // ---- Division and remainder ---------------------------------------------

    ZUZExactNumericType ZUZExactNumericType::operator/(const ZUZExactNumericType& in_right) const
    {
        ZUZExactNumericType result;
        // A zero dividend gives a plain zero with exponent 0, whatever scale it had.
        if (IsZero())
        {
            return result;
        }
        result.m_sign = static_cast<vireo_int8>(m_sign * in_right.m_sign);
        // Equal digits give exactly 1 and spare the long division: 2.5 / 25 is 1 with exponent -1.
        // The quotient then has no tail of zeros.
        if (m_magnitude == in_right.m_magnitude)
        {
            result.m_magnitude = 1U;
            result.m_exponent = m_exponent - in_right.m_exponent;
            return result;
        }
        // As many quotient digits as the dividend can be widened to.
        const vireo_int32 widen = MAX_NUMERIC_DIGITS - m_magnitude.DigitCount();
        LargeInteger dividend(m_magnitude);
        dividend.ScaleByPow10(widen);
        result.m_magnitude = dividend / in_right.m_magnitude;
        // Takes the widening back out, next to the usual difference of the exponents.
        result.m_exponent = m_exponent - widen - in_right.m_exponent;
        return result;
    }

    ZUZExactNumericType ZUZExactNumericType::operator/(unsigned long long in_right) const
    {
        return *this / ZUZExactNumericType(static_cast<vireo_uint64>(in_right));
    }

    ZUZExactNumericType& ZUZExactNumericType::operator/=(const ZUZExactNumericType& in_right)
    {
        return *this = *this / in_right;
    }

    ZUZExactNumericType ZUZExactNumericType::operator%(const ZUZExactNumericType& in_right) const
    {
        ZUZExactNumericType result;
        // Equal digits with a dividend exponent at or above the divisor's mean an exact multiple:
        // 500 kept as 5 with exponent 2 leaves 0 when divided by 5. A zero divisor is kept out of
        // this shortcut.
        if (IsZero() ||
            ((m_magnitude == in_right.m_magnitude) && (m_exponent >= in_right.m_exponent) &&
             !in_right.IsZero()))
        {
            return result;
        }
        LargeInteger dividend(m_magnitude);
        LargeInteger divisor(in_right.m_magnitude);
        bool overflow = false;
        // Brings both to the smaller exponent. For 7.5 % 2 the divisor becomes 20, and 75 % 20 =
        // 15 with exponent -1 is 1.5.
        if (in_right.m_exponent < m_exponent)
        {
            result.m_exponent = in_right.m_exponent;
            overflow = dividend.ScaleByPow10(m_exponent - in_right.m_exponent);
        }
        else
        {
            result.m_exponent = m_exponent;
            overflow = divisor.ScaleByPow10(in_right.m_exponent - m_exponent);
        }
        if (overflow)
        {
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_RANGE, vireo_wstring(ToString(true)), L"%");
        }
        // A dividend smaller than the divisor is its own remainder and gets its own digits and
        // exponent back, so 3 % 7.25 is 3, not 3.00. The test for a non-zero divisor makes sure
        // that a zero one reaches the division below.
        if (ZuzIsNonZero(divisor) && (dividend < divisor))
        {
            result.m_magnitude = m_magnitude;
            result.m_exponent = m_exponent;
        }
        else
        {
            result.m_magnitude = dividend % divisor;
        }
        // The remainder takes the sign of the dividend, as in C++: -7.5 % 2 is -1.5. The sign of
        // the divisor has no influence.
        result.m_sign = m_sign;
        return result;
    }

    ZUZExactNumericType& ZUZExactNumericType::operator%=(const ZUZExactNumericType& in_right)
    {
        return *this = *this % in_right;
    }

    // ---- Comparison -----------------------------------------------------------

    int ZUZExactNumericType::Compare(const ZUZExactNumericType& in_other) const
    {
        // Zeros are settled first, since their sign and exponent mean nothing: 0, 0.00 and a zero
        // with sign -1 are all equal.
        const bool thisZero = IsZero();
        const bool otherZero = in_other.IsZero();
        if (thisZero || otherZero)
        {
            if (thisZero && otherZero)
            {
                return 0;
            }
            // Against a zero, the sign of the other number decides.
            return thisZero ? ((in_other.m_sign < 0) ? 1 : -1) : m_sign;
        }
        if (m_sign != in_other.m_sign)
        {
            return (m_sign < 0) ? -1 : 1;
        }
        if (m_exponent == in_other.m_exponent)
        {
            // Among negative numbers the larger magnitude is the smaller number, so the result is
            // turned by the sign.
            return m_sign * m_magnitude.Compare(in_other.m_magnitude);
        }
        // Scale up the operand with the larger exponent; when that overflows
        // it is the larger in magnitude.
        const bool thisHigher = m_exponent > in_other.m_exponent;
        const vireo_int64 shift = thisHigher
                                      ? static_cast<vireo_int64>(m_exponent) - in_other.m_exponent
                                      : static_cast<vireo_int64>(in_other.m_exponent) - m_exponent;
        LargeInteger scaled(thisHigher ? m_magnitude : in_other.m_magnitude);
        // The first test avoids scaling by a huge power and keeps the cast in range. 2 with
        // exponent 3 against 1500 with exponent 0 scales 2 to 2000 and finds it larger.
        const bool overflow =
            (shift > MAX_NUMERIC_DIGITS + 1) || scaled.ScaleByPow10(static_cast<vireo_int32>(shift));
        int order = 0;
        if (overflow)
        {
            order = thisHigher ? 1 : -1;
        }
        else
        {
            order = thisHigher ? scaled.Compare(in_other.m_magnitude)
                               : m_magnitude.Compare(scaled);
        }
        return m_sign * order;
    }

    // ---- Scale ------------------------------------------------------------------

    bool ZUZExactNumericType::SetScale(vireo_int16 in_scale, bool& out_outOfRange)
    {
        out_outOfRange = false;
        // Digits to append or drop. 1.234 set to scale 2 gives -3 + 2 = -1, so 1234 becomes 123
        // and the method returns true for the lost 4.
        const vireo_int32 shift = m_exponent + in_scale;
        // Works on a copy, so this number is unchanged when the new scale is out of range.
        LargeInteger magnitude(m_magnitude);
        LargeInteger dropped;
        if ((shift > 0) && magnitude.ScaleByPow10(shift))
        {
            out_outOfRange = true;
            return false;
        }
        if (shift < 0)
        {
            magnitude.ScaleByPow10(shift, &dropped);
            // A negative scale can cut digits left of the point, which is an error here. 125 to
            // scale -1 loses a 5 worth five units and fails; 120.5 loses just 0.5 and becomes 12
            // with exponent 1, reported as truncated.
            if ((in_scale < 0) && ZuzIsNonZero(dropped))
            {
                // The dropped digits at their own weight: a non-zero integer
                // part means integer digits were lost.
                LargeInteger lostInteger(dropped);
                // An overflow while weighing the lost digits also means that they were integer
                // digits.
                if (lostInteger.ScaleByPow10(m_exponent) || ZuzIsNonZero(lostInteger))
                {
                    out_outOfRange = true;
                    return false;
                }
            }
        }
        m_magnitude = magnitude;
        m_exponent = -in_scale;
        return ZuzIsNonZero(dropped);
    }

    bool ZUZExactNumericType::SetScale(vireo_int16 in_scale)
    {
        bool outOfRange = false;
        const bool truncated = SetScale(in_scale, outOfRange);
        if (outOfRange)
        {
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_ARITHMETIC, vireo_wstring(ToString(true)),
                          L"SetScale");
        }
        return truncated;
    }

    // Rounds to in_scale digits after the point: 1.25 to scale 1 becomes 13 with exponent -1. A
    // negative scale rounds integer digits, so 125 to -1 is 130, which SetScale would refuse. An
    // error is raised only when appending zeros overflows, and the value is then unchanged.
    void ZUZExactNumericType::Round(vireo_int16 in_scale)
    {
        LargeInteger magnitude(m_magnitude);
        if (magnitude.ScaleByPow10AndRound(m_exponent + in_scale))
        {
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_ARITHMETIC, vireo_wstring("Round"), nullptr);
        }
        m_magnitude = magnitude;
        m_exponent = -in_scale;
    }

    // Cuts toward zero without reporting lost digits: 1.29 to scale 1 is 1.2, and 125 to scale -1
    // is 120. Use SetScale where the loss must be known.
    void ZUZExactNumericType::Truncate(vireo_int16 in_scale)
    {
        LargeInteger magnitude(m_magnitude);
        if (magnitude.ScaleByPow10(m_exponent + in_scale))
        {
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_ARITHMETIC, vireo_wstring("Truncate"), nullptr);
        }
        m_magnitude = magnitude;
        m_exponent = -in_scale;
    }

    void ZUZExactNumericType::Adjust(vireo_uint16 in_precision, vireo_int16 in_scale,
                                     bool* out_truncated)
    {
        // A scale above the precision leaves no room for the digits after the point, so it is
        // refused before the value is changed.
        if (static_cast<vireo_int32>(in_precision) < in_scale)
        {
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_RANGE, vireo_wstring(ToString(true)), L"Adjust");
        }
        // 123.456 with precision 5 and scale 2 becomes 123.45, whose five digits fit; precision 4
        // would fail in the test below. At that point the new scale and out_truncated are already
        // set, so a caller that catches the error does not get the old value back.
        const bool truncated = SetScale(in_scale);
        if (nullptr != out_truncated)
        {
            *out_truncated = truncated;
        }
        if (GetPrecision() > static_cast<vireo_int32>(in_precision))
        {
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_RANGE, vireo_wstring(ToString(true)), L"Adjust");
        }
    }

    void ZUZExactNumericType::MultiplyByTenToThePowerOf(vireo_int16 in_n)
    {
        // Position of the decimal point counted from the first digit: 12.5 times 10^3 gives -1 + 3
        // + 3 = 5, matching the five digits of 12500. The limit applies in both directions.
        const vireo_int64 position =
            static_cast<vireo_int64>(m_exponent) + m_magnitude.DigitCount() + in_n;
        if ((position > MAX_NUMERIC_DIGITS) || (position < -MAX_NUMERIC_DIGITS))
        {
            ThrowZuzError(VE_ERR_ZUZ_NUMERIC_ARITHMETIC, vireo_wstring("MultiplyByTenToThePowerOf"),
                          nullptr);
        }
        // Moves the point only; the digits are untouched, so no precision is lost.
        m_exponent += in_n;
    }

    // ---- Keys -------------------------------------------------------------------

    vireo_uint32 ZUZExactNumericType::ToCharKey(char* out_key) const
    {
        VIREO_ASSERT_MSG(nullptr != out_key, "%s", "io_char");
        // Writes a text form for hashing that ignores trailing zeros: 1.50 and 1.5 both give 1.5,
        // and 1500 is the same whether kept as 1500 or as 15 with exponent 2. Zeros of any scale
        // or sign share the key 0.
        if (IsZero())
        {
            out_key[0] = '0';
            return 1;
        }
        const vireo_int64 digits = m_magnitude.DigitCount();
        const vireo_int64 exponentSize =
            (m_exponent < 0) ? -static_cast<vireo_int64>(m_exponent) : m_exponent;
        // Keys that might exceed the buffer are replaced by one common X. Such numbers share a
        // hash, so a match of hashes must still be confirmed by a comparison.
        if (exponentSize + digits + 2 > MAX_NUMERIC_DIGITS)
        {
            out_key[0] = 'X';
            return 1;
        }
        // The digit writer needs room for its NUL, which the key does not
        // carry: write into a local buffer.
        char text[ZUZ_CHAR_KEY_SIZE];
        char* out = text;
        if (m_sign < 0)
        {
            *out++ = '-';
        }
        if (m_exponent < 0)
        {
            out += m_magnitude.ToString(out, -m_exponent);
            // Removes fraction zeros from the end. It stops at the point at the latest, so zeros
            // of the integer part stay: 10.0 becomes 10.
            while ('0' == out[-1])
            {
                --out;
            }
            if ('.' == out[-1])
            {
                --out;
            }
        }
        else
        {
            out += m_magnitude.ToString(out, -1);
            for (vireo_int32 i = 0; i < m_exponent; ++i)
            {
                *out++ = '0';
            }
        }
        const vireo_uint32 length = static_cast<vireo_uint32>(out - text);
        // The key has no NUL at its end; the returned length is the sole measure of its size.
        std::memcpy(out_key, text, length);
        return length;
    }

    vireo_uint64 ZUZExactNumericType::Hash(vireo_uint32 in_seed) const
    {
        char key[ZUZ_CHAR_KEY_SIZE];
        const vireo_uint32 length = ToCharKey(key);
        uint64_t digest[2] = {};
        lmmh_x64_128(key, length, in_seed, digest);
        // The hash yields 128 bits, of which the first 64 are returned. The seed changes the
        // result, so hashes are comparable only under the same seed.
        return digest[0];
    }

    vireo_uint32 ZUZExactNumericType::GetSortKey(unsigned char* out_sortKeyBuffer,
                                                 vireo_uint32 in_lengthSorthKeyBuffer) const
    {
        // Writes a key whose plain byte order is the numeric order: a sign byte, four bytes for
        // the position of the point, digit pairs and a terminator. For 12.5 the position is 2 and
        // the digit bytes are 0x23 and 0x61, then 0x00. The buffer must have the full
        // SORT_KEY_LENGTH, however short the key turns out.
        const vireo_uint32 keySizeNeeded = SORT_KEY_LENGTH;
        VIREO_ASSERT(out_sortKeyBuffer);
        VIREO_ASSERT(in_lengthSorthKeyBuffer >= keySizeNeeded);
        // Zero has a fixed key of 6 bytes. Any other key has at least 7, so the reader can
        // recognize zero by the length.
        if (IsZero())
        {
            std::memset(out_sortKeyBuffer, 0, 6);
            out_sortKeyBuffer[0] = 1;
            return 6;
        }
        // For negative numbers all bytes after the first are complemented, which reverses their
        // order, so that -20 sorts before -10.
        const unsigned char flip = (m_sign < 0) ? 0xFF : 0x00;
        out_sortKeyBuffer[0] = (m_sign < 0) ? 0 : 1;

        char digits[ZUZ_CHAR_KEY_SIZE];
        const vireo_int32 digitCount = m_magnitude.DigitCount();
        VIREO_ASSERT(MAX_NUMERIC_DIGITS + 1 >= digitCount);
        const vireo_int32 largIntStringLen = m_magnitude.ToString(digits, -1);
        VIREO_ASSERT(largIntStringLen == digitCount);

        // Digit count plus exponent is the number of digits before the point, the most significant
        // part of the order: 12.5 has 2 and 125 has 3.
        IntegerSortKeyGetter::GetSortKeyFromVireoInt32(digitCount + m_exponent,
                                                       out_sortKeyBuffer + 1, 4);
        for (vireo_uint32 i = 1; i <= 4; ++i)
        {
            out_sortKeyBuffer[i] ^= flip;
        }

        vireo_int32 used = digitCount;
        // Trailing zeros are dropped, so 1.5 and 1.50 have the same key. A non-zero number has a
        // non-zero digit, which ends the loop.
        while ('0' == digits[used - 1])
        {
            --used;
        }
        // Pads to a full pair. The buffer has room, as the pad takes at most the place of the NUL
        // behind the last digit.
        if (0 != (used % 2))
        {
            digits[used++] = '0';
        }
        vireo_uint32 pos = 5;
        for (vireo_int32 i = 0; i < used; i += 2)
        {
            // Each digit is stored plus one in its half byte, so 12 gives 0x23 and the pad zero
            // counts as 1. The bytes lie between 0x11 and 0xAA and cannot be mistaken for a
            // terminator.
            const unsigned char pair = static_cast<unsigned char>(
                ((digits[i] - '0' + 1) << 4) | (digits[i + 1] - '0' + 1));
            out_sortKeyBuffer[pos++] = pair ^ flip;
        }
        // The terminator is 0x00, or 0xFF after complementing, so a number whose digits end
        // earlier sorts as smaller in magnitude: 1.2 before 1.23.
        out_sortKeyBuffer[pos++] = flip;
        return pos;
    }

    ZUZExactNumericType::ZUZExactNumericType(const unsigned char* in_sortKey,
                                             vireo_uint32 in_length, bool /* in_unused */)
        : ZUZExactNumericType()
    {
        // Reads a key written by GetSortKey. Trailing zeros were not stored, so 1.50 comes back as
        // 1.5: equal in value, with a smaller scale.
        VIREO_ASSERT(in_sortKey);
        VIREO_ASSERT(in_length >= 6);
        const unsigned char flip = (0 == in_sortKey[0]) ? 0xFF : 0x00;
        const vireo_int8 sign = (1 == in_sortKey[0]) ? 1 : -1;
        unsigned char positionBytes[4];
        for (vireo_uint32 i = 0; i < 4; ++i)
        {
            // Undoes the complement of a negative key before the bytes are used.
            positionBytes[i] = in_sortKey[1 + i] ^ flip;
        }
        // Six bytes are the zero key, so the default zero is already the result; the position
        // bytes must then be zero.
        if (6 == in_length)
        {
            const bool sortKeyScale = (0 != (positionBytes[0] | positionBytes[1] |
                                             positionBytes[2] | positionBytes[3]));
            VIREO_ASSERT(sortKeyScale == 0);
            return;
        }
        vireo_int32 position = 0;
        IntegerSortKeyGetter::GetVireoInt32FromSortKey(position, positionBytes, 4);

        // Digit bytes run to the terminator (0x00, or 0xFF complemented),
        // which no digit byte can equal.
        char digits[ZUZ_CHAR_KEY_SIZE];
        vireo_int32 count = 0;
        for (vireo_uint32 pos = 5; (pos < in_length) && (flip != in_sortKey[pos]); ++pos)
        {
            VIREO_ASSERT(count + 2 <= MAX_NUMERIC_DIGITS + 2);
            const unsigned char pair = in_sortKey[pos] ^ flip;
            // Takes out the one that was added to each digit: 0x61 gives 5 and 0.
            const char first = static_cast<char>('0' + (pair >> 4) - 1);
            const char second = static_cast<char>('0' + (pair & 0x0F) - 1);
            VIREO_ASSERT_MSG(('0' <= first) && (first <= '9') && ('0' <= second) &&
                                 (second <= '9'),
                             "%s", "('0' <= digitVal) && (digitVal <= '9')");
            digits[count++] = first;
            digits[count++] = second;
        }
        // At most one zero can be left from padding, because the writer removed trailing zeros
        // before it added the pad.
        if ((count > 0) && ('0' == digits[count - 1]))
        {
            --count;
        }
        if (0 != count)
        {
            m_magnitude.FromString(digits, count);
        }
        // Reverses the position formula of the writer: 12.5 has position 2 and the three digits
        // 125, so the exponent is 2 - 3 = -1. It must come after the magnitude is set, since it
        // uses its digit count.
        m_exponent = position - m_magnitude.DigitCount();
        m_sign = sign;
    }
}
}

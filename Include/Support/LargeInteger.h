#ifndef VIREO_SUPPORT_LARGEINTEGER_H
#define VIREO_SUPPORT_LARGEINTEGER_H

#include <array>
#include <string>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The unsigned magnitude of an exact numeric value: up to 14 words of 32
    // bits, least significant first, with a count of the significant words.
    // Sign and power-of-ten exponent belong to the exact numeric type.
    //
    // Every operation keeps the normal form: zero has the count 0, the top
    // counted word is nonzero and every word above the count is zero. Several
    // routines read words above an operand's count and rely on that.
    //
    // The object is copied bytewise by the value holders: the words come
    // first, then the 16-bit count; nothing else, no pointers.
    //
    // The 64-bit operand forms exist for both unsigned long and unsigned long
    // long (and their signed twins) so that vireo_uint64 and vireo_int64 pick
    // one of them without ambiguity on either target width.
    class LargeInteger
    {
    public:
        static constexpr vireo_uint16 WORD_ARRAY_SIZE = 14;

        // Zero.
        constexpr LargeInteger() : m_words{}, m_wordCount(0) {}

        // All 14 words from the array; the count follows from the highest
        // nonzero word.
        explicit LargeInteger(const vireo_uint32* in_words);

        // The first in_wordCount words; high zero words leave the count. A
        // count above 14 fails the throwing assertion.
        LargeInteger(const vireo_uint32* in_words, vireo_uint16 in_wordCount);

        LargeInteger(const unsigned char& in_value);
        LargeInteger(const unsigned short& in_value);
        LargeInteger(const unsigned int& in_value);
        LargeInteger(const unsigned long& in_value);
        LargeInteger(const unsigned long long& in_value);

        // The constant-table form: a count the caller has already normalised
        // and the fourteen words, least significant first. A count above 14
        // stores no words.
        constexpr LargeInteger(vireo_uint16 in_wordCount,
                               vireo_uint32 in_w0, vireo_uint32 in_w1, vireo_uint32 in_w2,
                               vireo_uint32 in_w3, vireo_uint32 in_w4, vireo_uint32 in_w5,
                               vireo_uint32 in_w6, vireo_uint32 in_w7, vireo_uint32 in_w8,
                               vireo_uint32 in_w9, vireo_uint32 in_w10, vireo_uint32 in_w11,
                               vireo_uint32 in_w12, vireo_uint32 in_w13)
            : m_words{ (0 < in_wordCount) && (in_wordCount <= 14) ? in_w0 : 0,
                       (1 < in_wordCount) && (in_wordCount <= 14) ? in_w1 : 0,
                       (2 < in_wordCount) && (in_wordCount <= 14) ? in_w2 : 0,
                       (3 < in_wordCount) && (in_wordCount <= 14) ? in_w3 : 0,
                       (4 < in_wordCount) && (in_wordCount <= 14) ? in_w4 : 0,
                       (5 < in_wordCount) && (in_wordCount <= 14) ? in_w5 : 0,
                       (6 < in_wordCount) && (in_wordCount <= 14) ? in_w6 : 0,
                       (7 < in_wordCount) && (in_wordCount <= 14) ? in_w7 : 0,
                       (8 < in_wordCount) && (in_wordCount <= 14) ? in_w8 : 0,
                       (9 < in_wordCount) && (in_wordCount <= 14) ? in_w9 : 0,
                       (10 < in_wordCount) && (in_wordCount <= 14) ? in_w10 : 0,
                       (11 < in_wordCount) && (in_wordCount <= 14) ? in_w11 : 0,
                       (12 < in_wordCount) && (in_wordCount <= 14) ? in_w12 : 0,
                       (13 < in_wordCount) && (in_wordCount <= 14) ? in_w13 : 0 },
              m_wordCount(in_wordCount)
        {
        }

        // Decimal digits only (see FromString).
        LargeInteger(const char* in_text, vireo_int32 in_length);
        explicit LargeInteger(const std::string& in_text);

        LargeInteger(const LargeInteger& in_other) = default;

        LargeInteger& operator=(const LargeInteger& in_other) = default;
        LargeInteger& Copy(const LargeInteger& in_other);

        LargeInteger& operator=(const unsigned int& in_value);
        LargeInteger& operator=(const unsigned long& in_value);
        LargeInteger& operator=(const unsigned long long& in_value);

        // The magnitude of the value; the caller keeps the sign.
        LargeInteger& operator=(const int& in_value);
        LargeInteger& operator=(const long& in_value);
        LargeInteger& operator=(const long long& in_value);

        void Clear();

        // -1, 0 or 1.
        int Compare(const LargeInteger& in_other) const;

        bool operator<(const LargeInteger& in_other) const { return Compare(in_other) < 0; }
        bool operator>(const LargeInteger& in_other) const { return Compare(in_other) > 0; }
        bool operator<=(const LargeInteger& in_other) const { return Compare(in_other) <= 0; }
        bool operator>=(const LargeInteger& in_other) const { return Compare(in_other) >= 0; }
        bool operator==(const LargeInteger& in_other) const { return Compare(in_other) == 0; }
        bool operator!=(const LargeInteger& in_other) const { return Compare(in_other) != 0; }

        // Against natives, in the mathematical order: a negative operand is
        // below every magnitude, zero included.
        bool operator<(const unsigned int& in_v) const { return CompareU32(in_v) < 0; }
        bool operator>(const unsigned int& in_v) const { return CompareU32(in_v) > 0; }
        bool operator<=(const unsigned int& in_v) const { return CompareU32(in_v) <= 0; }
        bool operator>=(const unsigned int& in_v) const { return CompareU32(in_v) >= 0; }
        bool operator==(const unsigned int& in_v) const { return CompareU32(in_v) == 0; }
        bool operator!=(const unsigned int& in_v) const { return CompareU32(in_v) != 0; }

        bool operator<(const int& in_v) const { return CompareS32(in_v) < 0; }
        bool operator>(const int& in_v) const { return CompareS32(in_v) > 0; }
        bool operator<=(const int& in_v) const { return CompareS32(in_v) <= 0; }
        bool operator>=(const int& in_v) const { return CompareS32(in_v) >= 0; }
        bool operator==(const int& in_v) const { return CompareS32(in_v) == 0; }
        bool operator!=(const int& in_v) const { return CompareS32(in_v) != 0; }

        bool operator<(const unsigned long long& in_v) const { return CompareU64(in_v) < 0; }
        bool operator>(const unsigned long long& in_v) const { return CompareU64(in_v) > 0; }
        bool operator<=(const unsigned long long& in_v) const { return CompareU64(in_v) <= 0; }
        bool operator>=(const unsigned long long& in_v) const { return CompareU64(in_v) >= 0; }
        bool operator==(const unsigned long long& in_v) const { return CompareU64(in_v) == 0; }
        bool operator!=(const unsigned long long& in_v) const { return CompareU64(in_v) != 0; }

        bool operator<(const long long& in_v) const { return CompareS64(in_v) < 0; }
        bool operator>(const long long& in_v) const { return CompareS64(in_v) > 0; }
        bool operator<=(const long long& in_v) const { return CompareS64(in_v) <= 0; }
        bool operator>=(const long long& in_v) const { return CompareS64(in_v) >= 0; }
        bool operator==(const long long& in_v) const { return CompareS64(in_v) == 0; }
        bool operator!=(const long long& in_v) const { return CompareS64(in_v) != 0; }

        bool operator<(const unsigned long& in_v) const { return CompareU64(in_v) < 0; }
        bool operator>(const unsigned long& in_v) const { return CompareU64(in_v) > 0; }
        bool operator<=(const unsigned long& in_v) const { return CompareU64(in_v) <= 0; }
        bool operator>=(const unsigned long& in_v) const { return CompareU64(in_v) >= 0; }
        bool operator==(const unsigned long& in_v) const { return CompareU64(in_v) == 0; }
        bool operator!=(const unsigned long& in_v) const { return CompareU64(in_v) != 0; }

        bool operator<(const long& in_v) const { return CompareS64(in_v) < 0; }
        bool operator>(const long& in_v) const { return CompareS64(in_v) > 0; }
        bool operator<=(const long& in_v) const { return CompareS64(in_v) <= 0; }
        bool operator>=(const long& in_v) const { return CompareS64(in_v) >= 0; }
        bool operator==(const long& in_v) const { return CompareS64(in_v) == 0; }
        bool operator!=(const long& in_v) const { return CompareS64(in_v) != 0; }

        // Arithmetic on magnitudes. Results never wrap: a sum or product above
        // 2^448 - 1 throws "ZUZNumericArithmeticError", a negative difference
        // and a zero divisor throw "InvalidArgumentParam". An object may be
        // its own right operand.
        LargeInteger& operator+=(const LargeInteger& in_right);
        LargeInteger& operator+=(const unsigned int& in_right);
        LargeInteger& operator+=(const unsigned long& in_right);
        LargeInteger& operator+=(const unsigned long long& in_right);
        LargeInteger operator+(const LargeInteger& in_right) const;
        LargeInteger operator+(const unsigned int& in_right) const;
        LargeInteger operator+(const unsigned long& in_right) const;
        LargeInteger operator+(const unsigned long long& in_right) const;

        LargeInteger& operator-=(const LargeInteger& in_right);
        LargeInteger& operator-=(const unsigned int& in_right);
        LargeInteger& operator-=(const unsigned long& in_right);
        LargeInteger& operator-=(const unsigned long long& in_right);
        LargeInteger operator-(const LargeInteger& in_right) const;
        LargeInteger operator-(const unsigned int& in_right) const;
        LargeInteger operator-(const unsigned long& in_right) const;
        LargeInteger operator-(const unsigned long long& in_right) const;

        LargeInteger& operator*=(const LargeInteger& in_right);
        LargeInteger& operator*=(const unsigned int& in_right);
        LargeInteger& operator*=(const unsigned long& in_right);
        LargeInteger& operator*=(const unsigned long long& in_right);
        LargeInteger operator*(const LargeInteger& in_right) const;
        LargeInteger operator*(const unsigned int& in_right) const;
        LargeInteger operator*(const unsigned long& in_right) const;
        LargeInteger operator*(const unsigned long long& in_right) const;

        // Truncating.
        LargeInteger& operator/=(const LargeInteger& in_right);
        LargeInteger& operator/=(const unsigned int& in_right);
        LargeInteger& operator/=(const unsigned long& in_right);
        LargeInteger& operator/=(const unsigned long long& in_right);
        LargeInteger operator/(const LargeInteger& in_right) const;
        LargeInteger operator/(const unsigned int& in_right) const;
        LargeInteger operator/(const unsigned long& in_right) const;
        LargeInteger operator/(const unsigned long long& in_right) const;

        LargeInteger& operator%=(const LargeInteger& in_right);
        LargeInteger& operator%=(const unsigned int& in_right);
        LargeInteger& operator%=(const unsigned long& in_right);
        LargeInteger& operator%=(const unsigned long long& in_right);
        LargeInteger operator%(const LargeInteger& in_right) const;
        LargeInteger operator%(const unsigned int& in_right) const;
        LargeInteger operator%(const unsigned long& in_right) const;
        LargeInteger operator%(const unsigned long long& in_right) const;

        // Decimal digits; zero has one.
        vireo_uint16 DigitCount() const;

        // Signed accessors: in_negate asks for the negated value; on overflow
        // the flag is set and the result is 0. Unsigned accessors give the
        // truncated low bits on overflow. The flag is always written.
        vireo_int8 GetInt8(bool in_negate, bool& out_overflow) const;
        vireo_int16 GetInt16(bool in_negate, bool& out_overflow) const;
        vireo_int32 GetInt32(bool in_negate, bool& out_overflow) const;
        vireo_int64 GetInt64(bool in_negate, bool& out_overflow) const;
        vireo_uint8 GetUInt8(bool& out_overflow) const;
        vireo_uint16 GetUInt16(bool& out_overflow) const;
        vireo_uint32 GetUInt32(bool& out_overflow) const;
        vireo_uint64 GetUInt64(bool& out_overflow) const;

        // The value field and precision of SQL_NUMERIC_STRUCT. Five words or
        // more: only the flag is written (true). Otherwise the 16 bytes and
        // the precision are written, and the flag tells whether the value has
        // more than 38 digits.
        void GetAsSqlStructArr(vireo_uint8 (&out_value)[16], vireo_uint8& out_precision,
                               bool& out_overflow) const;

        // Copies min(4 * count, io_size) bytes from word 0 upward; io_size
        // becomes the bytes copied. True when the copy was truncated.
        bool CopyTo(vireo_uint32* out_words, vireo_uint64& io_size) const;

        // The significant words, least significant first.
        std::vector<vireo_uint32> GetWordArray() const;

        vireo_uint16 GetWordCount() const
        {
            return m_wordCount;
        }

        // All WORD_ARRAY_SIZE words, those above the count being zero.
        const vireo_uint32* GetWords() const
        {
            return m_words;
        }

        // Throws "InvalidNumeric" for a count above 14 (a value copied in as
        // raw bytes).
        void Validate() const;

        // Multiplies by 10^in_exponent, or for a negative exponent divides
        // truncating and adds the digits cut off to *io_remainder (when given;
        // pass zero). Returns true when a positive scaling overflowed; the
        // value is then unusable.
        bool ScaleByPow10(vireo_int32 in_exponent, LargeInteger* io_remainder = nullptr);

        // As ScaleByPow10, rounding half up on the first discarded digit.
        bool ScaleByPow10AndRound(vireo_int32 in_exponent);

        // Writes the digits with a point before the last in_fracDigitCount of
        // them (none when it is below 1; ".00123" style when the value is
        // shorter), then a NUL. The buffer must hold max(digits, n) + 2
        // characters. Returns the length without the NUL.
        vireo_int32 ToString(char* out_string, vireo_int32 in_fracDigitCount) const;

        // Reads in_length ASCII digits (no sign, point or blank). A negative
        // length gives zero.
        void FromString(const char* in_text, vireo_int32 in_length);

        // Sets the value from in_mantissa * 2^in_exponent and returns the
        // power of ten s with value = this * 10^s. Exact for exponents from
        // -165 to 383; beyond, 19 significant digits are kept at each step.
        vireo_int16 SetValueScaleByPow2(vireo_uint64 in_mantissa, vireo_int16 in_exponent);

        // Rewrites io_value * 10^in_pow10 as (top two words) * 2^(32 *
        // out_wordExponent), keeping 19 significant digits.
        static void AdjustLargeIntegerToScale(LargeInteger& io_value, vireo_int32 in_pow10,
                                              vireo_int16& out_wordExponent);

        // The leading 24 (53) bits of this * 10^in_pow10 rounded on the first
        // dropped bit, and the binary exponent of the leading bit; -127
        // (-1023) with the mantissa in units of 2^-149 (2^-1074) for a
        // subnormal or zero result.
        vireo_uint32 GetTop24Bits(vireo_int32 in_pow10, vireo_int16& out_exponent) const;
        vireo_uint64 GetTop53Bits(vireo_int32 in_pow10, vireo_int16& out_exponent) const;

        // Constant-initialised, so that other libraries' static initialisers
        // may already use them: entry k holds 10^(k+1) and 5^(k+1).
        static const std::array<LargeInteger, 134> s_powersOfTen;
        static const std::array<LargeInteger, 165> s_powersOfFive;

    private:
        int CompareU32(vireo_uint32 in_value) const;
        int CompareS32(vireo_int32 in_value) const;
        int CompareU64(vireo_uint64 in_value) const;
        int CompareS64(vireo_int64 in_value) const;

        vireo_uint32 m_words[WORD_ARRAY_SIZE];
        vireo_uint16 m_wordCount;
    };

    namespace LargeIntegerDetail
    {
        // Knuth's long division in base 2^32 of in_dividend (in_dividendLen
        // words) by in_divisor (in_divisorLen words, top word nonzero): the
        // in_dividendLen - in_divisorLen + 1 quotient words go to
        // out_quotient, the in_divisorLen remainder words to out_remainder
        // when it is not null. Lengths above 14 fail the throwing assertion;
        // a dividend shorter than the divisor or a zero top divisor word
        // throws InvalidArgumentException.
        void KnuthsDivision(vireo_uint32* out_quotient, vireo_uint32* out_remainder,
                            const vireo_uint32* in_dividend, const vireo_uint32* in_divisor,
                            vireo_int32 in_dividendLen, vireo_int32 in_divisorLen);
    }
}
}

#endif

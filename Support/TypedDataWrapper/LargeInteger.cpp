#include "Support/LargeInteger.h"

#include <cstring>
#include <limits>

#include "Support/InvalidArgumentException.h"
#include "Support/NumberConverter.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace
{
    typedef vireo_uint32 Word;

    constexpr vireo_uint16 MAX_WORDS = LargeInteger::WORD_ARRAY_SIZE;
    constexpr Word CHUNK_DIVISOR = 1000000000U; // 10^9, the largest power of ten in a word
    constexpr int CHUNK_DIGITS = 9;
    constexpr int MAX_CHUNKS = 15;              // 135 digits
    constexpr int POWERS_OF_FIVE = 165;
    constexpr int KEPT_DIGITS = 19;             // 10^19 - 1 still fits two words
    constexpr int MAX_POWER_OF_TEN = 134;

    // The names these diagnostics report are part of the messages users see;
    // they stay fixed whatever the source layout is.
    const wchar_t* const SOURCE_NAME = L"TypedDataWrapper/LargeInteger";

    // ---- Constant tables, computed by the compiler ----------------------

    // One word more than a LargeInteger, for 2^448 itself.
    struct TableValue
    {
        Word m_words[MAX_WORDS + 1];
        vireo_uint16 m_count;
    };

    constexpr TableValue MultiplyTableValue(const TableValue& in_value, Word in_factor)
    {
        TableValue result{ {}, 0 };
        vireo_uint64 carry = 0;
        for (int i = 0; i < in_value.m_count; ++i)
        {
            const vireo_uint64 t = static_cast<vireo_uint64>(in_value.m_words[i]) * in_factor + carry;
            result.m_words[i] = static_cast<Word>(t);
            carry = t >> 32;
        }
        result.m_count = in_value.m_count;
        if (0 != carry)
        {
            result.m_words[result.m_count++] = static_cast<Word>(carry);
        }
        return result;
    }

    constexpr int CompareTableValues(const TableValue& in_left, const TableValue& in_right)
    {
        if (in_left.m_count != in_right.m_count)
        {
            return (in_left.m_count < in_right.m_count) ? -1 : 1;
        }
        for (int i = in_left.m_count - 1; i >= 0; --i)
        {
            if (in_left.m_words[i] != in_right.m_words[i])
            {
                return (in_left.m_words[i] < in_right.m_words[i]) ? -1 : 1;
            }
        }
        return 0;
    }

    constexpr LargeInteger ToLargeInteger(const TableValue& in_value)
    {
        const Word* w = in_value.m_words;
        return LargeInteger(in_value.m_count, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8],
                            w[9], w[10], w[11], w[12], w[13]);
    }

    template <std::size_t Count>
    constexpr std::array<LargeInteger, Count> MakePowers(Word in_base)
    {
        std::array<LargeInteger, Count> result{};
        TableValue power{ { 1 }, 1 };
        for (std::size_t k = 0; k < Count; ++k)
        {
            power = MultiplyTableValue(power, in_base);
            result[k] = ToLargeInteger(power);
        }
        return result;
    }

    // Entry b: the digit count of 2^b - 1, an upper bound of the digit count
    // of any value whose top bit is bit b - 1 (the true count is that or one
    // less). Entry 0 holds 1.
    constexpr std::array<vireo_uint8, 449> MakeMaxDigits()
    {
        std::array<vireo_uint8, 449> result{};
        result[0] = 1;
        TableValue powerOfTwo{ { 1 }, 1 };
        TableValue powerOfTen{ { 10 }, 1 };
        int digits = 1; // 10^digits is the smallest power of ten not below 2^b
        for (int b = 1; b <= 448; ++b)
        {
            powerOfTwo = MultiplyTableValue(powerOfTwo, 2);
            while ((digits < MAX_POWER_OF_TEN) && (CompareTableValues(powerOfTen, powerOfTwo) < 0))
            {
                powerOfTen = MultiplyTableValue(powerOfTen, 10);
                ++digits;
            }
            // 10^135 is past 2^448 and past the table: only b = 448 needs it.
            result[b] = static_cast<vireo_uint8>(
                (CompareTableValues(powerOfTen, powerOfTwo) < 0) ? digits + 1 : digits);
        }
        return result;
    }

    constexpr std::array<vireo_uint8, 449> s_maxDigits = MakeMaxDigits();

    // ---- Small helpers ----------------------------------------------------

    inline int BitLength(Word in_word)
    {
        return (0 == in_word) ? 0 : 32 - __builtin_clz(in_word);
    }

    // The count of a word array after dropping high zero words.
    inline vireo_uint16 Normalise(const Word* in_words, int in_count)
    {
        while ((in_count > 0) && (0 == in_words[in_count - 1]))
        {
            --in_count;
        }
        return static_cast<vireo_uint16>(in_count);
    }

    // Writes a computed result: in_count words, then zeros up to the old
    // count so that the words above the new count stay zero.
    inline void Store(Word* out_words, vireo_uint16& io_count, const Word* in_result,
                      vireo_uint16 in_count)
    {
        if (out_words != in_result)
        {
            std::memmove(out_words, in_result, in_count * sizeof(Word));
        }
        for (int i = in_count; i < io_count; ++i)
        {
            out_words[i] = 0;
        }
        io_count = in_count;
    }

    inline void StoreU64(Word* out_words, vireo_uint16& io_count, vireo_uint64 in_value)
    {
        const Word words[2] = { static_cast<Word>(in_value), static_cast<Word>(in_value >> 32) };
        Store(out_words, io_count, words, Normalise(words, 2));
    }

    [[noreturn]] void ThrowInvalidArgParam(const wchar_t* in_operation,
                                           vireo_signed_native in_site)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(in_operation));
        params.push_back(vireo_wstring(SOURCE_NAME));
        params.push_back(NumberConverter::ConvertIntNativeToWString(in_site));
        VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG_PARAM), params));
    }

    [[noreturn]] void ThrowArithmetic(const wchar_t* in_operation)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(in_operation));
        VIREO_THROW(SupportException(SupportError(VE_ERR_ZUZ_NUMERIC_ARITHMETIC), params));
    }

    // ---- Arithmetic on word arrays ---------------------------------------
    //
    // Each routine computes into a local array and stores the result at the
    // end, so the destination may be either operand and a failing operation
    // leaves the destination as it was.

    void Add(Word* out_words, vireo_uint16& io_count, const Word* in_left, vireo_uint16 in_leftCount,
             const Word* in_right, vireo_uint16 in_rightCount)
    {
        if (0 == in_leftCount)
        {
            Store(out_words, io_count, in_right, in_rightCount);
            return;
        }
        if (0 == in_rightCount)
        {
            Store(out_words, io_count, in_left, in_leftCount);
            return;
        }

        // Words above the shorter operand's count are zero.
        const int count = (in_leftCount > in_rightCount) ? in_leftCount : in_rightCount;
        Word result[MAX_WORDS];
        vireo_uint64 carry = 0;
        for (int i = 0; i < count; ++i)
        {
            const vireo_uint64 sum = static_cast<vireo_uint64>(in_left[i]) + in_right[i] + carry;
            result[i] = static_cast<Word>(sum);
            carry = sum >> 32;
        }
        vireo_uint16 resultCount = static_cast<vireo_uint16>(count);
        if (0 != carry)
        {
            if (MAX_WORDS == count)
            {
                ThrowArithmetic(L"Add");
            }
            result[resultCount++] = 1;
        }
        Store(out_words, io_count, result, resultCount);
    }

    void Subtract(Word* out_words, vireo_uint16& io_count, const Word* in_left,
                  vireo_uint16 in_leftCount, const Word* in_right, vireo_uint16 in_rightCount)
    {
        if (in_rightCount > in_leftCount)
        {
            ThrowInvalidArgParam(L"Subtract", 2177);
        }
        if (in_rightCount == in_leftCount)
        {
            // Equal lengths: a smaller minuend would leave a borrow after the
            // last word.
            for (int i = in_leftCount - 1; i >= 0; --i)
            {
                if (in_left[i] != in_right[i])
                {
                    if (in_left[i] < in_right[i])
                    {
                        ThrowInvalidArgParam(L"Subtract", 2236);
                    }
                    break;
                }
            }
        }

        Word result[MAX_WORDS];
        Word borrow = 0;
        int i = 0;
        for (; i < in_rightCount; ++i)
        {
            const Word left = in_left[i];
            const Word right = in_right[i];
            result[i] = left - right - borrow;
            borrow = ((left < right) || ((left == right) && (0 != borrow))) ? 1 : 0;
        }
        for (; i < in_leftCount; ++i)
        {
            const Word left = in_left[i];
            result[i] = left - borrow;
            borrow = ((0 == left) && (0 != borrow)) ? 1 : 0;
        }
        Store(out_words, io_count, result, Normalise(result, in_leftCount));
    }

    // Schoolbook multiplication, one row per left word; a row word past the
    // fourteenth is a "Multiply" overflow, an overflowing row sum an "Add" one.
    void Multiply(Word* out_words, vireo_uint16& io_count, const Word* in_left,
                  vireo_uint16 in_leftCount, const Word* in_right, vireo_uint16 in_rightCount)
    {
        if ((0 == in_leftCount) || (0 == in_rightCount))
        {
            Store(out_words, io_count, in_left, 0);
            return;
        }
        if ((1 == in_leftCount) && (1 == in_left[0]))
        {
            Store(out_words, io_count, in_right, in_rightCount);
            return;
        }
        if ((1 == in_rightCount) && (1 == in_right[0]))
        {
            Store(out_words, io_count, in_left, in_leftCount);
            return;
        }

        int i0 = 0;
        while (0 == in_left[i0])
        {
            ++i0;
        }

        Word result[MAX_WORDS] = {};
        vireo_uint16 resultCount = 0;

        if (1 == in_rightCount)
        {
            const vireo_uint64 factor = in_right[0];
            vireo_uint64 carry = 0;
            for (int i = i0; i < in_leftCount; ++i)
            {
                const vireo_uint64 t = in_left[i] * factor + carry;
                result[i] = static_cast<Word>(t);
                carry = t >> 32;
            }
            resultCount = in_leftCount;
            if (0 != carry)
            {
                if (MAX_WORDS == in_leftCount)
                {
                    ThrowArithmetic(L"Multiply");
                }
                result[resultCount++] = static_cast<Word>(carry);
            }
            Store(out_words, io_count, result, resultCount);
            return;
        }

        int j0 = 0;
        while (0 == in_right[j0])
        {
            ++j0;
        }

        for (int i = i0; i < in_leftCount; ++i)
        {
            const vireo_uint64 leftWord = in_left[i];
            if (0 == leftWord)
            {
                continue;
            }
            Word row[MAX_WORDS] = {};
            vireo_uint64 carry = 0;
            for (int j = j0; j < in_rightCount; ++j)
            {
                const vireo_uint64 t = leftWord * in_right[j] + carry;
                const Word low = static_cast<Word>(t);
                carry = t >> 32;
                const int position = i + j;
                if (position >= MAX_WORDS)
                {
                    if (0 != low)
                    {
                        ThrowArithmetic(L"Multiply");
                    }
                }
                else
                {
                    row[position] = low;
                }
            }
            if (0 != carry)
            {
                const int position = i + in_rightCount;
                if (position >= MAX_WORDS)
                {
                    ThrowArithmetic(L"Multiply");
                }
                row[position] = static_cast<Word>(carry);
            }
            const int rowTop = (i + in_rightCount < MAX_WORDS) ? i + in_rightCount + 1 : MAX_WORDS;
            Add(result, resultCount, result, resultCount, row, Normalise(row, rowTop));
        }
        Store(out_words, io_count, result, resultCount);
    }

    // Divides in place by a one-word divisor from the top word down; returns
    // the remainder. The count is the caller's business.
    Word DivideByWord(Word* io_words, int in_count, Word in_divisor)
    {
        vireo_uint64 remainder = 0;
        for (int i = in_count - 1; i >= 0; --i)
        {
            const vireo_uint64 dividend = (remainder << 32) | io_words[i];
            io_words[i] = static_cast<Word>(dividend / in_divisor);
            remainder = dividend % in_divisor;
        }
        return static_cast<Word>(remainder);
    }

    int CompareWords(const Word* in_left, vireo_uint16 in_leftCount, const Word* in_right,
                     vireo_uint16 in_rightCount)
    {
        if (in_leftCount != in_rightCount)
        {
            return (in_leftCount < in_rightCount) ? -1 : 1;
        }
        for (int i = in_leftCount - 1; i >= 0; --i)
        {
            if (in_left[i] != in_right[i])
            {
                return (in_left[i] < in_right[i]) ? -1 : 1;
            }
        }
        return 0;
    }

    void Divide(Word* out_words, vireo_uint16& io_count, const Word* in_left,
                vireo_uint16 in_leftCount, const Word* in_right, vireo_uint16 in_rightCount,
                vireo_signed_native in_zeroDivisorSite)
    {
        if (0 == in_rightCount)
        {
            ThrowInvalidArgParam(L"Divide", in_zeroDivisorSite);
        }
        const Word one = 1;
        const int order = CompareWords(in_left, in_leftCount, in_right, in_rightCount);
        if (order < 0)
        {
            Store(out_words, io_count, in_left, 0);
            return;
        }
        if (0 == order)
        {
            Store(out_words, io_count, &one, 1);
            return;
        }

        Word result[MAX_WORDS] = {};
        if (1 == in_rightCount)
        {
            if (1 == in_right[0])
            {
                Store(out_words, io_count, in_left, in_leftCount);
                return;
            }
            std::memcpy(result, in_left, in_leftCount * sizeof(Word));
            DivideByWord(result, in_leftCount, in_right[0]);
        }
        else
        {
            LargeIntegerDetail::KnuthsDivision(result, nullptr, in_left, in_right, in_leftCount,
                                               in_rightCount);
        }
        Store(out_words, io_count, result, Normalise(result, in_leftCount));
    }

    void Modulus(Word* out_words, vireo_uint16& io_count, const Word* in_left,
                 vireo_uint16 in_leftCount, const Word* in_right, vireo_uint16 in_rightCount,
                 vireo_signed_native in_zeroDivisorSite)
    {
        if (0 == in_rightCount)
        {
            ThrowInvalidArgParam(L"Modulus", in_zeroDivisorSite);
        }
        const int order = CompareWords(in_left, in_leftCount, in_right, in_rightCount);
        if (order < 0)
        {
            Store(out_words, io_count, in_left, in_leftCount);
            return;
        }
        if (0 == order)
        {
            Store(out_words, io_count, in_left, 0);
            return;
        }

        Word result[MAX_WORDS] = {};
        if (1 == in_rightCount)
        {
            const vireo_uint64 divisor = in_right[0];
            vireo_uint64 remainder = 0;
            if (1 != divisor)
            {
                for (int i = in_leftCount - 1; i >= 0; --i)
                {
                    remainder = ((remainder << 32) | in_left[i]) % divisor;
                }
            }
            result[0] = static_cast<Word>(remainder);
            Store(out_words, io_count, result, Normalise(result, 1));
            return;
        }

        Word quotient[MAX_WORDS];
        LargeIntegerDetail::KnuthsDivision(quotient, result, in_left, in_right, in_leftCount,
                                           in_rightCount);
        Store(out_words, io_count, result, Normalise(result, in_rightCount));
    }

    // Subtraction of a native subtrahend, each failure with its own site.
    void CheckSubtrahend32(const LargeInteger& in_minuend, vireo_uint32 in_subtrahend)
    {
        if ((0 == in_minuend.GetWordCount()) && (0 != in_subtrahend))
        {
            ThrowInvalidArgParam(L"Subtract", 2263);
        }
        if (in_minuend < in_subtrahend)
        {
            ThrowInvalidArgParam(L"Subtract", 2279);
        }
    }

    void CheckSubtrahend64(const LargeInteger& in_minuend, vireo_uint64 in_subtrahend)
    {
        const vireo_uint16 count = in_minuend.GetWordCount();
        if ((0 == count) && (0 != in_subtrahend))
        {
            ThrowInvalidArgParam(L"Subtract", 2341);
        }
        if ((1 == count) && (in_minuend < static_cast<unsigned long long>(in_subtrahend)))
        {
            ThrowInvalidArgParam(L"Subtract", 2357);
        }
        if ((2 == count) && (in_minuend < static_cast<unsigned long long>(in_subtrahend)))
        {
            ThrowInvalidArgParam(L"Subtract", 2370);
        }
    }

    // ---- Decimal scaling ---------------------------------------------------

    const Word SMALL_POWERS_OF_TEN[9] = { 1U,      10U,      100U,      1000U,     10000U,
                                          100000U, 1000000U, 10000000U, 100000000U };

    // One pass of multiplication by a one-word factor; true when the final
    // carry does not fit.
    bool MultiplyByWordInPlace(Word* io_words, vireo_uint16& io_count, Word in_factor)
    {
        vireo_uint64 carry = 0;
        for (int i = 0; i < io_count; ++i)
        {
            const vireo_uint64 t = static_cast<vireo_uint64>(io_words[i]) * in_factor + carry;
            io_words[i] = static_cast<Word>(t);
            carry = t >> 32;
        }
        if (0 != carry)
        {
            if (MAX_WORDS == io_count)
            {
                return true;
            }
            io_words[io_count++] = static_cast<Word>(carry);
        }
        return false;
    }

    // Adds in_chunk * 10^(9 * in_chunkIndex) to the remainder.
    void AddWeightedRemainder(LargeInteger& io_remainder, Word in_chunk, int in_chunkIndex)
    {
        if (0 == in_chunk)
        {
            return;
        }
        if (0 == in_chunkIndex)
        {
            io_remainder += in_chunk;
            return;
        }
        // A nonzero chunk this far down exists only below 10^135.
        VIREO_ASSERT(CHUNK_DIGITS * in_chunkIndex <= MAX_POWER_OF_TEN);
        io_remainder +=
            LargeInteger::s_powersOfTen[CHUNK_DIGITS * in_chunkIndex - 1] * static_cast<unsigned int>(in_chunk);
    }

    bool ScaleByPow10(Word* io_words, vireo_uint16& io_count, vireo_int32 in_exponent,
                      LargeInteger* io_remainder)
    {
        if ((0 == in_exponent) || (0 == io_count))
        {
            return false;
        }

        if (in_exponent > 0)
        {
            vireo_int32 n = in_exponent;
            while (n > 8)
            {
                if (MultiplyByWordInPlace(io_words, io_count, CHUNK_DIVISOR))
                {
                    return true;
                }
                n -= CHUNK_DIGITS;
            }
            if (n >= 1)
            {
                return MultiplyByWordInPlace(io_words, io_count, SMALL_POWERS_OF_TEN[n]);
            }
            return false;
        }

        vireo_int64 m = -static_cast<vireo_int64>(in_exponent);
        int chunkIndex = 0;
        while (m > 8)
        {
            const Word chunk = DivideByWord(io_words, io_count, CHUNK_DIVISOR);
            if (nullptr != io_remainder)
            {
                if (0 == chunkIndex)
                {
                    *io_remainder = static_cast<unsigned int>(chunk);
                }
                else
                {
                    AddWeightedRemainder(*io_remainder, chunk, chunkIndex);
                }
            }
            if (0 == io_words[io_count - 1])
            {
                --io_count;
            }
            if (0 == io_count)
            {
                return false;
            }
            m -= CHUNK_DIGITS;
            ++chunkIndex;
        }
        if (m >= 1)
        {
            const Word chunk = DivideByWord(io_words, io_count, SMALL_POWERS_OF_TEN[m]);
            if (nullptr != io_remainder)
            {
                AddWeightedRemainder(*io_remainder, chunk, chunkIndex);
            }
        }
        if (0 == io_words[io_count - 1])
        {
            --io_count;
        }
        return false;
    }

    // ---- Decimal text ------------------------------------------------------

    void CountUInt32Digits(Word in_word, int& out_count)
    {
        out_count = 1;
        if (0 != in_word)
        {
            out_count = s_maxDigits[BitLength(in_word)];
            if ((out_count >= 2) && (LargeInteger::s_powersOfTen[out_count - 2] > in_word))
            {
                --out_count;
            }
        }
        VIREO_ASSERT(out_count != 0);
    }

    // Writes in_word as in_digitCount digits, zero-padded on the left (below
    // 1: as many as it has), with the point before the last in_pointBefore of
    // them when that is positive.
    void FastIntToString(char*& io_out, Word in_word, int in_digitCount, int in_pointBefore)
    {
        if (in_digitCount < 1)
        {
            CountUInt32Digits(in_word, in_digitCount);
        }
        char digits[10];
        for (int i = in_digitCount - 1; i >= 0; --i)
        {
            digits[i] = static_cast<char>('0' + (in_word % 10));
            in_word /= 10;
        }
        for (int i = 0; i < in_digitCount; ++i)
        {
            if ((in_pointBefore > 0) && (in_digitCount - i == in_pointBefore))
            {
                *io_out++ = '.';
            }
            *io_out++ = digits[i];
        }
    }

    // One chunk of 1 to 9 digits; a bad character reports its place value
    // within the chunk.
    Word FastStringToInt(const char* in_text, int in_length)
    {
        Word value = 0;
        for (int i = 0; i < in_length; ++i)
        {
            const char c = in_text[i];
            if (!NumberConverter::IsDigit(c))
            {
                ThrowInvalidArgParam(L"FromString", 2542 - (in_length - 1 - i));
            }
            value += static_cast<Word>(c - '0') * SMALL_POWERS_OF_TEN[in_length - 1 - i];
        }
        return value;
    }

    // ---- Binary floating point --------------------------------------------

    // Replaces the value with its low two words placed in words 12 and 13,
    // that is multiplied by 2^384.
    void PlaceInTopWords(LargeInteger& io_value)
    {
        const Word* words = io_value.GetWords();
        Word shifted[MAX_WORDS] = {};
        shifted[12] = words[0];
        shifted[13] = words[1];
        io_value = LargeInteger(shifted, MAX_WORDS);
    }

    // Keeps only the top two words, moved to words 0 and 1.
    void KeepTopTwoWords(LargeInteger& io_value)
    {
        const int count = io_value.GetWordCount();
        const Word* words = io_value.GetWords();
        Word top[2] = { (count >= 2) ? words[count - 2] : 0, words[count - 1] };
        io_value = LargeInteger(top, 2);
    }

    void ShiftLeft(LargeInteger& io_value, int in_words, int in_bits)
    {
        const int count = io_value.GetWordCount();
        const Word* words = io_value.GetWords();
        Word shifted[MAX_WORDS + 1] = {};
        for (int i = 0; i < count; ++i)
        {
            const int target = i + in_words;
            VIREO_ASSERT(target < MAX_WORDS);
            if (0 == in_bits)
            {
                shifted[target] = words[i];
            }
            else
            {
                shifted[target] |= words[i] << in_bits;
                shifted[target + 1] |= words[i] >> (32 - in_bits);
            }
        }
        VIREO_ASSERT(0 == shifted[MAX_WORDS]);
        io_value = LargeInteger(shifted, MAX_WORDS);
    }

    // The leading in_bitCount (24 or 53) bits of the value with its binary
    // exponent; in_minExponent is the exponent of the smallest normal number
    // (-126 or -1022) and in_zeroLimit the exponent below which a subnormal
    // mantissa is 0.
    vireo_uint64 GetTopBits(const LargeInteger& in_value, vireo_int32 in_pow10, int in_bitCount,
                            int in_minExponent, int in_zeroLimit, vireo_int16& out_exponent)
    {
        const vireo_int16 subnormalExponent = static_cast<vireo_int16>(in_minExponent - 1);
        if (0 == in_value.GetWordCount())
        {
            out_exponent = subnormalExponent;
            return 0;
        }

        LargeInteger copy(in_value);
        int topIndex = copy.GetWordCount() - 1;
        if (0 != in_pow10)
        {
            vireo_int16 wordExponent = 0;
            LargeInteger::AdjustLargeIntegerToScale(copy, in_pow10, wordExponent);
            topIndex = wordExponent + 1;
        }

        // A window of the top three words; missing words read as zero.
        const int count = copy.GetWordCount();
        const Word* words = copy.GetWords();
        const Word top = words[count - 1];
        const Word middle = (count >= 2) ? words[count - 2] : 0;
        const Word low = (count >= 3) ? words[count - 3] : 0;
        const int leadingZeros = __builtin_clz(top);
        int exponent = 32 * topIndex + 31 - leadingZeros;

        // The mantissa is bits [shift, shift + in_bitCount) of the 96-bit
        // window; the first dropped bit is bit shift - 1.
        const int shift = 96 - leadingZeros - in_bitCount;
        const vireo_uint64 high = (static_cast<vireo_uint64>(top) << 32) | middle;
        const vireo_uint64 mantissaBits = (shift >= 32)
                                              ? (high >> (shift - 32))
                                              : ((high << (32 - shift)) | (low >> shift));
        vireo_uint64 mantissa = mantissaBits;
        const int roundPosition = shift - 1;
        const vireo_uint64 roundBit = (roundPosition >= 32) ? ((high >> (roundPosition - 32)) & 1)
                                                            : ((low >> roundPosition) & 1);
        mantissa &= (static_cast<vireo_uint64>(1) << in_bitCount) - 1;

        if (exponent >= in_minExponent)
        {
            mantissa += roundBit;
            if (mantissa == (static_cast<vireo_uint64>(1) << in_bitCount))
            {
                mantissa >>= 1;
                ++exponent;
            }
            out_exponent = static_cast<vireo_int16>(exponent);
            return mantissa;
        }

        // Subnormal: count units of 2^(in_minExponent - in_bitCount + 1),
        // rounding half up on the last bit shifted out.
        out_exponent = subnormalExponent;
        if (exponent < in_zeroLimit)
        {
            return 0;
        }
        mantissa >>= (subnormalExponent - exponent);
        return (mantissa >> 1) + (mantissa & 1);
    }
}

// ---- Constant tables -----------------------------------------------------

constexpr std::array<LargeInteger, 134> LargeInteger::s_powersOfTen = MakePowers<134>(10);
constexpr std::array<LargeInteger, 165> LargeInteger::s_powersOfFive = MakePowers<165>(5);

// ---- Construction and assignment ----------------------------------------

LargeInteger::LargeInteger(const vireo_uint32* in_words) : m_words{}, m_wordCount(0)
{
    std::memcpy(m_words, in_words, sizeof(m_words));
    m_wordCount = Normalise(m_words, MAX_WORDS);
}

LargeInteger::LargeInteger(const vireo_uint32* in_words, vireo_uint16 in_wordCount)
    : m_words{}, m_wordCount(0)
{
    VIREO_ASSERT(in_wordCount <= WORD_ARRAY_SIZE);
    m_wordCount = Normalise(in_words, in_wordCount);
    // A zero count may come with a null array, which memcpy must not see.
    if (0 != m_wordCount)
    {
        std::memcpy(m_words, in_words, m_wordCount * sizeof(Word));
    }
}

LargeInteger::LargeInteger(const unsigned char& in_value) : m_words{}, m_wordCount(0)
{
    StoreU64(m_words, m_wordCount, in_value);
}

LargeInteger::LargeInteger(const unsigned short& in_value) : m_words{}, m_wordCount(0)
{
    StoreU64(m_words, m_wordCount, in_value);
}

LargeInteger::LargeInteger(const unsigned int& in_value) : m_words{}, m_wordCount(0)
{
    StoreU64(m_words, m_wordCount, in_value);
}

LargeInteger::LargeInteger(const unsigned long& in_value) : m_words{}, m_wordCount(0)
{
    StoreU64(m_words, m_wordCount, in_value);
}

LargeInteger::LargeInteger(const unsigned long long& in_value) : m_words{}, m_wordCount(0)
{
    StoreU64(m_words, m_wordCount, in_value);
}

LargeInteger::LargeInteger(const char* in_text, vireo_int32 in_length) : m_words{}, m_wordCount(0)
{
    FromString(in_text, in_length);
}

LargeInteger::LargeInteger(const std::string& in_text) : m_words{}, m_wordCount(0)
{
    VIREO_ASSERT(in_text.size() <= static_cast<vireo_size_t>(VIREO_INT32_MAX));
    FromString(in_text.data(), static_cast<vireo_int32>(in_text.size()));
}

LargeInteger& LargeInteger::Copy(const LargeInteger& in_other)
{
    return *this = in_other;
}

LargeInteger& LargeInteger::operator=(const unsigned int& in_value)
{
    StoreU64(m_words, m_wordCount, in_value);
    return *this;
}

LargeInteger& LargeInteger::operator=(const unsigned long& in_value)
{
    StoreU64(m_words, m_wordCount, in_value);
    return *this;
}

LargeInteger& LargeInteger::operator=(const unsigned long long& in_value)
{
    StoreU64(m_words, m_wordCount, in_value);
    return *this;
}

LargeInteger& LargeInteger::operator=(const int& in_value)
{
    // Negating in unsigned arithmetic keeps the minimum exact: 2^31.
    const vireo_uint32 magnitude = (in_value < 0) ? 0U - static_cast<vireo_uint32>(in_value)
                                                  : static_cast<vireo_uint32>(in_value);
    StoreU64(m_words, m_wordCount, magnitude);
    return *this;
}

LargeInteger& LargeInteger::operator=(const long& in_value)
{
    return *this = static_cast<long long>(in_value);
}

LargeInteger& LargeInteger::operator=(const long long& in_value)
{
    const vireo_uint64 magnitude = (in_value < 0) ? 0ULL - static_cast<vireo_uint64>(in_value)
                                                  : static_cast<vireo_uint64>(in_value);
    StoreU64(m_words, m_wordCount, magnitude);
    return *this;
}

void LargeInteger::Clear()
{
    std::memset(m_words, 0, sizeof(m_words));
    m_wordCount = 0;
}

// ---- Comparison ------------------------------------------------------------

int LargeInteger::Compare(const LargeInteger& in_other) const
{
    return CompareWords(m_words, m_wordCount, in_other.m_words, in_other.m_wordCount);
}

int LargeInteger::CompareU32(vireo_uint32 in_value) const
{
    if (m_wordCount > 1)
    {
        return 1;
    }
    return (m_words[0] < in_value) ? -1 : ((m_words[0] > in_value) ? 1 : 0);
}

int LargeInteger::CompareS32(vireo_int32 in_value) const
{
    return (in_value < 0) ? 1 : CompareU32(static_cast<vireo_uint32>(in_value));
}

int LargeInteger::CompareU64(vireo_uint64 in_value) const
{
    if (m_wordCount > 2)
    {
        return 1;
    }
    if (m_words[1] != static_cast<Word>(in_value >> 32))
    {
        return (m_words[1] < static_cast<Word>(in_value >> 32)) ? -1 : 1;
    }
    if (m_words[0] != static_cast<Word>(in_value))
    {
        return (m_words[0] < static_cast<Word>(in_value)) ? -1 : 1;
    }
    return 0;
}

int LargeInteger::CompareS64(vireo_int64 in_value) const
{
    return (in_value < 0) ? 1 : CompareU64(static_cast<vireo_uint64>(in_value));
}

// ---- Arithmetic ------------------------------------------------------------

LargeInteger& LargeInteger::operator+=(const LargeInteger& in_right)
{
    Add(m_words, m_wordCount, m_words, m_wordCount, in_right.m_words, in_right.m_wordCount);
    return *this;
}

LargeInteger& LargeInteger::operator+=(const unsigned int& in_right)
{
    return *this += LargeInteger(in_right);
}

LargeInteger& LargeInteger::operator+=(const unsigned long& in_right)
{
    return *this += LargeInteger(in_right);
}

LargeInteger& LargeInteger::operator+=(const unsigned long long& in_right)
{
    return *this += LargeInteger(in_right);
}

LargeInteger LargeInteger::operator+(const LargeInteger& in_right) const
{
    LargeInteger result(*this);
    return result += in_right;
}

LargeInteger LargeInteger::operator+(const unsigned int& in_right) const
{
    return *this + LargeInteger(in_right);
}

LargeInteger LargeInteger::operator+(const unsigned long& in_right) const
{
    return *this + LargeInteger(in_right);
}

LargeInteger LargeInteger::operator+(const unsigned long long& in_right) const
{
    return *this + LargeInteger(in_right);
}

LargeInteger& LargeInteger::operator-=(const LargeInteger& in_right)
{
    Subtract(m_words, m_wordCount, m_words, m_wordCount, in_right.m_words, in_right.m_wordCount);
    return *this;
}

LargeInteger& LargeInteger::operator-=(const unsigned int& in_right)
{
    CheckSubtrahend32(*this, in_right);
    return *this -= LargeInteger(in_right);
}

LargeInteger& LargeInteger::operator-=(const unsigned long& in_right)
{
    return *this -= static_cast<unsigned long long>(in_right);
}

LargeInteger& LargeInteger::operator-=(const unsigned long long& in_right)
{
    CheckSubtrahend64(*this, in_right);
    return *this -= LargeInteger(in_right);
}

LargeInteger LargeInteger::operator-(const LargeInteger& in_right) const
{
    LargeInteger result(*this);
    return result -= in_right;
}

LargeInteger LargeInteger::operator-(const unsigned int& in_right) const
{
    LargeInteger result(*this);
    return result -= in_right;
}

LargeInteger LargeInteger::operator-(const unsigned long& in_right) const
{
    LargeInteger result(*this);
    return result -= in_right;
}

LargeInteger LargeInteger::operator-(const unsigned long long& in_right) const
{
    LargeInteger result(*this);
    return result -= in_right;
}

LargeInteger& LargeInteger::operator*=(const LargeInteger& in_right)
{
    Multiply(m_words, m_wordCount, m_words, m_wordCount, in_right.m_words, in_right.m_wordCount);
    return *this;
}

LargeInteger& LargeInteger::operator*=(const unsigned int& in_right)
{
    return *this *= LargeInteger(in_right);
}

LargeInteger& LargeInteger::operator*=(const unsigned long& in_right)
{
    return *this *= LargeInteger(in_right);
}

LargeInteger& LargeInteger::operator*=(const unsigned long long& in_right)
{
    return *this *= LargeInteger(in_right);
}

LargeInteger LargeInteger::operator*(const LargeInteger& in_right) const
{
    LargeInteger result(*this);
    return result *= in_right;
}

LargeInteger LargeInteger::operator*(const unsigned int& in_right) const
{
    return *this * LargeInteger(in_right);
}

LargeInteger LargeInteger::operator*(const unsigned long& in_right) const
{
    return *this * LargeInteger(in_right);
}

LargeInteger LargeInteger::operator*(const unsigned long long& in_right) const
{
    return *this * LargeInteger(in_right);
}

LargeInteger& LargeInteger::operator/=(const LargeInteger& in_right)
{
    Divide(m_words, m_wordCount, m_words, m_wordCount, in_right.m_words, in_right.m_wordCount, 954);
    return *this;
}

LargeInteger& LargeInteger::operator/=(const unsigned int& in_right)
{
    const LargeInteger divisor(in_right);
    Divide(m_words, m_wordCount, m_words, m_wordCount, divisor.m_words, divisor.m_wordCount, 1056);
    return *this;
}

LargeInteger& LargeInteger::operator/=(const unsigned long& in_right)
{
    return *this /= static_cast<unsigned long long>(in_right);
}

LargeInteger& LargeInteger::operator/=(const unsigned long long& in_right)
{
    const LargeInteger divisor(in_right);
    Divide(m_words, m_wordCount, m_words, m_wordCount, divisor.m_words, divisor.m_wordCount, 1148);
    return *this;
}

LargeInteger LargeInteger::operator/(const LargeInteger& in_right) const
{
    LargeInteger result(*this);
    return result /= in_right;
}

LargeInteger LargeInteger::operator/(const unsigned int& in_right) const
{
    LargeInteger result(*this);
    return result /= in_right;
}

LargeInteger LargeInteger::operator/(const unsigned long& in_right) const
{
    LargeInteger result(*this);
    return result /= in_right;
}

LargeInteger LargeInteger::operator/(const unsigned long long& in_right) const
{
    LargeInteger result(*this);
    return result /= in_right;
}

LargeInteger& LargeInteger::operator%=(const LargeInteger& in_right)
{
    Modulus(m_words, m_wordCount, m_words, m_wordCount, in_right.m_words, in_right.m_wordCount,
            1281);
    return *this;
}

LargeInteger& LargeInteger::operator%=(const unsigned int& in_right)
{
    const LargeInteger divisor(in_right);
    Modulus(m_words, m_wordCount, m_words, m_wordCount, divisor.m_words, divisor.m_wordCount, 1349);
    return *this;
}

LargeInteger& LargeInteger::operator%=(const unsigned long& in_right)
{
    return *this %= static_cast<unsigned long long>(in_right);
}

LargeInteger& LargeInteger::operator%=(const unsigned long long& in_right)
{
    const LargeInteger divisor(in_right);
    Modulus(m_words, m_wordCount, m_words, m_wordCount, divisor.m_words, divisor.m_wordCount, 1394);
    return *this;
}

LargeInteger LargeInteger::operator%(const LargeInteger& in_right) const
{
    LargeInteger result(*this);
    return result %= in_right;
}

LargeInteger LargeInteger::operator%(const unsigned int& in_right) const
{
    LargeInteger result(*this);
    return result %= in_right;
}

LargeInteger LargeInteger::operator%(const unsigned long& in_right) const
{
    LargeInteger result(*this);
    return result %= in_right;
}

LargeInteger LargeInteger::operator%(const unsigned long long& in_right) const
{
    LargeInteger result(*this);
    return result %= in_right;
}

namespace LargeIntegerDetail
{
    void KnuthsDivision(vireo_uint32* out_quotient, vireo_uint32* out_remainder,
                        const vireo_uint32* in_dividend, const vireo_uint32* in_divisor,
                        vireo_int32 in_dividendLen, vireo_int32 in_divisorLen)
    {
        VIREO_ASSERT_MSG(in_dividendLen <= MAX_WORDS, "Invalid dividend length: %i",
                         in_dividendLen);
        VIREO_ASSERT_MSG(in_divisorLen <= MAX_WORDS, "Invalid divisor length: %i", in_divisorLen);
        const Word topDivisorWord = (in_divisorLen >= 1) ? in_divisor[in_divisorLen - 1] : 0;
        if ((in_dividendLen < in_divisorLen) || (0 == topDivisorWord))
        {
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__,
                            "in_dividendLen=%d in_divisorLen=%d in_divisor[%d - 1]=%u",
                            in_dividendLen, in_divisorLen, in_divisorLen, topDivisorWord);
            }
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(SOURCE_NAME));
            params.push_back(NumberConverter::ConvertIntNativeToWString(2694));
            VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params));
        }

        const int n = in_divisorLen;
        const int m = in_dividendLen - in_divisorLen;

        if (1 == n)
        {
            vireo_uint64 remainder = 0;
            for (int i = in_dividendLen - 1; i >= 0; --i)
            {
                const vireo_uint64 part = (remainder << 32) | in_dividend[i];
                out_quotient[i] = static_cast<Word>(part / topDivisorWord);
                remainder = part % topDivisorWord;
            }
            if (nullptr != out_remainder)
            {
                out_remainder[0] = static_cast<Word>(remainder);
            }
            return;
        }

        // Normalise so that the divisor's top bit is set; the dividend takes
        // one more word for the bits shifted out.
        const int s = __builtin_clz(topDivisorWord);
        Word v[MAX_WORDS];
        Word u[MAX_WORDS + 1];
        if (0 == s)
        {
            std::memcpy(v, in_divisor, n * sizeof(Word));
            std::memcpy(u, in_dividend, in_dividendLen * sizeof(Word));
            u[in_dividendLen] = 0;
        }
        else
        {
            for (int i = n - 1; i > 0; --i)
            {
                v[i] = (in_divisor[i] << s) | (in_divisor[i - 1] >> (32 - s));
            }
            v[0] = in_divisor[0] << s;
            u[in_dividendLen] = in_dividend[in_dividendLen - 1] >> (32 - s);
            for (int i = in_dividendLen - 1; i > 0; --i)
            {
                u[i] = (in_dividend[i] << s) | (in_dividend[i - 1] >> (32 - s));
            }
            u[0] = in_dividend[0] << s;
        }

        const vireo_uint64 base = static_cast<vireo_uint64>(1) << 32;
        for (int j = m; j >= 0; --j)
        {
            const vireo_uint64 numerator =
                (static_cast<vireo_uint64>(u[j + n]) << 32) | u[j + n - 1];
            vireo_uint64 qhat = numerator / v[n - 1];
            vireo_uint64 rhat = numerator % v[n - 1];
            while ((qhat >= base) || (qhat * v[n - 2] > ((rhat << 32) | u[j + n - 2])))
            {
                --qhat;
                rhat += v[n - 1];
                if (rhat >= base)
                {
                    break;
                }
            }

            // u[j .. j+n] -= qhat * v.
            vireo_uint64 borrow = 0;
            for (int i = 0; i < n; ++i)
            {
                const vireo_uint64 product = qhat * v[i] + borrow;
                const Word productLow = static_cast<Word>(product);
                borrow = product >> 32;
                const Word before = u[i + j];
                u[i + j] = before - productLow;
                if (before < productLow)
                {
                    ++borrow;
                }
            }
            const Word top = u[j + n];
            u[j + n] = top - static_cast<Word>(borrow);

            if (static_cast<vireo_uint64>(top) < borrow)
            {
                // qhat was one too large: add the divisor back; the carry out
                // of the top cancels the borrow.
                --qhat;
                vireo_uint64 carry = 0;
                for (int i = 0; i < n; ++i)
                {
                    const vireo_uint64 sum = static_cast<vireo_uint64>(u[i + j]) + v[i] + carry;
                    u[i + j] = static_cast<Word>(sum);
                    carry = sum >> 32;
                }
                u[j + n] += static_cast<Word>(carry);
            }
            out_quotient[j] = static_cast<Word>(qhat);
        }

        if (nullptr != out_remainder)
        {
            for (int i = 0; i < n; ++i)
            {
                out_remainder[i] = (0 == s) ? u[i] : ((u[i] >> s) | (u[i + 1] << (32 - s)));
            }
        }
    }
}

// ---- Digit count and accessors -------------------------------------------

vireo_uint16 LargeInteger::DigitCount() const
{
    if (0 == m_wordCount)
    {
        return 1;
    }
    const int bits = 32 * (m_wordCount - 1) + BitLength(m_words[m_wordCount - 1]);
    const vireo_uint16 digits = s_maxDigits[bits];
    if (1 == digits)
    {
        return 1;
    }
    return (*this < s_powersOfTen[digits - 2]) ? digits - 1 : digits;
}

namespace
{
    // The value of at most two words as a 64-bit number, and whether it has
    // more words.
    inline vireo_uint64 LowValue(const LargeInteger& in_value, bool& out_more)
    {
        const Word* words = in_value.GetWords();
        out_more = in_value.GetWordCount() > 2;
        return (static_cast<vireo_uint64>(words[1]) << 32) | words[0];
    }

    // The signed accessors: fits below in_limit, or at in_limit when negated.
    template <typename T>
    T GetSigned(const LargeInteger& in_value, vireo_uint64 in_limit, bool in_negate,
                bool& out_overflow)
    {
        bool more = false;
        const vireo_uint64 value = LowValue(in_value, more);
        out_overflow = more || (value > in_limit) || ((value == in_limit) && !in_negate);
        if (out_overflow)
        {
            return 0;
        }
        if (!in_negate)
        {
            return static_cast<T>(value);
        }
        // The negated limit is the minimum of T, which -value cannot reach
        // without overflow in T.
        return (value == in_limit) ? std::numeric_limits<T>::min()
                                   : static_cast<T>(-static_cast<vireo_int64>(value));
    }
}

vireo_int8 LargeInteger::GetInt8(bool in_negate, bool& out_overflow) const
{
    return GetSigned<vireo_int8>(*this, 128ULL, in_negate, out_overflow);
}

vireo_int16 LargeInteger::GetInt16(bool in_negate, bool& out_overflow) const
{
    return GetSigned<vireo_int16>(*this, 32768ULL, in_negate, out_overflow);
}

vireo_int32 LargeInteger::GetInt32(bool in_negate, bool& out_overflow) const
{
    return GetSigned<vireo_int32>(*this, 2147483648ULL, in_negate, out_overflow);
}

vireo_int64 LargeInteger::GetInt64(bool in_negate, bool& out_overflow) const
{
    return GetSigned<vireo_int64>(*this, 9223372036854775808ULL, in_negate, out_overflow);
}

vireo_uint8 LargeInteger::GetUInt8(bool& out_overflow) const
{
    out_overflow = (m_wordCount > 1) || (m_words[0] > 0xFFU);
    return static_cast<vireo_uint8>(m_words[0]);
}

vireo_uint16 LargeInteger::GetUInt16(bool& out_overflow) const
{
    out_overflow = (m_wordCount > 1) || (m_words[0] > 0xFFFFU);
    return static_cast<vireo_uint16>(m_words[0]);
}

vireo_uint32 LargeInteger::GetUInt32(bool& out_overflow) const
{
    out_overflow = m_wordCount > 1;
    return m_words[0];
}

vireo_uint64 LargeInteger::GetUInt64(bool& out_overflow) const
{
    return LowValue(*this, out_overflow);
}

void LargeInteger::GetAsSqlStructArr(vireo_uint8 (&out_value)[16], vireo_uint8& out_precision,
                                     bool& out_overflow) const
{
    if (m_wordCount >= 5)
    {
        out_overflow = true;
        return;
    }
    out_overflow = false;
    for (int i = 0; i < 4; ++i)
    {
        for (int b = 0; b < 4; ++b)
        {
            out_value[4 * i + b] = static_cast<vireo_uint8>(m_words[i] >> (8 * b));
        }
    }
    const vireo_uint16 digits = DigitCount();
    out_precision = static_cast<vireo_uint8>(digits);
    out_overflow = digits > 38;
}

bool LargeInteger::CopyTo(vireo_uint32* out_words, vireo_uint64& io_size) const
{
    const vireo_uint64 bytes = 4ULL * m_wordCount;
    const bool truncated = io_size < bytes;
    if (!truncated)
    {
        io_size = bytes;
    }
    if (0 != io_size)
    {
        std::memcpy(out_words, m_words, static_cast<vireo_size_t>(io_size));
    }
    return truncated;
}

std::vector<vireo_uint32> LargeInteger::GetWordArray() const
{
    return std::vector<vireo_uint32>(m_words, m_words + m_wordCount);
}

void LargeInteger::Validate() const
{
    if (m_wordCount > WORD_ARRAY_SIZE)
    {
        VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_NUMERIC)));
    }
}

// ---- Decimal scaling -------------------------------------------------------

bool LargeInteger::ScaleByPow10(vireo_int32 in_exponent, LargeInteger* io_remainder)
{
    return Support::ScaleByPow10(m_words, m_wordCount, in_exponent, io_remainder);
}

bool LargeInteger::ScaleByPow10AndRound(vireo_int32 in_exponent)
{
    if (in_exponent >= 0)
    {
        return ScaleByPow10(in_exponent, nullptr);
    }
    // Truncate all but the last digit, then let that digit decide.
    ScaleByPow10(in_exponent + 1, nullptr);
    LargeInteger lastDigit;
    ScaleByPow10(-1, &lastDigit);
    if (lastDigit >= 5)
    {
        *this += 1U;
    }
    return false;
}

// ---- Decimal text ----------------------------------------------------------

vireo_int32 LargeInteger::ToString(char* out_string, vireo_int32 in_fracDigitCount) const
{
    if (0 == m_wordCount)
    {
        out_string[0] = '0';
        out_string[1] = '\0';
        return 1;
    }

    // Chunks of nine digits, least significant first.
    Word chunks[MAX_CHUNKS];
    int chunkCount = 0;
    if (1 == m_wordCount)
    {
        chunks[chunkCount++] = m_words[0] % CHUNK_DIVISOR;
        if (m_words[0] >= CHUNK_DIVISOR)
        {
            chunks[chunkCount++] = m_words[0] / CHUNK_DIVISOR;
        }
    }
    else
    {
        Word words[MAX_WORDS];
        std::memcpy(words, m_words, sizeof(words));
        int count = m_wordCount;
        while (count > 0)
        {
            chunks[chunkCount++] = DivideByWord(words, count, CHUNK_DIVISOR);
            if (0 == words[count - 1])
            {
                --count;
            }
        }
    }

    int topDigits = 0;
    CountUInt32Digits(chunks[chunkCount - 1], topDigits);
    const int digitCount = topDigits + CHUNK_DIGITS * (chunkCount - 1);

    char* const start = out_string;
    char* decimalPosition = nullptr;
    int pointBefore = 0; // trailing digits after the point, 0 for none
    if ((in_fracDigitCount >= 1) && (digitCount <= in_fracDigitCount))
    {
        decimalPosition = out_string;
        *out_string++ = '.';
        std::memset(out_string, '0', in_fracDigitCount - digitCount);
        out_string += in_fracDigitCount - digitCount;
    }
    else if (in_fracDigitCount >= 1)
    {
        pointBefore = in_fracDigitCount;
    }

    int remaining = digitCount;
    for (int c = chunkCount - 1; c >= 0; --c)
    {
        const int width = (c == chunkCount - 1) ? topDigits : CHUNK_DIGITS;
        const int after = remaining - width;
        int pointInChunk = 0;
        if ((pointBefore > after) && (pointBefore <= remaining))
        {
            pointInChunk = pointBefore - after;
            decimalPosition = out_string + (width - pointInChunk);
        }
        FastIntToString(out_string, chunks[c], width, pointInChunk);
        remaining = after;
    }

    if (in_fracDigitCount >= 1)
    {
        VIREO_ASSERT(0 < in_fracDigitCount);
        VIREO_ASSERT(decimalPosition < out_string);
        VIREO_ASSERT(static_cast<vireo_size_t>(out_string - (decimalPosition + 1)) <=
                     static_cast<vireo_size_t>(in_fracDigitCount));
    }
    *out_string = '\0';
    return static_cast<vireo_int32>(out_string - start);
}

void LargeInteger::FromString(const char* in_text, vireo_int32 in_length)
{
    if (0 == in_length)
    {
        ThrowInvalidArgParam(L"FromString", 4426);
    }
    if (in_length < 0)
    {
        Clear();
        return;
    }
    const vireo_uint32 chunkCount = static_cast<vireo_uint32>(in_length / CHUNK_DIGITS) +
                                    ((0 != in_length % CHUNK_DIGITS) ? 1U : 0U);
    VIREO_ASSERT_MSG(chunkCount <= MAX_CHUNKS, "Invalid length: %u", chunkCount);

    // Chunks are cut from the end of the text, least significant first.
    Word chunks[MAX_CHUNKS];
    int chunkIndex = 0;
    int remaining = in_length;
    while (remaining > 8)
    {
        chunks[chunkIndex++] = FastStringToInt(in_text + remaining - CHUNK_DIGITS, CHUNK_DIGITS);
        remaining -= CHUNK_DIGITS;
    }
    if (remaining > 0)
    {
        chunks[chunkIndex++] = FastStringToInt(in_text, remaining);
    }

    // RadixTwoConversion: the sum of chunk k * 10^(9k), accumulated in one
    // word more than the value may have so that an overflow shows.
    Word sum[MAX_WORDS + 2] = {};
    sum[0] = chunks[0];
    for (int k = 1; k < chunkIndex; ++k)
    {
        if (0 == chunks[k])
        {
            continue;
        }
        const LargeInteger& weight = s_powersOfTen[CHUNK_DIGITS * k - 1];
        vireo_uint64 carry = 0;
        int i = 0;
        for (; i < weight.m_wordCount; ++i)
        {
            const vireo_uint64 t =
                sum[i] + static_cast<vireo_uint64>(weight.m_words[i]) * chunks[k] + carry;
            sum[i] = static_cast<Word>(t);
            carry = t >> 32;
        }
        for (; 0 != carry; ++i)
        {
            const vireo_uint64 t = sum[i] + carry;
            sum[i] = static_cast<Word>(t);
            carry = t >> 32;
        }
    }
    if ((0 != sum[MAX_WORDS]) || (0 != sum[MAX_WORDS + 1]))
    {
        ThrowArithmetic(L"RadixTwoConversion");
    }
    std::memcpy(m_words, sum, sizeof(m_words));
    m_wordCount = Normalise(m_words, MAX_WORDS);
}

// ---- Binary floating point ---------------------------------------------------

vireo_int16 LargeInteger::SetValueScaleByPow2(vireo_uint64 in_mantissa, vireo_int16 in_exponent)
{
    *this = static_cast<unsigned long long>(in_mantissa);
    if ((0 == in_mantissa) || (0 == in_exponent))
    {
        return 0;
    }

    int scale = 0;
    if (in_exponent < 0)
    {
        // m * 2^-n = m * 5^n * 10^-n.
        int n = -static_cast<int>(in_exponent);
        while (n > POWERS_OF_FIVE)
        {
            *this *= s_powersOfFive[POWERS_OF_FIVE - 1];
            const int digits = DigitCount();
            const bool overflow = ScaleByPow10AndRound(KEPT_DIGITS - digits);
            VIREO_ASSERT(!overflow);
            scale += digits - (POWERS_OF_FIVE + KEPT_DIGITS);
            n -= POWERS_OF_FIVE;
        }
        *this *= s_powersOfFive[n - 1];
        return static_cast<vireo_int16>(scale - n);
    }

    int wordShift = in_exponent / 32;
    const int bitShift = in_exponent % 32;
    while (wordShift >= 12)
    {
        PlaceInTopWords(*this);
        const int digits = DigitCount();
        const bool overflow = ScaleByPow10AndRound(KEPT_DIGITS - digits);
        VIREO_ASSERT(!overflow);
        scale += digits - KEPT_DIGITS;
        wordShift -= 12;
    }
    ShiftLeft(*this, wordShift, bitShift);
    return static_cast<vireo_int16>(scale);
}

void LargeInteger::AdjustLargeIntegerToScale(LargeInteger& io_value, vireo_int32 in_pow10,
                                             vireo_int16& out_wordExponent)
{
    out_wordExponent = 0;
    if (0 == io_value.m_wordCount)
    {
        return;
    }

    int wordExponent = 0;
    int pow10 = in_pow10;
    int digits = io_value.DigitCount();
    bool overflow = false;
    if (digits > KEPT_DIGITS)
    {
        overflow = io_value.ScaleByPow10(KEPT_DIGITS - digits);
        VIREO_ASSERT(!overflow);
        pow10 += digits - KEPT_DIGITS;
        digits = KEPT_DIGITS;
    }

    if (pow10 > 0)
    {
        while (pow10 + digits > MAX_POWER_OF_TEN)
        {
            overflow = io_value.ScaleByPow10(MAX_POWER_OF_TEN - digits);
            VIREO_ASSERT(!overflow);
            pow10 -= MAX_POWER_OF_TEN - digits;
            wordExponent += io_value.m_wordCount - 2;
            KeepTopTwoWords(io_value);
            digits = io_value.DigitCount();
        }
        overflow = io_value.ScaleByPow10(pow10);
        VIREO_ASSERT(!overflow);
        wordExponent += io_value.m_wordCount - 2;
    }
    else if (pow10 < 0)
    {
        for (;;)
        {
            PlaceInTopWords(io_value);
            digits = io_value.DigitCount();
            if (pow10 + digits > KEPT_DIGITS - 1)
            {
                break;
            }
            overflow = io_value.ScaleByPow10(KEPT_DIGITS - digits);
            VIREO_ASSERT(!overflow);
            pow10 += digits - KEPT_DIGITS;
            wordExponent += io_value.m_wordCount - MAX_WORDS;
        }
        overflow = io_value.ScaleByPow10(pow10);
        VIREO_ASSERT(!overflow);
        wordExponent += io_value.m_wordCount - MAX_WORDS;
    }
    out_wordExponent = static_cast<vireo_int16>(wordExponent);
}

vireo_uint32 LargeInteger::GetTop24Bits(vireo_int32 in_pow10, vireo_int16& out_exponent) const
{
    return static_cast<vireo_uint32>(GetTopBits(*this, in_pow10, 24, -126, -157, out_exponent));
}

vireo_uint64 LargeInteger::GetTop53Bits(vireo_int32 in_pow10, vireo_int16& out_exponent) const
{
    return GetTopBits(*this, in_pow10, 53, -1022, -1085, out_exponent);
}
}
}

/*
 * Lets tests judge a LargeInteger without relying on its own arithmetic: values cross over through
 * FromLarge and ToLarge, expected results are computed on Ref, and Same compares the two. Cmp and
 * BitLength read the size as magnitude, so the Ref functions keep their results free of high zero
 * bytes. RandomWord and RandomLarge supply operands from a generator that the test seeds. Capture
 * runs a call and turns what it throws into a plain record, so a test can compare failures field
 * by field.
 */
#ifndef VIREO_TESTS_LARGEINTEGERTESTREFERENCE_H
#define VIREO_TESTS_LARGEINTEGERTESTREFERENCE_H

// A slow, independent reference for the LargeInteger tests: unsigned
// integers as little-endian byte vectors with schoolbook arithmetic and
// bitwise long division. It shares no code or base with the class.

#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SupportException.h"
#include "Support/LargeInteger.h"

namespace LargeIntegerTesting
{
    using Vireo::Support::LargeInteger;

    typedef std::vector<uint8_t> Ref; // no high zero bytes; zero is empty

    // Cmp looks at the size first, so {5, 0} would rank above {6} if the high zero byte stayed.
    inline void Trim(Ref& io_value)
    {
        while (!io_value.empty() && (0 == io_value.back()))
        {
            io_value.pop_back();
        }
    }

    // No Trim is needed: the loop stops once the rest is zero, so the last byte pushed is nonzero.
    // 300 gives {0x2C, 0x01}, and 0 gives the empty vector.
    inline Ref FromU64(uint64_t in_value)
    {
        Ref result;
        for (; 0 != in_value; in_value >>= 8)
        {
            result.push_back(static_cast<uint8_t>(in_value));
        }
        return result;
    }

    inline Ref FromLarge(const LargeInteger& in_value)
    {
        // Shifting takes the low byte of each word first, whatever the byte order of the host. The
        // word 0x00000102 gives {2, 1, 0, 0}, which Trim cuts to {2, 1}.
        Ref result;
        for (vireo_uint32 word : in_value.GetWordArray())
        {
            for (int b = 0; b < 4; ++b)
            {
                result.push_back(static_cast<uint8_t>(word >> (8 * b)));
            }
        }
        Trim(result);
        return result;
    }

    // Only for values below 2^448.
    inline LargeInteger ToLarge(const Ref& in_value)
    {
        // The words must start at zero because the bytes are OR-ed in.
        vireo_uint32 words[LargeInteger::WORD_ARRAY_SIZE] = {};
        for (size_t i = 0; i < in_value.size(); ++i)
        {
            // Byte 5 goes to word 1, shifted left by 8. The cast comes before the shift because a
            // byte of 0x80 or more, promoted to int and shifted by 24, would not fit in an int.
            words[i / 4] |= static_cast<vireo_uint32>(in_value[i]) << (8 * (i % 4));
        }
        return LargeInteger(words);
    }

    // Returns -1, 0 or 1. Both operands must be trimmed, since the longer one is taken as the
    // larger without a look at its bytes.
    inline int Cmp(const Ref& in_a, const Ref& in_b)
    {
        if (in_a.size() != in_b.size())
        {
            return (in_a.size() < in_b.size()) ? -1 : 1;
        }
        // From the most significant byte down, so the first difference decides. The test before
        // the decrement lets the unsigned index reach 0 and then stop without wrapping.
        for (size_t i = in_a.size(); i-- > 0;)
        {
            if (in_a[i] != in_b[i])
            {
                return (in_a[i] < in_b[i]) ? -1 : 1;
            }
        }
        return 0;
    }

    inline Ref Add(const Ref& in_a, const Ref& in_b)
    {
        Ref result;
        unsigned carry = 0;
        // The carry keeps the loop going past both operands: 0xFF + 0x01 pushes 0 with carry 1,
        // and one more pass pushes the 1.
        for (size_t i = 0; (i < in_a.size()) || (i < in_b.size()) || carry; ++i)
        {
            unsigned sum = carry + ((i < in_a.size()) ? in_a[i] : 0) + ((i < in_b.size()) ? in_b[i] : 0);
            result.push_back(static_cast<uint8_t>(sum));
            carry = sum >> 8;
        }
        Trim(result);
        return result;
    }

    // in_a >= in_b.
    inline Ref Sub(const Ref& in_a, const Ref& in_b)
    {
        Ref result;
        int borrow = 0;
        for (size_t i = 0; i < in_a.size(); ++i)
        {
            // d lies between -256 and 255, so adding 256 when it is negative gives a byte again.
            // For 256 - 1 the low byte gives d = -1, stored as 255 with a borrow; the next gives
            // 0, which Trim removes. The final borrow is dropped, which is why in_a must not be
            // the smaller one.
            int d = in_a[i] - borrow - ((i < in_b.size()) ? in_b[i] : 0);
            borrow = (d < 0) ? 1 : 0;
            result.push_back(static_cast<uint8_t>(d + 256 * borrow));
        }
        Trim(result);
        return result;
    }

    inline Ref Mul(const Ref& in_a, const Ref& in_b)
    {
        // A product needs at most the sum of both sizes in bytes. With an empty operand the
        // accumulator stays zero and trims to the empty vector.
        std::vector<unsigned> acc(in_a.size() + in_b.size() + 1, 0);
        for (size_t i = 0; i < in_a.size(); ++i)
        {
            unsigned carry = 0;
            for (size_t j = 0; j < in_b.size(); ++j)
            {
                // At most 255 + 255 * 255 + 255 = 65535, so the carry never exceeds 255.
                unsigned t = acc[i + j] + in_a[i] * in_b[j] + carry;
                acc[i + j] = t & 0xFF;
                carry = t >> 8;
            }
            // Row i is the first to reach byte i + in_b.size(), so that byte is still zero and
            // takes the whole carry in one step.
            for (size_t k = i + in_b.size(); carry; ++k)
            {
                unsigned t = acc[k] + carry;
                acc[k] = t & 0xFF;
                carry = t >> 8;
            }
        }
        Ref result(acc.begin(), acc.end());
        Trim(result);
        return result;
    }

    // {0, 1}, which is 256, gives 8 * 1 + 1 = 9 bits. Zero has to return early, as size() - 1
    // would wrap for an empty vector.
    inline size_t BitLength(const Ref& in_a)
    {
        if (in_a.empty())
        {
            return 0;
        }
        size_t bits = 8 * (in_a.size() - 1);
        for (unsigned top = in_a.back(); top; top >>= 1)
        {
            ++bits;
        }
        return bits;
    }

    // Bits beyond the top byte read as 0. The size test must stand first, as it guards the index.
    inline bool Bit(const Ref& in_a, size_t in_bit)
    {
        return (in_bit / 8 < in_a.size()) && ((in_a[in_bit / 8] >> (in_bit % 8)) & 1);
    }

    // Bitwise long division; in_b nonzero.
    inline void DivMod(const Ref& in_a, const Ref& in_b, Ref& out_q, Ref& out_r)
    {
        // Both outputs are overwritten before the dividend is read, so neither may be the same
        // object as an input. The quotient is never longer than the dividend.
        out_q.assign(in_a.size(), 0);
        out_r.clear();
        for (size_t bit = BitLength(in_a); bit-- > 0;)
        {
            // r = 2r + bit
            unsigned carry = Bit(in_a, bit) ? 1 : 0;
            for (uint8_t& byte : out_r)
            {
                unsigned t = (byte << 1) | carry;
                byte = static_cast<uint8_t>(t);
                carry = t >> 8;
            }
            // The first 1 bit enters here too: the remainder is then still empty, so the loop
            // above does nothing and the bit is left in the carry.
            if (carry)
            {
                out_r.push_back(1);
            }
            // The remainder was below in_b, so after doubling it is below 2 * in_b and one
            // subtraction is enough. For 7 / 2 it runs 1, then 3 to 1, then 3 to 1, setting
            // quotient bits 1 and 0: 3 remainder 1.
            if (Cmp(out_r, in_b) >= 0)
            {
                out_r = Sub(out_r, in_b);
                out_q[bit / 8] |= static_cast<uint8_t>(1 << (bit % 8));
            }
        }
        Trim(out_q);
    }

    // An exponent of 0 gives 1, as the loop does not run.
    inline Ref Pow(uint64_t in_base, int in_exponent)
    {
        Ref result = FromU64(1);
        for (int i = 0; i < in_exponent; ++i)
        {
            result = Mul(result, FromU64(in_base));
        }
        return result;
    }

    // 2^448 - 1 has 448 bits and fits; 2^448 has 449 and does not.
    inline bool Fits(const Ref& in_a)
    {
        return BitLength(in_a) <= 448;
    }

    // Short division by a small divisor, from the top byte down.
    inline Ref DivSmall(const Ref& in_a, unsigned in_divisor, unsigned& out_remainder)
    {
        Ref quotient(in_a.size(), 0);
        unsigned remainder = 0;
        for (size_t i = in_a.size(); i-- > 0;)
        {
            // The remainder is below the divisor, so the part divides to at most 255 and fits in a
            // byte. 300 / 10 goes 1 / 10 = 0 remainder 1, then (256 + 44) / 10 = 30 remainder 0.
            // The divisor must be nonzero.
            const unsigned part = (remainder << 8) | in_a[i];
            quotient[i] = static_cast<uint8_t>(part / in_divisor);
            remainder = part % in_divisor;
        }
        Trim(quotient);
        out_remainder = remainder;
        return quotient;
    }

    // Taken by value because the division loop uses the number up. Digits come out least
    // significant first, hence the insertion at the front.
    inline std::string ToDecimal(Ref in_a)
    {
        if (in_a.empty())
        {
            return "0";
        }
        std::string digits;
        while (!in_a.empty())
        {
            unsigned digit = 0;
            in_a = DivSmall(in_a, 10, digit);
            digits.insert(digits.begin(), static_cast<char>('0' + digit));
        }
        return digits;
    }

    // "123" builds up as 1, 12, 123. Leading zeros leave the value empty, and so does an empty
    // text. The text must hold digits only.
    inline Ref FromDecimal(const std::string& in_digits)
    {
        Ref result;
        const Ref ten = FromU64(10);
        for (char c : in_digits)
        {
            result = Add(Mul(result, ten), FromU64(static_cast<uint64_t>(c - '0')));
        }
        return result;
    }

    // The normal form: count within bounds, top counted word nonzero, every
    // word above the count zero.
    inline ::testing::AssertionResult IsNormal(const LargeInteger& in_value)
    {
        const vireo_uint16 count = in_value.GetWordCount();
        // Checked first, because the count serves as an index below.
        if (count > LargeInteger::WORD_ARRAY_SIZE)
        {
            return ::testing::AssertionFailure() << "count " << count;
        }
        if ((count > 0) && (0 == in_value.GetWords()[count - 1]))
        {
            return ::testing::AssertionFailure() << "zero top word at count " << count;
        }
        for (int i = count; i < LargeInteger::WORD_ARRAY_SIZE; ++i)
        {
            if (0 != in_value.GetWords()[i])
            {
                return ::testing::AssertionFailure() << "nonzero word " << i << " above count " << count;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Equal value and normal form.
    inline ::testing::AssertionResult Same(const Ref& in_expected, const LargeInteger& in_actual)
    {
        ::testing::AssertionResult normal = IsNormal(in_actual);
        // The form is tested apart from the value, so a right number in a wrong form fails too,
        // with its own message.
        if (!normal)
        {
            return normal;
        }
        if (0 != Cmp(in_expected, FromLarge(in_actual)))
        {
            return ::testing::AssertionFailure() << "expected " << ToDecimal(in_expected) << " got "
                                                 << ToDecimal(FromLarge(in_actual));
        }
        return ::testing::AssertionSuccess();
    }

    // Bit 33 is bit 1 of word 1. in_bit must lie within the word array.
    inline LargeInteger PowerOfTwo(int in_bit)
    {
        vireo_uint32 words[LargeInteger::WORD_ARRAY_SIZE] = {};
        words[in_bit / 32] = 1U << (in_bit % 32);
        return LargeInteger(words);
    }

    // Besides being the upper limit, this is a useful target to read into: every word is nonzero,
    // so one that is not cleared shows up.
    inline LargeInteger MaxValue()
    {
        vireo_uint32 words[LargeInteger::WORD_ARRAY_SIZE];
        for (vireo_uint32& w : words)
        {
            w = 0xFFFFFFFFU;
        }
        return LargeInteger(words);
    }

    inline LargeInteger Decimal(const std::string& in_digits)
    {
        return LargeInteger(in_digits);
    }

    // Random words biased towards the values where carries, borrows and
    // division estimates go wrong.
    inline vireo_uint32 RandomWord(std::mt19937& io_rng)
    {
        static const vireo_uint32 s_special[] = { 0U, 1U, 0xFFFFFFFFU, 0xFFFFFFFEU,
                                                  0x80000000U, 0x7FFFFFFFU, 0x80000001U,
                                                  0x40000000U, 0x3FFFFFFFU };
        // About one word in three comes from the table. Adding or removing a draw changes every
        // later value of a seeded test.
        if (io_rng() % 3 == 0)
        {
            return s_special[io_rng() % (sizeof(s_special) / sizeof(s_special[0]))];
        }
        return static_cast<vireo_uint32>(io_rng());
    }

    // A nonzero value of exactly in_words words.
    inline LargeInteger RandomLarge(std::mt19937& io_rng, int in_words)
    {
        vireo_uint32 words[LargeInteger::WORD_ARRAY_SIZE] = {};
        for (int i = 0; i < in_words; ++i)
        {
            words[i] = RandomWord(io_rng);
        }
        // The top word is drawn again until it is nonzero, since RandomWord can return 0 and the
        // value would then have fewer words. in_words must be at least 1.
        while (0 == words[in_words - 1])
        {
            words[in_words - 1] = RandomWord(io_rng);
        }
        return LargeInteger(words);
    }

    // What a call threw: the exception's type, key and parameters, or the
    // text of a failed assertion.
    struct Thrown
    {
        std::string m_kind; // "none", "SupportException", "InvalidArgumentException",
                            // "ErrorException" or "runtime_error"
        std::string m_key;
        std::vector<std::string> m_params;
        // Filled for runtime_error alone; m_key and m_params stay empty then.
        std::string m_what;
    };

    // Exceptions of other types pass through to the test.
    inline Thrown Capture(const std::function<void()>& in_call)
    {
        using namespace Vireo::Support;
        Thrown result;
        result.m_kind = "none";
        try
        {
            in_call();
        }
        catch (const ErrorException& e)
        {
            // Caught by reference, the exception keeps its real type, so the casts can tell the
            // derived classes apart.
            result.m_kind = (nullptr != dynamic_cast<const SupportException*>(&e))
                                ? "SupportException"
                                : (nullptr != dynamic_cast<const InvalidArgumentException*>(&e))
                                      ? "InvalidArgumentException"
                                      : "ErrorException";
            result.m_key = e.GetMessageKeyOrText().GetAsUTF8();
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                result.m_params.push_back(param.GetAsUTF8());
            }
        }
        catch (const std::runtime_error& e)
        {
            result.m_kind = "runtime_error";
            result.m_what = e.what();
        }
        return result;
    }
}

#endif

/*
 * Compares LargeInteger arithmetic with a separate reference number type, Ref, in which zero is
 * the empty value. For each operand pair, Expected computes the reference result or says that the
 * operation must fail, and Check then runs the copying and the compound operator and compares
 * value or exception. Boundary, random and native operands go through Check. Other tests state
 * results and failures directly, use an object as its own operand, or call KnuthsDivision on raw
 * word arrays.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LargeIntegerTestReference.h"

using namespace LargeIntegerTesting;
using Vireo::Support::LargeInteger;
namespace Detail = Vireo::Support::LargeIntegerDetail;

namespace
{
    const char* const SOURCE = "TypedDataWrapper/LargeInteger";

    // The values 0 to 4 matter: they index OPERATION_NAMES, and the random tests cast i % 5 to
    // this type. A new operation needs an entry in both places and a case in each switch below.
    enum Operation
    {
        ADD,
        SUBTRACT,
        MULTIPLY,
        DIVIDE,
        MODULUS
    };

    const char* const OPERATION_NAMES[] = { "+", "-", "*", "/", "%" };

    // The reference result; false when the operation must fail.
    bool Expected(Operation in_op, const Ref& in_a, const Ref& in_b, Ref& out_result)
    {
        Ref quotient, remainder;
        switch (in_op)
        {
            case ADD:
                out_result = Add(in_a, in_b);
                return Fits(out_result);
            case SUBTRACT:
                // Values are unsigned, so a difference below zero is a failure and not a negative
                // result.
                if (Cmp(in_a, in_b) < 0)
                {
                    return false;
                }
                out_result = Sub(in_a, in_b);
                return true;
            case MULTIPLY:
                out_result = Mul(in_a, in_b);
                return Fits(out_result);
            case DIVIDE:
            case MODULUS:
                if (in_b.empty())
                {
                    return false;
                }
                DivMod(in_a, in_b, quotient, remainder);
                out_result = (DIVIDE == in_op) ? quotient : remainder;
                return true;
        }
        return false;
    }

    // The failure an operation must report, by the reference, the operand
    // kind (0 LargeInteger, 32 or 64 for natives) and the operands.
    Thrown ExpectedFailure(Operation in_op, int in_kind, const LargeInteger& in_a, const Ref& in_b)
    {
        Thrown failure;
        switch (in_op)
        {
            case ADD:
                failure = { "SupportException", "ZUZNumericArithmeticError", { "Add" }, "" };
                break;
            case MULTIPLY:
                // Which step notices the overflow decides between the two.
                failure = { "SupportException", "ZUZNumericArithmeticError", {}, "" };
                break;
            case SUBTRACT:
            {
                std::string site;
                const Ref a = FromLarge(in_a);
                const int count = in_a.GetWordCount();
                if (0 == in_kind)
                {
                    // A right operand with more bits than the left operand's words can hold fails
                    // at one site, a larger value of no greater width at another. 7 - 2^32
                    // compares 33 bits with 32 and gives "2177"; 5 - 7 compares 3 bits with 32 and
                    // gives "2236".
                    site = (BitLength(in_b) > 32 * static_cast<size_t>(count)) ? "2177" : "2236";
                }
                else if (32 == in_kind)
                {
                    site = (0 == count) ? "2263" : "2279";
                }
                else
                {
                    // Here only the left operand's word count selects the site: 5 - 2^40 has one
                    // word on the left and gives "2357", although the right operand needs two.
                    site = (0 == count) ? "2341" : ((1 == count) ? "2357" : "2370");
                }
                failure = { "InvalidArgumentException", "InvalidArgumentParam", { "Subtract", SOURCE, site }, "" };
                break;
            }
            case DIVIDE:
                failure = { "InvalidArgumentException", "InvalidArgumentParam",
                            { "Divide", SOURCE, (0 == in_kind) ? "954" : ((32 == in_kind) ? "1056" : "1148") }, "" };
                break;
            case MODULUS:
                failure = { "InvalidArgumentException", "InvalidArgumentParam",
                            { "Modulus", SOURCE, (0 == in_kind) ? "1281" : ((32 == in_kind) ? "1349" : "1394") }, "" };
                break;
        }
        return failure;
    }

    // The template lets the type of in_b choose the operator overload, so the same switch serves
    // LargeInteger and the native unsigned types.
    template <typename T>
    LargeInteger Copying(Operation in_op, const LargeInteger& in_a, const T& in_b)
    {
        switch (in_op)
        {
            case ADD: return in_a + in_b;
            case SUBTRACT: return in_a - in_b;
            case MULTIPLY: return in_a * in_b;
            case DIVIDE: return in_a / in_b;
            case MODULUS: return in_a % in_b;
        }
        return LargeInteger();
    }

    // Works on io_a in place. Check looks at io_a afterwards and not at the returned reference, so
    // what it compares is the stored object.
    template <typename T>
    LargeInteger& Compound(Operation in_op, LargeInteger& io_a, const T& in_b)
    {
        switch (in_op)
        {
            case ADD: return io_a += in_b;
            case SUBTRACT: return io_a -= in_b;
            case MULTIPLY: return io_a *= in_b;
            case DIVIDE: return io_a /= in_b;
            case MODULUS: return io_a %= in_b;
        }
        return io_a;
    }

    ::testing::AssertionResult FailsAs(const Thrown& in_expected, const Thrown& in_actual)
    {
        if ((in_expected.m_kind != in_actual.m_kind) || (in_expected.m_key != in_actual.m_key))
        {
            return ::testing::AssertionFailure() << "threw " << in_actual.m_kind << " "
                                                 << in_actual.m_key << " " << in_actual.m_what;
        }
        // An overflow expected without parameters must still carry exactly one, and it must be one
        // of the two operation names. Without this branch the empty list would be compared with
        // the actual one and each such overflow would be reported as a mismatch.
        if (in_expected.m_params.empty() && (in_expected.m_key == "ZUZNumericArithmeticError"))
        {
            if ((1 == in_actual.m_params.size()) &&
                (("Add" == in_actual.m_params[0]) || ("Multiply" == in_actual.m_params[0])))
            {
                return ::testing::AssertionSuccess();
            }
        }
        else if (in_expected.m_params == in_actual.m_params)
        {
            return ::testing::AssertionSuccess();
        }
        ::testing::AssertionResult failure = ::testing::AssertionFailure() << "parameters:";
        for (const std::string& param : in_actual.m_params)
        {
            failure << " " << param;
        }
        return failure;
    }

    // Runs the copying and the compound form against the reference: the
    // value, the normal form, unchanged operands, and on failure the
    // exception with the compound operand left as it was.
    template <typename T>
    ::testing::AssertionResult Check(Operation in_op, int in_kind, const LargeInteger& in_a,
                                     const T& in_b, const Ref& in_bRef)
    {
        // The reference value of the left operand is taken before any operator runs. It serves
        // twice: to show that the copying form left its operand alone, and to show that a failed
        // compound form did too.
        const Ref a = FromLarge(in_a);
        Ref expected;
        const bool succeeds = Expected(in_op, a, in_bRef, expected);

        LargeInteger copyResult;
        const LargeInteger left(in_a);
        // Each form gets its own copy of in_a, so a change made by one cannot affect the other.
        // Capture turns an exception into a value, with the kind "none" when nothing was thrown.
        const Thrown copyThrown = Capture([&] { copyResult = Copying(in_op, left, in_b); });
        LargeInteger compound(in_a);
        const Thrown compoundThrown = Capture([&] { Compound(in_op, compound, in_b); });

        // Stands before the split into success and failure because the left operand must stay
        // unchanged in both.
        if (0 != Cmp(a, FromLarge(left)))
        {
            return ::testing::AssertionFailure() << "copying form changed its left operand";
        }
        if (succeeds)
        {
            if (("none" != copyThrown.m_kind) || ("none" != compoundThrown.m_kind))
            {
                return ::testing::AssertionFailure()
                       << "unexpected " << copyThrown.m_kind << " " << copyThrown.m_key << " / "
                       << compoundThrown.m_kind << " " << compoundThrown.m_key;
            }
            ::testing::AssertionResult same = Same(expected, copyResult);
            if (!same)
            {
                return same << " (copying form)";
            }
            // Streaming into the assertion result adds only text; whether it passed stays as Same
            // decided it.
            return Same(expected, compound) << " (compound form)";
        }

        const Thrown expectedFailure = ExpectedFailure(in_op, in_kind, in_a, in_bRef);
        ::testing::AssertionResult copyFails = FailsAs(expectedFailure, copyThrown);
        if (!copyFails)
        {
            return copyFails << " (copying form)";
        }
        ::testing::AssertionResult compoundFails = FailsAs(expectedFailure, compoundThrown);
        if (!compoundFails)
        {
            return compoundFails << " (compound form)";
        }
        // A failing compound operator must not leave a partial result behind: its operand still
        // has to equal the value it started with.
        return Same(a, compound) << " (compound form after failure)";
    }

    // Each power 2^(32 * words) comes with both neighbours, because the word count changes there:
    // 2^32 - 1 fills one word, while 2^32 and 2^32 + 1 need two. Carries and borrows between these
    // values run through whole words. With 13 words the power already occupies the fourteenth
    // word, the last one that MaxValue has.
    std::vector<LargeInteger> Boundaries()
    {
        std::vector<LargeInteger> values = { LargeInteger(), LargeInteger(1U), LargeInteger(2U),
                                             MaxValue() };
        for (int words : { 1, 2, 3, 7, 13 })
        {
            const Ref power = Pow(2, 32 * words);
            values.push_back(ToLarge(Sub(power, FromU64(1))));
            values.push_back(ToLarge(power));
            values.push_back(ToLarge(Add(power, FromU64(1))));
        }
        // Divisor top words just below and at 2^31, and just above it.
        for (vireo_uint32 top : { 0x7FFFFFFFU, 0x80000000U, 0x80000001U })
        {
            // Words are given least significant first, so top is the most significant one. Long
            // division works with a divisor whose top bit is set: 0x7FFFFFFF needs a shift by one
            // bit to get there, the other two need none.
            const vireo_uint32 words[3] = { 0xFFFFFFFFU, 0x12345678U, top };
            values.push_back(LargeInteger(words, 3));
        }
        return values;
    }
}

// Pairs the 22 values with each other in both orders, equal pairs included, which makes 484 pairs
// and 2420 checks. Zero is among them, so division by zero is covered here too.
TEST(LargeIntegerArithmeticTest, BoundaryPairsMatchTheReference)
{
    const std::vector<LargeInteger> values = Boundaries();
    for (const LargeInteger& a : values)
    {
        for (const LargeInteger& b : values)
        {
            for (Operation op : { ADD, SUBTRACT, MULTIPLY, DIVIDE, MODULUS })
            {
                ASSERT_TRUE(Check(op, 0, a, b, FromLarge(b)))
                    << ToDecimal(FromLarge(a)) << " " << OPERATION_NAMES[op] << " "
                    << ToDecimal(FromLarge(b));
            }
        }
    }
}

// The operation follows from i, so the five take turns. Zero operands come at multiples of 23 and
// 29, which share no factor with 5, so they reach each operation in turn. The draws come from one
// seeded generator: adding, removing or reordering one changes the operands of the iterations
// after it.
TEST(LargeIntegerArithmeticTest, RandomOperandsMatchTheReference)
{
    std::mt19937 rng(4711);
    for (int i = 0; i < 1500; ++i)
    {
        const Operation op = static_cast<Operation>(i % 5);
        const int aWords = (i % 23 == 0) ? 0 : 1 + static_cast<int>(rng() % 14);
        int bWords = (i % 29 == 0) ? 0 : 1 + static_cast<int>(rng() % 14);
        if ((MULTIPLY == op) && (bWords > 0) && (rng() % 4 != 0))
        {
            // Mostly products that fit, sometimes ones that just do not.
            bWords = 1 + static_cast<int>(rng() % (15 - ((aWords > 0) ? aWords : 1)));
        }
        // A divisor longer than the dividend gives just 0 and the dividend itself. Half of those
        // cases are cut back to at most aWords, so that more of the divisions do real work. With
        // aWords at 0 the modulo must not be evaluated, and the pair becomes zero by zero.
        if (((DIVIDE == op) || (MODULUS == op)) && (bWords > aWords) && (rng() % 2 == 0))
        {
            bWords = (aWords > 0) ? 1 + static_cast<int>(rng() % aWords) : 0;
        }
        const LargeInteger a = (0 == aWords) ? LargeInteger() : RandomLarge(rng, aWords);
        const LargeInteger b = (0 == bWords) ? LargeInteger() : RandomLarge(rng, bWords);
        ASSERT_TRUE(Check(op, 0, a, b, FromLarge(b)))
            << i << ": " << ToDecimal(FromLarge(a)) << " " << OPERATION_NAMES[op] << " "
            << ToDecimal(FromLarge(b));
    }
}

// Runs each operation with a 32-bit and a 64-bit right operand on the same left operand. The
// in_kind argument has to match the type passed, since ExpectedFailure picks the site from it.
TEST(LargeIntegerArithmeticTest, NativeOperandsMatchTheReference)
{
    std::mt19937 rng(99);
    for (int i = 0; i < 1500; ++i)
    {
        const Operation op = static_cast<Operation>(i % 5);
        // Each third left operand has at most three words, which makes a subtraction below zero
        // more likely. Longer ones mostly exceed a native operand.
        const int aWords = (i % 17 == 0) ? 0 : 1 + static_cast<int>(rng() % ((i % 3 == 0) ? 3 : 14));
        const LargeInteger a = (0 == aWords) ? LargeInteger() : RandomLarge(rng, aWords);

        const unsigned int b32 = (i % 13 == 0) ? 0U : RandomWord(rng);
        ASSERT_TRUE(Check(op, 32, a, b32, FromU64(b32)))
            << i << ": " << ToDecimal(FromLarge(a)) << " " << OPERATION_NAMES[op] << " " << b32;

        vireo_uint64 b64 = (static_cast<vireo_uint64>(RandomWord(rng)) << 32) | RandomWord(rng);
        if (i % 4 == 1)
        {
            b64 >>= 32; // a high word of zero behaves like a one-word operand
        }
        if (i % 11 == 0)
        {
            b64 = 0;
        }
        ASSERT_TRUE(Check(op, 64, a, b64, FromU64(b64)))
            << i << ": " << ToDecimal(FromLarge(a)) << " " << OPERATION_NAMES[op] << " " << b64;
        // Passes the same value as unsigned long long, which can be a different type from
        // vireo_uint64 even at equal width and so may select another overload. It must give the
        // same result and, on failure, the same site.
        const unsigned long long b64ull = b64;
        ASSERT_TRUE(Check(op, 64, a, b64ull, FromU64(b64))) << i;
    }
}

// *&x is x itself, so source and target share storage in all five forms. An operator that
// overwrote a word it still had to read would give a wrong result here.
TEST(LargeIntegerArithmeticTest, AnObjectMayBeItsOwnOperand)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 60; ++i)
    {
        // At most seven words are asked for, so that the square fits into 14 words and no form is
        // expected to overflow.
        const LargeInteger start = RandomLarge(rng, 1 + rng() % 7);
        const Ref a = FromLarge(start);
        const std::function<void(LargeInteger&)> forms[] = {
            [](LargeInteger& x) { x += x; }, [](LargeInteger& x) { x -= *&x; },
            [](LargeInteger& x) { x *= x; }, [](LargeInteger& x) { x /= *&x; },
            [](LargeInteger& x) { x %= *&x; },
        };
        const Ref expected[] = { Add(a, a), Ref(), Mul(a, a), FromU64(1), Ref() };
        for (int f = 0; f < 5; ++f)
        {
            LargeInteger x(start);
            forms[f](x);
            ASSERT_TRUE(Same(expected[f], x)) << i << " form " << f;
        }
    }
}

// Fixed results that mostly sit on a change of word count, together with checks that leading zero
// words are dropped.
TEST(LargeIntegerArithmeticTest, StatedResults)
{
    const LargeInteger twoTo32 = PowerOfTwo(32);
    const LargeInteger twoTo32Plus5 = twoTo32 + 5U;
    const LargeInteger x = Decimal("123456789012345678901234567890");

    LargeInteger compound(twoTo32Plus5);
    compound -= LargeInteger(5U);
    EXPECT_TRUE(Same(FromLarge(twoTo32), twoTo32Plus5 - LargeInteger(5U)));
    EXPECT_TRUE(Same(FromLarge(twoTo32), compound));
    EXPECT_EQ(2, compound.GetWordCount());

    const LargeInteger below64 = PowerOfTwo(64) - 1U;
    EXPECT_TRUE(Same(FromU64(18446744073709551615ULL), below64));
    // 2^64 itself takes three words. Subtracting 1 borrows through the two lower words and empties
    // the top one, which must no longer be counted.
    EXPECT_EQ(2, below64.GetWordCount());

    EXPECT_TRUE(Same(Sub(Pow(2, 448), FromU64(1)), (MaxValue() - 1U) + 1U));
    EXPECT_TRUE(Same(FromU64(15), LargeInteger(5U) * 3ULL));
    EXPECT_TRUE(Same(FromLarge(x), x * LargeInteger(1U)));
    EXPECT_TRUE(Same(FromLarge(x), LargeInteger(1U) * x));
    EXPECT_TRUE(Same(FromLarge(x), x * 1U));

    Ref q, r;
    // The factors are known: (10^20 + 1) * (10^20 - 1) = 10^40 - 1, so the quotient is 10^20 - 1
    // and the remainder is 1.
    const Ref dividend = Pow(10, 40);
    const Ref divisor = Add(Pow(10, 20), FromU64(1));
    DivMod(dividend, divisor, q, r);
    EXPECT_TRUE(Same(q, ToLarge(dividend) / ToLarge(divisor)));
    EXPECT_TRUE(Same(r, ToLarge(dividend) % ToLarge(divisor)));
    EXPECT_TRUE(Same(FromU64(1), LargeInteger(7U) / LargeInteger(7U)));
    EXPECT_TRUE(Same(Ref(), LargeInteger(6U) / LargeInteger(7U)));
    EXPECT_TRUE(Same(Ref(), LargeInteger::s_powersOfTen[9] % 10U));
    // A zero result has no words at all; a stored zero word would compare equal in value but break
    // the normal form.
    EXPECT_EQ(0, (LargeInteger::s_powersOfTen[9] % 10U).GetWordCount());
    EXPECT_TRUE(Same(FromU64(7), (LargeInteger::s_powersOfTen[9] + 7U) % LargeInteger(10U)));
}

// Pins the exact parameters of each failure. Unlike Check, which accepts either name for a
// multiplication overflow, this table requires "Multiply" for its two products. Both equal 2^448,
// one more than MaxValue.
TEST(LargeIntegerArithmeticTest, FailuresCarryTheirKindKeyAndSite)
{
    const LargeInteger zero;
    const LargeInteger five(5U);
    const LargeInteger seven(7U);
    struct Row
    {
        const char* m_name;
        std::function<void()> m_call;
        Thrown m_expected;
    };
    const Thrown addError = { "SupportException", "ZUZNumericArithmeticError", { "Add" }, "" };
    const Thrown multiplyError = { "SupportException", "ZUZNumericArithmeticError", { "Multiply" }, "" };
    auto argError = [](const char* in_operation, const char* in_site) {
        return Thrown{ "InvalidArgumentException", "InvalidArgumentParam", { in_operation, SOURCE, in_site }, "" };
    };
    // The results of the calls are dropped, since only the exception matters. The lambdas capture
    // zero, five and seven by reference, so they must run while those locals exist, as the loop
    // below does.
    const Row rows[] = {
        { "max + 1", [] { MaxValue() + 1U; }, addError },
        { "max += max", [] { LargeInteger m = MaxValue(); m += m; }, addError },
        { "2^224 * 2^224", [] { PowerOfTwo(224) * PowerOfTwo(224); }, multiplyError },
        { "2^447 * 2 (one word)", [] { PowerOfTwo(447) * 2U; }, multiplyError },
        { "5 - 7", [&] { five - seven; }, argError("Subtract", "2236") },
        { "7 - 2^32", [&] { seven - PowerOfTwo(32); }, argError("Subtract", "2177") },
        { "5 - 7u", [&] { five - 7U; }, argError("Subtract", "2279") },
        { "0 - 1u", [&] { zero - 1U; }, argError("Subtract", "2263") },
        { "0 - 1ull", [&] { zero - 1ULL; }, argError("Subtract", "2341") },
        { "5 - 7ull", [&] { five - 7ULL; }, argError("Subtract", "2357") },
        { "5 - 2^40", [&] { five - (1ULL << 40); }, argError("Subtract", "2357") },
        { "2^32+1 - 2^33", [] { (PowerOfTwo(32) + 1U) - (1ULL << 33); }, argError("Subtract", "2370") },
        { "x / 0", [&] { five / zero; }, argError("Divide", "954") },
        { "x / 0u", [&] { five / 0U; }, argError("Divide", "1056") },
        { "x / 0ull", [&] { five / 0ULL; }, argError("Divide", "1148") },
        { "x % 0", [&] { five % zero; }, argError("Modulus", "1281") },
        { "x % 0u", [&] { five % 0U; }, argError("Modulus", "1349") },
        { "x % 0ull", [&] { five % 0ULL; }, argError("Modulus", "1394") },
        { "0 / 0", [&] { zero / zero; }, argError("Divide", "954") },
    };
    for (const Row& row : rows)
    {
        const Thrown thrown = Capture(row.m_call);
        EXPECT_EQ(row.m_expected.m_kind, thrown.m_kind) << row.m_name;
        EXPECT_EQ(row.m_expected.m_key, thrown.m_key) << row.m_name;
        EXPECT_EQ(row.m_expected.m_params, thrown.m_params) << row.m_name;
    }
}

TEST(LargeIntegerArithmeticTest, KnuthsDivisionHardCases)
{
    // Cases where the first estimate is one too large after the correction
    // loop (the add-back step), and where the loop stops on its r-hat bound.
    struct Row
    {
        std::vector<vireo_uint32> m_dividend;
        std::vector<vireo_uint32> m_divisor;
    };
    // Words are least significant first, and the last word of each divisor is not zero, as
    // KnuthsDivision requires. The final row has a one-word divisor.
    const Row rows[] = {
        { { 0x7fffffff, 0x1, 0x1, 0x80000001, 0xffffffff, 0x80000001, 0x80000000 },
          { 0xffffffff, 0xffffffff, 0x7fffffff, 0x1 } },
        { { 0x7fffffff, 0x0, 0x7fffffff, 0xfffffffe, 0x80000000, 0x80000000 },
          { 0xffffffff, 0x0, 0x80000001 } },
        { { 0x7fffffff, 0x80000000, 0xffffffff }, { 0x80000000, 0x80000000, 0xffffffff } },
        { { 0x80000001, 0xfffffffe, 0xfffffffe, 0x7fffffff, 0x0, 0x80000001 },
          { 0xfffffffe, 0xffffffff, 0x80000001, 0xfffffffe } },
        { { 0xfffffffe, 0x7fffffff, 0x0, 0xffffffff, 0xfffffffe }, { 0x1, 0xffffffff, 0xffffffff } },
        // Add-back in the last step with a shifted divisor: the remainder's
        // top word must come out clean.
        { { 0x0, 0x80000001, 0x40000000 }, { 0x1, 0x80000001, 0x40000000 } },
        { { 0x40000000, 0x40000000, 0x80000000, 0x3fffffff }, { 0xfffffffe, 0x0, 0x7fffffff } },
        { { 0x0, 0x0, 0x0, 0x80000000 }, { 0x1, 0x0, 0x80000000 } },
        { { 0x12345678, 0x9abcdef0 }, { 0x3 } },
    };
    for (const Row& row : rows)
    {
        const int dividendLen = static_cast<int>(row.m_dividend.size());
        const int divisorLen = static_cast<int>(row.m_divisor.size());
        const LargeInteger dividend(row.m_dividend.data(), static_cast<vireo_uint16>(dividendLen));
        const LargeInteger divisor(row.m_divisor.data(), static_cast<vireo_uint16>(divisorLen));
        Ref q, r;
        DivMod(FromLarge(dividend), FromLarge(divisor), q, r);

        vireo_uint32 quotient[14];
        vireo_uint32 remainder[14];
        // The routine is called directly and then through the operators below, so a fault in the
        // operators' own handling can be told from one in the division.
        Detail::KnuthsDivision(quotient, remainder, row.m_dividend.data(), row.m_divisor.data(),
                               dividendLen, divisorLen);
        // The quotient has dividendLen - divisorLen + 1 words, for example 7 - 4 + 1 = 4 in the
        // first row, and the remainder has divisorLen words. The arrays are not initialised, so
        // only these leading words may be read.
        EXPECT_TRUE(Same(q, LargeInteger(quotient, static_cast<vireo_uint16>(dividendLen - divisorLen + 1))));
        EXPECT_TRUE(Same(r, LargeInteger(remainder, static_cast<vireo_uint16>(divisorLen))));
        EXPECT_TRUE(Same(q, dividend / divisor));
        EXPECT_TRUE(Same(r, dividend % divisor));
    }
}

TEST(LargeIntegerArithmeticTest, KnuthsDivisionRejectsBadArguments)
{
    const vireo_uint32 words[15] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
    // The second word is the most significant, so this divisor of length 2 has a zero top word.
    const vireo_uint32 zeroTop[2] = { 5, 0 };
    vireo_uint32 quotient[16];
    vireo_uint32 remainder[16];
    const Thrown argError = { "InvalidArgumentException", "InvalidArgument", { SOURCE, "2694" }, "" };
    struct Row
    {
        const char* m_name;
        std::function<void()> m_call;
        const char* m_assertion; // null for the exception above
    };
    // Lengths above 14 fail an assertion that names the length, while a dividend shorter than its
    // divisor and a zero top word throw the argument exception. The call with 14 and 15 breaks two
    // rules at once and expects the length message, so that check has to come before the
    // comparison of the two lengths.
    const Row rows[] = {
        { "dividend of 15", [&] { Detail::KnuthsDivision(quotient, remainder, words, words, 15, 2); },
          "Invalid dividend length: 15" },
        { "divisor of 15", [&] { Detail::KnuthsDivision(quotient, remainder, words, words, 14, 15); },
          "Invalid divisor length: 15" },
        { "shorter dividend", [&] { Detail::KnuthsDivision(quotient, nullptr, words, words, 2, 3); }, nullptr },
        { "zero top word", [&] { Detail::KnuthsDivision(quotient, remainder, words, zeroTop, 4, 2); }, nullptr },
    };
    for (const Row& row : rows)
    {
        const Thrown thrown = Capture(row.m_call);
        // A failed assertion arrives as a "runtime_error" and is matched by part of its text. The
        // argument exception is matched by kind, key and parameters.
        if (nullptr != row.m_assertion)
        {
            EXPECT_EQ("runtime_error", thrown.m_kind) << row.m_name;
            EXPECT_NE(std::string::npos, thrown.m_what.find(row.m_assertion)) << thrown.m_what;
        }
        else
        {
            EXPECT_EQ(argError.m_kind, thrown.m_kind) << row.m_name;
            EXPECT_EQ(argError.m_key, thrown.m_key) << row.m_name;
            EXPECT_EQ(argError.m_params, thrown.m_params) << row.m_name;
        }
    }
}

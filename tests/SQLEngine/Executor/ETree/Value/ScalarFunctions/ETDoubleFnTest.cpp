// The DOUBLE scalar functions and RAND over scripted arguments: each case
// keeps the SQL it stands for, over a column of DOUBLE (or INTEGER) values.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETACosFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETASinFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETATan2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETATanFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCosFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCotFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDegreesFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETExpFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLog10Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLogFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETPiFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRadiansFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRand0Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRand1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSinFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSqrtFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTanFn.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::Span;
using Vireo::Support::SqlTypeMetadata;

namespace
{
    // A view of the argument types in the form FnArguments::Types() passes to a function's
    // constructor; it owns none of them.
    typedef Span<const SqlTypeMetadata* const> SdfTypes;
    // Builds one scalar function from its argument types and values. Hiding the class behind
    // std::function lets one table hold functions of different classes. The result is a bare
    // pointer that the caller must take over, which Evaluate and EveryClassLogsItsName do with a
    // SharedPtr.
    typedef std::function<ETScalarFn*(SdfTypes, AutoPtr<ETValueList>)> SdfMaker;

    // Gives the maker of Fn, which must have a constructor taking just the types and the value
    // list. ETPiFn takes no arguments and the RAND nodes need an executor context, so their tests
    // construct them directly.
    template <typename Fn>
    SdfMaker SdfOf()
    {
        return [](SdfTypes in_types, AutoPtr<ETValueList> in_list) { return new Fn(in_types, in_list); };
    }

    // NaN compares unequal even to itself, so an expected NaN has to be recognised with
    // std::isnan, as the loop of FunctionsOfDoubles does.
    const double SDF_NAN = std::numeric_limits<double>::quiet_NaN();
    const double SDF_INF = std::numeric_limits<double>::infinity();
    // Written with enough digits to read back as the double nearest to pi, so
    // PiIsTheDoubleNearestToPi can compare it bit for bit.
    const double SDF_PI = 3.141592653589793;

    // An argument: a double, or NULL.
    struct SdfArg
    {
        bool m_isNull;
        double m_value;
    };

    // Keeps the table rows short. The sign of -0.0 and a NaN pass through unchanged, and several
    // cases depend on that.
    SdfArg V(double in_value)
    {
        return SdfArg{ false, in_value };
    }

    const SdfArg SDF_NULL = { true, 0.0 };

    // What a case expects: an error text, NULL, or a value that is exact to
    // the bit (signed zeros and NaN included) or within 2 ULP for the
    // library's transcendental results.
    struct SdfExpect
    {
        // Empty when no error is expected, and never null: the loop of FunctionsOfDoubles reads
        // its first character to decide whether a value should be delivered.
        const char* m_error;
        bool m_isNull;
        double m_value;
        // Consulted only when a value is delivered and the expected one is not NaN; an expected
        // NaN is matched by any NaN, whatever its bits.
        bool m_exact;
    };

    // For results with one right answer, such as SQRT(2.0), and for those where the sign of zero
    // matters, such as ASIN(-0.0).
    SdfExpect Exactly(double in_value)
    {
        return SdfExpect{ "", false, in_value, true };
    }

    // Allows the 2 ULP by which math libraries may differ in the last bits, for example for
    // EXP(1.0).
    SdfExpect Near(double in_value)
    {
        return SdfExpect{ "", false, in_value, false };
    }

    // The text is the SQLSTATE, the message key and the parameter joined by spaces, as in "22003
    // ScalarFnDomainError COT". The value and the exact flag are fillers that are not read when an
    // error is expected.
    SdfExpect Raises(const char* in_error)
    {
        return SdfExpect{ in_error, false, 0.0, true };
    }

    const SdfExpect SDF_IS_NULL = { "", true, 0.0, true };

    // The independent Mersenne Twister of the reference implementation
    // (init_genrand, genrand_int32), and the double a 32-bit generator's
    // two draws make: (x1 + x2 * 2^32) / 2^64.
    class SdfReferenceMT
    {
    public:
        // Spreads the seed over all 624 words, each computed from the one before it. Equal seeds
        // therefore give equal sequences.
        explicit SdfReferenceMT(std::uint32_t in_seed)
        {
            m_state[0] = in_seed;
            // The member itself is the loop counter and ends at 624, which marks the block as used
            // up. The first call of Next therefore refills the state before it hands out a word;
            // starting at 0 would return raw seeding words instead.
            for (m_index = 1; m_index < 624; ++m_index)
            {
                // The recurrence is defined modulo 2^32, which the wrap-around of unsigned 32-bit
                // arithmetic supplies.
                m_state[m_index] = 1812433253u * (m_state[m_index - 1] ^ (m_state[m_index - 1] >> 30)) + m_index;
            }
        }

        // Returns the next 32-bit word, refilling the whole block of 624 whenever the last one has
        // been handed out.
        std::uint32_t Next()
        {
            if (m_index >= 624)
            {
                // The refill works in place and in ascending order, and the result depends on that
                // order: from k = 227 on, (k + 397) % 624 points at words already renewed in this
                // pass, and k = 623 takes its low bits from the renewed word 0.
                for (int k = 0; k < 624; ++k)
                {
                    // Joins the top bit of word k to the low 31 bits of its successor.
                    const std::uint32_t y = (m_state[k] & 0x80000000u) | (m_state[(k + 1) % 624] & 0x7fffffffu);
                    // The lowest bit of y decides whether the constant is mixed in.
                    m_state[k] = m_state[(k + 397) % 624] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
                }
                m_index = 0;
            }
            std::uint32_t y = m_state[m_index++];
            // The four shifts temper a copy of the word. The state keeps the untempered value,
            // which the next refill needs.
            y ^= (y >> 11);
            y ^= (y << 7) & 0x9d2c5680u;
            y ^= (y << 15) & 0xefc60000u;
            y ^= (y >> 18);
            return y;
        }

        // Uses up two words per call, so the n-th double comes from words 2n - 1 and 2n.
        double NextDouble()
        {
            // The first draw is the low half. Two separate statements fix that order; inside one
            // expression the compiler could make the calls in either order.
            const double low = Next();
            const double high = Next();
            // The sum is rounded to the 53 bits of a double, while dividing by 2^64 changes only
            // the exponent. With both words 0xffffffff the sum 2^64 - 1 rounds up to 2^64 and the
            // quotient is exactly 1.0.
            const double value = (low + high * 4294967296.0) / 18446744073709551616.0;
            // Replaces that rounded 1.0 with the largest double below it, which keeps the result
            // in [0, 1).
            return (value < 1.0) ? value : std::nextafter(1.0, 0.0);
        }

    private:
        std::uint32_t m_state[624];
        // Position of the next word to hand out; 624 means that the block is used up.
        std::uint32_t m_index;
    };

    // Evaluates function nodes directly, without running a statement. The executor is there for
    // its context, which holds the random number generator that the RAND nodes of a test share.
    // GoogleTest builds a new fixture for each test, so no seeding carries over from one test to
    // another.
    class ETDoubleFnTest : public ValueLeafTest
    {
    protected:
        // The statement list stays empty because no statement is executed. m_engine is inherited,
        // so it is already constructed when its context is passed on here.
        ETDoubleFnTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr),
            m_double(FnArguments::MakeFnType(FnTypeOf(SQL_DOUBLE)))
        {
        }

        // The function over one row of its DOUBLE arguments; every argument
        // is asked once.
        FnResult Evaluate(const SdfMaker& in_make, const std::vector<SdfArg>& in_args)
        {
            // Declared before the node and so destroyed after it. The scripted arguments are also
            // read through it once the function has been evaluated.
            FnArguments arguments;
            for (const SdfArg& arg : in_args)
            {
                AddFnRow(arguments.Add(FnTypeOf(SQL_DOUBLE), "x"), arg.m_value, arg.m_isNull);
            }
            // Takes over the bare pointer that the maker returns.
            SharedPtr<ETScalarFn> node(in_make(arguments.Types(), arguments.List()));
            node->Open();
            const FnResult result = RetrieveFn(*node, *m_double);
            for (size_t i = 0; i < arguments.Count(); ++i)
            {
                // Exactly one retrieval is required in every case, also when the result is NULL or
                // an error. ATAN2(NULL, 0.0) must therefore still read its second argument, and no
                // argument may be read twice.
                EXPECT_EQ(1, arguments.Node(i).m_retrievals) << "argument " << i;
            }
            return result;
        }

        // RAND(seed) over the seeds, one per row (0 with in_nulls[i] NULL).
        std::vector<FnResult> RandRows(const std::vector<vireo_int32>& in_seeds, std::vector<bool> in_nulls = {})
        {
            FnArguments arguments;
            Vireo::TestSqlEngine::TestScriptedValue& seed = arguments.Add(FnTypeOf(SQL_INTEGER), "seed");
            // Lets callers leave out the NULL flags: the missing ones become false, so in_nulls[i]
            // is valid for every seed.
            in_nulls.resize(in_seeds.size(), false);
            for (size_t i = 0; i < in_seeds.size(); ++i)
            {
                AddFnRow(seed, in_seeds[i], in_nulls[i]);
            }
            // Opened once for all rows, so whatever the node remembers of the previous seed lasts
            // from row to row.
            ETRand1Fn node(arguments.Types(), arguments.List(), *m_executor.GetContext());
            node.Open();
            std::vector<FnResult> rows;
            for (size_t i = 0; i < in_seeds.size(); ++i)
            {
                // The scripted argument does not advance by itself; the test selects the row
                // before each retrieval.
                seed.m_row = i;
                rows.push_back(RetrieveFn(node, *m_double));
            }
            return rows;
        }

        // Its context is handed to every RAND node of a test, which is how an unseeded RAND() can
        // continue the sequence that a RAND(seed) began.
        RURExtQueryExecutor m_executor;
        // The result type that values are retrieved into; the functions under test all deliver
        // DOUBLE.
        AutoPtr<SqlTypeMetadata> m_double;
    };
}

// SELECT f(x) FROM num, one row per case.
TEST_F(ETDoubleFnTest, FunctionsOfDoubles)
{
    // 1 + 2^-52, the next double after 1.0. ACOS must already refuse this value, so its domain
    // check can have no tolerance.
    const double smallestAboveOne = 1.0000000000000002;
    const struct
    {
        // Used only in the failure trace; the case itself is built from the members that follow.
        const char* m_sql;
        SdfMaker m_make;
        std::vector<SdfArg> m_args;
        SdfExpect m_expect;
    } cases[] = {
        { "ACOS(1.0)", SdfOf<ETACosFn>(), { V(1.0) }, Exactly(0.0) },
        { "ACOS(-1.0)", SdfOf<ETACosFn>(), { V(-1.0) }, Near(SDF_PI) },
        { "ACOS(1.0000000000000002)", SdfOf<ETACosFn>(), { V(smallestAboveOne) }, Raises("22003 ScalarFnDomainError ACOS") },
        { "ACOS(NULL)", SdfOf<ETACosFn>(), { SDF_NULL }, SDF_IS_NULL },
        { "ACOS(NaN)", SdfOf<ETACosFn>(), { V(SDF_NAN) }, Exactly(SDF_NAN) },
        { "ASIN(1.0)", SdfOf<ETASinFn>(), { V(1.0) }, Near(SDF_PI / 2) },
        { "ASIN(-1.5)", SdfOf<ETASinFn>(), { V(-1.5) }, Raises("22003 ScalarFnDomainError ASIN") },
        { "ASIN(-0.0)", SdfOf<ETASinFn>(), { V(-0.0) }, Exactly(-0.0) },
        { "ATAN(1.0)", SdfOf<ETATanFn>(), { V(1.0) }, Near(SDF_PI / 4) },
        { "ATAN(-Inf)", SdfOf<ETATanFn>(), { V(-SDF_INF) }, Near(-SDF_PI / 2) },
        { "ATAN(NaN)", SdfOf<ETATanFn>(), { V(SDF_NAN) }, Exactly(SDF_NAN) },
        { "ATAN2(0.0, -1.0)", SdfOf<ETATan2Fn>(), { V(0.0), V(-1.0) }, Exactly(SDF_PI) },
        { "ATAN2(1.0, 1.0)", SdfOf<ETATan2Fn>(), { V(1.0), V(1.0) }, Near(SDF_PI / 4) },
        { "ATAN2(0.0, 0.0)", SdfOf<ETATan2Fn>(), { V(0.0), V(0.0) }, Raises("22003 ScalarFnDomainError ATAN2") },
        { "ATAN2(-0.0, 0.0)", SdfOf<ETATan2Fn>(), { V(-0.0), V(0.0) }, Raises("22003 ScalarFnDomainError ATAN2") },
        { "ATAN2(NULL, 0.0)", SdfOf<ETATan2Fn>(), { SDF_NULL, V(0.0) }, SDF_IS_NULL },
        { "ATAN2(0.0, NULL)", SdfOf<ETATan2Fn>(), { V(0.0), SDF_NULL }, SDF_IS_NULL },
        { "ATAN2(NaN, 1.0)", SdfOf<ETATan2Fn>(), { V(SDF_NAN), V(1.0) }, Exactly(SDF_NAN) },
        { "ATAN2(1.0, NaN)", SdfOf<ETATan2Fn>(), { V(1.0), V(SDF_NAN) }, Exactly(SDF_NAN) },
        { "COS(0.0)", SdfOf<ETCosFn>(), { V(0.0) }, Exactly(1.0) },
        { "COS(PI())", SdfOf<ETCosFn>(), { V(SDF_PI) }, Near(-1.0) },
        { "COS(NaN)", SdfOf<ETCosFn>(), { V(SDF_NAN) }, Exactly(SDF_NAN) },
        { "COT(0.0)", SdfOf<ETCotFn>(), { V(0.0) }, Raises("22003 ScalarFnDomainError COT") },
        { "COT(-0.0)", SdfOf<ETCotFn>(), { V(-0.0) }, Raises("22003 ScalarFnDomainError COT") },
        { "COT(PI() / 4)", SdfOf<ETCotFn>(), { V(SDF_PI / 4) }, Near(1.0) },
        { "COT(NaN)", SdfOf<ETCotFn>(), { V(SDF_NAN) }, Exactly(SDF_NAN) },
        { "DEGREES(PI())", SdfOf<ETDegreesFn>(), { V(SDF_PI) }, Exactly(180.0) },
        { "DEGREES(-0.0)", SdfOf<ETDegreesFn>(), { V(-0.0) }, Exactly(-0.0) },
        { "RADIANS(180.0)", SdfOf<ETRadiansFn>(), { V(180.0) }, Exactly(SDF_PI) },
        { "RADIANS(NaN)", SdfOf<ETRadiansFn>(), { V(SDF_NAN) }, Exactly(SDF_NAN) },
        { "EXP(1000.0)", SdfOf<ETExpFn>(), { V(1000.0) }, Exactly(SDF_INF) },
        { "EXP(1.0)", SdfOf<ETExpFn>(), { V(1.0) }, Near(2.718281828459045) },
        { "EXP(-Inf)", SdfOf<ETExpFn>(), { V(-SDF_INF) }, Exactly(0.0) },
        { "LOG(0.0)", SdfOf<ETLogFn>(), { V(0.0) }, Raises("22003 ScalarFnDomainError LOG") },
        { "LOG(-0.0)", SdfOf<ETLogFn>(), { V(-0.0) }, Raises("22003 ScalarFnDomainError LOG") },
        { "LOG(-1.0)", SdfOf<ETLogFn>(), { V(-1.0) }, Raises("22003 ScalarFnDomainError LOG") },
        { "LOG(EXP(1))", SdfOf<ETLogFn>(), { V(2.718281828459045) }, Near(1.0) },
        { "LOG(NaN)", SdfOf<ETLogFn>(), { V(SDF_NAN) }, Exactly(SDF_NAN) },
        { "LOG10(100.0)", SdfOf<ETLog10Fn>(), { V(100.0) }, Exactly(2.0) },
        { "LOG10(-1.0)", SdfOf<ETLog10Fn>(), { V(-1.0) }, Raises("22003 ScalarFnDomainError LOG10") },
        { "LOG10(0.0)", SdfOf<ETLog10Fn>(), { V(0.0) }, Raises("22003 ScalarFnDomainError LOG10") },
        { "SIN(0.0)", SdfOf<ETSinFn>(), { V(0.0) }, Exactly(0.0) },
        { "SIN(PI() / 2)", SdfOf<ETSinFn>(), { V(SDF_PI / 2) }, Near(1.0) },
        { "SIN(NaN)", SdfOf<ETSinFn>(), { V(SDF_NAN) }, Exactly(SDF_NAN) },
        { "SQRT(-0.0)", SdfOf<ETSqrtFn>(), { V(-0.0) }, Exactly(-0.0) },
        { "SQRT(-1E-300)", SdfOf<ETSqrtFn>(), { V(-1E-300) }, Raises("22003 ScalarFnDomainError SQRT") },
        { "SQRT(2.0)", SdfOf<ETSqrtFn>(), { V(2.0) }, Exactly(1.4142135623730951) },
        { "SQRT(NULL)", SdfOf<ETSqrtFn>(), { SDF_NULL }, SDF_IS_NULL },
        { "SQRT(NaN)", SdfOf<ETSqrtFn>(), { V(SDF_NAN) }, Exactly(SDF_NAN) },
        { "TAN(PI() / 4)", SdfOf<ETTanFn>(), { V(SDF_PI / 4) }, Near(1.0) },
        { "TAN(-0.0)", SdfOf<ETTanFn>(), { V(-0.0) }, Exactly(-0.0) },
        { "TAN(NULL)", SdfOf<ETTanFn>(), { SDF_NULL }, SDF_IS_NULL },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::string("SELECT ") + row.m_sql + " FROM num");
        const FnResult result = Evaluate(row.m_make, row.m_args);
        // RetrieveFn hands an error back as text, so refusals and values go through the same loop.
        // The text is empty when nothing was raised.
        EXPECT_EQ(row.m_expect.m_error, result.m_error);
        EXPECT_EQ(row.m_expect.m_isNull, result.m_isNull);
        // Nothing is written for NULL or an error.
        const bool delivers = ('\0' == row.m_expect.m_error[0]) && !row.m_expect.m_isNull;
        EXPECT_EQ(delivers, result.m_written);
        if (!delivers)
        {
            // Without a written value there is nothing meaningful for As to read.
            continue;
        }
        const double value = result.As<double>();
        // Has to come before the bit comparison, because NaN has many bit patterns and a function
        // may return any of them.
        if (std::isnan(row.m_expect.m_value))
        {
            EXPECT_TRUE(std::isnan(value)) << value;
        }
        else if (row.m_expect.m_exact)
        {
            // Comparing bits tells -0.0 from 0.0, which == would treat as equal; SQRT(-0.0) and
            // TAN(-0.0) rely on this.
            EXPECT_EQ(FnBits(row.m_expect.m_value), FnBits(value)) << value;
        }
        else
        {
            EXPECT_LE(FnUlps(row.m_expect.m_value, value), 2u) << value;
        }
    }
}

TEST_F(ETDoubleFnTest, PiIsTheDoubleNearestToPi)
{
    // The node takes no arguments and is retrieved here without being opened.
    SharedPtr<ETPiFn> node(new ETPiFn());
    const FnResult result = RetrieveFn(*node, *m_double);
    EXPECT_FALSE(result.m_isNull);
    EXPECT_EQ(FnBits(SDF_PI), FnBits(result.As<double>()));
    EXPECT_EQ("ETPiFn", node->GetLogString().GetAsUTF8());
}

// The goldens are the first draws of the reference generator for each seed
// taken as unsigned; the reference agrees with the values known for them.
TEST_F(ETDoubleFnTest, RandOfASeedIsTheFirstDrawForThatSeed)
{
    const struct
    {
        vireo_int32 m_seed;
        double m_known;
    } cases[] = {
        { 7, 0.22733907496470684 },
        { 5, 0.055180120799223235 },
        { 3, 0.07072488045105661 },
        { -1, 0.11160666544400902 },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE("SELECT RAND(" + std::to_string(row.m_seed) + ") FROM one");
        // The cast maps -1 to 4294967295, the unsigned seed that RAND(-1) must use too.
        const double reference = SdfReferenceMT(static_cast<std::uint32_t>(row.m_seed)).NextDouble();
        // Checks the reference against the known value first, so a mistake in SdfReferenceMT is
        // not taken for one in RAND.
        EXPECT_EQ(FnBits(row.m_known), FnBits(reference));
        // All cases share one executor, but each seeds its generator afresh, so their order does
        // not matter.
        const std::vector<FnResult> rows = RandRows({ row.m_seed });
        EXPECT_EQ(FnBits(reference), FnBits(rows.at(0).As<double>()));
    }
}

// SELECT RAND(s) FROM num over the seeds 5, 5, 3, 5, then NULL and 5: equal
// consecutive seeds share a value, a seed that returns gives its value
// again, NULL gives NULL.
TEST_F(ETDoubleFnTest, RandReseedsOnlyForANewSeed)
{
    const double a = SdfReferenceMT(5).NextDouble();
    const double b = SdfReferenceMT(3).NextDouble();
    // The 0 in the fifth place is only a filler beneath the NULL flag.
    const std::vector<FnResult> rows = RandRows({ 5, 5, 3, 5, 0, 5 }, { false, false, false, false, true, false });
    ASSERT_EQ(6u, rows.size());
    EXPECT_EQ(FnBits(a), FnBits(rows[0].As<double>()));
    EXPECT_EQ(FnBits(a), FnBits(rows[1].As<double>()));
    EXPECT_EQ(FnBits(b), FnBits(rows[2].As<double>()));
    // Seed 5 returns after seed 3 was used, so the node has to seed again; going on with the
    // sequence of seed 3 would give another value.
    EXPECT_EQ(FnBits(a), FnBits(rows[3].As<double>()));
    EXPECT_TRUE(rows[4].m_isNull);
    EXPECT_FALSE(rows[4].m_written);
    // The NULL row between the two 5s must not disturb the value. Whether the node keeps it or
    // seeds again, the generator ends one draw past seed 5, and the check below builds on that.
    EXPECT_EQ(FnBits(a), FnBits(rows[5].As<double>()));

    // The generator is the executor's: after the last seeding a RAND() of
    // the same executor takes the seed's next draw.
    SdfReferenceMT reference(5);
    // Skips the draw that RAND(5) has already taken, so the next one is the second of the
    // sequence.
    reference.NextDouble();
    ETRand0Fn unseeded(*m_executor.GetContext());
    unseeded.Open();
    EXPECT_EQ(FnBits(reference.NextDouble()), FnBits(RetrieveFn(unseeded, *m_double).As<double>()));
}

// A RAND(s) opened again seeds again even for the seed it had.
TEST_F(ETDoubleFnTest, RandSeedsAgainAfterOpen)
{
    FnArguments arguments;
    AddFnRow(arguments.Add(FnTypeOf(SQL_INTEGER), "seed"), vireo_int32(7));
    ETRand1Fn node(arguments.Types(), arguments.List(), *m_executor.GetContext());
    node.Open();
    const double first = RetrieveFn(node, *m_double).As<double>();
    // Moves the shared generator on. A reopened node that drew again without seeding would now
    // give a different value and fail the comparison.
    m_executor.GetContext()->GetRNG().GetNext();
    node.Close();
    node.Open();
    EXPECT_EQ(FnBits(first), FnBits(RetrieveFn(node, *m_double).As<double>()));
    EXPECT_EQ("ETRand1Fn", node.GetLogString().GetAsUTF8());
}

// SELECT RAND() FROM num: one value on every row of an execution, in [0, 1),
// and a new one when the node is opened again.
TEST_F(ETDoubleFnTest, RandWithoutSeedDrawsOncePerOpen)
{
    ETRand0Fn node(*m_executor.GetContext());
    node.Open();
    const double first = RetrieveFn(node, *m_double).As<double>();
    EXPECT_LE(0.0, first);
    EXPECT_LT(first, 1.0);
    for (int row = 0; row < 3; ++row)
    {
        // Repeated retrievals must not draw again; the bits stay those of the first row.
        EXPECT_EQ(FnBits(first), FnBits(RetrieveFn(node, *m_double).As<double>()));
    }
    // Neither Reset nor Close discards the value: it is still delivered after both, and only the
    // Open that follows draws a new one.
    node.Reset();
    node.Close();
    EXPECT_EQ(FnBits(first), FnBits(RetrieveFn(node, *m_double).As<double>()));
    node.Open();
    const double second = RetrieveFn(node, *m_double).As<double>();
    EXPECT_NE(FnBits(first), FnBits(second));
    EXPECT_LE(0.0, second);
    EXPECT_LT(second, 1.0);
}

// The nodes are built but never opened or evaluated, so their arguments need types but no rows.
TEST_F(ETDoubleFnTest, EveryClassLogsItsName)
{
    const struct
    {
        SdfMaker m_make;
        // Number of DOUBLE arguments to construct with: two for ATAN2, one for the others.
        size_t m_args;
        const char* m_label;
    } cases[] = {
        { SdfOf<ETACosFn>(), 1, "ETACosFn" },     { SdfOf<ETASinFn>(), 1, "ETASinFn" },
        { SdfOf<ETATanFn>(), 1, "ETATanFn" },     { SdfOf<ETATan2Fn>(), 2, "ETATan2Fn" },
        { SdfOf<ETCosFn>(), 1, "ETCosFn" },       { SdfOf<ETCotFn>(), 1, "ETCotFn" },
        { SdfOf<ETDegreesFn>(), 1, "ETDegreesFn" }, { SdfOf<ETExpFn>(), 1, "ETExpFn" },
        { SdfOf<ETLogFn>(), 1, "ETLogFn" },       { SdfOf<ETLog10Fn>(), 1, "ETLog10Fn" },
        { SdfOf<ETRadiansFn>(), 1, "ETRadiansFn" }, { SdfOf<ETSinFn>(), 1, "ETSinFn" },
        { SdfOf<ETSqrtFn>(), 1, "ETSqrtFn" },     { SdfOf<ETTanFn>(), 1, "ETTanFn" },
    };
    for (const auto& row : cases)
    {
        FnArguments arguments;
        for (size_t i = 0; i < row.m_args; ++i)
        {
            arguments.Add(FnTypeOf(SQL_DOUBLE), "x");
        }
        SharedPtr<ETScalarFn> node(row.m_make(arguments.Types(), arguments.List()));
        EXPECT_EQ(row.m_label, node->GetLogString().GetAsUTF8());
    }
}

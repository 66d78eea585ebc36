/*
 * Drives the number cast macros with values that fail and values that fit. Each failing row holds
 * a cast wrapped in a lambda, and the parameterized test runs it and compares the thrown
 * ErrorException field by field with the row. Values at the edge of the target type must come back
 * unchanged, and the aborting macro is checked by a death test on its message.
 */
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    struct CastCase
    {
        // Becomes the suffix of the generated test name, so it must be unique and made of letters,
        // digits or underscores.
        const char* m_name;
        std::function<void()> m_cast;
        const char* m_value;
        const char* m_sourceType;
        const char* m_targetType;
        const char* m_check;
    };

    class FailedNumberCast : public testing::TestWithParam<CastCase>
    {
    };
}

TEST_P(FailedNumberCast, ThrowsWithTheFirstFailedCheck)
{
    const CastCase& c = GetParam();
    try
    {
        c.m_cast();
        FAIL() << "the cast passed";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
        EXPECT_EQ("NumberCastError", e.GetMessageKeyOrText().GetAsUTF8());
        const std::vector<vireo_wstring>& params = e.GetMessageParams();
        ASSERT_EQ(7u, params.size());
        EXPECT_EQ(c.m_value, params[0].GetAsUTF8());
        EXPECT_EQ(c.m_sourceType, params[1].GetAsUTF8());
        EXPECT_EQ(c.m_targetType, params[2].GetAsUTF8());
        EXPECT_EQ(c.m_check, params[3].GetAsUTF8());
        // The macro records the function it expands in, here the call operator of the row's
        // lambda.
        EXPECT_EQ("operator()", params[4].GetAsUTF8());
        EXPECT_LT(0, std::stoi(params[5].GetAsUTF8()));
        EXPECT_EQ(__FILE__, params[6].GetAsUTF8());
    }
}

// The failed check depends on what the narrowed value looks like. 40000 as a short wraps to
// -25536, so the flipped sign points to the maximum. 70000 wraps to 4464, still positive, so the
// text names no side. 4294967296 as an int wraps to 0 and gets the same text.
INSTANTIATE_TEST_SUITE_P(
    Checks, FailedNumberCast,
    testing::Values(
        CastCase{ "NegativeToUnsigned", [] { VIREO_NUMBER_CAST(unsigned int, -1); }, "-1",
                  typeid(int).name(), typeid(unsigned int).name(),
                  "trying to assign a negative number to an unsigned type." },
        CastCase{ "AboveShort", [] { VIREO_NUMBER_CAST(short, 40000); }, "40000",
                  typeid(int).name(), typeid(short).name(),
                  "due to being outside the maximum bound of the new type." },
        CastCase{ "BelowShort", [] { VIREO_NUMBER_CAST(short, -40000); }, "-40000",
                  typeid(int).name(), typeid(short).name(),
                  "due to being outside the minimum bound of the new type." },
        CastCase{ "WrapsToPositiveShort", [] { VIREO_NUMBER_CAST(short, 70000); }, "70000",
                  typeid(int).name(), typeid(short).name(),
                  "due to being outside the bound of the new type." },
        CastCase{ "TwoToThe32ToInt", [] { VIREO_NUMBER_CAST(int, 4294967296ULL); }, "4294967296",
                  typeid(unsigned long long).name(), typeid(int).name(),
                  "due to being outside the bound of the new type." },
        CastCase{ "UnsignedAboveInt", [] { VIREO_NUMBER_CAST(int, 2147483648u); }, "2147483648",
                  typeid(unsigned int).name(), typeid(int).name(),
                  "due to being outside the maximum bound of the new type." }),
    [](const testing::TestParamInfo<CastCase>& in_info) { return std::string(in_info.param.m_name); });

TEST(vireo_number_cast, ValuesThatFitPassUnchanged)
{
    EXPECT_EQ(-32768, VIREO_NUMBER_CAST(short, -32768));
    EXPECT_EQ(65535u, VIREO_NUMBER_CAST(unsigned short, 65535));
    EXPECT_EQ(2147483647, VIREO_NUMBER_CAST(int, 2147483647ULL));
    EXPECT_EQ(0u, VIREO_NUMBER_CAST(unsigned int, 0LL));
    const vireo_size_t size = 12;
    EXPECT_EQ(12, VIREO_NUMBER_CAST(vireo_int32, size));
}

TEST(vireo_number_castDeathTest, AbortingBehaviourEndsTheProcess)
{
    // The macro expands directly in the test here, so the message names TestBody. The letters i
    // and j are what typeid gives for int and unsigned int under the Itanium C++ ABI.
    EXPECT_DEATH(VIREO_NUMBER_CAST_ABORT(unsigned int, -1),
                 "vireo_abort\\(\\) called from .*TestBody\\(\\) at .*vireo_number_castTest.cpp:[0-9]+ "
                 "for reason: \n\nThe cast failed: source value: \\(-1\\), source type: \\(i\\), "
                 "destination type: \\(j\\). Failed Check: \\(trying to assign a negative number to "
                 "an unsigned type.\\).");
}

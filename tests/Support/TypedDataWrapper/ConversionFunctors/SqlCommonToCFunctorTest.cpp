#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCommonToCFunctor.h"
#include "Support/vireo_pow.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"

using namespace Vireo::Support;

namespace SqlCommonToCFunctorTests
{
    template <ZUZType S, ZUZType C>
    void ExpectRefused()
    {
        SCOPED_TRACE(testing::Message() << "pair " << S << ", " << C);
        unsigned char target[28];
        std::memset(target, 0xAA, sizeof(target));
        const double source = 0.0;
        SQLLEN length = -9;
        SingleRowConversionListener listener;
        SqlToCFunctor<S, C>()(&source, 8, target, length, listener);
        std::unique_ptr<ConversionResult> result(listener.TakeResult());
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(CONV_INTERVAL_FIELD_OVERFLOW, result->GetConversionState());
        EXPECT_EQ(CONV_OVERFLOW_INVALID, result->GetOverflowSpecifier());
        EXPECT_EQ(-9, length);
        for (unsigned char byte : target)
        {
            ASSERT_EQ(0xAA, byte);
        }
    }

    TEST(SqlCommonToCFunctorTest, NumbersIntoMultiFieldIntervalsAreRefusedWithoutTouchingAnything)
    {
        ExpectRefused<ZUZ_SQL_BIT, ZUZ_C_INTERVAL_YEAR_TO_MONTH>();
        ExpectRefused<ZUZ_SQL_NUMERIC, ZUZ_C_INTERVAL_DAY_TO_HOUR>();
        ExpectRefused<ZUZ_SQL_SINTEGER, ZUZ_C_INTERVAL_DAY_TO_SECOND>();
        ExpectRefused<ZUZ_SQL_UINTEGER, ZUZ_C_INTERVAL_MINUTE_TO_SECOND>();
        ExpectRefused<ZUZ_SQL_DOUBLE, ZUZ_C_INTERVAL_HOUR_TO_SECOND>();
    }

    TEST(VireoPow10Test, ReadsTheTableAndStopsAtTenToTheNineteenth)
    {
        EXPECT_EQ(1u, vireo_pow10(0));
        EXPECT_EQ(1000u, vireo_pow10(3));
        EXPECT_EQ(10000000000000000000ULL, vireo_pow10(19));
        EXPECT_EQ(10000000000000000000ULL, vireo_pow10(20));
        EXPECT_EQ(10000000000000000000ULL, vireo_pow10(VIREO_INT32_MAX));
        const std::string text = TypedDataTestHelpers::AssertionText([] { vireo_pow10(-1); });
        EXPECT_EQ(0u, text.find("Assertion Failed at vireo_pow10:")) << text;
        EXPECT_NE(std::string::npos, text.find(": 0 <= in_exponent")) << text;
    }
}

// Round trips over random values with a fixed seed.

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Support/NumberConverter.h"

using namespace Vireo::Support;

namespace
{
const int ITERATIONS = 5000;

TEST(NumberConverterProperty, Int64TextRoundTrips)
{
    std::mt19937_64 random(20240601);
    for (int i = 0; i < ITERATIONS; ++i)
    {
        // Mix full-width values with short ones, so every length occurs.
        vireo_int64 value = static_cast<vireo_int64>(random());
        value >>= (random() % 64);
        const std::string text = NumberConverter::ConvertInt64ToString(value);
        ASSERT_EQ(value, NumberConverter::ConvertStringToInt64(text, true)) << text;

        char buffer[21];
        const char* first = NumberConverter::ConvertInt64ToString(value, sizeof(buffer), buffer);
        ASSERT_EQ(text, first);
    }
}

// The text keeps 17 significant digits (17 decimal places below 1), so the
// value read back is within one unit of the 17th digit. Below 1 the writer
// scales the fraction by 10^17 in double arithmetic, whose rounding can move
// the text by more than half a step of the double (0.9999999999999999 is
// written 0.99999999999999984): there the read-back may also land on the
// neighbouring double, so one unit in the last place of the value is
// allowed on top.
TEST(NumberConverterProperty, DoubleTextReadsBackWithinTheLastDigit)
{
    std::mt19937_64 random(1234567);
    std::uniform_real_distribution<double> exponent(-20.0, 12.0);
    for (int i = 0; i < ITERATIONS; ++i)
    {
        double value;
        if (0 == i % 2)
        {
            // Any finite bit pattern.
            do
            {
                const vireo_uint64 bits = random();
                memcpy(&value, &bits, sizeof(value));
            } while (!std::isfinite(value));
        }
        else
        {
            // Mostly the fixed-notation range.
            value = std::pow(10.0, exponent(random)) * ((random() & 1) ? 1 : -1);
        }

        const std::string text = NumberConverter::ConvertDouble64ToString(value);
        const double back =
            NumberConverter::Int_And_Float_Impl<double>::ConvertStringToType(text, true);
        const double magnitude = std::fabs(value);
        double bound = 0.0;
        if ((magnitude >= 1e-17) && (magnitude < 1.0))
        {
            bound = 1e-17 + (std::nextafter(magnitude, 1.0) - magnitude);
        }
        else if (0.0 != magnitude)
        {
            bound = std::pow(10.0, std::floor(std::log10(magnitude)) - 16);
        }
        ASSERT_LE(std::fabs(back - value), bound) << text << " from " << value;
    }
}
} // namespace

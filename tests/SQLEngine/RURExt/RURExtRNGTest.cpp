#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "SQLEngine/RURExt/RURExtRNG.h"

using Vireo::SQLEngine::RURExtRNG;

namespace
{
    bool SameRNGBits(double in_left, double in_right)
    {
        return 0 == std::memcmp(&in_left, &in_right, sizeof(double));
    }
}

TEST(RURExtRNGTest, ASeededGeneratorDrawsTheStandardSequence)
{
    const int draws = 10000;
    RURExtRNG generator;
    generator.Seed(42);
    std::mt19937 oracle(42);
    std::uniform_real_distribution<double> distribution(0.0, 1.0);
    for (int i = 0; i < draws; ++i)
    {
        const double value = generator.GetNext();
        const double expected = distribution(oracle);
        ASSERT_TRUE(SameRNGBits(expected, value)) << "draw " << i;
        ASSERT_LE(0.0, value);
        ASSERT_GT(1.0, value);
    }
}

TEST(RURExtRNGTest, SeedsAreUnsigned32BitAndReproducible)
{
    RURExtRNG first;
    RURExtRNG second;
    first.Seed(-1);
    second.Seed(-1);
    std::mt19937 oracle(0xFFFFFFFFu);
    std::uniform_real_distribution<double> distribution(0.0, 1.0);
    for (int i = 0; i < 100; ++i)
    {
        const double value = first.GetNext();
        ASSERT_TRUE(SameRNGBits(value, second.GetNext()));
        ASSERT_TRUE(SameRNGBits(distribution(oracle), value));
    }

    // Seeding again restarts the sequence.
    first.Seed(7);
    const double start = first.GetNext();
    first.GetNext();
    first.Seed(7);
    EXPECT_TRUE(SameRNGBits(start, first.GetNext()));
}

TEST(RURExtRNGTest, AnUnseededGeneratorSeedsItselfRandomly)
{
    // A fixed default seed would make these equal to the default-state
    // engine's draws.
    RURExtRNG first;
    RURExtRNG second;
    std::mt19937 defaultState;
    std::uniform_real_distribution<double> distribution(0.0, 1.0);
    bool differsFromDefault = false;
    bool differsFromSecond = false;
    for (int i = 0; i < 8; ++i)
    {
        const double value = first.GetNext();
        EXPECT_LE(0.0, value);
        EXPECT_GT(1.0, value);
        differsFromDefault = differsFromDefault || !SameRNGBits(distribution(defaultState), value);
        differsFromSecond = differsFromSecond || !SameRNGBits(second.GetNext(), value);
    }
    EXPECT_TRUE(differsFromDefault);
    EXPECT_TRUE(differsFromSecond);

    std::mt19937 one = RURExtRNG::GetRandomlySeededGenerator();
    std::mt19937 two = RURExtRNG::GetRandomlySeededGenerator();
    EXPECT_NE(one, two);
    EXPECT_NE(one, std::mt19937());
}

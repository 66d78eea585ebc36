#ifndef VIREO_TESTS_SEEDEDRANDOM_H
#define VIREO_TESTS_SEEDEDRANDOM_H

// A small generator of its own (SplitMix64), so that a seed draws the same
// numbers on every platform and width; the standard distributions are free
// to differ between libraries.

#include <cstdint>

namespace Differential
{
    class SeededRandom
    {
    public:
        explicit SeededRandom(std::uint64_t in_seed) : m_state(in_seed)
        {
        }

        std::uint64_t Next()
        {
            std::uint64_t value = (m_state += 0x9E3779B97F4A7C15ULL);
            value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
            value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
            return value ^ (value >> 31);
        }

        // A number in [0, in_count); in_count must not be 0.
        std::uint32_t Below(std::uint32_t in_count)
        {
            return static_cast<std::uint32_t>(Next() % in_count);
        }

        // A number in [in_low, in_high].
        int Between(int in_low, int in_high)
        {
            return in_low + static_cast<int>(Below(static_cast<std::uint32_t>(in_high - in_low + 1)));
        }

        bool Percent(std::uint32_t in_percent)
        {
            return Below(100) < in_percent;
        }

        // The seed of the statement of that number: each statement can be
        // drawn again on its own.
        static std::uint64_t Mixed(std::uint64_t in_seed, std::uint64_t in_number)
        {
            SeededRandom random(in_seed ^ (in_number * 0xD1B54A32D192ED03ULL));
            return random.Next();
        }

    private:
        std::uint64_t m_state;
    };
}

#endif

#ifndef VIREO_SQLENGINE_RUREXTRNG_H
#define VIREO_SQLENGINE_RUREXTRNG_H

#include <random>

namespace Vireo
{
namespace SQLEngine
{
    // The engine's random numbers: a 32-bit Mersenne Twister drawn through
    // a uniform distribution over [0.0, 1.0). One per executor context, used
    // by its thread alone; no lock.
    class RURExtRNG
    {
    public:
        RURExtRNG();

        // Makes the following sequence reproducible; the seed is taken as an
        // unsigned 32-bit value. The distribution keeps its state.
        void Seed(int in_seed);

        // The next value in [0.0, 1.0). A generator never seeded seeds
        // itself from the system's random source first, so two executions
        // draw different sequences. Errors of the random source propagate.
        double GetNext();

        // A generator seeded from the system's random source; touches no
        // shared state.
        static std::mt19937 GetRandomlySeededGenerator();

    private:
        std::mt19937 m_engine;
        std::uniform_real_distribution<double> m_distribution;
        bool m_isSeeded;
    };
}
}

#endif

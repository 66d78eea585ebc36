#include "SQLEngine/RURExt/RURExtRNG.h"

#include <array>
#include <cstdint>

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Fills the whole state: a single 32-bit seed would reach only 2^32
        // of the generator's sequences.
        void SeedRURExtRNGRandomly(std::mt19937& io_engine)
        {
            std::random_device source("default");
            std::array<std::uint32_t, std::mt19937::state_size> words;
            for (std::uint32_t& word : words)
            {
                word = source();
            }
            std::seed_seq sequence(words.begin(), words.end());
            io_engine.seed(sequence);
        }
    }

    RURExtRNG::RURExtRNG() : m_distribution(0.0, 1.0), m_isSeeded(false)
    {
    }

    void RURExtRNG::Seed(int in_seed)
    {
        m_engine.seed(static_cast<std::uint32_t>(in_seed));
        m_isSeeded = true;
    }

    double RURExtRNG::GetNext()
    {
        if (!m_isSeeded)
        {
            SeedRURExtRNGRandomly(m_engine);
            m_isSeeded = true;
        }
        return m_distribution(m_engine);
    }

    std::mt19937 RURExtRNG::GetRandomlySeededGenerator()
    {
        std::mt19937 engine;
        SeedRURExtRNGRandomly(engine);
        return engine;
    }
}
}

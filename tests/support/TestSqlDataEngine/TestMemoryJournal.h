#ifndef VIREO_TESTS_TESTMEMORYJOURNAL_H
#define VIREO_TESTS_TESTMEMORYJOURNAL_H

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // One offer a memory consumer received, in the order of the whole deal.
    struct TestMemoryOffer
    {
        int m_consumer;
        vireo_uint64 m_offered;
        vireo_uint64 m_taken;
    };

    // The offers of every consumer of a test, in one sequence. Past its
    // limit it throws, so that a deal that never ends fails the test instead
    // of hanging it.
    class TestMemoryJournal
    {
    public:
        explicit TestMemoryJournal(std::size_t in_limit = 100000) : m_limit(in_limit)
        {
        }

        void Record(int in_consumer, vireo_uint64 in_offered, vireo_uint64 in_taken)
        {
            if (m_offers.size() >= m_limit)
            {
                throw std::runtime_error("the memory deal made more offers than the test allows");
            }
            m_offers.push_back(TestMemoryOffer{ in_consumer, in_offered, in_taken });
        }

        const std::vector<TestMemoryOffer>& GetOffers() const
        {
            return m_offers;
        }

        void Clear()
        {
            m_offers.clear();
        }

    private:
        std::size_t m_limit;
        std::vector<TestMemoryOffer> m_offers;
    };
}
}

#endif

// The identifier generator is process-wide and seeded at its first use:
// this program runs on its own, so that its threads are that first use.

#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "support/WaitableCount.h"

using Vireo::SQLEngine::RURExtDataEngineContext;

TEST(RURExtUniqueIdentifierFirstUseTest, ThreadsSeedingAtOnceShareOneSequence)
{
    const int threads = 8;
    const int perThread = 1000;
    VireoTest::WaitableCount ready;
    std::vector<std::vector<std::string>> made(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        workers.emplace_back([&made, &ready, t] {
            // Every thread makes its first identifier at about the same time,
            // without a context or a driver: the last one ready wakes them all.
            ready.Add();
            ready.WaitUntil([](int in_ready) { return threads <= in_ready; });
            for (int i = 0; i < perThread; ++i)
            {
                made[t].push_back(RURExtDataEngineContext::CreateUniqueIdentifier().GetAsUTF8());
            }
        });
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }

    // Draws that raced on the generator's state would repeat identifiers
    // across the threads (and show as a race under the sanitizers).
    std::set<std::string> distinct;
    for (const std::vector<std::string>& identifiers : made)
    {
        for (const std::string& identifier : identifiers)
        {
            ASSERT_EQ(30u, identifier.size());
            ASSERT_TRUE(('A' <= identifier[0]) && ('Z' >= identifier[0])) << identifier;
            distinct.insert(identifier);
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(threads * perThread), distinct.size());
}

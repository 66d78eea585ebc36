#include "tools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Vireo;

namespace
{
    std::vector<void*> g_cleaned;

    void RecordCleanup(void* in_value)
    {
        g_cleaned.push_back(in_value);
    }

    TEST(ThreadVarTest, EachThreadSeesOnlyItsOwnValueAndItsValueIsCleanedUpOnce)
    {
        g_cleaned.clear();
        ThreadVar variable(RecordCleanup);
        int mine = 1;
        int theirs = 2;
        ASSERT_EQ(0, variable.Set(&mine, 0));

        void* seenBeforeSet = &mine;
        void* seenAfterSet = nullptr;
        std::thread other([&] {
            seenBeforeSet = variable.Get();
            variable.Set(&theirs, 0);
            seenAfterSet = variable.Get();
        });
        other.join();

        EXPECT_EQ(nullptr, seenBeforeSet);
        EXPECT_EQ(&theirs, seenAfterSet);
        EXPECT_EQ(&mine, variable.Get());
        ASSERT_EQ(1u, g_cleaned.size());
        EXPECT_EQ(&theirs, g_cleaned[0]);
        variable.Set(nullptr, 0);
    }

    TEST(ThreadVarTest, AThreadThatStoredNothingIsNotCleanedUp)
    {
        g_cleaned.clear();
        ThreadVar variable(RecordCleanup);
        std::thread([&] { variable.Get(); }).join();
        EXPECT_TRUE(g_cleaned.empty());
    }

    TEST(ThreadVarTest, NoKeyLeftThrows)
    {
        std::vector<pthread_key_t> taken;
        pthread_key_t key;
        while ((taken.size() < 100000) && (0 == pthread_key_create(&key, nullptr)))
        {
            taken.push_back(key);
        }
        std::string message;
        try
        {
            ThreadVar variable(nullptr);
        }
        catch (const std::runtime_error& e)
        {
            message = e.what();
        }
        for (pthread_key_t k : taken)
        {
            pthread_key_delete(k);
        }
        EXPECT_EQ("ThreadVar::ThreadVar(): pthread_key_create() failed.", message);
    }
}

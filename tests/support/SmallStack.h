#pragma once

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace VireoTest
{
    // A stack that a thread of an application may have, far below the
    // 8 MB of the main thread.
    constexpr std::size_t SMALL_STACK_BYTES = 256 * 1024;

    // Runs in_work on a thread of SMALL_STACK_BYTES and waits for it: work
    // that recurses without a bound overflows that stack and ends the test
    // program.
    inline void RunOnSmallStack(const std::function<void()>& in_work)
    {
        struct Work
        {
            const std::function<void()>* m_work;
            bool m_done;
        } work{ &in_work, false };
        pthread_attr_t attributes;
        ASSERT_EQ(0, pthread_attr_init(&attributes));
        ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, SMALL_STACK_BYTES));
        pthread_t thread;
        ASSERT_EQ(0, pthread_create(
                         &thread, &attributes,
                         [](void* in_work) -> void* {
                             Work* w = static_cast<Work*>(in_work);
                             (*w->m_work)();
                             w->m_done = true;
                             return nullptr;
                         },
                         &work));
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
        EXPECT_TRUE(work.m_done);
    }
}

#ifndef VIREO_TESTS_THREADTESTUTILS_H
#define VIREO_TESTS_THREADTESTUTILS_H

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"

namespace ThreadTestUtils
{
    // A gate that threads wait at until it is opened once.
    class Latch
    {
    public:
        void Open()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_isOpen = true;
            m_opened.notify_all();
        }

        void Wait()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_opened.wait(lock, [this] { return m_isOpen; });
        }

        // False when the gate stayed shut for the whole limit.
        bool WaitFor(std::chrono::milliseconds in_limit)
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            return m_opened.wait_for(lock, in_limit, [this] { return m_isOpen; });
        }

        bool IsOpen()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_isOpen;
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_opened;
        bool m_isOpen = false;
    };

    // For a scope, every new thread with default attributes asks for a stack
    // larger than the address space, so thread creation fails with EAGAIN.
    class ThreadCreationFails
    {
    public:
        ThreadCreationFails()
        {
            EXPECT_EQ(0, pthread_getattr_default_np(&m_saved));
            pthread_attr_t huge;
            EXPECT_EQ(0, pthread_attr_init(&huge));
            // Fifteen sixteenths of the address space: on 32 bits no hole
            // is that large, and the guard page still fits in a size_t.
            const size_t size = (SIZE_MAX - (SIZE_MAX >> 4)) & ~static_cast<size_t>(0xFFFF);
            EXPECT_EQ(0, pthread_attr_setstacksize(&huge, size));
            EXPECT_EQ(0, pthread_setattr_default_np(&huge));
            pthread_attr_destroy(&huge);
        }

        ~ThreadCreationFails()
        {
            EXPECT_EQ(0, pthread_setattr_default_np(&m_saved));
            pthread_attr_destroy(&m_saved);
        }

    private:
        pthread_attr_t m_saved;
    };

    inline std::string Key(const Vireo::Support::ErrorException& in_exception)
    {
        return in_exception.GetMessageKeyOrText().GetAsUTF8();
    }

    inline std::string Param(const Vireo::Support::ErrorException& in_exception, size_t in_index)
    {
        const auto& params = in_exception.GetMessageParams();
        return (in_index < params.size()) ? params[in_index].GetAsUTF8() : "<missing>";
    }
}

#endif

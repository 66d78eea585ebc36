#ifndef VIREO_TESTS_VOZORO_BACKGROUNDCALL_H
#define VIREO_TESTS_VOZORO_BACKGROUNDCALL_H

#include <gtest/gtest.h>

#include <sql.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include "VozoroEmulator.h"
#include "Vozoro/isolated/GuardedCall.h"

namespace VozoroTestHelpers
{
    // An ODBC call on a thread of its own. One still running when its answer
    // is asked for after the bound, or when the object goes, fails the test;
    // the emulator's reset then ends the queries it may wait for, and one
    // that does not return within VireoTest::BOUND_MARGIN even then ends the
    // program.
    class BackgroundCall
    {
    public:
        explicit BackgroundCall(std::function<SQLRETURN()> in_call) :
            m_answer(std::async(std::launch::async, std::move(in_call)))
        {
        }

        BackgroundCall(BackgroundCall&&) = default;

        ~BackgroundCall()
        {
            if (m_answer.valid())
            {
                Answer(std::chrono::seconds(0));
            }
        }

        bool IsRunning() const
        {
            return std::future_status::timeout == m_answer.wait_for(std::chrono::seconds(0));
        }

        SQLRETURN Answer(std::chrono::steady_clock::duration in_bound)
        {
            if (std::future_status::ready != m_answer.wait_for(in_bound))
            {
                ADD_FAILURE() << "the call is still running";
                std::string error;
                EXPECT_TRUE(VireoTest::VozoroEmulator::Get().Reset(error)) << error;
                if (std::future_status::ready != m_answer.wait_for(VireoTest::BOUND_MARGIN))
                {
                    EndHungProgram("a background call after the emulator's reset", VireoTest::BOUND_MARGIN);
                }
            }
            return m_answer.get();
        }

    private:
        std::future<SQLRETURN> m_answer;
    };
}

#endif

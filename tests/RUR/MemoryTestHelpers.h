/*
 * Gives memory tests a query context they steer by hand and a fixture that makes a test's own
 * manager the instance set on MemoryManager. A test calls Install before it uses m_manager, and
 * TearDown then clears the instance so that the next test starts without it.
 */
#ifndef VIREO_TESTS_RUR_MEMORYTESTHELPERS_H
#define VIREO_TESTS_RUR_MEMORYTESTHELPERS_H

#include <atomic>

#include <gtest/gtest.h>

#include "RUR/IMemoryContext.h"
#include "RUR/MemoryManager.h"

namespace MemoryTestHelpers
{
    // A query of its own, with a settable cancel flag and time-out.
    class FakeMemoryContext : public Vireo::RUR::IMemoryContext
    {
    public:
        explicit FakeMemoryContext(vireo_uint32 in_timeOut = 0) : m_canceled(false), m_timeOut(in_timeOut)
        {
        }

        const std::atomic<bool>& IsCanceled() const override
        {
            // Handed out by reference, so code that keeps the reference sees a later change of
            // m_canceled.
            return m_canceled;
        }

        const void* GetQuerySpecificID() const override
        {
            // The object's address is the ID, so two contexts alive at the same time count as two
            // different queries.
            return this;
        }

        vireo_uint32 GetQueryTimeOut() const override
        {
            return m_timeOut;
        }

        std::atomic<bool> m_canceled;
        vireo_uint32 m_timeOut;
    };

    // Installs a manager of its own for the test and removes it after.
    class ManagerFixture : public ::testing::Test
    {
    protected:
        void Install(vireo_uint32 in_maximum, vireo_uint16 in_thresholdPercent)
        {
            m_manager = new Vireo::RUR::MemoryManager(in_maximum, in_thresholdPercent);
            Vireo::RUR::MemoryManager::SetInstance(m_manager);
        }

        void TearDown() override
        {
            Vireo::RUR::MemoryManager::SetInstance(nullptr);
        }

        Vireo::RUR::MemoryManager* m_manager = nullptr;
    };
}

#endif

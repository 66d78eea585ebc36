#ifndef VIREO_TESTS_TESTMEMORYMANAGERSCOPE_H
#define VIREO_TESTS_TESTMEMORYMANAGERSCOPE_H

#include "support/TestSqlDataEngine/TestRecordingMemoryManager.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // Installs a new recording manager as the process-wide one for its
    // lifetime. The RUR manager deletes the one it replaces, so on
    // destruction it removes its own: the next GetInstance creates the
    // driver's manager again, as before the scope.
    class TestMemoryManagerScope
    {
    public:
        explicit TestMemoryManagerScope(vireo_uint32 in_maximumMemorySize = 1u << 30) :
            m_manager(new TestRecordingMemoryManager(in_maximumMemorySize))
        {
            RUR::MemoryManager::SetInstance(m_manager);
        }

        ~TestMemoryManagerScope()
        {
            RUR::MemoryManager::SetInstance(nullptr);
        }

        TestRecordingMemoryManager& Get() const
        {
            return *m_manager;
        }

    private:
        TestMemoryManagerScope(const TestMemoryManagerScope&) = delete;
        TestMemoryManagerScope& operator=(const TestMemoryManagerScope&) = delete;

        TestRecordingMemoryManager* m_manager;
    };
}
}

#endif

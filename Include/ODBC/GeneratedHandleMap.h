#ifndef VIREO_ODBC_GENERATEDHANDLEMAP_H
#define VIREO_ODBC_GENERATEDHANDLEMAP_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ODBC/HandleMap.h"
#include "Support/HandleGenerator.h"
#include "Support/RWLock.h"
#include "Support/ReadSectionLock.h"
#include "Support/Vireo.h"
#include "Support/WriteSectionLock.h"

namespace Vireo
{
namespace ODBC
{
    // The validating design: handles are small integers from a generator
    // shared by all maps of a driver, so a value denotes at most one object
    // of any kind and a freed, foreign or never-issued value maps to null.
    // Lookups take the map's lock shared; the generator's lock and the map's
    // are never held together.
    template <class T>
    class GeneratedHandleMap : public HandleMap<T>
    {
    public:
        // The generator is the driver's and must outlive the map.
        explicit GeneratedHandleMap(Support::HandleGenerator<void*>& in_generator) :
            m_handleGenerator(&in_generator)
        {
        }

        // Gives the value back even when its slot is already empty: a handle
        // removed twice would be handed out twice.
        void RemoveHandle(void* in_handle) override
        {
            const std::uintptr_t handleAsIndex = reinterpret_cast<std::uintptr_t>(in_handle);
            VIREO_ASSERT(handleAsIndex);
            {
                Support::WriteSectionLock lock(m_lock);
                if (handleAsIndex - 1 < m_handleMap.size())
                {
                    m_handleMap[handleAsIndex - 1] = nullptr;
                }
            }
            m_handleGenerator->FreeHandle(in_handle);
        }

        T* MapHandle(void* in_handle) override
        {
            const std::uintptr_t handle = reinterpret_cast<std::uintptr_t>(in_handle);
            if (0 == handle)
            {
                return nullptr;
            }
            Support::ReadSectionLock lock(m_lock);
            return (handle - 1 < m_handleMap.size()) ? m_handleMap[handle - 1] : nullptr;
        }

    protected:
        void* DoGenerateHandle(T* in_object) override
        {
            void* handle = m_handleGenerator->GenerateHandle();
            try
            {
                Store(reinterpret_cast<std::uintptr_t>(handle) - 1, in_object);
            }
            catch (...)
            {
                m_handleGenerator->FreeHandle(handle);
                throw;
            }
            return handle;
        }

    private:
        void Store(std::uintptr_t in_slot, T* in_object)
        {
            Support::WriteSectionLock lock(m_lock);
            if (in_slot >= m_handleMap.size())
            {
                // Grows at least geometrically: values come from one sequence
                // shared by all kinds, so they arrive with gaps.
                m_handleMap.resize(std::max<std::size_t>(2 * m_handleMap.capacity(), in_slot + 1),
                                   nullptr);
            }
            const std::uintptr_t handleAsIndex = in_slot;
            VIREO_ASSERT(!m_handleMap[handleAsIndex]);
            m_handleMap[handleAsIndex] = in_object;
        }

        std::vector<T*> m_handleMap;
        Support::RWLock m_lock;
        Support::HandleGenerator<void*>* m_handleGenerator;
    };
}
}

#endif

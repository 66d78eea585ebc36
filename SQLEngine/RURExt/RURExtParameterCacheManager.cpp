#include "SQLEngine/RURExt/RURExtParameterCacheManager.h"

#include "Support/CriticalSectionLock.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtParameterCacheManager::ParameterCacheReference::ParameterCacheReference(
        RURExtParameterCacheManager& in_manager) :
        m_manager(&in_manager)
    {
        m_manager->IncrementRefCount();
    }

    RURExtParameterCacheManager::ParameterCacheReference::ParameterCacheReference(
        const ParameterCacheReference& in_other) :
        m_manager(in_other.m_manager)
    {
        m_manager->IncrementRefCount();
    }

    RURExtParameterCacheManager::ParameterCacheReference& RURExtParameterCacheManager::ParameterCacheReference::
    operator=(const ParameterCacheReference& in_other)
    {
        if (in_other.m_manager != m_manager)
        {
            in_other.m_manager->IncrementRefCount();
            m_manager->DecrementRefCount();
            m_manager = in_other.m_manager;
        }
        return *this;
    }

    RURExtParameterCacheManager::ParameterCacheReference::~ParameterCacheReference()
    {
        m_manager->DecrementRefCount();
    }

    RURExtParameterCacheManager::ParameterCache& RURExtParameterCacheManager::ParameterCacheReference::
        GetParameterCache() const
    {
        return m_manager->m_cache;
    }

    RURExtParameterCacheManager::RURExtParameterCacheManager() : m_referenceCount(0), m_clearPending(false)
    {
    }

    RURExtParameterCacheManager::~RURExtParameterCacheManager()
    {
        CriticalSectionLock lock(m_lock);
        VIREO_ABORT_ASSERT(!m_referenceCount);
        DoClearCache();
    }

    RURExtParameterCacheManager::ParameterCacheReference RURExtParameterCacheManager::GetParameterCacheReference()
    {
        return ParameterCacheReference(*this);
    }

    void RURExtParameterCacheManager::ClearCache()
    {
        CriticalSectionLock lock(m_lock);
        if (0 != m_referenceCount)
        {
            m_clearPending = true;
            return;
        }
        DoClearCache();
    }

    void RURExtParameterCacheManager::IncrementRefCount()
    {
        CriticalSectionLock lock(m_lock);
        ++m_referenceCount;
    }

    void RURExtParameterCacheManager::DecrementRefCount()
    {
        CriticalSectionLock lock(m_lock);
        VIREO_ABORT_ASSERT(m_referenceCount);
        --m_referenceCount;
        if ((0 == m_referenceCount) && m_clearPending)
        {
            DoClearCache();
        }
    }

    void RURExtParameterCacheManager::DoClearCache()
    {
        // The pieces free their bytes with themselves.
        m_cache.clear();
        m_clearPending = false;
    }
}
}

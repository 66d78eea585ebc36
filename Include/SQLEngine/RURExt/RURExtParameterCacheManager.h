#ifndef VIREO_SQLENGINE_RUREXTPARAMETERCACHEMANAGER_H
#define VIREO_SQLENGINE_RUREXTPARAMETERCACHEMANAGER_H

#include <map>
#include <vector>

#include "SQLEngine/RURExt/PushedParamData.h"
#include "Support/CriticalSection.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The parameter data pushed before execution, per parameter set and
    // parameter in push order, shared by a query executor and its
    // executions. A clear asked for while references live waits for the
    // last one, so an execution never loses the data it reads. Misuse of
    // the count aborts the process: it is a programming error that no input
    // can cause.
    class RURExtParameterCacheManager
    {
    public:
        typedef std::map<vireo_uint16, std::vector<PushedParamData>> ParameterData;
        typedef std::map<vireo_uint32, ParameterData> ParameterCache;

        // Counts as one reference while it lives.
        class ParameterCacheReference
        {
        public:
            explicit ParameterCacheReference(RURExtParameterCacheManager& in_manager);

            ParameterCacheReference(const ParameterCacheReference& in_other);

            // The new manager is counted before the old one is released;
            // another reference to the same manager changes nothing.
            ParameterCacheReference& operator=(const ParameterCacheReference& in_other);

            ~ParameterCacheReference();

            // Without the lock: the deferred clear keeps it alive.
            ParameterCache& GetParameterCache() const;

        private:
            RURExtParameterCacheManager* m_manager;
        };

        RURExtParameterCacheManager();

        // Destroyed with references alive: aborts.
        ~RURExtParameterCacheManager();

        ParameterCacheReference GetParameterCacheReference();

        // Now, or at the release of the last reference.
        void ClearCache();

        void IncrementRefCount();

        // At 0: aborts.
        void DecrementRefCount();

    private:
        RURExtParameterCacheManager(const RURExtParameterCacheManager&) = delete;
        RURExtParameterCacheManager& operator=(const RURExtParameterCacheManager&) = delete;

        // Under the lock.
        void DoClearCache();

        Support::CriticalSection m_lock;
        vireo_int32 m_referenceCount;
        bool m_clearPending;
        ParameterCache m_cache;
    };
}
}

#endif

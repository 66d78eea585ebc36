#ifndef VIREO_SUPPORT_SQLCDATAPOOL_H
#define VIREO_SUPPORT_SQLCDATAPOOL_H

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/SqlCData.h"

namespace Vireo
{
namespace Support
{
    class SqlCTypeMetadataFactory;

    // Recycles application-buffer descriptions, last released first handed
    // out, so that the ODBC layer does not allocate one per call. Shared by
    // every connection: the lock is held only around the vector; re-typing
    // and creating entries run outside it.
    class SqlCDataPool
    {
    public:
        // Over the installed SqlCTypeMetadataFactory.
        SqlCDataPool();

        // Not owned.
        explicit SqlCDataPool(SqlCTypeMetadataFactory& in_factory);

        ~SqlCDataPool();

        // The most recently released entry re-typed to in_cType, or a new
        // one; owned by the caller. An entry that fails to re-type is
        // deleted and the error passes on.
        AutoPtr<SqlCData> Get(vireo_int16 in_cType);

        // Takes the entry back; an empty holder changes nothing. Should the
        // pool fail to grow, the entry stays with the caller's holder.
        void Release(AutoPtr<SqlCData>& io_entry);

        // The process-wide pool, made and deleted by the driver's start-up
        // and clean-up.
        static SqlCDataPool* s_poolInstance;

    private:
        SqlCDataPool(const SqlCDataPool&) = delete;
        SqlCDataPool& operator=(const SqlCDataPool&) = delete;

        std::vector<SqlCData*> m_pool;
        CriticalSection m_lock;
        SqlCTypeMetadataFactory& m_factory;
    };
}
}

#endif

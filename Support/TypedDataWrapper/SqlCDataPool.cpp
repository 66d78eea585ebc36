#include "Support/SqlCDataPool.h"

#include <new>

#include "Support/CriticalSectionLock.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    SqlCDataPool* SqlCDataPool::s_poolInstance = nullptr;

    SqlCDataPool::SqlCDataPool()
        : m_factory(*SingletonWrapperT<SqlCTypeMetadataFactory>::GetInstance())
    {
    }

    SqlCDataPool::SqlCDataPool(SqlCTypeMetadataFactory& in_factory) : m_factory(in_factory)
    {
    }

    SqlCDataPool::~SqlCDataPool()
    {
        for (SqlCData* entry : m_pool)
        {
            delete entry;
        }
    }

    AutoPtr<SqlCData> SqlCDataPool::Get(vireo_int16 in_cType)
    {
        AutoPtr<SqlCData> entry;
        {
            CriticalSectionLock lock(m_lock);
            if (!m_pool.empty())
            {
                VIREO_ABORT_ASSERT(m_pool.back());
                entry.Reset(m_pool.back());
                m_pool.pop_back();
            }
        }
        if (entry.IsNull())
        {
            entry.Reset(new SqlCData(m_factory, in_cType));
        }
        else
        {
            // A failure deletes the entry through the holder.
            entry->SetSqlCType(in_cType);
        }
        return entry;
    }

    void SqlCDataPool::Release(AutoPtr<SqlCData>& io_entry)
    {
        if (io_entry.IsNull())
        {
            return;
        }
        try
        {
            CriticalSectionLock lock(m_lock);
            m_pool.push_back(io_entry.Get());
            io_entry.Relinquish();
        }
        catch (const std::bad_alloc&)
        {
            // The caller's holder still owns the entry and frees it.
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
    }
}
}

#include "DriverSupport/DoubleBufferManager.h"

#include "DriverSupport/DoubleBufferManagerImpl.h"

using Vireo::DriverSupport::DoubleBufferManagerImpl;

namespace
{
    DoubleBufferManagerImpl* DBMImpl(DBMHandle in_handle)
    {
        return static_cast<DoubleBufferManagerImpl*>(in_handle);
    }
}

extern "C"
{
    DBMHandle DBMCreate()
    {
        return new DoubleBufferManagerImpl();
    }

    void DBMSetRequestBufferCallback(DBMHandle in_handle, DBMRequestBufferCallback in_callback)
    {
        DBMImpl(in_handle)->SetRequestBufferCallback(in_callback);
    }

    void DBMSetUserData(DBMHandle in_handle, void* in_userData)
    {
        DBMImpl(in_handle)->SetUserData(in_userData);
    }

    void DBMAllowBufferToBePopulated(DBMHandle in_handle, void* in_buffer)
    {
        DBMImpl(in_handle)->AllowBufferToBePopulated(in_buffer);
    }

    void DBMBegin(DBMHandle in_handle)
    {
        DBMImpl(in_handle)->Begin();
    }

    void* DBMGetNextBuffer(DBMHandle in_handle)
    {
        return DBMImpl(in_handle)->GetNextBuffer();
    }

    bool DBMIsStillRunning(DBMHandle in_handle)
    {
        return DBMImpl(in_handle)->IsRunning();
    }

    void DBMStop(DBMHandle in_handle)
    {
        DBMImpl(in_handle)->StopFilling();
    }

    void DBMJoin(DBMHandle in_handle)
    {
        DBMImpl(in_handle)->Join();
    }

    void DBMDestroy(DBMHandle in_handle)
    {
        delete DBMImpl(in_handle);
    }
}

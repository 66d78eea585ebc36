#include "ODBC/ObjectWithHandle.h"

#include <sql.h>

#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // SQL_INVALID_HANDLE is a return code; as a handle value it marks an
        // object the driver has not registered yet.
        void* const UNREGISTERED_HANDLE = reinterpret_cast<void*>(static_cast<intptr_t>(SQL_INVALID_HANDLE));
    }

    ObjectWithHandle::ObjectWithHandle() : m_handle(UNREGISTERED_HANDLE)
    {
    }

    ObjectWithHandle::~ObjectWithHandle()
    {
    }

    void ObjectWithHandle::SetHandle(void* in_handle)
    {
        VIREO_ASSERT_MSG(UNREGISTERED_HANDLE != in_handle,
                         "Can't set SQL_INVALID_HANDLE as handle value.");
        m_handle = in_handle;
        OnHandleSet();
    }

    void ObjectWithHandle::OnHandleSet()
    {
    }
}
}

#ifndef VIREO_ODBC_POINTERTOHANDLEMAP_H
#define VIREO_ODBC_POINTERTOHANDLEMAP_H

#include "ODBC/HandleMap.h"

namespace Vireo
{
namespace ODBC
{
    // The default design: the handle is the object's address. Lookups cost
    // nothing and detect nothing, so a stale or foreign handle is trusted.
    template <class T>
    class PointerToHandleMap : public HandleMap<T>
    {
    public:
        void RemoveHandle(void* /* in_handle */) override
        {
        }

        T* MapHandle(void* in_handle) override
        {
            return static_cast<T*>(in_handle);
        }

    protected:
        void* DoGenerateHandle(T* in_object) override
        {
            return in_object;
        }
    };
}
}

#endif

#ifndef VIREO_ODBC_HANDLEMAP_H
#define VIREO_ODBC_HANDLEMAP_H

#include "ODBC/HandleMapBase.h"

namespace Vireo
{
namespace ODBC
{
    // Maps ODBC handle values to the driver's objects of one kind (T derives
    // from ObjectWithHandle) and back. The driver owns one map per kind and
    // is its only user.
    template <class T>
    class HandleMap : private HandleMapBase
    {
    public:
        virtual ~HandleMap()
        {
        }

        // Forgets the handle; the object is the caller's to delete.
        virtual void RemoveHandle(void* in_handle) = 0;

        // The live object of this kind behind the handle, or null where the
        // design can tell it is none.
        virtual T* MapHandle(void* in_handle) = 0;

        // Registers the object and stores its new handle in it. When the
        // object refuses the handle, the handle is given back and the
        // exception propagates.
        void* GenerateHandle(T* in_object)
        {
            void* handle = DoGenerateHandle(in_object);
            try
            {
                in_object->SetHandle(handle);
            }
            catch (...)
            {
                RemoveHandle(handle);
                throw;
            }
            return handle;
        }

    protected:
        virtual void* DoGenerateHandle(T* in_object) = 0;
    };
}
}

#endif

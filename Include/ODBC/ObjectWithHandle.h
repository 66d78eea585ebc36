#ifndef VIREO_ODBC_OBJECTWITHHANDLE_H
#define VIREO_ODBC_OBJECTWITHHANDLE_H

namespace Vireo
{
namespace ODBC
{
    // The base of every ODBC handle object. Its handle value is
    // SQL_INVALID_HANDLE until the driver registers the object.
    class ObjectWithHandle
    {
    public:
        ObjectWithHandle();

        // Handle objects are deleted through their base.
        virtual ~ObjectWithHandle();

        void* GetHandle() const
        {
            return m_handle;
        }

        // Refuses SQL_INVALID_HANDLE (assertion), stores the value, then
        // calls OnHandleSet; an exception from the hook leaves the value set.
        void SetHandle(void* in_handle);

    protected:
        // Called once the object has its handle value.
        virtual void OnHandleSet();

    private:
        ObjectWithHandle(const ObjectWithHandle&) = delete;
        ObjectWithHandle& operator=(const ObjectWithHandle&) = delete;

        void* m_handle;
    };
}
}

#endif

#ifndef VIREO_ODBC_DESCRIPTORHEADER_H
#define VIREO_ODBC_DESCRIPTORHEADER_H

#include <sql.h>
#include <sqlext.h>

namespace Vireo
{
namespace ODBC
{
    // The seven header fields that every descriptor kind draws from. The
    // pointers are the application's; the header owns nothing. Which fields
    // a kind exposes is the kind's business.
    class DescriptorHeader
    {
    public:
        // Allocation type SQL_DESC_ALLOC_AUTO, count 0, bind type 0, null
        // pointers; the array size is left to the kinds that have one.
        DescriptorHeader();

        // Writes one field at its own width (SQLULEN, a pointer, the 32-bit
        // bind type, or 16 bits) when out_value is given, and that width to
        // out_length when given; the caller's buffer length is not consulted.
        // Another identifier throws "InvalidDescFieldIdent" (HY000).
        void GetField(SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER* out_length) const;

        // Pointer fields take in_value itself; the others read the value
        // in_value points at. A negative count (07009 "IllegalArgument"), the
        // allocation type ("CannotSetDescAllocType") and other identifiers
        // ("InvalidDescFieldIdent") are refused and change nothing.
        void SetField(SQLSMALLINT in_field, SQLPOINTER in_value);

        SQLSMALLINT GetAllocType() const { return m_allocType; }
        void SetAllocType(SQLSMALLINT in_allocType) { m_allocType = in_allocType; }

        SQLUSMALLINT* GetArrayStatusPtr() const { return m_arrayStatusPtr; }
        void SetArrayStatusPtr(SQLUSMALLINT* in_ptr) { m_arrayStatusPtr = in_ptr; }

        SQLSMALLINT GetCount() const { return m_count; }
        // No check: the kinds keep the count in step with their records.
        void SetCount(SQLSMALLINT in_count) { m_count = in_count; }

        SQLULEN GetArraySize() const { return m_arraySize; }
        void SetArraySize(SQLULEN in_arraySize) { m_arraySize = in_arraySize; }

        SQLLEN* GetBindOffsetPtr() const { return m_bindOffsetPtr; }

        SQLINTEGER GetBindType() const { return m_bindType; }

        SQLULEN* GetRowsProcessedPtr() const { return m_rowsProcessedPtr; }
        void SetRowsProcessedPtr(SQLULEN* in_ptr) { m_rowsProcessedPtr = in_ptr; }

    private:
        SQLSMALLINT m_allocType;
        SQLUSMALLINT* m_arrayStatusPtr;
        SQLSMALLINT m_count;
        SQLULEN m_arraySize;
        SQLLEN* m_bindOffsetPtr;
        SQLINTEGER m_bindType;
        SQLULEN* m_rowsProcessedPtr;
    };
}
}

#endif

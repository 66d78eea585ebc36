/*
 * Holds the header fields of an ODBC descriptor and moves them in and out by field identifier.
 * GetField and SetField switch over the same identifiers, and an unknown one raises
 * ODBCInternalException, so a caller such as ImplParamDescriptor filters the identifier first. The
 * application's pointers are kept as bare addresses and are not followed here.
 */
#include "ODBC/DescriptorHeader.h"

#include <cstring>

#include "ODBC/DescriptorHelper.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    // ExplicitAppDescriptor replaces the automatic allocation type through SetAllocType, because
    // SetField refuses that field.
    DescriptorHeader::DescriptorHeader() :
        m_allocType(SQL_DESC_ALLOC_AUTO),
        m_arrayStatusPtr(nullptr),
        m_count(0),
        m_arraySize(0),
        m_bindOffsetPtr(nullptr),
        m_bindType(SQL_BIND_BY_COLUMN),
        m_rowsProcessedPtr(nullptr)
    {
    }

    // Each case names the ODBC type that WriteFieldValue puts at out_value, so the caller's buffer
    // must be as wide as that type: a count takes an SQLSMALLINT, an array size an SQLULEN.
    void DescriptorHeader::GetField(SQLSMALLINT in_field, SQLPOINTER out_value,
                                    SQLINTEGER* out_length) const
    {
        switch (in_field)
        {
            case SQL_DESC_ARRAY_SIZE:
                WriteFieldValue<SQLULEN>(m_arraySize, out_value, out_length);
                return;
            case SQL_DESC_ARRAY_STATUS_PTR:
                WriteFieldValue<SQLPOINTER>(m_arrayStatusPtr, out_value, out_length);
                return;
            case SQL_DESC_BIND_OFFSET_PTR:
                WriteFieldValue<SQLPOINTER>(m_bindOffsetPtr, out_value, out_length);
                return;
            case SQL_DESC_BIND_TYPE:
                WriteFieldValue<SQLINTEGER>(m_bindType, out_value, out_length);
                return;
            case SQL_DESC_ROWS_PROCESSED_PTR:
                WriteFieldValue<SQLPOINTER>(m_rowsProcessedPtr, out_value, out_length);
                return;
            case SQL_DESC_COUNT:
                WriteFieldValue<SQLSMALLINT>(m_count, out_value, out_length);
                return;
            case SQL_DESC_ALLOC_TYPE:
                WriteFieldValue<SQLSMALLINT>(m_allocType, out_value, out_length);
                return;
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidDescFieldIdent")));
        }
    }

    // For the scalar fields in_value is the address of the value, while for the three pointer
    // fields in_value is itself the new value, so null clears them.
    void DescriptorHeader::SetField(SQLSMALLINT in_field, SQLPOINTER in_value)
    {
        switch (in_field)
        {
            case SQL_DESC_ARRAY_SIZE:
                m_arraySize = ReadFieldValue<SQLULEN>(in_value);
                return;
            case SQL_DESC_BIND_TYPE:
                m_bindType = ReadFieldValue<SQLINTEGER>(in_value);
                return;
            case SQL_DESC_ARRAY_STATUS_PTR:
                m_arrayStatusPtr = static_cast<SQLUSMALLINT*>(in_value);
                return;
            case SQL_DESC_BIND_OFFSET_PTR:
                m_bindOffsetPtr = static_cast<SQLLEN*>(in_value);
                return;
            case SQL_DESC_ROWS_PROCESSED_PTR:
                m_rowsProcessedPtr = static_cast<SQLULEN*>(in_value);
                return;
            case SQL_DESC_COUNT:
            {
                const SQLSMALLINT count = ReadFieldValue<SQLSMALLINT>(in_value);
                // Checked before the assignment, so a refused count such as -1 leaves the old one
                // in place. Zero is accepted.
                if (count < 0)
                {
                    VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_INDEX, SUPPORT_ERROR,
                                               vireo_wstring(L"IllegalArgument")));
                }
                m_count = count;
                return;
            }
            case SQL_DESC_ALLOC_TYPE:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"CannotSetDescAllocType")));
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidDescFieldIdent")));
        }
    }
}
}

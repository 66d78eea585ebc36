/*
 * Classifies ODBC statement attributes with tables that are filled when the static instance is
 * built and then read through const queries. One table gives each attribute's value type, and the
 * sets answer membership questions. Every attribute in m_types is in exactly one of m_odbcOnly,
 * m_rurOnly, m_descHeader and m_descHandle, while m_readOnly and m_modifiable cut across those
 * four. An unknown number gets false from the membership queries but makes GetAttributeType throw,
 * so IsStatementAttribute is the question to ask first.
 */
#include "ODBC/StatementAttributesInfo.h"

#include <sqlext.h>

#include "ODBC/ODBCInternalException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        bool Contains(const std::set<SQLINTEGER>& in_group, SQLINTEGER in_attribute)
        {
            return in_group.end() != in_group.find(in_attribute);
        }
    }

    // Filled during static initialization, so static initializers in other source files cannot
    // count on the tables being there yet.
    const StatementAttributesInfo StatementAttributesInfo::s_instance;

    // A new attribute needs an entry in m_types and one in a single group of the four, or the
    // queries contradict each other. Members are initialized in the order the class declares them,
    // not the order written here, so both lists must be declared after the sets they copy.
    StatementAttributesInfo::StatementAttributesInfo() :
        m_types({ { SQL_ATTR_CURSOR_SENSITIVITY, ATTR_UINT_NATIVE },
                  { SQL_ATTR_CURSOR_SCROLLABLE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_QUERY_TIMEOUT, ATTR_UINT_NATIVE },
                  { SQL_ATTR_MAX_ROWS, ATTR_UINT_NATIVE },
                  { SQL_ATTR_NOSCAN, ATTR_UINT_NATIVE },
                  { SQL_ATTR_MAX_LENGTH, ATTR_UINT_NATIVE },
                  { SQL_ATTR_ASYNC_ENABLE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_ROW_BIND_TYPE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_CURSOR_TYPE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_CONCURRENCY, ATTR_UINT_NATIVE },
                  { SQL_ROWSET_SIZE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_RETRIEVE_DATA, ATTR_UINT_NATIVE },
                  { SQL_ATTR_USE_BOOKMARKS, ATTR_UINT_NATIVE },
                  { SQL_ATTR_ROW_NUMBER, ATTR_UINT_NATIVE },
                  { SQL_ATTR_ENABLE_AUTO_IPD, ATTR_UINT_NATIVE },
                  { SQL_ATTR_PARAM_BIND_OFFSET_PTR, ATTR_POINTER },
                  { SQL_ATTR_PARAM_BIND_TYPE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_PARAM_OPERATION_PTR, ATTR_POINTER },
                  { SQL_ATTR_PARAM_STATUS_PTR, ATTR_POINTER },
                  { SQL_ATTR_PARAMS_PROCESSED_PTR, ATTR_POINTER },
                  { SQL_ATTR_PARAMSET_SIZE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_ROW_BIND_OFFSET_PTR, ATTR_POINTER },
                  { SQL_ATTR_ROW_OPERATION_PTR, ATTR_POINTER },
                  { SQL_ATTR_ROW_STATUS_PTR, ATTR_POINTER },
                  { SQL_ATTR_ROWS_FETCHED_PTR, ATTR_POINTER },
                  { SQL_ATTR_ROW_ARRAY_SIZE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_APP_ROW_DESC, ATTR_POINTER },
                  { SQL_ATTR_APP_PARAM_DESC, ATTR_POINTER },
                  { SQL_ATTR_IMP_ROW_DESC, ATTR_POINTER },
                  { SQL_ATTR_IMP_PARAM_DESC, ATTR_POINTER },
                  { SQL_ATTR_METADATA_ID, ATTR_UINT_NATIVE } }),
        m_odbcOnly({ SQL_ATTR_CURSOR_SENSITIVITY, SQL_ATTR_CURSOR_SCROLLABLE, SQL_ATTR_ASYNC_ENABLE,
                     SQL_ATTR_CURSOR_TYPE, SQL_ATTR_CONCURRENCY, SQL_ROWSET_SIZE,
                     SQL_ATTR_USE_BOOKMARKS, SQL_ATTR_ROW_NUMBER, SQL_ATTR_ENABLE_AUTO_IPD,
                     SQL_ATTR_METADATA_ID }),
        m_rurOnly({ SQL_ATTR_QUERY_TIMEOUT, SQL_ATTR_MAX_ROWS, SQL_ATTR_NOSCAN, SQL_ATTR_MAX_LENGTH,
                    SQL_ATTR_RETRIEVE_DATA }),
        m_readOnly({ SQL_ATTR_ROW_NUMBER, SQL_ATTR_IMP_ROW_DESC, SQL_ATTR_IMP_PARAM_DESC }),
        m_descHeader({ SQL_ATTR_ROW_BIND_TYPE, SQL_ATTR_PARAM_BIND_OFFSET_PTR,
                       SQL_ATTR_PARAM_BIND_TYPE, SQL_ATTR_PARAM_OPERATION_PTR,
                       SQL_ATTR_PARAM_STATUS_PTR, SQL_ATTR_PARAMS_PROCESSED_PTR,
                       SQL_ATTR_PARAMSET_SIZE, SQL_ATTR_ROW_BIND_OFFSET_PTR,
                       SQL_ATTR_ROW_OPERATION_PTR, SQL_ATTR_ROW_STATUS_PTR,
                       SQL_ATTR_ROWS_FETCHED_PTR, SQL_ATTR_ROW_ARRAY_SIZE }),
        m_descHandle({ SQL_ATTR_APP_ROW_DESC, SQL_ATTR_APP_PARAM_DESC, SQL_ATTR_IMP_ROW_DESC,
                       SQL_ATTR_IMP_PARAM_DESC }),
        m_modifiable({ SQL_ATTR_QUERY_TIMEOUT, SQL_ATTR_MAX_ROWS, SQL_ATTR_NOSCAN,
                       SQL_ATTR_MAX_LENGTH, SQL_ATTR_CURSOR_TYPE, SQL_ATTR_CONCURRENCY,
                       SQL_ATTR_RETRIEVE_DATA, SQL_ATTR_ROW_ARRAY_SIZE }),
        m_odbcOnlyList(m_odbcOnly.begin(), m_odbcOnly.end()),
        m_rurOnlyList(m_rurOnly.begin(), m_rurOnly.end())
    {
    }

    bool StatementAttributesInfo::IsStatementAttribute(SQLINTEGER in_attribute) const
    {
        return m_types.end() != m_types.find(in_attribute);
    }

    AttributeType StatementAttributesInfo::GetAttributeType(SQLINTEGER in_attribute) const
    {
        auto found = m_types.find(in_attribute);
        // An unknown number has no type to fall back on, and dereferencing the end iterator would
        // be undefined, so the lookup ends in an exception.
        if (m_types.end() == found)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"UnknownAttribute")));
        }
        return found->second;
    }

    // Not the inverse of IsModifiableAttribute: SQL_ATTR_ASYNC_ENABLE is in neither set, so both
    // queries return false for it.
    bool StatementAttributesInfo::IsReadOnlyAttribute(SQLINTEGER in_attribute) const
    {
        return Contains(m_readOnly, in_attribute);
    }

    // SQL_ATTR_ROW_ARRAY_SIZE belongs here, but the similar SQL_ROWSET_SIZE does not; that one is
    // in m_odbcOnly.
    bool StatementAttributesInfo::IsDescHeaderAttribute(SQLINTEGER in_attribute) const
    {
        return Contains(m_descHeader, in_attribute);
    }

    // SQL_ATTR_IMP_ROW_DESC and SQL_ATTR_IMP_PARAM_DESC are read-only as well, so a true answer
    // here does not mean the handle can be set.
    bool StatementAttributesInfo::IsDescHandleAttribute(SQLINTEGER in_attribute) const
    {
        return Contains(m_descHandle, in_attribute);
    }

    bool StatementAttributesInfo::IsRUROnlyAttribute(SQLINTEGER in_attribute) const
    {
        return Contains(m_rurOnly, in_attribute);
    }

    bool StatementAttributesInfo::IsModifiableAttribute(SQLINTEGER in_attribute) const
    {
        return Contains(m_modifiable, in_attribute);
    }

    // Reads m_odbcOnly, so it is not the negation of IsRUROnlyAttribute: SQL_ATTR_ROW_BIND_TYPE, a
    // descriptor header attribute, gets false from both.
    bool StatementAttributesInfo::IsNonRURAttribute(SQLINTEGER in_attribute) const
    {
        return Contains(m_odbcOnly, in_attribute);
    }
}
}

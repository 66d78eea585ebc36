#include "ODBC/ConnectionAttributesInfo.h"

#include <sqlext.h>

#include "ODBC/ODBCInternalException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    const ConnectionAttributesInfo ConnectionAttributesInfo::s_instance;

    ConnectionAttributesInfo::ConnectionAttributesInfo() :
        m_types({ { SQL_ATTR_ASYNC_ENABLE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_ACCESS_MODE, ATTR_UINT32 },
                  { SQL_ATTR_AUTOCOMMIT, ATTR_UINT32 },
                  { SQL_ATTR_LOGIN_TIMEOUT, ATTR_UINT32 },
                  { SQL_ATTR_TRANSLATE_LIB, ATTR_WSTRING },
                  { SQL_ATTR_TRANSLATE_OPTION, ATTR_UINT32 },
                  { SQL_ATTR_TXN_ISOLATION, ATTR_UINT32 },
                  { SQL_ATTR_CURRENT_CATALOG, ATTR_WSTRING },
                  { SQL_ATTR_QUIET_MODE, ATTR_UINT_NATIVE },
                  { SQL_ATTR_PACKET_SIZE, ATTR_UINT32 },
                  { SQL_ATTR_CONNECTION_TIMEOUT, ATTR_UINT32 },
                  { SQL_ATTR_ANSI_APP, ATTR_INT32 },
                  { SQL_ATTR_RESET_CONNECTION, ATTR_UINT32 },
                  { SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, ATTR_UINT32 },
                  { SQL_ATTR_CONNECTION_DEAD, ATTR_UINT32 },
                  { SQL_ATTR_AUTO_IPD, ATTR_UINT32 },
                  { SQL_ATTR_METADATA_ID, ATTR_UINT32 } }),
        m_nonRURAttributes({ SQL_ATTR_ASYNC_ENABLE, SQL_ATTR_RESET_CONNECTION,
                             SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, SQL_ATTR_METADATA_ID }),
        m_readOnlyAttributes({ SQL_ATTR_CONNECTION_DEAD, SQL_ATTR_AUTO_IPD })
    {
    }

    bool ConnectionAttributesInfo::IsConnectionAttribute(SQLINTEGER in_attribute) const
    {
        return m_types.end() != m_types.find(in_attribute);
    }

    bool ConnectionAttributesInfo::IsReadOnlyAttribute(SQLINTEGER in_attribute) const
    {
        return m_readOnlyAttributes.end() != m_readOnlyAttributes.find(in_attribute);
    }

    bool ConnectionAttributesInfo::IsNonRURAttribute(SQLINTEGER in_attribute) const
    {
        return m_nonRURAttributes.end() != m_nonRURAttributes.find(in_attribute);
    }

    AttributeType ConnectionAttributesInfo::GetAttributeType(SQLINTEGER in_attribute) const
    {
        auto found = m_types.find(in_attribute);
        if (m_types.end() == found)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"UnknownAttribute")));
        }
        return found->second;
    }
}
}

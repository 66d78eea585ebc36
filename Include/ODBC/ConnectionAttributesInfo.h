#ifndef VIREO_ODBC_CONNECTIONATTRIBUTESINFO_H
#define VIREO_ODBC_CONNECTIONATTRIBUTESINFO_H

#include <map>
#include <set>

#include <sql.h>

#include "Support/AttributeType.h"

namespace Vireo
{
namespace ODBC
{
    // The standard connection attributes: their value types, those the ODBC
    // layer keeps itself and those an application may only read. Built when
    // the library is loaded and read-only afterwards, so lookups take no
    // lock.
    class ConnectionAttributesInfo
    {
    public:
        static const ConnectionAttributesInfo s_instance;

        // Whether the id is a standard connection attribute.
        bool IsConnectionAttribute(SQLINTEGER in_attribute) const;

        bool IsReadOnlyAttribute(SQLINTEGER in_attribute) const;

        // Kept in the store's own value map, not by the RUR connection.
        bool IsNonRURAttribute(SQLINTEGER in_attribute) const;

        // ODBCInternalException "UnknownAttribute" outside the table.
        Support::AttributeType GetAttributeType(SQLINTEGER in_attribute) const;

    private:
        ConnectionAttributesInfo();

        ConnectionAttributesInfo(const ConnectionAttributesInfo&) = delete;
        ConnectionAttributesInfo& operator=(const ConnectionAttributesInfo&) = delete;

        std::map<SQLINTEGER, Support::AttributeType> m_types;
        std::set<SQLINTEGER> m_nonRURAttributes;
        std::set<SQLINTEGER> m_readOnlyAttributes;
    };
}
}

#endif

#ifndef VIREO_ODBC_STATEMENTATTRIBUTESINFO_H
#define VIREO_ODBC_STATEMENTATTRIBUTESINFO_H

#include <map>
#include <set>
#include <vector>

#include <sql.h>

#include "Support/AttributeType.h"

namespace Vireo
{
namespace ODBC
{
    // The standard statement attributes: their value types and the groups
    // that say where a value lives (the ODBC layer's own map, the RUR
    // statement, the current descriptors) and whether it may be set or
    // replaced by a similar value. Built when the library is loaded and
    // read-only afterwards, so lookups take no lock.
    class StatementAttributesInfo
    {
    public:
        static const StatementAttributesInfo s_instance;

        // Whether the id is a standard statement attribute.
        bool IsStatementAttribute(SQLINTEGER in_attribute) const;

        // ODBCInternalException "UnknownAttribute" outside the table.
        Support::AttributeType GetAttributeType(SQLINTEGER in_attribute) const;

        bool IsReadOnlyAttribute(SQLINTEGER in_attribute) const;

        // A field of a current descriptor's header.
        bool IsDescHeaderAttribute(SQLINTEGER in_attribute) const;

        // One of the current descriptors itself.
        bool IsDescHandleAttribute(SQLINTEGER in_attribute) const;

        // A property of the RUR statement.
        bool IsRUROnlyAttribute(SQLINTEGER in_attribute) const;

        // An unsupported value may be replaced by a similar one.
        bool IsModifiableAttribute(SQLINTEGER in_attribute) const;

        // Kept in the statement store's own value map.
        bool IsNonRURAttribute(SQLINTEGER in_attribute) const;

        // In ascending order.
        const std::vector<SQLINTEGER>& GetODBCOnlyAttributes() const { return m_odbcOnlyList; }

        // In ascending order.
        const std::vector<SQLINTEGER>& GetRUROnlyAttributes() const { return m_rurOnlyList; }

    private:
        StatementAttributesInfo();

        StatementAttributesInfo(const StatementAttributesInfo&) = delete;
        StatementAttributesInfo& operator=(const StatementAttributesInfo&) = delete;

        std::map<SQLINTEGER, Support::AttributeType> m_types;
        std::set<SQLINTEGER> m_odbcOnly;
        std::set<SQLINTEGER> m_rurOnly;
        std::set<SQLINTEGER> m_readOnly;
        std::set<SQLINTEGER> m_descHeader;
        std::set<SQLINTEGER> m_descHandle;
        std::set<SQLINTEGER> m_modifiable;
        std::vector<SQLINTEGER> m_odbcOnlyList;
        std::vector<SQLINTEGER> m_rurOnlyList;
    };
}
}

#endif

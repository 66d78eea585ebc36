#include "RUR/RURStmtProperties.h"

#include <algorithm>
#include <stdexcept>

#include "Support/AttributeData.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    const long NO_ATTRIBUTE = -1;

    // The largest maximum length that fits an unsigned 32-bit length on both
    // widths.
    const vireo_unsigned_native MAX_LENGTH_LIMIT = 4294967295u;

    struct StmtPropertyRow
    {
        RURStmtPropertyKey m_key;
        const char* m_name;
        AttributeType m_type;
        vireo_unsigned_native m_default;
        long m_attribute;
        // Whether the key is in the property list.
        bool m_isListed;
    };

    // The one source of the statement keys, ascending.
    const StmtPropertyRow STMT_PROPERTY_ROWS[] = {
        { RUR_STMT_MAX_LENGTH, "RUR_STMT_MAX_LENGTH", ATTR_UINT_NATIVE, 0, 3, true },
        { RUR_STMT_MAX_ROWS, "RUR_STMT_MAX_ROWS", ATTR_UINT_NATIVE, 0, 1, true },
        { RUR_STMT_QUERY_TIMEOUT, "RUR_STMT_QUERY_TIMEOUT", ATTR_UINT_NATIVE, 0, 0, true },
        { RUR_STMT_ADVANCED_CURSOR_TYPES, "RUR_STMT_ADVANCED_CURSOR_TYPES", ATTR_UINT16, 0,
          NO_ATTRIBUTE, true },
        { RUR_STMT_RETRIEVE_DATA, "RUR_STMT_RETRIEVE_DATA", ATTR_UINT_NATIVE, 1, 11, true },
        { RUR_STMT_ROWSET_SIZE, "RUR_STMT_ROWSET_SIZE", ATTR_UINT_NATIVE, 1, NO_ATTRIBUTE, true },
        { RUR_STMT_MAX_LENGTH_MAX_LIMIT, "RUR_STMT_MAX_LENGTH_MAX_LIMIT", ATTR_UINT_NATIVE,
          MAX_LENGTH_LIMIT, NO_ATTRIBUTE, true },
        { RUR_STMT_MAX_LENGTH_MIN_LIMIT, "RUR_STMT_MAX_LENGTH_MIN_LIMIT", ATTR_UINT_NATIVE, 0,
          NO_ATTRIBUTE, true },
        { RUR_STMT_MAX_ROWS_MAX_LIMIT, "RUR_STMT_MAX_ROWS_MAX_LIMIT", ATTR_UINT_NATIVE, 0,
          NO_ATTRIBUTE, true },
        { RUR_STMT_MAX_ROWS_MIN_LIMIT, "RUR_STMT_MAX_ROWS_MIN_LIMIT", ATTR_UINT_NATIVE, 0,
          NO_ATTRIBUTE, true },
        { RUR_STMT_QUERY_TIMEOUT_MAX_LIMIT, "RUR_STMT_QUERY_TIMEOUT_MAX_LIMIT", ATTR_UINT_NATIVE, 0,
          NO_ATTRIBUTE, true },
        { RUR_STMT_QUERY_TIMEOUT_MIN_LIMIT, "RUR_STMT_QUERY_TIMEOUT_MIN_LIMIT", ATTR_UINT_NATIVE, 0,
          NO_ATTRIBUTE, true },
        { RUR_STMT_ROWSET_SIZE_MAX_LIMIT, "RUR_STMT_ROWSET_SIZE_MAX_LIMIT", ATTR_UINT_NATIVE, 0,
          NO_ATTRIBUTE, false },
        { RUR_STMT_ROWSET_SIZE_MIN_LIMIT, "RUR_STMT_ROWSET_SIZE_MIN_LIMIT", ATTR_UINT_NATIVE, 0,
          NO_ATTRIBUTE, false },
        { RUR_STMT_NOSCAN, "RUR_STMT_NOSCAN", ATTR_UINT_NATIVE, 0, 2, true },
    };

    template <typename Value>
    struct KeyLess
    {
        bool operator()(const std::pair<RURStmtPropertyKey, Value>& in_entry,
                        RURStmtPropertyKey in_key) const
        {
            return in_entry.first < in_key;
        }
    };

    // The entry of a sorted (key, value) vector; a key without one fails an
    // assertion.
    template <typename Value>
    const Value& FindSorted(const std::vector<std::pair<RURStmtPropertyKey, Value> >& in_table,
                            RURStmtPropertyKey in_key)
    {
        const typename std::vector<std::pair<RURStmtPropertyKey, Value> >::const_iterator it =
            std::lower_bound(in_table.begin(), in_table.end(), in_key, KeyLess<Value>());
        VIREO_ASSERT((in_table.end() != it) && (in_key == it->first));
        return it->second;
    }

    std::map<long, RURStmtPropertyKey> BuildAttributeMap()
    {
        std::map<long, RURStmtPropertyKey> map;
        for (const StmtPropertyRow& row : STMT_PROPERTY_ROWS)
        {
            if (NO_ATTRIBUTE != row.m_attribute)
            {
                map[row.m_attribute] = row.m_key;
            }
        }
        return map;
    }

    std::map<RURStmtPropertyKey, RURStmtPropertyLimitKeys> BuildLimitMap()
    {
        std::map<RURStmtPropertyKey, RURStmtPropertyLimitKeys> map;
        map[RUR_STMT_MAX_LENGTH] =
            RURStmtPropertyLimitKeys(RUR_STMT_MAX_LENGTH_MAX_LIMIT, RUR_STMT_MAX_LENGTH_MIN_LIMIT);
        map[RUR_STMT_MAX_ROWS] =
            RURStmtPropertyLimitKeys(RUR_STMT_MAX_ROWS_MAX_LIMIT, RUR_STMT_MAX_ROWS_MIN_LIMIT);
        map[RUR_STMT_QUERY_TIMEOUT] = RURStmtPropertyLimitKeys(RUR_STMT_QUERY_TIMEOUT_MAX_LIMIT,
                                                               RUR_STMT_QUERY_TIMEOUT_MIN_LIMIT);
        map[RUR_STMT_ROWSET_SIZE] =
            RURStmtPropertyLimitKeys(RUR_STMT_ROWSET_SIZE_MAX_LIMIT, RUR_STMT_ROWSET_SIZE_MIN_LIMIT);
        return map;
    }

    std::vector<RURStmtPropertyKey> BuildStmtPropertyList()
    {
        std::vector<RURStmtPropertyKey> list;
        for (const StmtPropertyRow& row : STMT_PROPERTY_ROWS)
        {
            if (row.m_isListed)
            {
                list.push_back(row.m_key);
            }
        }
        return list;
    }

    std::vector<std::pair<RURStmtPropertyKey, vireo_wstring> > BuildNameMap()
    {
        std::vector<std::pair<RURStmtPropertyKey, vireo_wstring> > names;
        names.push_back(std::make_pair(RUR_STMT_ALL, vireo_wstring("RUR_STMT_ALL")));
        for (const StmtPropertyRow& row : STMT_PROPERTY_ROWS)
        {
            names.push_back(std::make_pair(row.m_key, vireo_wstring(row.m_name)));
        }
        return names;
    }

    std::vector<std::pair<RURStmtPropertyKey, AttributeType> > BuildTypeMap()
    {
        std::vector<std::pair<RURStmtPropertyKey, AttributeType> > types;
        for (const StmtPropertyRow& row : STMT_PROPERTY_ROWS)
        {
            types.push_back(std::make_pair(row.m_key, row.m_type));
        }
        return types;
    }

    AttributeData* MakeDefault(const StmtPropertyRow& in_row)
    {
        if (ATTR_UINT16 == in_row.m_type)
        {
            return AttributeData::MakeNewUInt16AttributeData(
                static_cast<vireo_uint16>(in_row.m_default));
        }
        return AttributeData::MakeNewUIntNativeAttributeData(in_row.m_default);
    }
}

    RURStmtProperties::DefaultPropertyMap::DefaultPropertyMap()
    {
        for (const StmtPropertyRow& row : STMT_PROPERTY_ROWS)
        {
            (*this)[row.m_key] = MakeDefault(row);
        }
    }

    RURStmtProperties::DefaultPropertyMap::~DefaultPropertyMap()
    {
        for (const value_type& entry : *this)
        {
            delete entry.second;
        }
    }

    const std::map<long, RURStmtPropertyKey> RURStmtProperties::s_stmtPropMap = BuildAttributeMap();
    const std::map<RURStmtPropertyKey, RURStmtPropertyLimitKeys>
        RURStmtProperties::s_stmtPropLimitMap = BuildLimitMap();
    const std::vector<RURStmtPropertyKey> RURStmtProperties::s_stmtPropList = BuildStmtPropertyList();
    const RURStmtProperties::DefaultPropertyMap RURStmtProperties::s_defaultProps;
    const std::vector<std::pair<RURStmtPropertyKey, vireo_wstring> >
        RURStmtProperties::s_propertyNameMap = BuildNameMap();
    const std::vector<std::pair<RURStmtPropertyKey, AttributeType> >
        RURStmtProperties::s_propertyTypeMap = BuildTypeMap();

namespace
{
    // Runs after the tables are built: every listed key must have a name.
    bool CheckListedKeysHaveNames()
    {
        for (RURStmtPropertyKey key : RURStmtProperties::GetPropertyList())
        {
            RURStmtProperties::GetPropertyName(key);
        }
        return true;
    }

    const bool g_listedKeysHaveNames = CheckListedKeysHaveNames();
}

    RURStmtProperties::RURStmtProperties()
    {
    }

    RURStmtProperties& RURStmtProperties::GetInstance()
    {
        static RURStmtProperties instance;
        return instance;
    }

    bool RURStmtProperties::MapStmtAttrKeyToRURStmtPropKey(long in_attribute,
                                                           RURStmtPropertyKey& out_key)
    {
        const std::map<long, RURStmtPropertyKey>::const_iterator it = s_stmtPropMap.find(in_attribute);
        if (s_stmtPropMap.end() == it)
        {
            return false;
        }
        out_key = it->second;
        return true;
    }

    bool RURStmtProperties::MapRURStmtPropKeyToRURStmtPropLimitations(
        RURStmtPropertyKey in_key, RURStmtPropertyLimitKeys& out_limits)
    {
        const std::map<RURStmtPropertyKey, RURStmtPropertyLimitKeys>::const_iterator it =
            s_stmtPropLimitMap.find(in_key);
        if (s_stmtPropLimitMap.end() == it)
        {
            return false;
        }
        out_limits = it->second;
        return true;
    }

    const std::map<RURStmtPropertyKey, AttributeData*>&
    RURStmtProperties::GetDefaultStatementProperties()
    {
        return s_defaultProps;
    }

    const std::vector<RURStmtPropertyKey>& RURStmtProperties::GetPropertyList()
    {
        return s_stmtPropList;
    }

    vireo_wstring RURStmtProperties::GetPropertyName(RURStmtPropertyKey in_key)
    {
        return FindSorted(s_propertyNameMap, in_key);
    }

    AttributeType RURStmtProperties::GetPropertyType(RURStmtPropertyKey in_key)
    {
        if (RUR_STMT_ALL == in_key)
        {
            VIREO_THROW(std::runtime_error("Vireo::RUR::RURStmtProperties::GetPropertyType(): "
                                           "RUR_STMT_ALL does not have a type!"));
        }
        return FindSorted(s_propertyTypeMap, in_key);
    }
}
}

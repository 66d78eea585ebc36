/*
 * Turns the connection property list into lookup tables that lead from ODBC info types and
 * attribute numbers to property keys, and from keys to names and types. The list header is
 * included twice with different macros, so the row array and the compile-time key check come from
 * one source. The maps and vectors are filled from the row array during static initialisation and
 * only read afterwards. Because the keys run from 1 without gaps, a key can be used directly as an
 * index.
 */
#include "RUR/RURConnProperties.h"

#include <stdexcept>

#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    // The value-type letters of the key list.
    const AttributeType CONN_TYPE_W = ATTR_WSTRING;
    // The row macro pastes the list's type letters onto CONN_TYPE_, so I32 in the list selects
    // this constant. New letters need a constant here and, for rows of kind VALUE, a matching Make
    // function in RURConnection.cpp.
    const AttributeType CONN_TYPE_I32 = ATTR_INT32;
    const AttributeType CONN_TYPE_U32 = ATTR_UINT32;
    const AttributeType CONN_TYPE_I16 = ATTR_INT16;
    const AttributeType CONN_TYPE_U16 = ATTR_UINT16;
    const AttributeType CONN_TYPE_UN = ATTR_UINT_NATIVE;

    // One property of the list. A negative m_infoType or m_attribute means that the property has
    // no number of that sort, and BuildMap leaves it out.
    struct ConnPropertyRow
    {
        RURConnPropertyKey m_key;
        const char* m_name;
        AttributeType m_type;
        long m_infoType;
        long m_attribute;
    };

    const ConnPropertyRow CONN_PROPERTY_ROWS[] = {
#define VIREO_RUR_CONN_PROPERTY(in_key, in_name, in_type, in_kind, in_default, in_info, in_attr) \
    { in_name, #in_name, CONN_TYPE_##in_type, in_info, in_attr },
#include "RUR/RURConnPropertyList.h"
#undef VIREO_RUR_CONN_PROPERTY
    };

    const vireo_size_t CONN_PROPERTY_COUNT = sizeof(CONN_PROPERTY_ROWS) / sizeof(CONN_PROPERTY_ROWS[0]);

    // Row i holds key i + 1, so a key is its own index into every table.
    constexpr bool KeysRunWithoutGaps()
    {
        // The list expands into one comparison per row. Keys 1, 2, 4 fail at the third row, where
        // 3 is expected. After the last row expected is one past the row count, so the final test
        // also ties RUR_CONN_MAX to the number of rows.
        vireo_int32 expected = 1;
#define VIREO_RUR_CONN_PROPERTY(in_key, in_name, in_type, in_kind, in_default, in_info, in_attr) \
    if (in_key != expected++)                                                                 \
    {                                                                                         \
        return false;                                                                         \
    }
#include "RUR/RURConnPropertyList.h"
#undef VIREO_RUR_CONN_PROPERTY
        return RUR_CONN_MAX == expected - 1;
    }

    static_assert(KeysRunWithoutGaps(), "connection property keys must run from 1 without gaps");

    // The member pointer picks the column to index by, so one function builds both maps. Zero is a
    // valid number and is kept; only negative numbers are skipped.
    std::map<long, RURConnPropertyKey> BuildMap(long ConnPropertyRow::*in_source)
    {
        std::map<long, RURConnPropertyKey> map;
        for (const ConnPropertyRow& row : CONN_PROPERTY_ROWS)
        {
            if (0 <= row.*in_source)
            {
                // One answer per number: a second row for it is a fault of
                // the key list.
                VIREO_ABORT_ASSERT(map.insert(std::make_pair(row.*in_source, row.m_key)).second);
            }
        }
        return map;
    }

    std::vector<RURConnPropertyKey> BuildPropertyList()
    {
        std::vector<RURConnPropertyKey> list;
        list.reserve(CONN_PROPERTY_COUNT);
        for (const ConnPropertyRow& row : CONN_PROPERTY_ROWS)
        {
            list.push_back(row.m_key);
        }
        return list;
    }

    // The extra name at the front belongs to RUR_CONN_ALL and shifts the others by one: key 3
    // finds its name at index 3, although its row is at index 2.
    std::vector<vireo_wstring> BuildPropertyNames()
    {
        std::vector<vireo_wstring> names;
        names.reserve(CONN_PROPERTY_COUNT + 1);
        names.push_back(vireo_wstring("RUR_CONN_ALL"));
        for (const ConnPropertyRow& row : CONN_PROPERTY_ROWS)
        {
            names.push_back(vireo_wstring(row.m_name));
        }
        return names;
    }

    // Lets RUR_CONN_ALL pass, which has a name but no row. Code that indexes the rows has to rule
    // it out first.
    void CheckIsKey(RURConnPropertyKey in_property)
    {
        VIREO_ASSERT(RUR_CONN_ALL <= in_property);
        VIREO_ASSERT(in_property <= RUR_CONN_MAX);
    }
}

    const std::map<long, RURConnPropertyKey> RURConnProperties::s_connAttrMap =
        BuildMap(&ConnPropertyRow::m_attribute);
    const std::map<long, RURConnPropertyKey> RURConnProperties::s_connInfoMap =
        BuildMap(&ConnPropertyRow::m_infoType);
    const std::vector<RURConnPropertyKey> RURConnProperties::s_connPropList = BuildPropertyList();
    const std::vector<vireo_wstring> RURConnProperties::s_propertyNames = BuildPropertyNames();

    RURConnProperties::RURConnProperties()
    {
    }

    RURConnProperties& RURConnProperties::GetInstance()
    {
        static RURConnProperties instance;
        return instance;
    }

    const std::vector<RURConnPropertyKey>& RURConnProperties::GetPropertyList()
    {
        return s_connPropList;
    }

    // An unknown number is an ordinary outcome and does not throw. out_key is then left as it was,
    // so read it only after a true result.
    bool RURConnProperties::MapConnInfoKeyToRURConnPropKey(long in_infoType,
                                                           RURConnPropertyKey& out_key)
    {
        const std::map<long, RURConnPropertyKey>::const_iterator it = s_connInfoMap.find(in_infoType);
        if (s_connInfoMap.end() == it)
        {
            return false;
        }
        out_key = it->second;
        return true;
    }

    bool RURConnProperties::MapConnAttrKeyToRURConnPropKey(long in_attribute,
                                                           RURConnPropertyKey& out_key)
    {
        const std::map<long, RURConnPropertyKey>::const_iterator it = s_connAttrMap.find(in_attribute);
        if (s_connAttrMap.end() == it)
        {
            return false;
        }
        out_key = it->second;
        return true;
    }

    const vireo_wstring& RURConnProperties::GetPropertyName(RURConnPropertyKey in_property)
    {
        CheckIsKey(in_property);
        return s_propertyNames[static_cast<vireo_size_t>(in_property)];
    }

    AttributeType RURConnProperties::GetPropertyType(RURConnPropertyKey in_property)
    {
        // This test must come before the row access: CheckIsKey accepts RUR_CONN_ALL, and its
        // index would lie in front of the array.
        if (RUR_CONN_ALL == in_property)
        {
            VIREO_THROW(std::runtime_error("Vireo::RUR::RURConnProperties::GetPropertyType(): "
                                           "RUR_CONN_ALL does not have a type!"));
        }
        CheckIsKey(in_property);
        // Key 1 sits in row 0. The static_assert on the key list is what makes this subtraction
        // valid.
        return CONN_PROPERTY_ROWS[in_property - 1].m_type;
    }
}
}

#ifndef VIREO_RUR_RURCONNPROPERTIES_H
#define VIREO_RUR_RURCONNPROPERTIES_H

#include <map>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeType.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // The process-wide tables of the connection property keys: their names
    // and value types, and the ODBC information types and connection
    // attributes that map to them. Built when the library is loaded and
    // read-only afterwards, so lookups take no lock.
    class RURConnProperties
    {
    public:
        static RURConnProperties& GetInstance();

        // The keys 1 to RUR_CONN_MAX in ascending order.
        static const std::vector<RURConnPropertyKey>& GetPropertyList();

        // True and out_key set when the SQLGetInfo information type has a
        // key; false leaves out_key untouched.
        static bool MapConnInfoKeyToRURConnPropKey(long in_infoType, RURConnPropertyKey& out_key);

        // The same for an ODBC connection attribute.
        static bool MapConnAttrKeyToRURConnPropKey(long in_attribute, RURConnPropertyKey& out_key);

        // The key's identifier as text, RUR_CONN_ALL included; any other
        // number fails an assertion.
        static const Support::vireo_wstring& GetPropertyName(RURConnPropertyKey in_property);

        // RUR_CONN_ALL has no type and throws std::runtime_error; a number
        // that is no key fails an assertion.
        static Support::AttributeType GetPropertyType(RURConnPropertyKey in_property);

    private:
        RURConnProperties();

        RURConnProperties(const RURConnProperties&) = delete;
        RURConnProperties& operator=(const RURConnProperties&) = delete;

        // In the order they are built.
        static const std::map<long, RURConnPropertyKey> s_connAttrMap;
        static const std::map<long, RURConnPropertyKey> s_connInfoMap;
        static const std::vector<RURConnPropertyKey> s_connPropList;
        static const std::vector<Support::vireo_wstring> s_propertyNames;
    };
}
}

#endif

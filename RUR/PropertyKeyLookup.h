#ifndef VIREO_RUR_PROPERTYKEYLOOKUP_H
#define VIREO_RUR_PROPERTYKEYLOOKUP_H

#include <map>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The property key of an ODBC code: true and out_key set when the code
    // is mapped, else false with out_key left as it was.
    template <typename Key>
    bool LookupPropertyKey(const std::map<vireo_int32, Key>& in_map, vireo_int32 in_code,
                           Key& out_key)
    {
        auto found = in_map.find(in_code);
        if (in_map.end() == found)
        {
            return false;
        }
        out_key = found->second;
        return true;
    }
}
}

#endif

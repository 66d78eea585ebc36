#ifndef VIREO_RUR_RURCONNPROPERTYKEY_H
#define VIREO_RUR_RURCONNPROPERTYKEY_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The keys of the connection properties. The numbers are a contract
    // between the layers (the ODBC layer keeps the output connection string
    // under 167, batch execution reads 177, the output conversion 185 and
    // 186): they run from 1 without gaps, in the order of the key list.
    enum RURConnPropertyKey : vireo_int32
    {
        // Stands for every key; it has a name but never a type or a value.
        RUR_CONN_ALL = 0,

#define VIREO_RUR_CONN_PROPERTY(in_key, in_name, in_type, in_kind, in_default, in_info, in_attr) \
    in_name = in_key,
#include "RUR/RURConnPropertyList.h"
#undef VIREO_RUR_CONN_PROPERTY

        RUR_CONN_MAX = RUR_CONN_WIDE_STRING_DATA_ENCODING
    };
}
}

#endif

#ifndef VIREO_RUR_CONNECTIONSETTINGINFO_H
#define VIREO_RUR_CONNECTIONSETTINGINFO_H

#include <vector>

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // The description of one connection setting, as a connection may list
    // them for a settings dialog.
    struct ConnectionSettingInfo
    {
        ConnectionSettingInfo() : m_kind(0), m_flags(0) {}

        Support::vireo_wstring m_name;
        vireo_int32 m_kind;
        vireo_int32 m_flags;
        std::vector<Support::vireo_wstring> m_values;
    };
}
}

#endif

#ifndef VIREO_TESTS_DRIVERSUPPORT_DSTESTHELPERS_H
#define VIREO_TESTS_DRIVERSUPPORT_DSTESTHELPERS_H

#include <string>
#include <utility>
#include <vector>

#include "RUR/ConnectionSettingsRequest.h"

namespace DSTestHelpers
{
    typedef std::vector<std::pair<std::string, std::string>> Pairs;

    // A settings map of UTF-8 keys and text values.
    inline Vireo::RUR::RURConnSettingRequestMap Settings(const Pairs& in_pairs)
    {
        Vireo::RUR::RURConnSettingRequestMap settings;
        for (const auto& pair : in_pairs)
        {
            settings[Vireo::Support::vireo_wstring::CreateFromUTF8(pair.first)] =
                Vireo::Support::Variant(Vireo::Support::vireo_wstring::CreateFromUTF8(pair.second));
        }
        return settings;
    }
}

#endif

#ifndef VIREO_TESTS_DRIVERSUPPORT_DSTESTHELPERS_H
#define VIREO_TESTS_DRIVERSUPPORT_DSTESTHELPERS_H

#include <string>
#include <utility>
#include <vector>

#include "RUR/ConnectionSettingsRequest.h"
#include "Support/ErrorException.h"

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

    // "key(param,param)" of an error, parameters in UTF-8.
    inline std::string ErrorText(const Vireo::Support::ErrorException& in_error)
    {
        std::string text = in_error.GetMessageKeyOrText().GetAsUTF8() + "(";
        for (size_t i = 0; i < in_error.GetMessageParams().size(); ++i)
        {
            text += (0 == i ? "" : ",") + in_error.GetMessageParams()[i].GetAsUTF8();
        }
        return text + ")";
    }

    // What a browse connect still asks for: "key:required" or "key:optional"
    // in map order. The entries are released and the map emptied.
    inline std::string TakeNeeded(Vireo::RUR::RURConnSettingResponseMap& io_needed)
    {
        std::string text;
        for (auto& entry : io_needed)
        {
            text += (text.empty() ? "" : ",") + entry.first.GetAsUTF8() +
                    (entry.second->IsRequired() ? ":required" : ":optional");
            delete entry.second;
        }
        io_needed.clear();
        return text;
    }
}

#endif

#ifndef VIREO_SUPPORT_WHOLENUMBERSETTING_H
#define VIREO_SUPPORT_WHOLENUMBERSETTING_H

#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The reading of a whole-number setting, a connection key or a
    // driver-wide one: a value outside the range its consumer can honour is
    // refused, never clamped, replaced by a default or taken as "no limit".
    // Also the refusals of the driver-wide settings, which name where the
    // value came from.
    class WholeNumberSetting
    {
    public:
        // in_text as a decimal whole number (an optional sign, then digits
        // only) from in_minimum to in_maximum. False for anything else:
        // blanks, a fraction, text that is no number, digits beyond 64 bits,
        // a number out of the range.
        static bool Read(const std::string& in_text, vireo_int64 in_minimum, vireo_int64 in_maximum,
                         vireo_int64& out_value);

        // The refusal of a driver-wide setting: 08001 (the connects it fails),
        // the support component's "SettingNotInRange" with the key, the text
        // as given, the minimum, the maximum and the ini file the settings
        // reader loaded (one of four places can hold it);
        // "SettingNotInRangeFromProgram" without the file when none was
        // loaded, the value having been set by code.
        static ErrorException MakeNotInRange(const std::string& in_key, const std::string& in_text,
                                             vireo_int64 in_minimum, vireo_int64 in_maximum);

        // The same for a size in bytes ("SettingSizeNotInRange[FromProgram]", from
        // 0 to in_maximum).
        static ErrorException MakeSizeNotInRange(const std::string& in_key, const std::string& in_text,
                                                 vireo_uint64 in_maximum);

        // The same for a log level ("SettingNotALogLevel[FromProgram]", the key
        // and the text).
        static ErrorException MakeNotALogLevel(const std::string& in_key, const std::string& in_text);

    private:
        WholeNumberSetting() = delete;

        static ErrorException MakeRefusal(const wchar_t* in_messageKey, std::vector<vireo_wstring> in_params);
    };
}
}

#endif

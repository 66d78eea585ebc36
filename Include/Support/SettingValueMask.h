#ifndef VIREO_SUPPORT_SETTINGVALUEMASK_H
#define VIREO_SUPPORT_SETTINGVALUEMASK_H

#include <string>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // How a connection setting's value is shown in a log line or a message
    // when its key is not secret as a whole: a URL may still carry a user
    // name and password ("https://me:secret@host:1"), which are shown as
    // "****" ("https://****@host:1"). Every log of the settings and every
    // refusal of an endpoint shows values through this one rule.
    class SettingValueMask
    {
    public:
        // The text with its user part, from the host's start (after "://",
        // or the text's start without a scheme) to the last "@", as
        // "****": more than the user part when a path holds an "@", never
        // less. Text without an "@" there is unchanged.
        static std::string MaskUserInfo(const std::string& in_text);

        // Whether the key names an endpoint, a host, a URL or a URI
        // (EndpointOverride, ProxyHost, idp_host, login_url ...), whose value
        // may carry a user part without a scheme ("me:secret@host").
        static bool IsUrlValuedKey(const vireo_wstring& in_key);

        // The text with each control character (below 0x20, and 0x7F) written
        // as "\x" and its two hexadecimal digits, so that it stays on its line.
        static std::string EscapeControls(const std::string& in_text);

        // The key as a log shows it: its control characters escaped, as a
        // value's are. The connection-string reader takes a key with a line
        // break (it ignores a key it does not know), and the logs of the
        // settings show every key.
        static std::string KeyForLog(const vireo_wstring& in_key);

        // The value as a log shows it, its control characters escaped:
        // MaskUserInfo for a URL-valued key, and for any value that is a URL
        // with a scheme ("://" before the "@"); any other value unchanged.
        static std::string ForLog(const vireo_wstring& in_key, const std::string& in_value);

    private:
        SettingValueMask() = delete;
    };
}
}

#endif

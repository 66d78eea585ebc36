#include "Support/SettingValueMask.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char SCHEME_SEPARATOR[] = "://";
        const char MASKED_USER_INFO[] = "****";

        // The words of a key whose value is a place on the network.
        const char* const URL_KEY_WORDS[] = { "endpoint", "host", "url", "uri" };

        // Where the host begins: after the scheme, or at the start without one.
        std::string::size_type HostStart(const std::string& in_text)
        {
            const std::string::size_type separator = in_text.find(SCHEME_SEPARATOR);
            return (std::string::npos == separator) ? 0 : separator + sizeof(SCHEME_SEPARATOR) - 1;
        }
    }

    std::string SettingValueMask::MaskUserInfo(const std::string& in_text)
    {
        const std::string::size_type start = HostStart(in_text);
        const std::string::size_type at = in_text.rfind('@');
        if ((std::string::npos == at) || (at < start))
        {
            return in_text;
        }
        return in_text.substr(0, start) + MASKED_USER_INFO + in_text.substr(at);
    }

    bool SettingValueMask::IsUrlValuedKey(const vireo_wstring& in_key)
    {
        std::string key = in_key.GetAsUTF8();
        for (char& c : key)
        {
            if (('A' <= c) && (c <= 'Z'))
            {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        for (const char* word : URL_KEY_WORDS)
        {
            if (std::string::npos != key.find(word))
            {
                return true;
            }
        }
        return false;
    }

    std::string SettingValueMask::EscapeControls(const std::string& in_text)
    {
        std::string shown;
        shown.reserve(in_text.size());
        for (const char c : in_text)
        {
            const unsigned char byte = static_cast<unsigned char>(c);
            if ((0x20 <= byte) && (0x7F != byte))
            {
                shown += c;
                continue;
            }
            static const char HEX_DIGITS[] = "0123456789abcdef";
            shown += "\\x";
            shown += HEX_DIGITS[byte >> 4];
            shown += HEX_DIGITS[byte & 0x0F];
        }
        return shown;
    }

    std::string SettingValueMask::KeyForLog(const vireo_wstring& in_key)
    {
        return EscapeControls(in_key.GetAsUTF8());
    }

    std::string SettingValueMask::ForLog(const vireo_wstring& in_key, const std::string& in_value)
    {
        // A value's line break would start a forged line of the log.
        const std::string value = EscapeControls(in_value);
        if ((std::string::npos == value.find('@')) ||
            (!IsUrlValuedKey(in_key) && (std::string::npos == value.find(SCHEME_SEPARATOR))))
        {
            return value;
        }
        return MaskUserInfo(value);
    }
}
}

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

    std::string SettingValueMask::ForLog(const vireo_wstring& in_key, const std::string& in_value)
    {
        if ((std::string::npos == in_value.find('@')) ||
            (!IsUrlValuedKey(in_key) && (std::string::npos == in_value.find(SCHEME_SEPARATOR))))
        {
            return in_value;
        }
        return MaskUserInfo(in_value);
    }
}
}

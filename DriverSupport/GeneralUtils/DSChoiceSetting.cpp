#include "DriverSupport/DSChoiceSetting.h"

#include <string>
#include <vector>

#include "DriverSupport/DSConstants.h"
#include "RUR/RURLogger.h"
#include "Support/ErrorException.h"
#include "Support/Vireo.h"
#include "Support/vireo_string.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        // The words the framework's boolean reading gives false, and their
        // opposites.
        const char* const TRUE_WORDS[] = { "1", "true", "yes", "on", "enabled", "t", "y" };
        const char* const FALSE_WORDS[] = { "0", "false", "no", "off", "disabled", "f", "n" };

        bool IsOneOf(const std::string& in_text, const char* const* in_words, std::size_t in_count)
        {
            for (std::size_t i = 0; i < in_count; ++i)
            {
                if (IsEqualCI(in_text, in_words[i]))
                {
                    return true;
                }
            }
            return false;
        }

        [[noreturn]] void Refuse(const wchar_t* in_messageKey, std::vector<vireo_wstring> in_params)
        {
            VIREO_THROW(ErrorException(DIAG_CLIENT_CANT_CONNECT, DS_ERROR_COMPONENT_ID, vireo_wstring(in_messageKey),
                                       in_params));
        }
    }

    bool DSChoiceSetting::ParseBoolean(const vireo_wstring& in_key, const vireo_wstring& in_text)
    {
        const std::string text = in_text.GetAsUTF8();
        if (IsOneOf(text, TRUE_WORDS, sizeof(TRUE_WORDS) / sizeof(TRUE_WORDS[0])))
        {
            return true;
        }
        if (IsOneOf(text, FALSE_WORDS, sizeof(FALSE_WORDS) / sizeof(FALSE_WORDS[0])))
        {
            return false;
        }
        Refuse(L"DSSettingNotABoolean", { in_key, in_text });
    }

    vireo_int32 DSChoiceSetting::ParseWord(const vireo_wstring& in_key, const vireo_wstring& in_text,
                                           const char* const* in_words, std::size_t in_count)
    {
        const std::string text = in_text.GetAsUTF8();
        std::string list;
        for (std::size_t i = 0; i < in_count; ++i)
        {
            if (IsEqualCI(text, in_words[i]))
            {
                return static_cast<vireo_int32>(i);
            }
            list += std::string(list.empty() ? "\"" : ", \"") + in_words[i] + "\"";
        }
        Refuse(L"DSSettingNotAWord", { in_key, in_text, vireo_wstring::CreateFromUTF8(list) });
    }

    LogLevel DSChoiceSetting::ParseLogLevel(const vireo_wstring& in_key, const vireo_wstring& in_text)
    {
        LogLevel level = LOG_OFF;
        if (!RUR::RURLogger::ReadLogLevel(in_text.GetAsUTF8(), level))
        {
            Refuse(L"DSSettingNotALogLevel", { in_key, in_text });
        }
        return level;
    }
}
}

#include "Support/VireoSettingReader.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Support/ErrorException.h"
#include "Support/Platform.h"
#include "Support/StartupInitException.h"
#include "Support/vireo_string.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const APP_ENCODING_VARIABLE = "VIREO_APP_ANSI_ENCODING";
    }

    EncodingType VireoSettingReader::GetAppCharEncoding()
    {
        const char* rawValue = getenv(APP_ENCODING_VARIABLE);
        if (nullptr == rawValue)
        {
            return ENC_INVALID;
        }
        const std::string value(rawValue);
        if (::Vireo::vireo_trace_mode)
        {
            ::Vireo::vireo_trace(2, __func__, __FILE__, __LINE__, "ENV{'%s'} => '%s'",
                                 APP_ENCODING_VARIABLE, value.c_str());
        }
        if (value.empty())
        {
            Platform::LogToStdErr(FormatString(
                "VireoSettingReader::GetAppCharEncoding(): Value of '%s' environment variable is "
                "empty! Use default",
                APP_ENCODING_VARIABLE));
            return ENC_INVALID;
        }

        EncodingType encoding;
        if (IsEqualCI(value, "UTF-8"))
        {
            encoding = ENC_UTF8;
        }
        else if (IsEqualCI(value, "UTF-16"))
        {
            encoding = ENC_UTF16_LE;
        }
        else if (IsEqualCI(value, "UTF-32"))
        {
            encoding = ENC_UTF32_LE;
        }
        else
        {
            try
            {
                encoding = EncodingInfo::GetEncodingEnum(value);
            }
            catch (const ErrorException&)
            {
                const std::string message = FormatString(
                    "VireoSettingReader::GetAppCharEncoding(): \"%s\" is not a legal encoding.",
                    value.c_str());
                fprintf(stderr, "%s\n", message.c_str());
                fflush(stderr);
                // The application encoding is not known yet: the text is
                // taken as UTF-8, whatever bytes the variable holds.
                VIREO_THROW(StartupInitException(vireo_wstring(
                    message.data(), static_cast<vireo_int32>(message.size()), ENC_UTF8)));
            }
        }
        Platform::LogToStdErr(FormatString("VireoSettingReader::GetAppCharEncoding(): %s",
                                           EncodingInfo::GetEncodingName(encoding)));
        return encoding;
    }
}
}

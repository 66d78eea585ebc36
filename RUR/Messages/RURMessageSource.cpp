#include "RUR/RURMessageSource.h"

#include <climits>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using Vireo::Support::vireo_wstring;

namespace
{
    const char* const SETTING_ERRORMESSAGESPATH = "ERRORMESSAGESPATH";
    const char* const MESSAGE_SOURCE_LOCALE = "en-US";
    const char* const LOG_NS = "Vireo::RUR";
    const char* const LOG_CLASS = "RURMessageSource";

    // The part of a message up to its first ")" names it in log lines.
    std::string GetMessageName(const vireo_wstring& in_message)
    {
        const vireo_int32 end = in_message.Find(vireo_wstring(")"));
        return (end < 0) ? std::string("<Unknown>") : in_message.Substr(0, end + 1).GetAsUTF8();
    }
}

namespace Vireo
{
namespace RUR
{
    RURMessageSource::RURMessageSource(bool in_isVendorStringPrefixed) :
        m_manager(in_isVendorStringPrefixed)
    {
        m_manager.SetVendorName(vireo_wstring("Vireo"));
        Support::VireoSettingReader::RegisterListener(*this, SETTING_ERRORMESSAGESPATH);
    }

    RURMessageSource::~RURMessageSource()
    {
        Support::VireoSettingReader::UnregisterListener(*this, SETTING_ERRORMESSAGESPATH);
    }

    vireo_int32 RURMessageSource::GetNativeErrorCode(const vireo_wstring& in_msgKey,
                                                     vireo_int32 in_componentId)
    {
        vireo_wstring scratch;
        int code = -1;
        m_manager.GetErrorMessage(MESSAGE_SOURCE_LOCALE, in_msgKey, in_componentId, scratch, code,
                                  nullptr);
        return code;
    }

    void RURMessageSource::LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                                       vireo_int32 in_componentId, vireo_wstring& out_message,
                                       vireo_int32& out_nativeErrorCode)
    {
        try
        {
            int code = -1;
            m_manager.GetErrorMessage(in_locale, in_msgKey, in_componentId, out_message, code,
                                      nullptr);
            out_nativeErrorCode = code;
        }
        catch (...)
        {
            Support::ErrorException::LogCurrentException(Support::ILogger::GetGlobalLogger(),
                                                         __FILE__, LOG_NS, LOG_CLASS,
                                                         "LoadMessage", __LINE__);
            ERROR_LOG(Support::ILogger::GetGlobalLogger(), LOG_NS, LOG_CLASS, "LoadMessage",
                      "Error occurred while attempting to load message with key '%s' for locale "
                      "'%s' in component %d.",
                      in_msgKey.GetAsUTF8().c_str(), in_locale.c_str(),
                      static_cast<int>(in_componentId));
            throw;
        }
    }

    void RURMessageSource::LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                                       vireo_int32 in_componentId,
                                       const std::vector<vireo_wstring>& in_msgParams,
                                       vireo_wstring& out_message,
                                       vireo_int32& out_nativeErrorCode)
    {
        try
        {
            int code = -1;
            m_manager.GetErrorMessage(in_locale, in_msgKey, in_componentId, out_message, code,
                                      &in_msgParams);
            out_nativeErrorCode = code;
            if (-1 != code)
            {
                out_message = GetParameterizedMessage(out_message, in_msgParams);
            }
        }
        catch (...)
        {
            Support::ErrorException::LogCurrentException(Support::ILogger::GetGlobalLogger(),
                                                         __FILE__, LOG_NS, LOG_CLASS,
                                                         "LoadMessage", __LINE__);
            ERROR_LOG(Support::ILogger::GetGlobalLogger(), LOG_NS, LOG_CLASS, "LoadMessage",
                      "Error occurred while attempting to load message with key '%s' and "
                      "arguments [%s] for locale '%s' in component %d.",
                      in_msgKey.GetAsUTF8().c_str(),
                      Support::MessageParamsToString(in_msgParams).c_str(), in_locale.c_str(),
                      static_cast<int>(in_componentId));
            throw;
        }
    }

    void RURMessageSource::RegisterMessages(const std::string& in_fileName, int in_componentId)
    {
        RegisterMessages(in_fileName, std::vector<int>(1, in_componentId));
    }

    void RURMessageSource::RegisterMessages(const std::string& in_fileName,
                                            const std::vector<int>& in_componentIds)
    {
        m_manager.RegisterMessages(vireo_wstring(in_fileName), in_componentIds);
    }

    void RURMessageSource::SetVendorName(const vireo_wstring& in_vendorName)
    {
        m_manager.SetVendorName(in_vendorName);
    }

    void RURMessageSource::SetVendorStringPrefixed(bool in_isPrefixed)
    {
        m_manager.SetVendorStringPrefixed(in_isPrefixed);
    }

    void RURMessageSource::SetComponentName(int in_componentId, const vireo_wstring& in_name)
    {
        m_manager.SetComponentName(in_componentId, in_name);
    }

    int RURMessageSource::GetParameterIndex(const vireo_wstring& in_message, int in_from,
                                            int& out_start, int& out_end) const
    {
        const vireo_wstring delimiter("%");
        out_start = in_message.Find(delimiter, in_from);
        if (out_start < 0)
        {
            out_start = -1;
            out_end = -1;
            return -1;
        }
        out_end = in_message.Find(delimiter, out_start + 1);
        if (out_end < 0)
        {
            out_end = -1;
            return -1;
        }
        try
        {
            const std::string number =
                in_message.Substr(out_start + 1, out_end - out_start - 1).GetAsUTF8();
            const vireo_int32 value = Support::NumberConverter::ConvertStringToInt32(number, true);
            // INT_MIN has no index below it; it stays out of range.
            return (INT_MIN == value) ? INT_MIN : (value - 1);
        }
        catch (...)
        {
            Support::ErrorException::LogCurrentException(Support::ILogger::GetGlobalLogger(),
                                                         __FILE__, LOG_NS, LOG_CLASS,
                                                         "GetParameterIndex", __LINE__);
            return -1;
        }
    }

    vireo_wstring RURMessageSource::GetParameterizedMessage(
        const vireo_wstring& in_message, const std::vector<vireo_wstring>& in_params) const
    {
        try
        {
            const std::string name = GetMessageName(in_message);
            std::vector<bool> used(in_params.size(), false);
            vireo_wstring result("");
            int position = 0;
            while (-1 != position)
            {
                int start = -1;
                int end = -1;
                const int index = GetParameterIndex(in_message, position, start, end);
                if (-1 == end)
                {
                    result += in_message.Substr(position);
                    position = -1;
                }
                else if (-1 == index)
                {
                    // The second "%" may open the next placeholder.
                    result += in_message.Substr(position, end - position);
                    position = end;
                }
                else if ((index >= 0) && (static_cast<size_t>(index) < in_params.size()))
                {
                    result += in_message.Substr(position, start - position) + in_params[index];
                    if (used[index])
                    {
                        WARNING_LOG(Support::ILogger::GetGlobalLogger(), LOG_NS, LOG_CLASS,
                                    "GetParameterizedMessage",
                                    "The parameter with index = %u has been used multiple times "
                                    "in error message %s.",
                                    static_cast<unsigned int>(index), name.c_str());
                    }
                    used[index] = true;
                    position = end + 1;
                }
                else
                {
                    result += in_message.Substr(position, end + 1 - position);
                    position = end + 1;
                    WARNING_LOG(Support::ILogger::GetGlobalLogger(), LOG_NS, LOG_CLASS,
                                "GetParameterizedMessage",
                                "The parameter with index = %u is out of range in error message "
                                "%s.",
                                static_cast<unsigned int>(index), name.c_str());
                }
            }
            for (size_t i = 0; i < used.size(); ++i)
            {
                if (!used[i])
                {
                    WARNING_LOG(Support::ILogger::GetGlobalLogger(), LOG_NS, LOG_CLASS,
                                "GetParameterizedMessage",
                                "The parameter with index = %zx has not been used in error "
                                "message %s.",
                                i, name.c_str());
                }
            }
            return result;
        }
        catch (...)
        {
            Support::ErrorException::LogCurrentException(Support::ILogger::GetGlobalLogger(),
                                                         __FILE__, LOG_NS, LOG_CLASS,
                                                         "GetParameterizedMessage", __LINE__);
            ERROR_LOG(Support::ILogger::GetGlobalLogger(), LOG_NS, LOG_CLASS,
                      "GetParameterizedMessage",
                      "Exception occurred while generating the parameterized error message for "
                      "error message \"%s\" with arguments [%s].",
                      in_message.GetAsUTF8().c_str(),
                      Support::MessageParamsToString(in_params).c_str());
            return in_message;
        }
    }

    void RURMessageSource::OnSettingChanged(const std::string& in_setting,
                                            const std::string& in_oldValue,
                                            const std::string& in_newValue)
    {
        VIREO_ASSERT_MSG(SETTING_ERRORMESSAGESPATH == in_setting, "%s",
                         "SETTING_ERRORMESSAGESPATH == in_setting");
        VIREO_ASSERT(in_oldValue != in_newValue);
        // Called under the settings reader's lock, which a lookup takes inside
        // the manager's lock: taking the manager's lock here could deadlock.
        m_manager.InvalidateCacheLater();
    }
}
}

#include "DriverSupport/DSLogger.h"

#include <cstdint>
#include <cstring>

#include "DriverSupport/DSChoiceSetting.h"
#include "DriverSupport/DSNumericSetting.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/RURConnection.h"
#include "RUR/RURDriver.h"
#include "Support/CriticalSectionLock.h"
#include "Support/Platform.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const unsigned int DEFAULT_LOG_FILE_COUNT = 50;
        const unsigned int DEFAULT_LOG_FILE_SIZE = 20971520;

        // The text of an exactly spelled key, or null when it is absent.
        const Variant* FindExact(const RURConnSettingRequestMap& in_settings, const wchar_t* in_key)
        {
            const Variant* value = nullptr;
            return RURConnection::GetOptionalSetting(vireo_wstring(in_key), in_settings, &value)
                       ? value
                       : nullptr;
        }

        // The numbers are read before anything changes: one that is refused
        // fails the connect and leaves the log as it was.
        unsigned int ReadLogFileCount(const Variant* in_value)
        {
            return ((nullptr == in_value) || in_value->GetWStringValue().IsEmpty())
                       ? DEFAULT_LOG_FILE_COUNT
                       : static_cast<unsigned int>(DSNumericSetting::Parse(
                             vireo_wstring(L"LogFileCount"), in_value->GetWStringValue(), 1, UINT32_MAX));
        }

        unsigned int ReadLogFileSize(const Variant* in_value)
        {
            return ((nullptr == in_value) || in_value->GetWStringValue().IsEmpty())
                       ? DEFAULT_LOG_FILE_SIZE
                       : DSNumericSetting::ParseLogFileSize(vireo_wstring(L"LogFileSize"),
                                                            in_value->GetWStringValue());
        }
    }

    DSLogger::DSLogger(const vireo_wstring& in_logName) :
        m_logName(in_logName),
        m_logPrefix(RURDriver::GetDriverLogPrefix()),
        m_fileLogger(new DSFileLogger(m_logPrefix + m_logName))
    {
    }

    DSLogger::~DSLogger()
    {
    }

    void DSLogger::UpdateLoggingConfigs(const RURConnSettingRequestMap& in_settings)
    {
        // Checked whether or not they are used: a value that is no size
        // fails the connect rather than lie unnoticed until it is.
        const unsigned int maxFileSize = ReadLogFileSize(FindExact(in_settings, L"LogFileSize"));
        const unsigned int maxFileCount = ReadLogFileCount(FindExact(in_settings, L"LogFileCount"));
        const Variant* levelText = FindExact(in_settings, L"LogLevel");
        if (nullptr == levelText)
        {
            return;
        }
        // An empty level is the default, off.
        const LogLevel level = levelText->GetWStringValue().IsEmpty()
                                   ? LOG_OFF
                                   : DSChoiceSetting::ParseLogLevel(vireo_wstring(L"LogLevel"),
                                                                    levelText->GetWStringValue());
        const Variant* usePrefix = FindExact(in_settings, L"UseLogPrefix");
        const bool isPrefixed = (nullptr != usePrefix) && !usePrefix->GetWStringValue().IsEmpty() &&
                                DSChoiceSetting::ParseBoolean(vireo_wstring(L"UseLogPrefix"),
                                                              usePrefix->GetWStringValue());

        CriticalSectionLock lock(m_logLock);
        SetLogLevel(level);

        if (isPrefixed)
        {
            if (m_logPrefix.IsEmpty())
            {
                const Platform* platform = Platform::GetPlatform();
                VIREO_ASSERT(platform);
                m_logPrefix = platform->GetCurrentUserName() + vireo_wstring(L"_") +
                              platform->GetDriverProcessId() + vireo_wstring(L"_");
            }
        }
        else
        {
            m_logPrefix = vireo_wstring(L"");
        }

        const Variant* logPath = FindExact(in_settings, L"LogPath");
        vireo_wstring directory = ((nullptr == logPath) || logPath->GetWStringValue().IsEmpty())
                                      ? vireo_wstring(L".")
                                      : logPath->GetWStringValue();
        const vireo_wstring slash(L"/");
        if (slash.CodeUnitAt(0) != directory.CodeUnitAt(directory.GetLength() - 1))
        {
            directory += slash;
        }

        m_fileLogger.reset(new DSFileLogger(directory + m_logPrefix + m_logName, level,
                                            VireoSettingReader::GetLogNamespace(), maxFileSize,
                                            maxFileCount));
        DSProductHelper::LogProductInfo(*this);
    }

    void DSLogger::SetActivityId(const vireo_wstring&)
    {
    }

    void DSLogger::LogLine(LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                           const char* in_functionName, const char* in_format, va_list& in_args)
    {
        if ((in_logLevel < LOG_FATAL) || (LOG_TRACE < in_logLevel))
        {
            return;
        }
        const std::string& filter = GetLogNamespace();
        if (0 !=
            strncmp((nullptr == in_namespace) ? "" : in_namespace, filter.c_str(), filter.size()))
        {
            return;
        }
        CriticalSectionLock lock(m_logLock);
        m_fileLogger->LogLine(in_logLevel, in_namespace, in_className, in_functionName, in_format,
                              in_args);
    }
}
}

#include "DriverSupport/DSProductHelper.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "DriverSupport/DSConstants.h"
#include "DriverSupport/DSDirectoryUtils.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/IniFileConfigurationReader.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "Support/VireoSettingReader.h"
#include "vireotools.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const PRODUCT_CLASS = "DSProductHelper";

        // Characters that may not appear in a log file name, then the white
        // space that is dropped as well.
        const char FILE_NAME_CHARACTERS[] = "#%&{}\\<>*?/$!'\":@+`|=;";
        const char FILE_NAME_WHITE_SPACE[] = " \v\n\t\r\f";

        struct ProductInfo
        {
            CriticalSection m_lock;
            vireo_wstring m_driverName;
            vireo_wstring m_version;
            vireo_wstring m_vendorName = vireo_wstring(L"Vireo");
            std::string m_productName;
            vireo_wstring m_iniVariableSuffix = vireo_wstring(L"VIREOINI");
        };

        ProductInfo& Product()
        {
            static ProductInfo s_product;
            return s_product;
        }

        struct DriverConfigurations
        {
            CriticalSection m_lock;
            bool m_isLoaded = false;
            DSProductHelper::ConfigurationMap m_byLocale{ vireo_wstring::CaseInsensitiveComparator(
                vireo_wstring::CASE_FOLD_BY_LOCALE) };
            DSProductHelper::ConfigurationMap m_dottedI{ vireo_wstring::CaseInsensitiveComparator(
                vireo_wstring::CASE_FOLD_DOTTED_I_AS_I) };
        };

        DriverConfigurations& Configurations()
        {
            static DriverConfigurations s_configurations;
            return s_configurations;
        }

        std::string WithoutFileNameCharacters(const vireo_wstring& in_name)
        {
            std::string text = in_name.GetAsUTF8();
            std::string cleaned;
            cleaned.reserve(text.size());
            for (char c : text)
            {
                if ((nullptr == strchr(FILE_NAME_CHARACTERS, c)) &&
                    (nullptr == strchr(FILE_NAME_WHITE_SPACE, c)))
                {
                    cleaned.push_back(c);
                }
            }
            return cleaned;
        }

        std::string LogFilePrefix()
        {
            vireo_wstring name(DSProductHelper::GetDriverName());
            name.ToLower(vireo_wstring::US_LOCALE);
            return WithoutFileNameCharacters(name);
        }

        vireo_wstring WithoutSpaces(const vireo_wstring& in_text)
        {
            vireo_wstring text(in_text);
            text.Replace(vireo_wstring(L" "), vireo_wstring(L""));
            return text;
        }

        // The text between the in_index-th dot and the next one (or the end).
        vireo_wstring VersionComponent(const vireo_wstring& in_version, int in_index)
        {
            const vireo_wstring dot(L".");
            vireo_int32 start = 0;
            for (int i = 0; i < in_index; ++i)
            {
                const vireo_int32 found = in_version.Find(dot, start);
                if (found < 0)
                {
                    return vireo_wstring(L"");
                }
                start = found + 1;
            }
            const vireo_int32 end = in_version.Find(dot, start);
            return (end < 0) ? in_version.Substr(start) : in_version.Substr(start, end - start);
        }

        std::string ApplicationName()
        {
            const Platform* platform = Platform::GetPlatform();
            return (nullptr == platform) ? std::string()
                                         : platform->GetApplicationName().GetAsUTF8();
        }
    }

    void DSProductHelper::SetProductInfo(const vireo_wstring& in_driverName,
                                         const vireo_wstring& in_version,
                                         const std::string& in_productName,
                                         const wchar_t* in_iniVariableSuffix,
                                         const wchar_t* in_iniFileName,
                                         const vireo_wstring& in_vendorName)
    {
        ProductInfo& product = Product();
        CriticalSectionLock lock(product.m_lock);
        if (vireo_wstring::CASE_FOLD_DOTTED_I_AS_I == GetLocaleKeyBehaviour())
        {
            VireoSettingReader::OverrideKeyComparator(
                VireoSettingReader::KEY_COMPARATOR_TURKIC_FOLD);
        }
        product.m_driverName = in_driverName;
        product.m_version = in_version;
        SetVireoProductName(in_productName);
        product.m_vendorName = in_vendorName;

        if ((nullptr != in_iniVariableSuffix) && (nullptr != in_iniFileName))
        {
            const vireo_wstring suffix(in_iniVariableSuffix);
            const vireo_wstring iniFileName(in_iniFileName);
            OverrideIniFileLocation(suffix, iniFileName);
            VireoSettingReader::SetConfigurationIniFile(GetConfigBranding(iniFileName));
            vireo_wstring variable = WithoutSpaces(product.m_vendorName) + suffix;
            variable.ToUpper(vireo_wstring::US_LOCALE);
            VireoSettingReader::SetUnixConfigEnvVariable(variable);
            product.m_iniVariableSuffix = suffix;
        }
    }

    void DSProductHelper::SetVireoProductName(const std::string& in_productName)
    {
        ProductInfo& product = Product();
        CriticalSectionLock lock(product.m_lock);
        product.m_productName = in_productName;
    }

    const vireo_wstring& DSProductHelper::GetDriverName()
    {
        ProductInfo& product = Product();
        CriticalSectionLock lock(product.m_lock);
        return product.m_driverName;
    }

    const vireo_wstring& DSProductHelper::GetVersionNumber()
    {
        ProductInfo& product = Product();
        CriticalSectionLock lock(product.m_lock);
        return product.m_version;
    }

    const vireo_wstring& DSProductHelper::GetVendorName()
    {
        return Product().m_vendorName;
    }

    std::string DSProductHelper::GetProductName()
    {
        ProductInfo& product = Product();
        CriticalSectionLock lock(product.m_lock);
        return product.m_productName;
    }

    vireo_uint32 DSProductHelper::GetMajorVersion(const vireo_wstring& in_version)
    {
        return NumberConverter::ConvertWStringToUInt32(VersionComponent(in_version, 0), true);
    }

    vireo_uint32 DSProductHelper::GetMinorVersion(const vireo_wstring& in_version)
    {
        return NumberConverter::ConvertWStringToUInt32(VersionComponent(in_version, 1), true);
    }

    vireo_uint32 DSProductHelper::GetVireoMajorVersion()
    {
        ProductInfo& product = Product();
        CriticalSectionLock lock(product.m_lock);
        return GetMajorVersion(product.m_version);
    }

    vireo_uint32 DSProductHelper::GetVireoMinorVersion()
    {
        ProductInfo& product = Product();
        CriticalSectionLock lock(product.m_lock);
        return GetMinorVersion(product.m_version);
    }

    vireo_wstring DSProductHelper::GetStandardizedDriverLogFileName()
    {
        return vireo_wstring::CreateFromUTF8(LogFilePrefix() + ".log");
    }

    vireo_wstring DSProductHelper::GetStandardizedConnectionLogFileName(
        unsigned long long in_connectionNumber)
    {
        return vireo_wstring::CreateFromUTF8(LogFilePrefix() + "_connection_" +
                                             std::to_string(in_connectionNumber) + ".log");
    }

    vireo_wstring DSProductHelper::GetDriverLogFilename()
    {
        static CriticalSection s_lock;
        static vireo_wstring s_name;
        CriticalSectionLock lock(s_lock);
        if (s_name.IsNull())
        {
            s_name = vireo_wstring::CreateFromUTF8(WithoutFileNameCharacters(GetDriverName()));
        }
        return s_name;
    }

    vireo_wstring DSProductHelper::GetUserAgentString(const vireo_wstring& in_comment,
                                                      const vireo_wstring& in_suffix)
    {
        const vireo_wstring& version = GetVersionNumber();
        const vireo_wstring dot(L".");
        const vireo_int32 firstDot = version.Find(dot);
        const vireo_int32 secondDot = (firstDot < 0) ? -1 : version.Find(dot, firstDot + 1);
        vireo_wstring text = WithoutSpaces(GetDriverName()) + vireo_wstring(L"/") +
                             ((secondDot < 0) ? version : version.Substr(0, secondDot)) +
                             vireo_wstring(L" (GPN:Vireo;");
        if (!in_comment.IsEmpty())
        {
            text += in_comment;
        }
        text += vireo_wstring(L")");
        if (!in_suffix.IsEmpty())
        {
            text += in_suffix;
        }
        return text;
    }

    void DSProductHelper::LogProductInfo(ILogger& in_logger)
    {
        DEBUG_LOG(&in_logger, DS_LOG_COMPONENT, PRODUCT_CLASS, "LogProductInfo", "Vendor name: %s",
                  GetVendorName().GetAsUTF8().c_str());
        DEBUG_LOG(&in_logger, DS_LOG_COMPONENT, PRODUCT_CLASS, "LogProductInfo", "Driver name: %s",
                  GetDriverName().GetAsUTF8().c_str());
        DEBUG_LOG(&in_logger, DS_LOG_COMPONENT, PRODUCT_CLASS, "LogProductInfo",
                  "Driver version: %s", GetVersionNumber().GetAsUTF8().c_str());
        DEBUG_LOG(&in_logger, DS_LOG_COMPONENT, PRODUCT_CLASS, "LogProductInfo", "Driver is %s",
                  IsDriverReadOnly() ? "read-only" : "read-write");
        DEBUG_LOG(&in_logger, DS_LOG_COMPONENT, PRODUCT_CLASS, "LogProductInfo", "%s",
                  (ApplicationName() + " loaded this 32-bit driver").c_str());
    }

    void DSProductHelper::OverrideIniFileLocation(const vireo_wstring& in_iniVariableSuffix,
                                                  const vireo_wstring& in_iniFileName)
    {
        const EncodingType encoding = vireo_wstring::GetAppCharEncoding();
        const std::string variable =
            GetUnixEnvBranding(in_iniVariableSuffix).GetAsAnsiString(encoding);
        char* value = vireo_getenv(variable.c_str());
        const bool isSet = (nullptr != value) && ('\0' != value[0]);
        free(value);
        if (isSet)
        {
            return;
        }
        // The folder already ends in "/": the candidate holds "//", which the
        // file system reads as one separator.
        const std::string candidate = (DSDirectoryUtils::GetDirectoryPath() + vireo_wstring(L"/") +
                                       GetConfigBranding(in_iniFileName))
                                          .GetAsAnsiString(encoding);
        if (std::ifstream(candidate.c_str()).is_open())
        {
            setenv(variable.c_str(), candidate.c_str(), 1);
        }
    }

    vireo_wstring DSProductHelper::GetUnixEnvBranding(const vireo_wstring& in_suffix)
    {
        // Environment variable names are ASCII identifiers: US-English case
        // mapping keeps "i" from becoming a dotted capital under a Turkish
        // process locale, which would name a variable nobody sets.
        vireo_wstring name = WithoutSpaces(GetVendorName()) + in_suffix;
        name.ToUpper(vireo_wstring::US_LOCALE);
        return name;
    }

    vireo_wstring DSProductHelper::GetConfigBranding(const vireo_wstring& in_name)
    {
        vireo_wstring name = GetVendorName() + in_name;
        name.ToLower(vireo_wstring::US_LOCALE);
        return name;
    }

    vireo_wstring DSProductHelper::GetDriverConfigPath()
    {
        ProductInfo& product = Product();
        CriticalSectionLock lock(product.m_lock);
        const std::string variable = GetUnixEnvBranding(product.m_iniVariableSuffix).GetAsUTF8();
        const char* value = getenv(variable.c_str());
        if (nullptr == value)
        {
            return vireo_wstring();
        }
        const std::string path(value);
        const std::string::size_type slash = path.rfind('/');
        if (std::string::npos == slash)
        {
            return vireo_wstring();
        }
        return vireo_wstring::CreateFromUTF8(path.substr(0, slash));
    }

    const DSProductHelper::ConfigurationMap& DSProductHelper::GetDriverConfigurations(
        vireo_wstring::CaseInsensitiveBehaviour in_behaviour)
    {
        DriverConfigurations& configurations = Configurations();
        CriticalSectionLock lock(configurations.m_lock);
        if (!configurations.m_isLoaded)
        {
            const vireo_wstring section(L"Driver");
            IniFileConfigurationReader reader(true);
            reader.LoadConfiguration(configurations.m_byLocale, GetDriverConfigPath(),
                                     VireoSettingReader::GetConfigurationIniFile(), &section,
                                     false);
            configurations.m_dottedI.insert(configurations.m_byLocale.begin(),
                                            configurations.m_byLocale.end());
            configurations.m_isLoaded = true;
        }
        return (vireo_wstring::CASE_FOLD_DOTTED_I_AS_I == in_behaviour) ? configurations.m_dottedI
                                                                        : configurations.m_byLocale;
    }

    vireo_wstring DSProductHelper::GetDriverConfiguration(
        const vireo_wstring& in_key, vireo_wstring::CaseInsensitiveBehaviour in_behaviour)
    {
        const ConfigurationMap& configurations = GetDriverConfigurations(in_behaviour);
        const ConfigurationMap::const_iterator found = configurations.find(in_key);
        return (configurations.end() == found) ? vireo_wstring() : found->second.GetWStringValue();
    }

    vireo_wstring DSProductHelper::GetDriverConfiguration(
        const vireo_wstring& in_key, const vireo_wstring& in_defaultValue,
        vireo_wstring::CaseInsensitiveBehaviour in_behaviour)
    {
        const ConfigurationMap& configurations = GetDriverConfigurations(in_behaviour);
        const ConfigurationMap::const_iterator found = configurations.find(in_key);
        return (configurations.end() == found) ? in_defaultValue : found->second.GetWStringValue();
    }

    const vireo_wstring& DSProductHelper::GetDirectoryPath()
    {
        return DSDirectoryUtils::GetDirectoryPath();
    }

    vireo_wstring::CaseInsensitiveBehaviour DSProductHelper::GetLocaleKeyBehaviour()
    {
        const Platform* platform = Platform::GetPlatform();
        if (nullptr == platform)
        {
            return vireo_wstring::CASE_FOLD_BY_LOCALE;
        }
        const vireo_wstring language = platform->GetLocaleLanguage();
        return (language.IsEqual(vireo_wstring(L"tr"), true) ||
                language.IsEqual(vireo_wstring(L"az"), true))
                   ? vireo_wstring::CASE_FOLD_DOTTED_I_AS_I
                   : vireo_wstring::CASE_FOLD_BY_LOCALE;
    }

    bool DSProductHelper::IsMaxPreparedStmtDisable()
    {
        return false;
    }

    bool DSProductHelper::IsAllowUndeterminedRevocationDisabled()
    {
        return false;
    }

    bool DSProductHelper::IsCallingAppNameDisable()
    {
        return false;
    }

    bool DSProductHelper::IsDriverReadOnly()
    {
        return true;
    }

    bool DSProductHelper::GetUseFileNameForSqlDriverName()
    {
        return true;
    }

    bool DSProductHelper::GetCheckCertRevocationDefaultSetting()
    {
        return false;
    }

    bool DSProductHelper::GetUseSystemTrustStoreDefaultSetting()
    {
        return false;
    }

    bool DSProductHelper::GetDisableOptimizedEncodingConverterDefaultValue(bool&)
    {
        return false;
    }
}
}

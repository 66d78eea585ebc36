#ifndef VIREO_DRIVERSUPPORT_DSPRODUCTHELPER_H
#define VIREO_DRIVERSUPPORT_DSPRODUCTHELPER_H

#include <map>
#include <string>

#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace DriverSupport
{
    // The process-wide product information that the driver factory hands
    // over once at start-up, and everything derived from it: log file names,
    // the user-agent text, version numbers, the names of the driver ini file
    // and of its environment variable, the driver-wide configurations and the
    // product switches.
    //
    // Everything is static. The product information is guarded by one
    // recursive lock (SetProductInfo re-enters it); the driver-wide
    // configurations and the driver log name each have their own lock and
    // are computed once.
    class DSProductHelper
    {
    public:
        typedef std::map<Support::vireo_wstring, Support::Variant,
                         Support::vireo_wstring::CaseInsensitiveComparator>
            ConfigurationMap;

        // The two wide texts may be null; only with both does it settle the
        // driver ini file and its variable.
        static void SetProductInfo(const Support::vireo_wstring& in_driverName,
                                   const Support::vireo_wstring& in_version,
                                   const std::string& in_productName,
                                   const wchar_t* in_iniVariableSuffix,
                                   const wchar_t* in_iniFileName,
                                   const Support::vireo_wstring& in_vendorName);

        static void SetVireoProductName(const std::string& in_productName);

        static const Support::vireo_wstring& GetDriverName();
        static const Support::vireo_wstring& GetVersionNumber();
        static const Support::vireo_wstring& GetVendorName();
        static std::string GetProductName();

        // The first and second dot-separated components, read strictly: a
        // component that is no number raises "StrToNumConvFailed".
        static vireo_uint32 GetMajorVersion(const Support::vireo_wstring& in_version);
        static vireo_uint32 GetMinorVersion(const Support::vireo_wstring& in_version);
        static vireo_uint32 GetVireoMajorVersion();
        static vireo_uint32 GetVireoMinorVersion();

        // "<prefix>.log" and "<prefix>_connection_<n>.log", the prefix being
        // the driver name in lower case without file-name characters or
        // white space.
        static Support::vireo_wstring GetStandardizedDriverLogFileName();
        static Support::vireo_wstring GetStandardizedConnectionLogFileName(
            unsigned long long in_connectionNumber);

        // The driver name in its own case, cleaned the same way; computed on
        // first use and kept.
        static Support::vireo_wstring GetDriverLogFilename();

        // "<name>/<major.minor> (GPN:Vireo;<comment>)<suffix>".
        static Support::vireo_wstring GetUserAgentString(const Support::vireo_wstring& in_comment,
                                                         const Support::vireo_wstring& in_suffix);

        // Five debug records naming the product and the host application.
        static void LogProductInfo(Support::ILogger& in_logger);

        // Points the driver ini variable at the ini file beside the library,
        // unless the variable is already set.
        static void OverrideIniFileLocation(const Support::vireo_wstring& in_iniVariableSuffix,
                                            const Support::vireo_wstring& in_iniFileName);

        // The vendor name without spaces, then the suffix, in upper case.
        static Support::vireo_wstring GetUnixEnvBranding(const Support::vireo_wstring& in_suffix);

        // The vendor name, then the name, in lower case.
        static Support::vireo_wstring GetConfigBranding(const Support::vireo_wstring& in_name);

        // The folder of the ini file the variable names; null when it is not
        // set or holds no "/".
        static Support::vireo_wstring GetDriverConfigPath();

        // The "Driver" section of the driver ini file, loaded once; the map
        // for behaviour 1 compares keys with the Turkic folding, the other
        // with the default one.
        static const ConfigurationMap& GetDriverConfigurations(
            Support::vireo_wstring::CaseInsensitiveBehaviour in_behaviour);

        // The value, or a null string when the key is absent.
        static Support::vireo_wstring GetDriverConfiguration(
            const Support::vireo_wstring& in_key,
            Support::vireo_wstring::CaseInsensitiveBehaviour in_behaviour);

        static Support::vireo_wstring GetDriverConfiguration(
            const Support::vireo_wstring& in_key, const Support::vireo_wstring& in_defaultValue,
            Support::vireo_wstring::CaseInsensitiveBehaviour in_behaviour);

        // The driver folder, ending in "/".
        static const Support::vireo_wstring& GetDirectoryPath();

        // Behaviour 1 when the process locale's language is exactly "tr" or
        // "az", else 0: the rule by which setting keys compare.
        static Support::vireo_wstring::CaseInsensitiveBehaviour GetLocaleKeyBehaviour();

        // Product switches of this driver.
        static bool IsMaxPreparedStmtDisable();
        static bool IsAllowUndeterminedRevocationDisabled();
        static bool IsCallingAppNameDisable();
        static bool IsDriverReadOnly();
        static bool GetUseFileNameForSqlDriverName();
        static bool GetCheckCertRevocationDefaultSetting();
        static bool GetUseSystemTrustStoreDefaultSetting();

        // Whether a default is defined (none is); io_value is left alone.
        static bool GetDisableOptimizedEncodingConverterDefaultValue(bool& io_value);
    };
}
}

#endif

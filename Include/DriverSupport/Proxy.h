#ifndef VIREO_DRIVERSUPPORT_PROXY_H
#define VIREO_DRIVERSUPPORT_PROXY_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DriverSupport/DSUidPwdSettings.h"
#include "DriverSupport/Uri.h"
#include "RUR/ConnectionSettingsRequest.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace DriverSupport
{
    // An HTTP proxy: the scheme and the authority (host, port, user name,
    // password) of a Uri, how the driver authenticates to it, the hosts that
    // bypass it and the Kerberos parameters. A plain value: copy it freely;
    // a proxy shared between threads is only read.
    //
    // The password is a secret: PrettyPrint never prints it and nothing here
    // logs it.
    //
    // Host text (the constructors without a scheme argument): a text longer
    // than one character that holds ':' names its scheme before the first ':'
    // ("http://gate:3128" is fine, "gate:3128" names the unknown scheme "gate"
    // and raises Uri::UnsupportedSchemeError). The rest is read as an
    // authority; the port argument and credentials given as arguments replace
    // those of the text. Constructors also raise Uri::ParseException and the
    // "stoul" std::invalid_argument / std::out_of_range of the authority.
    class Proxy
    {
    public:
        // The numbers are also the values of "ProxyAuthType".
        enum AuthType : vireo_uint32
        {
            NONE = 0,
            BASIC = 1,
            KERBEROS = 2
        };

        struct ProxySchemeStrings
        {
            static const std::string HTTP;
            static const std::string HTTPS;
            static const std::string SOCKS5;
        };

        // HTTP and HTTPS. SOCKS5 and NONE are known but not supported.
        static const std::set<Uri::Scheme> s_supportedSchemes;
        // No entry for NONE.
        static const std::map<Uri::Scheme, std::string> s_schemeEnumToStringsMap;
        // Each name alone, with ":" and with "://"; exact and case-sensitive.
        static const std::map<std::string, Uri::Scheme> s_schemeStringsToEnumsMap;

        // HTTP, no host, port 0.
        Proxy();

        // Auth type NONE, even when the text carries a user name.
        Proxy(const std::string& in_hostText, vireo_uint32 in_port);
        Proxy(const std::string& in_hostText, vireo_uint32 in_port, std::string in_uid,
              std::string in_pwd);
        Proxy(const std::string& in_hostText, vireo_uint32 in_port, DSUidPwdSettings in_userInfo);

        // The URI as it is, its scheme unchecked.
        explicit Proxy(Uri in_uri);

        // The scheme must be supported, else Uri::UnsupportedSchemeError. A
        // scheme name at the start of the host text is skipped, not used.
        Proxy(Uri::Scheme in_scheme, const std::string& in_hostText, vireo_uint32 in_port);
        Proxy(Uri::Scheme in_scheme, const std::string& in_hostText, vireo_uint32 in_port,
              std::string in_uid, std::string in_pwd);
        Proxy(Uri::Scheme in_scheme, const std::string& in_hostText, vireo_uint32 in_port,
              DSUidPwdSettings in_userInfo);

        // The scheme text must pass IsSupportedProxyScheme, else
        // Uri::UnsupportedSchemeError carrying it. The three-argument form
        // leaves the auth type NONE.
        Proxy(const std::string& in_scheme, const std::string& in_hostText, vireo_uint32 in_port);
        Proxy(const std::string& in_scheme, const std::string& in_hostText, vireo_uint32 in_port,
              std::string in_uid, std::string in_pwd);
        Proxy(const std::string& in_scheme, const std::string& in_hostText, vireo_uint32 in_port,
              DSUidPwdSettings in_userInfo);

        AuthType GetAuthType() const
        {
            return m_authType;
        }

        Uri::Scheme GetScheme() const
        {
            return m_uri.GetScheme();
        }

        // "", "http", "https" or "socks5".
        std::string GetSchemeString() const;

        const std::string& GetHost() const
        {
            return m_uri.GetAuthority().GetHost();
        }

        // 0 when none.
        vireo_uint32 GetPort() const
        {
            return m_uri.GetAuthority().GetPort();
        }

        const std::string& GetUid() const
        {
            return m_uri.GetAuthority().GetUserInfo().m_uid;
        }

        const std::string& GetPwd() const
        {
            return m_uri.GetAuthority().GetUserInfo().m_pwd;
        }

        // The raw text as it was set.
        const std::string& GetIgnoreList() const
        {
            return m_ignoreList;
        }

        // The hosts that bypass the proxy: the raw text split at ",", each
        // entry trimmed, empty entries dropped.
        std::vector<std::string> GetIgnoreListEntries() const;

        const std::string& GetKrbRealm() const
        {
            return m_krbRealm;
        }

        const std::string& GetKrbServiceName() const
        {
            return m_krbServiceName;
        }

        const std::string& GetKrbHostFQDN() const
        {
            return m_krbHostFQDN;
        }

        // The URI text; the user name (never the password) only with
        // in_withUserInfo and auth type BASIC.
        std::string PrettyPrint(bool in_withUserInfo) const;

        // SetUid and SetUserInfo set the auth type from the user name (BASIC
        // when it is non-empty, else NONE); no other setter touches it.
        Proxy& SetAuthType(AuthType in_authType);
        // No support check.
        Proxy& SetScheme(Uri::Scheme in_scheme);
        // A text outside s_schemeStringsToEnumsMap changes nothing.
        Proxy& SetScheme(const std::string& in_scheme);
        Proxy& SetHost(std::string in_host);
        Proxy& SetPort(vireo_uint32 in_port);
        Proxy& SetUid(std::string in_uid);
        Proxy& SetPwd(std::string in_pwd);
        Proxy& SetUserInfo(DSUidPwdSettings in_userInfo);
        Proxy& SetIgnoreList(std::string in_ignoreList);
        Proxy& SetKrbRealm(std::string in_realm);
        Proxy& SetKrbServiceName(std::string in_serviceName);
        Proxy& SetKrbHostFQDN(std::string in_hostFQDN);

        static bool IsSupportedProxyScheme(Uri::Scheme in_scheme);
        // The text must be a key of s_schemeStringsToEnumsMap naming a
        // supported scheme: "https://" passes, "socks5" and "HTTP" do not.
        static bool IsSupportedProxyScheme(const std::string& in_scheme);

        // The scheme name a host text gives under the host-text rule: the
        // text before the first ':' when the text is longer than one
        // character and holds one. False when the text names none.
        static bool GetHostTextScheme(const std::string& in_hostText, std::string& out_scheme);

        // "HTTP_PROXY" alone: null when it is unset or empty. A value without
        // ':' is an authority (scheme HTTPS, port 0). Raises what the URI
        // parser raises, and Uri::UnsupportedSchemeError naming a known but
        // unsupported scheme ("socks5").
        static std::shared_ptr<Proxy> GetProxyFromEnvironment();

        // GetProxyFromEnvironment.
        static std::shared_ptr<Proxy> GetDefaultSystemProxy();

        // The proxy keys of the settings with the built-in key set, where
        // "ProxyUsername" and "ProxyPassword" stand in for "ProxyUID" and
        // "ProxyPWD". Null when "UseProxy" is not true. The built-in key set
        // carries no key material, so a "ProxyEncryptedPWD" cannot be read.
        // in_logger may be null.
        static std::shared_ptr<Proxy> ReadProxyConnectionSettings(
            const RUR::RURConnSettingRequestMap& in_settings, Support::ILogger* in_logger);

    private:
        friend bool operator==(const Proxy& in_left, const Proxy& in_right);

        // The host-text rule: scheme from the text, authority from the text,
        // then the port argument.
        static Uri FromHostText(const std::string& in_hostText, vireo_uint32 in_port);

        // The scheme argument, checked; the authority from the text, then the
        // port argument.
        static Uri FromScheme(Uri::Scheme in_scheme, const std::string& in_hostText,
                              vireo_uint32 in_port);
        static Uri FromScheme(const std::string& in_scheme, const std::string& in_hostText,
                              vireo_uint32 in_port);

        void ApplyUserInfo(DSUidPwdSettings in_userInfo);

        Uri m_uri;
        std::string m_ignoreList;
        std::string m_krbServiceName;
        std::string m_krbRealm;
        std::string m_krbHostFQDN;
        AuthType m_authType;
    };

    // Auth type and URI (the URI's fragment aside); the ignore list and the
    // Kerberos fields take no part.
    bool operator==(const Proxy& in_left, const Proxy& in_right);
    bool operator!=(const Proxy& in_left, const Proxy& in_right);
}
}

#endif

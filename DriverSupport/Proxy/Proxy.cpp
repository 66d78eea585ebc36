#include "DriverSupport/Proxy.h"

#include <cstdlib>
#include <utility>

#include "DriverSupport/ConnectionStringProxyBuilder.h"
#include "DriverSupport/DSConstants.h"
#include "Support/ILogger.h"
#include "Support/vireo_string.h"
#include "vireotools.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const PROXY_CLASS = "Proxy";

        Proxy::AuthType AuthTypeFromUid(const std::string& in_uid)
        {
            return in_uid.empty() ? Proxy::NONE : Proxy::BASIC;
        }

        // The host text read as an authority from its start (after a "//"
        // when it has one); the port argument replaces any port of the text.
        Uri::Authority AuthorityFromHostText(const std::string& in_hostText, vireo_uint32 in_port)
        {
            Uri::Authority authority;
            authority.ParseAuthority(in_hostText, 0);
            authority.SetPort(in_port);
            return authority;
        }
    }

    // Literals rather than the members above: no dependency on the order of
    // initialisation between the tables.
    const std::string Proxy::ProxySchemeStrings::HTTP = "http";
    const std::string Proxy::ProxySchemeStrings::HTTPS = "https";
    const std::string Proxy::ProxySchemeStrings::SOCKS5 = "socks5";

    const std::set<Uri::Scheme> Proxy::s_supportedSchemes = { Uri::HTTP, Uri::HTTPS };

    const std::map<Uri::Scheme, std::string> Proxy::s_schemeEnumToStringsMap = {
        { Uri::HTTP, "http" }, { Uri::HTTPS, "https" }, { Uri::SOCKS5, "socks5" }
    };

    const std::map<std::string, Uri::Scheme> Proxy::s_schemeStringsToEnumsMap = {
        { "http", Uri::HTTP },       { "http:", Uri::HTTP },       { "http://", Uri::HTTP },
        { "https", Uri::HTTPS },     { "https:", Uri::HTTPS },     { "https://", Uri::HTTPS },
        { "socks5", Uri::SOCKS5 },   { "socks5:", Uri::SOCKS5 },   { "socks5://", Uri::SOCKS5 },
    };

    Uri Proxy::FromHostText(const std::string& in_hostText, vireo_uint32 in_port)
    {
        Uri uri;
        uri.SetScheme(Uri::HTTP);
        std::string scheme;
        if (GetHostTextScheme(in_hostText, scheme))
        {
            // Any known name, supported or not; others raise.
            uri.SetScheme(scheme);
        }
        uri.SetAuthority(AuthorityFromHostText(in_hostText, in_port));
        return uri;
    }

    Uri Proxy::FromScheme(Uri::Scheme in_scheme, const std::string& in_hostText,
                          vireo_uint32 in_port)
    {
        if (!IsSupportedProxyScheme(in_scheme))
        {
            const auto named = s_schemeEnumToStringsMap.find(in_scheme);
            throw Uri::UnsupportedSchemeError(
                (s_schemeEnumToStringsMap.end() == named) ? Uri::GetSchemeName(in_scheme).c_str()
                                                          : named->second.c_str());
        }
        Uri uri;
        uri.SetScheme(in_scheme);
        uri.SetAuthority(AuthorityFromHostText(in_hostText, in_port));
        return uri;
    }

    Uri Proxy::FromScheme(const std::string& in_scheme, const std::string& in_hostText,
                          vireo_uint32 in_port)
    {
        if (!IsSupportedProxyScheme(in_scheme))
        {
            throw Uri::UnsupportedSchemeError(in_scheme.c_str());
        }
        return FromScheme(s_schemeStringsToEnumsMap.at(in_scheme), in_hostText, in_port);
    }

    void Proxy::ApplyUserInfo(DSUidPwdSettings in_userInfo)
    {
        Uri::Authority authority = m_uri.GetAuthority();
        authority.SetUserInfo(std::move(in_userInfo));
        m_uri.SetAuthority(std::move(authority));
        m_authType = AuthTypeFromUid(GetUid());
    }

    Proxy::Proxy() : m_authType(NONE)
    {
        m_uri.SetScheme(Uri::HTTP);
    }

    Proxy::Proxy(const std::string& in_hostText, vireo_uint32 in_port)
        : m_uri(FromHostText(in_hostText, in_port)), m_authType(NONE)
    {
    }

    Proxy::Proxy(const std::string& in_hostText, vireo_uint32 in_port, std::string in_uid,
                 std::string in_pwd)
        : Proxy(in_hostText, in_port, DSUidPwdSettings{ std::move(in_uid), std::move(in_pwd) })
    {
    }

    Proxy::Proxy(const std::string& in_hostText, vireo_uint32 in_port,
                 DSUidPwdSettings in_userInfo)
        : m_uri(FromHostText(in_hostText, in_port)), m_authType(NONE)
    {
        ApplyUserInfo(std::move(in_userInfo));
    }

    Proxy::Proxy(Uri in_uri) : m_uri(std::move(in_uri)), m_authType(NONE)
    {
        m_authType = AuthTypeFromUid(GetUid());
    }

    Proxy::Proxy(Uri::Scheme in_scheme, const std::string& in_hostText, vireo_uint32 in_port)
        : m_uri(FromScheme(in_scheme, in_hostText, in_port)), m_authType(NONE)
    {
        m_authType = AuthTypeFromUid(GetUid());
    }

    Proxy::Proxy(Uri::Scheme in_scheme, const std::string& in_hostText, vireo_uint32 in_port,
                 std::string in_uid, std::string in_pwd)
        : Proxy(in_scheme, in_hostText, in_port,
                DSUidPwdSettings{ std::move(in_uid), std::move(in_pwd) })
    {
    }

    Proxy::Proxy(Uri::Scheme in_scheme, const std::string& in_hostText, vireo_uint32 in_port,
                 DSUidPwdSettings in_userInfo)
        : m_uri(FromScheme(in_scheme, in_hostText, in_port)), m_authType(NONE)
    {
        ApplyUserInfo(std::move(in_userInfo));
    }

    Proxy::Proxy(const std::string& in_scheme, const std::string& in_hostText,
                 vireo_uint32 in_port)
        : m_uri(FromScheme(in_scheme, in_hostText, in_port)), m_authType(NONE)
    {
    }

    Proxy::Proxy(const std::string& in_scheme, const std::string& in_hostText,
                 vireo_uint32 in_port, std::string in_uid, std::string in_pwd)
        : Proxy(in_scheme, in_hostText, in_port,
                DSUidPwdSettings{ std::move(in_uid), std::move(in_pwd) })
    {
    }

    Proxy::Proxy(const std::string& in_scheme, const std::string& in_hostText,
                 vireo_uint32 in_port, DSUidPwdSettings in_userInfo)
        : m_uri(FromScheme(in_scheme, in_hostText, in_port)), m_authType(NONE)
    {
        ApplyUserInfo(std::move(in_userInfo));
    }

    std::string Proxy::GetSchemeString() const
    {
        return Uri::GetSchemeName(GetScheme());
    }

    std::vector<std::string> Proxy::GetIgnoreListEntries() const
    {
        std::vector<std::string> pieces;
        Split(m_ignoreList, ',', pieces);
        std::vector<std::string> entries;
        for (std::string& piece : pieces)
        {
            LTrim(RTrim(piece));
            if (!piece.empty())
            {
                entries.push_back(std::move(piece));
            }
        }
        return entries;
    }

    std::string Proxy::PrettyPrint(bool in_withUserInfo) const
    {
        // The user name alone: the password must never reach a log line.
        Uri printed = m_uri;
        Uri::Authority authority = printed.GetAuthority();
        DSUidPwdSettings userInfo;
        if (in_withUserInfo && (BASIC == m_authType))
        {
            userInfo.m_uid = GetUid();
        }
        authority.SetUserInfo(std::move(userInfo));
        printed.SetAuthority(std::move(authority));
        return printed.ToString(true);
    }

    Proxy& Proxy::SetAuthType(AuthType in_authType)
    {
        m_authType = in_authType;
        return *this;
    }

    Proxy& Proxy::SetScheme(Uri::Scheme in_scheme)
    {
        m_uri.SetScheme(in_scheme);
        return *this;
    }

    Proxy& Proxy::SetScheme(const std::string& in_scheme)
    {
        const auto found = s_schemeStringsToEnumsMap.find(in_scheme);
        if (s_schemeStringsToEnumsMap.end() != found)
        {
            m_uri.SetScheme(found->second);
        }
        return *this;
    }

    Proxy& Proxy::SetHost(std::string in_host)
    {
        Uri::Authority authority = m_uri.GetAuthority();
        authority.SetHost(std::move(in_host));
        m_uri.SetAuthority(std::move(authority));
        return *this;
    }

    Proxy& Proxy::SetPort(vireo_uint32 in_port)
    {
        Uri::Authority authority = m_uri.GetAuthority();
        authority.SetPort(in_port);
        m_uri.SetAuthority(std::move(authority));
        return *this;
    }

    Proxy& Proxy::SetUid(std::string in_uid)
    {
        ApplyUserInfo(DSUidPwdSettings{ std::move(in_uid), GetPwd() });
        return *this;
    }

    Proxy& Proxy::SetPwd(std::string in_pwd)
    {
        Uri::Authority authority = m_uri.GetAuthority();
        authority.SetPwd(std::move(in_pwd));
        m_uri.SetAuthority(std::move(authority));
        return *this;
    }

    Proxy& Proxy::SetUserInfo(DSUidPwdSettings in_userInfo)
    {
        ApplyUserInfo(std::move(in_userInfo));
        return *this;
    }

    Proxy& Proxy::SetIgnoreList(std::string in_ignoreList)
    {
        m_ignoreList = std::move(in_ignoreList);
        return *this;
    }

    Proxy& Proxy::SetKrbRealm(std::string in_realm)
    {
        m_krbRealm = std::move(in_realm);
        return *this;
    }

    Proxy& Proxy::SetKrbServiceName(std::string in_serviceName)
    {
        m_krbServiceName = std::move(in_serviceName);
        return *this;
    }

    Proxy& Proxy::SetKrbHostFQDN(std::string in_hostFQDN)
    {
        m_krbHostFQDN = std::move(in_hostFQDN);
        return *this;
    }

    bool Proxy::IsSupportedProxyScheme(Uri::Scheme in_scheme)
    {
        return 0 != s_supportedSchemes.count(in_scheme);
    }

    bool Proxy::IsSupportedProxyScheme(const std::string& in_scheme)
    {
        const auto found = s_schemeStringsToEnumsMap.find(in_scheme);
        return (s_schemeStringsToEnumsMap.end() != found) && IsSupportedProxyScheme(found->second);
    }

    bool Proxy::GetHostTextScheme(const std::string& in_hostText, std::string& out_scheme)
    {
        const std::string::size_type colon = in_hostText.find(':');
        if ((in_hostText.size() <= 1) || (std::string::npos == colon))
        {
            return false;
        }
        out_scheme = in_hostText.substr(0, colon);
        return true;
    }

    std::shared_ptr<Proxy> Proxy::GetProxyFromEnvironment()
    {
        char* value = vireo_getenv("HTTP_PROXY");
        const std::string text = (nullptr == value) ? std::string() : std::string(value);
        free(value);
        if (text.empty())
        {
            return std::shared_ptr<Proxy>();
        }
        Uri uri = Uri::ParseUri(text);
        if (!IsSupportedProxyScheme(uri.GetScheme()))
        {
            throw Uri::UnsupportedSchemeError(Uri::GetSchemeName(uri.GetScheme()).c_str());
        }
        return std::make_shared<Proxy>(std::move(uri));
    }

    std::shared_ptr<Proxy> Proxy::GetDefaultSystemProxy()
    {
        return GetProxyFromEnvironment();
    }

    std::shared_ptr<Proxy> Proxy::ReadProxyConnectionSettings(
        const RURConnSettingRequestMap& in_settings, ILogger* in_logger)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, PROXY_CLASS,
                                        "ReadProxyConnectionSettings");
        const DSHttpProxyProperties& properties =
            ConnectionStringProxyBuilder::DEFAULT_PROXY_PROPERTIES;
        DSConnectionSettingProperties lookup;
        lookup.m_aliasTable[properties.m_uidKey] = { vireo_wstring(LEGACY_USERNAME) };
        lookup.m_aliasTable[properties.m_pwdKey] = { vireo_wstring(LEGACY_PASSWORD) };
        ConnectionStringProxyBuilder builder(in_logger, in_settings, properties, lookup);
        return std::shared_ptr<Proxy>(builder.Build());
    }

    bool operator==(const Proxy& in_left, const Proxy& in_right)
    {
        if (in_left.GetAuthType() != in_right.GetAuthType())
        {
            return false;
        }
        // Compared as URIs: scheme, authority, and the path and query that
        // a proxy made from a parsed URI may carry.
        return in_left.m_uri == in_right.m_uri;
    }

    bool operator!=(const Proxy& in_left, const Proxy& in_right)
    {
        return !(in_left == in_right);
    }
}
}

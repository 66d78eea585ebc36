#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverSupport/ConnectionStringProxyBuilder.h"
#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSTestHelpers.h"
#include "DriverSupport/ProxyTestHelpers.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::RUR;
using namespace Vireo::Support;
using DSTestHelpers::Pairs;
using DSTestHelpers::Settings;
using DSTestHelpers::TakeNeeded;
using ProxyTestHelpers::Describe;
using ProxyTestHelpers::Outcome;

namespace
{
    const char* const PASSWORD = "pw-Secret-42";

    const DSHttpProxyProperties& Keys()
    {
        return ConnectionStringProxyBuilder::DEFAULT_PROXY_PROPERTIES;
    }

    std::string Joined(const std::vector<std::string>& in_parts)
    {
        std::string text;
        for (const std::string& part : in_parts)
        {
            text += "[" + part + "]";
        }
        return text;
    }
}

TEST(ProxyTest, SettingsBecomeAProxyOrARefusal)
{
    const Pairs ON = { { "UseProxy", "1" }, { "ProxyHost", "gate" }, { "ProxyPort", "8080" } };
    auto with = [&](Pairs in_more)
    {
        Pairs pairs = ON;
        pairs.insert(pairs.end(), in_more.begin(), in_more.end());
        return pairs;
    };
    const struct
    {
        const char* m_name;
        Pairs m_settings;
        const char* m_outcome;
        // realm|service|fqdn|raw ignore list|entries, for a proxy.
        const char* m_extra;
        size_t m_warnings;
    } rows[] = {
        { "UseProxy absent", { { "ProxyHost", "socks5://x" } }, "null", "", 0 },
        { "UseProxy false reads nothing else", { { "UseProxy", "false" }, { "ProxyHost", "ftp://x" } },
          "null", "", 0 },
        { "host and port only", ON, "http|gate|8080|NONE||", "|||", 0 },
        { "https host text", { { "UseProxy", "TRUE" }, { "ProxyHost", "https://gate" }, { "ProxyPort", "1" } },
          "https|gate|1|NONE||", "|||", 0 },
        { "the port setting replaces the text's",
          { { "UseProxy", "1" }, { "ProxyHost", "http://u:p@gate:3128" }, { "ProxyPort", "80" } },
          "http|gate|80|NONE|u|p", "|||", 0 },
        { "a host name taken for a scheme",
          { { "UseProxy", "1" }, { "ProxyHost", "gate:3128" }, { "ProxyPort", "3128" } },
          "DSUnsupportedProxySchemeError(ProxyHost,gate)", "", 0 },
        { "SOCKS5 is refused",
          { { "UseProxy", "1" }, { "ProxyHost", "socks5://gate" }, { "ProxyPort", "1080" } },
          "DSUnsupportedProxySchemeError(ProxyHost,socks5)", "", 0 },
        { "ftp is refused", { { "UseProxy", "1" }, { "ProxyHost", "ftp://gate" }, { "ProxyPort", "21" } },
          "DSUnsupportedProxySchemeError(ProxyHost,ftp)", "", 0 },
        { "port out of range", { { "UseProxy", "1" }, { "ProxyHost", "gate" }, { "ProxyPort", "70000" } },
          "DSSettingNotInRange(ProxyPort,70000,1,65535)", "", 0 },
        { "port 0", { { "UseProxy", "1" }, { "ProxyHost", "gate" }, { "ProxyPort", "0" } },
          "DSSettingNotInRange(ProxyPort,0,1,65535)", "", 0 },
        { "host missing", { { "UseProxy", "1" }, { "ProxyPort", "1" } },
          "RURReqSettingNotFound(ProxyHost)", "", 0 },
        { "empty host", { { "UseProxy", "1" }, { "ProxyHost", "" }, { "ProxyPort", "1" } },
          "ParseException:Host cannot be empty.", "", 0 },
        { "auth 0 reads no credentials", with({ { "ProxyAuthType", "0" }, { "ProxyUID", "alice" } }),
          "http|gate|8080|NONE||", "|||", 0 },
        { "auth 1, empty user name", with({ { "ProxyAuthType", "1" }, { "ProxyUID", "" } }),
          "http|gate|8080|NONE||", "|||", 0 },
        { "auth 1", with({ { "ProxyAuthType", "1" }, { "ProxyUID", "alice" }, { "ProxyPWD", PASSWORD } }),
          "http|gate|8080|BASIC|alice|pw-Secret-42", "|||", 0 },
        { "auth 1, legacy names are no keys here",
          with({ { "ProxyAuthType", "1" }, { "ProxyUsername", "alice" } }), "http|gate|8080|NONE||",
          "|||", 0 },
        { "auth 2 defaults", with({ { "ProxyAuthType", "2" } }), "http|gate|8080|KERBEROS||",
          "|HTTP|_HOST|", 0 },
        { "auth 2 set",
          with({ { "ProxyAuthType", "2" },
                 { "ProxyKrbRealm", "EXAMPLE.COM" },
                 { "ProxyKrbServiceName", "proxy" },
                 { "ProxyKrbHostFQDN", "gate.example.com" } }),
          "http|gate|8080|KERBEROS||", "EXAMPLE.COM|proxy|gate.example.com|", 0 },
        { "unknown auth type", with({ { "ProxyAuthType", "7" }, { "ProxyUID", "alice" } }),
          "DSSettingNotInRange(ProxyAuthType,7,0,2)", "", 0 },
        { "auth type no number", with({ { "ProxyAuthType", "basic" } }),
          "DSSettingNotInRange(ProxyAuthType,basic,0,2)", "", 0 },
        { "empty auth type", with({ { "ProxyAuthType", "" } }), "http|gate|8080|NONE||", "|||", 0 },
        { "ignore list", with({ { "ProxyIgnoreList", " a.example, ,b ,,*.c.example " } }),
          "http|gate|8080|NONE||", "||| a.example, ,b ,,*.c.example |[a.example][b][*.c.example]",
          0 },
    };
    std::vector<std::string> allRecords;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ExceptionTestFakes::FakeLogger logger(LOG_TRACE);
        std::shared_ptr<Proxy> proxy;
        EXPECT_EQ(row.m_outcome, Outcome([&] {
                      proxy = DSConnectionUtils::ReadHttpProxySettings(
                          Settings(row.m_settings), &logger, Keys(), DSConnectionSettingProperties());
                      return proxy;
                  }));
        if (proxy)
        {
            const std::string raw = proxy->GetIgnoreList();
            std::string extra = proxy->GetKrbRealm() + "|" + proxy->GetKrbServiceName() + "|" +
                                proxy->GetKrbHostFQDN() + "|" + raw;
            if (!raw.empty())
            {
                extra += "|" + Joined(proxy->GetIgnoreListEntries());
            }
            EXPECT_EQ(row.m_extra, extra);
        }
        size_t warnings = 0;
        for (const std::string& record : logger.m_calls)
        {
            if (0 == record.compare(0, 11, "LogWarning:"))
            {
                ++warnings;
            }
            allRecords.push_back(record);
        }
        EXPECT_EQ(row.m_warnings, warnings);
    }
    ASSERT_FALSE(allRecords.empty());
    for (const std::string& record : allRecords)
    {
        EXPECT_EQ(std::string::npos, record.find(PASSWORD)) << record;
    }
}

TEST(ProxyTest, PlainSettingsFormReadsOnlyHostPortAndCredentials)
{
    const struct
    {
        const char* m_name;
        Pairs m_settings;
        // useProxy|host|port|auth|uid|pwd, or the error.
        const char* m_outcome;
    } rows[] = {
        { "absent keeps the caller's values", { { "ProxyHost", "x" } }, "0|keep|7|NONE|keep|" },
        // No "ProxyUID": the caller's user name stays, and counts.
        { "host text kept raw",
          { { "UseProxy", "1" }, { "ProxyHost", "http://u@gate" }, { "ProxyPort", "80" } },
          "1|http://u@gate|80|BASIC|keep|" },
        { "credentials whatever the auth type",
          { { "UseProxy", "1" },
            { "ProxyHost", "gate" },
            { "ProxyPort", "80" },
            { "ProxyAuthType", "2" },
            { "ProxyUID", "alice" },
            { "ProxyPWD", PASSWORD } },
          "1|gate|80|BASIC|alice|pw-Secret-42" },
        { "SOCKS5 refused", { { "UseProxy", "1" }, { "ProxyHost", "socks5://g" }, { "ProxyPort", "1" } },
          "DSUnsupportedProxySchemeError(ProxyHost,socks5)" },
        { "port required", { { "UseProxy", "1" }, { "ProxyHost", "gate" } },
          "RURReqSettingNotFound(ProxyPort)" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DSHttpProxySettings out;
        out.m_host = "keep";
        out.m_port = 7;
        out.m_uid = "keep";
        std::string outcome = Outcome([&] {
            DSConnectionUtils::ReadHttpProxySettings(out, Settings(row.m_settings), nullptr, Keys(),
                                                     DSConnectionSettingProperties());
            return std::shared_ptr<Proxy>();
        });
        if ("null" == outcome)
        {
            static const char* const AUTH[] = { "NONE", "BASIC", "KERBEROS" };
            outcome = std::string(out.m_useProxy ? "1|" : "0|") + out.m_host + "|" +
                      std::to_string(out.m_port) + "|" + AUTH[out.m_authType] + "|" + out.m_uid +
                      "|" + out.m_pwd;
        }
        EXPECT_EQ(row.m_outcome, outcome);
    }
}

TEST(ProxyTest, BrowseConnectListsTheProxyKeys)
{
    const struct
    {
        const char* m_name;
        Pairs m_settings;
        const char* m_needed;
    } rows[] = {
        { "UseProxy absent", {}, "UseProxy:optional" },
        { "UseProxy false", { { "UseProxy", "0" } }, "" },
        { "UseProxy true", { { "UseProxy", "1" } },
          "ProxyHost:required,ProxyPort:required,ProxyPWD:optional,ProxyUID:optional" },
        // The caller's alias serves host and port, never the credentials.
        { "credentials without the caller's aliases",
          { { "UseProxy", "1" }, { "ProxyServer", "g" }, { "ProxyPort", "1" }, { "ProxyUsername", "u" } },
          "ProxyHost:optional,ProxyPWD:optional,ProxyUID:optional" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DSConnectionSettingProperties lookup;
        lookup.m_aliasTable[vireo_wstring(L"ProxyHost")] = { vireo_wstring(L"ProxyServer") };
        lookup.m_aliasTable[vireo_wstring(L"ProxyUID")] = { vireo_wstring(L"ProxyUsername") };
        RURConnSettingResponseMap needed;
        DSConnectionUtils::UpdateHttpProxyConnectionSettings(Settings(row.m_settings), needed,
                                                             nullptr, Keys(), lookup);
        EXPECT_EQ(row.m_needed, TakeNeeded(needed));
    }
}

TEST(ProxyTest, LegacyNamesAndTheBuiltInKeySet)
{
    const struct
    {
        const char* m_name;
        Pairs m_settings;
        const char* m_outcome;
    } rows[] = {
        { "legacy names",
          { { "UseProxy", "1" },
            { "ProxyHost", "gate" },
            { "ProxyPort", "3128" },
            { "ProxyAuthType", "1" },
            { "ProxyUsername", "alice" },
            { "ProxyPassword", PASSWORD } },
          "http|gate|3128|BASIC|alice|pw-Secret-42" },
        { "no key material for an obfuscated password",
          { { "UseProxy", "1" },
            { "ProxyHost", "gate" },
            { "ProxyPort", "3128" },
            { "ProxyAuthType", "1" },
            { "ProxyUID", "alice" },
            { "ProxyEncryptedPWD", "0A1B" } },
          "DSOpenSSLDecryptKeyMissingErr()" },
        { "off", {}, "null" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_outcome, Outcome([&] {
                      return Proxy::ReadProxyConnectionSettings(Settings(row.m_settings), nullptr);
                  }));
    }
    // The built-in encryption properties are a valid pair: no marker, mode 1.
    EXPECT_FALSE(ConnectionStringProxyBuilder::DEFAULT_ENCRYPTION_PROPERTIES.m_usePrefix);
    EXPECT_EQ(nullptr, Keys().m_encryptionProperties.m_key);
}

TEST(ProxyTest, ConstructorsFollowTheHostTextAndSchemeRules)
{
    typedef std::shared_ptr<Proxy> P;
    const struct
    {
        const char* m_name;
        std::function<P()> m_make;
        const char* m_outcome;
    } rows[] = {
        { "default", [] { return std::make_shared<Proxy>(); }, "http||0|NONE||" },
        { "host and port", [] { return std::make_shared<Proxy>("gate", 80); }, "http|gate|80|NONE||" },
        { "credentials of the text, auth untouched",
          [] { return std::make_shared<Proxy>("http://u:p@gate:3128", 80); }, "http|gate|80|NONE|u|p" },
        { "name taken for a scheme", [] { return std::make_shared<Proxy>("gate:3128", 80); },
          "UnsupportedSchemeError:gate" },
        { "user info without a scheme", [] { return std::make_shared<Proxy>("u:p@gate", 80); },
          "UnsupportedSchemeError:u" },
        { "known scheme of the text is not checked",
          [] { return std::make_shared<Proxy>("socks5://gate", 80); }, "socks5|gate|80|NONE||" },
        { "argument credentials replace the text's",
          [] { return std::make_shared<Proxy>("http://u:p@gate", 80, "a", "b"); },
          "http|gate|80|BASIC|a|b" },
        { "empty user name", [] { return std::make_shared<Proxy>("gate", 80, "", "b"); },
          "http|gate|80|NONE||b" },
        { "settings", [] { return std::make_shared<Proxy>("gate", 80, DSUidPwdSettings{ "a", "" }); },
          "http|gate|80|BASIC|a|" },
        { "from a URI", [] { return std::make_shared<Proxy>(Uri::ParseUri("https://u@h:1/p")); },
          "https|h|1|BASIC|u|" },
        { "enumerator SOCKS5", [] { return std::make_shared<Proxy>(Uri::SOCKS5, "p", 1080); },
          "UnsupportedSchemeError:socks5" },
        { "enumerator NONE", [] { return std::make_shared<Proxy>(Uri::NONE, "p", 1); },
          "UnsupportedSchemeError:" },
        { "enumerator skips the text's scheme",
          [] { return std::make_shared<Proxy>(Uri::HTTPS, "http://u@p:9", 1); }, "https|p|1|BASIC|u|" },
        { "enumerator with credentials",
          [] { return std::make_shared<Proxy>(Uri::HTTP, "p", 1, "", "x"); }, "http|p|1|NONE||x" },
        { "scheme text with '://'",
          [] { return std::make_shared<Proxy>("http://", "p", 80, "u", "pw"); }, "http|p|80|BASIC|u|pw" },
        { "scheme text alone, auth untouched",
          [] { return std::make_shared<Proxy>("https:", "u@p", 80); }, "https|p|80|NONE|u|" },
        { "scheme text with settings",
          [] { return std::make_shared<Proxy>("https", "p", 80, DSUidPwdSettings{ "u", "" }); },
          "https|p|80|BASIC|u|" },
        { "scheme text socks5", [] { return std::make_shared<Proxy>("socks5", "p", 80); },
          "UnsupportedSchemeError:socks5" },
        { "scheme text is case-sensitive", [] { return std::make_shared<Proxy>("HTTP", "p", 80); },
          "UnsupportedSchemeError:HTTP" },
        { "empty host", [] { return std::make_shared<Proxy>("", 80); },
          "ParseException:Host cannot be empty." },
        { "port of the text not a number", [] { return std::make_shared<Proxy>("http://g:abc", 80); },
          "invalid_argument:stoul" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_outcome, Outcome(row.m_make));
    }
}

TEST(ProxyTest, SettersSchemesEqualityAndPrinting)
{
    Proxy proxy("gate", 8080);
    EXPECT_EQ(Proxy::NONE, proxy.GetAuthType());
    proxy.SetPwd("p");
    EXPECT_EQ(Proxy::NONE, proxy.GetAuthType());
    proxy.SetUid("u");
    EXPECT_EQ(Proxy::BASIC, proxy.GetAuthType());
    EXPECT_EQ("p", proxy.GetPwd());
    proxy.SetAuthType(Proxy::KERBEROS).SetHost("h").SetPort(1).SetScheme(Uri::SOCKS5);
    EXPECT_EQ(Proxy::KERBEROS, proxy.GetAuthType());
    proxy.SetUserInfo(DSUidPwdSettings());
    EXPECT_EQ(Proxy::NONE, proxy.GetAuthType());
    EXPECT_EQ("socks5|h|1|NONE||", Describe(&proxy));
    proxy.SetScheme(std::string("HTTP"));
    EXPECT_EQ(Uri::SOCKS5, proxy.GetScheme()) << "an unknown text changes nothing";
    proxy.SetScheme(std::string("https://"));
    EXPECT_EQ(Uri::HTTPS, proxy.GetScheme());

    const struct
    {
        const char* m_text;
        bool m_supported;
    } schemes[] = { { "https://", true }, { "http", true }, { "http:", true }, { "socks5", false },
                    { "socks5://", false }, { "HTTP", false }, { "ftp", false }, { "", false } };
    for (const auto& row : schemes)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_supported, Proxy::IsSupportedProxyScheme(std::string(row.m_text)));
    }
    EXPECT_FALSE(Proxy::IsSupportedProxyScheme(Uri::NONE));
    EXPECT_TRUE(Proxy::IsSupportedProxyScheme(Uri::HTTP));

    // Ignore list, Kerberos fields and fragment take no part; auth type does.
    const Proxy base("gate", 80, "u", "p");
    Proxy other = base;
    other.SetIgnoreList("x").SetKrbRealm("R").SetKrbServiceName("S").SetKrbHostFQDN("F");
    EXPECT_TRUE(base == other);
    EXPECT_TRUE(Proxy(Uri::ParseUri("http://h#a")) == Proxy(Uri::ParseUri("http://h#b")));
    EXPECT_TRUE(base != Proxy(base).SetAuthType(Proxy::KERBEROS));
    EXPECT_TRUE(base != Proxy(base).SetPwd("q"));

    Proxy printed("h", 8080, "u", PASSWORD);
    EXPECT_EQ("http://u@h:8080", printed.PrettyPrint(true));
    EXPECT_EQ("http://h:8080", printed.PrettyPrint(false));
    printed.SetAuthType(Proxy::NONE);
    EXPECT_EQ("http://h:8080", printed.PrettyPrint(true));
    EXPECT_EQ("https://h/p?a=1", Proxy(Uri::ParseUri("https://h/p?a=1")).PrettyPrint(true));
    EXPECT_EQ("http", Proxy().GetSchemeString());
}

/*
 * Checks how the TLS settings of a connection are read, reported and shared. SslErrorOf turns a
 * thrown ErrorException into one line and Changed lists what is set in a DSSSLSettings, so a table
 * row can state a whole outcome as text. The tests go from the minimum-version text and its
 * OpenSSL options, through the errors for a failed connect, to reading full connection settings
 * and listing the keys still needed. The SSL 2 and 3 switch and the revocation list cache are
 * process-wide: a scope guard restores the first, and the test that fills the second empties it
 * again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include "DriverSupport/DSCommonSSLUtils.h"
#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSConstants.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/DSSSLProperties.h"
#include "DriverSupport/DSSSLSettings.h"
#include "DriverSupport/DSTestHelpers.h"
#include "Support/CriticalSectionLock.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::RUR;
using namespace Vireo::Support;
using DSTestHelpers::Pairs;
using DSTestHelpers::Settings;
using DSTestHelpers::TakeNeeded;

namespace DSSslTestHelpers
{
    // Sets the process-wide SSL 2 and 3 switch for a scope.
    class AllowSsl2AndSsl3
    {
    public:
        // The old value is read in the initializer, before the body overwrites it. Give each guard
        // a name: an unnamed one would be destroyed at the end of its statement and undo the
        // switch at once.
        explicit AllowSsl2AndSsl3(bool in_allow) : m_saved(DSCommonSSLUtils::IsAllowSsl2AndSsl3())
        {
            DSCommonSSLUtils::SetAllowSsl2AndSsl3(in_allow);
        }

        ~AllowSsl2AndSsl3() { DSCommonSSLUtils::SetAllowSsl2AndSsl3(m_saved); }

    private:
        bool m_saved;
    };

    // "key(param,...)@component" of the ErrorException the call raised, ""
    // when none.
    std::string SslErrorOf(const std::function<void()>& in_call)
    {
        try
        {
            in_call();
        }
        catch (const ErrorException& e)
        {
            // The state is checked for keys that begin with DS alone. RURReqSettingNotFound, which
            // one two-way row expects, comes through here without that check.
            if (0 == e.GetMessageKeyOrText().GetAsUTF8().find("DS"))
            {
                EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            }
            return DSTestHelpers::ErrorText(e) + "@" + std::to_string(e.GetComponentId());
        }
        return std::string();
    }

    // What a read changed against a fresh record, in field order; the
    // driver folder shows as "<dir>/".
    std::string Changed(const DSSSLSettings& in_settings)
    {
        // Only the minimum version is compared with this record. Paths show when not empty and
        // flags when true, which amounts to the same as long as a new record has them empty and
        // false; the rows that expect an empty text depend on that.
        const DSSSLSettings fresh;
        std::string text;
        auto add = [&](const std::string& in_item) { text += (text.empty() ? "" : ",") + in_item; };
        auto path = [&](const char* in_name, const std::string& in_value) {
            if (!in_value.empty())
            {
                std::string value = in_value;
                const std::string dir = DSProductHelper::GetDirectoryPath().GetAsUTF8();
                // The folder's text is taken to end in a separator, which the replacement puts
                // back as a slash. With the folder /x/, the path /x/cacerts.pem loses its first
                // three characters, so the expected strings do not depend on where the tests run.
                if (0 == value.find(dir))
                {
                    value = "<dir>/" + value.substr(dir.size());
                }
                add(std::string(in_name) + "=" + value);
            }
        };
        path("trusted", in_settings.m_trustedCertsPath);
        path("cert", in_settings.m_clientCertPath);
        path("key", in_settings.m_clientPrivateKeyPath);
        path("keyPwd", in_settings.m_clientPrivateKeyPwd);
        // The number is the enum value, so a minimum of 1.3 shows as min=3 and 1.0 as min=0. The
        // default, TLS 1.2, is not shown.
        if (fresh.m_minTlsVersion != in_settings.m_minTlsVersion)
        {
            add("min=" + std::to_string(static_cast<int>(in_settings.m_minTlsVersion)));
        }
        if (in_settings.m_proxy)
        {
            add("proxy=" + in_settings.m_proxy->GetHost());
        }
        // The order here fixes the order of names in the expected strings; a new flag has to take
        // the same place in both.
        const struct
        {
            const char* m_name;
            bool m_value;
        } flags[] = {
            { "crlCache", in_settings.m_enableCrlCache },
            { "ssl", in_settings.m_isSslEnabled },
            { "twoWay", in_settings.m_isTwoWaySsl },
            { "invalidCA", in_settings.m_allowInvalidCaCert },
            { "selfSigned", in_settings.m_allowSelfSignedServerCert },
            { "alwaysSelfSigned", in_settings.m_systemTrustStoreAlwaysAllowsSelfSigned },
            { "cnMismatch", in_settings.m_allowHostNameCnMismatch },
            { "systemStore", in_settings.m_useSystemTrustStore },
            { "wincrypt", in_settings.m_useWincrypt },
            { "revocation", in_settings.m_checkCertRevocation },
            { "undetermined", in_settings.m_acceptUndeterminedRevocation },
            { "missingCRL", in_settings.m_allowMissingCrlDistributionPoints },
            { "standardized", in_settings.m_enableErrorMessageStandardization },
            { "detailed", in_settings.m_allowDetailedSslErrorMessages },
            { "newErrors", in_settings.m_allowSslNewErrorMessage },
        };
        for (const auto& flag : flags)
        {
            if (flag.m_value)
            {
                add(flag.m_name);
            }
        }
        if ((nullptr != in_settings.m_crlCacheLock) && (nullptr != in_settings.m_crlCache))
        {
            add("cache");
        }
        return text;
    }

    const vireo_wstring OLD_PREFIX(L"Old");

    DSEncryptionProperties NoEncryption()
    {
        return DSEncryptionProperties("", "_", "_", nullptr, nullptr, 0, 0, false, true);
    }
}

using namespace DSSslTestHelpers;

TEST(DSCommonSSLUtils, MinTlsTextsGiveTheVersionTheCanonicalTextAndTheOptions)
{
    // decltype does not evaluate its operand, so the null context is never used; only the return
    // types are compared.
    static_assert(std::is_same<decltype(DSCommonSSLUtils::GetSSslProtocolVersionRestrictionFlag(
                                   DSMinTLSVersion())),
                               decltype(SSL_CTX_set_options(nullptr, 0))>::value,
                  "the options come in the type OpenSSL takes them");
    // Marks a row whose text leaves the version alone. Zero would not do, since it is the value of
    // TLS 1.0.
    const int KEPT = -1;
    // Parsing and rectifying treat unknown text differently: 1.4 leaves the version at its
    // starting TLS 1.1 but is rewritten as 1.2. The options follow the parsed version, which is
    // why such rows expect the TLS 1.1 mask beside the text 1.2.
    const struct
    {
        const char* m_text;
        int m_version; // KEPT: the starting TLS 1.1 stays
        const char* m_rectified;
        const char* m_rectifiedWithSsl3;
        // Each higher minimum adds the bit that bars one more version: 0x02000000 bars SSL 3,
        // 0x06000000 also TLS 1.0, 0x16000000 also TLS 1.1 and 0x1E000000 also TLS 1.2. The bits
        // are not in version order: TLS 1.1 has 0x10000000 and TLS 1.2 has 0x08000000.
        std::uint64_t m_options;
        // The switch changes the options of the unrestricted row alone, where the SSL 3 bit goes
        // and nothing is barred. A minimum of TLS 1.0 keeps that bit either way.
        std::uint64_t m_optionsWithSsl3;
    } rows[] = {
        { " 1.3 ", DSMinTLSVersion::TLS_1_3, "1.3", "1.3", 0x1E000000, 0x1E000000 },
        { "TLS1.2", KEPT, "1.2", "1.2", 0x06000000, 0x06000000 },
        { "Unrestricted", DSMinTLSVersion::UNRESTRICTED, "1.2", "unrestricted", 0x02000000, 0 },
        { "0", DSMinTLSVersion::TLS_1_0, "1.0", "1.0", 0x02000000, 0x02000000 },
        { "1.0", DSMinTLSVersion::TLS_1_0, "1.0", "1.0", 0x02000000, 0x02000000 },
        { "1", DSMinTLSVersion::TLS_1_1, "1.1", "1.1", 0x06000000, 0x06000000 },
        { "\t2", DSMinTLSVersion::TLS_1_2, "1.2", "1.2", 0x16000000, 0x16000000 },
        { "3", DSMinTLSVersion::TLS_1_3, "1.3", "1.3", 0x1E000000, 0x1E000000 },
        { "", KEPT, "1.2", "1.2", 0x06000000, 0x06000000 },
        { "1.4", KEPT, "1.2", "1.2", 0x06000000, 0x06000000 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string("\"") + row.m_text + "\"");
        // Starts at TLS 1.1, not the default 1.2, so a parse that reset the version to the default
        // on unknown text would show.
        DSMinTLSVersion version(DSMinTLSVersion::TLS_1_1);
        DSCommonSSLUtils::ParseMinTlsVersion(vireo_wstring(row.m_text), version);
        EXPECT_EQ((KEPT == row.m_version) ? DSMinTLSVersion::TLS_1_1 : row.m_version, version);
        for (bool allow : { false, true })
        {
            SCOPED_TRACE(allow ? "SSL 2 and 3 allowed" : "SSL 2 and 3 not allowed");
            AllowSsl2AndSsl3 scope(allow);
            vireo_wstring text(row.m_text);
            DSCommonSSLUtils::RectifyMinTlsString(text);
            EXPECT_EQ(allow ? row.m_rectifiedWithSsl3 : row.m_rectified, text.GetAsUTF8());
            EXPECT_EQ(allow ? row.m_optionsWithSsl3 : row.m_options,
                      DSCommonSSLUtils::GetSSslProtocolVersionRestrictionFlag(version));
        }
    }
    // The table's masks are OpenSSL's own constants.
    EXPECT_EQ(SSL_OP_NO_SSLv3 | SSL_OP_NO_TLSv1 | SSL_OP_NO_TLSv1_1 | SSL_OP_NO_TLSv1_2,
              DSCommonSSLUtils::GetSSslProtocolVersionRestrictionFlag(DSMinTLSVersion::TLS_1_3));
    EXPECT_EQ("1.2", DSCommonSSLUtils::GetDefaultMinTlsStr().GetAsUTF8());
    EXPECT_EQ(DSMinTLSVersion::TLS_1_2, DSMinTLSVersion()) << "a new minimum";
    // Also fails if a guard in the loop above left the switch on.
    EXPECT_FALSE(DSCommonSSLUtils::IsAllowSsl2AndSsl3()) << "not allowed until set";
}

TEST(DSCommonSSLUtils, StandardizedConnectErrorsNameTheMinimum)
{
    // The switch decides between the two unrestricted errors: on, the server is reported as not
    // speaking SSL; off, SSL 2 and 3 are reported as not allowed. With a real minimum the error
    // names that minimum, as the TLS 1.2 row shows with the switch on.
    const struct
    {
        int m_version;
        bool m_allowSsl3;
        const char* m_error;
    } rows[] = {
        { DSMinTLSVersion::TLS_1_0, false, "DSSslConnectErrorLowerThanMinTls(TLS 1.0)@101" },
        { DSMinTLSVersion::TLS_1_1, false, "DSSslConnectErrorLowerThanMinTls(TLS 1.1)@101" },
        { DSMinTLSVersion::TLS_1_2, true, "DSSslConnectErrorLowerThanMinTls(TLS 1.2)@101" },
        { DSMinTLSVersion::TLS_1_3, false, "DSSslConnectErrorLowerThanMinTls(TLS 1.3)@101" },
        { DSMinTLSVersion::UNRESTRICTED, true, "DSSslConnectionToNonSslServerError()@101" },
        { DSMinTLSVersion::UNRESTRICTED, false, "DSSslConnectErrorSsl2AndSsl3NotAllowed()@101" },
        { 7, false, "DSSslConnectErrorLowerThanMinTls(Internal TLS version 7)@101" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_error);
        AllowSsl2AndSsl3 scope(row.m_allowSsl3);
        const DSMinTLSVersion version(static_cast<DSMinTLSVersion::Value>(row.m_version));
        EXPECT_EQ(row.m_error, SslErrorOf([&] {
                      DSCommonSSLUtils::ThrowStandardizedSslConnectError(version, 101);
                  }));
    }
    DSSSLSettings settings;
    settings.m_minTlsVersion = DSMinTLSVersion::TLS_1_1;
    EXPECT_EQ("DSSslConnectErrorLowerThanMinTls(TLS 1.1)@110",
              SslErrorOf([&] { DSCommonSSLUtils::ThrowStandardizedSslConnectError(settings); }));
}

TEST(DSCommonSSLUtils, ARecordedVerificationFailureRaisesOpenSslsText)
{
    DSSSLSettings settings;
    auto check = [&] { DSCommonSSLUtils::CheckAndThrowDetailedSSLErrorException(settings); };
    EXPECT_EQ("", SslErrorOf(check)) << "nothing recorded";
    settings.m_certVerifyResult = X509_V_ERR_CERT_HAS_EXPIRED;
    EXPECT_EQ("DSSslErrorMessage(certificate has expired)@110", SslErrorOf(check));
}

TEST(DSCommonSSLUtils, TheSettingsIndexCarriesDataOnATlsConnection)
{
    // The index has to stay the same between calls: data stored on a connection under one index
    // cannot be found under another.
    const int index = DSCommonSSLUtils::GetSslSettingsUserDataIdx();
    EXPECT_LE(0, index);
    EXPECT_EQ(index, DSCommonSSLUtils::GetSslSettingsUserDataIdx()) << "made once";
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    ASSERT_NE(nullptr, context);
    SSL* connection = SSL_new(context);
    ASSERT_NE(nullptr, connection);
    DSSSLSettings settings;
    // OpenSSL stores just the pointer, so the settings must outlive their use through the
    // connection; here the connection is freed while they are still in scope.
    EXPECT_EQ(1, SSL_set_ex_data(connection, index, &settings));
    EXPECT_EQ(&settings, SSL_get_ex_data(connection, index));
    SSL_free(connection);
    SSL_CTX_free(context);
}

TEST(DSConnectionUtilsSsl, ReadsTheTlsKeysInOrderAndOnlyWhereTheyApply)
{
    // Selects what the loop below passes. Both two-way values allow client certificates and differ
    // in whether the client-key properties are given; BUILT_IN allows none and adds no prefix or
    // proxy.
    enum Properties
    {
        BUILT_IN,
        TWO_WAY_NO_KEY_KEYS,
        TWO_WAY,
        PREFIXED,
        WITH_PROXY
    };
    // Several rows pass a key that must have no effect: TrustedCerts with the system store,
    // EnableCRLCache while wincrypt is on, AcceptUndeterminedRevocation without
    // CheckCertRevocation. Its absence from the expected text is the check.
    const struct
    {
        const char* m_name;
        // In the prefixed row TqMin_TLS is 1.0 and the bare Min_TLS is 1.3; the result min=0 shows
        // that the prefixed name is the one read. OldTrustedCerts is taken through the alias,
        // while OldSSL alone leaves TLS off.
        Pairs m_settings;
        Properties m_properties;
        bool m_isForced;
        // Also compared after an error, when it shows how far the read got. Both failing two-way
        // rows have twoWay but no cache, so the cache is attached after the client key is dealt
        // with. The row without ClientCert does not show the key it was given, so the missing
        // certificate stops the read before the key is stored.
        const char* m_changed;
        const char* m_error;
    } rows[] = {
        { "SSL absent: nothing else is read",
          { { "AllowSelfSignedServerCert", "1" }, { "Min_TLS", "1.3" } }, BUILT_IN, false, "", "" },
        { "SSL off", { { "SSL", "0" }, { "UseSystemTrustStore", "1" } }, BUILT_IN, false, "", "" },
        { "SSL forced, the defaults", {}, BUILT_IN, true, "trusted=<dir>/cacerts.pem,ssl,cache", "" },
        { "empty TrustedCerts", { { "ssl", "TRUE" }, { "TrustedCerts", "" } }, BUILT_IN, false,
          "trusted=<dir>/cacerts.pem,ssl,cache", "" },
        { "own CA file, switches, minimum",
          { { "SSL", "1" },
            { "TrustedCerts", "/etc/ca.pem" },
            { "AllowHostNameCNMismatch", "true" },
            { "AllowInvalidCACert", "1" },
            { "AcceptUndeterminedRevocation", "1" },
            { "AllowMissingCRLDistributionPoints", "1" },
            { "AllowDetailedSSLErrorMessages", "yes" },
            { "AllowSSlNewErrorMessage", "1" },
            { "EnableErrorMessageStandardization", "1" },
            { "Min_TLS", " 1.3 " } },
          BUILT_IN, false,
          "trusted=/etc/ca.pem,min=3,ssl,invalidCA,cnMismatch,missingCRL,standardized,detailed,newErrors,"
          "cache",
          "" },
        { "undetermined revocation with revocation checks",
          { { "SSL", "1" }, { "CheckCertRevocation", "1" }, { "AcceptUndeterminedRevocation", "1" } },
          BUILT_IN, false, "trusted=<dir>/cacerts.pem,ssl,revocation,undetermined,cache", "" },
        { "system store always allows self-signed",
          { { "SSL", "1" },
            { "UseSystemTrustStore", "true" },
            { "IsSystemTrustStoreAlwaysAllowSelfSigned", "1" },
            { "AllowSelfSignedServerCert", "0" },
            { "TrustedCerts", "/etc/ca.pem" },
            { "EnableCRLCache", "1" } },
          BUILT_IN, false, "ssl,selfSigned,alwaysSelfSigned,systemStore,wincrypt,cache", "" },
        { "system store without the default wincrypt",
          { { "SSL", "1" },
            { "UseSystemTrustStore", "1" },
            { "UseWincrypt", "0" },
            { "EnableCRLCache", "1" } },
          BUILT_IN, false, "crlCache,ssl,systemStore,cache", "" },
        { "unknown Min_TLS keeps the minimum", { { "SSL", "1" }, { "Min_TLS", "TLS1.2" } },
          BUILT_IN, false, "trusted=<dir>/cacerts.pem,ssl,cache", "" },
        { "two-way TLS not allowed", { { "SSL", "1" }, { "TwoWaySSL", "1" } }, BUILT_IN, false,
          "trusted=<dir>/cacerts.pem,ssl,cache", "" },
        { "two-way without client-key properties", { { "SSL", "1" }, { "TwoWaySSL", "1" } },
          TWO_WAY_NO_KEY_KEYS, false, "trusted=<dir>/cacerts.pem,ssl,twoWay",
          "DSClientPrivateKeyPropsNeededError()@110" },
        { "two-way without ClientCert",
          { { "SSL", "1" }, { "TwoWaySSL", "1" }, { "ClientPrivateKey", "k.pem" } }, TWO_WAY,
          false, "trusted=<dir>/cacerts.pem,ssl,twoWay", "RURReqSettingNotFound(ClientCert)@2" },
        { "two-way",
          { { "SSL", "1" },
            { "TwoWaySSL", "1" },
            { "ClientCert", "c.pem" },
            { "ClientPrivateKey", "k.pem" },
            { "ClientPrivateKeyPWD", "pw" } },
          TWO_WAY, false, "trusted=<dir>/cacerts.pem,cert=c.pem,key=k.pem,keyPwd=pw,ssl,twoWay,cache",
          "" },
        { "prefixed keys and aliases; none for SSL",
          { { "TqSSL", "1" },
            { "OldAllowHostNameCNMismatch", "1" },
            { "TqMin_TLS", "1.0" },
            { "Min_TLS", "1.3" },
            { "OldTrustedCerts", "/old.pem" } },
          PREFIXED, false, "trusted=/old.pem,min=0,ssl,cnMismatch,cache", "" },
        { "the alias does not stand in for SSL", { { "OldSSL", "1" } }, PREFIXED, false, "", "" },
        { "proxy", { { "SSL", "1" }, { "UseProxy", "1" }, { "ProxyHost", "px" }, { "ProxyPort", "8080" } },
          WITH_PROXY, false, "trusted=<dir>/cacerts.pem,proxy=px,ssl,cache", "" },
    };
    const DSUidPwdProperties clientKey(NoEncryption(), vireo_wstring(L"ClientPrivateKey"),
                                       vireo_wstring(L"ClientPrivateKeyPWD"),
                                       vireo_wstring(L"ClientPrivateKeyEncryptedPWD"), false,
                                       vireo_wstring(L""), nullptr);
    const DSHttpProxyProperties proxy(NoEncryption());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DSSSLProperties properties;
        properties.m_isTwoWaySslAllowed =
            (TWO_WAY == row.m_properties) || (TWO_WAY_NO_KEY_KEYS == row.m_properties);
        // With two-way TLS allowed and TwoWaySSL on, a null here ends in
        // DSClientPrivateKeyPropsNeededError.
        properties.m_clientKeyProperties = (TWO_WAY == row.m_properties) ? &clientKey : nullptr;
        if (PREFIXED == row.m_properties)
        {
            properties.m_keyPrefix = vireo_wstring(L"Tq");
            properties.m_aliasKeyPrefix = &OLD_PREFIX;
        }
        DSSSLSettings out;
        const RURConnSettingRequestMap settings = Settings(row.m_settings);
        // This comparison has to come before the one on Changed, because the read runs inside it
        // and fills out.
        EXPECT_EQ(row.m_error, SslErrorOf([&] {
                      DSConnectionUtils::ReadSslConnectionSettings(
                          settings, out, nullptr, properties, row.m_isForced,
                          DSConnectionSettingProperties(),
                          (WITH_PROXY == row.m_properties) ? &proxy : nullptr);
                  }));
        EXPECT_EQ(row.m_changed, Changed(out));
    }

    // The built-in form, and every connection shares one cache.
    DSSSLSettings first;
    DSConnectionUtils::ReadSslConnectionSettings(Settings({ { "SSL", "1" } }), first, nullptr,
                                                 false, DSConnectionSettingProperties());
    // This record is not read from settings, so its cache comes from ApplyCRLCacheToSSLSettings
    // alone. Equal pointers show that both records use the same map and lock, not equal copies.
    DSSSLSettings second;
    DSConnectionUtils::ApplyCRLCacheToSSLSettings(second);
    EXPECT_EQ(first.m_crlCache, second.m_crlCache);
    EXPECT_EQ(first.m_crlCacheLock, second.m_crlCacheLock);
    EXPECT_EQ("trusted=<dir>/cacerts.pem,ssl,cache", Changed(first));
}

TEST(DSConnectionUtilsSsl, TheRevocationListCacheOwnsItsLists)
{
    DSSSLSettings settings;
    DSConnectionUtils::ApplyCRLCacheToSSLSettings(settings);
    ASSERT_NE(nullptr, settings.m_crlCache);
    // The map is shared across the process, so the lock is held from here to the end of the test,
    // over each access to it.
    CriticalSectionLock lock(*settings.m_crlCacheLock);
    // Each list is freed with its entry: the leak checker sees any other
    // outcome.
    CRL_DATA moved(X509_CRL_new());
    ASSERT_NE(nullptr, moved.m_crl);
    settings.m_crlCache->emplace("http://crl.example/a.crl", std::move(moved));
    // Ownership went to the map entry with the pointer. Were it still set here, the list would
    // have two owners and be freed twice.
    EXPECT_EQ(nullptr, moved.m_crl);
    (*settings.m_crlCache)["http://crl.example/a.crl"] = CRL_DATA(X509_CRL_new());
    // The assignment above replaced the list under the same key, so the first one had to be freed
    // there and the second must now be in place.
    EXPECT_NE(nullptr, settings.m_crlCache->at("http://crl.example/a.crl").m_crl);
    EXPECT_EQ(1u, settings.m_crlCache->erase("http://crl.example/a.crl"));
    EXPECT_TRUE(settings.m_crlCache->empty());
}

TEST(DSConnectionUtilsSsl, ListsTheTlsKeysABrowseConnectStillNeeds)
{
    // Starts every expected list; the trailing comma lets a row append its next key. The rows with
    // ClientCert spell these keys out again.
    const char* const SIX = "AllowHostNameCNMismatch:optional,AllowSelfSignedServerCert:optional,"
                            "CheckCertRevocation:optional,";
    // With TwoWaySSL on, ClientCert and ClientPrivateKey become required and the password is
    // listed as optional. A client key already given drops out, as does TwoWaySSL itself once it
    // has a value.
    const struct
    {
        const char* m_name;
        Pairs m_settings;
        bool m_twoWayAllowed;
        std::string m_needed;
    } rows[] = {
        { "built-in", {}, false,
          std::string(SIX) + "SSL:optional,TrustedCerts:optional,UseSystemTrustStore:optional" },
        { "given keys are not listed", { { "SSL", "1" }, { "TrustedCerts", "" } }, false,
          std::string(SIX) + "UseSystemTrustStore:optional" },
        { "two-way allowed", {}, true,
          std::string(SIX) +
              "SSL:optional,TrustedCerts:optional,TwoWaySSL:optional,UseSystemTrustStore:optional" },
        { "two-way off", { { "TwoWaySSL", "0" } }, true,
          std::string(SIX) + "SSL:optional,TrustedCerts:optional,UseSystemTrustStore:optional" },
        { "two-way on", { { "TwoWaySSL", "1" }, { "ClientPrivateKey", "k.pem" } }, true,
          "AllowHostNameCNMismatch:optional,AllowSelfSignedServerCert:optional,"
          "CheckCertRevocation:optional,ClientCert:required,ClientPrivateKeyPWD:optional,"
          "SSL:optional,TrustedCerts:optional,UseSystemTrustStore:optional" },
        { "two-way on, nothing given", { { "TwoWaySSL", "true" } }, true,
          "AllowHostNameCNMismatch:optional,AllowSelfSignedServerCert:optional,"
          "CheckCertRevocation:optional,ClientCert:required,ClientPrivateKey:required,"
          "ClientPrivateKeyPWD:optional,SSL:optional,TrustedCerts:optional,"
          "UseSystemTrustStore:optional" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DSSSLProperties properties;
        // m_clientKeyProperties is left as constructed; the client keys are listed all the same,
        // unlike in the read, which needs it set.
        properties.m_isTwoWaySslAllowed = row.m_twoWayAllowed;
        const RURConnSettingRequestMap settings = Settings(row.m_settings);
        RURConnSettingResponseMap needed;
        DSConnectionUtils::UpdateSslConnectionSettings(settings, needed, nullptr, properties,
                                                       DSConnectionSettingProperties());
        EXPECT_EQ(row.m_needed, TakeNeeded(needed));
        // The form without properties does not offer TwoWaySSL, so its list is compared just for
        // the rows where two-way TLS is not allowed.
        if (!row.m_twoWayAllowed)
        {
            DSConnectionUtils::UpdateSslConnectionSettings(settings, needed, nullptr);
            EXPECT_EQ(row.m_needed, TakeNeeded(needed)) << "the built-in form";
        }
    }
}

TEST(DSConnectionUtilsSsl, ReadsMinTlsAloneFromTheConnectionSettings)
{
    // No row gives an SSL key, yet Min_TLS is read: unlike the full read, this call does not
    // depend on TLS being switched on. The key also matches as MIN_TLS, but a prefixed name is not
    // found.
    const struct
    {
        Pairs m_settings;
        int m_version;
    } rows[] = {
        { { { "Min_TLS", " 1.3 " } }, DSMinTLSVersion::TLS_1_3 },
        { { { "MIN_TLS", "unrestricted" } }, DSMinTLSVersion::UNRESTRICTED },
        { { { "Min_TLS", "bogus" } }, DSMinTLSVersion::TLS_1_1 },
        { { { "TqMin_TLS", "1.3" } }, DSMinTLSVersion::TLS_1_1 },
        { {}, DSMinTLSVersion::TLS_1_1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_version);
        // Rows with an unknown or absent value expect this starting TLS 1.1 back, so the call must
        // leave it alone there.
        DSMinTLSVersion version(DSMinTLSVersion::TLS_1_1);
        DSConnectionUtils::ReadMinTlsConnectionSettings(Settings(row.m_settings), version, nullptr);
        EXPECT_EQ(row.m_version, version);
    }
}

#include "DriverSupport/DSCommonSSLUtils.h"

#include <atomic>
#include <string>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "DriverSupport/DSConstants.h"
#include "DriverSupport/DSErrorUtils.h"
#include "DriverSupport/DSSSLSettings.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        // One row per version: the canonical text, then the short form.
        struct MinTlsText
        {
            DSMinTLSVersion::Value m_version;
            const char* m_text;
            const char* m_shortText;
        };

        const MinTlsText MIN_TLS_TEXTS[] = {
            { DSMinTLSVersion::TLS_1_0, "1.0", "0" },
            { DSMinTLSVersion::TLS_1_1, "1.1", "1" },
            { DSMinTLSVersion::TLS_1_2, "1.2", "2" },
            { DSMinTLSVersion::TLS_1_3, "1.3", "3" },
            { DSMinTLSVersion::UNRESTRICTED, "unrestricted", nullptr },
        };

        const MinTlsText* FindMinTlsText(DSMinTLSVersion::Value in_version)
        {
            for (const MinTlsText& row : MIN_TLS_TEXTS)
            {
                if (in_version == row.m_version)
                {
                    return &row;
                }
            }
            return nullptr;
        }

        std::atomic<bool> s_allowSsl2AndSsl3(false);

        [[noreturn]] void ThrowConnectError(vireo_int32 in_componentId, const wchar_t* in_key,
                                            const std::vector<vireo_wstring>& in_params)
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, in_componentId, vireo_wstring(in_key),
                                       in_params, -1, -1));
        }
    }

    void DSCommonSSLUtils::ParseMinTlsVersion(const vireo_wstring& in_text,
                                              DSMinTLSVersion& out_version)
    {
        vireo_wstring text(in_text);
        text.Trim();
        text.ToLower(vireo_wstring::DEFAULT_LOCALE);
        for (const MinTlsText& row : MIN_TLS_TEXTS)
        {
            const bool isShortForm = (nullptr != row.m_shortText) &&
                                     text.IsEqual(vireo_wstring(row.m_shortText), true);
            if (isShortForm || text.IsEqual(vireo_wstring(row.m_text), true))
            {
                out_version = row.m_version;
                return;
            }
        }
    }

    void DSCommonSSLUtils::RectifyMinTlsString(vireo_wstring& io_text)
    {
        DSMinTLSVersion version;
        ParseMinTlsVersion(io_text, version);
        if ((DSMinTLSVersion::UNRESTRICTED == version) && !IsAllowSsl2AndSsl3())
        {
            version = DSMinTLSVersion();
        }
        io_text = vireo_wstring(FindMinTlsText(version)->m_text);
    }

    vireo_wstring DSCommonSSLUtils::GetDefaultMinTlsStr()
    {
        return vireo_wstring(FindMinTlsText(DSMinTLSVersion())->m_text);
    }

    bool DSCommonSSLUtils::IsAllowSsl2AndSsl3()
    {
        return s_allowSsl2AndSsl3.load(std::memory_order_relaxed);
    }

    void DSCommonSSLUtils::SetAllowSsl2AndSsl3(bool in_allow)
    {
        s_allowSsl2AndSsl3.store(in_allow, std::memory_order_relaxed);
    }

    int DSCommonSSLUtils::GetSslSettingsUserDataIdx()
    {
        static char s_argument[] = "sslConn index";
        static const int s_index =
            CRYPTO_get_ex_new_index(CRYPTO_EX_INDEX_SSL, 0, s_argument, nullptr, nullptr, nullptr);
        return s_index;
    }

    std::uint64_t DSCommonSSLUtils::GetSSslProtocolVersionRestrictionFlag(
        const DSMinTLSVersion& in_version)
    {
        const std::uint64_t belowTls1 = SSL_OP_NO_SSLv3;
        const std::uint64_t belowTls11 = belowTls1 | SSL_OP_NO_TLSv1;
        const std::uint64_t belowTls12 = belowTls11 | SSL_OP_NO_TLSv1_1;
        switch (in_version)
        {
            case DSMinTLSVersion::UNRESTRICTED:
                return IsAllowSsl2AndSsl3() ? 0 : belowTls1;
            case DSMinTLSVersion::TLS_1_0:
                return belowTls1;
            case DSMinTLSVersion::TLS_1_1:
                return belowTls11;
            case DSMinTLSVersion::TLS_1_3:
                return belowTls12 | SSL_OP_NO_TLSv1_2;
            case DSMinTLSVersion::TLS_1_2:
            default:
                // A value out of range admits nothing older than the default.
                return belowTls12;
        }
    }

    void DSCommonSSLUtils::CheckAndThrowDetailedSSLErrorException(DSSSLSettings& in_settings)
    {
        if (0 == in_settings.m_certVerifyResult)
        {
            return;
        }
        const char* text = X509_verify_cert_error_string(in_settings.m_certVerifyResult);
        if ((nullptr != text) && ('\0' != *text))
        {
            ThrowDSError("DSSslErrorMessage", { text });
        }
    }

    void DSCommonSSLUtils::ThrowStandardizedSslConnectError(const DSMinTLSVersion& in_version,
                                                            vireo_int32 in_componentId)
    {
        if (DSMinTLSVersion::UNRESTRICTED == in_version)
        {
            ThrowConnectError(in_componentId,
                              IsAllowSsl2AndSsl3() ? L"DSSslConnectionToNonSslServerError"
                                                   : L"DSSslConnectErrorSsl2AndSsl3NotAllowed",
                              {});
        }
        const MinTlsText* row = FindMinTlsText(in_version);
        const vireo_wstring version =
            (nullptr != row)
                ? vireo_wstring("TLS ") + vireo_wstring(row->m_text)
                : vireo_wstring(("Internal TLS version " +
                                 std::to_string(static_cast<vireo_int32>(in_version)))
                                    .c_str());
        ThrowConnectError(in_componentId, L"DSSslConnectErrorLowerThanMinTls", { version });
    }

    void DSCommonSSLUtils::ThrowStandardizedSslConnectError(const DSSSLSettings& in_settings)
    {
        ThrowStandardizedSslConnectError(in_settings.m_minTlsVersion, DS_ERROR_COMPONENT_ID);
    }
}
}

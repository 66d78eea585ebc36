#ifndef VIREO_DRIVERSUPPORT_DSCOMMONSSLUTILS_H
#define VIREO_DRIVERSUPPORT_DSCOMMONSSLUTILS_H

#include <cstdint>

#include "DriverSupport/DSMinTLSVersion.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    struct DSSSLSettings;

    // The minimum TLS version in its text forms and as OpenSSL options, and
    // the standardized TLS errors.
    //
    // Process-wide: whether SSL 2 and SSL 3 are admitted at all (false until
    // set) and the OpenSSL application-data index of TLS connection objects.
    class DSCommonSSLUtils
    {
    public:
        // "1.0" or "0", "1.1" or "1", "1.2" or "2", "1.3" or "3",
        // "unrestricted": trimmed and lower-cased under the process's default
        // locale first (so a Turkish locale does not recognise
        // "UNRESTRICTED"). Anything else leaves out_version.
        static void ParseMinTlsVersion(const Support::vireo_wstring& in_text,
                                       DSMinTLSVersion& out_version);

        // The canonical text of what the user's text means: TLS 1.2 when it
        // is not recognised, and also for "unrestricted" while SSL 2 and 3
        // are not allowed.
        static void RectifyMinTlsString(Support::vireo_wstring& io_text);

        // "1.2".
        static Support::vireo_wstring GetDefaultMinTlsStr();

        static bool IsAllowSsl2AndSsl3();

        static void SetAllowSsl2AndSsl3(bool in_allow);

        // From CRYPTO_get_ex_new_index for the SSL class, made once.
        static int GetSslSettingsUserDataIdx();

        // The SSL_OP_NO_* options excluding every protocol below the minimum,
        // in the type SSL_CTX_set_options takes: 0 for unrestricted while SSL
        // 2 and 3 are allowed, SSLv3 excluded from TLS 1.0 (and unrestricted
        // otherwise) up.
        static std::uint64_t GetSSslProtocolVersionRestrictionFlag(
            const DSMinTLSVersion& in_version);

        // Raises "DSSslErrorMessage" with OpenSSL's text for the recorded
        // verification result, when there is one and OpenSSL has a text.
        static void CheckAndThrowDetailedSSLErrorException(DSSSLSettings& in_settings);

        // The general error of a failed TLS connection for the minimum, in
        // the message component given: "DSSslConnectErrorLowerThanMinTls"
        // ("TLS 1.2"...), "DSSslConnectionToNonSslServerError" or
        // "DSSslConnectErrorSsl2AndSsl3NotAllowed".
        [[noreturn]] static void ThrowStandardizedSslConnectError(
            const DSMinTLSVersion& in_version, vireo_int32 in_componentId);

        // The same in this layer's component, for the settings' minimum.
        [[noreturn]] static void ThrowStandardizedSslConnectError(
            const DSSSLSettings& in_settings);
    };
}
}

#endif

#ifndef VIREO_DRIVERSUPPORT_DSSSLSETTINGS_H
#define VIREO_DRIVERSUPPORT_DSSSLSETTINGS_H

#include <memory>
#include <string>

#include "DriverSupport/CRL_DATA.h"
#include "DriverSupport/DSMinTLSVersion.h"
#include "DriverSupport/Proxy.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class CriticalSection;
    class ILogger;
}

namespace DriverSupport
{
    // The TLS settings of one connection (DSConnectionUtils::
    // ReadSslConnectionSettings). A key that is absent leaves its field as
    // the creator set it.
    struct DSSSLSettings
    {
        // Every switch off, every path empty, no proxy, logger or cache,
        // minimum TLS 1.2, no verification result.
        DSSSLSettings();

        // UTF-8 (or application-encoded) file paths.
        std::string m_trustedCertsPath;
        std::string m_clientCertPath;
        std::string m_clientPrivateKeyPath;

        // A secret: never logged.
        std::string m_clientPrivateKeyPwd;

        DSMinTLSVersion m_minTlsVersion;

        // Null when no proxy properties were given or no proxy is used.
        std::shared_ptr<Proxy> m_proxy;

        // Not owned; may be null.
        Support::ILogger* m_logger;

        bool m_enableCrlCache;
        bool m_isSslEnabled;
        bool m_isTwoWaySsl;
        bool m_allowInvalidCaCert;
        bool m_allowSelfSignedServerCert;
        bool m_systemTrustStoreAlwaysAllowsSelfSigned;
        bool m_allowHostNameCnMismatch;
        bool m_useSystemTrustStore;
        bool m_useWincrypt;
        bool m_checkCertRevocation;
        bool m_acceptUndeterminedRevocation;
        bool m_allowMissingCrlDistributionPoints;
        bool m_enableErrorMessageStandardization;
        bool m_allowDetailedSslErrorMessages;

        // The X.509 verification result the TLS code stores (0: none).
        vireo_int32 m_certVerifyResult;

        bool m_allowSslNewErrorMessage;

        // The process-wide revocation-list cache and its lock, shared by
        // every connection; null until ApplyCRLCacheToSSLSettings.
        Support::CriticalSection* m_crlCacheLock;
        DSCrlCache* m_crlCache;
    };
}
}

#endif

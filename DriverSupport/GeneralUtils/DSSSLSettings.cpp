#include "DriverSupport/DSSSLSettings.h"

namespace Vireo
{
namespace DriverSupport
{
    DSSSLSettings::DSSSLSettings() :
        m_logger(nullptr),
        m_enableCrlCache(false),
        m_isSslEnabled(false),
        m_isTwoWaySsl(false),
        m_allowInvalidCaCert(false),
        m_allowSelfSignedServerCert(false),
        m_systemTrustStoreAlwaysAllowsSelfSigned(false),
        m_allowHostNameCnMismatch(false),
        m_useSystemTrustStore(false),
        m_useWincrypt(false),
        m_checkCertRevocation(false),
        m_acceptUndeterminedRevocation(false),
        m_allowMissingCrlDistributionPoints(false),
        m_enableErrorMessageStandardization(false),
        m_allowDetailedSslErrorMessages(false),
        m_certVerifyResult(0),
        m_allowSslNewErrorMessage(false),
        m_crlCacheLock(nullptr),
        m_crlCache(nullptr)
    {
    }
}
}

#ifndef VIREO_DRIVERSUPPORT_CRL_DATA_H
#define VIREO_DRIVERSUPPORT_CRL_DATA_H

#include <map>
#include <string>

#include <openssl/types.h>

namespace Vireo
{
namespace DriverSupport
{
    // One cached certificate revocation list; the entry owns it and frees it
    // with X509_CRL_free.
    struct CRL_DATA
    {
        // Takes the list (may be null).
        explicit CRL_DATA(X509_CRL* in_crl = nullptr);

        ~CRL_DATA();

        CRL_DATA(CRL_DATA&& io_other) noexcept;

        CRL_DATA& operator=(CRL_DATA&& io_other) noexcept;

        X509_CRL* m_crl;

    private:
        CRL_DATA(const CRL_DATA&) = delete;
        CRL_DATA& operator=(const CRL_DATA&) = delete;
    };

    // The process-wide revocation-list cache, keyed by the TLS layer's own
    // byte strings; guarded by its own lock (DSSSLSettings::m_crlCacheLock).
    typedef std::map<std::string, CRL_DATA> DSCrlCache;
}
}

#endif

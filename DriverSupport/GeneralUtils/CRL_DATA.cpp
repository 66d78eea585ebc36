#include "DriverSupport/CRL_DATA.h"

#include <openssl/x509.h>

namespace Vireo
{
namespace DriverSupport
{
    CRL_DATA::CRL_DATA(X509_CRL* in_crl) : m_crl(in_crl)
    {
    }

    CRL_DATA::~CRL_DATA()
    {
        X509_CRL_free(m_crl);
    }

    CRL_DATA::CRL_DATA(CRL_DATA&& io_other) noexcept : m_crl(io_other.m_crl)
    {
        io_other.m_crl = nullptr;
    }

    CRL_DATA& CRL_DATA::operator=(CRL_DATA&& io_other) noexcept
    {
        if (this != &io_other)
        {
            X509_CRL_free(m_crl);
            m_crl = io_other.m_crl;
            io_other.m_crl = nullptr;
        }
        return *this;
    }
}
}

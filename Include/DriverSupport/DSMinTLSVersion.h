#ifndef VIREO_DRIVERSUPPORT_DSMINTLSVERSION_H
#define VIREO_DRIVERSUPPORT_DSMINTLSVERSION_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace DriverSupport
{
    // The lowest protocol version a TLS connection accepts. A new value is
    // TLS 1.2.
    class DSMinTLSVersion
    {
    public:
        enum Value : vireo_int32
        {
            TLS_1_0 = 0,
            TLS_1_1 = 1,
            TLS_1_2 = 2,
            TLS_1_3 = 3,
            // SSL 2 and SSL 3 too, while they are allowed at all.
            UNRESTRICTED = 4
        };

        DSMinTLSVersion() : m_value(TLS_1_2) {}

        DSMinTLSVersion(Value in_value) : m_value(in_value) {}

        operator Value() const { return m_value; }

    private:
        Value m_value;
    };
}
}

#endif

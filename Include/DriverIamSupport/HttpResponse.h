#ifndef VIREO_DRIVERIAMSUPPORT_HTTPRESPONSE_H
#define VIREO_DRIVERIAMSUPPORT_HTTPRESPONSE_H

#include <cstdint>
#include <string>

namespace Vireo
{
namespace DriverIamSupport
{
    // The outcome of one identity-provider exchange.
    struct HttpResponse
    {
        // The status of the last response of the transfer.
        std::uint16_t m_responseCode = 0;
        // Every header block received, redirects included, as received.
        std::string m_header;
        // The body of the final response.
        std::string m_body;
    };
}
}

#endif

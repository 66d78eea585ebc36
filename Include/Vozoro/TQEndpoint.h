#ifndef VIREO_VOZORO_TQENDPOINT_H
#define VIREO_VOZORO_TQENDPOINT_H

#include <string>

namespace Vireo
{
namespace Vozoro
{
    // An endpoint override as a connection setting gives it: "host",
    // "host:port" or "[IPv6 address]:port", optionally after "https://" or
    // "http://" (the scheme in any case) and before one "/". The service
    // clients would not use anything else as written (they would go to the
    // region's own host or fail later), so the driver refuses it up front.
    //
    // Raises ErrorException (component "TQMessages", 08001):
    // "TQPlainHttpEndpoint" with the key and the host for "http://" to a host
    // other than the local machine; "TQMalformedEndpoint" with the key and
    // the text, any user part masked, for text that is no endpoint.
    class TQEndpoint
    {
    public:
        // False, out_endpoint unchanged, for text that is no endpoint.
        static bool Parse(const std::string& in_text, TQEndpoint& out_endpoint);

        // The endpoint of in_key's value in_text, or the refusal.
        static TQEndpoint Read(const wchar_t* in_key, const std::string& in_text);

        // localhost, [::1] or an address of 127.0.0.0/8.
        static bool IsLoopbackHost(const std::string& in_host);

        // The text the service clients are given: the scheme in lower case
        // (none when none was given), the host and the port as written.
        std::string ToString() const;

        // ToString with in_port for the port; refused, naming in_key and the
        // result, when in_port is no port number.
        std::string WithPort(const wchar_t* in_key, const std::string& in_port) const;

    private:
        // Lower case; empty when the text named none.
        std::string m_scheme;
        // An IPv6 address keeps its brackets.
        std::string m_host;
        // Digits; empty when the text named none.
        std::string m_port;
    };
}
}

#endif

#ifndef VIREO_DRIVERIAMSUPPORT_ADDRINFORMATION_H
#define VIREO_DRIVERIAMSUPPORT_ADDRINFORMATION_H

#include <netdb.h>

#include <string>

namespace Vireo
{
namespace Support
{
    class ILogger;
}
}

// The loopback addresses the redirect listener may bind for one port, owned
// for the lifetime of this object.
class AddrInformation
{
public:
    // Raises std::runtime_error "Unable to get address information." when
    // the look-up fails.
    AddrInformation(Vireo::Support::ILogger* in_logger, const std::string& in_port);

    ~AddrInformation();

    // The first address of the list; never null.
    const struct addrinfo* GetAddresses() const { return m_addresses; }

private:
    AddrInformation(const AddrInformation&) = delete;
    AddrInformation& operator=(const AddrInformation&) = delete;

    Vireo::Support::ILogger* m_logger;
    struct addrinfo* m_addresses;
};

#endif

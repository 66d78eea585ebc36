#ifndef VIREO_DRIVERIAMSUPPORT_SELECTOR_H
#define VIREO_DRIVERIAMSUPPORT_SELECTOR_H

#include <sys/select.h>

#include <cstdint>

namespace Vireo
{
namespace Support
{
    class ILogger;
}
}

// A readiness wait with select over the registered descriptors of the
// redirect listener. Only descriptors below FD_SETSIZE fit the read set;
// Register refuses any other.
class Selector
{
public:
    explicit Selector(Vireo::Support::ILogger* in_logger);

    // Ignores -1; raises std::runtime_error for a descriptor the read set
    // cannot hold.
    void Register(std::int32_t in_descriptor);

    // The highest descriptor stays as it is.
    void Unregister(std::int32_t in_descriptor);

    // True when a registered descriptor is ready for reading before
    // in_timeout passes; false on a time-out or an error alike.
    bool Select(struct timeval* in_timeout);

private:
    Vireo::Support::ILogger* m_logger;
    std::int32_t m_highestDescriptor;
    fd_set m_readSet;
};

#endif

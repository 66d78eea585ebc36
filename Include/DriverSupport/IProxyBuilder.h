#ifndef VIREO_DRIVERSUPPORT_IPROXYBUILDER_H
#define VIREO_DRIVERSUPPORT_IPROXYBUILDER_H

#include <memory>

#include "DriverSupport/Proxy.h"

namespace Vireo
{
namespace DriverSupport
{
    class IProxyBuilder
    {
    public:
        virtual ~IProxyBuilder() = default;

        // Null when no proxy is configured.
        virtual std::unique_ptr<Proxy> Build() = 0;
    };
}
}

#endif

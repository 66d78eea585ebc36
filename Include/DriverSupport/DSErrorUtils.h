#ifndef VIREO_DRIVERSUPPORT_DSERRORUTILS_H
#define VIREO_DRIVERSUPPORT_DSERRORUTILS_H

#include <string>
#include <vector>

namespace Vireo
{
namespace DriverSupport
{
    // Raises this layer's general error: component 110, row and column -1,
    // the key and its UTF-8 parameters.
    [[noreturn]] void ThrowDSError(const char* in_key,
                                   const std::vector<std::string>& in_params = {});
}
}

#endif

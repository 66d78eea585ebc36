#ifndef VIREO_DRIVERSUPPORT_DSCONSTANTS_H
#define VIREO_DRIVERSUPPORT_DSCONSTANTS_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace DriverSupport
{
    // The component every record of this layer names.
    constexpr const char* DS_LOG_COMPONENT = "Vireo::DriverSupport";

    // The message component of this layer's errors (message file "DSMessages").
    constexpr vireo_int32 DS_ERROR_COMPONENT_ID = 110;
}
}

#endif

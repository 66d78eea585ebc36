#ifndef VIREO_SUPPORT_VIREOSETTINGREADER_H
#define VIREO_SUPPORT_VIREOSETTINGREADER_H

#include "Support/EncodingInfo.h"

namespace Vireo
{
namespace Support
{
    // The driver-wide settings.
    class VireoSettingReader
    {
    public:
        // The encoding named for application narrow text by the environment
        // variable "VIREO_APP_ANSI_ENCODING"; ENC_INVALID when none is
        // configured. An unknown name throws StartupInitException.
        static EncodingType GetAppCharEncoding();
    };
}
}

#endif

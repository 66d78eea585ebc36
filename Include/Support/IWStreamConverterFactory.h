#ifndef VIREO_SUPPORT_IWSTREAMCONVERTERFACTORY_H
#define VIREO_SUPPORT_IWSTREAMCONVERTERFACTORY_H

#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"

namespace Vireo
{
namespace Support
{
    // Picks and creates the stream converter for a pair of encodings.
    class IWStreamConverterFactory
    {
    public:
        virtual ~IWStreamConverterFactory() {}

        // Whether the library's own fast routines may serve the pairs they cover.
        virtual void SetUseSiconv(bool in_useSiconv) = 0;

        // A new converter, owned by the caller.
        virtual IWStreamConverter* MakeNewWStreamConverter(EncodingType in_source,
                                                           EncodingType in_target,
                                                           bool in_nulTerminate) = 0;
    };
}
}

#endif

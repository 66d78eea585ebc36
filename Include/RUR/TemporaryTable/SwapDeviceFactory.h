#ifndef VIREO_RUR_TEMPORARYTABLE_SWAPDEVICEFACTORY_H
#define VIREO_RUR_TEMPORARYTABLE_SWAPDEVICEFACTORY_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class SwapDevice;
    class SwapManager;

    class SwapDeviceFactory
    {
    public:
        // A disk swap device for the manager; null under memory strategy 1
        // (memory only). A null manager throws "InvalidNullParam".
        static Support::AutoPtr<SwapDevice> CreateSwapDevice(SwapManager* in_manager);

    private:
        SwapDeviceFactory() = delete;
    };
}
}

#endif

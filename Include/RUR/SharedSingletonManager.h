#ifndef VIREO_RUR_SHAREDSINGLETONMANAGER_H
#define VIREO_RUR_SHAREDSINGLETONMANAGER_H

#include "Support/Platform.h"

namespace Vireo
{
namespace RUR
{
    class IDriver;

    // Counted start-up and shut-down of what the whole process shares: the
    // platform, the settings reader, the driver, the driver-manager
    // characteristics and the thread pool. Only the first Initialize builds
    // them and only the matching last Uninitialize takes them down.
    class SharedSingletonManager
    {
    public:
        // Makes the driver and gives its instance ID; called on the first
        // start-up only, the result owned by the caller.
        typedef IDriver* (*DriverFactory)(unsigned int& out_instanceId);

        // Counted start-up. A failed first start-up leaves nothing behind
        // and must not be matched by Uninitialize; a later start-up only
        // counts and adds in_driverType to the platform (which may refuse it
        // after counting).
        static void Initialize(Support::Platform::DriverType in_driverType,
                               DriverFactory in_driverFactory);

        // Counted shut-down; the call that reaches 0 takes everything down
        // and then the platform. Without a matching Initialize the process
        // ends.
        static void Uninitialize();

    private:
        SharedSingletonManager() = delete;
    };
}
}

#endif

#ifndef VIREO_RUR_SHAREDSINGLETONMANAGER_H
#define VIREO_RUR_SHAREDSINGLETONMANAGER_H

#include "Support/Platform.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // Counted start-up and shut-down of what the whole process shares: the
    // platform, the settings reader, the driver (from RURDriverFactory), the
    // driver-manager characteristics, the thread pool, the security service,
    // the four process-wide encodings, the six shared type objects and the
    // application-buffer pool. Only the first Initialize builds them and
    // only the matching last Uninitialize takes them down. One process-wide
    // lock is held for the whole of every call.
    class SharedSingletonManager
    {
    public:
        // Counted start-up. A failed first start-up leaves nothing behind
        // (count 0, no singleton, no platform) and must not be matched by
        // Uninitialize; a later start-up only counts and adds in_driverType
        // to the platform, and a refused type leaves the count as it was.
        static void Initialize(Support::Platform::DriverType in_driverType);

        // True starts as SERVER, false as the ODBC driver.
        static void Initialize(bool in_isServer);

        // Counted shut-down; the call that reaches 0 takes everything down
        // and then the platform. Without a matching Initialize the process
        // ends.
        static void Uninitialize();

        // The count of start-ups not yet matched.
        static vireo_uint32 GetInitCount();

        // Tests only: sets the count, to reach its limit.
        static void SetInitCountForTesting(vireo_uint32 in_count);

    private:
        SharedSingletonManager() = delete;
    };
}
}

#endif

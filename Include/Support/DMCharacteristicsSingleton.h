#ifndef VIREO_SUPPORT_DMCHARACTERISTICSSINGLETON_H
#define VIREO_SUPPORT_DMCHARACTERISTICSSINGLETON_H

namespace Vireo
{
namespace Support
{
    class DMCharacteristics;

    // The process's driver-manager characteristics, created on first use
    // under the holder's own lock.
    class DMCharacteristicsSingleton
    {
    public:
        // Never null.
        static DMCharacteristics* GetInstance();

        static void DestroyInstance();
    };
}
}

#endif

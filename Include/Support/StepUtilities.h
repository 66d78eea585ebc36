#ifndef VIREO_SUPPORT_STEPUTILITIES_H
#define VIREO_SUPPORT_STEPUTILITIES_H

#include <pthread.h>

// A host that wants to pace the driver's threads exports this function (C
// linkage, with the program's symbols exported); it returns the key under
// which each of its threads keeps its STEP connection.
extern "C" typedef pthread_key_t* (*Vireo_GetStepKeyFunction)();

namespace Vireo
{
namespace Support
{
    // The step hook: named step points reported to an outside stepping tool.
    class StepUtilities
    {
    public:
        // Looks the host's "Vireo_GetStepKey" up once, at start-up; without it
        // the hook stays off.
        static void GetStepKey();

        // Reports the step point over the calling thread's connection, if the
        // hook is on and the thread has one.
        static void SendStepMessage(const char* in_step);

    private:
        StepUtilities() = delete;
    };
}
}

#endif

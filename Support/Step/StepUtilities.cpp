#include "Support/StepUtilities.h"

#include "Support/SharedLibrary.h"
#include "Support/step_at.h"
#include "tools.h"

namespace
{
    // Set once at start-up, only read afterwards.
    bool Vireo_EnableStep = false;
    pthread_key_t* Vireo_StepKey = nullptr;
}

namespace Vireo
{
namespace Support
{
    void StepUtilities::GetStepKey()
    {
        void* symbol = SharedLibrary::GetSymbolFromProcess("Vireo_GetStepKey", false, nullptr);
        if (symbol)
        {
            Vireo_StepKey = reinterpret_cast<Vireo_GetStepKeyFunction>(symbol)();
            Vireo_EnableStep = true;
        }
        else if (vireo_trace_mode)
        {
            vireo_trace(2, __func__, __FILE__, __LINE__, "can't get Vireo_stepKey");
        }
    }

    void StepUtilities::SendStepMessage(const char* in_step)
    {
        if (Vireo_EnableStep)
        {
            step_at(static_cast<STEP*>(pthread_getspecific(*Vireo_StepKey)), in_step);
        }
    }
}
}

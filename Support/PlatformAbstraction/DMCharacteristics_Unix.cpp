// The platform half of the driver-manager characteristics: the manager in
// the process, and the call-stack test for the message-truncation workaround.
#include "Support/DMCharacteristics.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Support/SharedLibrary.h"
#include "Support/Vireo.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // 252 return addresses fit on the stack; deeper stacks move to the
        // heap.
        const int STACK_FRAMES = 252;

        // The return addresses of the current stack, innermost first. Uses
        // io_stackFrames while they suffice, else io_heapFrames.
        void** GetStacktrace(void** io_stackFrames, std::vector<void*>& io_heapFrames,
                             int& out_count)
        {
            void** frames = io_stackFrames;
            int capacity = STACK_FRAMES;
            for (;;)
            {
                const int count = backtrace(frames, capacity);
                if (count < capacity)
                {
                    out_count = count;
                    return frames;
                }
                VIREO_ASSERT(static_cast<std::size_t>(capacity) <=
                             (std::numeric_limits<std::size_t>::max() / 2 / sizeof(void*)));
                capacity *= 2;
                io_heapFrames.resize(static_cast<std::size_t>(capacity));
                frames = io_heapFrames.data();
            }
        }
    }

    std::optional<DMCharacteristics::DMInfo> DMCharacteristics::DetectDriverManager()
    {
        void* process = SharedLibrary::dlopen(nullptr, RTLD_LAZY, nullptr);
        if (nullptr != process)
        {
            const std::optional<DMInfo> found = CheckHandle(process);
            dlclose(process);
            if (found)
            {
                return found;
            }
        }
        void* stackFrames[STACK_FRAMES];
        std::vector<void*> heapFrames;
        int count = 0;
        void** frames = GetStacktrace(stackFrames, heapFrames, count);
        CheckAddressContext context;
        for (int i = 0; i < count; ++i)
        {
            if (0 != CheckAddress(reinterpret_cast<std::uintptr_t>(frames[i]), 0, &context))
            {
                break;
            }
        }
        return context.dmInfo;
    }

    bool DMCharacteristics::DMCallNeedsDiagMessageTruncWorkaround()
    {
        static const int DIAGNOSTIC_FUNCTION = 1;
        static const int OTHER_FUNCTION = 0;
        void* stackFrames[STACK_FRAMES];
        std::vector<void*> heapFrames;
        int count = 0;
        void** frames = GetStacktrace(stackFrames, heapFrames, count);
        const char* previousLibrary = nullptr;
        bool previousIsManager = false;
        for (int i = 0; i < count; ++i)
        {
            Dl_info info;
            if ((0 == dladdr(frames[i], &info)) || (nullptr == info.dli_fname))
            {
                continue;
            }
            const bool sameLibrary = (nullptr != previousLibrary) &&
                ((previousLibrary == info.dli_fname) ||
                 (0 == strcmp(previousLibrary, info.dli_fname)));
            if (sameLibrary ? !previousIsManager : !MatchDMLib(info.dli_fname))
            {
                previousLibrary = info.dli_fname;
                previousIsManager = false;
                continue;
            }
            VIREO_TRACE(4, "symbol = %s",
                        (nullptr != info.dli_sname) ? info.dli_sname : "<unresolved>");
            if (nullptr != info.dli_sname)
            {
                const int decision = DoNeedsDiagMessageTruncWorkaround(info.dli_sname);
                if (DIAGNOSTIC_FUNCTION == decision)
                {
                    return false;
                }
                if (OTHER_FUNCTION == decision)
                {
                    return true;
                }
            }
            previousLibrary = info.dli_fname;
            previousIsManager = true;
        }
        VIREO_TRACE(2, "Couldn't decide after checking %zu stackframes, defaulting to true",
                    static_cast<std::size_t>(count));
        return true;
    }
}
}

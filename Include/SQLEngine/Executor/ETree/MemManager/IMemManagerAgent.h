#ifndef VIREO_SQLENGINE_IMEMMANAGERAGENT_H
#define VIREO_SQLENGINE_IMEMMANAGERAGENT_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // A consumer's way back to its memory scope while the tree runs.
    class IMemManagerAgent
    {
    public:
        virtual ~IMemManagerAgent();

        // Gives in_bytes back to the scope, which deals them to the
        // consumers that still take memory.
        virtual void RecycleMemory(vireo_uint64 in_bytes) = 0;

        // Asks the scope for in_bytes more: all of them or 0.
        virtual vireo_uint64 Require(vireo_uint64 in_bytes) = 0;
    };
}
}

#endif

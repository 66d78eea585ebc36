#ifndef VIREO_SQLENGINE_IMEMORYCONSUMER_H
#define VIREO_SQLENGINE_IMEMORYCONSUMER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class IMemManagerAgent;

    // An operator whose working memory trades against its speed: it needs a
    // least amount and runs faster with more. Its scope deals memory to it
    // before the tree runs and through the agent while it runs.
    class IMemoryConsumer
    {
    public:
        virtual ~IMemoryConsumer();

        // The agent through which the consumer later asks for or gives back
        // memory, borrowed; null takes the registration back.
        virtual void RegisterManagerAgent(IMemManagerAgent* in_agent) = 0;

        // Offers in_bytes more bytes; the answer is how many the consumer
        // takes (at most the offer). Offers of one deal add up.
        virtual vireo_uint64 Assign(vireo_uint64 in_bytes) = 0;

        // The bytes the consumer needs at least.
        virtual vireo_uint64 GetRequiredMemory() const = 0;
    };
}
}

#endif

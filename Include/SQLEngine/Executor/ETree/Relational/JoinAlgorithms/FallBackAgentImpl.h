#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_FALLBACKAGENTIMPL_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_FALLBACKAGENTIMPL_H

#include "SQLEngine/Executor/ETree/MemManager/IMemManagerAgent.h"

namespace Vireo
{
namespace SQLEngine
{
    // The memory agent of a hash join's nested-block fall-back: it grants
    // nothing and takes nothing back, so the fall-back lives within the
    // memory the hash join handed it.
    class FallBackAgentImpl : public IMemManagerAgent
    {
    public:
        FallBackAgentImpl();

        ~FallBackAgentImpl() override;

        // Nothing: the memory stays the hash join's.
        void RecycleMemory(vireo_uint64 in_bytes) override;

        // 0 for any amount.
        vireo_uint64 Require(vireo_uint64 in_bytes) override;
    };
}
}

#endif

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/FallBackAgentImpl.h"

namespace Vireo
{
namespace SQLEngine
{
    FallBackAgentImpl::FallBackAgentImpl()
    {
    }

    FallBackAgentImpl::~FallBackAgentImpl()
    {
    }

    void FallBackAgentImpl::RecycleMemory(vireo_uint64)
    {
    }

    vireo_uint64 FallBackAgentImpl::Require(vireo_uint64)
    {
        return 0;
    }
}
}

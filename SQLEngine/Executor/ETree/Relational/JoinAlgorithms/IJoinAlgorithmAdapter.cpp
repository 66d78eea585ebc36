#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinAlgorithmAdapter.h"

namespace Vireo
{
namespace SQLEngine
{
    IJoinAlgorithmAdapter::IJoinAlgorithmAdapter()
    {
    }

    IJoinAlgorithmAdapter::~IJoinAlgorithmAdapter()
    {
    }

    ETRowWarningsRelation* IJoinAlgorithmAdapter::GetTaggedInput(bool)
    {
        return nullptr;
    }
}
}

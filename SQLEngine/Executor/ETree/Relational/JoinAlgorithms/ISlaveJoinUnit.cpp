#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ISlaveJoinUnit.h"

namespace Vireo
{
namespace SQLEngine
{
    ISlaveJoinUnit::ISlaveJoinUnit()
    {
    }

    ISlaveJoinUnit::~ISlaveJoinUnit()
    {
    }
}
}

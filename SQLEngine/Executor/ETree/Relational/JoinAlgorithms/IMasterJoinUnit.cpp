#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IMasterJoinUnit.h"

namespace Vireo
{
namespace SQLEngine
{
    IMasterJoinUnit::IMasterJoinUnit()
    {
    }

    IMasterJoinUnit::~IMasterJoinUnit()
    {
    }
}
}

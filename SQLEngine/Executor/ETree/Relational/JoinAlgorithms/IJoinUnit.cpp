#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"

namespace Vireo
{
namespace SQLEngine
{
    IJoinUnit::IJoinUnit()
    {
    }

    IJoinUnit::~IJoinUnit()
    {
    }

    bool IJoinUnit::MarkCell(vireo_uint16)
    {
        return false;
    }
}
}

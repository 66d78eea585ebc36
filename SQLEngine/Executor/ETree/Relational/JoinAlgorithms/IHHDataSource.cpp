#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IHHDataSource.h"

namespace Vireo
{
namespace SQLEngine
{
    IHHDataSource::IHHDataSource()
    {
    }

    IHHDataSource::~IHHDataSource()
    {
    }
}
}

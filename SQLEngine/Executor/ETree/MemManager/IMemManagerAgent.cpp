#include "SQLEngine/Executor/ETree/MemManager/IMemManagerAgent.h"

namespace Vireo
{
namespace SQLEngine
{
    IMemManagerAgent::~IMemManagerAgent()
    {
    }
}
}

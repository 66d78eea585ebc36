#include "SQLEngine/Executor/ETree/MemManager/IMemoryConsumer.h"

namespace Vireo
{
namespace SQLEngine
{
    IMemoryConsumer::~IMemoryConsumer()
    {
    }
}
}

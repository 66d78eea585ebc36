#include "SQLEngine/Executor/Materializer/IPushDownContainer.h"

namespace Vireo
{
namespace SQLEngine
{
    IPushDownContainer::~IPushDownContainer()
    {
    }
}
}

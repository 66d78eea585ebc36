#include "SQLEngine/Executor/Materializer/IPushDownSort.h"

namespace Vireo
{
namespace SQLEngine
{
    IPushDownSort::~IPushDownSort()
    {
    }
}
}

#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"

namespace Vireo
{
namespace SQLEngine
{
    IPushDownFilter::~IPushDownFilter()
    {
    }
}
}

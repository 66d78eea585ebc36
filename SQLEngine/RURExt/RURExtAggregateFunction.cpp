#include "SQLEngine/RURExt/RURExtAggregateFunction.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtAggregateFunction::RURExtAggregateFunction()
    {
    }

    RURExtAggregateFunction::~RURExtAggregateFunction()
    {
    }
}
}

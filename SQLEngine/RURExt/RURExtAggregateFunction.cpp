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

    bool RURExtAggregateFunction::UpdateArgumentMetadata(const Support::SqlTypeMetadata* const*, unsigned int, bool)
    {
        return false;
    }
}
}

/*
 * Holds the out-of-line destructor of ISupportedSqlTypeForHashAggregation, which does nothing
 * itself.
 */
#include "SQLEngine/RURExt/ISupportedSqlTypeForHashAggregation.h"

namespace Vireo
{
namespace SQLEngine
{
    ISupportedSqlTypeForHashAggregation::~ISupportedSqlTypeForHashAggregation()
    {
    }
}
}

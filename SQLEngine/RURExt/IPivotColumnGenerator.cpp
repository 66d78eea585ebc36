/*
 * Holds the out-of-line destructor of IPivotColumnGenerator, which does nothing itself.
 */
#include "SQLEngine/RURExt/IPivotColumnGenerator.h"

namespace Vireo
{
namespace SQLEngine
{
    IPivotColumnGenerator::~IPivotColumnGenerator()
    {
    }
}
}

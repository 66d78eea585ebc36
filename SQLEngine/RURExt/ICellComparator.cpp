/*
 * Holds the out-of-line destructor of ICellComparator, which does nothing itself.
 */
#include "SQLEngine/RURExt/ICellComparator.h"

namespace Vireo
{
namespace SQLEngine
{
    ICellComparator::~ICellComparator()
    {
    }
}
}

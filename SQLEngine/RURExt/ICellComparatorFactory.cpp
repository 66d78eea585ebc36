/*
 * Holds the out-of-line destructor of ICellComparatorFactory, which does nothing itself.
 */
#include "SQLEngine/RURExt/ICellComparatorFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    ICellComparatorFactory::~ICellComparatorFactory()
    {
    }
}
}

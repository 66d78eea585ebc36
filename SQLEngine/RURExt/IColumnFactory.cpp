/*
 * Holds the out-of-line destructor of IColumnFactory, which does nothing itself.
 */
#include "SQLEngine/RURExt/IColumnFactory.h"

#include "RUR/IColumn.h"

namespace Vireo
{
namespace SQLEngine
{
    IColumnFactory::~IColumnFactory()
    {
    }
}
}

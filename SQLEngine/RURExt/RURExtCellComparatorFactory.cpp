#include "SQLEngine/RURExt/RURExtCellComparatorFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtCellComparatorFactory::~RURExtCellComparatorFactory()
    {
    }

    ICellComparator* RURExtCellComparatorFactory::MakeNewCellComparator(const Support::SqlTypeMetadata&)
    {
        return nullptr;
    }
}
}

#include "SQLEngine/RURExt/RURExtCellComparatorFactory.h"

#include "SQLEngine/RURExt/ICellComparator.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtCellComparatorFactory::~RURExtCellComparatorFactory()
    {
    }

    Support::AutoPtr<ICellComparator> RURExtCellComparatorFactory::MakeNewCellComparator(
        const Support::SqlTypeMetadata&)
    {
        return Support::AutoPtr<ICellComparator>();
    }
}
}

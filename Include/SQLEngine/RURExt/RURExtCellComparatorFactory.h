#ifndef VIREO_SQLENGINE_RUREXTCELLCOMPARATORFACTORY_H
#define VIREO_SQLENGINE_RUREXTCELLCOMPARATORFACTORY_H

#include "SQLEngine/RURExt/ICellComparatorFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    // The default hook: every type keeps the engine's own comparator.
    class RURExtCellComparatorFactory : public ICellComparatorFactory
    {
    public:
        ~RURExtCellComparatorFactory() override;

        // Null.
        ICellComparator* MakeNewCellComparator(const Support::SqlTypeMetadata& in_type) override;
    };
}
}

#endif

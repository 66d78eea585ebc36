#ifndef VIREO_SQLENGINE_ICELLCOMPARATORFACTORY_H
#define VIREO_SQLENGINE_ICELLCOMPARATORFACTORY_H

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ICellComparator;

    // The data store's hook for comparing the cells of a type.
    class ICellComparatorFactory
    {
    public:
        virtual ~ICellComparatorFactory();

        // A new comparator of the type, owned by the caller; null leaves the
        // type to the engine's own comparator.
        virtual ICellComparator* MakeNewCellComparator(const Support::SqlTypeMetadata& in_type) = 0;
    };
}
}

#endif

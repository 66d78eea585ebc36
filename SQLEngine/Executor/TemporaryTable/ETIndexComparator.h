#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETINDEXCOMPARATOR_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETINDEXCOMPARATOR_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class RURColumnMetadata;
}
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ICellComparator;
    class RURExtCustomBehaviorProvider;

    // The order of an index column's key values.
    class ETIndexComparator
    {
    public:
        // The provider's cell comparator for the type when it has one, else
        // the engine's ascending order of the type's values (that of the
        // sort keys).
        static Support::AutoPtr<ICellComparator> CreateCellComparator(const Support::SqlTypeMetadata& in_type,
                                                                      const RUR::RURColumnMetadata* in_column,
                                                                      RURExtCustomBehaviorProvider& in_provider);
    };
}
}

#endif

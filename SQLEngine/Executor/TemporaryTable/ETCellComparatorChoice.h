#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCELLCOMPARATORCHOICE_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCELLCOMPARATORCHOICE_H

#include "RUR/ICollation.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ICellComparator;
    class RURExtCustomBehaviorProvider;

    // Who a cell comparator is made for: the two differ only for character
    // columns.
    enum ETCellComparatorUse
    {
        ET_CELL_COMPARATOR_FOR_KEY_SET,
        ET_CELL_COMPARATOR_FOR_INDEX
    };

    // The comparator of one column's cells (owned by the caller): the
    // provider's factory answer when it gives one (in_provider may be null),
    // else the engine's choice by SQL type. Character columns compare through
    // a collator of in_collation (the process-wide default when null) for the
    // type's encoding. An SQL type with no comparator raises
    // SESqlErrorException SE_ERR_INVALID_SQL_TYPE (the type's name, the file
    // and the line).
    Support::AutoPtr<ICellComparator> ETCreateCellComparator(const Support::SqlTypeMetadata& in_type,
                                                             const Support::SharedPtr<RUR::ICollation>& in_collation,
                                                             RURExtCustomBehaviorProvider* in_provider,
                                                             ETCellComparatorUse in_use);
}
}

#endif

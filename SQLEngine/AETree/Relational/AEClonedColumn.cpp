/*
 * Builds a result set column from clones of another column's type and column metadata, so that the
 * new column holds its own objects rather than the source's.
 */
#include "SQLEngine/AETree/Relational/AEClonedColumn.h"

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEClonedColumn::AEClonedColumn(const RUR::IColumn& in_column) :
        RURResultSetColumn(AutoPtr<SqlTypeMetadata>(in_column.GetMetadata()->Clone()),
                           AutoPtr<RUR::RURColumnMetadata>(in_column.GetColumnMetadata()->Clone()))
    {
    }

    AEClonedColumn::~AEClonedColumn()
    {
    }
}
}

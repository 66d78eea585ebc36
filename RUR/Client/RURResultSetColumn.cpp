/*
 * Passes both metadata arguments straight on to the RURColumn base and adds no construction or
 * destruction work of its own.
 */
#include "RUR/RURResultSetColumn.h"

namespace Vireo
{
namespace RUR
{
    RURResultSetColumn::RURResultSetColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                                           Support::AutoPtr<RURColumnMetadata> in_columnMetadata) :
        RURColumn(in_metadata, in_columnMetadata)
    {
    }

    RURResultSetColumn::~RURResultSetColumn()
    {
    }
}
}

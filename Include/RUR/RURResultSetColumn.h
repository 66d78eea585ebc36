#ifndef VIREO_RUR_RURRESULTSETCOLUMN_H
#define VIREO_RUR_RURRESULTSETCOLUMN_H

#include "RUR/RURColumn.h"

namespace Vireo
{
namespace RUR
{
    // A column of an ordinary result set.
    class RURResultSetColumn : public RURColumn
    {
    public:
        RURResultSetColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                           Support::AutoPtr<RURColumnMetadata> in_columnMetadata);

        ~RURResultSetColumn() override;
    };
}
}

#endif

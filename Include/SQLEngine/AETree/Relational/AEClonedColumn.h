#ifndef VIREO_SQLENGINE_AECLONEDCOLUMN_H
#define VIREO_SQLENGINE_AECLONEDCOLUMN_H

#include "RUR/RURResultSetColumn.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace SQLEngine
{
    // A result column described by copies of another column's type and
    // column metadata: a node that keeps its own column descriptions copies
    // them this way, so that a copy of the node owns its own.
    class AEClonedColumn : public RUR::RURResultSetColumn
    {
    public:
        explicit AEClonedColumn(const RUR::IColumn& in_column);

        ~AEClonedColumn() override;
    };
}
}

#endif

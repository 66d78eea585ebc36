/*
 * Supplies the base adapter with the layout of the columns list; the entries are positional and
 * must follow the field order of Layout.
 */
#include "RUR/ColumnsSchemaResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const ColumnDescriptionResultAdapter::Layout COLUMNS_LAYOUT = {
            6, 10, 11, 14, 15, 28, SQL_SMALLINT, RUR_NULLABLE, RUR_NULLABLE, true
        };
    }

    ColumnsSchemaResultAdapter::ColumnsSchemaResultAdapter() :
        ColumnDescriptionResultAdapter(COLUMNS_LAYOUT)
    {
    }
}
}

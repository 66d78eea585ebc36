/*
 * Supplies the base adapter with the positions, types and nullability that apply to a procedure
 * columns list, in the field order of Layout.
 */
#include "RUR/ProcedureColumnsResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const ColumnDescriptionResultAdapter::Layout PROCEDURE_COLUMNS_LAYOUT = {
            7, 8, 9, 12, 13, 16, SQL_INTEGER, RUR_NO_NULLS, RUR_NO_NULLS, false
        };
    }

    ProcedureColumnsResultAdapter::ProcedureColumnsResultAdapter() :
        ColumnDescriptionResultAdapter(PROCEDURE_COLUMNS_LAYOUT)
    {
    }
}
}

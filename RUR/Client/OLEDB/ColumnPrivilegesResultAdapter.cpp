/*
 * Applies the yes-or-no conversion of PrivilegesResultAdapter to column 9 of a column privileges
 * result.
 */
#include "RUR/ColumnPrivilegesResultAdapter.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint16 COLUMN_PRIVILEGES_GRANTABLE = 9;
    }

    ColumnPrivilegesResultAdapter::ColumnPrivilegesResultAdapter() : PrivilegesResultAdapter(COLUMN_PRIVILEGES_GRANTABLE)
    {
    }
}
}

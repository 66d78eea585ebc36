/*
 * Adds only a constructor to PrivilegesResultAdapter and overrides none of its methods, so changes
 * to that base reach this rowset too.
 */
#ifndef VIREO_RUR_COLUMNPRIVILEGESRESULTADAPTER_H
#define VIREO_RUR_COLUMNPRIVILEGESRESULTADAPTER_H

#include "RUR/PrivilegesResultAdapter.h"

namespace Vireo
{
namespace RUR
{
    // COLUMN_PRIVILEGES: IS_GRANTABLE (column 9) as a flag.
    class ColumnPrivilegesResultAdapter : public PrivilegesResultAdapter
    {
    public:
        ColumnPrivilegesResultAdapter();
    };
}
}

#endif

#ifndef VIREO_RUR_TABLEPRIVILEGESRESULTADAPTER_H
#define VIREO_RUR_TABLEPRIVILEGESRESULTADAPTER_H

#include "RUR/PrivilegesResultAdapter.h"

namespace Vireo
{
namespace RUR
{
    // TABLE_PRIVILEGES: IS_GRANTABLE (column 6) as a flag.
    class TablePrivilegesResultAdapter : public PrivilegesResultAdapter
    {
    public:
        TablePrivilegesResultAdapter();
    };
}
}

#endif

#include "RUR/TablePrivilegesResultAdapter.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint16 TABLE_PRIVILEGES_GRANTABLE = 6;
    }

    TablePrivilegesResultAdapter::TablePrivilegesResultAdapter() : PrivilegesResultAdapter(TABLE_PRIVILEGES_GRANTABLE)
    {
    }
}
}

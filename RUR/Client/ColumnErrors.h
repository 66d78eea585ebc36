#ifndef VIREO_RUR_CLIENT_COLUMNERRORS_H
#define VIREO_RUR_CLIENT_COLUMNERRORS_H

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // The refusals of the column lists: BadColumnException of RUR_ERROR at
    // row and column -1.
    namespace ColumnErrors
    {
        // "InvalidColumnNum" with the number as decimal text.
        [[noreturn]] void ThrowInvalidColumnNum(vireo_uint16 in_column);

        // "InvalidColumnName" with the name.
        [[noreturn]] void ThrowInvalidColumnName(const Support::vireo_wstring& in_name);
    }
}
}

#endif

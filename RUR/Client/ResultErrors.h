#ifndef VIREO_RUR_CLIENT_RESULTERRORS_H
#define VIREO_RUR_CLIENT_RESULTERRORS_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The refusals of the results: general-error RURExceptions of RUR_ERROR
    // at row and column -1.
    namespace ResultErrors
    {
        [[noreturn]] void ThrowRefusal(const wchar_t* in_key);

        // With the value as decimal text.
        [[noreturn]] void ThrowRefusal(const wchar_t* in_key, vireo_int64 in_value);
    }
}
}

#endif

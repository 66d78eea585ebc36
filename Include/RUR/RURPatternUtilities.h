#ifndef VIREO_RUR_RURPATTERNUTILITIES_H
#define VIREO_RUR_RURPATTERNUTILITIES_H

#include "RUR/ILikeMatcher.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;

    // LIKE comparison of catalog search patterns.
    class RURPatternUtilities
    {
    public:
        // Whether the NUL-terminated value matches the pattern: "_" matches
        // one character, "%" any run of them; the escape (null for none)
        // makes a following "_", "%" or escape character literal and is
        // itself literal before anything else or at the end. Trailing spaces
        // of the value are ignored; letters compare exactly.
        static bool LikeCompare(const char* in_value, const char* in_pattern,
                                const char* in_escape);

        static bool LikeCompare(const wchar_t* in_value, const wchar_t* in_pattern,
                                const wchar_t* in_escape);

        // Not offered on this platform: always raises an invalid-operation
        // error.
        static Support::AutoPtr<ILikeMatcher> CreateLikeMatcher(const void* in_pattern,
                                                       vireo_uint32 in_patternLength,
                                                       const void* in_escape,
                                                       vireo_uint32 in_escapeLength,
                                                       IColumn& in_column);
    };
}
}

#endif

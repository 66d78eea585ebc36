#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Http
{
    enum class Scheme
    {
        HTTP,
        HTTPS
    };

    namespace SchemeMapper
    {
        // "http" or "https".
        const char* ToString(Scheme in_scheme);

        // Ignoring case and surrounding blanks; anything but "http" is HTTPS.
        Scheme FromString(const char* in_name);
    }
}
}

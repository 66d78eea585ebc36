#pragma once

#include <aws/core/utils/Array.h>
#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Utils
{
namespace Base64
{
    class Base64
    {
    public:
        // Standard alphabet, "=" padding, no line breaks.
        Aws::String Encode(const ByteBuffer& in_data) const;

        // ASCII white space is skipped; any other character outside the
        // alphabet, or misplaced padding, gives an empty buffer.
        ByteBuffer Decode(const Aws::String& in_text) const;
    };
}
}
}

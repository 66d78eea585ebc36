#pragma once

#include <aws/core/utils/Array.h>
#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Utils
{
    class HashingUtils
    {
    public:
        static ByteBuffer CalculateSHA256(const Aws::String& in_data);

        // Reads the stream to its end and rewinds it.
        static ByteBuffer CalculateSHA256(Aws::IOStream& io_stream);

        static ByteBuffer CalculateSHA256HMAC(const ByteBuffer& in_toSign, const ByteBuffer& in_secret);

        // Lower-case hex digits.
        static Aws::String HexEncode(const ByteBuffer& in_data);

        // A hash of the text, the same for the whole process (operation names
        // are switched on it).
        static int HashString(const char* in_text);
    };
}
}

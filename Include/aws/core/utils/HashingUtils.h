#pragma once

#include <aws/core/utils/Array.h>
#include <aws/core/utils/memory/stl/AWSString.h>

#include <cstdint>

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

        // A hash of the text, the same for the whole process (operation and
        // error names are switched on it). Usable in constant expressions, so
        // hashes of fixed names are ready before any code runs.
        static constexpr int HashString(const char* in_text)
        {
            // 31-polynomial in unsigned arithmetic: defined wrap-around, same
            // value on every width.
            std::uint32_t hash = 0;
            for (const char* c = in_text; c != nullptr && *c != '\0'; ++c)
            {
                hash = hash * 31U + static_cast<unsigned char>(*c);
            }
            return static_cast<int>(hash & 0x7FFFFFFFU);
        }
    };
}
}

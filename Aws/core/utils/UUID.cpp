#include <aws/core/utils/UUID.h>

#include <openssl/rand.h>

namespace Aws
{
namespace Utils
{
    Aws::String UUID::PseudoRandomUUID()
    {
        unsigned char bytes[16];
        if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        {
            return Aws::String();
        }
        bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
        bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
        static const char HEX[] = "0123456789abcdef";
        Aws::String text;
        text.reserve(36);
        for (size_t i = 0; i < sizeof(bytes); ++i)
        {
            if (i == 4 || i == 6 || i == 8 || i == 10)
            {
                text += '-';
            }
            text += HEX[bytes[i] >> 4];
            text += HEX[bytes[i] & 0x0F];
        }
        return text;
    }
}
}

#include <aws/core/utils/base64/Base64.h>

#include <cctype>

namespace Aws
{
namespace Utils
{
namespace Base64
{
    namespace
    {
        constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

        int SextetOf(char in_c)
        {
            if (in_c >= 'A' && in_c <= 'Z') return in_c - 'A';
            if (in_c >= 'a' && in_c <= 'z') return in_c - 'a' + 26;
            if (in_c >= '0' && in_c <= '9') return in_c - '0' + 52;
            if (in_c == '+') return 62;
            if (in_c == '/') return 63;
            return -1;
        }
    }

    Aws::String Base64::Encode(const ByteBuffer& in_data) const
    {
        Aws::String text;
        const size_t length = in_data.GetLength();
        text.reserve((length + 2) / 3 * 4);
        for (size_t i = 0; i < length; i += 3)
        {
            const size_t left = length - i;
            const std::uint32_t block = (std::uint32_t{in_data[i]} << 16) |
                                        (left > 1 ? std::uint32_t{in_data[i + 1]} << 8 : 0U) |
                                        (left > 2 ? std::uint32_t{in_data[i + 2]} : 0U);
            text += ALPHABET[(block >> 18) & 0x3F];
            text += ALPHABET[(block >> 12) & 0x3F];
            text += left > 1 ? ALPHABET[(block >> 6) & 0x3F] : '=';
            text += left > 2 ? ALPHABET[block & 0x3F] : '=';
        }
        return text;
    }

    ByteBuffer Base64::Decode(const Aws::String& in_text) const
    {
        Aws::String symbols;
        symbols.reserve(in_text.size());
        for (const char c : in_text)
        {
            if (!std::isspace(static_cast<unsigned char>(c)))
            {
                symbols += c;
            }
        }
        if (symbols.size() % 4 != 0)
        {
            return ByteBuffer();
        }
        const size_t padding = symbols.size() >= 1 && symbols.back() == '='
                                   ? (symbols.size() >= 2 && symbols[symbols.size() - 2] == '=' ? 2 : 1)
                                   : 0;
        std::vector<unsigned char> bytes;
        bytes.reserve(symbols.size() / 4 * 3);
        for (size_t i = 0; i < symbols.size(); i += 4)
        {
            std::uint32_t block = 0;
            for (size_t j = 0; j < 4; ++j)
            {
                const size_t at = i + j;
                const bool padded = at >= symbols.size() - padding;
                const int sextet = padded ? (symbols[at] == '=' ? 0 : -1) : SextetOf(symbols[at]);
                if (sextet < 0)
                {
                    return ByteBuffer();
                }
                block = (block << 6) | static_cast<std::uint32_t>(sextet);
            }
            bytes.push_back(static_cast<unsigned char>(block >> 16));
            bytes.push_back(static_cast<unsigned char>(block >> 8));
            bytes.push_back(static_cast<unsigned char>(block));
        }
        bytes.resize(bytes.size() - padding);
        return ByteBuffer(bytes.data(), bytes.size());
    }
}
}
}

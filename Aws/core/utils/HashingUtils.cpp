/*
 * Computes SHA-256 digests and HMAC-SHA-256 codes through OpenSSL and writes bytes as lower-case
 * hex. Results are raw 32-byte buffers, which HexEncode turns into 64 characters when text is
 * needed.
 */
#include <aws/core/utils/HashingUtils.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <istream>
#include <stdexcept>

namespace Aws
{
namespace Utils
{
    namespace
    {
        // OpenSSL writes this many bytes straight into the result, so each buffer must have its
        // full size before the call.
        constexpr size_t SHA256_LENGTH = 32;
        constexpr std::streamsize CHUNK = 16384;

        // Frees the context on every way out, exceptions included; EVP_MD_CTX_free accepts null.
        struct DigestContext
        {
            EVP_MD_CTX* context = EVP_MD_CTX_new();
            ~DigestContext() { EVP_MD_CTX_free(context); }
        };
    }

    ByteBuffer HashingUtils::CalculateSHA256(const Aws::String& in_data)
    {
        ByteBuffer digest(SHA256_LENGTH);
        unsigned length = 0;
        if (EVP_Digest(in_data.data(), in_data.size(), digest.GetUnderlyingData(), &length, EVP_sha256(), nullptr) != 1)
        {
            throw std::runtime_error("SHA-256 failed");
        }
        return digest;
    }

    ByteBuffer HashingUtils::CalculateSHA256(Aws::IOStream& io_stream)
    {
        DigestContext digest;
        if (digest.context == nullptr || EVP_DigestInit_ex(digest.context, EVP_sha256(), nullptr) != 1)
        {
            throw std::runtime_error("SHA-256 failed");
        }
        // seekg does nothing on a stream in a failed state, so the flags are cleared first.
        // Hashing starts at the beginning wherever the caller had read to.
        io_stream.clear();
        io_stream.seekg(0, std::ios::beg);
        char buffer[CHUNK];
        // A short last read fails but still delivers bytes, hence the gcount check: 20000 bytes
        // come as 16384 and then 3616.
        while (io_stream.read(buffer, CHUNK) || io_stream.gcount() > 0)
        {
            EVP_DigestUpdate(digest.context, buffer, static_cast<size_t>(io_stream.gcount()));
        }
        // Reading to the end set the end and fail flags; clearing and rewinding lets the caller
        // read the same body again.
        io_stream.clear();
        io_stream.seekg(0, std::ios::beg);
        ByteBuffer result(SHA256_LENGTH);
        unsigned length = 0;
        EVP_DigestFinal_ex(digest.context, result.GetUnderlyingData(), &length);
        return result;
    }

    ByteBuffer HashingUtils::CalculateSHA256HMAC(const ByteBuffer& in_toSign, const ByteBuffer& in_secret)
    {
        ByteBuffer mac(SHA256_LENGTH);
        unsigned length = 0;
        if (HMAC(EVP_sha256(), in_secret.GetUnderlyingData(), static_cast<int>(in_secret.GetLength()),
                 in_toSign.GetUnderlyingData(), in_toSign.GetLength(), mac.GetUnderlyingData(), &length) == nullptr)
        {
            throw std::runtime_error("HMAC-SHA-256 failed");
        }
        return mac;
    }

    Aws::String HashingUtils::HexEncode(const ByteBuffer& in_data)
    {
        static const char HEX[] = "0123456789abcdef";
        Aws::String text;
        text.reserve(in_data.GetLength() * 2);
        for (size_t i = 0; i < in_data.GetLength(); ++i)
        {
            // High half first, with leading zeros kept: 0x0A becomes "0a".
            text += HEX[in_data[i] >> 4];
            text += HEX[in_data[i] & 0x0F];
        }
        return text;
    }
}
}

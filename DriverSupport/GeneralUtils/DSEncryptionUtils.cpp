// DES_fcrypt is deprecated in OpenSSL 3 but still exported; it stays for
// stored values only.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "DriverSupport/DSEncryptionUtils.h"

#include <openssl/bio.h>
#include <openssl/des.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DriverSupport/DSErrorUtils.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/ErrorException.h"
#include "Support/vireo_string.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        // The stored format's key derivation: never change these.
        const int KEY_DERIVATION_COUNT = 5;
        const size_t AES_KEY_BYTES = 32;
        const size_t AES_IV_BYTES = 16;
        const vireo_uint32 HMAC_SHA256_BYTES = 32;
        const size_t OPENSSL_ERROR_TEXT_BYTES = 256;

        const char* const HMAC_BUFFER_TOO_SMALL =
            "Insufficient buffer size for HMAC result. Expected at least 32 bytes.";

        [[noreturn]] void ThrowInvalidBase64(size_t in_length)
        {
            // The length only: the text may be a secret.
            ThrowDSError("DSInvalidBase64EncodedStringError", { std::to_string(in_length) });
        }

        bool IsBase64Character(char in_char)
        {
            return ((in_char >= 'A') && (in_char <= 'Z')) || ((in_char >= 'a') && (in_char <= 'z')) ||
                   ((in_char >= '0') && (in_char <= '9')) || ('+' == in_char) || ('/' == in_char);
        }

        // Only the alphabet, with at most two '=' and those at the end.
        void VerifyBase64Alphabet(const std::string& in_encoded, size_t in_reportedLength)
        {
            const size_t lastData = in_encoded.find_last_not_of('=');
            const size_t dataLength = (std::string::npos == lastData) ? 0 : lastData + 1;
            if ((in_encoded.size() - dataLength > 2) || (!in_encoded.empty() && (0 == dataLength)))
            {
                ThrowInvalidBase64(in_reportedLength);
            }
            for (size_t i = 0; i < dataLength; ++i)
            {
                if (!IsBase64Character(in_encoded[i]))
                {
                    ThrowInvalidBase64(in_reportedLength);
                }
            }
        }

        // Decodes exactly in_length bytes into out_buffer; fewer is malformed input.
        void DecodeBase64Into(const std::string& in_encoded, unsigned char* out_buffer,
                              size_t in_length, size_t in_reportedLength)
        {
            if (0 == in_length)
            {
                return;
            }
            BIO* source = BIO_new_mem_buf(in_encoded.data(), static_cast<int>(in_encoded.size()));
            BIO* filter = BIO_new(BIO_f_base64());
            if ((nullptr == source) || (nullptr == filter))
            {
                BIO_free(source);
                BIO_free(filter);
                VIREO_THROW_BAD_ALLOC();
            }
            BIO_set_flags(filter, BIO_FLAGS_BASE64_NO_NL);
            BIO* chain = BIO_push(filter, source);
            size_t total = 0;
            while (total < in_length)
            {
                const int got = BIO_read(chain, out_buffer + total, static_cast<int>(in_length - total));
                if (got <= 0)
                {
                    break;
                }
                total += static_cast<size_t>(got);
            }
            BIO_free_all(chain);
            if (total != in_length)
            {
                ThrowInvalidBase64(in_reportedLength);
            }
        }

        size_t DecodedLength(const std::string& in_encoded)
        {
            size_t length = 3 * ((in_encoded.size() + 3) / 4);
            const size_t n = in_encoded.size();
            if ((n > 1) && ('=' == in_encoded[n - 1]))
            {
                --length;
                if ('=' == in_encoded[n - 2])
                {
                    --length;
                }
            }
            return length;
        }

        struct CipherContextDeleter
        {
            void operator()(EVP_CIPHER_CTX* in_context) const
            {
                EVP_CIPHER_CTX_free(in_context);
            }
        };

        [[noreturn]] void ThrowOpenSSLError(const char* in_call)
        {
            char text[OPENSSL_ERROR_TEXT_BYTES] = {};
            ERR_error_string_n(ERR_get_error(), text, sizeof(text));
            ThrowDSError("DSOpenSSLError", { in_call, text });
        }

        // The texts of the failing calls, in the order encrypt then decrypt.
        struct CipherCalls
        {
            const char* m_keyMissing;
            const char* m_saltMissing;
            const char* m_init;
            const char* m_update;
            const char* m_final;
            int (*m_initFn)(EVP_CIPHER_CTX*, const EVP_CIPHER*, const unsigned char*,
                            const unsigned char*, const OSSL_PARAM[]);
            int (*m_updateFn)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int);
            int (*m_finalFn)(EVP_CIPHER_CTX*, unsigned char*, int*);
            size_t m_extraOutput;
        };

        const CipherCalls ENCRYPT_CALLS = {
            "DSOpenSSLEncryptKeyMissingErr",
            "DSOpenSSLEncryptSaltMissingErr",
            "EVP_EncryptInit_ex2(ctx, EVP_aes_256_ctr(), key, iv, NULL)",
            "EVP_EncryptUpdate(ctx, out, &outLength, in, inLength)",
            "EVP_EncryptFinal_ex(ctx, out + outLength, &finalLength)",
            &EVP_EncryptInit_ex2,
            &EVP_EncryptUpdate,
            &EVP_EncryptFinal_ex,
            16,
        };

        const CipherCalls DECRYPT_CALLS = {
            "DSOpenSSLDecryptKeyMissingErr",
            "DSOpenSSLDecryptSaltMissingErr",
            "EVP_DecryptInit_ex2(ctx, EVP_aes_256_ctr(), key, iv, NULL)",
            "EVP_DecryptUpdate(ctx, out, &outLength, in, inLength)",
            "EVP_DecryptFinal_ex(ctx, out + outLength, &finalLength)",
            &EVP_DecryptInit_ex2,
            &EVP_DecryptUpdate,
            &EVP_DecryptFinal_ex,
            0,
        };

        // AES-256-CTR with key and IV from EVP_BytesToKey (SHA-256, count 5):
        // the stored format of obfuscated values.
        std::string RunCipher(const CipherCalls& in_calls, const unsigned char* in_input,
                              size_t in_length, const DSEncryptionProperties& in_properties)
        {
            if (0 == in_length)
            {
                return std::string();
            }
            if (nullptr == in_properties.m_key)
            {
                ThrowDSError(in_calls.m_keyMissing);
            }
            if ((nullptr == in_properties.m_salt) && in_properties.m_requireSalt)
            {
                ThrowDSError(in_calls.m_saltMissing);
            }
            std::vector<unsigned char> output(2 * in_length + in_calls.m_extraOutput);
            std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
            if (!context)
            {
                ThrowDSError("DSOpenSSLOutofMemory", { "EVP_CIPHER_CTX" });
            }
            unsigned char key[AES_KEY_BYTES] = {};
            unsigned char iv[AES_IV_BYTES] = {};
            ERR_clear_error();
            if (0 == EVP_BytesToKey(EVP_aes_256_ctr(), EVP_sha256(), in_properties.m_salt,
                                    in_properties.m_key, in_properties.m_keyLength,
                                    KEY_DERIVATION_COUNT, key, iv))
            {
                // A key of zeros would "succeed" with a value nobody can read back.
                ThrowOpenSSLError("EVP_BytesToKey(EVP_aes_256_ctr(), EVP_sha256(), salt, key, "
                                  "keyLength, 5, key, iv)");
            }
            EVP_CIPHER_CTX_reset(context.get());

            ERR_clear_error();
            if (1 != in_calls.m_initFn(context.get(), EVP_aes_256_ctr(), key, iv, nullptr))
            {
                ThrowOpenSSLError(in_calls.m_init);
            }
            int written = 0;
            ERR_clear_error();
            if (1 != in_calls.m_updateFn(context.get(), output.data(), &written, in_input,
                                         static_cast<int>(in_length)))
            {
                ThrowOpenSSLError(in_calls.m_update);
            }
            int finalWritten = 0;
            ERR_clear_error();
            if (1 != in_calls.m_finalFn(context.get(), output.data() + written, &finalWritten))
            {
                ThrowOpenSSLError(in_calls.m_final);
            }
            OPENSSL_cleanse(key, sizeof(key));
            OPENSSL_cleanse(iv, sizeof(iv));
            return std::string(reinterpret_cast<const char*>(output.data()),
                               static_cast<size_t>(written + finalWritten));
        }
    }

    void DSEncryptionUtils::Base64Encode(const unsigned char* in_data, vireo_uint32 in_length,
                                         std::string& out_encoded)
    {
        BIO* sink = BIO_new(BIO_s_mem());
        BIO* filter = BIO_new(BIO_f_base64());
        if ((nullptr == sink) || (nullptr == filter))
        {
            BIO_free(sink);
            BIO_free(filter);
            VIREO_THROW_BAD_ALLOC();
        }
        BIO_set_flags(filter, BIO_FLAGS_BASE64_NO_NL);
        BIO* chain = BIO_push(filter, sink);
        if (in_length > 0)
        {
            BIO_write(chain, in_data, static_cast<int>(in_length));
        }
        (void)BIO_flush(chain);
        char* text = nullptr;
        const long length = BIO_get_mem_data(sink, &text);
        std::string encoded;
        if ((length > 0) && (nullptr != text))
        {
            encoded.assign(text, static_cast<size_t>(length));
        }
        BIO_free_all(chain);
        out_encoded.swap(encoded);
    }

    void DSEncryptionUtils::Base64Decode(const std::string& in_encoded,
                                         AutoArrayPtr<unsigned char>& out_decoded)
    {
        VerifyBase64Alphabet(in_encoded, in_encoded.size());
        const size_t length = DecodedLength(in_encoded);
        if ((0 == out_decoded.GetLength()) || (out_decoded.GetLength() != length))
        {
            out_decoded.Reset(new unsigned char[length], static_cast<unsigned int>(length));
        }
        std::fill(out_decoded.Get(), out_decoded.Get() + length, 0);
        DecodeBase64Into(in_encoded, out_decoded.Get(), length, in_encoded.size());
    }

    void DSEncryptionUtils::Base64PadAndDecode(const std::string& in_encoded,
                                               AutoArrayPtr<unsigned char>& out_decoded)
    {
        std::string padded = in_encoded;
        switch (in_encoded.size() % 4)
        {
            case 3:
                padded += "=";
                break;
            case 2:
                padded += "==";
                break;
            case 1:
                ThrowDSError("DSInvalidBase64EncodedStringLenError",
                             { std::to_string(in_encoded.size()) });
            default:
                break;
        }
        VerifyBase64Alphabet(padded, in_encoded.size());
        const size_t length = DecodedLength(padded);
        out_decoded.Reset(new unsigned char[length + 1](), static_cast<unsigned int>(length + 1));
        DecodeBase64Into(padded, out_decoded.Get(), length, in_encoded.size());
    }

    char* DSEncryptionUtils::SHA2Hash(const char* in_data, vireo_uint32 in_length, char* out_hash)
    {
        SHA256(reinterpret_cast<const unsigned char*>(in_data), in_length,
               reinterpret_cast<unsigned char*>(out_hash));
        return out_hash;
    }

    int DSEncryptionUtils::EVP_Q_digestHash(const char* in_digestName, const char* in_data,
                                            vireo_uint32 in_length, char* out_hash)
    {
        size_t written = 0;
        return EVP_Q_digest(nullptr, in_digestName, nullptr, in_data, in_length,
                            reinterpret_cast<unsigned char*>(out_hash), &written);
    }

    vireo_uint32 DSEncryptionUtils::hmac(AutoArrayPtr<unsigned char>& in_key,
                                         const std::string& in_data, unsigned char* out_hmac,
                                         vireo_uint32 in_outLength)
    {
        if (in_outLength < HMAC_SHA256_BYTES)
        {
            VIREO_TRACE_THROW(HMAC_BUFFER_TOO_SMALL);
            throw HMAC_BUFFER_TOO_SMALL;
        }
        unsigned int written = 0;
        HMAC(EVP_sha256(), in_key.Get(), static_cast<int>(in_key.GetLength()),
             reinterpret_cast<const unsigned char*>(in_data.data()), in_data.size(), out_hmac,
             &written);
        return written;
    }

    void DSEncryptionUtils::DESEncrypt(const std::string& in_password, const std::string& in_salt,
                                       std::string& out_hash)
    {
        char hash[14] = {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        DES_fcrypt(in_password.c_str(), in_salt.c_str(), hash);
#pragma GCC diagnostic pop
        out_hash = hash;
    }

    int DSEncryptionUtils::GenerateRandomBytes(unsigned char* out_buffer, vireo_uint32 in_length)
    {
        return RAND_bytes(out_buffer, static_cast<int>(in_length));
    }

    void DSEncryptionUtils::EncryptToHex(const std::string& in_clearText, std::string& out_text,
                                         const DSEncryptionProperties& in_properties, bool)
    {
        if (in_clearText.empty())
        {
            out_text.clear();
            return;
        }
        const std::string cipher =
            RunCipher(ENCRYPT_CALLS, reinterpret_cast<const unsigned char*>(in_clearText.data()),
                      in_clearText.size(), in_properties);
        std::string hex(2 * cipher.size(), '\0');
        RUR::RURTypeUtilities::BinaryToHexString(cipher.data(), static_cast<vireo_uint32>(cipher.size()),
                                                 &hex[0]);
        if (in_properties.m_usePrefix && (0 == in_properties.m_mode))
        {
            hex.insert(0, in_properties.m_prefix);
        }
        out_text.swap(hex);
    }

    void DSEncryptionUtils::DecryptFromHex(const std::string& in_text, std::string& out_clearText,
                                           const DSEncryptionProperties& in_properties)
    {
        if (in_text.empty())
        {
            out_clearText.clear();
            return;
        }
        bool isEncrypted = true;
        std::string hex = in_text;
        if (in_properties.m_usePrefix)
        {
            isEncrypted = DoesStringBeginWithCI(in_text, in_properties.m_prefix);
            if (isEncrypted)
            {
                hex.erase(0, in_properties.m_prefix.size());
            }
        }
        std::vector<unsigned char> bytes(hex.size() / 2);
        RUR::RURTypeUtilities::HexStringToBinary(hex.data(), static_cast<vireo_uint32>(hex.size()),
                                                 bytes.data());
        if (isEncrypted)
        {
            out_clearText = RunCipher(DECRYPT_CALLS, bytes.data(), bytes.size(), in_properties);
        }
        else
        {
            out_clearText.assign(bytes.begin(), bytes.end());
        }
    }
}
}

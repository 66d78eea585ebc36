#include "Support/OpenSslAes256BlockEncryption.h"

#include <cstring>

namespace Vireo
{
namespace Support
{
    namespace
    {
        const unsigned long long CIPHER_BLOCK_SIZE = 16;
        const size_t IV_SIZE = 16;

        const char* const ENCRYPT_NAME = "OpenSslAes256BlockEncryption::EncryptBlock";
        const char* const DECRYPT_NAME = "OpenSslAes256BlockEncryption::DecryptBlock";

        // The failed calls as the errors name them.
        const char* const CALL_CONTEXT = "EVP_CIPHER_CTX_new";
        const char* const CALL_KEY = "RAND_bytes(m_value, sizeof(m_value))";
        const char* const CALL_ENCRYPT_INIT =
            "EVP_EncryptInit_ex( context.Get(), cipher.cipher, __null, m_key.Get(), iv.Get())";
        const char* const CALL_DECRYPT_INIT =
            "EVP_DecryptInit_ex( context.Get(), cipher.cipher, __null, m_key.Get(), iv.Get())";
        const char* const CALL_PADDING = "EVP_CIPHER_CTX_set_padding(context.Get(), 0)";
        const char* const CALL_ENCRYPT_UPDATE =
            "EVP_EncryptUpdate( context.Get(), outputPtr, &operationLength, static_cast<const "
            "vireo_byte*>(in_input), static_cast<int>(in_inputLength))";
        const char* const CALL_DECRYPT_UPDATE =
            "EVP_DecryptUpdate( context.Get(), outputPtr, &decryptLength, static_cast<const "
            "vireo_byte*>(in_input), static_cast<int>(in_inputLength))";
        const char* const CALL_ENCRYPT_FINAL =
            "EVP_EncryptFinal_ex(context.Get(), outputPtr, &operationLength)";
        const char* const CALL_DECRYPT_FINAL =
            "EVP_DecryptFinal_ex( context.Get(), outputPtr, &finalizeLength)";

        // One cipher context, freed on every way out.
        class AutoEVP_CIPHER_CTX
        {
        public:
            explicit AutoEVP_CIPHER_CTX(const OpenSslWrapper& in_wrapper) :
                m_wrapper(in_wrapper),
                m_context(nullptr)
            {
                m_wrapper.ERR_clear_error();
                m_context = m_wrapper.EVP_CIPHER_CTX_new();
                if (nullptr == m_context)
                {
                    m_wrapper.ThrowOpenSslError(CALL_CONTEXT, nullptr);
                }
            }

            ~AutoEVP_CIPHER_CTX()
            {
                m_wrapper.EVP_CIPHER_CTX_free(m_context);
            }

            EVP_CIPHER_CTX* Get() const
            {
                return m_context;
            }

        private:
            AutoEVP_CIPHER_CTX(const AutoEVP_CIPHER_CTX&) = delete;
            AutoEVP_CIPHER_CTX& operator=(const AutoEVP_CIPHER_CTX&) = delete;

            const OpenSslWrapper& m_wrapper;
            EVP_CIPHER_CTX* m_context;
        };

        // The cipher of one operation, given back on every way out.
        struct AutoCipher
        {
            explicit AutoCipher(const OpenSslWrapper& in_wrapper) :
                wrapper(in_wrapper),
                cipher(in_wrapper.EVP_aes_256_cbc())
            {
            }

            ~AutoCipher()
            {
                wrapper.EVP_CIPHER_free(cipher);
            }

            AutoCipher(const AutoCipher&) = delete;
            AutoCipher& operator=(const AutoCipher&) = delete;

            const OpenSslWrapper& wrapper;
            const EVP_CIPHER* cipher;
        };

        // The block number as a 64-bit little-endian integer, then 8 zero
        // bytes.
        class BlockIv
        {
        public:
            explicit BlockIv(long long in_blockIndex)
            {
                unsigned long long value = static_cast<unsigned long long>(in_blockIndex);
                for (size_t i = 0; i < 8; ++i)
                {
                    m_value[i] = static_cast<unsigned char>(value & 0xFF);
                    value >>= 8;
                }
                memset(m_value + 8, 0, IV_SIZE - 8);
            }

            const unsigned char* Get() const
            {
                return m_value;
            }

        private:
            unsigned char m_value[IV_SIZE];
        };

        void CheckCall(const OpenSslWrapper& in_wrapper, int in_result, const char* in_failedCall)
        {
            if (1 != in_result)
            {
                in_wrapper.ThrowOpenSslError(in_failedCall, nullptr);
            }
        }
    } // namespace

    OpenSslAes256BlockEncryption::Aes256Key::Aes256Key(const OpenSslWrapper& in_wrapper,
                                                       ILogger* in_logger) :
        m_wrapper(in_wrapper),
        m_logger(in_logger)
    {
        m_wrapper.ERR_clear_error();
        if (1 != m_wrapper.RAND_bytes(m_value, static_cast<int>(sizeof(m_value))))
        {
            m_wrapper.OPENSSL_cleanse(m_value, sizeof(m_value));
            m_wrapper.ThrowOpenSslError(CALL_KEY, nullptr);
        }
    }

    OpenSslAes256BlockEncryption::Aes256Key::~Aes256Key()
    {
        m_wrapper.OPENSSL_cleanse(m_value, sizeof(m_value));
    }

    OpenSslAes256BlockEncryption::OpenSslAes256BlockEncryption(ILogger* in_logger) :
        m_wrapper(OpenSslWrapper::GetInstance(in_logger)),
        m_key(*m_wrapper, nullptr),
        m_logger(in_logger)
    {
    }

    OpenSslAes256BlockEncryption::~OpenSslAes256BlockEncryption()
    {
    }

    unsigned long long OpenSslAes256BlockEncryption::ComputeEncryptedSize(
        unsigned long long in_plainLength)
    {
        const unsigned long long rest = in_plainLength % CIPHER_BLOCK_SIZE;
        return (0 == rest) ? in_plainLength : in_plainLength + (CIPHER_BLOCK_SIZE - rest);
    }

    unsigned long long OpenSslAes256BlockEncryption::EncryptBlock(long long in_blockIndex,
                                                                  const void* in_input,
                                                                  unsigned long long in_inputLength,
                                                                  void* out_output,
                                                                  unsigned long long in_outputLength)
    {
        if (in_outputLength < ComputeEncryptedSize(in_inputLength))
        {
            ThrowSwapEncryptError(ENCRYPT_NAME, "Output buffer too short");
        }
        const OpenSslWrapper& wrapper = *m_wrapper;
        AutoEVP_CIPHER_CTX context(wrapper);
        const BlockIv iv(in_blockIndex);
        AutoCipher cipher(wrapper);
        unsigned char* outputPtr = static_cast<unsigned char*>(out_output);

        wrapper.ERR_clear_error();
        CheckCall(wrapper,
              wrapper.EVP_EncryptInit_ex(context.Get(), cipher.cipher, nullptr, m_key.Get(),
                                         iv.Get()),
              CALL_ENCRYPT_INIT);
        wrapper.ERR_clear_error();
        CheckCall(wrapper, wrapper.EVP_CIPHER_CTX_set_padding(context.Get(), 0), CALL_PADDING);
        int updateLength = 0;
        wrapper.ERR_clear_error();
        CheckCall(wrapper,
              wrapper.EVP_EncryptUpdate(context.Get(), outputPtr, &updateLength,
                                        static_cast<const unsigned char*>(in_input),
                                        static_cast<int>(in_inputLength)),
              CALL_ENCRYPT_UPDATE);
        int finalLength = 0;
        wrapper.ERR_clear_error();
        CheckCall(wrapper, wrapper.EVP_EncryptFinal_ex(context.Get(), outputPtr + updateLength,
                                                   &finalLength),
              CALL_ENCRYPT_FINAL);
        const long long total = static_cast<long long>(updateLength) + finalLength;
        if ((total < 0) || (static_cast<unsigned long long>(total) > in_outputLength))
        {
            ThrowSwapEncryptError(ENCRYPT_NAME, "Encrypted data overflow");
        }
        return static_cast<unsigned long long>(total);
    }

    unsigned long long OpenSslAes256BlockEncryption::DecryptBlock(long long in_blockIndex,
                                                                  const void* in_input,
                                                                  unsigned long long in_inputLength,
                                                                  void* out_output,
                                                                  unsigned long long in_outputLength)
    {
        if ((0 == in_inputLength) || (0 != (in_inputLength % CIPHER_BLOCK_SIZE)) ||
            (in_outputLength < in_inputLength))
        {
            ThrowSwapEncryptError(DECRYPT_NAME, "Invalid input buffer length or output buffer too short");
        }
        const OpenSslWrapper& wrapper = *m_wrapper;
        AutoEVP_CIPHER_CTX context(wrapper);
        const BlockIv iv(in_blockIndex);
        AutoCipher cipher(wrapper);
        unsigned char* outputPtr = static_cast<unsigned char*>(out_output);

        wrapper.ERR_clear_error();
        CheckCall(wrapper,
              wrapper.EVP_DecryptInit_ex(context.Get(), cipher.cipher, nullptr, m_key.Get(),
                                         iv.Get()),
              CALL_DECRYPT_INIT);
        wrapper.ERR_clear_error();
        CheckCall(wrapper, wrapper.EVP_CIPHER_CTX_set_padding(context.Get(), 0), CALL_PADDING);
        int updateLength = 0;
        wrapper.ERR_clear_error();
        CheckCall(wrapper,
              wrapper.EVP_DecryptUpdate(context.Get(), outputPtr, &updateLength,
                                        static_cast<const unsigned char*>(in_input),
                                        static_cast<int>(in_inputLength)),
              CALL_DECRYPT_UPDATE);
        int finalLength = 0;
        wrapper.ERR_clear_error();
        CheckCall(wrapper, wrapper.EVP_DecryptFinal_ex(context.Get(), outputPtr + updateLength,
                                                   &finalLength),
              CALL_DECRYPT_FINAL);
        const long long total = static_cast<long long>(updateLength) + finalLength;
        if ((finalLength < 0) || (total < 0) ||
            (static_cast<unsigned long long>(total) > in_inputLength) ||
            (static_cast<unsigned long long>(total) > in_outputLength))
        {
            ThrowSwapEncryptError(DECRYPT_NAME, "Decrypted data overflow");
        }
        return static_cast<unsigned long long>(total);
    }
} // namespace Support
} // namespace Vireo

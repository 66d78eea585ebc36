/*
 * Encrypts and decrypts blocks of data with AES-256 in CBC mode, using the functions
 * OpenSslWrapper has resolved from the crypto library. The constructor gets the shared wrapper and
 * then draws a random key that serves both directions. EncryptBlock and DecryptBlock check the
 * buffer lengths and pass RunCipher a table of library functions, which it calls in the order
 * init, padding, update, final. The initialization vector comes from the block number alone, so a
 * block has to be decrypted by the same object and with the same number that encrypted it.
 */
#include "Support/OpenSslAes256BlockEncryption.h"

#include <cstring>

namespace Vireo
{
namespace Support
{
    namespace
    {
        // AES works on 16 bytes at a time whatever the key length, and CBC needs an initialization
        // vector of that same size.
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
            // The wrapper is kept by reference and must outlive this object. When no context is
            // returned the constructor throws and the destructor doesn't run, which fits, as there
            // is nothing to free.
            explicit AutoEVP_CIPHER_CTX(const OpenSslWrapper& in_wrapper) :
                m_wrapper(in_wrapper),
                m_context(nullptr)
            {
                // The library queues its errors per thread and ThrowOpenSslError reports the
                // oldest one. Emptying the queue first keeps an error left by earlier work out of
                // the message.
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
            // A copy would free the same context a second time.
            AutoEVP_CIPHER_CTX(const AutoEVP_CIPHER_CTX&) = delete;
            AutoEVP_CIPHER_CTX& operator=(const AutoEVP_CIPHER_CTX&) = delete;

            const OpenSslWrapper& m_wrapper;
            EVP_CIPHER_CTX* m_context;
        };

        // The cipher of one operation, given back on every way out.
        struct AutoCipher
        {
            // With a 3.0 library the wrapper fetches a counted object that has to be given back;
            // with an older one it returns a static object of the library. The destructor needn't
            // tell them apart, because the wrapper's EVP_CIPHER_free does nothing for the older
            // kind.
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
            // Low byte first: block number 258 (0x102) gives the bytes 02 01 and then fourteen
            // zeros. Shifting picks the bytes, so the result doesn't depend on the byte order of
            // the machine.
            explicit BlockIv(long long in_blockIndex)
            {
                // The conversion is modulo 2^64, so a negative number is well defined too: -1
                // gives eight bytes of 0xFF.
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

        // The library functions checked here return 1 on success, so any other result, negative
        // ones included, counts as a failure.
        void CheckCall(const OpenSslWrapper& in_wrapper, int in_result, const char* in_failedCall)
        {
            if (1 != in_result)
            {
                in_wrapper.ThrowOpenSslError(in_failedCall, nullptr);
            }
        }

        // The library's functions and the failed-call texts of one direction.
        struct CipherDirection
        {
            // Pointers to const members of the wrapper, called with the .* operator. They let
            // RunCipher keep one sequence of steps for both directions, so a change to that
            // sequence applies to encryption and decryption alike.
            int (OpenSslWrapper::*m_init)(EVP_CIPHER_CTX*, const EVP_CIPHER*, ENGINE*,
                                          const unsigned char*, const unsigned char*) const;
            int (OpenSslWrapper::*m_update)(EVP_CIPHER_CTX*, unsigned char*, int*,
                                            const unsigned char*, int) const;
            int (OpenSslWrapper::*m_final)(EVP_CIPHER_CTX*, unsigned char*, int*) const;
            const char* m_initCall;
            const char* m_updateCall;
            const char* m_finalCall;
        };

        // The initializers follow the order of the fields. The three functions of a table must
        // belong together, since init fixes the direction of the context for update and final.
        const CipherDirection ENCRYPTION = {
            &OpenSslWrapper::EVP_EncryptInit_ex, &OpenSslWrapper::EVP_EncryptUpdate,
            &OpenSslWrapper::EVP_EncryptFinal_ex, CALL_ENCRYPT_INIT, CALL_ENCRYPT_UPDATE,
            CALL_ENCRYPT_FINAL
        };

        const CipherDirection DECRYPTION = {
            &OpenSslWrapper::EVP_DecryptInit_ex, &OpenSslWrapper::EVP_DecryptUpdate,
            &OpenSslWrapper::EVP_DecryptFinal_ex, CALL_DECRYPT_INIT, CALL_DECRYPT_UPDATE,
            CALL_DECRYPT_FINAL
        };

        // One block through the cipher with a context and a cipher of its
        // own; the two lengths the library reports.
        void RunCipher(const OpenSslWrapper& in_wrapper, const CipherDirection& in_direction,
                       const unsigned char* in_key, long long in_blockIndex, const void* in_input,
                       unsigned long long in_inputLength, void* out_output, int& out_updateLength,
                       int& out_finalLength)
        {
            // The guards are locals, so when a step below throws, the cipher is given back and
            // then the context is freed, in reverse order of creation.
            AutoEVP_CIPHER_CTX context(in_wrapper);
            const BlockIv iv(in_blockIndex);
            AutoCipher cipher(in_wrapper);
            unsigned char* outputPtr = static_cast<unsigned char*>(out_output);

            // The queue is emptied before each step, so that a reported error belongs to the step
            // named in the message.
            in_wrapper.ERR_clear_error();
            CheckCall(in_wrapper,
                      (in_wrapper.*in_direction.m_init)(context.Get(), cipher.cipher, nullptr,
                                                        in_key, iv.Get()),
                      in_direction.m_initCall);
            in_wrapper.ERR_clear_error();
            // Without padding the output is as long as the input. This must follow init, which
            // resets the context's flags when it sets a cipher. The library then refuses a partial
            // block at the final call: of 20 bytes to encrypt, update handles 16 and final fails
            // on the 4 left over.
            CheckCall(in_wrapper, in_wrapper.EVP_CIPHER_CTX_set_padding(context.Get(), 0),
                      CALL_PADDING);
            out_updateLength = 0;
            in_wrapper.ERR_clear_error();
            CheckCall(in_wrapper,
                      (in_wrapper.*in_direction.m_update)(
                          context.Get(), outputPtr, &out_updateLength,
                          static_cast<const unsigned char*>(in_input),
                          static_cast<int>(in_inputLength)),
                      in_direction.m_updateCall);
            out_finalLength = 0;
            in_wrapper.ERR_clear_error();
            // Final writes behind the bytes update has produced, so update's length must be known
            // by now. With whole blocks and no padding it adds nothing: 32 bytes in give 32 from
            // update and 0 from final.
            CheckCall(in_wrapper,
                      (in_wrapper.*in_direction.m_final)(context.Get(),
                                                         outputPtr + out_updateLength,
                                                         &out_finalLength),
                      in_direction.m_finalCall);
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
            // The destructor doesn't run when a constructor throws, so whatever reached the buffer
            // is wiped here.
            m_wrapper.OPENSSL_cleanse(m_value, sizeof(m_value));
            m_wrapper.ThrowOpenSslError(CALL_KEY, nullptr);
        }
    }

    OpenSslAes256BlockEncryption::Aes256Key::~Aes256Key()
    {
        // A compiler may drop a plain memset on memory that is about to go away; OPENSSL_cleanse
        // is made to stay. The wrapper must still be alive at this point.
        m_wrapper.OPENSSL_cleanse(m_value, sizeof(m_value));
    }

    // Members are built in the order the class declares them, so m_wrapper has to be declared
    // before m_key, which uses it at once. Destruction runs the other way round and lets the key
    // wipe itself while the wrapper is still held.
    OpenSslAes256BlockEncryption::OpenSslAes256BlockEncryption(ILogger* in_logger) :
        m_wrapper(OpenSslWrapper::GetInstance(in_logger)),
        m_key(*m_wrapper, nullptr),
        m_logger(in_logger)
    {
    }

    OpenSslAes256BlockEncryption::~OpenSslAes256BlockEncryption()
    {
    }

    // Rounds up to whole cipher blocks: 20 gives 20 + (16 - 4) = 32, while 32 stays 32 and 0 stays
    // 0. A full last block needs no extra one because padding is off.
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
        // This has to come before RunCipher, because the library is never told how large the
        // output buffer is.
        if (in_outputLength < ComputeEncryptedSize(in_inputLength))
        {
            ThrowSwapEncryptError(ENCRYPT_NAME, "Output buffer too short");
        }
        int updateLength = 0;
        int finalLength = 0;
        RunCipher(*m_wrapper, ENCRYPTION, m_key.Get(), in_blockIndex, in_input, in_inputLength,
                  out_output, updateLength, finalLength);
        // The sum is taken in 64 bits, so two large int values can't overflow it.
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
        // Cipher text comes in whole blocks: 0 or 20 bytes are refused, 32 pass if the output
        // holds at least 32. EncryptBlock, in contrast, lets an empty input through its length
        // check.
        if ((0 == in_inputLength) || (0 != (in_inputLength % CIPHER_BLOCK_SIZE)) ||
            (in_outputLength < in_inputLength))
        {
            ThrowSwapEncryptError(DECRYPT_NAME, "Invalid input buffer length or output buffer too short");
        }
        int updateLength = 0;
        int finalLength = 0;
        RunCipher(*m_wrapper, DECRYPTION, m_key.Get(), in_blockIndex, in_input, in_inputLength,
                  out_output, updateLength, finalLength);
        const long long total = static_cast<long long>(updateLength) + finalLength;
        // Without padding the plain text can't be longer than the cipher text, so a larger total
        // is an error even if the output buffer could hold it. The tests for negative values come
        // first because the casts to unsigned would turn such values into huge ones.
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

#ifndef VIREO_SUPPORT_OPENSSLWRAPPER_H
#define VIREO_SUPPORT_OPENSSLWRAPPER_H

#include <cstddef>
#include <optional>

#include <openssl/types.h>

#include "Support/AutoPtr.h"
#include "Support/SharedLibrary.h"
#include "Support/ThreadSafeSharedObject.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
    class OpenSslWrapper;

    // Drops one reference of a wrapper (nothing for null).
    class OpenSslWrapperDeleter
    {
    public:
        static void Free(const OpenSslWrapper* in_wrapper);
    };

    // OpenSSL's libcrypto, loaded at run time (never linked for this use):
    // 3.0.x (with a library context of its own and optional FIPS mode), 1.1.x,
    // or 0.9.8 to 1.0.x (global set-up and locking callbacks supplied here).
    // One wrapper per process, reference counted; the forwarding operations
    // take no lock.
    class OpenSslWrapper : public ThreadSafeSharedObject, private SharedLibrary
    {
    public:
        // The lock an old library asks for with the dynamic-lock callbacks.
        struct DynamicLock;

        typedef void (*LockingCallback)(int, int, const char*, int);
        typedef DynamicLock* (*DynlockCreateCallback)(const char*, int);
        typedef void (*DynlockLockCallback)(int, DynamicLock*, const char*, int);
        typedef void (*DynlockDestroyCallback)(DynamicLock*, const char*, int);

        // The locking set-up of a library older than 1.1; a null entry is a
        // function the library does not export.
        struct OpenSSLLockingCallbacks
        {
            int (*m_numLocks)();
            void (*m_setLockingCallback)(LockingCallback);
            LockingCallback (*m_getLockingCallback)();
            void (*m_setDynlockCreateCallback)(DynlockCreateCallback);
            void (*m_setDynlockLockCallback)(DynlockLockCallback);
            void (*m_setDynlockDestroyCallback)(DynlockDestroyCallback);
        };

        // Accepts a candidate by the version it reports: 0.9.8 to 1.0.x when
        // its global set-up succeeds, 1.1.0 to 3.0.x as it is; anything else
        // is refused. Remembers the version and, for an old library, the
        // callbacks it installed, for the wrapper to read.
        class LibPred : public SharedLibrary::Predicate
        {
        public:
            explicit LibPred(ILogger* in_logger);

            bool IsAcceptable(const SharedLibrary& in_library) const override;

            unsigned long GetVersion() const
            {
                return m_version;
            }

            const std::optional<OpenSSLLockingCallbacks>& GetLockingCallbacks() const
            {
                return m_lockingCallbacks;
            }

        private:
            bool InitOldLib(const SharedLibrary& in_library) const;

            ILogger* m_logger;
            mutable unsigned long m_version;
            mutable std::optional<OpenSSLLockingCallbacks> m_lockingCallbacks;
        };

        typedef AutoPtr<const OpenSslWrapper, OpenSslWrapperDeleter> Reference;

        // The process's wrapper with one more reference; made on the first
        // call through the platform (which must exist), with that call's
        // logger.
        static Reference GetInstance(ILogger* in_logger);

        // Loads "OPENSSLWRAPPER_LIB_NAME" alone when it is set, else the first
        // acceptable of "libcrypto.so.3", "libcrypto.so.1.1", "libcrypto.so".
        // Starts with one reference, the creator's. Throws on any failure.
        OpenSslWrapper(ILogger* in_logger, const LibPred& in_pred);

        // The library's version number as the getter reported it.
        unsigned long GetVersion() const
        {
            return m_version;
        }

        // Logs (when in_description is given) and throws VE_ERR_SWAP_ENCRYPT
        // ("SwapFileEncryptErr") with the failed call and the library's text
        // of its first queued error.
        [[noreturn]] void ThrowOpenSslError(const char* in_failedCall,
                                            const char* in_description) const;

        // Forwarders: the library's function, arguments and result unchanged.
        unsigned long ERR_get_error() const;
        void ERR_clear_error() const;
        void ERR_error_string_n(unsigned long in_error, char* out_buffer, size_t in_length) const;
        EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() const;
        void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* in_context) const;
        int EVP_CIPHER_CTX_set_padding(EVP_CIPHER_CTX* in_context, int in_padding) const;
        int EVP_EncryptInit_ex(EVP_CIPHER_CTX* in_context, const EVP_CIPHER* in_cipher,
                               ENGINE* in_engine, const unsigned char* in_key,
                               const unsigned char* in_iv) const;
        int EVP_EncryptUpdate(EVP_CIPHER_CTX* in_context, unsigned char* out_data, int* out_length,
                              const unsigned char* in_data, int in_length) const;
        int EVP_EncryptFinal_ex(EVP_CIPHER_CTX* in_context, unsigned char* out_data,
                                int* out_length) const;
        int EVP_DecryptInit_ex(EVP_CIPHER_CTX* in_context, const EVP_CIPHER* in_cipher,
                               ENGINE* in_engine, const unsigned char* in_key,
                               const unsigned char* in_iv) const;
        int EVP_DecryptUpdate(EVP_CIPHER_CTX* in_context, unsigned char* out_data, int* out_length,
                              const unsigned char* in_data, int in_length) const;
        int EVP_DecryptFinal_ex(EVP_CIPHER_CTX* in_context, unsigned char* out_data,
                                int* out_length) const;
        int RAND_bytes(unsigned char* out_buffer, int in_count) const;
        void OPENSSL_cleanse(void* io_buffer, size_t in_length) const;

        // From 3.0 on a cipher fetched from this wrapper's library context
        // (a failure throws "Unable to get cipher"); before, the library's
        // static cipher. Give it back with EVP_CIPHER_free.
        const EVP_CIPHER* EVP_aes_128_cbc() const;
        const EVP_CIPHER* EVP_aes_256_cbc() const;

        // Nothing for a library older than 3.0.
        void EVP_CIPHER_free(const EVP_CIPHER* in_cipher) const;

    private:
        // Resets the locking callbacks only when they are still this
        // wrapper's; frees the library context; unloads the library.
        ~OpenSslWrapper() override;

        OpenSslWrapper(const OpenSslWrapper&) = delete;
        OpenSslWrapper& operator=(const OpenSslWrapper&) = delete;

        template <typename TFunction>
        TFunction Resolve(const char* in_name, bool in_required) const;

        void SetUpLibraryContext();

        const EVP_CIPHER* FetchCipher(const char* in_name, const char* in_failedCall) const;

        unsigned long (*m_errGetError)();
        void (*m_errClearError)();
        void (*m_errErrorStringN)(unsigned long, char*, size_t);
        EVP_CIPHER_CTX* (*m_cipherCtxNew)();
        void (*m_cipherCtxFree)(EVP_CIPHER_CTX*);
        int (*m_cipherCtxSetPadding)(EVP_CIPHER_CTX*, int);
        int (*m_encryptInit)(EVP_CIPHER_CTX*, const EVP_CIPHER*, ENGINE*, const unsigned char*,
                             const unsigned char*);
        int (*m_encryptUpdate)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int);
        int (*m_encryptFinal)(EVP_CIPHER_CTX*, unsigned char*, int*);
        int (*m_decryptInit)(EVP_CIPHER_CTX*, const EVP_CIPHER*, ENGINE*, const unsigned char*,
                             const unsigned char*);
        int (*m_decryptUpdate)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int);
        int (*m_decryptFinal)(EVP_CIPHER_CTX*, unsigned char*, int*);
        const EVP_CIPHER* (*m_aes128Cbc)();
        const EVP_CIPHER* (*m_aes256Cbc)();
        int (*m_randBytes)(unsigned char*, int);
        void (*m_cleanse)(void*, size_t);
        OSSL_LIB_CTX* (*m_libCtxNew)();
        void (*m_libCtxFree)(OSSL_LIB_CTX*);
        EVP_CIPHER* (*m_cipherFetch)(OSSL_LIB_CTX*, const char*, const char*);
        void (*m_cipherFree)(EVP_CIPHER*);

        // Present only when this wrapper installed the callbacks.
        std::optional<OpenSSLLockingCallbacks> m_lockingCallbacks;

        OSSL_LIB_CTX* m_osslLibCtx;
        unsigned long m_version;
        ILogger* m_logger;
    };
}
}

#endif

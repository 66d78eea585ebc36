/*
 * Binds to an OpenSSL crypto library at run time and offers its functions as const methods under
 * their own names. GetInstance gets the wrapper from the platform and counts a reference for each
 * caller. The SharedLibrary base receives the candidate names and a LibPred, which judges a
 * library by its version and sets up libraries older than 1.1, locking included. The constructor
 * then resolves the function pointers and, for 3.0, creates a library context from which ciphers
 * are fetched. The destructor takes back the callbacks and frees that context.
 */
#include "Support/OpenSslWrapper.h"

#include <string>
#include <vector>

#include "Support/AutoArrayPtr.h"
#include "Support/CriticalSection.h"
#include "Support/ILogger.h"
#include "Support/Platform.h"
#include "Support/IBlockEncryption.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace Support
{
    // The object behind the lock pointers an old library gets from SslCreateDynamicLock. The
    // library only passes the pointer around and doesn't look inside.
    struct OpenSslWrapper::DynamicLock
    {
        CriticalSection m_section;
    };

    namespace
    {
        const char* const SSL_LOG_NAMESPACE = "Vireo::Support";
        const char* const SSL_LOG_CLASS = "OpenSslWrapper";
        const char* const SSL_PRED_LOG_CLASS = "OpenSslWrapper::LibPred";

        const std::string g_libNameKey("OPENSSLWRAPPER_LIB_NAME");
        // The bare name says nothing about the version behind it, so LibPred asks the library
        // itself for its number.
        const wchar_t* const DEFAULT_LIBRARY_NAMES[] = { L"libcrypto.so.3", L"libcrypto.so.1.1",
                                                         L"libcrypto.so" };

        // Version windows of the library generations.
        const unsigned long OLDEST_ACCEPTED_VERSION = 0x00908000UL; // 0.9.8
        // Libraries below this value need the set-up and the lock callbacks of InitOldLib; from
        // 1.1.0 on the library does both by itself.
        const unsigned long FIRST_VERSION_1_1 = 0x10100000UL;
        // The constructor tests for values above this one, so 0x30000000 is the first to be
        // treated as 3.0.
        const unsigned long LAST_VERSION_BEFORE_3_0 = 0x2FFFFFFFUL;
        // The value itself is already refused. The 3.0 releases stay below it: 3.0.2, for example,
        // reports 0x30000020.
        const unsigned long FIRST_REFUSED_VERSION = 0x30100000UL; // 3.1

        const size_t ERROR_TEXT_SIZE = 256;

        // The old library's lock modes.
        const int CRYPTO_LOCK_MODE = 1;
        const int CRYPTO_UNLOCK_MODE = 2;

        // The static locks handed to an old library. They stay until the
        // driver library is unloaded: the crypto library may outlive the
        // wrapper when another component of the process holds it too.
        AutoArrayPtr<CriticalSection> s_sslCriticalSections;

        typedef unsigned long (*VersionGetter)();

        std::string EscapedPath(const SharedLibrary& in_library)
        {
            return SharedLibrary::Escape(in_library.GetSharedLibraryPath()).GetAsUTF8();
        }

        // The mode is a set of bits and is therefore masked, not compared: 9 (lock and write)
        // enters, 6 (unlock and read) leaves. A mode with neither bit aborts, since this runs
        // inside a call from the library's C code, through which no exception may pass.
        void UseCriticalSectionFromSSL(CriticalSection& io_section, int in_mode)
        {
            // Read and write requests are both served exclusively.
            if (0 != (in_mode & CRYPTO_LOCK_MODE))
            {
                io_section.Enter();
            }
            else if (0 != (in_mode & CRYPTO_UNLOCK_MODE))
            {
                io_section.Leave();
            }
            else
            {
                ::Vireo::vireo_abort(__func__, __FILE__, __LINE__,
                                     "Invalid mode passed from within openSSL %d", in_mode);
            }
        }

        // The library numbers its static locks from 1.
        void SslLockingFunction(int in_mode, int in_lockNumber, const char* /* in_file */,
                                int /* in_line */)
        {
            // A number outside the array would reach foreign memory.
            if ((in_lockNumber < 1) ||
                (static_cast<unsigned int>(in_lockNumber) > s_sslCriticalSections.GetLength()))
            {
                ::Vireo::vireo_abort(__func__, __FILE__, __LINE__,
                                     "Invalid lock number passed from within openSSL %d",
                                     in_lockNumber);
            }
            // Lock 1 uses element 0, and the highest number let through equals the length of the
            // array. The cast to unsigned in the check above is sound because numbers below 1 have
            // been ruled out before it.
            UseCriticalSectionFromSSL(s_sslCriticalSections.Get()[in_lockNumber - 1], in_mode);
        }

        OpenSslWrapper::DynamicLock* SslCreateDynamicLock(const char* /* in_file */,
                                                          int /* in_line */)
        {
            // The caller is C code, so an exception from new must not leave this function. It is
            // traced, and the library learns of the failure from the null pointer.
            try
            {
                return new OpenSslWrapper::DynamicLock();
            }
            catch (...)
            {
                Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
                return nullptr;
            }
        }

        void SslUseDynamicLock(int in_mode, OpenSslWrapper::DynamicLock* in_lock,
                               const char* /* in_file */, int /* in_line */)
        {
            // The mode bits mean the same as for the static locks. in_lock is used without a null
            // test, so it must be a pointer that SslCreateDynamicLock returned on success.
            UseCriticalSectionFromSSL(in_lock->m_section, in_mode);
        }

        void SslDestroyDynamicLock(OpenSslWrapper::DynamicLock* in_lock, const char* /* in_file */,
                                   int /* in_line */)
        {
            // The lock came from new in SslCreateDynamicLock, so it has to be deleted on this side
            // and not by the library.
            delete in_lock;
        }

        template <typename TFunction>
        TFunction Symbol(const SharedLibrary& in_library, const char* in_name)
        {
            // The symbol is looked up as optional, and callers test the result for null. Nothing
            // compares TFunction with the real function, so a wrong signature compiles and shows
            // only when the function is called.
            return reinterpret_cast<TFunction>(in_library.GetSymbol(in_name, false));
        }

        // False, with a warning naming the first missing function, when the
        // library lacks one of the six.
        bool AllCallbacksResolved(const OpenSslWrapper::OpenSSLLockingCallbacks& in_callbacks,
                                  ILogger* in_logger, const std::string& in_path)
        {
            // Pairs each name with its result so that the warning can say which function is
            // missing. A function added to OpenSSLLockingCallbacks needs a row here too, or its
            // absence goes unnoticed until it is called.
            const struct
            {
                const char* m_name;
                bool m_resolved;
            } functions[] = {
                { "CRYPTO_num_locks", nullptr != in_callbacks.m_numLocks },
                { "CRYPTO_set_locking_callback", nullptr != in_callbacks.m_setLockingCallback },
                { "CRYPTO_get_locking_callback", nullptr != in_callbacks.m_getLockingCallback },
                { "CRYPTO_set_dynlock_create_callback",
                  nullptr != in_callbacks.m_setDynlockCreateCallback },
                { "CRYPTO_set_dynlock_lock_callback",
                  nullptr != in_callbacks.m_setDynlockLockCallback },
                { "CRYPTO_set_dynlock_destroy_callback",
                  nullptr != in_callbacks.m_setDynlockDestroyCallback },
            };
            for (const auto& function : functions)
            {
                if (!function.m_resolved)
                {
                    WARNING_LOG(in_logger, SSL_LOG_NAMESPACE, SSL_PRED_LOG_CLASS, "AllCallbacksResolved",
                                "Couldn't resolve %s from %s", function.m_name, in_path.c_str());
                    return false;
                }
            }
            return true;
        }

        std::vector<vireo_wstring> CandidateNames(ILogger* in_logger)
        {
            // A setting that isn't empty replaces the whole default list, so there is no fallback
            // to the default names when the library it names can't be used.
            const std::string overridden = VireoSettingReader::ReadSetting(g_libNameKey);
            if (!overridden.empty())
            {
                const vireo_wstring name = vireo_wstring::CreateFromUTF8(overridden);
                INFO_LOG(in_logger, SSL_LOG_NAMESPACE, SSL_LOG_CLASS, "OpenSslWrapper",
                         "OpenSSL library name was overriden to %s",
                         SharedLibrary::Escape(name).GetAsUTF8().c_str());
                return std::vector<vireo_wstring>(1, name);
            }
            std::vector<vireo_wstring> names;
            for (const wchar_t* name : DEFAULT_LIBRARY_NAMES)
            {
                names.push_back(vireo_wstring(name));
            }
            return names;
        }

        // The one implementation of the platform's factory.
        class WrapperFactory : public Platform::OpenSSLWrapperFactory
        {
        public:
            explicit WrapperFactory(ILogger* in_logger) : m_logger(in_logger)
            {
            }

            const OpenSslWrapper* Create() const override
            {
                // The predicate is a temporary that lives until the constructor has returned, long
                // enough for its results to be read there. The new object starts with a reference
                // count of 1.
                return new OpenSslWrapper(m_logger, OpenSslWrapper::LibPred(m_logger));
            }

        private:
            ILogger* m_logger;
        };
    } // namespace

    void OpenSslWrapperDeleter::Free(const OpenSslWrapper* in_wrapper)
    {
        // The wrapper is shared, so a holder gives up its one reference and doesn't delete the
        // object. An empty holder has nothing to release.
        if (nullptr != in_wrapper)
        {
            in_wrapper->Release();
        }
    }

    OpenSslWrapper::LibPred::LibPred(ILogger* in_logger) : m_logger(in_logger), m_version(0)
    {
    }

    // Besides the return value, the results are m_version and m_lockingCallbacks, which the
    // wrapper's constructor reads afterwards. They can change in this const method only because
    // the class declares them mutable.
    bool OpenSslWrapper::LibPred::IsAcceptable(const SharedLibrary& in_library) const
    {
        // The same predicate may judge several libraries in turn, so callbacks noted for an
        // earlier one must not be taken for those of this one.
        m_lockingCallbacks.reset();
        const char* getterName = "OpenSSL_version_num";
        VersionGetter getter = Symbol<VersionGetter>(in_library, getterName);
        // OpenSSL_version_num came with 1.1.0; older libraries return the number from SSLeay.
        // getterName changes along with the pointer, so the trace names the function that was
        // really called.
        if (nullptr == getter)
        {
            getterName = "SSLeay";
            getter = Symbol<VersionGetter>(in_library, getterName);
        }
        if (nullptr == getter)
        {
            WARNING_LOG(m_logger, SSL_LOG_NAMESPACE, SSL_PRED_LOG_CLASS, "IsAcceptable",
                        "Couldn't resolve any OpenSSL version getter function, can't determine "
                        "library version of %s.",
                        EscapedPath(in_library).c_str());
            return false;
        }
        m_version = getter();
        TRACE_LOG(m_logger, SSL_LOG_NAMESPACE, SSL_PRED_LOG_CLASS, "IsAcceptable", "%s -> %s() => 0x%lX",
                  EscapedPath(in_library).c_str(), getterName, m_version);
        // The lower bound is included and the upper one is not. Version 1.0.2 (0x1000200F) passes
        // and goes on to InitOldLib, 3.0.2 (0x30000020) is accepted directly, and 0x30100000 is
        // refused.
        if ((m_version < OLDEST_ACCEPTED_VERSION) || (FIRST_REFUSED_VERSION <= m_version))
        {
            return false;
        }
        if (m_version < FIRST_VERSION_1_1)
        {
            return InitOldLib(in_library);
        }
        return true;
    }

    // Returns false only if one of the three set-up functions is missing. The locking part that
    // follows can end early, but the library is accepted all the same.
    bool OpenSslWrapper::LibPred::InitOldLib(const SharedLibrary& in_library) const
    {
        typedef void (*ConfigFunction)(const char*);
        typedef void (*SetUpFunction)();
        const char* const setUpNames[] = { "OPENSSL_config", "OPENSSL_add_all_algorithms_conf",
                                           "ERR_load_crypto_strings" };
        void* setUp[3];
        // All three are looked up before the first is called, so a library that gets refused here
        // hasn't been partly initialized.
        for (size_t i = 0; i < 3; ++i)
        {
            setUp[i] = in_library.GetSymbol(setUpNames[i], false);
            if (nullptr == setUp[i])
            {
                WARNING_LOG(m_logger, SSL_LOG_NAMESPACE, SSL_PRED_LOG_CLASS, "InitOldLib",
                            "Couldn't resolve %s in %s, so cannot initialize pre-1.1 OpenSSL "
                            "library.",
                            setUpNames[i], EscapedPath(in_library).c_str());
                return false;
            }
        }
        // Element 0 is the one that takes an argument, hence its own type; null selects the
        // default configuration name. The casts rely on the order of setUpNames.
        reinterpret_cast<ConfigFunction>(setUp[0])(nullptr);
        reinterpret_cast<SetUpFunction>(setUp[1])();
        reinterpret_cast<SetUpFunction>(setUp[2])();

        OpenSSLLockingCallbacks callbacks;
        callbacks.m_numLocks = Symbol<int (*)()>(in_library, "CRYPTO_num_locks");
        callbacks.m_setLockingCallback =
            Symbol<void (*)(LockingCallback)>(in_library, "CRYPTO_set_locking_callback");
        callbacks.m_getLockingCallback =
            Symbol<LockingCallback (*)()>(in_library, "CRYPTO_get_locking_callback");
        callbacks.m_setDynlockCreateCallback = Symbol<void (*)(DynlockCreateCallback)>(
            in_library, "CRYPTO_set_dynlock_create_callback");
        callbacks.m_setDynlockLockCallback =
            Symbol<void (*)(DynlockLockCallback)>(in_library, "CRYPTO_set_dynlock_lock_callback");
        callbacks.m_setDynlockDestroyCallback = Symbol<void (*)(DynlockDestroyCallback)>(
            in_library, "CRYPTO_set_dynlock_destroy_callback");
        // Without the full set no callback is installed. The library still counts as acceptable,
        // and m_lockingCallbacks stays empty.
        if (!AllCallbacksResolved(callbacks, m_logger, EscapedPath(in_library)))
        {
            return true;
        }
        if (nullptr != callbacks.m_getLockingCallback())
        {
            // Another component of the process already supplies locking.
            return true;
        }
        const unsigned int lockCount = VIREO_NUMBER_CAST(unsigned int, callbacks.m_numLocks());
        // The array has to exist before the callback is set: from then on the library may ask for
        // a lock, and SslLockingFunction aborts on a number beyond the array's length.
        s_sslCriticalSections.Reset(new CriticalSection[lockCount], lockCount);
        callbacks.m_setLockingCallback(SslLockingFunction);
        callbacks.m_setDynlockCreateCallback(SslCreateDynamicLock);
        callbacks.m_setDynlockLockCallback(SslUseDynamicLock);
        callbacks.m_setDynlockDestroyCallback(SslDestroyDynamicLock);
        // Set only after this code has installed its own callbacks. A value here therefore tells
        // the wrapper's destructor that there is something to take back; the earlier returns leave
        // it empty.
        m_lockingCallbacks = callbacks;
        return true;
    }

    OpenSslWrapper::Reference OpenSslWrapper::GetInstance(ILogger* in_logger)
    {
        Platform* platform = Platform::GetPlatform();
        VIREO_ASSERT(platform);
        // The factory is a temporary and is gone after this statement, so the platform can use it
        // only during the call.
        const OpenSslWrapper* wrapper =
            platform->GetOrCreateOpenSSLWrapper(WrapperFactory(in_logger));
        // Adds the reference that the returned object gives back through OpenSslWrapperDeleter.
        // The count of 1 set by the constructor is separate and isn't used up here.
        wrapper->Retain();
        return Reference(wrapper);
    }

    template <typename TFunction>
    TFunction OpenSslWrapper::Resolve(const char* in_name, bool in_required) const
    {
        // Like Symbol, but on the wrapper's own library and with the caller deciding whether the
        // function is required. Callers pass the decltype of the member they assign to, so the
        // pointer's type and the member's can't drift apart.
        return reinterpret_cast<TFunction>(GetSymbol(in_name, in_required));
    }

    // The base class is built before any member, so m_version is read from in_pred after the base
    // has been given the predicate. Until IsAcceptable has run, the predicate's version is 0. The
    // pointers start as null and are filled in the body.
    OpenSslWrapper::OpenSslWrapper(ILogger* in_logger, const LibPred& in_pred) :
        SharedLibrary(CandidateNames(in_logger), in_pred, in_logger),
        m_errGetError(nullptr),
        m_errClearError(nullptr),
        m_errErrorStringN(nullptr),
        m_cipherCtxNew(nullptr),
        m_cipherCtxFree(nullptr),
        m_cipherCtxSetPadding(nullptr),
        m_encryptInit(nullptr),
        m_encryptUpdate(nullptr),
        m_encryptFinal(nullptr),
        m_decryptInit(nullptr),
        m_decryptUpdate(nullptr),
        m_decryptFinal(nullptr),
        m_aes128Cbc(nullptr),
        m_aes256Cbc(nullptr),
        m_randBytes(nullptr),
        m_cleanse(nullptr),
        m_libCtxNew(nullptr),
        m_libCtxFree(nullptr),
        m_cipherFetch(nullptr),
        m_cipherFree(nullptr),
        m_osslLibCtx(nullptr),
        m_version(in_pred.GetVersion()),
        m_logger(in_logger)
    {
        const bool from3 = LAST_VERSION_BEFORE_3_0 < m_version;
        // The error functions must be resolved before the try block, because ThrowOpenSslError
        // calls them without a null test and steps in that block report through it.
        m_errGetError = Resolve<decltype(m_errGetError)>("ERR_get_error", true);
        m_errClearError = Resolve<decltype(m_errClearError)>("ERR_clear_error", true);
        m_errErrorStringN = Resolve<decltype(m_errErrorStringN)>("ERR_error_string_n", true);
        m_cipherCtxNew = Resolve<decltype(m_cipherCtxNew)>("EVP_CIPHER_CTX_new", true);
        m_cipherCtxFree = Resolve<decltype(m_cipherCtxFree)>("EVP_CIPHER_CTX_free", true);
        m_cipherCtxSetPadding =
            Resolve<decltype(m_cipherCtxSetPadding)>("EVP_CIPHER_CTX_set_padding", true);
        m_encryptInit = Resolve<decltype(m_encryptInit)>("EVP_EncryptInit_ex", true);
        m_encryptUpdate = Resolve<decltype(m_encryptUpdate)>("EVP_EncryptUpdate", true);
        m_encryptFinal = Resolve<decltype(m_encryptFinal)>("EVP_EncryptFinal_ex", true);
        m_decryptInit = Resolve<decltype(m_decryptInit)>("EVP_DecryptInit_ex", true);
        m_decryptUpdate = Resolve<decltype(m_decryptUpdate)>("EVP_DecryptUpdate", true);
        m_decryptFinal = Resolve<decltype(m_decryptFinal)>("EVP_DecryptFinal_ex", true);
        m_aes128Cbc = Resolve<decltype(m_aes128Cbc)>("EVP_aes_128_cbc", true);
        m_aes256Cbc = Resolve<decltype(m_aes256Cbc)>("EVP_aes_256_cbc", true);
        m_randBytes = Resolve<decltype(m_randBytes)>("RAND_bytes", true);
        m_cleanse = Resolve<decltype(m_cleanse)>("OPENSSL_cleanse", true);
        // These four exist from 3.0 on. For an older library they are optional and stay null, and
        // the cipher methods later take a null m_cipherFetch or m_cipherFree as the sign of such a
        // library.
        m_libCtxNew = Resolve<decltype(m_libCtxNew)>("OSSL_LIB_CTX_new", from3);
        m_libCtxFree = Resolve<decltype(m_libCtxFree)>("OSSL_LIB_CTX_free", from3);
        m_cipherFetch = Resolve<decltype(m_cipherFetch)>("EVP_CIPHER_fetch", from3);
        m_cipherFree = Resolve<decltype(m_cipherFree)>("EVP_CIPHER_free", from3);
        m_lockingCallbacks = in_pred.GetLockingCallbacks();

        try
        {
            if (from3)
            {
                SetUpLibraryContext();
            }
            if (VireoSettingReader::GetEnableFIPS())
            {
                // The context is created only for 3.0, so null means an older library. FIPS was
                // asked for, and the constructor fails here so that the wrapper can't go on
                // without it.
                if (nullptr == m_osslLibCtx)
                {
                    IBlockEncryption::ThrowSwapEncryptError(
                        "OpenSslWrapper()", "FIPS not supported by loaded OpenSSL version.");
                }
                typedef int (*EnableFips)(OSSL_LIB_CTX*, int);
                const EnableFips enableFips =
                    Resolve<EnableFips>("EVP_default_properties_enable_fips", true);
                // Makes FIPS a default property of this one context. FetchCipher passes the same
                // context and no properties of its own, so its later fetches are bound by it. A
                // result of 0 means failure.
                if (0 == enableFips(m_osslLibCtx, 1))
                {
                    ThrowOpenSslError("EVP_default_properties_enable_fips()",
                                      "Unable to enable FIPS");
                }
            }
        }
        catch (...)
        {
            // No destructor runs for a failed constructor.
            if (nullptr != m_osslLibCtx)
            {
                // A context that isn't null came from m_libCtxNew, which happens only with a 3.0
                // library, so m_libCtxFree was resolved as required as well.
                m_libCtxFree(m_osslLibCtx);
            }
            throw;
        }

        // The count must still be untouched when it is set to 1. This comes last, so an object
        // whose construction failed never gets that far.
        VIREO_ABORT_ASSERT(!HasReferences());
        OverrideInitialReferenceCount(1);
    }

    // Calls m_libCtxNew without a null test and may therefore run only for a 3.0 library. A
    // context of its own keeps the configuration and the FIPS setting away from the default
    // context, which other components of the process may use.
    void OpenSslWrapper::SetUpLibraryContext()
    {
        m_osslLibCtx = m_libCtxNew();
        if (nullptr == m_osslLibCtx)
        {
            // The constructor calls this inside its try block, and with the context still null its
            // handler has nothing to free.
            ThrowOpenSslError("OSSL_LIB_CTX_new()", "Unable initialize OpenSSL");
        }
        typedef int (*LoadConfig)(OSSL_LIB_CTX*, const char*);
        const LoadConfig loadConfig = Resolve<LoadConfig>("OSSL_LIB_CTX_load_config", true);
        // A missing or unreadable configuration leaves the built-in defaults.
        loadConfig(m_osslLibCtx, nullptr);
    }

    OpenSslWrapper::~OpenSslWrapper()
    {
        if (m_lockingCallbacks)
        {
            // The static locking callback decides for all four: if it is still ours, the others
            // are taken back too. Clearing them after another component has put in its own would
            // leave that component without locks.
            if (SslLockingFunction != m_lockingCallbacks->m_getLockingCallback())
            {
                ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "%s",
                                     "CRYPTO_get_locking_callback() returned a different address "
                                     "than we previously set using CRYPTO_set_locking_callback(). "
                                     "Assume that some other component in the process has taken "
                                     "over this task, so don't unset the callbacks.");
            }
            else
            {
                // From here on the library no longer calls into this module for locks. The
                // critical sections themselves are not freed.
                m_lockingCallbacks->m_setLockingCallback(nullptr);
                m_lockingCallbacks->m_setDynlockCreateCallback(nullptr);
                m_lockingCallbacks->m_setDynlockLockCallback(nullptr);
                m_lockingCallbacks->m_setDynlockDestroyCallback(nullptr);
            }
        }
        // Null for libraries before 3.0. The base class is destroyed only after this body, so the
        // function pointer can still be called.
        if (nullptr != m_osslLibCtx)
        {
            m_libCtxFree(m_osslLibCtx);
        }
    }

    void OpenSslWrapper::ThrowOpenSslError(const char* in_failedCall,
                                           const char* in_description) const
    {
        char text[ERROR_TEXT_SIZE] = { 0 };
        // ERR_get_error takes the oldest entry off the queue. A caller that empties the queue
        // right before its own call thus gets the first error of that call. The text is cut to fit
        // the buffer and stays null-terminated.
        m_errErrorStringN(m_errGetError(), text, sizeof(text));
        // The description goes only to the log. The error that is thrown carries the name of the
        // failed call and the library's text, with or without a description.
        if (nullptr != in_description)
        {
            ERROR_LOG(m_logger, SSL_LOG_NAMESPACE, SSL_LOG_CLASS, "ThrowOpenSslError",
                      "OpenSSL related error: '%s' - reason: '%s'", in_description, text);
        }
        IBlockEncryption::ThrowSwapEncryptError(in_failedCall, text);
    }

    // Needs a library that has EVP_CIPHER_fetch; the callers check that. It reports failure by
    // throwing, so they can use the result without a null test. The caller owns the fetched cipher
    // and gives it back through EVP_CIPHER_free.
    const EVP_CIPHER* OpenSslWrapper::FetchCipher(const char* in_name,
                                                  const char* in_failedCall) const
    {
        m_errClearError();
        const EVP_CIPHER* cipher = m_cipherFetch(m_osslLibCtx, in_name, nullptr);
        if (nullptr == cipher)
        {
            ThrowOpenSslError(in_failedCall, "Unable to get cipher");
        }
        return cipher;
    }

    const EVP_CIPHER* OpenSslWrapper::EVP_aes_128_cbc() const
    {
        // A library without fetch hands out a static cipher object that nobody has to free.
        if (nullptr == m_cipherFetch)
        {
            return m_aes128Cbc();
        }
        return FetchCipher("aes-128-cbc", "m_cipherFetch(m_osslLibCtx, \"aes-128-cbc\", NULL)");
    }

    // Chooses between the two sources as EVP_aes_128_cbc does. Only the fetched cipher comes from
    // m_osslLibCtx and so follows the configuration and FIPS setting made there.
    const EVP_CIPHER* OpenSslWrapper::EVP_aes_256_cbc() const
    {
        if (nullptr == m_cipherFetch)
        {
            return m_aes256Cbc();
        }
        return FetchCipher("aes-256-cbc", "m_cipherFetch(m_osslLibCtx, \"aes-256-cbc\", NULL)");
    }

    void OpenSslWrapper::EVP_CIPHER_free(const EVP_CIPHER* in_cipher) const
    {
        // Callers can pass a cipher from either source: a library without this function has only
        // static ciphers, and for those the call does nothing.
        if (nullptr != m_cipherFree)
        {
            // Fetched ciphers are counted objects of the library.
            m_cipherFree(const_cast<EVP_CIPHER*>(in_cipher));
        }
    }

    // This method and those below pass their arguments straight on. They need no null test because
    // the constructor resolves their pointers as required, whatever the version. Results are
    // returned unchecked, so the caller has to look at them.
    unsigned long OpenSslWrapper::ERR_get_error() const
    {
        return m_errGetError();
    }

    // Meant to be called right before a call whose failure will go to ThrowOpenSslError; otherwise
    // an older entry could be reported in its place.
    void OpenSslWrapper::ERR_clear_error() const
    {
        m_errClearError();
    }

    void OpenSslWrapper::ERR_error_string_n(unsigned long in_error, char* out_buffer,
                                            size_t in_length) const
    {
        m_errErrorStringN(in_error, out_buffer, in_length);
    }

    EVP_CIPHER_CTX* OpenSslWrapper::EVP_CIPHER_CTX_new() const
    {
        return m_cipherCtxNew();
    }

    // The library accepts a null context here and does nothing.
    void OpenSslWrapper::EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* in_context) const
    {
        m_cipherCtxFree(in_context);
    }

    int OpenSslWrapper::EVP_CIPHER_CTX_set_padding(EVP_CIPHER_CTX* in_context,
                                                   int in_padding) const
    {
        return m_cipherCtxSetPadding(in_context, in_padding);
    }

    // A null engine selects the library's default implementation.
    int OpenSslWrapper::EVP_EncryptInit_ex(EVP_CIPHER_CTX* in_context, const EVP_CIPHER* in_cipher,
                                           ENGINE* in_engine, const unsigned char* in_key,
                                           const unsigned char* in_iv) const
    {
        return m_encryptInit(in_context, in_cipher, in_engine, in_key, in_iv);
    }

    int OpenSslWrapper::EVP_EncryptUpdate(EVP_CIPHER_CTX* in_context, unsigned char* out_data,
                                          int* out_length, const unsigned char* in_data,
                                          int in_length) const
    {
        return m_encryptUpdate(in_context, out_data, out_length, in_data, in_length);
    }

    // out_data must point behind what the updates have written, as this call may add a last block.
    int OpenSslWrapper::EVP_EncryptFinal_ex(EVP_CIPHER_CTX* in_context, unsigned char* out_data,
                                            int* out_length) const
    {
        return m_encryptFinal(in_context, out_data, out_length);
    }

    int OpenSslWrapper::EVP_DecryptInit_ex(EVP_CIPHER_CTX* in_context, const EVP_CIPHER* in_cipher,
                                           ENGINE* in_engine, const unsigned char* in_key,
                                           const unsigned char* in_iv) const
    {
        return m_decryptInit(in_context, in_cipher, in_engine, in_key, in_iv);
    }

    int OpenSslWrapper::EVP_DecryptUpdate(EVP_CIPHER_CTX* in_context, unsigned char* out_data,
                                          int* out_length, const unsigned char* in_data,
                                          int in_length) const
    {
        return m_decryptUpdate(in_context, out_data, out_length, in_data, in_length);
    }

    int OpenSslWrapper::EVP_DecryptFinal_ex(EVP_CIPHER_CTX* in_context, unsigned char* out_data,
                                            int* out_length) const
    {
        return m_decryptFinal(in_context, out_data, out_length);
    }

    // The caller must test for exactly 1, since the library can report failure as 0 or as -1.
    int OpenSslWrapper::RAND_bytes(unsigned char* out_buffer, int in_count) const
    {
        return m_randBytes(out_buffer, in_count);
    }

    // Overwrites the buffer in a way the compiler can't remove as a useless write, which makes it
    // the right call for keys.
    void OpenSslWrapper::OPENSSL_cleanse(void* io_buffer, size_t in_length) const
    {
        m_cleanse(io_buffer, in_length);
    }
} // namespace Support
} // namespace Vireo

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/crypto.h>

#include "Support/ErrorException.h"
#include "Support/OpenSslAes256BlockEncryption.h"
#include "Support/OpenSslWrapper.h"
#include "Support/Platform.h"
#include "Support/SharedLibrary.h"
#include "Support/VireoSettingReader.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::Support;
using ExceptionTestFakes::FakeLogger;
using FileTestHelpers::Describe;

namespace
{
    // The wrapper's own callback types: a call through any other type is
    // undefined behaviour.
    typedef Vireo::Support::OpenSslWrapper::LockingCallback LockingCallback;
    typedef Vireo::Support::OpenSslWrapper::DynlockCreateCallback DynlockCreate;
    typedef Vireo::Support::OpenSslWrapper::DynlockLockCallback DynlockLock;
    typedef Vireo::Support::OpenSslWrapper::DynlockDestroyCallback DynlockDestroy;

    // The stand-in libraries lie beside the test program.
    std::string StubPath(const std::string& in_name)
    {
        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        const std::string program = (0 < length) ? std::string(self, length) : std::string();
        return program.substr(0, program.rfind('/') + 1) + "openssl-stubs/libcrypto_" + in_name +
               ".so";
    }

    bool Logged(const FakeLogger& in_log, const std::string& in_call)
    {
        return in_log.m_calls.end() !=
               std::find_if(in_log.m_calls.begin(), in_log.m_calls.end(),
                            [&](const std::string& in_line) {
                                return 0 == in_line.compare(0, in_call.size(), in_call);
                            });
    }

    // Settings are process-wide: every test starts and ends without the two.
    class OpenSslWrapperTest : public testing::Test
    {
    protected:
        OpenSslWrapperTest() : m_log(LOG_TRACE)
        {
            ClearSettings();
        }

        ~OpenSslWrapperTest() override
        {
            ClearSettings();
        }

        static void ClearSettings()
        {
            VireoSettingReader::SetSetting("OPENSSLWRAPPER_LIB_NAME", "");
            VireoSettingReader::SetSetting("EnableFIPS", "");
        }

        FakeLogger m_log;
    };

    // A stand-in loaded by the test itself, so that its state can be read
    // and set around the wrapper's own load of it.
    class StubHandle
    {
    public:
        explicit StubHandle(const std::string& in_name) :
            m_handle(dlopen(StubPath(in_name).c_str(), RTLD_NOW))
        {
            EXPECT_NE(nullptr, m_handle) << dlerror();
            SetLockingCallback(nullptr);
            Call<void (*)(void*)>("CRYPTO_set_dynlock_create_callback")(nullptr);
        }

        ~StubHandle()
        {
            dlclose(m_handle);
        }

        template <typename TFunction>
        TFunction Call(const char* in_name) const
        {
            return reinterpret_cast<TFunction>(dlsym(m_handle, in_name));
        }

        LockingCallback GetLockingCallback() const
        {
            return Call<LockingCallback (*)()>("CRYPTO_get_locking_callback")();
        }

        void SetLockingCallback(LockingCallback in_callback) const
        {
            Call<void (*)(LockingCallback)>("CRYPTO_set_locking_callback")(in_callback);
        }

    private:
        void* m_handle;
    };

    void ForeignLockingCallback(int, int, const char*, int)
    {
    }
}

TEST_F(OpenSslWrapperTest, VersionWindowDecidesAcceptance)
{
    const struct
    {
        const char* m_stub;
        unsigned long m_version;
        bool m_accepted;
        bool m_oldLibraryCallbacks;
        const char* m_warning; // a warning the refusal logs, or null
    } cases[] = {
        { "v31", 0x30100000UL, false, false, nullptr },
        { "v30", 0x300000F0UL, true, false, nullptr },
        { "v11", 0x10100000UL, true, false, nullptr },
        { "v100", 0x100FFFFFUL, true, true, nullptr },
        { "v100_nosetup", 0x100FFFFFUL, false, false, "LogWarning:Couldn't resolve OPENSSL_config in" },
        { "v097", 0x00907FFFUL, false, false, nullptr },
        { "nogetter", 0, false, false,
          "LogWarning:Couldn't resolve any OpenSSL version getter function, can't determine "
          "library version of" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_stub);
        FakeLogger log(LOG_TRACE);
        const OpenSslWrapper::LibPred pred(&log);
        bool accepted = true;
        try
        {
            const SharedLibrary library(
                std::vector<vireo_wstring>(1, vireo_wstring(StubPath(c.m_stub))), pred, &log);
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("LibsLoadErr", e.GetMessageKeyOrText().GetAsUTF8());
            accepted = false;
        }
        EXPECT_EQ(c.m_accepted, accepted);
        EXPECT_EQ(c.m_version, pred.GetVersion());
        EXPECT_EQ(c.m_oldLibraryCallbacks, pred.GetLockingCallbacks().has_value());
        if (nullptr != c.m_warning)
        {
            EXPECT_TRUE(Logged(log, c.m_warning));
        }
    }
}

TEST_F(OpenSslWrapperTest, RefusedCandidateGivesWayToTheNext)
{
    const OpenSslWrapper::LibPred pred(&m_log);
    std::vector<vireo_wstring> candidates;
    candidates.push_back(vireo_wstring(StubPath("v31")));
    candidates.push_back(vireo_wstring(StubPath("v11")));
    const SharedLibrary library(candidates, pred, &m_log);
    EXPECT_EQ(StubPath("v11"), library.GetSharedLibraryPath().GetAsUTF8());
    EXPECT_EQ(0x10100000UL, pred.GetVersion());
}

TEST_F(OpenSslWrapperTest, OverriddenNameIsTheOnlyCandidate)
{
    const struct
    {
        const char* m_name;
        std::string m_path;
    } cases[] = { { "missing", "/nonexistent/libcrypto.so.3" }, { "refused", StubPath("v31") } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        FakeLogger log(LOG_TRACE);
        VireoSettingReader::SetSetting("OPENSSLWRAPPER_LIB_NAME", c.m_path);
        try
        {
            OpenSslWrapperDeleter::Free(new OpenSslWrapper(&log, OpenSslWrapper::LibPred(&log)));
            ADD_FAILURE() << "loaded";
        }
        catch (const ErrorException& e)
        {
            // The tried list names the override alone: no default was tried.
            EXPECT_EQ("LibsLoadErr(\"" + c.m_path + "\")", Describe(e));
        }
        EXPECT_TRUE(Logged(log, "LogInfo:OpenSSL library name was overriden to \"" + c.m_path +
                                    "\""));
    }
}

TEST_F(OpenSslWrapperTest, ALibraryOf11NeedsNoSetUpAndCannotDoFips)
{
    VireoSettingReader::SetSetting("OPENSSLWRAPPER_LIB_NAME", StubPath("v11"));
    const OpenSslWrapper::Reference wrapper(
        new OpenSslWrapper(&m_log, OpenSslWrapper::LibPred(&m_log)));
    EXPECT_EQ(0x10100000UL, wrapper->GetVersion());
    // The library's own static cipher, and nothing to give back.
    const EVP_CIPHER* cipher = wrapper->EVP_aes_256_cbc();
    EXPECT_NE(nullptr, cipher);
    wrapper->EVP_CIPHER_free(cipher);

    VireoSettingReader::SetSetting("EnableFIPS", "1");
    try
    {
        OpenSslWrapperDeleter::Free(new OpenSslWrapper(&m_log, OpenSslWrapper::LibPred(&m_log)));
        ADD_FAILURE() << "FIPS accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("SwapFileEncryptErr(OpenSslWrapper()|FIPS not supported by loaded OpenSSL "
                  "version.)",
                  Describe(e));
    }
}

TEST_F(OpenSslWrapperTest, ALibraryOf30GetsALibraryContextAndFetchesCiphers)
{
    VireoSettingReader::SetSetting("OPENSSLWRAPPER_LIB_NAME", StubPath("v30"));
    VireoSettingReader::SetSetting("EnableFIPS", "1");
    const OpenSslWrapper::Reference wrapper(
        new OpenSslWrapper(&m_log, OpenSslWrapper::LibPred(&m_log)));
    EXPECT_EQ(0x300000F0UL, wrapper->GetVersion());
    EXPECT_NE(nullptr, wrapper->EVP_aes_128_cbc());
}

TEST_F(OpenSslWrapperTest, OldLibraryGetsSetUpAndLockingCallbacks)
{
    const StubHandle stub("v100");
    VireoSettingReader::SetSetting("OPENSSLWRAPPER_LIB_NAME", StubPath("v100"));
    const int setUpCallsBefore = stub.Call<int (*)()>("stub_setup_calls")();
    {
        const OpenSslWrapper::Reference wrapper(
            new OpenSslWrapper(&m_log, OpenSslWrapper::LibPred(&m_log)));
        EXPECT_EQ(setUpCallsBefore + 3, stub.Call<int (*)()>("stub_setup_calls")());

        // The static locks run from 1 to CRYPTO_num_locks() - 1, the dynamic
        // ones are made and destroyed on request; each may be taken again.
        const LockingCallback locking = stub.GetLockingCallback();
        ASSERT_NE(nullptr, locking);
        for (int lock = 1; lock < 4; ++lock)
        {
            locking(1, lock, __FILE__, __LINE__);
            locking(1, lock, __FILE__, __LINE__);
            locking(2, lock, __FILE__, __LINE__);
            locking(2, lock, __FILE__, __LINE__);
        }
        const DynlockCreate create =
            reinterpret_cast<DynlockCreate>(stub.Call<void* (*)()>("stub_dynlock_create")());
        const DynlockLock use =
            reinterpret_cast<DynlockLock>(stub.Call<void* (*)()>("stub_dynlock_lock")());
        const DynlockDestroy destroy =
            reinterpret_cast<DynlockDestroy>(stub.Call<void* (*)()>("stub_dynlock_destroy")());
        ASSERT_TRUE((nullptr != create) && (nullptr != use) && (nullptr != destroy));
        Vireo::Support::OpenSslWrapper::DynamicLock* dynamicLock = create(__FILE__, __LINE__);
        ASSERT_NE(nullptr, dynamicLock);
        use(1 | 8, dynamicLock, __FILE__, __LINE__);
        use(2 | 8, dynamicLock, __FILE__, __LINE__);
        destroy(dynamicLock, __FILE__, __LINE__);
    }
    // Still this wrapper's at the end: reset.
    EXPECT_EQ(nullptr, stub.GetLockingCallback());
    EXPECT_EQ(nullptr, stub.Call<void* (*)()>("stub_dynlock_create")());
}

TEST_F(OpenSslWrapperTest, ForeignLockingIsNeitherReplacedNorReset)
{
    const StubHandle stub("v100");
    VireoSettingReader::SetSetting("OPENSSLWRAPPER_LIB_NAME", StubPath("v100"));
    {
        // Already set when the wrapper comes: it installs nothing.
        stub.SetLockingCallback(ForeignLockingCallback);
        const OpenSslWrapper::LibPred pred(&m_log);
        const OpenSslWrapper::Reference wrapper(new OpenSslWrapper(&m_log, pred));
        EXPECT_FALSE(pred.GetLockingCallbacks().has_value());
        EXPECT_EQ(nullptr, stub.Call<void* (*)()>("stub_dynlock_create")());
    }
    EXPECT_EQ(&ForeignLockingCallback, stub.GetLockingCallback());

    stub.SetLockingCallback(nullptr);
    {
        // Taken over while the wrapper lives: left alone at the end.
        const OpenSslWrapper::Reference wrapper(
            new OpenSslWrapper(&m_log, OpenSslWrapper::LibPred(&m_log)));
        ASSERT_NE(nullptr, stub.GetLockingCallback());
        stub.SetLockingCallback(ForeignLockingCallback);
    }
    EXPECT_EQ(&ForeignLockingCallback, stub.GetLockingCallback());
    EXPECT_NE(nullptr, stub.Call<void* (*)()>("stub_dynlock_create")());
}

TEST_F(OpenSslWrapperTest, TheMachinesLibraryResolvesEverything)
{
    const OpenSslWrapper::Reference wrapper(
        new OpenSslWrapper(&m_log, OpenSslWrapper::LibPred(&m_log)));
    // The same library the test program links for TLS.
    EXPECT_EQ(OpenSSL_version_num(), wrapper->GetVersion());
    unsigned char random[32] = { 0 };
    EXPECT_EQ(1, wrapper->RAND_bytes(random, sizeof(random)));
    const EVP_CIPHER* cipher = wrapper->EVP_aes_256_cbc();
    ASSERT_NE(nullptr, cipher);
    wrapper->EVP_CIPHER_free(cipher);
    cipher = wrapper->EVP_aes_128_cbc();
    ASSERT_NE(nullptr, cipher);
    wrapper->EVP_CIPHER_free(cipher);
}

TEST_F(OpenSslWrapperTest, FipsWithoutAProviderNeverEncryptsSilently)
{
    VireoSettingReader::SetSetting("EnableFIPS", "true");
    Platform::InitializePlatform();
    try
    {
        OpenSslAes256BlockEncryption encryption(&m_log);
        unsigned char plain[16] = { 0 };
        unsigned char cipherText[16];
        encryption.EncryptBlock(0, plain, sizeof(plain), cipherText, sizeof(cipherText));
        ADD_FAILURE() << "encrypted without FIPS";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("SwapFileEncryptErr", e.GetMessageKeyOrText().GetAsUTF8());
    }
    Platform::UninitializePlatform();
}

TEST_F(OpenSslWrapperTest, OneWrapperPerPlatformForEveryThread)
{
    Platform::InitializePlatform();
    std::vector<const OpenSslWrapper*> seen(8, nullptr);
    {
        std::vector<std::thread> threads;
        for (size_t i = 0; i < seen.size(); ++i)
        {
            threads.emplace_back([&seen, i] {
                const OpenSslWrapper::Reference wrapper = OpenSslWrapper::GetInstance(nullptr);
                seen[i] = wrapper.Get();
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
    }
    EXPECT_NE(nullptr, seen[0]);
    EXPECT_EQ(static_cast<size_t>(seen.size()), static_cast<size_t>(std::count(seen.begin(), seen.end(), seen[0])));
    // Only the platform's reference is left: it goes with the platform.
    EXPECT_TRUE(seen[0]->HasReferences());
    Platform::UninitializePlatform();
}

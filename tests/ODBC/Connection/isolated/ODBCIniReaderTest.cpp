// The installer-library reader over a fake installer library with scripted
// answers (built beside the test programs): buffer growth, trimming and
// merging of keys, failures with their parameters, the search for a library
// and its unloading. The library is process-wide, hence a process of its own.

#include <dlfcn.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/ODBCIniReader.h"
#include "Support/DirectoryUtil.h"
#include "Support/ErrorException.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::ODBC;
using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
    // The name is appended with no separator, so this relies on the directory path ending in one.
    std::string FakePath()
    {
        return DirectoryUtil::GetDirectoryPath().GetAsUTF8() + "libvireo_fake_odbcinst.so";
    }

    // The fake's control functions, through a handle of the test's own: the
    // reader opens the same object by name, so both see one state.
    struct FakeControl
    {
        // A failed load is reported with EXPECT, since the ASSERT macros return from the function
        // and cannot be used in a constructor. The handle is never closed: this reference keeps
        // the fake and its counters loaded after the reader unloads its own, so a test can still
        // ask for ClearCount then.
        explicit FakeControl(int in_flags) : m_handle(dlopen(FakePath().c_str(), in_flags))
        {
            EXPECT_NE(nullptr, m_handle) << dlerror();
        }

        // FunctionT is a pointer-to-function type and must match the fake's definition exactly:
        // dlsym returns a bare address, so neither compiler nor linker checks the signature.
        template <typename FunctionT>
        FunctionT Get(const char* in_name) const
        {
            void* symbol = (nullptr == m_handle) ? nullptr : dlsym(m_handle, in_name);
            EXPECT_NE(nullptr, symbol) << in_name;
            return reinterpret_cast<FunctionT>(symbol);
        }

        void Reset() const { Get<void (*)()>("FakeOdbcInst_Reset")(); }
        void AddKey(const char* in_key, const char* in_value) const
        {
            Get<void (*)(const char*, const char*)>("FakeOdbcInst_AddKey")(in_key, in_value);
        }
        void FailKeyList() const { Get<void (*)()>("FakeOdbcInst_FailKeyList")(); }
        int ClearCount() const { return Get<int (*)()>("FakeOdbcInst_ClearCount")(); }
        // Asks for the size passed in call 0, 1, 2 and so on, until a negative answer marks the
        // end of the record. The sizes come back in call order, key list and values together.
        std::vector<int> BufferSizes() const
        {
            std::vector<int> sizes;
            for (int call = 0;; ++call)
            {
                const int size = Get<int (*)(int)>("FakeOdbcInst_BufferSize")(call);
                if (size < 0)
                {
                    return sizes;
                }
                sizes.push_back(size);
            }
        }
        std::string LastSection() const { return Get<const char* (*)()>("FakeOdbcInst_LastSection")(); }
        std::string LastFile() const { return Get<const char* (*)()>("FakeOdbcInst_LastFile")(); }

        void* m_handle;
    };

    // Each test gets its own fixture object, but the fake's state, the reader's loaded library and
    // the setting belong to the process, so SetUp and TearDown put them back between tests.
    class ODBCIniReaderTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // Set before any read of the test, because the reader looks for the library when it
            // first needs it; an earlier test may have left a path that does not exist.
            VireoSettingReader::SetSetting("ODBCInstLib", FakePath(), true);
            m_fake.Reset();
        }

        void TearDown() override
        {
            // A library still loaded would serve the next test's reads whatever its ODBCInstLib
            // says.
            ODBCIniReader::UnloadODBCInstLib();
        }

        // Starts from an empty map, so every entry returned comes from this one read. Tests that
        // need earlier entries, or the entries left after a failure, call GetKeyValuePairs
        // themselves.
        static RURConnSettingRequestMap Read(const char* in_section,
                                             ODBCIniReader::Source in_source = ODBCIniReader::ODBC_INI)
        {
            RURConnSettingRequestMap settings;
            ODBCIniReader::GetKeyValuePairs(in_source, vireo_wstring::CreateFromUTF8(in_section),
                                            settings, nullptr);
            return settings;
        }

        // The marker tells a missing key from one whose value is empty. The lookup follows the
        // map's own comparison, which ignores case.
        static std::string ValueOf(const RURConnSettingRequestMap& in_settings, const char* in_key)
        {
            const auto entry = in_settings.find(vireo_wstring::CreateFromUTF8(in_key));
            return (in_settings.end() == entry) ? "<absent>"
                                                : entry->second.GetWStringValue().GetAsUTF8();
        }

        // The call must fail with the key and parameters.
        template <typename CallT>
        static void ExpectError(CallT in_call, const char* in_key,
                                const std::vector<std::string>& in_params)
        {
            try
            {
                // An exception of another type is not caught here and fails the test through
                // GoogleTest.
                in_call();
                ADD_FAILURE() << "no error";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(in_key, e.GetMessageKeyOrText().GetAsUTF8());
                EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
                std::vector<std::string> params;
                for (const vireo_wstring& param : e.GetMessageParams())
                {
                    params.push_back(param.GetAsUTF8());
                }
                // Order counts: the key if there is one, then the section, then the file.
                EXPECT_EQ(in_params, params);
            }
        }

        // RTLD_LOCAL keeps the fake's symbols out of the process-wide lookup, so that the reader
        // has to find the library by its name. The last test depends on this difference.
        FakeControl m_fake{ RTLD_LAZY | RTLD_LOCAL };
    };
}

// A buffer of 4096 holds 4095 characters and the terminator. An answer of 4095 may therefore be
// cut off and is asked for again with twice the size, while 4094 is surely whole. A value of 9000
// fills 4096 and 8192, and fits in 16384.
TEST_F(ODBCIniReaderTest, BuffersGrowUntilTheAnswerIsShorterThanTheBufferLessOne)
{
    const struct
    {
        std::size_t m_length;
        std::vector<int> m_valueCalls;
    } rows[] = {
        { 4094, { 4096 } },
        { 4095, { 4096, 8192 } },
        { 5000, { 4096, 8192 } },
        { 9000, { 4096, 8192, 16384 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_length);
        m_fake.Reset();
        const std::string value(row.m_length, 'v');
        m_fake.AddKey("K", value.c_str());
        EXPECT_EQ(value, ValueOf(Read("dsn"), "K"));
        // The first call fetches the key list, which for the single key K fits the initial buffer;
        // the value's calls follow.
        std::vector<int> expected{ 4096 };
        expected.insert(expected.end(), row.m_valueCalls.begin(), row.m_valueCalls.end());
        EXPECT_EQ(expected, m_fake.BufferSizes());
    }
}

TEST_F(ODBCIniReaderTest, ALongKeyListGrowsToo)
{
    // The names take 10 * 4 + 90 * 5 + 600 * 6 = 4090 characters, and with a terminator each 4790:
    // too many for 4096, enough room in 8192.
    for (int i = 0; i < 700; ++i)
    {
        m_fake.AddKey(("Key" + std::to_string(i)).c_str(), "x");
    }
    const RURConnSettingRequestMap settings = Read("dsn");
    EXPECT_EQ(700u, settings.size());
    EXPECT_EQ("x", ValueOf(settings, "Key699"));
    const std::vector<int> sizes = m_fake.BufferSizes();
    // Fatal, because the next lines index the first two entries. The sizes after them belong to
    // the value reads.
    ASSERT_LE(2u, sizes.size());
    EXPECT_EQ(4096, sizes[0]);
    EXPECT_EQ(8192, sizes[1]);
}

TEST_F(ODBCIniReaderTest, KeysAreTrimmedAndMergedValuesKeepTheirBlanks)
{
    m_fake.AddKey(" Host ", "first");
    m_fake.AddKey("Other", "  spaced  ");
    m_fake.AddKey("HOST", "last");
    RURConnSettingRequestMap settings;
    settings[vireo_wstring(L"other")] = Variant(vireo_wstring(L"from before"));
    settings[vireo_wstring(L"Kept")] = Variant(vireo_wstring(L"k"));
    ODBCIniReader::GetKeyValuePairs(ODBCIniReader::ODBC_INI, vireo_wstring(L"dsn"), settings, nullptr);
    // Three remain: Host and HOST are one key once trimmed and compared without case, and the
    // later value wins; Other replaces the entry from before; Kept, which the installer does not
    // list, stays.
    EXPECT_EQ(3u, settings.size());
    EXPECT_EQ("last", ValueOf(settings, "host"));
    EXPECT_EQ("  spaced  ", ValueOf(settings, "OTHER"));
    EXPECT_EQ("k", ValueOf(settings, "Kept"));
    EXPECT_EQ(1u, settings.count(vireo_wstring(L"Host")));
}

TEST_F(ODBCIniReaderTest, TheSectionAndTheFileNameReachTheInstaller)
{
    const struct
    {
        ODBCIniReader::Source m_source;
        const char* m_file;
    } rows[] = { { ODBCIniReader::ODBC_INI, ".odbc.ini" },
                 { ODBCIniReader::ODBCINST_INI, ".odbcinst.ini" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_file);
        m_fake.AddKey("K", "v");
        Read("My Data Source", row.m_source);
        EXPECT_EQ("My Data Source", m_fake.LastSection());
        EXPECT_EQ(row.m_file, m_fake.LastFile());
    }
    // AddKey takes no section, so it is the reset that leaves nothing to list. An empty key list
    // gives an empty map, not an error.
    m_fake.Reset();
    EXPECT_TRUE(Read("absent").empty());
}

TEST_F(ODBCIniReaderTest, FailedReadsNameTheirKeySectionAndFile)
{
    m_fake.FailKeyList();
    ExpectError([] { Read("dsn"); }, "SQLGetPrivateProfileStringGetKeysFailed", { "dsn", ".odbc.ini" });

    m_fake.Reset();
    m_fake.AddKey("Good", "g");
    // The null value makes the fake fail the read of this key. The error names the key trimmed, as
    // Bad.
    m_fake.AddKey(" Bad ", nullptr);
    m_fake.AddKey("Later", "l");
    RURConnSettingRequestMap settings;
    ExpectError(
        [&] {
            ODBCIniReader::GetKeyValuePairs(ODBCIniReader::ODBC_INI, vireo_wstring(L"dsn"), settings,
                                            nullptr);
        },
        "SQLGetPrivateProfileStringGetValueFailed", { "Bad", "dsn", ".odbc.ini" });
    // Pairs are stored as they are read: Good came before the failure and stays, and Later is
    // never reached.
    EXPECT_EQ(1u, settings.size());
    EXPECT_EQ("g", ValueOf(settings, "Good"));
}

TEST_F(ODBCIniReaderTest, WithoutAnInstallerLibraryEveryReadTriesAgain)
{
    // The setting is a list separated by colons, tried from left to right.
    VireoSettingReader::SetSetting("ODBCInstLib", "/nonexistent.so:/also/missing.so", true);
    // The second round shows that a failed search is not remembered as an answer: it searches
    // again and reports the same error.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        try
        {
            Read("dsn");
            ADD_FAILURE() << "no error";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("NoSQLGetPrivateProfileString", e.GetMessageKeyOrText().GetAsUTF8());
            ASSERT_EQ(1u, e.GetMessageParams().size());
            const std::string loader = e.GetMessageParams()[0].GetAsUTF8();
            // The single parameter gathers the loader's message for each try, so the positions in
            // it give the search order: the process itself, then the names as listed.
            const std::size_t process = loader.find("<NULL>");
            const std::size_t first = loader.find("/nonexistent.so");
            const std::size_t second = loader.find("/also/missing.so");
            EXPECT_NE(std::string::npos, process) << loader;
            EXPECT_NE(std::string::npos, first) << loader;
            EXPECT_NE(std::string::npos, second) << loader;
            EXPECT_LT(process, first) << loader;
            EXPECT_LT(first, second) << loader;
        }
    }
    // A missing first name does not end the search, and the failures above do not keep this read
    // from loading the fake, with no unload between.
    VireoSettingReader::SetSetting("ODBCInstLib", "/nonexistent.so:" + FakePath(), true);
    m_fake.AddKey("K", "v");
    EXPECT_EQ("v", ValueOf(Read("dsn"), "K"));
}

TEST_F(ODBCIniReaderTest, UnloadingClearsTheCacheOnceAndTheNextReadLoadsAgain)
{
    m_fake.AddKey("K", "v");
    Read("dsn");
    Read("dsn");
    EXPECT_EQ(0, m_fake.ClearCount()) << "one load serves every read";
    ODBCIniReader::UnloadODBCInstLib();
    EXPECT_EQ(1, m_fake.ClearCount());
    // Unloading twice is harmless, which TearDown relies on after a test that has unloaded
    // already.
    ODBCIniReader::UnloadODBCInstLib();
    EXPECT_EQ(1, m_fake.ClearCount()) << "nothing loaded, nothing cleared";
    EXPECT_EQ("v", ValueOf(Read("dsn"), "K"));
    ODBCIniReader::UnloadODBCInstLib();
    EXPECT_EQ(2, m_fake.ClearCount());
}

// In a process of its own (tests/isolated.cmake): it makes the fake's symbols
// global for the rest of the process, which no other test may meet.
TEST_F(ODBCIniReaderTest, AnInstallerInTheProcessIsUsedBeforeAnyName)
{
    // Opening an object that is already loaded again with RTLD_GLOBAL makes its symbols visible to
    // the whole process. It is the same object, so keys added through m_fake are seen there too.
    FakeControl global(RTLD_LAZY | RTLD_GLOBAL);
    // The only name listed cannot be loaded, so the value can come only through the process's own
    // symbols.
    VireoSettingReader::SetSetting("ODBCInstLib", "/nonexistent.so", true);
    m_fake.AddKey("K", "from the process");
    EXPECT_EQ("from the process", ValueOf(Read("dsn"), "K"));
}

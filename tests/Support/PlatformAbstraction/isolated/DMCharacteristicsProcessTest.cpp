#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "Support/DMCharacteristics.h"

using namespace Vireo::Support;

// Each case runs in a child process of its own: a manager library, once in
// the process, is found by every later detection. The stand-in libraries lie
// beside this program.
namespace
{
    std::string BesideTheProgram(const char* in_name)
    {
        char path[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
        if (length <= 0)
        {
            return in_name;
        }
        const std::string program(path, static_cast<std::size_t>(length));
        return program.substr(0, program.rfind('/') + 1) + in_name;
    }

    // Exits 0 when the detected manager has the family, version and
    // encoding; a differing answer is printed and exits 1.
    void ExitWithDetection(const char* in_family, const char* in_version, EncodingType in_encoding)
    {
        const DMCharacteristics characteristics(DMCharacteristics::DetectDriverManager());
        const bool ok = (in_family == characteristics.GetName()) &&
            ((nullptr == in_version) || (in_version == characteristics.GetVersion())) &&
            (in_encoding == characteristics.GetEncoding());
        if (!ok)
        {
            fprintf(stderr, "detected %s, %s, %d\n", characteristics.GetName().c_str(),
                    characteristics.GetVersion().c_str(), characteristics.GetEncoding());
        }
        _exit(ok ? 0 : 1);
    }

    typedef int (*FakeDmCallback)(void*);
    typedef int (*FakeDmFunction)(FakeDmCallback, void*);

    struct BelowTheManager
    {
        bool m_found = false;
        bool m_workaround = false;
    };

    int AskFromBelowTheManager(void* in_answers)
    {
        BelowTheManager* answers = static_cast<BelowTheManager*>(in_answers);
        const auto info = DMCharacteristics::DetectDriverManager();
        answers->m_found = info.has_value() && (DMCharacteristics::DM_FAMILY_UNIXODBC == info->family);
        answers->m_workaround = DMCharacteristics::DMCallNeedsDiagMessageTruncWorkaround();
        return 0;
    }
}

TEST(DMCharacteristicsProcess, UnixOdbcLoadedGlobally)
{
    EXPECT_EXIT(
        {
            if (nullptr == dlopen("libodbc.so.2", RTLD_NOW | RTLD_GLOBAL))
            {
                _exit(2);
            }
            ExitWithDetection("unixODBC", "2.2.14 or 2.3.x branch", ENC_UTF16_LE);
        },
        testing::ExitedWithCode(0), "");
}

TEST(DMCharacteristicsProcess, IodbcLoadedGloballyGivesItsVersionText)
{
    EXPECT_EXIT(
        {
            void* handle = dlopen("libiodbc.so.2", RTLD_NOW | RTLD_GLOBAL);
            if (nullptr == handle)
            {
                _exit(2);
            }
            // The variable points to the version text.
            const void* symbol = dlsym(handle, "iodbc_version");
            const char* version =
                (nullptr == symbol) ? nullptr : *static_cast<const char* const*>(symbol);
            if ((nullptr == version) || ('\0' == *version))
            {
                _exit(3);
            }
            ExitWithDetection("iODBC", version, ENC_UTF32_LE);
        },
        testing::ExitedWithCode(0), "");
}

// A manager loaded RTLD_LOCAL (as a Python module loads its dependencies) is
// invisible to the process-wide lookup: only the stack walk finds it.
TEST(DMCharacteristicsProcess, LocalManagerIsFoundThroughTheStack)
{
    const std::string library = BesideTheProgram("libfakeodbc.so.9");
    EXPECT_EXIT(
        {
            void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (nullptr == handle)
            {
                _exit(2);
            }
            if (DMCharacteristics::DetectDriverManager().has_value())
            {
                _exit(3);
            }
            const auto diagRec = reinterpret_cast<FakeDmFunction>(dlsym(handle, "SQLGetDiagRecW"));
            const auto execDirect = reinterpret_cast<FakeDmFunction>(dlsym(handle, "SQLExecDirect"));
            BelowTheManager underDiag;
            BelowTheManager underExec;
            diagRec(&AskFromBelowTheManager, &underDiag);
            execDirect(&AskFromBelowTheManager, &underExec);
            _exit((underDiag.m_found && underExec.m_found && !underDiag.m_workaround &&
                   underExec.m_workaround)
                      ? 0
                      : 4);
        },
        testing::ExitedWithCode(0), "");
}

TEST(DMCharacteristicsProcess, StandInsForEveryProbeSymbol)
{
    const struct
    {
        const char* m_library;
        DMCharacteristics::DMFamily m_family;
        const char* m_version;
    } cases[] = {
        { "libfakeodbc.so.9", DMCharacteristics::DM_FAMILY_UNIXODBC, "2.2.12 or earlier" },
        { "libfakevireodm.so", DMCharacteristics::DM_FAMILY_VIREODM, "Unknown" },
        { "libfakedddm.so", DMCharacteristics::DM_FAMILY_DDDM, "4.5.6" },
        { "libfakedddmnull.so", DMCharacteristics::DM_FAMILY_DDDM, "Unknown" },
        { "libfakesymtab.so", DMCharacteristics::DM_FAMILY_IODBC, "Unknown" },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_library);
        const std::string path = BesideTheProgram(testCase.m_library);
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, handle) << dlerror();
        const auto info = DMCharacteristics::CheckHandle(handle);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(testCase.m_family, info->family);
        EXPECT_STREQ(testCase.m_version, info->version);
        dlclose(handle);
        // The same answer through loading by name.
        const auto byName = DMCharacteristics::CheckLibrary(path.c_str(), RTLD_LAZY);
        ASSERT_TRUE(byName.has_value());
        EXPECT_EQ(testCase.m_family, byName->family);
    }
}

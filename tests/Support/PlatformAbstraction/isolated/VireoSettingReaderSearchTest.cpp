// Where the settings file is found and which value wins: the test changes
// HOME, the working directory and the variable, so it has its own process.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "../../Files/FileTestHelpers.h"
#include "Support/DirectoryUtil.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    const char* const VARIABLE = "VIREO_SEARCH_TEST_DRV_INI";

    class SettingsSearch : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_name = "vireo-search-" + std::to_string(getpid()) + ".ini";
            setenv("HOME", m_home.m_path.c_str(), 1);
            unsetenv(VARIABLE);
            // The loader names the program as it was started: a relative
            // name would not survive the change of directory below.
            m_beside = DirectoryUtil::GetDirectoryPath().GetAsUTF8() + m_name;
            if ('/' != m_beside[0])
            {
                GTEST_SKIP() << "program started by a relative path";
            }
            ASSERT_EQ(0, chdir(m_cwd.m_path.c_str()));
        }

        void TearDown() override
        {
            remove(m_beside.c_str());
            remove(("/etc/" + m_name).c_str());
            VireoSettingReader::Finalize();
        }

        // A new load cycle under the test's names.
        void NewCycle()
        {
            VireoSettingReader::Finalize();
            VireoSettingReader::InitializeInstance(vireo_wstring::CreateFromUTF8(m_name),
                                                   vireo_wstring::CreateFromUTF8(VARIABLE),
                                                   vireo_wstring(L"Driver"));
        }

        std::string LoadedLevel()
        {
            NewCycle();
            return VireoSettingReader::ReadSetting("loglevel");
        }

        static void Write(const std::string& in_path, const std::string& in_level)
        {
            WriteFileText(in_path, "[Driver]\nLogLevel=" + in_level + "\n");
        }

        TempDir m_home;
        TempDir m_cwd;
        TempDir m_other;
        std::string m_name;
        std::string m_beside;
    };
}

TEST_F(SettingsSearch, TheVariableNamesTheFileAndFallsThroughToHomeAndEtc)
{
    Write(m_other.Path(m_name), "variable");
    setenv(VARIABLE, m_other.Path(m_name).c_str(), 1);
    EXPECT_EQ("variable", LoadedLevel());

    // A named file that is missing: the same name in the home directory.
    setenv(VARIABLE, m_other.Path("missing-" + m_name).c_str(), 1);
    Write(m_home.Path(".missing-" + m_name), "home");
    EXPECT_EQ("home", LoadedLevel());

    // Without "/": never the working directory, only home and "/etc/".
    setenv(VARIABLE, m_name.c_str(), 1);
    Write(m_cwd.Path(m_name), "cwd");
    EXPECT_EQ("", LoadedLevel());
    Write("/etc/" + m_name, "etc");
    EXPECT_EQ("etc", LoadedLevel());
}

TEST_F(SettingsSearch, WithoutTheVariableBesideTheDriverThenHomeThenEtc)
{
    Write(m_cwd.Path(m_name), "cwd");
    EXPECT_EQ("", LoadedLevel());
    Write("/etc/" + m_name, "etc");
    EXPECT_EQ("etc", LoadedLevel());
    Write(m_home.Path("." + m_name), "home");
    EXPECT_EQ("home", LoadedLevel());
    Write(m_beside, "beside");
    EXPECT_EQ("beside", LoadedLevel());

    // No HOME: the home candidate is skipped, the search goes on.
    remove(m_beside.c_str());
    unsetenv("HOME");
    EXPECT_EQ("etc", LoadedLevel());
}

TEST_F(SettingsSearch, PrecedenceAndOneSearchPerCycle)
{
    WriteFileText(m_home.Path("." + m_name), "[Driver]\nLogLevel=file\nKept=file\n");
    NewCycle();
    VireoSettingReader::SetSetting("LogLevel", "before");
    VireoSettingReader::SetSetting("Kept", "protected", true);
    EXPECT_EQ("file", VireoSettingReader::ReadSetting("LOGLEVEL"));
    EXPECT_EQ("protected", VireoSettingReader::ReadSetting("kept"));
    VireoSettingReader::SetSetting("LogLevel", "after");
    EXPECT_EQ("after", VireoSettingReader::ReadSetting("LogLevel"));

    // The file is not read again in this cycle; Finalize starts a new one.
    Write(m_home.Path("." + m_name), "changed");
    EXPECT_EQ("after", VireoSettingReader::ReadSetting("LogLevel"));
    EXPECT_EQ("changed", LoadedLevel());
}

TEST_F(SettingsSearch, AComparatorSwitchThatWouldMergeKeysChangesNothing)
{
    NewCycle();
    // The same word with the capital dotted I and with a small i.
    VireoSettingReader::SetSetting("\xC4\xB0NFO", "dotted");
    VireoSettingReader::SetSetting("info", "plain");
    EXPECT_THROW(VireoSettingReader::OverrideKeyComparator(VireoSettingReader::KEY_COMPARATOR_TURKIC_FOLD),
                 std::runtime_error);
    EXPECT_EQ("dotted", VireoSettingReader::ReadSetting("\xC4\xB0NFO"));
    EXPECT_EQ("plain", VireoSettingReader::ReadSetting("INFO"));
}

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/VireoSettingReader.h"

using namespace Vireo::Support;

// Values of the variable are tested in processes of their own.
TEST(VireoSettingReader, NoConfiguredAppEncodingIsInvalid)
{
    unsetenv("VIREO_APP_ANSI_ENCODING");
    EXPECT_EQ(ENC_INVALID, VireoSettingReader::GetAppCharEncoding());
}

TEST(VireoSettingReader, SetValuesAreReadBackAndDefaultsApplyWhenEmpty)
{
    // The environment names the ini file only; it supplies no values.
    setenv("LogNamespace", "Vireo::RUR", 1);
    EXPECT_EQ("", VireoSettingReader::GetLogNamespace());
    unsetenv("LogNamespace");
    VireoSettingReader::SetSetting("LogNamespace", "Vireo::ODBC");
    EXPECT_EQ("Vireo::ODBC", VireoSettingReader::GetLogNamespace());
    VireoSettingReader::SetSetting("LogNamespace", "");

    VireoSettingReader::SetSetting("LogPath", "");
    EXPECT_EQ("./", VireoSettingReader::GetLogPath());
    VireoSettingReader::SetSetting("LogPath", "/var/log");
    EXPECT_EQ("/var/log/", VireoSettingReader::GetLogPath());
    VireoSettingReader::SetSetting("LogPath", "");

    VireoSettingReader::SetSetting("DriverLocale", "");
    EXPECT_EQ("en-US", VireoSettingReader::GetDriverLocale());
    EXPECT_THROW(VireoSettingReader::ReadSetting(""), std::runtime_error);
}

TEST(VireoSettingReader, ListenersHearOfChangedValuesOnly)
{
    struct Recorder : VireoSettingReader::Listener
    {
        void OnSettingChanged(const std::string& in_key, const std::string& in_old,
                              const std::string& in_new) override
        {
            m_changes.push_back(in_key + ":" + in_old + "->" + in_new);
        }
        std::vector<std::string> m_changes;
    };
    Recorder recorder;
    VireoSettingReader::SetSetting("LogLevel", "2");
    VireoSettingReader::RegisterListener(recorder, "LogLevel");
    VireoSettingReader::SetSetting("LogLevel", "2");
    VireoSettingReader::SetSetting("LogLevel", "5");
    VireoSettingReader::SetSetting("LogFileSize", "1M");
    VireoSettingReader::UnregisterListener(recorder, "LogLevel");
    VireoSettingReader::SetSetting("LogLevel", "");
    EXPECT_EQ(std::vector<std::string>{ "LogLevel:2->5" }, recorder.m_changes);
    VireoSettingReader::SetSetting("LogFileSize", "");
}

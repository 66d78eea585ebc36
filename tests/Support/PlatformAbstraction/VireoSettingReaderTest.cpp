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

namespace
{
    struct OrderRecorder : VireoSettingReader::Listener
    {
        OrderRecorder(std::vector<std::string>& io_log, const char* in_name) :
            m_log(io_log),
            m_name(in_name)
        {
        }
        void OnSettingChanged(const std::string&, const std::string&, const std::string&) override
        {
            m_log.push_back(m_name);
        }
        std::vector<std::string>& m_log;
        std::string m_name;
    };
}

TEST(VireoSettingReader, UnregisteringMovesTheLastListenerIntoThePlace)
{
    std::vector<std::string> log;
    OrderRecorder a(log, "A"), b(log, "B"), c(log, "C");
    VireoSettingReader::RegisterListener(a, "ListenerOrderKey");
    VireoSettingReader::RegisterListener(b, "ListenerOrderKey");
    VireoSettingReader::RegisterListener(c, "listenerorderkey");
    VireoSettingReader::UnregisterListener(a, "ListenerOrderKey");
    VireoSettingReader::SetSetting("LISTENERORDERKEY", "1");
    EXPECT_EQ((std::vector<std::string>{ "C", "B" }), log);
    // An absent key read is stored empty and tells nobody.
    VireoSettingReader::UnregisterListener(b, "ListenerOrderKey");
    VireoSettingReader::UnregisterListener(c, "ListenerOrderKey");
    EXPECT_THROW(VireoSettingReader::UnregisterListener(c, "ListenerOrderKey"), std::runtime_error);
    VireoSettingReader::SetSetting("ListenerOrderKey", "");
}

TEST(VireoSettingReader, AThrowingListenerKeepsTheOldValue)
{
    struct Refuser : VireoSettingReader::Listener
    {
        void OnSettingChanged(const std::string&, const std::string&, const std::string&) override
        {
            throw std::runtime_error("no");
        }
    } refuser;
    VireoSettingReader::SetSetting("RefusedKey", "old");
    VireoSettingReader::RegisterListener(refuser, "RefusedKey");
    EXPECT_THROW(VireoSettingReader::SetSetting("RefusedKey", "new"), std::runtime_error);
    EXPECT_EQ("old", VireoSettingReader::ReadSetting("refusedkey"));
    VireoSettingReader::UnregisterListener(refuser, "RefusedKey");
    VireoSettingReader::SetSetting("RefusedKey", "");
}

TEST(VireoSettingReader, DirectoryAndTypedKeys)
{
    VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "msgs");
    EXPECT_EQ("/opt/drv/msgs/", VireoSettingReader::GetErrorMessagesPath("/opt/drv/"));
    VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "/m");
    EXPECT_EQ("/m/", VireoSettingReader::GetErrorMessagesPath("/opt/drv/"));
    VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "");
    EXPECT_EQ("/opt/drv/", VireoSettingReader::GetErrorMessagesPath("/opt/drv/"));
    EXPECT_EQ("/tmp/", VireoSettingReader::GetSwapFilePath());

    VireoSettingReader::SetODBCInstLib("liba.so:libb.so");
    EXPECT_EQ((std::vector<std::string>{ "liba.so", "libb.so" }),
              VireoSettingReader::GetODBCInstLibs());
    EXPECT_EQ("liba.so", VireoSettingReader::GetODBCInstLib());
    VireoSettingReader::SetODBCInstLib("");

    VireoSettingReader::SetSetting("ICURegexStackLimit", "+8");
    EXPECT_EQ(8u, VireoSettingReader::GetRegexStackLimit());
    VireoSettingReader::SetSetting("ICURegexStackLimit", "12ab");
    EXPECT_ANY_THROW(VireoSettingReader::GetRegexStackLimit());
    VireoSettingReader::SetSetting("ICURegexStackLimit", "");

    const struct
    {
        const char* m_value;
        bool m_prefix;
        bool m_traceToStdErr;
        bool m_fips;
    } cases[] = { { "TRUE", true, false, true }, { "1", true, true, true },
                  { "yes", false, false, true }, { "true", true, false, true },
                  { "no", false, false, false }, { "F", false, false, false },
                  { "", false, false, false } };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_value);
        VireoSettingReader::SetSetting("UseLogPrefix", testCase.m_value);
        VireoSettingReader::SetSetting("TRACETOSTDERR", testCase.m_value);
        VireoSettingReader::SetSetting("EnableFIPS", testCase.m_value);
        EXPECT_EQ(testCase.m_prefix, VireoSettingReader::GetUseLogPrefix());
        EXPECT_EQ(testCase.m_traceToStdErr, VireoSettingReader::GetTraceToStdErr());
        EXPECT_EQ(testCase.m_fips, VireoSettingReader::GetEnableFIPS());
    }
    VireoSettingReader::SetSetting("UseLogPrefix", "");
    VireoSettingReader::SetSetting("TRACETOSTDERR", "");
    VireoSettingReader::SetSetting("EnableFIPS", "");
}

TEST(VireoSettingReader, DriverManagerEncodingIsCaseExact)
{
    VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-32");
    EXPECT_EQ(ENC_UTF32_LE, VireoSettingReader::GetDriverManagerEncoding());
    VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "utf-8");
    EXPECT_ANY_THROW(VireoSettingReader::GetDriverManagerEncoding());
    VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "");
}

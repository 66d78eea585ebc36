// The driver-wide ini file, found through VIREO_TESSERA_DRV_INI, the name the
// driver factory gives the settings reader. Each test runs in its own process:
// the driver reads the ini once, when unixODBC first loads it.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DriverLibraryHelpers.h"
#include "VozoroEmulator.h"

namespace
{
    using DriverLibraryHelpers::DriverPath;

    class DriverIniTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            EmulatorTest::SetUp();
            char pattern[] = "/tmp/vireo_tq_iniXXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            m_folder = pattern;
            m_logs = m_folder + "/logs";
            ASSERT_EQ(0, mkdir(m_logs.c_str(), 0700));
            m_ini = m_folder + "/vireo.tessera.ini";
            std::ofstream ini(m_ini);
            ini << "[Driver]\nLogLevel=6\nLogPath=" << m_logs << "\n";
        }

        void TearDown() override
        {
            const std::string command = "rm -rf '" + m_folder + "'";
            EXPECT_EQ(0, system(command.c_str()));
            EmulatorTest::TearDown();
        }

        // Allocates an environment and connects, without logging asked for by
        // the connection string.
        void Connect()
        {
            EXPECT_EQ("", TryConnect()) << m_message;
        }

        // The connect's SQLSTATE and message (m_message), "" after success.
        std::string TryConnect()
        {
            SQLHENV env = SQL_NULL_HENV;
            SQLHDBC dbc = SQL_NULL_HDBC;
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)) ||
                !SQL_SUCCEEDED(
                    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
                !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)))
            {
                ADD_FAILURE() << "no connection handle";
                SQLFreeHandle(SQL_HANDLE_ENV, env);
                return "no handle";
            }
            VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            const std::string text =
                "DRIVER={" + DriverPath() + "};AwsRegion=" + VireoTest::EmulatorRegion +
                ";UID=" + VireoTest::EmulatorKeyId + ";PWD=" + VireoTest::EmulatorSecret +
                ";EndpointOverride=127.0.0.1:" + std::to_string(emulator.Port("api")) +
                ";GlueEndpointOverride=127.0.0.1:" + std::to_string(emulator.Port("api")) +
                ";TrustedCerts=" + emulator.CaFile() +
                ";UseResultsetStreaming=0;MetadataRetrievalMethod=Glue;ConnectionTest=0";
            SQLCHAR out[2048];
            SQLSMALLINT outLength = 0;
            const SQLRETURN rc = SQLDriverConnect(dbc, nullptr,
                                                  reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                                  SQL_NTS, out, sizeof(out), &outLength, SQL_DRIVER_NOPROMPT);
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR message[1024] = {};
            SQLSMALLINT messageLength = 0;
            SQLGetDiagRec(SQL_HANDLE_DBC, dbc, 1, state, &native, message, sizeof(message), &messageLength);
            m_message = reinterpret_cast<char*>(message);
            SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            SQLFreeHandle(SQL_HANDLE_ENV, env);
            return SQL_SUCCEEDED(rc) ? std::string() : std::string(reinterpret_cast<char*>(state));
        }

        std::string AllLogs() const
        {
            std::string text;
            for (const std::string& name : LogFiles())
            {
                std::ifstream in(m_logs + "/" + name);
                text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            return text;
        }

        std::vector<std::string> LogFiles() const { return DriverLibraryHelpers::FilesIn(m_logs); }

        std::string m_folder;
        std::string m_logs;
        std::string m_ini;
        std::string m_message;
    };

    TEST_F(DriverIniTest, TheVariableNamesTheIniWhoseLogSettingsTheDriverFollows)
    {
        ASSERT_EQ(0, setenv("VIREO_TESSERA_DRV_INI", m_ini.c_str(), 1));
        Connect();
        EXPECT_FALSE(LogFiles().empty()) << "no driver log in " << m_logs;
    }

    TEST_F(DriverIniTest, WithoutTheVariableTheIniIsNotRead)
    {
        ASSERT_EQ(0, unsetenv("VIREO_TESSERA_DRV_INI"));
        Connect();
        EXPECT_TRUE(LogFiles().empty());
    }

    // A driver-wide setting the driver cannot honour: the driver starts on
    // the defaults and logs the refusal, and every connect fails with it,
    // naming the key, the file it came from (one of four places can hold
    // one), the value and what it takes. Each case in a process of its own
    // (tests/isolated.cmake): the ini is read once.
    struct DriverWideCase
    {
        const char* m_name;
        const char* m_line;
        const char* m_key;
        // The refusal after "cannot be".
        const char* m_refusal;
        // A refused level leaves logging off, where the refusal cannot show.
        bool m_logged;
    };

    class DriverIniRefusalTest : public DriverIniTest, public testing::WithParamInterface<DriverWideCase>
    {
    };

    TEST_P(DriverIniRefusalTest, AValueOutOfWhatItTakesFailsEveryConnectNamingTheFile)
    {
        {
            std::ofstream ini(m_ini, std::ios::app);
            ini << GetParam().m_line << "\n";
        }
        ASSERT_EQ(0, setenv("VIREO_TESSERA_DRV_INI", m_ini.c_str(), 1));
        const std::string refusal = std::string("The driver-wide setting ") + GetParam().m_key + " in the file " +
                                    m_ini + " cannot be " + GetParam().m_refusal;
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            SCOPED_TRACE(attempt);
            EXPECT_EQ("08001", TryConnect()) << m_message;
            EXPECT_EQ(0U, m_message.find("[Vireo][Support] (6")) << m_message;
            EXPECT_NE(std::string::npos, m_message.find(refusal)) << m_message;
        }
        EXPECT_EQ(GetParam().m_logged, std::string::npos != AllLogs().find(refusal)) << AllLogs();
    }

    const DriverWideCase DRIVER_WIDE_CASES[] = {
        { "Strategy", "MemoryManagerStrategy=4", "MemoryManagerStrategy",
          "\"4\": it takes a whole number from 1 to 3.", true },
        { "MemoryLimit", "MemoryManagerMemoryLimit=abc", "MemoryManagerMemoryLimit",
          "\"abc\": it takes a whole number from 1 to 4095.", true },
        { "Threshold", "MemoryManagerThresholdPercent=101", "MemoryManagerThresholdPercent",
          "\"101\": it takes a whole number from 0 to 100.", true },
        { "SwapDiskLimit", "MemoryManagerSwapDiskLimit=-5", "MemoryManagerSwapDiskLimit",
          "\"-5\": it takes a whole number from 0 to 4294967295.", true },
        { "LogFileSize", "LogFileSize=99999999999", "LogFileSize",
          "\"99999999999\": it takes a size from 0 to 4294967295 bytes", true },
        { "LogFileCount", "LogFileCount=0", "LogFileCount", "\"0\": it takes a whole number from 1 to 4294967295.",
          true },
        // "true" left the swap files plain.
        { "EncryptSwapFile", "EncryptSwapFile=true", "EncryptSwapFile",
          "\"true\": it takes a whole number from 0 to 1.", true },
        // 7 logged as 6; -1 and "verbose" turned logging off. The line comes
        // after the file's LogLevel=6 and replaces it.
        { "LogLevel7", "LogLevel=7", "LogLevel", "\"7\": it takes a level from 0 to 6 or its name", false },
        { "LogLevelMinus1", "LogLevel=-1", "LogLevel", "\"-1\": it takes a level from 0 to 6 or its name", false },
        { "LogLevelVerbose", "LogLevel=verbose", "LogLevel",
          "\"verbose\": it takes a level from 0 to 6 or its name, OFF, FATAL, ERROR, WARNING, INFO, DEBUG or "
          "TRACE",
          false },
    };

    INSTANTIATE_TEST_SUITE_P(Keys, DriverIniRefusalTest, testing::ValuesIn(DRIVER_WIDE_CASES),
                             [](const testing::TestParamInfo<DriverWideCase>& in_info) {
                                 return std::string(in_info.param.m_name);
                             });
}

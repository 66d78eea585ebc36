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
            SQLHENV env = SQL_NULL_HENV;
            SQLHDBC dbc = SQL_NULL_HDBC;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)));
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
            EXPECT_TRUE(SQL_SUCCEEDED(rc)) << state << ": " << message;
            SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            SQLFreeHandle(SQL_HANDLE_ENV, env);
        }

        std::vector<std::string> LogFiles() const { return DriverLibraryHelpers::FilesIn(m_logs); }

        std::string m_folder;
        std::string m_logs;
        std::string m_ini;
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
}

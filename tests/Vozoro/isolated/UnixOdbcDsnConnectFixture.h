#ifndef VIREO_TESTS_UNIXODBCDSNCONNECTFIXTURE_H
#define VIREO_TESTS_UNIXODBCDSNCONNECTFIXTURE_H

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "DriverLibraryHelpers.h"
#include "ScratchFolder.h"
#include "VozoroEmulator.h"

namespace VozoroTestHelpers
{
    // A connection handle of the product driver library loaded by unixODBC,
    // for connects that the driver refuses or that reach the emulator, with
    // DSNs of a throw-away odbc.ini read through ODBCSYSINI and ODBCINI. One
    // folder for the whole program: unixODBC keeps what it read of the ini
    // files for the process. A program's fixture writes its DSNs in its
    // SetUpTestSuite through SetUpIniFolder.
    class UnixOdbcDsnConnectFixture : public VireoTest::EmulatorTest
    {
    protected:
        // The driver's name in the folder's odbcinst.ini.
        static constexpr const char* DRIVER_NAME = "VozoroUnderTest";

        // The folder with odbcinst.ini naming the driver library and
        // odbc.ini holding in_odbcIni, which the manager then reads.
        static void SetUpIniFolder(const char* in_prefix, const std::string& in_odbcIni)
        {
            s_folder.reset(new VireoTest::ScratchFolder(in_prefix));
            const std::string& folder = s_folder->Path();
            ASSERT_FALSE(folder.empty());
            std::ofstream(folder + "/odbcinst.ini")
                << "[" << DRIVER_NAME << "]\nDriver=" << DriverLibraryHelpers::DriverPath() << "\n";
            std::ofstream(folder + "/odbc.ini") << in_odbcIni;
            ASSERT_EQ(0, setenv("ODBCSYSINI", folder.c_str(), 1));
            ASSERT_EQ(0, setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1));
        }

        static void TearDownTestSuite()
        {
            unsetenv("ODBCINI");
            unsetenv("ODBCSYSINI");
            s_folder.reset();
        }

        static const std::string& Folder() { return s_folder->Path(); }

        void SetUp() override
        {
            ASSERT_NE(nullptr, s_folder);
            EmulatorTest::SetUp();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)));
        }

        void TearDown() override
        {
            SQLDisconnect(m_dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
            EmulatorTest::TearDown();
        }

        // The region, every endpoint of the emulator, its CA and a
        // connection test, one per line: a connect with them reaches the
        // emulator.
        static std::string EndpointLines()
        {
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            const std::string api = "127.0.0.1:" + std::to_string(emulator.Port("api"));
            const std::string sts = "127.0.0.1:" + std::to_string(emulator.Port("sts"));
            return std::string("AwsRegion=") + VireoTest::EmulatorRegion + "\nEndpointOverride=" + api +
                   "\nGlueEndpointOverride=" + api + "\nStreamingEndpointOverride=127.0.0.1:" +
                   std::to_string(emulator.Port("streaming")) + "\nSTSEndpointOverride=" + sts +
                   "\nLakeFormationEndpointOverride=" + sts + "\nTrustedCerts=" + emulator.CaFile() +
                   "\nConnectionTest=1\nLogLevel=0\n";
        }

        // DRIVER, then in_first, then the keys of EndpointLines and, unless
        // in_withKey is false, the emulator's key and secret: in_first is
        // part 2 and its keys win.
        static std::string ConnectionText(const std::string& in_first, bool in_withKey = true)
        {
            std::string keys = EndpointLines();
            for (char& c : keys)
            {
                c = ('\n' == c) ? ';' : c;
            }
            const std::string key =
                in_withKey ? std::string("UID=") + VireoTest::EmulatorKeyId + ";PWD=" + VireoTest::EmulatorSecret + ";"
                           : std::string();
            return "DRIVER={" + DriverLibraryHelpers::DriverPath() + "};" + in_first + ";" + keys + key;
        }

        SQLRETURN DriverConnect(const std::string& in_text)
        {
            SQLDisconnect(m_dbc);
            return SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text.c_str())),
                                    SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        }

        SQLRETURN Connect(const std::string& in_dsn, const std::string& in_user, const std::string& in_password)
        {
            SQLDisconnect(m_dbc);
            return SQLConnect(m_dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_dsn.c_str())), SQL_NTS,
                              reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_user.c_str())), SQL_NTS,
                              reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_password.c_str())), SQL_NTS);
        }

        // "SQLSTATE: message" of every diagnostic of the connection, in order.
        std::vector<std::string> Diagnostics() const
        {
            std::vector<std::string> records;
            for (SQLSMALLINT record = 1;; ++record)
            {
                SQLCHAR state[6] = {};
                SQLINTEGER native = 0;
                SQLCHAR message[2048] = {};
                SQLSMALLINT length = 0;
                if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, record, state, &native, message,
                                                 sizeof(message), &length)))
                {
                    return records;
                }
                records.push_back(std::string(reinterpret_cast<char*>(state)) + ": " +
                                  reinterpret_cast<char*>(message));
            }
        }

        // The first of them, "" without any.
        std::string Diagnostic() const
        {
            const std::vector<std::string> records = Diagnostics();
            return records.empty() ? std::string() : records.front();
        }

        // The operation of every request the emulator took since its reset,
        // of any listener.
        std::vector<std::string> Requests()
        {
            const VireoTest::ControlReply reply = Emulator().Control("GET", "/journal");
            rapidjson::Document journal;
            journal.Parse(reply.body.data(), reply.body.size());
            std::vector<std::string> requests;
            if (journal.HasParseError() || !journal.IsObject() || !journal.HasMember("entries"))
            {
                ADD_FAILURE() << "no journal: " << reply.body << reply.error;
                return requests;
            }
            for (const auto& entry : journal["entries"].GetArray())
            {
                requests.push_back(entry.HasMember("operation") && entry["operation"].IsString()
                                       ? entry["operation"].GetString()
                                       : "<no operation>");
            }
            return requests;
        }

        void ResetEmulator()
        {
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
        }

        SQLHENV m_env = SQL_NULL_HENV;
        SQLHDBC m_dbc = SQL_NULL_HDBC;

    private:
        static inline std::unique_ptr<VireoTest::ScratchFolder> s_folder;
    };
}

#endif

#ifndef VIREO_TESTS_UNIXODBCSTATEMENTFIXTURE_H
#define VIREO_TESTS_UNIXODBCSTATEMENTFIXTURE_H

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "DriverLibraryHelpers.h"
#include "VozoroEmulator.h"

namespace VozoroTestHelpers
{
    // One statement of the product driver library, loaded by unixODBC (iODBC
    // in a program built with VIREO_TEST_IODBC) and connected to the
    // emulator as an ODBC 3 application (or the version a test program
    // names). A test program adds its own connection keys after the
    // credentials, the API endpoint and the emulator's certificate.
    class UnixOdbcStatementFixture : public VireoTest::EmulatorTest
    {
    protected:
        virtual std::string ConnectionKeys() const = 0;

        // The environment's SQL_ATTR_ODBC_VERSION.
        virtual SQLULEN OdbcVersion() const { return SQL_OV_ODBC3; }

        void SetUp() override
        {
            EmulatorTest::SetUp();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(OdbcVersion()), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)));
            ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(ConnectionKeys()))) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
        }

        // Connects the handle again (it may be connected) with the credentials,
        // the endpoint (the emulator's API when empty), the emulator's
        // certificate and in_keys after them, and allocates m_stmt when that
        // succeeds.
        SQLRETURN DriverConnect(const std::string& in_keys, const std::string& in_endpoint = std::string())
        {
            if (SQL_NULL_HSTMT != m_stmt)
            {
                SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
                m_stmt = SQL_NULL_HSTMT;
            }
            SQLDisconnect(m_dbc);
            const std::string text = ConnectionText(in_keys, in_endpoint);
            const SQLRETURN rc =
                SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())), SQL_NTS,
                                 nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
            if (SQL_SUCCEEDED(rc) && !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)))
            {
                return SQL_ERROR;
            }
            return rc;
        }

        // The connection string DriverConnect uses, for the driver library
        // in_driver (the one beside the program when empty).
        static std::string ConnectionText(const std::string& in_keys, const std::string& in_endpoint = std::string(),
                                          const std::string& in_driver = std::string())
        {
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            const std::string path = in_driver.empty() ? DriverLibraryHelpers::DriverPath() : in_driver;
#ifdef VIREO_TEST_IODBC
            // iODBC takes the path without braces.
            const std::string driver = "DRIVER=" + path;
#else
            const std::string driver = "DRIVER={" + path + "}";
#endif
            return driver + ";AwsRegion=" + VireoTest::EmulatorRegion + ";UID=" + VireoTest::EmulatorKeyId +
                   ";PWD=" + VireoTest::EmulatorSecret + ";EndpointOverride=" +
                   (in_endpoint.empty() ? "127.0.0.1:" + std::to_string(emulator.Port("api")) : in_endpoint) +
                   ";TrustedCerts=" + emulator.CaFile() + ";" + in_keys;
        }

        void TearDown() override
        {
            if (SQL_NULL_HSTMT != m_stmt)
            {
                SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
            }
            SQLDisconnect(m_dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
            EmulatorTest::TearDown();
        }

        // "SQLSTATE: message" of the first diagnostic.
        static std::string Diagnostic(SQLSMALLINT in_type, SQLHANDLE in_handle)
        {
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR message[2048] = {};
            SQLSMALLINT length = 0;
            if (!SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, 1, state, &native, message, sizeof(message), &length)))
            {
                return "";
            }
            return std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(message);
        }

        SQLRETURN ExecDirect(const std::string& in_sql)
        {
            return SQLExecDirect(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())), SQL_NTS);
        }

        SQLRETURN Prepare(const std::string& in_sql)
        {
            return SQLPrepare(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())), SQL_NTS);
        }

        std::string StatementDiagnostic() const { return Diagnostic(SQL_HANDLE_STMT, m_stmt); }

        SQLHENV m_env = SQL_NULL_HENV;
        SQLHDBC m_dbc = SQL_NULL_HDBC;
        SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    };
}

#endif

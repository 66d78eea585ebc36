/*
 * Takes a test from a started driver to a connected handle with statements, so that its body can
 * begin at the behaviour it checks. SetUp starts the driver and keeps the environment;
 * NewConnection allocates from that environment and notes the test double behind the new
 * connection, through which a test sets up failures and counts calls. The connecting and statement
 * helpers work on the connection they are given and hand back return codes or objects, while the
 * state and log helpers read what the calls left behind.
 */
#ifndef VIREO_TESTS_CONNECTIONTESTFIXTURE_H
#define VIREO_TESTS_CONNECTIONTESTFIXTURE_H

// Connections of a started driver over the test double's connection: text
// in the driver-manager encoding, connecting, statements, the derived state
// and the one record of a handle.

#include <functional>
#include <string>
#include <vector>

#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Connection.h"
#include "ODBC/ConnectionState2.h"
#include "ODBC/ConnectionState3.h"
#include "ODBC/ConnectionState4.h"
#include "ODBC/ConnectionState5.h"
#include "ODBC/ConnectionState6.h"
#include "ODBC/Driver/isolated/DriverTestFixture.h"
#include "ODBC/Statement.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/SingletonWrapperT.h"
#include "support/TestDriver/TestRURConnection.h"

namespace ConnectionTestFixture
{
    using namespace DriverTestFixture;

    // NUL-terminated UTF-16 text, the driver-manager encoding the fixture
    // sets.
    inline std::vector<SQLWCHAR> W(const std::string& in_text)
    {
        // Widens char by char without decoding, so the text should be ASCII: "DSN" gives three
        // units, and four with the terminator.
        std::vector<SQLWCHAR> text(in_text.begin(), in_text.end());
        // Callers pass SQL_NTS, which makes the driver look for this zero; empty text still yields
        // one element to point at.
        text.push_back(0);
        return text;
    }

    // The length counts UTF-16 units without the terminator. Each unit is cut to one char, so this
    // suits ASCII text only.
    inline std::string Narrow(const SQLWCHAR* in_text, std::size_t in_length)
    {
        return std::string(in_text, in_text + in_length);
    }

    // A data source with transactions.
    inline void Transactional(TestRURConnection& io_connection)
    {
        io_connection.SetProperty(RUR_CONN_TXN_CAPABLE,
                                  AttributeData::MakeNewUInt16AttributeData(SQL_TC_ALL));
    }

    class ConnectionFixture : public DriverFixture
    {
    public:
        // Public: the tables of cases call them outside the fixture.
        static SQLRETURN DriverConnect(Connection& in_connection,
                                       const std::string& in_text = "DSN=test;UID=u;PWD=p")
        {
            // The ODBC call takes a non-const pointer, hence a local copy that lives until it
            // returns.
            std::vector<SQLWCHAR> text = W(in_text);
            SQLWCHAR out[256];
            SQLSMALLINT length = 0;
            // The completed string and its length are dropped; callers judge by the return code.
            // No prompt is allowed, so no window is needed.
            return in_connection.SQLDriverConnectW(nullptr, text.data(), SQL_NTS, out, 256, &length,
                                                   SQL_DRIVER_NOPROMPT);
        }

        static SQLRETURN BrowseConnect(Connection& in_connection, const std::string& in_text)
        {
            std::vector<SQLWCHAR> text = W(in_text);
            SQLWCHAR out[256];
            SQLSMALLINT length = 0;
            return in_connection.SQLBrowseConnectW(text.data(), SQL_NTS, out, 256, &length);
        }

        static SQLRETURN SetAttribute(Connection& in_connection, SQLINTEGER in_attribute,
                                      SQLULEN in_value)
        {
            // The value travels in the pointer argument itself, not behind it: SQL_AUTOCOMMIT_OFF,
            // which is 0, goes in as a null pointer.
            return in_connection.SQLSetConnectAttr(in_attribute,
                                                   reinterpret_cast<SQLPOINTER>(in_value),
                                                   SQL_IS_UINTEGER);
        }

    protected:
        void SetUp() override
        {
            DriverFixture::SetUp();
            // No driver manager loaded the test: DSN entries are read through
            // the installer library named here.
            Set("ODBCInstLib", "libodbcinst.so.2");
            m_environment = Start();
        }

        void TearDown() override
        {
            // Undoes SetUp in reverse: the environment goes before the base fixture is torn down.
            Free(m_environment);
            DriverFixture::TearDown();
        }

        Environment& Env()
        {
            return EnvironmentOf(m_environment);
        }

        // A new connection handle; in_configure shapes its RUR connection.
        Connection& NewConnection(std::function<void(TestRURConnection&)> in_configure = {})
        {
            // The plan is shared and keeps its last value, so the empty default also removes the
            // configuration of an earlier call.
            GetTestDriverPlan().m_configureConnection = in_configure;
            SQLHANDLE handle = nullptr;
            EXPECT_EQ(SQL_SUCCESS, Env().SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &handle));
            // Read right after the allocation, before another connection can become the last one
            // recorded.
            m_rur = GetTestDriverRecord().m_lastConnection;
            Connection* connection = Driver::GetDriverUnchecked()->GetConnection(handle);
            EXPECT_NE(nullptr, connection);
            return *connection;
        }

        void FreeConnection(Connection& in_connection)
        {
            EXPECT_EQ(SQL_SUCCESS, Env().SQLFreeHandle(SQL_HANDLE_DBC, in_connection.GetHandle()));
        }

        static SQLHANDLE AllocateStatement(Connection& in_connection)
        {
            SQLHANDLE handle = nullptr;
            EXPECT_EQ(SQL_SUCCESS, in_connection.SQLAllocHandle(SQL_HANDLE_STMT,
                                                                in_connection.GetHandle(), &handle));
            return handle;
        }

        static Statement& StatementOf(SQLHANDLE in_handle)
        {
            Statement* statement = Driver::GetDriverUnchecked()->GetStatement(in_handle);
            EXPECT_NE(nullptr, statement);
            return *statement;
        }

        // 2 to 6.
        static int StateOf(Connection& in_connection)
        {
            // Each state is a singleton, so comparing addresses identifies it. A manual-commit
            // execution gives 6 and its commit 5; 0 means that none matched.
            ConnectionState* state = in_connection.GetStateManager().GetCurrentState();
            if (state == SingletonWrapperT<ConnectionState2>::GetInstance()) return 2;
            if (state == SingletonWrapperT<ConnectionState3>::GetInstance()) return 3;
            if (state == SingletonWrapperT<ConnectionState4>::GetInstance()) return 4;
            if (state == SingletonWrapperT<ConnectionState5>::GetInstance()) return 5;
            if (state == SingletonWrapperT<ConnectionState6>::GetInstance()) return 6;
            return 0;
        }

        // Whether the recording log holds a line with the text.
        bool Logged(const std::string& in_text)
        {
            return Contains(RURDriver().m_log.m_calls, in_text);
        }

        SQLHANDLE m_environment = nullptr;
        // Follows the newest connection only; a test with two copies it before allocating the
        // second.
        TestRURConnection* m_rur = nullptr;
    };
}

#endif

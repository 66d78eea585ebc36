// The product driver library called as a program calls it without a driver
// manager: the library loaded with dlopen and its exports called directly,
// so that only the driver answers. The driver managers refuse some calls on
// their own before the driver sees them; these are the driver's answers.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "DriverLibraryHelpers.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/BackgroundCall.h"
#include "Vozoro/isolated/EmulatorExecutions.h"

namespace
{
    typedef SQLRETURN (*AllocHandleFunction)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
    typedef SQLRETURN (*FreeHandleFunction)(SQLSMALLINT, SQLHANDLE);
    typedef SQLRETURN (*SetEnvAttrFunction)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    typedef SQLRETURN (*EndTranFunction)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT);
    typedef SQLRETURN (*GetDiagRecFunction)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR*, SQLINTEGER*, SQLCHAR*,
                                            SQLSMALLINT, SQLSMALLINT*);
    typedef SQLRETURN (*DriverConnectFunction)(SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                                               SQLSMALLINT*, SQLUSMALLINT);
    typedef SQLRETURN (*DisconnectFunction)(SQLHDBC);
    typedef SQLRETURN (*ExecDirectFunction)(SQLHSTMT, SQLCHAR*, SQLINTEGER);
    typedef SQLRETURN (*SetConnectAttrFunction)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    typedef SQLRETURN (*GetConnectAttrFunction)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*);
    typedef SQLRETURN (*GetInfoFunction)(SQLHDBC, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT, SQLSMALLINT*);
    typedef SQLRETURN (*FetchFunction)(SQLHSTMT);

    using VozoroTestHelpers::BackgroundCall;

    // A call that is refused answers within this, with room for a loaded
    // machine under the sanitizers; one that waits for the held query waits
    // until the emulator lets it go.
    constexpr std::chrono::seconds AT_ONCE(2);

    class DriverWithoutManagerTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            EmulatorTest::SetUp();
            m_library = dlopen(DriverLibraryHelpers::DriverPath().c_str(), RTLD_NOW | RTLD_LOCAL);
            ASSERT_NE(nullptr, m_library) << dlerror();
            ASSERT_TRUE(Find("SQLAllocHandle", m_allocHandle));
            ASSERT_TRUE(Find("SQLFreeHandle", m_freeHandle));
            ASSERT_TRUE(Find("SQLSetEnvAttr", m_setEnvAttr));
            ASSERT_TRUE(Find("SQLEndTran", m_endTran));
            ASSERT_TRUE(Find("SQLGetDiagRec", m_getDiagRec));
            ASSERT_TRUE(Find("SQLDriverConnect", m_driverConnect));
            ASSERT_TRUE(Find("SQLDisconnect", m_disconnect));
            ASSERT_TRUE(Find("SQLExecDirect", m_execDirect));
            ASSERT_TRUE(Find("SQLSetConnectAttr", m_setConnectAttr));
            ASSERT_TRUE(Find("SQLGetConnectAttr", m_getConnectAttr));
            ASSERT_TRUE(Find("SQLGetInfo", m_getInfo));
            ASSERT_TRUE(Find("SQLFetch", m_fetch));
            ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env));
            ASSERT_EQ(SQL_SUCCESS,
                      m_setEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
            ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_DBC, m_env, &m_dbc));
        }

        void TearDown() override
        {
            if (nullptr != m_library)
            {
                if (SQL_NULL_HANDLE != m_dbc)
                {
                    m_disconnect(m_dbc);
                    m_freeHandle(SQL_HANDLE_DBC, m_dbc);
                }
                if (SQL_NULL_HANDLE != m_env)
                {
                    m_freeHandle(SQL_HANDLE_ENV, m_env);
                }
                // The library stays loaded: its exit hook runs at the program's end.
            }
            EmulatorTest::TearDown();
        }

        template <typename FUNCTION>
        bool Find(const char* in_name, FUNCTION& out_function)
        {
            out_function = reinterpret_cast<FUNCTION>(dlsym(m_library, in_name));
            return nullptr != out_function;
        }

        // The SQLSTATE of the first record of a handle (the connection's by
        // default), "" when there is none.
        std::string State(SQLSMALLINT in_type = SQL_HANDLE_DBC, SQLHANDLE in_handle = SQL_NULL_HANDLE)
        {
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR message[1024] = {};
            SQLSMALLINT length = 0;
            if (!SQL_SUCCEEDED(m_getDiagRec(in_type, (SQL_NULL_HANDLE == in_handle) ? m_dbc : in_handle, 1, state,
                                            &native, message, sizeof(message), &length)))
            {
                return "";
            }
            m_message = reinterpret_cast<char*>(message);
            return reinterpret_cast<char*>(state);
        }

        // in_keys: the metadata road and the connection test.
        SQLRETURN Connect(const char* in_keys = "MetadataRetrievalMethod=Glue;ConnectionTest=0;")
        {
            const VireoTest::VozoroEmulator& emulator = Emulator();
            const std::string text = "DRIVER={" + DriverLibraryHelpers::DriverPath() +
                                     "};AwsRegion=" + VireoTest::EmulatorRegion + ";UID=" + VireoTest::EmulatorKeyId +
                                     ";PWD=" + VireoTest::EmulatorSecret + ";EndpointOverride=127.0.0.1:" +
                                     std::to_string(emulator.Port("api")) + ";TrustedCerts=" + emulator.CaFile() +
                                     ";LogLevel=0;" + in_keys;
            return m_driverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                   SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        }

        void* m_library = nullptr;
        AllocHandleFunction m_allocHandle = nullptr;
        FreeHandleFunction m_freeHandle = nullptr;
        SetEnvAttrFunction m_setEnvAttr = nullptr;
        EndTranFunction m_endTran = nullptr;
        GetDiagRecFunction m_getDiagRec = nullptr;
        DriverConnectFunction m_driverConnect = nullptr;
        DisconnectFunction m_disconnect = nullptr;
        ExecDirectFunction m_execDirect = nullptr;
        SetConnectAttrFunction m_setConnectAttr = nullptr;
        GetConnectAttrFunction m_getConnectAttr = nullptr;
        GetInfoFunction m_getInfo = nullptr;
        FetchFunction m_fetch = nullptr;
        SQLHANDLE m_env = SQL_NULL_HANDLE;
        SQLHANDLE m_dbc = SQL_NULL_HANDLE;
        std::string m_message;
    };

    // A connection that is not open has no transaction to end: 08003, a
    // commit and a rollback alike, before the connect and after the
    // disconnect; open, with nothing run in autocommit mode, both succeed. The environment's end of transactions only reaches the
    // connections that are open.
    TEST_F(DriverWithoutManagerTest, EndingATransactionOfAConnectionThatIsNotOpenIsRefused)
    {
        const struct
        {
            const char* m_name;
            SQLSMALLINT m_completion;
            const char* m_connected;
        } cases[] = {
            { "commit", SQL_COMMIT, "" },
            { "rollback", SQL_ROLLBACK, "" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(SQL_ERROR, m_endTran(SQL_HANDLE_DBC, m_dbc, c.m_completion));
            EXPECT_EQ("08003", State()) << m_message;
            EXPECT_EQ(SQL_SUCCESS, m_endTran(SQL_HANDLE_ENV, m_env, SQL_COMMIT));

            ASSERT_TRUE(SQL_SUCCEEDED(Connect())) << State() << " " << m_message;
            const SQLRETURN connected = m_endTran(SQL_HANDLE_DBC, m_dbc, c.m_completion);
            EXPECT_EQ(c.m_connected, State()) << m_message;
            EXPECT_EQ(('\0' == c.m_connected[0]) ? SQL_SUCCESS : SQL_ERROR, connected);

            ASSERT_EQ(SQL_SUCCESS, m_disconnect(m_dbc));
            EXPECT_EQ(SQL_ERROR, m_endTran(SQL_HANDLE_DBC, m_dbc, c.m_completion));
            EXPECT_EQ("08003", State()) << m_message;
        }
    }

    // A completion type that is neither a commit nor a rollback is refused
    // with HY012 whatever the state, before any other answer: on a
    // connection that is not open (where a commit answers 08003), open with
    // nothing run, with a statement, with an open cursor, where a rollback
    // would be refused (which it still is: HY012 ends nothing), and beside
    // another thread's query, which holds the connection's lock; on the
    // environment with and without connections. Beside that query a commit
    // answers at once too, and the records of an earlier call go, as they go
    // with any call.
    TEST_F(DriverWithoutManagerTest, ACompletionTypeThatIsNoneIsRefusedWhateverTheState)
    {
        constexpr SQLSMALLINT NONE = 7;
        const auto refused = [&](const char* in_where, SQLSMALLINT in_type, SQLHANDLE in_handle) {
            SCOPED_TRACE(in_where);
            EXPECT_EQ(SQL_ERROR, m_endTran(in_type, in_handle, NONE));
            EXPECT_EQ("HY012", State(in_type, in_handle)) << m_message;
        };
        SQLHANDLE statement = SQL_NULL_HANDLE;
        const auto run = [&](const char* in_sql) {
            const SQLRETURN rc = m_execDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql)), SQL_NTS);
            EXPECT_TRUE(SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << in_sql << ": " << State(SQL_HANDLE_STMT, statement)
                                                                  << " " << m_message;
        };
        refused("not open", SQL_HANDLE_DBC, m_dbc);
        refused("an environment with a connection", SQL_HANDLE_ENV, m_env);
        ASSERT_EQ(SQL_SUCCESS, m_freeHandle(SQL_HANDLE_DBC, m_dbc));
        refused("an environment without connections", SQL_HANDLE_ENV, m_env);
        ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_DBC, m_env, &m_dbc));

        const char* const keys = "MetadataRetrievalMethod=Glue;ConnectionTest=0;UseResultsetStreaming=0;";
        ASSERT_TRUE(SQL_SUCCEEDED(Connect(keys))) << State() << " " << m_message;
        refused("open", SQL_HANDLE_DBC, m_dbc);
        ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_STMT, m_dbc, &statement));
        refused("with a statement", SQL_HANDLE_DBC, m_dbc);
        run("CREATE TABLE completions (n integer)");
        run("SELECT 1");
        refused("with an open cursor", SQL_HANDLE_DBC, m_dbc);
        ASSERT_EQ(SQL_SUCCESS, m_freeHandle(SQL_HANDLE_STMT, statement));
        ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_STMT, m_dbc, &statement));

        ASSERT_EQ(SQL_SUCCESS,
                  m_setConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
        run("INSERT INTO completions VALUES (1)");
        refused("where a rollback is refused", SQL_HANDLE_DBC, m_dbc);
        refused("where the environment's rollback is refused", SQL_HANDLE_ENV, m_env);
        EXPECT_EQ(SQL_ERROR, m_endTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK));
        EXPECT_EQ("HYC00", State()) << m_message;
        ASSERT_EQ(SQL_SUCCESS,
                  m_setConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0));

        // The record of an earlier call is there when the query begins.
        SQLUINTEGER value = 0;
        EXPECT_EQ(SQL_ERROR, m_getConnectAttr(m_dbc, 123456, &value, sizeof(value), nullptr));
        ASSERT_EQ("HY092", State()) << m_message;
        VireoTest::PostControl(Emulator(), "/faults", R"({"knobs":{"runningPolls":"hold"}})");
        BackgroundCall query([&] {
            return m_execDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>("select 7")), SQL_NTS);
        });
        ASSERT_TRUE(VozoroTestHelpers::WaitUntilRunning(Emulator(), "select 7"));
        for (const SQLSMALLINT type : { SQL_COMMIT, SQL_ROLLBACK })
        {
            SCOPED_TRACE((SQL_COMMIT == type) ? "commit beside the query" : "rollback beside the query");
            EXPECT_EQ(SQL_SUCCESS, BackgroundCall([&] { return m_endTran(SQL_HANDLE_DBC, m_dbc, type); }).Answer(AT_ONCE));
            EXPECT_EQ("", State()) << m_message;
        }
        EXPECT_EQ(SQL_ERROR, BackgroundCall([&] { return m_endTran(SQL_HANDLE_DBC, m_dbc, NONE); }).Answer(AT_ONCE));
        EXPECT_EQ("HY012", State()) << m_message;
        refused("the environment beside the query", SQL_HANDLE_ENV, m_env);
        EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, VozoroTestHelpers::ExecutionStates(Emulator(), "select 7"));

        // The service's reset fails the held query, and with it the call.
        std::string error;
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        EXPECT_EQ(SQL_ERROR, query.Answer(AT_ONCE));
        EXPECT_EQ(SQL_SUCCESS, m_freeHandle(SQL_HANDLE_STMT, statement));
    }

    // With handle validation on, as an application that loads the library
    // itself turns it on (the program's run with handle-validation.tessera.ini),
    // a handle of another kind than the call takes and a value never handed
    // out are SQL_INVALID_HANDLE, whatever the call, and so is a freed one.
    // Without it, the default, only a driver manager checks handles: such a
    // handle is taken for an object of the call's kind, so these calls are
    // not made there. The handles given stay as they were: each works after.
    TEST_F(DriverWithoutManagerTest, WithHandleValidationAHandleOfAnotherKindOrNeverHandedOutIsInvalid)
    {
        const char* const ini = getenv("VIREO_TESSERA_DRV_INI");
        if ((nullptr == ini) || (nullptr == strstr(ini, "handle-validation.tessera.ini")))
        {
            GTEST_SKIP() << "handle validation is off: a handle of another kind would be taken as one of the call's";
        }
        // The paged road: no streaming endpoint here.
        ASSERT_TRUE(SQL_SUCCEEDED(Connect("MetadataRetrievalMethod=Glue;ConnectionTest=0;UseResultsetStreaming=0;")))
            << State() << " " << m_message;
        SQLHANDLE statement = SQL_NULL_HANDLE;
        ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_STMT, m_dbc, &statement));
        SQLHANDLE freed = SQL_NULL_HANDLE;
        ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_STMT, m_dbc, &freed));
        ASSERT_EQ(SQL_SUCCESS, m_freeHandle(SQL_HANDLE_STMT, freed));
        SQLHANDLE const madeUp = reinterpret_cast<SQLHANDLE>(static_cast<std::uintptr_t>(0x5A5A0));
        SQLCHAR select[] = "SELECT 1";
        SQLCHAR name[64] = {};
        const auto execDirect = [&](SQLHANDLE in_handle) { return m_execDirect(in_handle, select, SQL_NTS); };
        const auto getInfo = [&](SQLHANDLE in_handle) {
            return m_getInfo(in_handle, SQL_DBMS_NAME, name, sizeof(name), nullptr);
        };
        const auto endEnvironment = [&](SQLHANDLE in_handle) { return m_endTran(SQL_HANDLE_ENV, in_handle, SQL_COMMIT); };
        const auto endConnection = [&](SQLHANDLE in_handle) { return m_endTran(SQL_HANDLE_DBC, in_handle, SQL_COMMIT); };
        const auto freeConnection = [&](SQLHANDLE in_handle) { return m_freeHandle(SQL_HANDLE_DBC, in_handle); };
        const auto freeStatement = [&](SQLHANDLE in_handle) { return m_freeHandle(SQL_HANDLE_STMT, in_handle); };
        const auto freeEnvironment = [&](SQLHANDLE in_handle) { return m_freeHandle(SQL_HANDLE_ENV, in_handle); };
        const struct
        {
            const char* m_name;
            std::function<SQLRETURN(SQLHANDLE)> m_call;
            std::vector<SQLHANDLE> m_handles;
        } calls[] = {
            { "SQLExecDirect", execDirect, { m_dbc, m_env, madeUp, freed } },
            { "SQLGetInfo", getInfo, { statement, m_env, madeUp } },
            { "SQLFetch", m_fetch, { m_env, m_dbc, madeUp, freed } },
            { "SQLEndTran(SQL_HANDLE_ENV)", endEnvironment, { m_dbc, statement, madeUp } },
            { "SQLEndTran(SQL_HANDLE_DBC)", endConnection, { m_env, statement, madeUp } },
            { "SQLFreeHandle(SQL_HANDLE_DBC)", freeConnection, { statement, m_env, madeUp } },
            { "SQLFreeHandle(SQL_HANDLE_STMT)", freeStatement, { m_dbc, m_env, madeUp, freed } },
            { "SQLFreeHandle(SQL_HANDLE_ENV)", freeEnvironment, { m_dbc, statement, madeUp } },
        };
        for (const auto& call : calls)
        {
            for (std::size_t i = 0; i < call.m_handles.size(); ++i)
            {
                SCOPED_TRACE(std::string(call.m_name) + " given handle " + std::to_string(i));
                EXPECT_EQ(SQL_INVALID_HANDLE, call.m_call(call.m_handles[i]));
            }
        }
        EXPECT_TRUE(SQL_SUCCEEDED(getInfo(m_dbc))) << State() << " " << m_message;
        EXPECT_EQ(SQL_SUCCESS, execDirect(statement)) << State(SQL_HANDLE_STMT, statement) << " " << m_message;
        EXPECT_EQ(SQL_SUCCESS, m_fetch(statement));
        EXPECT_EQ(SQL_SUCCESS, endEnvironment(m_env));
        EXPECT_EQ(SQL_SUCCESS, m_freeHandle(SQL_HANDLE_STMT, statement));
    }

    // Without a driver manager, which gives the driver a new connection for
    // every connect, a connection keeps its attributes across a disconnect:
    // autocommit off, set on a data source without transactions, still reads
    // OFF on the next connect, statements still take effect as they run, and
    // a rollback after an INSERT is refused.
    TEST_F(DriverWithoutManagerTest, AutocommitOffHoldsAcrossADisconnect)
    {
        const auto autocommit = [&] {
            SQLUINTEGER value = 99;
            EXPECT_EQ(SQL_SUCCESS, m_getConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, &value, sizeof(value), nullptr));
            return value;
        };
        const auto run = [&](const char* in_sql) {
            SQLHANDLE statement = SQL_NULL_HANDLE;
            ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_STMT, m_dbc, &statement));
            const SQLRETURN rc = m_execDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql)), SQL_NTS);
            EXPECT_TRUE(SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << in_sql << ": " << State(SQL_HANDLE_STMT, statement)
                                                                  << " " << m_message;
            EXPECT_EQ(SQL_SUCCESS, m_freeHandle(SQL_HANDLE_STMT, statement));
        };
        // The paged road: no streaming endpoint here.
        const char* const keys = "MetadataRetrievalMethod=Glue;ConnectionTest=0;UseResultsetStreaming=0;";
        ASSERT_TRUE(SQL_SUCCEEDED(Connect(keys))) << State() << " " << m_message;
        run("CREATE TABLE across (n integer)");
        ASSERT_EQ(SQL_SUCCESS,
                  m_setConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
        ASSERT_EQ(SQL_SUCCESS, m_disconnect(m_dbc));
        ASSERT_TRUE(SQL_SUCCEEDED(Connect(keys))) << State() << " " << m_message;
        EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_OFF), autocommit());
        EXPECT_EQ(SQL_SUCCESS, m_endTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK)) << "nothing ran since the connect";
        run("INSERT INTO across VALUES (1)");
        EXPECT_EQ(SQL_ERROR, m_endTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK));
        EXPECT_EQ("HYC00", State()) << m_message;
        EXPECT_EQ(SQL_SUCCESS, m_endTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT));
        EXPECT_EQ(SQL_SUCCESS, m_endTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK));
        EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_OFF), autocommit());
    }

    // Without a driver manager, which refuses the release of a connected
    // connection or of an environment with connections itself, the release
    // of a connection, or of its environment, while another thread's call
    // runs on it or on one of its statements reaches the driver: it fails
    // with HY010 on the handle, and the call goes on to its own answer. The
    // connection is released once the call has returned.
    TEST_F(DriverWithoutManagerTest, AConnectionOrEnvironmentInUseIsNotReleased)
    {
        VireoTest::PostControl(Emulator(), "/faults", R"({"knobs":{"runningPolls":"hold"}})");
        for (const bool isConnected : { false, true })
        {
            SCOPED_TRACE(isConnected ? "a query of a statement runs" : "the connect's connection test runs");
            SQLHANDLE statement = SQL_NULL_HANDLE;
            std::optional<BackgroundCall> call;
            if (isConnected)
            {
                ASSERT_TRUE(SQL_SUCCEEDED(Connect())) << State() << " " << m_message;
                ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_STMT, m_dbc, &statement));
                call.emplace([&] {
                    return m_execDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>("select 1")), SQL_NTS);
                });
            }
            else
            {
                call.emplace([&] { return Connect("MetadataRetrievalMethod=Query;ConnectionTest=1;"); });
            }
            ASSERT_TRUE(VozoroTestHelpers::WaitUntilRunning(Emulator()));

            EXPECT_EQ(SQL_ERROR, BackgroundCall([&] { return m_freeHandle(SQL_HANDLE_DBC, m_dbc); }).Answer(AT_ONCE));
            EXPECT_EQ("HY010", State()) << m_message;
            EXPECT_EQ(SQL_ERROR, BackgroundCall([&] { return m_freeHandle(SQL_HANDLE_ENV, m_env); }).Answer(AT_ONCE));
            EXPECT_EQ("HY010", State(SQL_HANDLE_ENV, m_env)) << m_message;
            EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, VozoroTestHelpers::ExecutionStates(Emulator()));

            // The service's reset fails the held query, and with it the call.
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            EXPECT_EQ(SQL_ERROR, call->Answer(AT_ONCE));
            if (isConnected)
            {
                EXPECT_EQ(SQL_SUCCESS, m_freeHandle(SQL_HANDLE_STMT, statement));
                EXPECT_EQ(SQL_SUCCESS, m_disconnect(m_dbc));
            }
            EXPECT_EQ(SQL_SUCCESS, m_freeHandle(SQL_HANDLE_DBC, m_dbc));
            ASSERT_EQ(SQL_SUCCESS, m_allocHandle(SQL_HANDLE_DBC, m_env, &m_dbc));
            VireoTest::PostControl(Emulator(), "/faults", R"({"knobs":{"runningPolls":"hold"}})");
        }
    }
}

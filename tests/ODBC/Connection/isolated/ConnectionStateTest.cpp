// The connection handle in its states C2 to C6: every call of the state
// table in every state, the information and function answers, connection
// attributes that the states decide, and the bookkeeping of statements and
// cursor names. Its own process: the driver installs process-wide
// singletons.

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "ODBC/ConnectionLogNames.h"
#include "Support/CriticalSectionLock.h"
#include "ODBC/Connection/isolated/ConnectionTestFixture.h"
#include "RUR/IEnvironment.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RUREnvPropertyKey.h"

using namespace ConnectionTestFixture;

namespace
{
    using ConnectionStateTest = ConnectionFixture;

    // A return code, and the one record's SQLSTATE and message key (none
    // for an empty state).
    struct Outcome
    {
        SQLRETURN m_result;
        // The empty string does double duty: the table test takes it as the sign to expect no
        // record at all, so an outcome that should leave a record needs a real SQLSTATE here.
        const char* m_state;
        // Only the key is compared, as a part of the message after a colon, so the locale in front
        // and any arguments behind it do not matter.
        const char* m_key;
    };

    const Outcome OK = { SQL_SUCCESS, "", "" };
    const Outcome NO_CONNECTION = { SQL_ERROR, "08003", "NoEstConn" };
    const Outcome ALREADY_CONNECTED = { SQL_ERROR, "08002", "ConnAlreadyEst" };
    const Outcome SEQUENCE_ERROR = { SQL_ERROR, "HY010", "FuncSeqErr" };
    const Outcome CANNOT_SET_NOW = { SQL_ERROR, "HY011", "AttrCantBeSetNow" };
    const Outcome BAD_COMPLETION = { SQL_ERROR, "HY012", "InvalidTransType" };
    // A refused statement handle leaves nothing in the connection's diagnostics, so this outcome
    // carries no state although the call fails.
    const Outcome INVALID_HANDLE = { SQL_INVALID_HANDLE, "", "" };

    // Only the pointer is stored, and the table that holds it is static, so pass string literals
    // or other text that lives as long as the process.
    Outcome Internal(const char* in_key)
    {
        return { SQL_ERROR, "HY000", in_key };
    }

    // One call of the table on a connection in a state; in_statement is a
    // child in C5 and C6, an unattached statement before.
    struct Operation
    {
        const char* m_name;
        // Both arguments are passed to every row, so that one loop can drive the whole table; a
        // row that needs no statement leaves its parameter unnamed.
        std::function<SQLRETURN(Connection&, Statement&)> m_call;
        // Indexed by state 2 to 6.
        Outcome m_expected[5];
    };

    // The new handle is dropped after the call. What was allocated stays with the connection, so
    // use this only where the return code and the records matter.
    SQLRETURN Alloc(Connection& io_connection, SQLSMALLINT in_type)
    {
        SQLHANDLE handle = nullptr;
        return io_connection.SQLAllocHandle(in_type, io_connection.GetHandle(), &handle);
    }

    // SQL_NTS makes the call look for a terminator, which W has to supply. The output size is
    // counted in characters here, and 32 is ample for the eight of the statement and its
    // terminator.
    SQLRETURN NativeSql(Connection& io_connection)
    {
        std::vector<SQLWCHAR> text = W("SELECT 1");
        SQLWCHAR out[32];
        SQLINTEGER length = 0;
        return io_connection.SQLNativeSqlW(text.data(), SQL_NTS, out, 32, &length);
    }

    // Goes through SQLConnectW rather than a connection string. On a connection in C2 it succeeds;
    // a second call on the same connection is the short way to an ALREADY_CONNECTED record.
    SQLRETURN Connect(Connection& io_connection)
    {
        std::vector<SQLWCHAR> dsn = W("test");
        std::vector<SQLWCHAR> user = W("u");
        std::vector<SQLWCHAR> password = W("p");
        return io_connection.SQLConnectW(dsn.data(), SQL_NTS, user.data(), SQL_NTS,
                                         password.data(), SQL_NTS);
    }

    // The table is built on the first call and then shared, so the returned reference stays valid.
    // Each row lists its outcomes from C2 to C6: SQLGetFunctions in C4 is the third entry, index 4
    // - 2 = 2, which is OK.
    const std::vector<Operation>& StateTable()
    {
        static const std::vector<Operation> table = {
            { "SQLAllocHandle statement",
              [](Connection& c, Statement&) { return Alloc(c, SQL_HANDLE_STMT); },
              { NO_CONNECTION, NO_CONNECTION, OK, OK, OK } },
            { "SQLAllocHandle descriptor",
              [](Connection& c, Statement&) { return Alloc(c, SQL_HANDLE_DESC); },
              { NO_CONNECTION, NO_CONNECTION, OK, OK, OK } },
            { "SQLAllocHandle environment",
              [](Connection& c, Statement&) { return Alloc(c, SQL_HANDLE_ENV); },
              { Internal("AllocNonStmtDescInConn"), Internal("AllocNonStmtDescInConn"),
                Internal("AllocNonStmtDescInConn"), Internal("AllocNonStmtDescInConn"),
                Internal("AllocNonStmtDescInConn") } },
            { "SQLFreeHandle statement",
              [](Connection& c, Statement& s) { return c.SQLFreeHandle(SQL_HANDLE_STMT, s.GetHandle()); },
              { Internal("FreeStmtWithoutAllocStmt"), Internal("FreeStmtWithoutAllocStmt"),
                Internal("FreeStmtWithoutAllocStmt"), OK, OK } },
            { "SQLFreeHandle connection",
              [](Connection& c, Statement&) { return c.SQLFreeHandle(SQL_HANDLE_DBC, c.GetHandle()); },
              { Internal("FreeNonStmtDescInConn"), Internal("FreeNonStmtDescInConn"),
                Internal("FreeNonStmtDescInConn"), Internal("FreeNonStmtDescInConn"),
                Internal("FreeNonStmtDescInConn") } },
            { "SQLConnectW",
              [](Connection& c, Statement&) { return Connect(c); },
              { OK, ALREADY_CONNECTED, ALREADY_CONNECTED, ALREADY_CONNECTED, ALREADY_CONNECTED } },
            { "SQLDriverConnectW",
              [](Connection& c, Statement&) { return ConnectionFixture::DriverConnect(c); },
              { OK, ALREADY_CONNECTED, ALREADY_CONNECTED, ALREADY_CONNECTED, ALREADY_CONNECTED } },
            { "SQLBrowseConnectW",
              [](Connection& c, Statement&) {
                  // A later step gives only what was asked for.
                  return ConnectionFixture::BrowseConnect(
                      c, c.GetStateManager().GetNeedsData() ? "PWD=p" : "DSN=test;UID=u;PWD=p");
              },
              { OK, OK, ALREADY_CONNECTED, ALREADY_CONNECTED, ALREADY_CONNECTED } },
            // C6 is reached through a transaction here, which the entry
            // method refuses before the state is asked.
            { "SQLDisconnect",
              [](Connection& c, Statement&) { return c.SQLDisconnect(); },
              { NO_CONNECTION, OK, OK, OK,
                { SQL_ERROR, "25000", "OutstandingTransDuringDisconn" } } },
            { "SQLEndTran commit",
              [](Connection& c, Statement&) { return c.SQLEndTran(SQL_HANDLE_DBC, SQL_COMMIT, nullptr); },
              { NO_CONNECTION, NO_CONNECTION, OK, OK, OK } },
            // Whatever the state, before anything else is asked.
            { "SQLEndTran bad type",
              [](Connection& c, Statement&) { return c.SQLEndTran(SQL_HANDLE_DBC, 2, nullptr); },
              { BAD_COMPLETION, BAD_COMPLETION, BAD_COMPLETION, BAD_COMPLETION, BAD_COMPLETION } },
            { "SQLExecute",
              [](Connection& c, Statement& s) {
                  // Only a prepared query executes; the unattached statement
                  // of C2 to C4 is refused before it is reached.
                  const std::vector<Statement*> own = c.GetStatements();
                  // The statement is looked up by address among the connection's own. In C5 and C6
                  // it is found and prepared first; in C2 to C4 it is not, and the call below must
                  // be refused with an invalid handle.
                  if (own.end() != std::find(own.begin(), own.end(), &s))
                  {
                      // In C6 the statement has already run an UPDATE. Preparing it again works
                      // because an UPDATE leaves no cursor open, which would otherwise stand in
                      // the way.
                      std::vector<SQLWCHAR> text = W("UPDATE t SET a = 1");
                      EXPECT_EQ(SQL_SUCCESS, s.SQLPrepareW(text.data(), SQL_NTS));
                  }
                  return c.SQLExecute(&s);
              },
              { INVALID_HANDLE, INVALID_HANDLE, INVALID_HANDLE, OK, OK } },
            { "SQLExecDirectW",
              [](Connection& c, Statement& s) {
                  std::vector<SQLWCHAR> text = W("SELECT 1");
                  return c.SQLExecDirectW(&s, text.data(), SQL_NTS);
              },
              { INVALID_HANDLE, INVALID_HANDLE, INVALID_HANDLE, OK, OK } },
            { "ExecuteCatalogFunction",
              [](Connection& c, Statement& s) {
                  // Four default-built arguments, one for each name argument of SQLColumns. A
                  // default Variant counts as NULL, so the call asks for no restriction at all.
                  return c.ExecuteCatalogFunction(&s, CATALOG_FUNCTION_COLUMNS,
                                                  std::vector<Variant>(4));
              },
              { SEQUENCE_ERROR, SEQUENCE_ERROR, SEQUENCE_ERROR, OK, OK } },
            { "SQLGetFunctions",
              [](Connection& c, Statement&) {
                  SQLUSMALLINT supported = 0;
                  return c.SQLGetFunctions(SQL_API_SQLEXECUTE, &supported);
              },
              { SEQUENCE_ERROR, SEQUENCE_ERROR, OK, OK, OK } },
            { "SQLGetInfoW",
              [](Connection& c, Statement&) {
                  // SQL_TXN_CAPABLE is answered in 16 bits, hence the short variable. Unlike
                  // SQLGetFunctions above, this call is answered even before there is a
                  // connection.
                  SQLUSMALLINT value = 0;
                  return c.SQLGetInfoW(SQL_TXN_CAPABLE, &value, sizeof(value), nullptr);
              },
              { OK, OK, OK, OK, OK } },
            { "SQLNativeSqlW",
              [](Connection& c, Statement&) { return NativeSql(c); },
              { NO_CONNECTION, NO_CONNECTION, OK, OK, OK } },
            { "SQLGetConnectAttr",
              [](Connection& c, Statement&) {
                  // C3 is the one state that refuses this: the timeout can be read before
                  // connecting and afterwards, but not in the middle of a browse.
                  SQLUINTEGER value = 0;
                  return c.SQLGetConnectAttr(SQL_ATTR_CONNECTION_TIMEOUT, &value, 0, nullptr);
              },
              { OK, SEQUENCE_ERROR, OK, OK, OK } },
            { "SQLSetConnectAttr SQL_ATTR_TRANSLATE_OPTION",
              [](Connection& c, Statement&) {
                  // One call with three different refusals. Without a connection the state answers
                  // first, during a browse it is a sequence error, and only from C4 on is the
                  // identifier itself judged.
                  return ConnectionFixture::SetAttribute(c, SQL_ATTR_TRANSLATE_OPTION, 1);
              },
              { NO_CONNECTION, SEQUENCE_ERROR, { SQL_ERROR, "HY092", "InvalidAttrIdent" },
                { SQL_ERROR, "HY092", "InvalidAttrIdent" },
                { SQL_ERROR, "HY092", "InvalidAttrIdent" } } },
            { "SQLSetConnectAttr SQL_ATTR_PACKET_SIZE",
              [](Connection& c, Statement&) {
                  // The mirror image of most rows: the packet size can be set only before
                  // connecting, so C2 accepts it and every connected state says that it is too
                  // late.
                  return ConnectionFixture::SetAttribute(c, SQL_ATTR_PACKET_SIZE, 8192);
              },
              { OK, SEQUENCE_ERROR, CANNOT_SET_NOW, CANNOT_SET_NOW, CANNOT_SET_NOW } },
            { "SQLSetConnectAttr SQL_ATTR_TXN_ISOLATION",
              [](Connection& c, Statement&) {
                  // Having a statement does not block the isolation level, so C5 still accepts it.
                  // The open transaction of C6 does.
                  return ConnectionFixture::SetAttribute(c, SQL_ATTR_TXN_ISOLATION,
                                                         SQL_TXN_READ_COMMITTED);
              },
              { OK, SEQUENCE_ERROR, OK, OK, CANNOT_SET_NOW } },
            { "SQLCancelHandle",
              [](Connection& c, Statement&) { return c.SQLCancelHandle(); },
              { OK, OK, OK, OK, OK } },
        };
        return table;
    }

    // Adds the one helper that the table needs. Many later tests use this fixture without InState
    // and build their connection by hand, because they need other settings than a transactional
    // source.
    class StateTableTest : public ConnectionFixture
    {
    protected:
        // A connection brought into the state, with its statement from C5 on.
        Connection& InState(int in_state, SQLHANDLE& out_statement)
        {
            // C6 needs autocommit switched off, which a writable source without transactions
            // refuses. The transactional set-up is used for every state so that the rows differ in
            // nothing but the state.
            Connection& connection = NewConnection(Transactional);
            // Null tells the caller that the state has no statement of its own, so it has to bring
            // one.
            out_statement = nullptr;
            // C3 stands apart from the steps below: a browse that stops halfway is not a stage on
            // the way to C4 here. With PWD required, a string that holds only the DSN gives
            // SQL_NEED_DATA and leaves the connection waiting.
            if (3 == in_state)
            {
                m_rur->m_requiredSetting = "PWD";
                EXPECT_EQ(SQL_NEED_DATA, BrowseConnect(connection, "DSN=test"));
            }
            // From here on the steps add up: state 4 runs this one, state 5 this and the next, and
            // state 6 all three. Their order matters, as each relies on the one before.
            if (4 <= in_state)
            {
                EXPECT_EQ(SQL_SUCCESS, DriverConnect(connection));
            }
            if (5 <= in_state)
            {
                out_statement = AllocateStatement(connection);
            }
            // Autocommit has to be off before the statement runs, or no transaction would stay
            // open. An UPDATE opens no cursor, so C6 rests on the transaction alone, which is what
            // the 25000 of the SQLDisconnect row depends on.
            if (6 == in_state)
            {
                EXPECT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
                std::vector<SQLWCHAR> text = W("UPDATE t SET a = 1");
                EXPECT_EQ(SQL_SUCCESS, StatementOf(out_statement).SQLPrepareW(text.data(), SQL_NTS));
                EXPECT_EQ(SQL_SUCCESS, connection.SQLExecute(&StatementOf(out_statement)));
            }
            // Checked here so that a failure of the set-up is reported as such, and not only as a
            // wrong answer of the call under test.
            EXPECT_EQ(in_state, StateOf(connection));
            return connection;
        }
    };
}

TEST_F(StateTableTest, EveryCallInEveryState)
{
    // Every pair of call and state gets a connection of its own, since many of the calls change
    // the state: a successful SQLConnectW in C2, for example, ends in C4.
    for (const Operation& operation : StateTable())
    {
        for (int state = 2; state <= 6; ++state)
        {
            SCOPED_TRACE(std::string(operation.m_name) + " in C" + std::to_string(state));
            SQLHANDLE statementHandle = nullptr;
            Connection& connection = InState(state, statementHandle);
            std::unique_ptr<Statement> unattached;
            Statement* statement = nullptr;
            if (nullptr == statementHandle)
            {
                // Built directly and not through SQLAllocHandle, so the connection does not list
                // it and its state stays as it was. That is why freeing it in C4 must fail with
                // FreeStmtWithoutAllocStmt.
                unattached.reset(new Statement(&connection));
                statement = unattached.get();
            }
            else
            {
                statement = &StatementOf(statementHandle);
            }
            // The array starts at C2, so C2 reads index 0 and C6 index 4. The loop bounds above
            // must stay within 2 to 6.
            const Outcome& expected = operation.m_expected[state - 2];

            EXPECT_EQ(expected.m_result, operation.m_call(connection, *statement));
            // Wrapped in a string to test the text for emptiness. A call that should leave no
            // record is checked for leaving none, so a stray warning on a successful call fails
            // too.
            if (std::string(expected.m_state).empty())
            {
                EXPECT_EQ(0, DiagTestDoubles::CountOf(connection.GetDiagManager()));
            }
            else
            {
                const auto record = OnlyRecord(connection.GetDiagManager());
                EXPECT_EQ(expected.m_state, record.first);
                // The colon anchors the key at its start: the message reads as a locale, a colon
                // and the key, and the whole message is printed when the key is missing.
                EXPECT_NE(std::string::npos, record.second.find(std::string(":") + expected.m_key))
                    << record.second;
            }
            // The statement was built with a pointer to the connection, so it has to go before the
            // connection does.
            unattached.reset();
            // A transaction left open would keep the environment counting.
            connection.SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK, nullptr);
            // There is still a connection to free after the row that frees a connection handle,
            // because the connection refuses that call.
            FreeConnection(connection);
        }
    }
    // Counted after the whole table has run: one transaction that survived its rollback in any
    // pair would show up here.
    EXPECT_EQ(0, Env().GetNumActiveTransactions());
}

TEST_F(StateTableTest, TheTransactionStateItselfRefusesADisconnect)
{
    SQLHANDLE statement = nullptr;
    Connection& connection = InState(6, statement);
    try
    {
        // Calls the state object directly, past the entry method. The entry method would refuse
        // earlier, with 25000, and would turn the exception into a record; here the state's own
        // refusal arrives as an exception.
        SingletonWrapperT<ConnectionState6>::GetInstance()->SQLDisconnect(connection);
        ADD_FAILURE() << "no refusal";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_INVALID_TRANSACTION_STATE, e.GetStateKey());
        EXPECT_EQ("InvalidTransState", e.GetMessageKeyOrText().GetAsUTF8());
    }
    // The refusal has to come before the driver's connection is touched, so the count of
    // disconnects is still zero.
    EXPECT_EQ(0, m_rur->m_disconnects);
    // Ends the transaction that InState opened, so that it does not stay in the environment's
    // count.
    connection.SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK, nullptr);
}

TEST_F(StateTableTest, StatementsAndCursorsMoveTheConnectionBetweenC4C5AndC6)
{
    // No transactional set-up this time: autocommit stays on, so C6 below comes from the open
    // cursor and not from a transaction.
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    EXPECT_EQ(4, StateOf(connection));
    SQLHANDLE statement = AllocateStatement(connection);
    EXPECT_EQ(5, StateOf(connection));
    // The vector that W returns is a temporary. It lives until the whole expression has been
    // evaluated, so its data stays valid during the call, but the pointer must not be kept for
    // later.
    ASSERT_EQ(SQL_SUCCESS, connection.SQLExecDirectW(&StatementOf(statement), W("SELECT 1").data(), SQL_NTS));
    EXPECT_EQ(6, StateOf(connection));
    EXPECT_EQ(SQL_SUCCESS, StatementOf(statement).SQLCloseCursor());
    EXPECT_EQ(5, StateOf(connection));

    // An open cursor in autocommit mode does not hold the disconnect up: the
    // cursors are closed first.
    ASSERT_EQ(SQL_SUCCESS, connection.SQLExecDirectW(&StatementOf(statement), W("SELECT 1").data(), SQL_NTS));
    // The difference from the table's C6 row, where a transaction makes the same call fail with
    // 25000: a cursor is closed on the way, and the connection goes from C6 straight to C2.
    EXPECT_EQ(SQL_SUCCESS, connection.SQLDisconnect());
    EXPECT_EQ(2, StateOf(connection));
    EXPECT_EQ(1, m_rur->m_disconnects);
}

TEST_F(StateTableTest, TheCurrentCatalogIsRefusedWhileACursorIsOpen)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    SQLHANDLE statement = AllocateStatement(connection);
    ASSERT_EQ(SQL_SUCCESS, connection.SQLExecDirectW(&StatementOf(statement), W("SELECT 1").data(), SQL_NTS));
    std::vector<SQLWCHAR> catalog = W("other");
    // Called directly, since the value is a string with SQL_NTS as its length, while SetAttribute
    // is used in this document for integer values.
    EXPECT_EQ(SQL_ERROR, connection.SQLSetConnectAttr(SQL_ATTR_CURRENT_CATALOG, catalog.data(),
                                                      SQL_NTS));
    const auto record = OnlyRecord(connection.GetDiagManager());
    // The open cursor is reported as an invalid cursor state, 24000, and not with the HY011 that
    // the isolation level gets in C6.
    EXPECT_EQ("24000", record.first);
    EXPECT_NE(std::string::npos, record.second.find(":InvalidCursorStateSetCatalog"));
}

TEST_F(StateTableTest, AsynchronousConnectionFunctionsNeedODBC380)
{
    Connection& connection = NewConnection();
    // The value 0 stands for off in ODBC, yet it is refused as well. It is the identifier that is
    // not accepted, which the HY092 below confirms.
    EXPECT_EQ(SQL_ERROR, SetAttribute(connection, SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, 0));
    const auto record = OnlyRecord(connection.GetDiagManager());
    EXPECT_EQ("HY092", record.first);
    EXPECT_NE(std::string::npos,
              record.second.find(":InvalidAttrIdent(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE)"));
}

// The setting has two lives: what the call answers now, and what the connection does once it is
// connected. Each case fixes both, the second one only where the call came before the connect.
TEST_F(StateTableTest, AutocommitOffWithoutTransactions)
{
    struct Case
    {
        const char* m_name;
        bool m_connected;
        // The text of the data source's read-only property, "Y" or "N".
        const char* m_readOnly;
        // Set to 1, it stops the connection from remembering a refused request for the time after
        // the connect.
        vireo_uint32 m_noDelayedAutocommitOff;
        SQLRETURN m_result;
        // Whether the refused request takes effect later. It is read only for the cases that start
        // without a connection.
        bool m_delayed;
    };
    // Take the third case: the call fails with HYC00 and autocommit still reads as on, but after
    // the connect to a transactional source it is off. The fourth differs only in the driver
    // property, and there autocommit stays on.
    const Case cases[] = {
        { "connected, read-only source", true, "Y", 0, SQL_SUCCESS, false },
        { "connected, writable source", true, "N", 0, SQL_ERROR, false },
        { "not connected", false, "Y", 0, SQL_ERROR, true },
        { "not connected, no delayed setting", false, "Y", 1, SQL_ERROR, false },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        // A property of the driver and not of the connection, so it is set for every case;
        // otherwise the value of one case would still hold in the next.
        RURDriver().SetProperty(RUR_DRIVER_NO_DELAYED_AUTOCOMMIT_OFF,
                                AttributeData::MakeNewUInt32AttributeData(test.m_noDelayedAutocommitOff));
        // A string of its own, which the lambda copies, so that the set-up does not depend on the
        // case entry.
        const std::string readOnly = test.m_readOnly;
        Connection& connection = NewConnection([readOnly](TestRURConnection& c) {
            c.SetProperty(RUR_CONN_DATA_SOURCE_READ_ONLY,
                          AttributeData::MakeNewWStringAttributeData(vireo_wstring(readOnly)));
        });
        if (test.m_connected)
        {
            ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
        }
        EXPECT_EQ(test.m_result, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
        if (SQL_ERROR == test.m_result)
        {
            EXPECT_EQ("HYC00", OnlyRecord(connection.GetDiagManager()).first);
        }
        // True for every case, even the successful one: with a read-only source the call is
        // accepted, but the connection goes on reporting autocommit as on.
        EXPECT_TRUE(connection.IsAutocommitEnabled());
        if (!test.m_connected)
        {
            // Applied after connecting only when the source has
            // transactions.
            Transactional(*m_rur);
            ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
            // Case three expects !true, so autocommit is off after the connect; case four expects
            // !false, so it is still on.
            EXPECT_EQ(!test.m_delayed, connection.IsAutocommitEnabled());
        }
        FreeConnection(connection);
    }
}

// The connection stays in C2 throughout, so none of these answers may depend on a connected
// source.
TEST_F(StateTableTest, InformationAnswers)
{
    Connection& connection = NewConnection();
    SQLUINTEGER value = 7;
    SQLSMALLINT length = 0;
    for (SQLUSMALLINT infoType : { 10024, 10025 })
    {
        SCOPED_TRACE(infoType);
        // A buffer length of 0 does no harm, since ODBC ignores it for answers of fixed size. The
        // returned length, 4 bytes, tells that the answer was a 32-bit one.
        EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(infoType, &value, 0, &length));
        EXPECT_EQ(0u, value);
        EXPECT_EQ(4, length);
    }

    // A native-wide property, answered in the 32 bits ODBC gives the type.
    SQLUINTEGER sensitivity[2] = { 7, 7 };
    // The second element is a guard. If the answer were written in its native width of 64 bits, it
    // would run over the first element and change the 7 behind it.
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(SQL_CURSOR_SENSITIVITY, sensitivity, 0, &length));
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_UNSPECIFIED), sensitivity[0]);
    EXPECT_EQ(7u, sensitivity[1]);
    EXPECT_EQ(4, length);

    // A known information type that the driver does not offer gives HYC00, and the log names it.
    // The unknown number further down gives HY096 instead.
    EXPECT_EQ(SQL_ERROR, connection.SQLGetInfoW(SQL_DTC_TRANSITION_COST, &value, 4, &length));
    auto record = OnlyRecord(connection.GetDiagManager());
    EXPECT_EQ("HYC00", record.first);
    EXPECT_NE(std::string::npos, record.second.find(":DTCNotSupported"));
    EXPECT_TRUE(Logged("Optional field not supported: SQL_DTC_TRANSITION_COST (1750)"));

    EXPECT_EQ(SQL_ERROR, connection.SQLGetInfoW(9999, &value, 4, &length));
    record = OnlyRecord(connection.GetDiagManager());
    EXPECT_EQ("HY096", record.first);
    EXPECT_NE(std::string::npos, record.second.find(":GetInfoPropNotFound(9999)"));
    // An unknown type is logged twice: once as a missing property and once in the line that names
    // the type of the call, where the fallback name stands next to the number.
    EXPECT_TRUE(Logged("Unknown property 9999"));
    EXPECT_TRUE(Logged("InfoType: Unknown InfoType (9999)"));

    // The connection's own answer.
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(SQL_GETDATA_EXTENSIONS, &value, 4, &length));
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BOUND), value);
    EXPECT_TRUE(Logged("InfoType: SQL_GETDATA_EXTENSIONS (81)"));
}

TEST_F(StateTableTest, GetDataExtensionsFollowTheDriversRetrieveOrder)
{
    // Set before the connection is created. With the order at 0 no extension is reported at all,
    // where the test above gets all three flags.
    RURDriver().SetProperty(RUR_DRIVER_RETRIEVE_DATA_ORDER,
                            AttributeData::MakeNewInt16AttributeData(0));
    Connection& connection = NewConnection();
    SQLUINTEGER value = 7;
    // The preset 7 shows that the 0 was really written. The length pointer may be null.
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(SQL_GETDATA_EXTENSIONS, &value, 4, nullptr));
    EXPECT_EQ(0u, value);
}

TEST_F(StateTableTest, ACutStringAnswerWarnsWithTheFullLength)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection, "DSN=testsource"));
    SQLWCHAR buffer[8] = {};
    SQLSMALLINT length = 0;
    // The size is given in bytes. Four units hold "tes" and the terminator, while the length
    // reports the full ten units of "testsource" without a terminator, so a caller can repeat the
    // call with a buffer that fits.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              connection.SQLGetInfoW(SQL_DATA_SOURCE_NAME, buffer, 4 * sizeof(SQLWCHAR), &length));
    EXPECT_EQ("01004", OnlyRecord(connection.GetDiagManager()).first);
    EXPECT_EQ(static_cast<SQLSMALLINT>(10 * sizeof(SQLWCHAR)), length);
    EXPECT_EQ("tes", Narrow(buffer, 3));
    EXPECT_EQ(0, buffer[3]);
}

TEST_F(StateTableTest, SupportedFunctions)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));

    // For SQL_API_ALL_FUNCTIONS the caller must supply exactly 100 elements, and the function
    // number is the index into them.
    SQLUSMALLINT all[100];
    ASSERT_EQ(SQL_SUCCESS, connection.SQLGetFunctions(SQL_API_ALL_FUNCTIONS, all));
    EXPECT_EQ(0, all[24]);
    EXPECT_EQ(0, all[SQL_API_SQLSETPOS]);
    EXPECT_EQ(SQL_TRUE, all[SQL_API_SQLERROR]);

    // The ODBC 3 answer packs 16 functions into a word: the word is the number divided by 16 and
    // the bit is the remainder. SQL_API_SQLALLOCHANDLE is 1001, so it sits in word 62 at bit 9, as
    // 62 * 16 + 9 = 1001.
    SQLUSMALLINT bitmap[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE];
    ASSERT_EQ(SQL_SUCCESS, connection.SQLGetFunctions(SQL_API_ODBC3_ALL_FUNCTIONS, bitmap));
    for (SQLUSMALLINT id : { SQL_API_SQLALLOCHANDLE, SQL_API_SQLFETCHSCROLL, SQL_API_SQLCANCELHANDLE })
    {
        EXPECT_TRUE(SQL_FUNC_EXISTS(bitmap, id)) << id;
    }
    // SQLError is set in the old array above but not in this bitmap, so the two answers do not
    // come from one common list.
    EXPECT_FALSE(SQL_FUNC_EXISTS(bitmap, SQL_API_SQLERROR));
    // Word 125 begins at function number 125 * 16 = 2000. The words from there to the end have to
    // be written as zero, or they would hold whatever was on the stack.
    for (int word = 125; word < SQL_API_ODBC3_ALL_FUNCTIONS_SIZE; ++word)
    {
        EXPECT_EQ(0, bitmap[word]) << word;
    }

    struct Case
    {
        SQLINTEGER m_version;
        SQLUSMALLINT m_id;
        SQLUSMALLINT m_supported;
    };
    // Asked for alone, SQLError counts as supported under either version, although the bitmap
    // leaves it out.
    const Case cases[] = { { SQL_OV_ODBC3, SQL_API_SQLERROR, SQL_TRUE },
                           { SQL_OV_ODBC2, SQL_API_SQLERROR, SQL_TRUE },
                           { SQL_OV_ODBC3, SQL_API_SQLSETPOS, SQL_FALSE },
                           { SQL_OV_ODBC3, 1550, SQL_FALSE } };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.m_version) + "/" + std::to_string(test.m_id));
        // The environment refuses SQLSetEnvAttr once it has a connection.
        Env().GetRUREnvironment()->SetProperty(
            RUR_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(test.m_version));
        // Neither SQL_TRUE nor SQL_FALSE, so an answer that was not written cannot pass for a real
        // one.
        SQLUSMALLINT supported = 7;
        EXPECT_EQ(SQL_SUCCESS, connection.SQLGetFunctions(test.m_id, &supported));
        EXPECT_EQ(test.m_supported, supported);
    }
}

TEST_F(StateTableTest, TheMaskedConnectionStringFollowsTheConnection)
{
    // Adds a key to be masked beside the password, so the test shows that the list comes from the
    // connection and is not fixed to PWD.
    Connection& connection = NewConnection([](TestRURConnection& c) {
        c.m_extraSensitiveKeys.insert("TOKEN");
    });
    // Before the first connect the string is empty but not null. After a disconnect or a failed
    // connect it is null, so code that reads it has to cope with both.
    ASSERT_FALSE(connection.GetMaskedConnectionString()->GetWStringValue().IsNull());
    EXPECT_TRUE(connection.GetMaskedConnectionString()->GetWStringValue().IsEmpty());

    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection, "DSN=test;UID=u;PWD=secret;TOKEN=abc"));
    SQLWCHAR buffer[128] = {};
    SQLINTEGER length = 0;
    // The buffer size goes in as bytes and the length comes back as bytes, hence the division by
    // the unit size on the next line. The log name table calls attribute 122 SQL_ATTR_CREDENTIALS.
    ASSERT_EQ(SQL_SUCCESS, connection.SQLGetConnectAttr(122, buffer, sizeof(buffer), &length));
    const std::string masked = Narrow(buffer, static_cast<std::size_t>(length) / sizeof(SQLWCHAR));
    // "*" is braced, as in every connection string the driver writes.
    EXPECT_NE(std::string::npos, masked.find("PWD={***}")) << masked;
    EXPECT_NE(std::string::npos, masked.find("TOKEN={***}")) << masked;
    EXPECT_NE(std::string::npos, masked.find("DSN=test")) << masked;
    EXPECT_EQ(std::string::npos, masked.find("secret")) << masked;
    EXPECT_EQ(std::string::npos, masked.find("abc")) << masked;
    // Masking applies to the copy that the attribute returns. The property keeps the values as
    // they were given, so do not use it where the masked text is wanted.
    const std::string clear = m_rur->GetProperty(RUR_CONN_CONNECTION_STRING)->GetWStringValue().GetAsUTF8();
    EXPECT_NE(std::string::npos, clear.find("PWD=secret")) << clear;
    EXPECT_NE(std::string::npos, clear.find("TOKEN=abc")) << clear;

    ASSERT_EQ(SQL_SUCCESS, connection.SQLDisconnect());
    // The disconnect clears both, the masked text and the property with the clear values.
    EXPECT_TRUE(connection.GetMaskedConnectionString()->GetWStringValue().IsNull());
    EXPECT_TRUE(m_rur->GetProperty(RUR_CONN_CONNECTION_STRING)->GetWStringValue().IsNull());
}

TEST_F(StateTableTest, EntryMethodsTurnEveryFailureIntoOneRecord)
{
    struct Case
    {
        const char* m_name;
        // Runs inside the connect of the test driver, so whatever it throws has to travel through
        // the connection's entry method.
        std::function<void()> m_failure;
        const char* m_state;
        const char* m_message;
    };
    // An ErrorException keeps its own state and message, a failed allocation becomes HY001, and
    // any other standard exception falls back to HY000 with a general key. The open bracket in the
    // last text shows that arguments follow the key.
    const Case cases[] = {
        { "error exception",
          [] { throw ErrorException(DIAG_CLIENT_CANT_CONNECT, ODBC_ERROR, vireo_wstring(L"Refused")); },
          "08001", ":Refused" },
        { "bad_alloc", [] { throw std::bad_alloc(); }, "HY001", ":MemAllocErr" },
        { "anything else", [] { throw std::runtime_error("boom"); }, "HY000", ":GenErr1(" },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        Connection& connection = NewConnection();
        // Has to come after NewConnection, since m_rur must already refer to the connection that
        // this case is about to use.
        m_rur->m_onConnect = test.m_failure;
        EXPECT_EQ(SQL_ERROR, DriverConnect(connection));
        const auto record = OnlyRecord(connection.GetDiagManager());
        EXPECT_EQ(test.m_state, record.first);
        EXPECT_NE(std::string::npos, record.second.find(test.m_message)) << record.second;
        // The failure is complete: the connection is back in C2.
        EXPECT_EQ(2, StateOf(connection));
        // A failed connect leaves no connection string behind.
        EXPECT_TRUE(connection.GetMaskedConnectionString()->GetWStringValue().IsNull());
        EXPECT_TRUE(m_rur->GetProperty(RUR_CONN_CONNECTION_STRING)->GetWStringValue().IsNull());
        FreeConnection(connection);
    }
}

TEST_F(StateTableTest, AttributesAreRefusedWhileAChildStatementIsBusy)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    // Plays the part of a statement that starts to run asynchronously. The connection only counts
    // such calls, so no real statement is needed.
    connection.OnChildStatementStartAsync();
    EXPECT_EQ(SQL_ERROR, SetAttribute(connection, SQL_ATTR_CONNECTION_TIMEOUT, 5));
    EXPECT_EQ("HY010", OnlyRecord(connection.GetDiagManager()).first);
    // The log tells the two reasons apart by their counts, here 1 running and 0 waiting for data.
    EXPECT_TRUE(Logged("Cannot set an attribute, since 1 child statements are running "
                       "asynchronously, and 0 child statements are in a NEED DATA state."));
    EXPECT_TRUE(Logged("Attribute: SQL_ATTR_CONNECTION_TIMEOUT (113)"));
    // Every start needs exactly one finish. With the count back at 0, the same attribute that was
    // refused a moment ago is accepted.
    connection.OnChildStatementFinishAsync();
    EXPECT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_CONNECTION_TIMEOUT, 5));

    // One finish too many is refused and counts nothing.
    try
    {
        connection.OnChildStatementFinishAsync();
        ADD_FAILURE() << "no refusal";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos,
                  std::string(e.what()).find(
                      "Should not be called when no m_numChildStatementsInAsync is 0."));
    }
    vireo_uint32 numAsync = 7;
    vireo_uint32 numNeedData = 7;
    // The counts come back through the parameters, and the preset 7 shows that they are written.
    // The count is unsigned, so a surplus finish that was not refused would turn up here as a huge
    // number and not as -1.
    EXPECT_FALSE(connection.HasStatementsInAsyncOrNeedData(numAsync, numNeedData));
    EXPECT_EQ(0u, numAsync);
}

TEST_F(StateTableTest, TheCatalogCallIsLoggedWithItsArguments)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    SQLHANDLE statement = AllocateStatement(connection);
    Variant nullArgument;
    Variant number(static_cast<vireo_uint16>(5));
    // The length of 3 is given because the first text contains a null unit; without it the text
    // would end after "a". The log writes that unit as \0, puts strings in quotes, and leaves NULL
    // and numbers bare.
    const std::vector<Variant> arguments = { Variant(vireo_wstring(L"a\0b", 3)), nullArgument,
                                             Variant(vireo_wstring(L"t")), number };
    EXPECT_EQ(SQL_SUCCESS, connection.ExecuteCatalogFunction(&StatementOf(statement),
                                                             CATALOG_FUNCTION_COLUMNS, arguments));
    EXPECT_TRUE(Logged("SQLColumns(\"a\\0b\", NULL, \"t\", 5)"));
}

// The cases share two statements and build on each other: each one starts with the names that the
// earlier ones left, so their order must be kept.
TEST_F(StateTableTest, CursorNamesAreLimitedAndUniquePerConnection)
{
    Connection& connection = NewConnection([](TestRURConnection& c) {
        c.SetProperty(RUR_CONN_MAX_CURSOR_NAME_LEN, AttributeData::MakeNewUInt16AttributeData(4));
    });
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    Statement& first = StatementOf(AllocateStatement(connection));
    Statement& second = StatementOf(AllocateStatement(connection));
    struct Case
    {
        const char* m_name;
        Statement* m_statement;
        const wchar_t* m_cursorName;
        // DIAG_GENERAL_ERROR marks a name that has to be accepted; it is not an expected refusal.
        DiagState m_refusal;
    };
    // Names compare with case. After "a" for the first statement, "A" is still free for the
    // second, but "a" is taken. A statement may take its own name again, and five units against a
    // limit of four are refused.
    const Case cases[] = {
        { "exactly the limit", &first, L"abcd", DIAG_GENERAL_ERROR },
        { "one unit longer", &second, L"abcde", DIAG_INVALID_CURSOR_NAME },
        { "its own name again", &first, L"abcd", DIAG_GENERAL_ERROR },
        { "lower case", &first, L"a", DIAG_GENERAL_ERROR },
        { "upper case", &second, L"A", DIAG_GENERAL_ERROR },
        { "a second a", &second, L"a", DIAG_DUPLICATE_CURSOR_NAME },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        // A copy, so that the name can be compared after the attempt.
        const vireo_wstring before = test.m_statement->GetCursorName();
        try
        {
            connection.SetCursorNameForStatement(vireo_wstring(test.m_cursorName), *test.m_statement);
            EXPECT_EQ(DIAG_GENERAL_ERROR, test.m_refusal) << "accepted";
            EXPECT_TRUE(vireo_wstring(test.m_cursorName) == test.m_statement->GetCursorName());
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(test.m_refusal, e.GetStateKey());
            // A refusal must leave the old name in place: the second statement still has "A" after
            // it failed to get "a".
            EXPECT_TRUE(before == test.m_statement->GetCursorName());
        }
    }
}

TEST_F(StateTableTest, FreeingTheFirstOfThreeStatementsMovesTheLastFirst)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    SQLHANDLE handles[3];
    for (SQLHANDLE& handle : handles)
    {
        handle = AllocateStatement(connection);
    }
    // Both addresses are taken before the first statement is freed, so the check can compare the
    // objects themselves and not their handles.
    Statement* last = &StatementOf(handles[2]);
    Statement* middle = &StatementOf(handles[1]);
    EXPECT_EQ(SQL_SUCCESS, connection.SQLFreeHandle(SQL_HANDLE_STMT, handles[0]));
    // The freed place is filled with the last entry: first, middle, last becomes last, middle.
    // Callers must therefore not count on the order of allocation, nor keep an index across a
    // free.
    const std::vector<Statement*> expected = { last, middle };
    EXPECT_EQ(expected, connection.GetStatements());

    // Without statements the counts still reach the state manager.
    connection.DeleteAllStatements(false);
    // The second call finds an empty list. It must work all the same and leave the connection in
    // C4.
    connection.DeleteAllStatements(false);
    EXPECT_EQ(4, StateOf(connection));
}

TEST_F(StateTableTest, DestroyingAConnectionDisconnectsOnlyAConnectedOne)
{
    Connection& never = NewConnection();
    FreeConnection(never);
    // Read from the driver's record and not through m_rur, since the connection has just been
    // freed. The counts add up over the test: 0, then 1, then 2.
    EXPECT_EQ(0, GetTestDriverRecord().m_disconnects);

    Connection& connected = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connected));
    AllocateStatement(connected);
    // Freed while still connected and with a statement attached: freeing has to deal with both and
    // disconnects the source exactly once.
    FreeConnection(connected);
    EXPECT_EQ(1, GetTestDriverRecord().m_disconnects);

    Connection& browsing = NewConnection([](TestRURConnection& c) { c.m_requiredSetting = "PWD"; });
    ASSERT_EQ(SQL_NEED_DATA, BrowseConnect(browsing, "DSN=test"));
    // A browse that waits for more data counts as connected here, so freeing it in C3 calls the
    // driver's disconnect as well.
    FreeConnection(browsing);
    EXPECT_EQ(2, GetTestDriverRecord().m_disconnects);
}

TEST_F(StateTableTest, SQLConnectRendersRecordsInTheDriverLocale)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));
    EXPECT_EQ(VireoSettingReader::GetDriverLocale(), connection.GetLocale());
    // The second connect is there only to produce a record whose text can be looked at.
    EXPECT_EQ(SQL_ERROR, Connect(connection));
    const std::string message = OnlyRecord(connection.GetDiagManager()).second;
    // Position 0 means that the message begins with the locale, followed by the colon and the key.
    EXPECT_EQ(0u, message.find(VireoSettingReader::GetDriverLocale() + ":ConnAlreadyEst")) << message;
}

namespace
{
    class StatementHandleTest : public ConnectionFixture
    {
    protected:
        void SetUp() override
        {
            // Written before the base set-up, so that the setting is already there when the
            // fixture does its work.
            Set("EnableODBCHandleValidation", "1");
            ConnectionFixture::SetUp();
        }
    };
}

TEST_F(StatementHandleTest, StatementsFreedInBulkLeaveNoStaleHandle)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    const SQLHANDLE first = AllocateStatement(connection);
    const SQLHANDLE second = AllocateStatement(connection);
    ASSERT_EQ(SQL_SUCCESS, connection.SQLDisconnect());
    // Looks the handle up in the driver, not in the connection. A bulk free has to remove each
    // entry there, or the lookup would return a pointer to a destroyed statement.
    EXPECT_EQ(nullptr, Driver::GetDriverUnchecked()->GetStatement(first));
    EXPECT_EQ(nullptr, Driver::GetDriverUnchecked()->GetStatement(second));
    // A never-issued handle is not a statement of the connection.
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    const SQLHANDLE reused = AllocateStatement(connection);
    // Handle values are given out again, and either of the two freed ones may come first. This is
    // why a stale entry would matter: an old handle can stand for a new statement.
    EXPECT_TRUE((first == reused) || (second == reused));
    EXPECT_EQ(SQL_ERROR, connection.SQLFreeHandle(SQL_HANDLE_STMT, AsHandle(0x7777)));
    EXPECT_NE(std::string::npos, OnlyRecord(connection.GetDiagManager()).second.find(":InvalidStmt"));

    const SQLHANDLE last = AllocateStatement(connection);
    // The same check for the other way of freeing in bulk, the end of the connection itself
    // without a disconnect beforehand.
    FreeConnection(connection);
    EXPECT_EQ(nullptr, Driver::GetDriverUnchecked()->GetStatement(reused));
    EXPECT_EQ(nullptr, Driver::GetDriverUnchecked()->GetStatement(last));
    Connection& other = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(other));
    const SQLHANDLE again = AllocateStatement(other);
    // The freed values come back on another connection, so handles are shared across the driver
    // and not kept for each connection.
    EXPECT_TRUE((reused == again) || (last == again));
}

// A plain TEST without the fixture, as the name tables need neither a driver nor a connection.
TEST(ConnectionLogNamesTest, NameTables)
{
    // The sizes are fixed here, so adding or removing a name means changing these numbers too.
    EXPECT_EQ(24u, ConnectionLogNames::GetNumAttributeNames());
    EXPECT_EQ(194u, ConnectionLogNames::GetNumInfoTypeNames());
    struct Case
    {
        SQLUSMALLINT m_code;
        const char* m_name;
    };
    // Some codes have an older and a newer ODBC name, and the table holds one of them: 39 is
    // logged with its older OWNER name, 32 with its newer SCHEMA name. Code 189 is not listed and
    // gets the fallback.
    const Case infoTypes[] = { { 0, "SQL_ACTIVE_CONNECTIONS" },
                               { 1, "SQL_ACTIVE_STATEMENTS" },
                               { 32, "SQL_MAX_SCHEMA_NAME_LEN" },
                               { 39, "SQL_OWNER_TERM" },
                               { 114, "SQL_CATALOG_LOCATION" },
                               { 174, "SQL_SCHEMA_INFERENCE" },
                               { 178, "SQL_LIMIT_ESCAPE_CLAUSE" },
                               { 179, "SQL_NATIVE_ESCAPE_CLAUSE" },
                               { 10025, "SQL_ASYNC_NOTIFICATION" },
                               { 189, "Unknown InfoType" } };
    for (const Case& test : infoTypes)
    {
        EXPECT_STREQ(test.m_name, ConnectionLogNames::GetInfoTypeName(test.m_code)) << test.m_code;
    }
    EXPECT_STREQ("SQL_ATTR_CREDENTIALS", ConnectionLogNames::GetAttributeName(122));
    // A statement attribute with the number 0, which the connection's table names as well. An
    // entry for 0 also means that 0 cannot be used to mean "not found".
    EXPECT_STREQ("SQL_ATTR_QUERY_TIMEOUT", ConnectionLogNames::GetAttributeName(0));
    EXPECT_STREQ("Unknown Attribute", ConnectionLogNames::GetAttributeName(1041));
}

TEST_F(StateTableTest, AsynchronousExecutionReachesEveryStatement)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    // One statement from before the change and one from after it, because they get the setting in
    // different ways: the first when the attribute is set, the second when it is allocated.
    Statement& before = StatementOf(AllocateStatement(connection));
    ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON));
    Statement& after = StatementOf(AllocateStatement(connection));
    for (Statement* statement : { &before, &after })
    {
        // The flag is read while the statement's own condition is held. The lock ends with each
        // pass, so the two statements are not held together.
        CriticalSectionLock lock(statement->GetCondition());
        EXPECT_TRUE(statement->IsAsyncEnabled());
    }
    ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF));
    CriticalSectionLock lock(before.GetCondition());
    EXPECT_FALSE(before.IsAsyncEnabled());
}

TEST_F(StateTableTest, ResettingTheConnectionNeedsItWithoutStatements)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    // Moves one attribute away from its default, so that the reset at the end has something
    // visible to undo.
    ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_METADATA_ID, SQL_TRUE));
    const SQLHANDLE statement = AllocateStatement(connection);
    // One allocated statement is enough for a refusal, even though nothing has been run on it.
    EXPECT_EQ(SQL_ERROR, SetAttribute(connection, SQL_ATTR_RESET_CONNECTION, SQL_RESET_CONNECTION_YES));
    const auto record = OnlyRecord(connection.GetDiagManager());
    EXPECT_EQ("HY000", record.first);
    EXPECT_NE(std::string::npos,
              record.second.find(
                  "SQL_ATTR_RESET_CONNECTION set when the connection has active statements."));

    ASSERT_EQ(SQL_SUCCESS, connection.SQLFreeHandle(SQL_HANDLE_STMT, statement));
    EXPECT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_RESET_CONNECTION, SQL_RESET_CONNECTION_YES));
    SQLUINTEGER value = 7;
    // The reset has put the attribute back to 0, which is SQL_FALSE; the preset 7 rules out a
    // value that was not written.
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetConnectAttr(SQL_ATTR_METADATA_ID, &value, 0, nullptr));
    EXPECT_EQ(0u, value);
}

namespace
{
    class AsyncDisabledTest : public ConnectionFixture
    {
    protected:
        void SetUp() override
        {
            // As with the handle validation above, the setting comes before the base set-up.
            Set("DisableOdbcAsyncExecution", "1");
            ConnectionFixture::SetUp();
        }
    };
}

TEST_F(AsyncDisabledTest, StatementsStaySynchronous)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    // Allocated before the attribute is tried, so the test can show that the refused request does
    // not reach an existing statement either.
    Statement& statement = StatementOf(AllocateStatement(connection));
    EXPECT_EQ(SQL_ERROR, SetAttribute(connection, SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON));
    EXPECT_EQ("HYC00", OnlyRecord(connection.GetDiagManager()).first);
    // The refusal must leave nothing behind: neither the connection's mode for its statements nor
    // the statement itself has changed.
    EXPECT_FALSE(connection.GetStatementExecutionMode());
    CriticalSectionLock lock(statement.GetCondition());
    EXPECT_FALSE(statement.IsAsyncEnabled());
}

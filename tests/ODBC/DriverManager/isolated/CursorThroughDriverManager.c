/* An open cursor through the unixODBC driver manager over the scripted test
 * driver: closing it after SQLPrepare and after SQLExecDirect, the other
 * options of SQLFreeStmt, other work on the statement while it is open, an
 * idle SQLCancel for ODBC 2 and ODBC 3 applications, and further results
 * after a result set.
 *
 * unixODBC refuses SQLExecute, SQLExecDirect and SQLPrepare with an open
 * cursor itself (24000), so a driver that abandons the cursor for them (key
 * 175 at 1) cannot be reached from here. */

#include "support/DriverManagerHarness.h"

#define QUERIES                                                                                                  \
    "\"queries\": {" \
    "  \"SELECT 1 AS a\": {\"results\": [{\"columns\": [{\"name\": \"a\", \"type\": 4}], \"rows\": [[1]]}]}," \
    "  \"SELECT N FROM R\": {\"results\": [{\"columns\": [{\"name\": \"N\", \"type\": 4}]," \
    "                                     \"rows\": [[1], [2], [3]]}]}," \
    "  \"SELECT 2\": {\"results\": [{\"columns\": [{\"name\": \"X\", \"type\": 4}], \"rows\": [[20]]}]}," \
    "  \"SELECT X FROM T; UPDATE T SET X = 3\": {\"results\": [" \
    "      {\"columns\": [{\"name\": \"X\", \"type\": 4}], \"rows\": [[5], [6]]}, {\"count\": 7}]}}"

/* An open cursor keeps other work off the statement (key 175 at 0). */
static const char SCRIPT[] = "{\"connection\": {\"175\": 0}, " QUERIES "}";

/* The next row's first column as a 32-bit integer; -999 when there is no
 * row or it cannot be read. */
static SQLINTEGER FetchValue(SQLHSTMT in_statement)
{
    SQLINTEGER value = -999;
    SQLLEN indicator = 0;
    if (!Succeeded(SQLFetch(in_statement), SQL_HANDLE_STMT, in_statement) ||
        !Succeeded(SQLGetData(in_statement, 1, SQL_C_SLONG, &value, sizeof(value), &indicator), SQL_HANDLE_STMT,
                   in_statement))
    {
        return -999;
    }
    return value;
}

static SQLRETURN CloseByCloseCursor(SQLHSTMT in_statement)
{
    return SQLCloseCursor(in_statement);
}

static SQLRETURN CloseByFreeStmt(SQLHSTMT in_statement)
{
    return SQLFreeStmt(in_statement, SQL_CLOSE);
}

/* Both ways of closing: a prepared query runs again, a direct one is gone. */
static void RunClosePathChecks(SQLHDBC in_connection)
{
    static const struct
    {
        const char* m_name;
        SQLRETURN (*m_close)(SQLHSTMT);
    } CLOSES[] = {{"SQLCloseCursor", CloseByCloseCursor}, {"SQLFreeStmt(SQL_CLOSE)", CloseByFreeStmt}};
    size_t i;
    int round;
    for (i = 0; i < sizeof(CLOSES) / sizeof(CLOSES[0]); ++i)
    {
        const char* where = CLOSES[i].m_name;
        SQLHSTMT statement = NewStatement(in_connection);
        SQLINTEGER value = -1;
        SQLLEN indicator = 0;
        CHECK_AT(Succeeded(SQLPrepare(statement, (SQLCHAR*)"SELECT 1 AS a", SQL_NTS), SQL_HANDLE_STMT, statement),
                 where);
        for (round = 0; round < 2; ++round)
        {
            value = -1;
            CHECK_AT(Succeeded(SQLExecute(statement), SQL_HANDLE_STMT, statement), where);
            CHECK_AT(SQL_SUCCESS == SQLFetch(statement), where);
            CHECK_AT(SQL_SUCCESS == SQLGetData(statement, 1, SQL_C_SLONG, &value, sizeof(value), &indicator), where);
            CHECK_AT(1 == value, where);
            CHECK_AT(SQL_NO_DATA == SQLFetch(statement), where);
            CHECK_AT(SQL_SUCCESS == CLOSES[i].m_close(statement), where);
        }
        CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));

        statement = NewStatement(in_connection);
        CHECK_AT(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"SELECT 1 AS a", SQL_NTS), SQL_HANDLE_STMT, statement),
                 where);
        CHECK_AT(1 == FetchValue(statement), where);
        CHECK_AT(SQL_SUCCESS == CLOSES[i].m_close(statement), where);
        CHECK_AT(FailedWith(SQLExecute(statement), SQL_HANDLE_STMT, statement, "HY010"), where);
        /* The statement takes new work after the refusal. */
        CHECK_AT(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"SELECT 2", SQL_NTS), SQL_HANDLE_STMT, statement),
                 where);
        CHECK_AT(20 == FetchValue(statement), where);
        CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
    }
}

/* SQLFreeStmt's other options reach the statement: SQL_UNBIND empties the
 * ARD, SQL_RESET_PARAMS the APD, and the open cursor stays. */
static void RunFreeOptionChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQLHDESC ard = SQL_NULL_HDESC;
    SQLHDESC apd = SQL_NULL_HDESC;
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    SQLSMALLINT count = -1;
    CHECK(Succeeded(SQLGetStmtAttr(statement, SQL_ATTR_APP_ROW_DESC, &ard, 0, NULL), SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLGetStmtAttr(statement, SQL_ATTR_APP_PARAM_DESC, &apd, 0, NULL), SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLBindCol(statement, 1, SQL_C_SLONG, &value, sizeof(value), &indicator), SQL_HANDLE_STMT,
                    statement));
    CHECK(Succeeded(SQLSetDescField(apd, 0, SQL_DESC_COUNT, (SQLPOINTER)(SQLLEN)2, 0), SQL_HANDLE_DESC, apd));
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"SELECT N FROM R", SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(SQL_SUCCESS == SQLFetch(statement));
    CHECK(1 == value);

    CHECK(SQL_SUCCESS == SQLFreeStmt(statement, SQL_UNBIND));
    CHECK(Succeeded(SQLGetDescField(ard, 0, SQL_DESC_COUNT, &count, 0, NULL), SQL_HANDLE_DESC, ard));
    CHECK(0 == count);
    CHECK(SQL_SUCCESS == SQLFreeStmt(statement, SQL_RESET_PARAMS));
    count = -1;
    CHECK(Succeeded(SQLGetDescField(apd, 0, SQL_DESC_COUNT, &count, 0, NULL), SQL_HANDLE_DESC, apd));
    CHECK(0 == count);
    /* Unbound, the next row is only read through SQLGetData. */
    CHECK(SQL_SUCCESS == SQLFetch(statement));
    CHECK(1 == value);
    CHECK(SQL_SUCCESS == SQLGetData(statement, 1, SQL_C_SLONG, &value, sizeof(value), &indicator));
    CHECK(2 == value);
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* Work on a statement with an open cursor is refused (by the driver manager
 * first), and the cursor reads on where it was. */
static void RunKeptCursorChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"SELECT N FROM R", SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(1 == FetchValue(statement));
    CHECK(FailedWith(SQLExecDirect(statement, (SQLCHAR*)"SELECT 2", SQL_NTS), SQL_HANDLE_STMT, statement, "24000"));
    CHECK(2 == FetchValue(statement));
    CHECK(FailedWith(SQLExecute(statement), SQL_HANDLE_STMT, statement, "HY010"));
    CHECK(3 == FetchValue(statement));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));

    statement = NewStatement(in_connection);
    CHECK(Succeeded(SQLPrepare(statement, (SQLCHAR*)"SELECT N FROM R", SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLExecute(statement), SQL_HANDLE_STMT, statement));
    CHECK(1 == FetchValue(statement));
    CHECK(FailedWith(SQLExecute(statement), SQL_HANDLE_STMT, statement, "24000"));
    CHECK(2 == FetchValue(statement));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* An SQLCancel while no call runs: harmless for an ODBC 3 application; the
 * cursor closed without a warning for an ODBC 2 one (unixODBC is detected,
 * which does not pass 01S05 on). */
static void RunIdleCancelChecks(SQLHDBC in_connection)
{
    SQLHENV environment;
    SQLHDBC connection;
    SQLHSTMT statement = NewStatement(in_connection);
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"SELECT N FROM R", SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(1 == FetchValue(statement));
    CHECK(SQL_SUCCESS == SQLCancel(statement));
    CHECK(0 == RecordCount(SQL_HANDLE_STMT, statement));
    /* unixODBC takes the cancel for a close whatever the version, and then
     * refuses the next SQLFetch itself; the driver kept its cursor, which
     * SQLFreeStmt(SQL_CLOSE) closes for both. */
    CHECK(SQL_SUCCESS == SQLFreeStmt(statement, SQL_CLOSE));
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"SELECT 2", SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(20 == FetchValue(statement));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));

    if (!Connect(SQL_OV_ODBC2, &environment, &connection))
    {
        CHECK(!"connected");
        return;
    }
    statement = NewStatement(connection);
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"SELECT N FROM R", SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(1 == FetchValue(statement));
    CHECK(SQL_SUCCESS == SQLCancel(statement));
    CHECK(0 == RecordCount(SQL_HANDLE_STMT, statement));
    CHECK(FailedWith(SQLFetch(statement), SQL_HANDLE_STMT, statement, "S1010"));
    /* The query is gone with the cursor; the statement takes new work. */
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"SELECT 2", SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(20 == FetchValue(statement));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
    Disconnect(environment, connection);
}

/* Executes the text, prepared first or directly. */
static void ExecuteText(SQLHSTMT in_statement, const char* in_text, int in_prepared, const char* in_where)
{
    if (in_prepared)
    {
        CHECK_AT(Succeeded(SQLPrepare(in_statement, (SQLCHAR*)in_text, SQL_NTS), SQL_HANDLE_STMT, in_statement),
                 in_where);
        CHECK_AT(Succeeded(SQLExecute(in_statement), SQL_HANDLE_STMT, in_statement), in_where);
    }
    else
    {
        CHECK_AT(Succeeded(SQLExecDirect(in_statement, (SQLCHAR*)in_text, SQL_NTS), SQL_HANDLE_STMT, in_statement),
                 in_where);
    }
}

static const char RESULTS_TEXT[] = "SELECT X FROM T; UPDATE T SET X = 3";

/* A row count after a result set, walked with SQLMoreResults from the open
 * cursor to the end: the count reaches SQLRowCount and the diagnostic
 * header, and a direct query is gone at the end. */
static void RunFurtherResultChecks(SQLHDBC in_connection)
{
    int prepared;
    for (prepared = 0; prepared < 2; ++prepared)
    {
        const char* where = prepared ? "prepared" : "direct";
        SQLHSTMT statement = NewStatement(in_connection);
        SQLLEN count = 0;
        SQLLEN diagCount = 0;
        SQLSMALLINT columns = -1;
        ExecuteText(statement, RESULTS_TEXT, prepared, where);
        /* Left with a row still unread. */
        CHECK_AT(5 == FetchValue(statement), where);
        CHECK_AT(SQL_SUCCESS == SQLMoreResults(statement), where);
        CHECK_AT(Succeeded(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement), where);
        CHECK_AT(0 == columns, where);
        CHECK_AT(Succeeded(SQLRowCount(statement, &count), SQL_HANDLE_STMT, statement), where);
        CHECK_AT(7 == count, where);
        CHECK_AT(Succeeded(SQLGetDiagField(SQL_HANDLE_STMT, statement, 0, SQL_DIAG_ROW_COUNT, &diagCount, 0, NULL),
                           SQL_HANDLE_STMT, statement),
                 where);
        CHECK_AT(7 == diagCount, where);
        CHECK_AT(SQL_NO_DATA == SQLMoreResults(statement), where);
        if (!prepared)
        {
            CHECK_AT(FailedWith(SQLExecute(statement), SQL_HANDLE_STMT, statement, "HY010"), where);
        }
        CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
    }
}

/* A prepared query left after its row count, by walking to its end or by a
 * close, runs again from its first result set, as it does after a close of
 * its cursor. */
static SQLRETURN EndByMoreResults(SQLHSTMT in_statement)
{
    return SQLMoreResults(in_statement);
}

static void RunRerunAfterResultsChecks(SQLHDBC in_connection)
{
    static const struct
    {
        const char* m_name;
        SQLRETURN (*m_end)(SQLHSTMT);
        SQLRETURN m_code;
    } ENDS[] = {{"SQLMoreResults", EndByMoreResults, SQL_NO_DATA},
                {"SQLFreeStmt(SQL_CLOSE)", CloseByFreeStmt, SQL_SUCCESS}};
    size_t i;
    for (i = 0; i < sizeof(ENDS) / sizeof(ENDS[0]); ++i)
    {
        const char* where = ENDS[i].m_name;
        SQLHSTMT statement = NewStatement(in_connection);
        ExecuteText(statement, RESULTS_TEXT, 1, where);
        CHECK_AT(SQL_SUCCESS == SQLMoreResults(statement), where);
        CHECK_AT(ENDS[i].m_code == ENDS[i].m_end(statement), where);
        CHECK_AT(Succeeded(SQLExecute(statement), SQL_HANDLE_STMT, statement), where);
        CHECK_AT(5 == FetchValue(statement), where);
        CHECK_AT(6 == FetchValue(statement), where);
        CHECK_AT(SQL_NO_DATA == SQLFetch(statement), where);
        CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
    }
}

int main(int argc, char** argv)
{
    static const struct HarnessCase CASES[] = {
        {"close-paths", RunClosePathChecks},
        {"free-options", RunFreeOptionChecks},
        {"kept-cursor", RunKeptCursorChecks},
        {"idle-cancel", RunIdleCancelChecks},
        {"further-results", RunFurtherResultChecks},
        {"rerun-after-results", RunRerunAfterResultsChecks},
    };
    return RunHarness(argc, argv, SCRIPT, CASES, sizeof(CASES) / sizeof(CASES[0]));
}

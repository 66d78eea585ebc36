/* The 32-bit driver through the 32-bit unixODBC: connect and refusal, 2,500
 * rows in order on the streamed and the paged road, and a syntax error, each
 * through the DSN and through the DSN-less string of tests/acceptance/run-client.
 * Prints one line per check, then every failed check by name and
 * "N passed, N failed" at the end. */

#include <sql.h>
#include <sqlext.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Enumerators are constant expressions in C, so they can size the static arrays below, which a
   const int could not. */
enum
{
    ROW_COUNT = 2500,
    TEXT_SIZE = 2048,
    MAX_LISTED = 32,
    NAME_SIZE = 160
};

static int s_passed = 0;
static int s_failed = 0;
static char s_failedNames[MAX_LISTED][NAME_SIZE];

/* The detail is read only when the check fails, so callers may pass a buffer that a successful
   call left unfilled. */
static void Check(int in_ok, const char* in_what, const char* in_how, const char* in_detail)
{
    if (in_ok)
    {
        ++s_passed;
        printf("ok: %s (%s)\n", in_what, in_how);
    }
    else
    {
        /* Names past the table's end are dropped while the count goes on: 40 failures keep 32
           names and still report 40. */
        if (s_failed < MAX_LISTED)
        {
            snprintf(s_failedNames[s_failed], NAME_SIZE, "%s (%s)", in_what, in_how);
        }
        ++s_failed;
        printf("not ok: %s (%s): %s\n", in_what, in_how, in_detail);
    }
}

/* An empty variable counts as unset. The exit status 2 keeps a wrong setup apart from the 1 that
   main returns for failed checks. */
static const char* Setting(const char* in_name)
{
    const char* value = getenv(in_name);
    if (NULL == value || '\0' == *value)
    {
        fprintf(stderr, "%s is not set: run through tests/acceptance/run-client\n", in_name);
        exit(2);
    }
    return value;
}

/* The SQLSTATE and text of the first diagnostic of a handle. */
static void FirstDiagnostic(SQLSMALLINT in_type, SQLHANDLE in_handle, char* out_state, char* out_message)
{
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    /* Emptied first, so that a handle without a diagnostic record yields empty strings rather than
       stale text. The state buffer needs 6 bytes, five characters and the terminator, and the
       message buffer TEXT_SIZE. */
    out_state[0] = '\0';
    out_message[0] = '\0';
    SQLGetDiagRec(in_type, in_handle, 1, (SQLCHAR*)out_state, &native, (SQLCHAR*)out_message, TEXT_SIZE,
                  &length);
}

/* A connection through SQLDriverConnect, or NULL with the diagnostic. */
static SQLHDBC Connect(SQLHENV in_env, const char* in_text, char* out_state, char* out_message)
{
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLRETURN rc;
    SQLAllocHandle(SQL_HANDLE_DBC, in_env, &dbc);
    rc = SQLDriverConnect(dbc, NULL, (SQLCHAR*)in_text, SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT);
    if (SQL_SUCCEEDED(rc))
    {
        return dbc;
    }
    /* Read before the handle is freed, because its diagnostic records go with it. On success
       neither buffer is touched. */
    FirstDiagnostic(SQL_HANDLE_DBC, dbc, out_state, out_message);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    return SQL_NULL_HDBC;
}

static void Disconnect(SQLHDBC in_dbc)
{
    SQLDisconnect(in_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, in_dbc);
}

/* A statement on a new connection, or NULL after failing the check in_what. */
static SQLHSTMT OpenStatement(SQLHENV in_env, const char* in_text, const char* in_what, const char* in_how,
                              SQLHDBC* out_dbc)
{
    char state[6];
    char message[TEXT_SIZE];
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    *out_dbc = Connect(in_env, in_text, state, message);
    if (SQL_NULL_HDBC == *out_dbc)
    {
        /* The check is already recorded as failed here, so callers just return and have nothing to
           close. */
        Check(0, in_what, in_how, message);
        return SQL_NULL_HSTMT;
    }
    SQLAllocHandle(SQL_HANDLE_STMT, *out_dbc, &stmt);
    return stmt;
}

static void CloseStatement(SQLHSTMT in_stmt, SQLHDBC in_dbc)
{
    /* The statement goes before the connection it belongs to. */
    SQLFreeHandle(SQL_HANDLE_STMT, in_stmt);
    Disconnect(in_dbc);
}

static void ConnectAndRefuse(SQLHENV in_env, const char* in_how, const char* in_good, const char* in_bad)
{
    char state[6];
    char message[TEXT_SIZE];
    SQLHDBC dbc = Connect(in_env, in_good, state, message);
    Check(SQL_NULL_HDBC != dbc, "connects with static keys", in_how, message);
    if (SQL_NULL_HDBC != dbc)
    {
        char name[64] = "";
        SQLSMALLINT length = 0;
        SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof(name), &length);
        Check(0 == strcmp("Voriri Vozoro", name), "SQL_DBMS_NAME", in_how, name);
        Disconnect(dbc);
    }
    dbc = Connect(in_env, in_bad, state, message);
    /* The null test comes first because Connect fills state only on failure; after an unexpected
       connect, strcmp is not reached. */
    Check(SQL_NULL_HDBC == dbc && 0 == strcmp("28000", state), "a wrong secret is refused with 28000", in_how,
          message);
    if (SQL_NULL_HDBC != dbc)
    {
        Disconnect(dbc);
    }
}

static void FetchAllRows(SQLHENV in_env, const char* in_how, const char* in_text)
{
    static const char* const WHAT = "2,500 rows in order";
    char state[6];
    char message[TEXT_SIZE] = "";
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = OpenStatement(in_env, in_text, WHAT, in_how, &dbc);
    SQLINTEGER id = 0;
    char label[16];
    char expected[32];
    SQLLEN idIndicator = 0;
    SQLLEN labelIndicator = 0;
    SQLRETURN rc;
    long rows = 0;
    int inOrder = 1;
    if (SQL_NULL_HSTMT == stmt)
    {
        return;
    }
    /* The bound variables are overwritten by each fetch, so they must outlive the loop. The
       indicators receive the length of the data, or SQL_NULL_DATA. */
    SQLBindCol(stmt, 1, SQL_C_SLONG, &id, 0, &idIndicator);
    SQLBindCol(stmt, 2, SQL_C_CHAR, label, sizeof(label), &labelIndicator);
    rc = SQLExecDirect(stmt, (SQLCHAR*)"SELECT id, label FROM numbers ORDER BY id", SQL_NTS);
    if (!SQL_SUCCEEDED(rc))
    {
        FirstDiagnostic(SQL_HANDLE_STMT, stmt, state, message);
    }
    /* A failed execute skips the fetching altogether. Otherwise rc keeps the result of the last
       fetch, which tells the end of the rows from an error after the loop. */
    while (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(rc = SQLFetch(stmt)))
    {
        ++rows;
        /* Row 7 must read "row-0007" and row 2500 "row-2500", both 8 characters long, which is the
           length compared below. */
        snprintf(expected, sizeof(expected), "row-%04ld", rows);
        /* Only the first mismatch is kept, and the remaining rows are still fetched. The length
           test also catches a NULL label, which would leave the previous row's text in the buffer. */
        if (inOrder && (id != rows || 0 != strcmp(expected, label) || 8 != labelIndicator))
        {
            inOrder = 0;
            snprintf(message, sizeof(message), "row %ld is (%ld, %s, length %ld)", rows, (long)id, label,
                     (long)labelIndicator);
        }
    }
    /* Anything but SQL_NO_DATA means that the execute or a fetch failed. An earlier mismatch keeps
       its own message. */
    if (SQL_NO_DATA != rc && inOrder)
    {
        inOrder = 0;
        FirstDiagnostic(SQL_HANDLE_STMT, stmt, state, message);
    }
    /* A result that stops early but cleanly, say after 2,499 correct rows, passes the tests above
       and is caught only here. */
    if (inOrder && ROW_COUNT != rows)
    {
        inOrder = 0;
        snprintf(message, sizeof(message), "%ld rows", rows);
    }
    Check(inOrder, WHAT, in_how, message);
    CloseStatement(stmt, dbc);
}

static void SyntaxError(SQLHENV in_env, const char* in_how, const char* in_text)
{
    static const char* const WHAT = "a syntax error gives 42000 and the service's reason";
    char state[6];
    char message[TEXT_SIZE];
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = OpenStatement(in_env, in_text, WHAT, in_how, &dbc);
    SQLRETURN rc;
    if (SQL_NULL_HSTMT == stmt)
    {
        return;
    }
    rc = SQLExecDirect(stmt, (SQLCHAR*)"SELEC 1", SQL_NTS);
    /* Fetched whatever rc is, so state and message are always terminated strings when the check
       compares them. */
    FirstDiagnostic(SQL_HANDLE_STMT, stmt, state, message);
    Check(SQL_ERROR == rc && 0 == strcmp("42000", state) &&
              NULL != strstr(message, "SYNTAX_ERROR: line 1:1: mismatched input 'SELEC'"),
          WHAT, in_how, message);
    CloseStatement(stmt, dbc);
}

int main(void)
{
    static char dsn[TEXT_SIZE];
    static char dsnPaged[TEXT_SIZE];
    static char dsnBad[TEXT_SIZE];
    static char stringPaged[TEXT_SIZE];
    const char* string = Setting("ACCEPT_CONNSTR");
    SQLHENV env = SQL_NULL_HENV;

    printf("pointer width %u bits, SQLLEN %u bytes\n", (unsigned)(8 * sizeof(void*)), (unsigned)sizeof(SQLLEN));
    snprintf(dsn, sizeof(dsn), "DSN=%s;", Setting("ACCEPT_DSN"));
    snprintf(dsnPaged, sizeof(dsnPaged), "DSN=%s;", Setting("ACCEPT_DSN_PAGED"));
    /* Keys given beside the DSN take precedence over those stored under it, so this differs from
       the good DSN string only in its credentials. */
    snprintf(dsnBad, sizeof(dsnBad), "DSN=%s;UID=%s;PWD=%s;", Setting("ACCEPT_DSN"), Setting("ACCEPT_UID"),
             Setting("ACCEPT_BAD_PWD"));
    /* The key is appended directly, so ACCEPT_CONNSTR has to end in a semicolon: "A=1;" becomes
       "A=1;UseResultsetStreaming=0;". */
    snprintf(stringPaged, sizeof(stringPaged), "%sUseResultsetStreaming=0;", string);

    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    /* Must be set before a connection handle is allocated. It also selects the ODBC 3 SQLSTATEs,
       such as the 42000 that SyntaxError expects, where ODBC 2 has 37000. */
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);

    ConnectAndRefuse(env, "DSN", dsn, dsnBad);
    ConnectAndRefuse(env, "DSN-less", string, Setting("ACCEPT_BAD_CONNSTR"));
    FetchAllRows(env, "DSN, streamed", dsn);
    FetchAllRows(env, "DSN, paged", dsnPaged);
    FetchAllRows(env, "DSN-less, streamed", string);
    FetchAllRows(env, "DSN-less, paged", stringPaged);
    SyntaxError(env, "DSN", dsn);
    SyntaxError(env, "DSN-less", string);

    SQLFreeHandle(SQL_HANDLE_ENV, env);
    /* Bounded by both values, since s_failed can exceed the number of names stored. */
    for (int i = 0; i < s_failed && i < MAX_LISTED; ++i)
    {
        printf("FAILED %s\n", s_failedNames[i]);
    }
    printf("%d passed, %d failed\n", s_passed, s_failed);
    return (0 == s_failed) ? 0 : 1;
}

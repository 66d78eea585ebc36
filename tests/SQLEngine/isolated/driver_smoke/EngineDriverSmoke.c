/* The engine's test-only ODBC driver through the real unixODBC driver
 * manager: "<program> <driver library>" connects, creates a table, fills it
 * through a column-wise parameter array, groups and orders it, changes and
 * deletes rows, takes engine refusals, checks NOT NULL and the column types,
 * then reads the same store through a second connection with the driver's
 * connection keys, and drops the tables.
 *
 * The driver reads "vireo.ini" once per process: the program writes it into
 * its own folder, with the log and swap files there, before its first
 * handle. */

#include <dirent.h>

#include "support/DriverManagerHarness.h"

/* The expected texts and row counts in RunSmoke, RefusedOnce and RunWithKeys are written out for
   the six rows of InsertRows, so a change here means working them out again. */
#define SMOKE_ROWS 6
/* Twenty characters of the VARCHAR(20) column and the terminating zero. It is also the distance
   between two names in the bound array. */
#define SMOKE_NAME_LENGTH 21

/* The driver registered as the engine's test driver, "vireo.ini" beside it,
 * and the variables that name them. */
static int SetUpEngineHarness(const char* in_library)
{
    char text[4096];
    char path[4096];
    /* mkdtemp replaces the template in s_folder with the real name in place, so it has to run
       before s_folder is put into a path or a setting. */
    if (NULL == mkdtemp(s_folder))
    {
        return 0;
    }
    /* The section name is what the connection strings give as DRIVER={...}; the two must stay the
       same. */
    snprintf(text, sizeof(text), "[VireoEngineTestDriver]\nDescription=Engine test driver\nDriver=%s\nThreading=0\n",
             in_library);
    /* An empty "odbc.ini" is enough, because the connections name the driver directly and no data
       source. */
    if (!WriteFile("odbcinst.ini", text) || !WriteFile("odbc.ini", ""))
    {
        return 0;
    }
    /* Logs and swap files share the harness folder, so the checks on the log files know where to
       look and TearDownEngineHarness finds all of it in one place. */
    snprintf(text, sizeof(text), "[Driver]\nLogLevel=4\nLogPath=%s\nSWAPFILEPATH=%s\n", s_folder, s_folder);
    if (!WriteFile("vireo.ini", text))
    {
        return 0;
    }
    /* ODBCINSTINI is a file name looked up in the ODBCSYSINI folder, while ODBCINI and VIREOINI
       take full paths. The last argument 1 replaces values inherited from the caller, so settings
       of the machine do not leak into the run. */
    setenv("ODBCSYSINI", s_folder, 1);
    setenv("ODBCINSTINI", "odbcinst.ini", 1);
    HarnessPath(path, sizeof(path), "odbc.ini");
    setenv("ODBCINI", path, 1);
    HarnessPath(path, sizeof(path), "vireo.ini");
    setenv("VIREOINI", path, 1);
    setenv("VIREO_APP_ANSI_ENCODING", "UTF-8", 1);
    return 1;
}

/* Everything the folder holds goes with it, logs included. */
static void TearDownEngineHarness(void)
{
    char path[4096];
    DIR* folder = opendir(s_folder);
    struct dirent* entry;
    /* The NULL test comes before readdir, so a folder that cannot be opened skips the loop and
       goes straight to rmdir. */
    while ((NULL != folder) && (NULL != (entry = readdir(folder))))
    {
        if ((0 != strcmp(".", entry->d_name)) && (0 != strcmp("..", entry->d_name)))
        {
            HarnessPath(path, sizeof(path), entry->d_name);
            unlink(path);
        }
    }
    if (NULL != folder)
    {
        closedir(folder);
    }
    /* rmdir removes only an empty folder. The loop unlinks plain files and does not descend, so a
       subfolder would keep the harness folder alive. */
    rmdir(s_folder);
}

/* Leaves the results of the statement open on the handle: the caller takes them with FetchText or
   TotalRowCount before it reuses the handle. */
static int Run(SQLHSTMT in_statement, const char* in_sql)
{
    return Succeeded(SQLExecDirect(in_statement, (SQLCHAR*)in_sql, SQL_NTS), SQL_HANDLE_STMT, in_statement);
}

static SQLLEN RowCountOf(SQLHSTMT in_statement)
{
    /* ODBC uses -1 for an unknown count, so -2 shows up as a count that the driver never wrote. */
    SQLLEN count = -2;
    CHECK(Succeeded(SQLRowCount(in_statement, &count), SQL_HANDLE_STMT, in_statement));
    return count;
}

/* The row counts of every result of the execution, each parameter set's
 * apart or one for all, summed. */
static SQLLEN TotalRowCount(SQLHSTMT in_statement)
{
    SQLLEN total = 0;
    SQLRETURN result;
    /* The first result is current as soon as the execution returns, so it is counted before
       SQLMoreResults moves on. Six results of 1 row and one result of 6 rows both give 6. */
    do
    {
        total += RowCountOf(in_statement);
    } while (SQL_SUCCEEDED(result = SQLMoreResults(in_statement)));
    /* The loop also ends on an error; only SQL_NO_DATA means that all results were seen. */
    CHECK(SQL_NO_DATA == result);
    return total;
}

/* The rows of the open result, each "<cell>|<cell>..." with NULL as "NULL",
 * joined by ";"; the cursor is closed afterwards. */
static void FetchText(SQLHSTMT in_statement, char* out_text, size_t in_size)
{
    SQLSMALLINT columns = 0;
    SQLRETURN result;
    /* Length the whole text needs, which may exceed what fits into out_text. */
    size_t used = 0;
    /* A result without rows gives the empty string. */
    out_text[0] = '\0';
    CHECK(Succeeded(SQLNumResultCols(in_statement, &columns), SQL_HANDLE_STMT, in_statement));
    while (SQL_SUCCEEDED(result = SQLFetch(in_statement)))
    {
        SQLSMALLINT column;
        /* ODBC counts columns from 1, and reading them in ascending order works with drivers that
           do not offer SQLGetData in any order. */
        for (column = 1; column <= columns; ++column)
        {
            char cell[128];
            SQLLEN indicator = 0;
            CHECK(Succeeded(SQLGetData(in_statement, (SQLUSMALLINT)column, SQL_C_CHAR, cell, sizeof(cell), &indicator),
                            SQL_HANDLE_STMT, in_statement));
            /* snprintf returns the length it wanted to write. Once that passes in_size the size
               argument becomes 0 and nothing more is stored, so an oversized result is cut rather
               than overrunning. Rows (1, 3) and (NULL, 1) become "1|3;NULL|1". For NULL the driver
               sets only the indicator, so cell is not read then. */
            used += (size_t)snprintf(out_text + used, (used < in_size) ? in_size - used : 0, "%s%s",
                                     (1 == column) ? ((0 == used) ? "" : ";") : "|",
                                     (SQL_NULL_DATA == indicator) ? "NULL" : cell);
        }
    }
    CHECK(SQL_NO_DATA == result);
    if (SQL_NO_DATA != result)
    {
        StateOf(SQL_HANDLE_STMT, in_statement, 1);
    }
    /* An open cursor would make the next SQLExecDirect on this handle fail with an invalid cursor
       state. */
    CHECK(Succeeded(SQLFreeStmt(in_statement, SQL_CLOSE), SQL_HANDLE_STMT, in_statement));
}

/* The result is compared as one text, so row order counts and a query for several rows needs an
   ORDER BY. It returns 0 instead of checking itself, which lets the caller's CHECK report the
   failing place. */
static int QueryGives(SQLHSTMT in_statement, const char* in_sql, const char* in_expected)
{
    char text[4096];
    if (!Run(in_statement, in_sql))
    {
        fprintf(stderr, "  %s failed\n", in_sql);
        return 0;
    }
    FetchText(in_statement, text, sizeof(text));
    if (0 != strcmp(in_expected, text))
    {
        fprintf(stderr, "  %s\n    gave     %s\n    expected %s\n", in_sql, text, in_expected);
        return 0;
    }
    return 1;
}

/* Six rows in one execution, bound column-wise: keys 1, 2, 1, NULL, 2, 1. */
static void InsertRows(SQLHSTMT in_statement)
{
    SQLINTEGER ids[SMOKE_ROWS] = { 1, 2, 3, 4, 5, 6 };
    /* The 0 in the fourth place is never used as a key: its indicator below is SQL_NULL_DATA. */
    SQLINTEGER keys[SMOKE_ROWS] = { 1, 2, 1, 0, 2, 1 };
    SQLLEN keyIndicators[SMOKE_ROWS] = { 0, 0, 0, SQL_NULL_DATA, 0, 0 };
    SQLCHAR names[SMOKE_ROWS][SMOKE_NAME_LENGTH] = { "alpha", "Beta", "gamma", "delta", "Epsilon", "zeta" };
    SQLLEN nameIndicators[SMOKE_ROWS] = { SQL_NTS, SQL_NTS, SQL_NTS, SQL_NTS, SQL_NTS, SQL_NTS };
    /* These amounts are exact in binary, so their sums are too and can be compared as text without
       rounding. */
    SQLDOUBLE amounts[SMOKE_ROWS] = { 1.25, 2.5, 3.75, 4.0, 5.25, 6.5 };
    SQL_DATE_STRUCT days[SMOKE_ROWS] = {
        { 2024, 1, 5 }, { 2024, 2, 29 }, { 2024, 3, 1 }, { 2024, 6, 30 }, { 2024, 11, 11 }, { 2024, 12, 31 }
    };
    /* The driver fills this array and processed during the execution and reads the bound arrays
       only then, so all of them must live until Run has returned. */
    SQLUSMALLINT statuses[SMOKE_ROWS];
    SQLULEN processed = 0;
    SQLUSMALLINT i;
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_PARAM_BIND_TYPE, (SQLPOINTER)SQL_PARAM_BIND_BY_COLUMN, 0),
                    SQL_HANDLE_STMT, in_statement));
    /* The attribute takes an integer in its pointer argument; the cast through SQLULEN gives it
       the width of a pointer first. */
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_PARAMSET_SIZE, (SQLPOINTER)(SQLULEN)SMOKE_ROWS, 0),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0), SQL_HANDLE_STMT,
                    in_statement));
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0), SQL_HANDLE_STMT,
                    in_statement));
    CHECK(Succeeded(SQLBindParameter(in_statement, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, ids, 0, NULL),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Succeeded(SQLBindParameter(in_statement, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, keys, 0,
                                     keyIndicators),
                    SQL_HANDLE_STMT, in_statement));
    /* For character data the buffer length is the step from one set to the next: "gamma", at index
       2, starts at byte 42. The fixed-size types pass 0, as their C type gives the step. */
    CHECK(Succeeded(SQLBindParameter(in_statement, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, names,
                                     SMOKE_NAME_LENGTH, nameIndicators),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Succeeded(SQLBindParameter(in_statement, 4, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, amounts, 0,
                                     NULL),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Succeeded(SQLBindParameter(in_statement, 5, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, days,
                                     0, NULL),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Run(in_statement, "INSERT INTO smoke_rows VALUES (?, ?, ?, ?, ?)"));
    /* Checked besides the statuses: the count tells that the driver went through the whole array,
       the statuses that each set was accepted. */
    CHECK(SMOKE_ROWS == processed);
    for (i = 0; i < SMOKE_ROWS; ++i)
    {
        CHECK_AT(SQL_PARAM_SUCCESS == statuses[i], "parameter set status");
    }
    CHECK(SMOKE_ROWS == TotalRowCount(in_statement));
    /* The bindings point into this function's stack, so they must go before it returns. */
    CHECK(Succeeded(SQLFreeStmt(in_statement, SQL_RESET_PARAMS), SQL_HANDLE_STMT, in_statement));
    /* SQL_RESET_PARAMS drops bindings but leaves statement attributes alone. Without this line,
       later statements on the handle would still run with six parameter sets. */
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_PARAMSET_SIZE, (SQLPOINTER)(SQLULEN)1, 0),
                    SQL_HANDLE_STMT, in_statement));
    /* This pointer and the next one would otherwise let later executions write into arrays that no
       longer exist. */
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_PARAM_STATUS_PTR, NULL, 0), SQL_HANDLE_STMT,
                    in_statement));
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_PARAMS_PROCESSED_PTR, NULL, 0), SQL_HANDLE_STMT,
                    in_statement));
}

/* A statement that succeeds and reports the rows it changed. */
static int ChangeGives(SQLHSTMT in_statement, const char* in_sql, SQLLEN in_rows)
{
    SQLLEN rows;
    if (!Run(in_statement, in_sql))
    {
        fprintf(stderr, "  %s failed\n", in_sql);
        return 0;
    }
    rows = TotalRowCount(in_statement);
    if (in_rows != rows)
    {
        fprintf(stderr, "  %s changed %ld rows, not %ld\n", in_sql, (long)rows, (long)in_rows);
        return 0;
    }
    return 1;
}

/* The engine refuses the statement with one record of that SQLSTATE; the
 * same handle then runs a query. */
static void RefusedOnce(SQLHSTMT in_statement, const char* in_sql, const char* in_state)
{
    CHECK_AT(FailedWith(SQLExecDirect(in_statement, (SQLCHAR*)in_sql, SQL_NTS), SQL_HANDLE_STMT, in_statement,
                        in_state),
             in_sql);
    /* Read before the next query, because executing on the handle clears its diagnostic records. */
    CHECK_AT(1 == RecordCount(SQL_HANDLE_STMT, in_statement), in_sql);
    /* The count of 4 holds only after RunSmoke has deleted ids 5 and 6, so this helper cannot be
       called earlier. */
    CHECK_AT(QueryGives(in_statement, "SELECT COUNT(*) FROM smoke_rows", "4"), in_sql);
}

static void RunSmoke(SQLHDBC in_connection)
{
    /* Three ways to a NULL in column s: left out of the column list, given outright, and set by an
       update. */
    static const char* const notNullViolations[] = {
        "INSERT INTO smoke_types (b) VALUES (1)",
        "INSERT INTO smoke_types VALUES (NULL, 1, 1, 1, 'a', NULL)",
        "UPDATE smoke_types SET s = NULL",
    };
    SQLHSTMT statement = NewStatement(in_connection);
    size_t i;
    CHECK(Run(statement, "CREATE TABLE smoke_rows (id INTEGER NOT NULL, k INTEGER, name VARCHAR(20), "
                         "amount DOUBLE, day DATE)"));
    InsertRows(statement);
    /* Key 2 sums 2.5 + 5.25 = 7.75 and key 1 sums 1.25 + 3.75 + 6.5 = 11.5. The NULL key forms a
       group of its own with 4. */
    CHECK(QueryGives(statement, "SELECT k, COUNT(*), SUM(amount) FROM smoke_rows GROUP BY k ORDER BY k DESC",
                     "2|2|7.75;1|3|11.5;NULL|1|4"));
    CHECK(QueryGives(statement, "SELECT id, name, day FROM smoke_rows WHERE k = 1 ORDER BY name",
                     "1|alpha|2024-01-05;3|gamma|2024-03-01;6|zeta|2024-12-31"));
    /* Changes ids 1, 3 and 6. The row with the NULL key does not match, since NULL = 1 is not
       true. */
    CHECK(ChangeGives(statement, "UPDATE smoke_rows SET name = 'changed', amount = amount + 1 WHERE k = 1", 3));
    /* Id 6 was among the changed rows, so only 1 and 3 still show the new name below. */
    CHECK(ChangeGives(statement, "DELETE FROM smoke_rows WHERE id > 4", 2));
    CHECK(QueryGives(statement, "SELECT id, k, name, amount FROM smoke_rows ORDER BY id",
                     "1|1|changed|2.25;2|2|Beta|2.5;3|1|changed|4.75;4|NULL|delta|4"));
    RefusedOnce(statement, "SELECT id FROM smoke_rows EXCEPT SELECT k FROM smoke_rows", "HY000");
    RefusedOnce(statement, "SELECT id FROM smoke_none", "42S02");

    /* The other types of a table, and NOT NULL. */
    CHECK(Run(statement, "CREATE TABLE smoke_types (s SMALLINT NOT NULL, b BIGINT, d DECIMAL(10,2), r REAL, "
                         "v VARCHAR(5), t TIMESTAMP)"));
    /* The values test the types: 9000000000 does not fit 32 bits, 12.5 comes back as 12.50 with
       the column's two decimals, 0.5 is exact in a REAL and 'abcde' fills the VARCHAR(5). */
    CHECK(ChangeGives(statement, "INSERT INTO smoke_types VALUES (-7, 9000000000, 12.5, 0.5, 'abcde', "
                                 "TIMESTAMP '2024-02-29 13:14:15')", 1));
    CHECK(QueryGives(statement, "SELECT s, b, d, r, v, t FROM smoke_types",
                     "-7|9000000000|12.50|0.5|abcde|2024-02-29 13:14:15"));
    for (i = 0; i < sizeof(notNullViolations) / sizeof(notNullViolations[0]); ++i)
    {
        CHECK_AT(FailedWith(SQLExecDirect(statement, (SQLCHAR*)notNullViolations[i], SQL_NTS), SQL_HANDLE_STMT,
                            statement, "23000"),
                 notNullViolations[i]);
    }
    /* The refused statements must leave no trace: still one row, with s unchanged. */
    CHECK(QueryGives(statement, "SELECT s, b FROM smoke_types", "-7|9000000000"));
    CHECK(Run(statement, "DROP TABLE smoke_types"));
    CHECK(FailedWith(SQLExecDirect(statement, (SQLCHAR*)"SELECT s FROM smoke_types", SQL_NTS), SQL_HANDLE_STMT,
                     statement, "42S02"));
    /* smoke_rows stays behind on purpose, with four rows, for RunWithKeys to read and drop. */
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

/* A second connection with keys of its own sees the same store. */
static void RunWithKeys(SQLHENV in_environment, const char* in_folder)
{
    SQLHDBC connection = SQL_NULL_HDBC;
    SQLHSTMT statement;
    /* 99 is none of ODBC's NULL collation codes, so a value the driver leaves unwritten cannot
       pass the check. */
    SQLUSMALLINT collation = 99;
    char path[4096];
    CHECK(Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, in_environment, &connection), SQL_HANDLE_ENV, in_environment));
    /* NullCollation takes a number, so a word is refused. A failed connect leaves the handle
       allocated and unconnected, which is why the next attempts reuse it. */
    CHECK(FailedWith(SQLDriverConnect(connection, NULL, (SQLCHAR*)"DRIVER={VireoEngineTestDriver};NullCollation=low;",
                                      SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT),
                     SQL_HANDLE_DBC, connection, "HY024"));
    /* 65536 is one more than 16 bits hold. Cut to that width it would become 0, which the
       connection below accepts, so the refusal must come from a range check. */
    CHECK(FailedWith(SQLDriverConnect(connection, NULL, (SQLCHAR*)"DRIVER={VireoEngineTestDriver};Compress=65536;",
                                      SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT),
                     SQL_HANDLE_DBC, connection, "HY024"));
    if (!Succeeded(SQLDriverConnect(connection, NULL,
                                    (SQLCHAR*)"DRIVER={VireoEngineTestDriver};NullCollation=4;ETreeLog=Y;"
                                              "PushDown=Y;CoveringIndexes=N;CacheTables=N;CursorSensitivity=1;"
                                              "ParamArraySelects=2;Compress=0;",
                                    SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT),
                   SQL_HANDLE_DBC, connection))
    {
        /* A string literal is never null, so its negation is 0 and the check fails with the text
           in it. */
        CHECK(!"connected with keys");
        SQLFreeHandle(SQL_HANDLE_DBC, connection);
        return;
    }
    CHECK(Succeeded(SQLGetInfo(connection, SQL_NULL_COLLATION, &collation, sizeof(collation), NULL), SQL_HANDLE_DBC,
                    connection));
    /* The 4 in the connection string is the value of SQL_NC_END. */
    CHECK(SQL_NC_END == collation);
    statement = NewStatement(connection);
    /* NULLs at the end in both directions. */
    CHECK(QueryGives(statement, "SELECT k FROM smoke_rows ORDER BY k", "1;1;2;NULL"));
    /* Both directions are needed: if NULL merely sorted as the lowest or the highest value, one of
       the two queries would put it first. */
    CHECK(QueryGives(statement, "SELECT k FROM smoke_rows ORDER BY k DESC", "2;1;1;NULL"));
    snprintf(path, sizeof(path), "%s/ETree.log", in_folder);
    CHECK(0 == access(path, R_OK));
    CHECK(Run(statement, "DROP TABLE smoke_rows"));
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    /* ODBC refuses to free a connection handle that is still connected. */
    CHECK(Succeeded(SQLDisconnect(connection), SQL_HANDLE_DBC, connection));
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
}

int main(int argc, char** argv)
{
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    char path[4096];
    /* A failed set-up ends here as well as a missing argument, with exit code 2; failed checks
       give 1. */
    if ((argc < 2) || !SetUpEngineHarness(argv[1]))
    {
        fprintf(stderr, "usage: %s <driver library>\n", argv[0]);
        return 2;
    }
    /* Each step needs the handle from the one before, and the ODBC version must be set before a
       connection is allocated. The first call uses the bare macro because there is no handle yet
       to read diagnostics from. */
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)) &&
        Succeeded(SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)(SQLLEN)SQL_OV_ODBC3, 0),
                  SQL_HANDLE_ENV, environment) &&
        Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection), SQL_HANDLE_ENV, environment) &&
        Succeeded(SQLDriverConnect(connection, NULL, (SQLCHAR*)"DRIVER={VireoEngineTestDriver};", SQL_NTS, out,
                                   sizeof(out), &outLength, SQL_DRIVER_NOPROMPT),
                  SQL_HANDLE_DBC, connection))
    {
        RunSmoke(connection);
        /* Runs while the first connection is still open, and after RunSmoke because it reads the
           rows left there. */
        RunWithKeys(environment, s_folder);
        Disconnect(environment, connection);
        /* The settings came from "vireo.ini": the driver logs under its own
         * name in its "LogPath". */
        HarnessPath(path, sizeof(path), "vireoenginetestdriver.log");
        CHECK(0 == access(path, R_OK));
    }
    else
    {
        CHECK(!"connected");
    }
    /* Comes after the last look at the log files, since it deletes them. */
    TearDownEngineHarness();
    printf("%s: %d failed checks (SQLULEN of %u bytes)\n", argv[0], s_failures, (unsigned)sizeof(SQLULEN));
    return (0 == s_failures) ? 0 : 1;
}

// A short-lived ODBC application that leaves the driver busy when it exits:
// it connects through unixODBC with the connection string it is given, runs
// one case, and returns from main with every handle still open, as a script
// whose interpreter ends without closing anything does.
//
//   vozoro_exit_with_open_handles <case> <connection string>
//
// Cases:
//   failed-statements   three statements the service refuses
//   finalized           the same, then the statement freed, the transaction
//                       rolled back and the connection closed and freed, the
//                       environment kept (what pyodbc does at its end)
//   open-cursor         one row fetched of a result of many pages
//   async               a query the service holds, executed asynchronously
//                       and left running
//
// Exit status 0 when every call answered as the case expects; 2 for bad
// arguments, 3 for a call that answered otherwise (its diagnostic on
// standard error). A crash or a sanitizer's report at exit shows as any
// other status. The last line on standard output, "exit took N ms", is the
// time from main's return to the end of the driver's part of the exit.

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
    // The result the open-cursor case reads and the query the async case
    // leaves running; the test scripts both.
    const char* const PAGED_QUERY = "select n from exit_rows";
    const char* const HELD_QUERY = "select n from exit_held";
    // Texts the service answers with an error, each for its own reason.
    const char* const REFUSED[] = {
        "SELECT * FROM exit_rows WHERE id = :wanted",
        "SELECT $1",
        "SELECT @x",
    };

    constexpr int BAD_ARGUMENTS = 2;
    constexpr int UNEXPECTED = 3;

    std::chrono::steady_clock::time_point s_exitStart;

    // Registered before the driver is loaded, so the exit runs it after the
    // driver's stop, the driver's objects and the TLS library's clean-up.
    void ReportExitTime()
    {
        const long long took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s_exitStart)
                .count();
        std::printf("exit took %lld ms\n", took);
        std::fflush(stdout);
    }

    // Ends as main returns, just before the exit begins.
    struct ExitClock
    {
        ~ExitClock()
        {
            s_exitStart = std::chrono::steady_clock::now();
        }
    };

    SQLCHAR* Text(const char* in_text)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text));
    }

    std::string Diagnostic(SQLSMALLINT in_type, SQLHANDLE in_handle)
    {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, 1, state, &native, message, sizeof(message), &length)))
        {
            return "no diagnostic";
        }
        return std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(message);
    }

    // False, after a line on standard error, when in_rc is not in_expected.
    bool Expect(const char* in_what, SQLRETURN in_rc, SQLRETURN in_expected, SQLSMALLINT in_type,
                SQLHANDLE in_handle)
    {
        if (in_expected == in_rc || (SQL_SUCCESS == in_expected && SQL_SUCCESS_WITH_INFO == in_rc))
        {
            return true;
        }
        std::fprintf(stderr, "%s answered %d, not %d: %s\n", in_what, static_cast<int>(in_rc),
                     static_cast<int>(in_expected), Diagnostic(in_type, in_handle).c_str());
        return false;
    }

    bool RunRefused(SQLHSTMT in_stmt)
    {
        for (const char* sql : REFUSED)
        {
            if (!Expect(sql, SQLExecDirect(in_stmt, Text(sql), SQL_NTS), SQL_ERROR, SQL_HANDLE_STMT, in_stmt))
            {
                return false;
            }
        }
        return true;
    }

    bool RunCase(const std::string& in_case, SQLHDBC in_dbc, SQLHSTMT in_stmt)
    {
        if ("failed-statements" == in_case)
        {
            return RunRefused(in_stmt);
        }
        if ("finalized" == in_case)
        {
            return RunRefused(in_stmt) &&
                   Expect("SQLFreeHandle(STMT)", SQLFreeHandle(SQL_HANDLE_STMT, in_stmt), SQL_SUCCESS,
                          SQL_HANDLE_DBC, in_dbc) &&
                   Expect("SQLEndTran", SQLEndTran(SQL_HANDLE_DBC, in_dbc, SQL_ROLLBACK), SQL_SUCCESS,
                          SQL_HANDLE_DBC, in_dbc) &&
                   Expect("SQLDisconnect", SQLDisconnect(in_dbc), SQL_SUCCESS, SQL_HANDLE_DBC, in_dbc) &&
                   Expect("SQLFreeHandle(DBC)", SQLFreeHandle(SQL_HANDLE_DBC, in_dbc), SQL_SUCCESS,
                          SQL_HANDLE_DBC, in_dbc);
        }
        if ("open-cursor" == in_case)
        {
            return Expect(PAGED_QUERY, SQLExecDirect(in_stmt, Text(PAGED_QUERY), SQL_NTS), SQL_SUCCESS,
                          SQL_HANDLE_STMT, in_stmt) &&
                   Expect("SQLFetch", SQLFetch(in_stmt), SQL_SUCCESS, SQL_HANDLE_STMT, in_stmt);
        }
        if ("async" == in_case)
        {
            return Expect("SQL_ATTR_ASYNC_ENABLE",
                          SQLSetStmtAttr(in_stmt, SQL_ATTR_ASYNC_ENABLE,
                                         reinterpret_cast<SQLPOINTER>(SQL_ASYNC_ENABLE_ON), 0),
                          SQL_SUCCESS, SQL_HANDLE_STMT, in_stmt) &&
                   Expect(HELD_QUERY, SQLExecDirect(in_stmt, Text(HELD_QUERY), SQL_NTS), SQL_STILL_EXECUTING,
                          SQL_HANDLE_STMT, in_stmt);
        }
        std::fprintf(stderr, "unknown case %s\n", in_case.c_str());
        return false;
    }
}

int main(int argc, char** argv)
{
    if (0 != std::atexit(&ReportExitTime))
    {
        std::fprintf(stderr, "no exit function\n");
        return UNEXPECTED;
    }
    ExitClock exitClock;
    if (3 != argc)
    {
        std::fprintf(stderr, "usage: %s <case> <connection string>\n", argv[0]);
        return BAD_ARGUMENTS;
    }
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)) ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)))
    {
        std::fprintf(stderr, "no environment or connection handle\n");
        return UNEXPECTED;
    }
    if (!Expect("SQLDriverConnect",
                SQLDriverConnect(dbc, nullptr, Text(argv[2]), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
                SQL_SUCCESS, SQL_HANDLE_DBC, dbc) ||
        !Expect("SQLAllocHandle(STMT)", SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), SQL_SUCCESS, SQL_HANDLE_DBC,
                dbc))
    {
        return UNEXPECTED;
    }
    // Nothing is freed or closed from here on.
    return RunCase(argv[1], dbc, stmt) ? 0 : UNEXPECTED;
}

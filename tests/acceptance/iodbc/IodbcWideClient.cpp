// The acceptance scenarios as a wide-character application of the iODBC
// driver manager: every text argument and every character buffer is wchar_t,
// which iODBC hands to the driver unchanged as UTF-32LE. iodbctest covers the
// text arguments only (it fetches SQL_C_CHAR); this program binds a
// SQL_C_WCHAR parameter and reads SQL_C_WCHAR, integer, date and timestamp
// buffers.
//
// The program loads libiodbc.so.2 itself, into the global namespace as a
// linked application would have it, so that the driver finds the manager in
// the process without any setting. unixODBC's headers give the types and
// constants only; the functions are iODBC's, with wchar_t text.
//
//   iodbc_wide_client <label> <connection string> <paged connection string> <bad connection string>

#include <dlfcn.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "ClientChecks.h"

namespace
{
    // Fetches the driver manager's functions with dlsym into one table of pointers, then runs the
    // scenarios through that table and reports each result to ClientChecks. main fills the table,
    // creates the one environment and sets its ODBC version before a scenario starts, and the
    // scenarios share both. Each scenario makes its own Session, a connection with one statement,
    // so a connection that fails ends only that scenario. Results come back through WideColumn and
    // FixedColumn, where NULL is an empty optional, and are compared with expected text. Since a
    // statement is reused, its cursor has to be closed before the next SQL runs on it.
    static_assert(sizeof(wchar_t) == 4, "iODBC's wide text is wchar_t in UTF-32");

    using AllocHandleFn = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
    using FreeHandleFn = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);
    using SetEnvAttrFn = SQLRETURN (*)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    using DriverConnectFn = SQLRETURN (*)(SQLHDBC, SQLHWND, wchar_t*, SQLSMALLINT, wchar_t*, SQLSMALLINT,
                                          SQLSMALLINT*, SQLUSMALLINT);
    using DisconnectFn = SQLRETURN (*)(SQLHDBC);
    using GetInfoFn = SQLRETURN (*)(SQLHDBC, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT, SQLSMALLINT*);
    using TextFn = SQLRETURN (*)(SQLHSTMT, wchar_t*, SQLINTEGER);
    using StatementFn = SQLRETURN (*)(SQLHSTMT);
    using BindParameterFn = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN,
                                          SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*);
    using GetDataFn = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*);
    using GetDiagRecFn = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, wchar_t*, SQLINTEGER*, wchar_t*,
                                       SQLSMALLINT, SQLSMALLINT*);
    using CatalogFn = SQLRETURN (*)(SQLHSTMT, wchar_t*, SQLSMALLINT, wchar_t*, SQLSMALLINT, wchar_t*, SQLSMALLINT,
                                    wchar_t*, SQLSMALLINT);
    using DescribeColFn = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, wchar_t*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*,
                                        SQLULEN*, SQLSMALLINT*, SQLSMALLINT*);
    using ColAttributeFn = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT, SQLSMALLINT*,
                                         SQLLEN*);
    using SetConnectAttrFn = SQLRETURN (*)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    using EndTranFn = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT);

    // Entries for functions with text arguments are loaded from the W names, though the fields
    // drop the suffix. Load casts each symbol to its field's type, so the compiler cannot compare
    // an alias above with the real function: a wrong parameter list would build and then fail at
    // run time.
    struct Api
    {
        AllocHandleFn AllocHandle;
        FreeHandleFn FreeHandle;
        SetEnvAttrFn SetEnvAttr;
        DriverConnectFn DriverConnect;
        DisconnectFn Disconnect;
        GetInfoFn GetInfo;
        TextFn ExecDirect;
        TextFn Prepare;
        StatementFn Execute;
        StatementFn Fetch;
        StatementFn CloseCursor;
        BindParameterFn BindParameter;
        GetDataFn GetData;
        GetDiagRecFn GetDiagRec;
        CatalogFn Tables;
        CatalogFn Columns;
        DescribeColFn DescribeCol;
        ColAttributeFn ColAttribute;
        SetConnectAttrFn SetConnectAttr;
        EndTranFn EndTran;
    };

    // Static storage makes every pointer null until main has loaded it, so nothing may call
    // through the table earlier.
    Api s_api;
    using ClientChecks::Check;

    // For messages: UTF-8 under the C.UTF-8 locale that main sets.
    std::string Narrow(const std::wstring& in_text)
    {
        std::string out;
        std::mbstate_t state{};
        char bytes[MB_LEN_MAX];
        for (const wchar_t c : in_text)
        {
            // wcrtomb writes no terminator, hence the explicit length: 2 bytes for U+00E9, 4 for
            // U+1D11E. It returns (size_t)-1 for a value the locale cannot encode, which becomes
            // "?" so that a message still appears.
            const std::size_t length = std::wcrtomb(bytes, c, &state);
            out.append((static_cast<std::size_t>(-1) == length) ? std::string("?") : std::string(bytes, length));
        }
        return out;
    }

    // The arguments are ASCII (keys, paths, ports).
    std::wstring Widen(const char* in_text)
    {
        // Each char becomes one wchar_t without any decoding, so a character of several UTF-8
        // bytes would turn into several wrong units.
        return std::wstring(in_text, in_text + std::strlen(in_text));
    }

    // NULL equals only NULL, so an empty string and a NULL column are told apart. The message
    // keeps the difference too: text is shown in quotes, NULL without them.
    void CheckText(const std::string& in_name, const std::optional<std::wstring>& in_got,
                   const std::optional<std::wstring>& in_want)
    {
        const auto show = [](const std::optional<std::wstring>& in_text)
        { return in_text ? "\"" + Narrow(*in_text) + "\"" : std::string("NULL"); };
        Check(in_name, in_got == in_want, "got " + show(in_got) + ", want " + show(in_want));
    }

    // SQLSTATE and message of the first diagnostic record.
    std::pair<std::wstring, std::wstring> Diagnostic(SQLSMALLINT in_type, SQLHANDLE in_handle)
    {
        // Five characters of SQLSTATE and the terminator.
        wchar_t state[6] = {};
        wchar_t message[2048] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // This call takes the message room in characters, 2048, not in bytes. A longer message
        // returns SQL_SUCCESS_WITH_INFO, which counts as success here, and its beginning is kept.
        // With no record both strings are empty, so a caller's comparison with a SQLSTATE fails.
        // The next ODBC call on the same handle discards its records, so this has to be read
        // straight after the call that failed.
        if (!SQL_SUCCEEDED(s_api.GetDiagRec(in_type, in_handle, 1, state, &native, message,
                                            static_cast<SQLSMALLINT>(sizeof(message) / sizeof(wchar_t)), &length)))
        {
            return {};
        }
        return { state, message };
    }

    std::string Describe(SQLSMALLINT in_type, SQLHANDLE in_handle)
    {
        const auto diagnostic = Diagnostic(in_type, in_handle);
        return Narrow(diagnostic.first) + ": " + Narrow(diagnostic.second);
    }

    // A wide text column through SQLGetData; NULL as nullopt. Character
    // columns are read in pieces of three characters, so that piece
    // boundaries fall inside the text; a number converted to text is not
    // read in parts (a cut number is not its text), so it takes one buffer.
    template <std::size_t PIECE = 4>
    std::optional<std::wstring> WideColumn(SQLHSTMT in_stmt, SQLUSMALLINT in_column)
    {
        // With the default PIECE, "fragile" arrives as "fra", "gil" and "e": the first two calls
        // return SQL_SUCCESS_WITH_INFO, the third SQL_SUCCESS.
        std::wstring text;
        for (;;)
        {
            wchar_t piece[PIECE] = {};
            SQLLEN indicator = 0;
            // PIECE counts characters including the terminator, while SQLGetData takes the room in
            // bytes: 16 for a PIECE of 4. Repeated calls for the same column continue where the
            // last one stopped.
            const SQLRETURN result = s_api.GetData(in_stmt, in_column, SQL_C_WCHAR, piece, sizeof(piece), &indicator);
            // The column has nothing further to give, so what was gathered so far is the whole
            // text.
            if (SQL_NO_DATA == result)
            {
                return text;
            }
            // An error is returned as text and not as nullopt, so that it cannot pass for a NULL
            // and its diagnostic shows up in the failed comparison.
            if (!SQL_SUCCEEDED(result))
            {
                return L"<error " + Widen(Describe(SQL_HANDLE_STMT, in_stmt).c_str()) + L">";
            }
            // This has to be tested before the append: a NULL also returns success and would
            // otherwise come out as an empty string.
            if (SQL_NULL_DATA == indicator)
            {
                return std::nullopt;
            }
            text += piece;
            // SQL_SUCCESS marks the last piece. SQL_SUCCESS_WITH_INFO means the text was cut, so
            // the loop asks again.
            if (SQL_SUCCESS == result)
            {
                return text;
            }
        }
    }

    // in_cType must be the C type code that belongs to T, such as SQL_C_SLONG for SQLINTEGER. For
    // fixed-size types ODBC ignores the buffer length and writes the full size of the C type, so a
    // larger type than T would overrun value. A failed call and a NULL both give nullopt; callers
    // cannot tell them apart.
    template <typename T>
    std::optional<T> FixedColumn(SQLHSTMT in_stmt, SQLUSMALLINT in_column, SQLSMALLINT in_cType)
    {
        T value{};
        SQLLEN indicator = 0;
        if (!SQL_SUCCEEDED(s_api.GetData(in_stmt, in_column, in_cType, &value, sizeof(value), &indicator)) ||
            SQL_NULL_DATA == indicator)
        {
            return std::nullopt;
        }
        return value;
    }

    // Lets a missing DECIMAL_DIGITS appear as NULL in the SQLColumns line, as in "note 12 varchar
    // 40 NULL".
    std::wstring ShortText(const std::optional<SQLSMALLINT>& in_value)
    {
        return in_value ? std::to_wstring(*in_value) : L"NULL";
    }

    // Owns one connection handle and, once connected, one statement handle. A non-null m_stmt
    // doubles as the sign that there is a connection to close. The environment is only borrowed
    // and has to outlive the object.
    class Session
    {
    public:
        explicit Session(SQLHENV in_env) : m_env(in_env)
        {
            s_api.AllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        }

        // The order matters: the driver manager refuses to free a connection handle that is still
        // connected. After a refused connect m_stmt is null, so only the connection handle is
        // freed.
        ~Session()
        {
            if (SQL_NULL_HSTMT != m_stmt)
            {
                s_api.FreeHandle(SQL_HANDLE_STMT, m_stmt);
                s_api.Disconnect(m_dbc);
            }
            s_api.FreeHandle(SQL_HANDLE_DBC, m_dbc);
        }

        // The string is copied because the ODBC signature takes a non-const pointer.
        // SQL_DRIVER_NOPROMPT with no window handle means that missing settings give an error
        // instead of a dialog. On failure no further call is made on m_dbc, so the caller can
        // still read the reason from it.
        SQLRETURN Connect(const std::wstring& in_connectString)
        {
            std::wstring text = in_connectString;
            const SQLRETURN result = s_api.DriverConnect(m_dbc, nullptr, text.data(), SQL_NTS, nullptr, 0, nullptr,
                                                         SQL_DRIVER_NOPROMPT);
            if (SQL_SUCCEEDED(result))
            {
                s_api.AllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt);
            }
            return result;
        }

        // Public so that the scenarios can pass the handles straight to s_api; the destructor
        // frees them, so callers must not.
        SQLHDBC m_dbc = SQL_NULL_HDBC;
        SQLHSTMT m_stmt = SQL_NULL_HSTMT;

    private:
        SQLHENV m_env;
    };

    // The running row number is the expected value: the seventh row must hold id 7 and label
    // "row-0007". A lost, repeated or misplaced row therefore shows at the first position it
    // affects. main runs this once with each of two connection strings, and both must give the
    // same 2500 rows.
    void RowsInOrder(SQLHENV in_env, const std::string& in_name, const std::wstring& in_connectString)
    {
        Session session(in_env);
        if (!SQL_SUCCEEDED(session.Connect(in_connectString)))
        {
            Check(in_name, false, "connect: " + Describe(SQL_HANDLE_DBC, session.m_dbc));
            return;
        }
        std::wstring sql = L"SELECT id, label FROM numbers ORDER BY id";
        if (!SQL_SUCCEEDED(s_api.ExecDirect(session.m_stmt, sql.data(), SQL_NTS)))
        {
            Check(in_name, false, Describe(SQL_HANDLE_STMT, session.m_stmt));
            return;
        }
        int rows = 0;
        std::string difference;
        // The end of the rows and a fetch error both stop the loop. An error part way is caught by
        // the row count at the end.
        while (SQL_SUCCEEDED(s_api.Fetch(session.m_stmt)))
        {
            ++rows;
            wchar_t label[16];
            std::swprintf(label, 16, L"row-%04d", rows);
            const auto id = FixedColumn<SQLINTEGER>(session.m_stmt, 1, SQL_C_SLONG);
            const auto text = WideColumn(session.m_stmt, 2);
            // Comparing an optional with a plain value is unequal when the optional is empty, so a
            // NULL or unreadable column counts as a difference. Only the first difference is kept;
            // later ones would mostly repeat it.
            if (difference.empty() && (id != rows || text != std::wstring(label)))
            {
                difference = "row " + std::to_string(rows) + ": " + (id ? std::to_string(*id) : "NULL") + ", " +
                             (text ? Narrow(*text) : "NULL");
            }
        }
        Check(in_name, difference.empty() && 2500 == rows,
              difference.empty() ? std::to_string(rows) + " rows, want 2500" : difference);
    }

    // The text before the first terminator, and whether the guard units
    // after the room the call was given are untouched.
    std::pair<std::wstring, bool> Written(const wchar_t* in_buffer, std::size_t in_room, std::size_t in_size)
    {
        // in_room and in_size count characters. When the room is the whole buffer the loop has
        // nothing to look at and the guard holds trivially; with a room of 4 in a buffer of 16,
        // units 4 to 15 must still be "#".
        bool guarded = true;
        for (std::size_t i = in_room; i < in_size; ++i)
        {
            guarded = guarded && (L'#' == in_buffer[i]);
        }
        return { std::wstring(in_buffer, std::wcslen(in_buffer)), guarded };
    }

    // Column names through SQLDescribeColW (lengths in characters) and
    // SQLColAttributeW (lengths in bytes), whole and cut: a cut name is
    // terminated inside the room given, and the length is the whole name's.
    void ColumnNames(const std::string& in_via, SQLHSTMT in_stmt)
    {
        constexpr std::size_t SIZE = 16;
        wchar_t name[SIZE];
        SQLSMALLINT length = -1;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        // The name "amount" needs 7 characters with its terminator. A room of 16 takes it whole; a
        // room of 4 leaves "amo" and the terminator, with SQL_SUCCESS_WITH_INFO and still a length
        // of 6.
        for (const SQLSMALLINT room : { SQLSMALLINT(SIZE), SQLSMALLINT(4) })
        {
            // Refilled on each pass, so that units written by the previous call are not mistaken
            // for an overrun or for part of this name.
            std::wmemset(name, L'#', SIZE);
            const SQLRETURN result =
                s_api.DescribeCol(in_stmt, 2, name, room, &length, &type, &size, &digits, &nullable);
            const auto written = Written(name, static_cast<std::size_t>(room), SIZE);
            const bool cut = room < 7;
            Check(in_via + " SQLDescribeColW name in " + std::to_string(room) + " characters",
                  (cut ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS) == result &&
                      written.first == (cut ? L"amo" : L"amount") && written.second && 6 == length,
                  "return " + std::to_string(result) + ", \"" + Narrow(written.first) + "\", length " +
                      std::to_string(length) + (written.second ? "" : ", written past the buffer"));
        }
        // The same two rooms in bytes, 64 and 16. The reported length is 6 * 4 = 24 bytes for the
        // whole and the cut name alike.
        for (const SQLSMALLINT room : { SQLSMALLINT(sizeof(name)), SQLSMALLINT(4 * sizeof(wchar_t)) })
        {
            std::wmemset(name, L'#', SIZE);
            const SQLRETURN result = s_api.ColAttribute(in_stmt, 2, SQL_DESC_NAME, name, room, &length, nullptr);
            const auto written = Written(name, static_cast<std::size_t>(room) / sizeof(wchar_t), SIZE);
            const bool cut = room < static_cast<SQLSMALLINT>(7 * sizeof(wchar_t));
            Check(in_via + " SQLColAttributeW name in " + std::to_string(room) + " bytes",
                  (cut ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS) == result &&
                      written.first == (cut ? L"amo" : L"amount") && written.second &&
                      static_cast<SQLSMALLINT>(6 * sizeof(wchar_t)) == length,
                  "return " + std::to_string(result) + ", \"" + Narrow(written.first) + "\", length " +
                      std::to_string(length) + (written.second ? "" : ", written past the buffer"));
        }
    }

    // The service keeps what a statement did as it ran: with autocommit off
    // a rollback after an INSERT is refused (HYC00 on the connection, saying
    // that the row stays) and ends that transaction all the same, so that
    // the next rollback, after only a query, succeeds; on the connection and
    // on the environment. A completion type that is none is refused (HY012).
    void Transactions(SQLHENV in_env, const std::string& in_via, SQLHDBC in_dbc, SQLHSTMT in_stmt)
    {
        // The label is made into a valid table name: a label "a b-1" gives "iodbc_ends_a_b_1".
        std::wstring table = L"iodbc_ends_";
        for (const char c : in_via)
        {
            // The cast is needed because isalnum is undefined for a negative char.
            table += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<wchar_t>(c) : L'_';
        }
        // Runs one statement whose result rows are not looked at. SQL_NO_DATA passes as well,
        // since ODBC 3 returns it for a statement that ran but affected no rows.
        const auto run = [&](const std::wstring& in_sql) {
            std::wstring sql = in_sql;
            const SQLRETURN result = s_api.ExecDirect(in_stmt, sql.data(), SQL_NTS);
            Check(in_via + " transactions: " + Narrow(in_sql), SQL_SUCCEEDED(result) || (SQL_NO_DATA == result),
                  Describe(SQL_HANDLE_STMT, in_stmt));
            // Frees the statement for the next SQL after a query. After an INSERT or DDL there is
            // no cursor and the call returns an error, which is ignored on purpose of this shared
            // path.
            s_api.CloseCursor(in_stmt);
        };
        // ODBC passes integer attributes in the pointer argument itself, hence the cast; the
        // length of 0 has no meaning for them.
        const auto autocommit = [&](SQLULEN in_value) {
            Check(in_via + " transactions: autocommit " + std::to_string(in_value),
                  SQL_SUCCESS == s_api.SetConnectAttr(in_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(in_value), 0),
                  Describe(SQL_HANDLE_DBC, in_dbc));
        };
        run(L"CREATE TABLE " + table + L" (n integer)");
        // Both entries end work on the same connection: once directly, and once through its
        // environment, which reaches every connection open on it.
        const struct
        {
            const char* m_name;
            SQLSMALLINT m_type;
            SQLHANDLE m_handle;
        } ends[] = { { "connection", SQL_HANDLE_DBC, in_dbc }, { "environment", SQL_HANDLE_ENV, in_env } };
        for (const auto& end : ends)
        {
            const std::string name = in_via + " transactions on the " + end.m_name + ": ";
            autocommit(SQL_AUTOCOMMIT_OFF);
            run(L"INSERT INTO " + table + L" VALUES (1)");
            const SQLRETURN refused = s_api.EndTran(end.m_type, end.m_handle, SQL_ROLLBACK);
            // Read before the next call on the handle, which would discard the record.
            const auto diagnostic = Diagnostic(end.m_type, end.m_handle);
            Check(name + "rollback after an INSERT", SQL_ERROR == refused, "return " + std::to_string(refused));
            // iODBC ends an environment's transactions connection by
            // connection, and keeps no record on the environment.
            if (SQL_HANDLE_DBC == end.m_type)
            {
                Check(name + "the refusal says the row stays",
                      L"HYC00" == diagnostic.first && std::wstring::npos != diagnostic.second.find(L"stays"),
                      Narrow(diagnostic.first) + ": " + Narrow(diagnostic.second));
            }
            // Starts a transaction that has only read. The rollback below can succeed only if the
            // refused one really ended the INSERT's transaction.
            run(L"SELECT count(*) FROM " + table);
            Check(name + "rollback after the refusal and a query",
                  SQL_SUCCESS == s_api.EndTran(end.m_type, end.m_handle, SQL_ROLLBACK),
                  Describe(end.m_type, end.m_handle));
            // iODBC refuses it itself, with no record to read here.
            const SQLRETURN none = s_api.EndTran(end.m_type, end.m_handle, 7);
            // 7 is neither SQL_COMMIT nor SQL_ROLLBACK.
            Check(name + "a completion type that is none", SQL_ERROR == none, "return " + std::to_string(none));
            // Restored so that the next pass, the final count and the DROP TABLE start from the
            // same mode.
            autocommit(SQL_AUTOCOMMIT_ON);
        }
        std::wstring count = L"SELECT count(*) FROM " + table;
        std::optional<SQLINTEGER> rows;
        if (SQL_SUCCEEDED(s_api.ExecDirect(in_stmt, count.data(), SQL_NTS)) && SQL_SUCCEEDED(s_api.Fetch(in_stmt)))
        {
            rows = FixedColumn<SQLINTEGER>(in_stmt, 1, SQL_C_SLONG);
        }
        s_api.CloseCursor(in_stmt);
        // Each of the two passes inserted one row and neither refused rollback removed it, so 2 is
        // expected. If the query or fetch fails, rows stays empty and compares unequal.
        Check(in_via + " transactions: the rows stay", rows == 2, rows ? std::to_string(*rows) : Describe(SQL_HANDLE_STMT, in_stmt));
        // Gone before the other road lists the tables.
        run(L"DROP TABLE " + table);
    }

    // All three must hold: the connect fails, SQLSTATE is 28000, and the service's own reason
    // reached the application. The reason is searched for anywhere in the message, so text placed
    // around it does not matter. Session stays alive until the diagnostic has been read from its
    // handle.
    void WrongSecret(SQLHENV in_env, const std::string& in_via, const std::wstring& in_badString)
    {
        Session refused(in_env);
        const SQLRETURN result = refused.Connect(in_badString);
        const auto diagnostic = Diagnostic(SQL_HANDLE_DBC, refused.m_dbc);
        Check(in_via + " 1 wrong secret",
              SQL_ERROR == result && L"28000" == diagnostic.first &&
                  std::wstring::npos != diagnostic.second.find(
                      L"The request signature we calculated does not match the signature you provided"),
              Narrow(diagnostic.first) + ": " + Narrow(diagnostic.second));
    }

    // Scenarios 1 and 3 to 6 and the ends of transactions, on one connection.
    void OnOneConnection(SQLHENV in_env, const std::string& in_via, const std::wstring& in_connectString)
    {
        Session session(in_env);
        if (!SQL_SUCCEEDED(session.Connect(in_connectString)))
        {
            Check(in_via + " connect", false, Describe(SQL_HANDLE_DBC, session.m_dbc));
            return;
        }
        // One statement serves all the steps below. Running new SQL while a cursor is open is
        // refused as an invalid cursor state, so each step closes its own.
        const SQLHSTMT stmt = session.m_stmt;

        wchar_t name[64] = {};
        SQLSMALLINT nameBytes = 0;
        s_api.GetInfo(session.m_dbc, SQL_DBMS_NAME, name, sizeof(name), &nameBytes);
        CheckText(in_via + " 1 SQL_DBMS_NAME", std::wstring(name), std::wstring(L"Voriri Vozoro"));
        // SQLGetInfoW counts in bytes, without the terminator: 13 characters of 4 bytes make 52.
        Check(in_via + " 1 SQL_DBMS_NAME length", 13 * 4 == nameBytes, std::to_string(nameBytes) + " bytes");

        // The second text holds a character outside the BMP: one UTF-32 unit.
        for (const std::wstring& echo : { std::wstring(L"it's caf\u00e9 \u2615 \u03a9"), std::wstring(L"clef \U0001D11E") })
        {
            std::wstring sql = L"SELECT ? AS t";
            std::wstring value = echo;
            // The indicator and buffer length are in bytes, the column size in the bind call is in
            // characters: "clef" with the space and the clef sign is 6 characters and 24 bytes.
            SQLLEN length = static_cast<SQLLEN>(value.size() * sizeof(wchar_t));
            // Binding stores addresses, and the text and length are read at Execute, so value and
            // length must live until then. Each pass binds its own variables again. The chain
            // stops at the first failing call, which leaves that call's diagnostic for the message
            // below.
            const bool ran = SQL_SUCCEEDED(s_api.Prepare(stmt, sql.data(), SQL_NTS)) &&
                             SQL_SUCCEEDED(s_api.BindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                                               value.size(), 0, value.data(), length, &length)) &&
                             SQL_SUCCEEDED(s_api.Execute(stmt)) && SQL_SUCCEEDED(s_api.Fetch(stmt));
            CheckText(in_via + " 3 parameter read back", ran ? WideColumn(stmt, 1)
                                                             : L"<" + Widen(Describe(SQL_HANDLE_STMT, stmt).c_str()) + L">",
                      echo);
            s_api.CloseCursor(stmt);
        }

        std::wstring wrong = L"SELEC 1";
        const SQLRETURN failed = s_api.ExecDirect(stmt, wrong.data(), SQL_NTS);
        const auto diagnostic = Diagnostic(SQL_HANDLE_STMT, stmt);
        // The position 1:1 in the expected text is that of the misspelt first word. The following
        // steps also rely on the statement staying usable after this error.
        Check(in_via + " 4 syntax error",
              SQL_ERROR == failed && L"42000" == diagnostic.first &&
                  std::wstring::npos != diagnostic.second.find(L"SYNTAX_ERROR: line 1:1: mismatched input 'SELEC'"),
              Narrow(diagnostic.first) + ": " + Narrow(diagnostic.second));

        std::wstring schema = L"sampledb";
        std::wstring pattern = L"%";
        std::vector<std::wstring> tables;
        // A null catalog and a null table type mean no restriction, and "%" matches every table
        // name. If the call fails, the list stays empty and the comparison below reports it.
        if (SQL_SUCCEEDED(s_api.Tables(stmt, nullptr, 0, schema.data(), SQL_NTS, pattern.data(), SQL_NTS, nullptr, 0)))
        {
            while (SQL_SUCCEEDED(s_api.Fetch(stmt)))
            {
                // SQLGetData reads the columns in ascending order.
                const std::wstring schemaName = WideColumn(stmt, 2).value_or(L"NULL");
                // Each column is read in its own statement because the operands of + are evaluated
                // in no fixed order, and that could break the ascending order.
                const std::wstring tableName = WideColumn(stmt, 3).value_or(L"NULL");
                tables.push_back(schemaName + L"." + tableName + L" " + WideColumn(stmt, 4).value_or(L"NULL"));
            }
            s_api.CloseCursor(stmt);
        }
        // The driver keeps the service's listing order.
        std::sort(tables.begin(), tables.end());
        std::wstring listed;
        for (const std::wstring& table : tables)
        {
            listed += table + L"; ";
        }
        CheckText(in_via + " 5 SQLTables", listed,
                  std::wstring(L"sampledb.numbers TABLE; sampledb.orders TABLE; sampledb.recent_orders TABLE; "
                               L"sampledb.shipments TABLE; "));

        // Name, DATA_TYPE, TYPE_NAME, COLUMN_SIZE, DECIMAL_DIGITS.
        std::wstring table = L"shipments";
        std::wstring columns;
        if (SQL_SUCCEEDED(s_api.Columns(stmt, nullptr, 0, schema.data(), SQL_NTS, table.data(), SQL_NTS, nullptr, 0)))
        {
            while (SQL_SUCCEEDED(s_api.Fetch(stmt)))
            {
                const std::wstring columnName = WideColumn(stmt, 4).value_or(L"NULL");
                const std::wstring dataType = ShortText(FixedColumn<SQLSMALLINT>(stmt, 5, SQL_C_SSHORT));
                const std::wstring typeName = WideColumn(stmt, 6).value_or(L"NULL");
                const auto size = FixedColumn<SQLINTEGER>(stmt, 7, SQL_C_SLONG);
                // Column 8 is skipped, which ascending reads allow. The digits are NULL for
                // varchar and date, which have no scale.
                const std::wstring digits = ShortText(FixedColumn<SQLSMALLINT>(stmt, 9, SQL_C_SSHORT));
                columns += columnName + L" " + dataType + L" " + typeName + L" " +
                           (size ? std::to_wstring(*size) : L"NULL") + L" " + digits + L"; ";
            }
            s_api.CloseCursor(stmt);
        }
        // Types are the ODBC 3 codes, such as 91 for a date and 93 for a timestamp. The
        // timestamp's size of 23 is its length as text with 3 fraction digits: 19 + 1 + 3.
        CheckText(in_via + " 5 SQLColumns", columns,
                  std::wstring(L"id 4 integer 10 0; amount 3 decimal 12 3; note 12 varchar 40 NULL; "
                               L"shipped 91 date 10 NULL; updated 93 timestamp 23 3; "));

        std::wstring select = L"SELECT id, amount, note, shipped, updated FROM shipments ORDER BY id";
        std::wstring rows;
        if (SQL_SUCCEEDED(s_api.ExecDirect(stmt, select.data(), SQL_NTS)))
        {
            // Done after the query has run and before the first fetch: the names describe the
            // result and take no row from it.
            ColumnNames(in_via, stmt);
            while (SQL_SUCCEEDED(s_api.Fetch(stmt)))
            {
                const auto id = FixedColumn<SQLINTEGER>(stmt, 1, SQL_C_SLONG);
                // The room of 64 lets a decimal such as "1234.500" arrive in one call.
                const auto amount = WideColumn<64>(stmt, 2);
                const auto note = WideColumn(stmt, 3);
                const auto shipped = FixedColumn<SQL_DATE_STRUCT>(stmt, 4, SQL_C_TYPE_DATE);
                const auto updated = FixedColumn<SQL_TIMESTAMP_STRUCT>(stmt, 5, SQL_C_TYPE_TIMESTAMP);
                // Stays as it is when either value is missing, as in the third row, where both are
                // NULL.
                wchar_t dates[96] = L"NULL NULL";
                if (shipped && updated)
                {
                    // ODBC gives the fraction in nanoseconds, so 999 milliseconds print as
                    // 999000000.
                    std::swprintf(dates, 96, L"%04d-%02u-%02u %04d-%02u-%02u %02u:%02u:%02u+%uns", shipped->year,
                                  shipped->month, shipped->day, updated->year, updated->month, updated->day,
                                  updated->hour, updated->minute, updated->second, updated->fraction);
                }
                rows += (id ? std::to_wstring(*id) : L"NULL") + L" " + amount.value_or(L"NULL") + L" " +
                        note.value_or(L"NULL") + L" " + dates + L"; ";
            }
            s_api.CloseCursor(stmt);
        }
        // The decimal keeps its scale of 3 as text and has no zero before the point: "-.250".
        CheckText(in_via + " 6 values", rows,
                  std::wstring(L"1 1234.500 fragile 2024-01-31 2024-01-31 08:15:30+0ns; "
                               L"2 -.250 NULL 2024-02-29 2024-02-29 23:59:59+999000000ns; "
                               L"3 NULL late NULL NULL; "));

        // Kept after the SQLTables step, whose expected list has no room for the table made here.
        Transactions(in_env, in_via, session.m_dbc, stmt);
    }

    // F is deduced from the field passed in, so the cast always matches the pointer being filled.
    // A missing symbol leaves the field null and names itself in the output.
    template <typename F>
    bool Load(void* in_library, const char* in_name, F& out_function)
    {
        out_function = reinterpret_cast<F>(dlsym(in_library, in_name));
        if (nullptr == out_function)
        {
            std::printf("iodbc wide client: libiodbc.so.2 has no %s\n", in_name);
        }
        return nullptr != out_function;
    }
}

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr,
                     "usage: %s <label> <connection string> <paged connection string> <bad connection string>\n",
                     argv[0]);
        return 2;
    }
    // Has to come before the first Narrow: in the default "C" locale characters beyond ASCII would
    // print as "?". Only character handling changes, not number formats.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // RTLD_NOW resolves the library's symbols here, so a missing dependency fails at this point
    // with a dlerror text instead of at some later call.
    void* library = dlopen("libiodbc.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (nullptr == library)
    {
        std::printf("iodbc wide client: %s\n", dlerror());
        return 1;
    }
    // The chain stops at the first function that is missing, so just that one is named.
    if (!(Load(library, "SQLAllocHandle", s_api.AllocHandle) && Load(library, "SQLFreeHandle", s_api.FreeHandle) &&
          Load(library, "SQLSetEnvAttr", s_api.SetEnvAttr) &&
          Load(library, "SQLDriverConnectW", s_api.DriverConnect) &&
          Load(library, "SQLDisconnect", s_api.Disconnect) && Load(library, "SQLGetInfoW", s_api.GetInfo) &&
          Load(library, "SQLExecDirectW", s_api.ExecDirect) && Load(library, "SQLPrepareW", s_api.Prepare) &&
          Load(library, "SQLExecute", s_api.Execute) && Load(library, "SQLFetch", s_api.Fetch) &&
          Load(library, "SQLCloseCursor", s_api.CloseCursor) &&
          Load(library, "SQLBindParameter", s_api.BindParameter) && Load(library, "SQLGetData", s_api.GetData) &&
          Load(library, "SQLGetDiagRecW", s_api.GetDiagRec) && Load(library, "SQLTablesW", s_api.Tables) &&
          Load(library, "SQLColumnsW", s_api.Columns) && Load(library, "SQLDescribeColW", s_api.DescribeCol) &&
          Load(library, "SQLColAttributeW", s_api.ColAttribute) &&
          Load(library, "SQLSetConnectAttrW", s_api.SetConnectAttr) && Load(library, "SQLEndTran", s_api.EndTran)))
    {
        return 1;
    }

    SQLHENV env = SQL_NULL_HENV;
    s_api.AllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The version must be set before a connection handle can be allocated. It also selects the
    // ODBC 3 SQLSTATEs and date type codes that the checks expect.
    s_api.SetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    const std::string via = argv[1];
    ClientChecks::Scenario(via + " 1 wrong secret", [&] { WrongSecret(env, via, Widen(argv[4])); });
    ClientChecks::Scenario(via + " 1, 3 to 6", [&] { OnOneConnection(env, via, Widen(argv[2])); });
    ClientChecks::Scenario(via + " 2 streamed", [&] { RowsInOrder(env, via + " 2 streamed", Widen(argv[2])); });
    ClientChecks::Scenario(via + " 2 paged", [&] { RowsInOrder(env, via + " 2 paged", Widen(argv[3])); });
    // The sessions are local to their scenarios, so no connection is left on the environment when
    // it is freed.
    s_api.FreeHandle(SQL_HANDLE_ENV, env);
    return ClientChecks::Finish("iodbc wide client");
}

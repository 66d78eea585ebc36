// Statements of the product driver library, loaded by unixODBC, against the
// emulator: what each way of preparing and executing sends (the request
// journal), parameter literals on the wire, row counts, cancel and the
// table types.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "DriverLibraryHelpers.h"
#include "VozoroEmulator.h"

namespace
{
    using VireoTest::PostControl;

    // The bytes of a literal, embedded NULs included.
    template <std::size_t N>
    std::string Bytes(const char (&in_text)[N])
    {
        return std::string(in_text, N - 1);
    }

    std::string Text(const rapidjson::Value& in_value)
    {
        return std::string(in_value.GetString(), in_value.GetStringLength());
    }

    // A service error of the emulator, raised for every call of an operation.
    const char* const FAIL_GET_RESULTS =
        R"({"faults":[{"operation":"GetQueryResults","kind":"error","error":"InternalServerException",)"
        R"("status":500}]})";

    class UnixOdbcStatementTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            EmulatorTest::SetUp();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)));
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            const std::string port = std::to_string(emulator.Port("api"));
            const std::string text = "DRIVER={" + DriverLibraryHelpers::DriverPath() +
                                     "};AwsRegion=" + VireoTest::EmulatorRegion + ";UID=" + VireoTest::EmulatorKeyId +
                                     ";PWD=" + VireoTest::EmulatorSecret + ";EndpointOverride=127.0.0.1:" + port +
                                     ";GlueEndpointOverride=127.0.0.1:" + port + ";TrustedCerts=" +
                                     emulator.CaFile() +
                                     ";UseResultsetStreaming=0;UseMultipleBuffering=0;MetadataRetrievalMethod=Glue;"
                                     "ConnectionTest=0;LogLevel=0;" + m_extraSettings;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr,
                                                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
                << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)));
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

        std::string StmtDiagnostic() const { return Diagnostic(SQL_HANDLE_STMT, m_stmt); }

        void Script(const std::string& in_json) { PostControl(Emulator(), "/script", in_json); }

        SQLRETURN Prepare(const std::string& in_sql)
        {
            return SQLPrepare(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())), SQL_NTS);
        }

        SQLRETURN ExecDirect(const std::string& in_sql)
        {
            return SQLExecDirect(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())), SQL_NTS);
        }

        // The first column of every remaining row, as text.
        std::vector<std::string> FetchColumn1()
        {
            std::vector<std::string> values;
            SQLRETURN rc;
            while (SQL_SUCCEEDED(rc = SQLFetch(m_stmt)))
            {
                char value[256] = {};
                SQLLEN length = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_CHAR, value, sizeof(value), &length)))
                    << StmtDiagnostic();
                values.push_back(SQL_NULL_DATA == length ? std::string("<null>") : std::string(value));
            }
            EXPECT_EQ(SQL_NO_DATA, rc) << StmtDiagnostic();
            return values;
        }

        // "Operation: member" for the calls that change what runs, in order:
        // the query text started, and the names created and deleted.
        std::vector<std::string> Calls()
        {
            std::vector<std::string> calls;
            rapidjson::Document journal;
            const std::string text = Emulator().Control("GET", "/journal").body;
            journal.Parse(text.data(), text.size());
            for (const auto& entry : journal["entries"].GetArray())
            {
                const std::string operation = entry["operation"].GetString();
                rapidjson::Document body;
                body.Parse(entry["body"].GetString(), entry["body"].GetStringLength());
                if (body.HasParseError() || !body.IsObject())
                {
                    continue;
                }
                if ("Vozoro.StartQueryExecution" == operation)
                {
                    calls.push_back("Start: " + Text(body["QueryString"]));
                }
                else if ("Vozoro.CreatePreparedStatement" == operation)
                {
                    calls.push_back("Create: " + Text(body["StatementName"]) + " " + Text(body["WorkGroup"]) + " " +
                                    Text(body["QueryStatement"]));
                }
                else if ("Vozoro.DeletePreparedStatement" == operation)
                {
                    calls.push_back("Delete: " + Text(body["StatementName"]) + " " + Text(body["WorkGroup"]));
                }
            }
            return calls;
        }

        // The prepared-statement name of the first creation, "" without one.
        std::string CreatedName()
        {
            for (const std::string& call : Calls())
            {
                if (0 == call.find("Create: "))
                {
                    return call.substr(8, call.find(' ', 8) - 8);
                }
            }
            return "";
        }

        SQLHENV m_env = SQL_NULL_HENV;
        SQLHDBC m_dbc = SQL_NULL_HDBC;
        SQLHSTMT m_stmt = SQL_NULL_HSTMT;
        std::string m_extraSettings;
    };

    const char* const QUERY_A = R"({"scripts":[)"
                                R"({"text":"SELECT * FROM (select a from t) T LIMIT 0","columns":["a"],"rows":[]},)"
                                R"({"text":"select a from t","columns":["a"],"rows":[["1"],["2"],["3"]]}]})";

    TEST_F(UnixOdbcStatementTest, DirectExecutionSendsTheCleanedTextOnce)
    {
        Script(QUERY_A);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select a from t; "))) << StmtDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "1", "2", "3" }), FetchColumn1());
        EXPECT_EQ((std::vector<std::string>{ "Start: select a from t" }), Calls());
    }

    TEST_F(UnixOdbcStatementTest, PreparedQueryIsProbedThenRunAtExecute)
    {
        Script(QUERY_A);
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("select a from t"))) << StmtDiagnostic();
        SQLSMALLINT columns = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &columns)));
        EXPECT_EQ(1, columns);
        SQLCHAR name[32] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLDescribeCol(m_stmt, 1, name, sizeof(name), &nameLength, &type, &size, &digits, &nullable)));
        EXPECT_STREQ("a", reinterpret_cast<char*>(name));
        EXPECT_EQ((std::vector<std::string>{ "Start: SELECT * FROM (select a from t) T LIMIT 0" }), Calls())
            << "the probe only, before SQLExecute";

        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StmtDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "1", "2", "3" }), FetchColumn1());
        EXPECT_EQ((std::vector<std::string>{ "Start: SELECT * FROM (select a from t) T LIMIT 0",
                                             "Start: select a from t" }),
                  Calls());
    }

    TEST_F(UnixOdbcStatementTest, ExplainIsProbedUnwrapped)
    {
        Script(R"({"text":"explain select 1","columns":["Query Plan"],"rows":[["plan"]]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("explain select 1"))) << StmtDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "Start: explain select 1" }), Calls());
    }

    // Creation, the probe with NULL in place of the marker, Execute ... USING
    // with the literal, and the deletion when the statement is freed.
    TEST_F(UnixOdbcStatementTest, QueryWithMarkersRunsAsServerSidePreparedStatement)
    {
        Script(R"({"scripts":[{"regex":"^SELECT \\* FROM \\(SELECT a FROM t","columns":["a"],"rows":[]},)"
               R"({"regex":"^Execute ","columns":["a"],"rows":[["it's"]]}]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t WHERE a = ?"))) << StmtDiagnostic();
        const std::string name = CreatedName();
        ASSERT_EQ(0U, name.find("stmt")) << name;

        char value[] = "it's";
        SQLLEN length = SQL_NTS;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, value,
                                                   0, &length))) << StmtDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StmtDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "it's" }), FetchColumn1());
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        m_stmt = SQL_NULL_HSTMT;

        EXPECT_EQ((std::vector<std::string>{
                      "Create: " + name + " primary SELECT a FROM t WHERE a = ?",
                      "Start: SELECT * FROM (SELECT a FROM t WHERE a =  NULL ) T LIMIT 0",
                      "Start: Execute " + name + " USING CAST('it''s' AS CHAR(4))",
                      "Delete: " + name + " primary",
                  }),
                  Calls());
    }

    TEST_F(UnixOdbcStatementTest, PreparingAnotherTextDeletesTheServerSideStatement)
    {
        Script(R"({"scripts":[{"regex":"LIMIT 0$","columns":["a"],"rows":[]}]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t WHERE a = ?"))) << StmtDiagnostic();
        const std::string name = CreatedName();
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t"))) << StmtDiagnostic();
        const std::vector<std::string> calls = Calls();
        ASSERT_EQ(4U, calls.size());
        EXPECT_EQ("Delete: " + name + " primary", calls[2]);
        EXPECT_EQ("Start: SELECT * FROM (SELECT a FROM t) T LIMIT 0", calls[3]);
    }

    // The service's failure stands; the statement is deleted only when the
    // executor goes.
    TEST_F(UnixOdbcStatementTest, FailedQueryKeepsThePreparedStatementUntilFree)
    {
        Script(R"({"scripts":[{"regex":"LIMIT 0$","columns":["a"],"rows":[]},)"
               R"({"regex":"^Execute ","state":"FAILED","reason":"GENERIC_INTERNAL_ERROR: no"}]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t WHERE a = ?"))) << StmtDiagnostic();
        SQLINTEGER value = 5;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value, 0, nullptr))) << StmtDiagnostic();
        ASSERT_EQ(SQL_ERROR, SQLExecute(m_stmt));
        EXPECT_EQ(0U, StmtDiagnostic().find("HY000")) << StmtDiagnostic();
        std::vector<std::string> calls = Calls();
        ASSERT_EQ(3U, calls.size());
        EXPECT_EQ(0U, calls[2].find("Start: Execute ")) << calls[2];

        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        m_stmt = SQL_NULL_HSTMT;
        calls = Calls();
        ASSERT_EQ(4U, calls.size());
        EXPECT_EQ(0U, calls[3].find("Delete: stmt")) << calls[3];
    }

    TEST_F(UnixOdbcStatementTest, PreparedShowRunsAtPrepareAndItsFirstExecuteSendsNothing)
    {
        Script(R"({"text":"SHOW TABLES","columns":["tab_name"],"rows":[["t1"],["t2"]],"labelRow":false})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SHOW TABLES"))) << StmtDiagnostic();
        EXPECT_EQ(1U, Calls().size());
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StmtDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "t1", "t2" }), FetchColumn1());
        EXPECT_EQ(1U, Calls().size()) << "the first execution returns the rows of the preparation";
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StmtDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StmtDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "t1", "t2" }), FetchColumn1());
        EXPECT_EQ((std::vector<std::string>{ "Start: SHOW TABLES", "Start: SHOW TABLES" }), Calls());
    }

    TEST_F(UnixOdbcStatementTest, RowCountIsTheUpdateCountOrTheReadError)
    {
        Script(R"js({"text":"INSERT INTO t VALUES (1)","updateCount":7})js");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("INSERT INTO t VALUES (1)"))) << StmtDiagnostic();
        SQLLEN count = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLRowCount(m_stmt, &count)));
        EXPECT_EQ(7, count);
        rapidjson::Document pages = VireoTest::Journal(Emulator(), "Vozoro.GetQueryResults");
        ASSERT_EQ(1U, pages["entries"].Size());
        EXPECT_EQ(std::string::npos, std::string(pages["entries"][0]["body"].GetString()).find("NextToken"));

        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StmtDiagnostic();
        PostControl(Emulator(), "/faults", FAIL_GET_RESULTS);
        ASSERT_EQ(SQL_ERROR, ExecDirect("INSERT INTO t VALUES (1)"));
        const std::string diagnostic = StmtDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("HY000")) << diagnostic;
        rapidjson::Document starts = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution");
        ASSERT_EQ(2U, starts["entries"].Size());
        const VireoTest::ControlReply reply = Emulator().Control("GET", "/journal?operation=Vozoro.GetQueryResults");
        rapidjson::Document second;
        second.Parse(reply.body.c_str());
        rapidjson::Document request;
        request.Parse(second["entries"][1]["body"].GetString());
        const std::string id = request["QueryExecutionId"].GetString();
        EXPECT_NE(std::string::npos, diagnostic.find(id)) << diagnostic << " lacks " << id;
    }

    // Literals come from the one parameter-list builder: quotes doubled, a
    // backslash kept as it is, nothing cut at an embedded NUL, and each
    // execution with exactly its own values.
    TEST_F(UnixOdbcStatementTest, ParameterLiteralsOnTheWire)
    {
        Script(R"({"scripts":[{"regex":"LIMIT 0$","columns":["a"],"rows":[]},)"
               R"({"regex":"^Execute ","columns":["a"],"rows":[]}]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t WHERE a = ?"))) << StmtDiagnostic();
        const std::string name = CreatedName();
        const struct
        {
            std::string m_value;
            std::string m_literal;
        } rows[] = {
            { "x'y''z", "CAST('x''y''''z' AS CHAR(6))" },
            { "a\\'b", "CAST('a\\''b' AS CHAR(4))" },
            { Bytes("n\0'm"), Bytes("CAST('n\0''m' AS CHAR(4))") },
            { "plain", "CAST('plain' AS CHAR(5))" },
        };
        std::vector<std::string> expected;
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_value);
            std::string buffer = row.m_value;
            SQLLEN length = static_cast<SQLLEN>(buffer.size());
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0,
                                                       &buffer[0], length, &length))) << StmtDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StmtDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StmtDiagnostic();
            expected.push_back("Start: Execute " + name + " USING " + row.m_literal);
        }
        std::vector<std::string> calls = Calls();
        ASSERT_EQ(2U + expected.size(), calls.size());
        calls.erase(calls.begin(), calls.begin() + 2);
        EXPECT_EQ(expected, calls);
    }

    TEST_F(UnixOdbcStatementTest, ParametersAreDescribedAsVarcharOfTheStringLength)
    {
        Script(R"({"regex":"LIMIT 0$","columns":["a"],"rows":[]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t WHERE a = ? AND b = ? AND c = ?"))) << StmtDiagnostic();
        SQLSMALLINT count = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLNumParams(m_stmt, &count)));
        EXPECT_EQ(3, count);
        for (SQLUSMALLINT i = 1; i <= 3; ++i)
        {
            SQLSMALLINT type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeParam(m_stmt, i, &type, &size, &digits, &nullable)))
                << StmtDiagnostic();
            EXPECT_EQ(SQL_VARCHAR, type);
            EXPECT_EQ(255U, size);
            EXPECT_EQ(SQL_NULLABLE_UNKNOWN, nullable);
        }
    }

    TEST_F(UnixOdbcStatementTest, TwoParameterSetsOnAPreparedSelectAreRefused)
    {
        Script(R"({"regex":"LIMIT 0$","columns":["a"],"rows":[]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("select a from t where a = ?"))) << StmtDiagnostic();
        SQLINTEGER values[2] = { 1, 2 };
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(2), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, values, 0, nullptr))) << StmtDiagnostic();
        ASSERT_EQ(SQL_ERROR, SQLExecute(m_stmt));
        const std::string diagnostic = StmtDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("HY000")) << diagnostic;
        EXPECT_NE(std::string::npos, diagnostic.find("Vozoro does not support batch execution of queries."))
            << diagnostic;
        EXPECT_EQ(2U, Calls().size()) << "nothing is started";
    }

    TEST_F(UnixOdbcStatementTest, CancelBetweenFetchesFailsTheNextFetch)
    {
        Script(QUERY_A);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select a from t"))) << StmtDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << StmtDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLCancel(m_stmt))) << StmtDiagnostic();
        ASSERT_EQ(SQL_ERROR, SQLFetch(m_stmt)) << "the next row is already in the page";
        EXPECT_EQ(0U, StmtDiagnostic().find("HY008")) << StmtDiagnostic();
    }

    TEST_F(UnixOdbcStatementTest, TableTypesAreTheBuiltInList)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(SQLTables(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>("")), 0,
                                            reinterpret_cast<SQLCHAR*>(const_cast<char*>("")), 0,
                                            reinterpret_cast<SQLCHAR*>(const_cast<char*>("")), 0,
                                            reinterpret_cast<SQLCHAR*>(const_cast<char*>(SQL_ALL_TABLE_TYPES)),
                                            SQL_NTS)))
            << StmtDiagnostic();
        std::vector<std::string> types;
        while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
        {
            char value[64] = {};
            SQLLEN length = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 4, SQL_C_CHAR, value, sizeof(value), &length)));
            types.push_back(value);
        }
        EXPECT_EQ((std::vector<std::string>{ "EXTERNAL_TABLE", "MANAGED_TABLE", "SYSTEM TABLE", "TABLE", "VIEW",
                                             "VIRTUAL_VIEW" }),
                  types);
    }

    TEST_F(UnixOdbcStatementTest, CatalogFunctionsWithoutRowsAnswerEmpty)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrimaryKeys(m_stmt, nullptr, 0, nullptr, 0,
                                                 reinterpret_cast<SQLCHAR*>(const_cast<char*>("t")), SQL_NTS)))
            << StmtDiagnostic();
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
        EXPECT_TRUE(Calls().empty());
    }
}

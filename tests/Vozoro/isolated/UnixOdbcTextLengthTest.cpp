// The text arguments of the connect and statement calls, through unixODBC
// against the emulator, in the three forms applications pass them: with
// SQL_NTS, with their exact length, and with a length that counts their
// terminating NUL (Qt's QODBC does so). Each form is the same text: the
// connection reads every key, up to the last one before the NUL, and the
// service gets the statement without a NUL. A NUL inside a text is refused
// (UnixOdbcStatementTest, UnixOdbcSecretsTest).

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Aws/EmulatorJournal.h"
#include "ScratchFolder.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "Vozoro/TQStatementJournal.h"

namespace
{
    enum class Form
    {
        NTS,
        EXACT,
        WITH_TERMINATOR
    };

    const char* Name(Form in_form)
    {
        switch (in_form)
        {
            case Form::NTS:
                return "SQL_NTS";
            case Form::EXACT:
                return "exact length";
            case Form::WITH_TERMINATOR:
                return "length + 1";
        }
        return "";
    }

    const Form FORMS[] = { Form::NTS, Form::EXACT, Form::WITH_TERMINATOR };

    // A text with its terminator in narrow and wide units, and its length
    // argument in a form.
    struct Text
    {
        explicit Text(const std::string& in_text) :
            m_narrow(in_text.begin(), in_text.end()), m_wide(in_text.begin(), in_text.end())
        {
            m_narrow.push_back(0);
            m_wide.push_back(0);
        }

        SQLINTEGER Length(Form in_form) const
        {
            const SQLINTEGER characters = static_cast<SQLINTEGER>(m_narrow.size() - 1);
            switch (in_form)
            {
                case Form::NTS:
                    return SQL_NTS;
                case Form::EXACT:
                    return characters;
                case Form::WITH_TERMINATOR:
                    return characters + 1;
            }
            return SQL_NTS;
        }

        SQLSMALLINT ShortLength(Form in_form) const { return static_cast<SQLSMALLINT>(Length(in_form)); }

        std::vector<SQLCHAR> m_narrow;
        std::vector<SQLWCHAR> m_wide;
    };

    // The schema every connection names last, which the service gets as the
    // database of each query.
    const char* const SCHEMA = "textlen";

    class UnixOdbcTextLengthTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override { return "ConnectionTest=0;LogLevel=0;UseResultsetStreaming=0;"; }

        // A DSN with the same keys, in a throw-away odbc.ini read through
        // ODBCSYSINI and ODBCINI, for SQLConnect. One folder for the whole
        // program: unixODBC keeps what it read of the ini files for the
        // process, so a folder of each test's own made SQLConnect by the DSN
        // fail with IM002 once another test had read an earlier one.
        static void SetUpTestSuite()
        {
            s_folder = new VireoTest::ScratchFolder("vireo-tq-textlen");
            const std::string& folder = s_folder->Path();
            ASSERT_FALSE(folder.empty());
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            std::ofstream(folder + "/odbcinst.ini") << "[TextLength]\nDriver=" << DriverLibraryHelpers::DriverPath()
                                                    << "\n";
            std::ofstream(folder + "/odbc.ini")
                << "[TextLengthDsn]\nDriver=TextLength\nAwsRegion=" << VireoTest::EmulatorRegion
                << "\nEndpointOverride=127.0.0.1:" << emulator.Port("api") << "\nTrustedCerts=" << emulator.CaFile()
                << "\nConnectionTest=0\nLogLevel=0\nUseResultsetStreaming=0\nSchema=" << SCHEMA << "\n";
            ASSERT_EQ(0, setenv("ODBCSYSINI", folder.c_str(), 1));
            ASSERT_EQ(0, setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1));
        }

        static void TearDownTestSuite()
        {
            unsetenv("ODBCINI");
            unsetenv("ODBCSYSINI");
            delete s_folder;
            s_folder = nullptr;
        }

        void SetUp() override
        {
            ASSERT_NE(nullptr, s_folder);
            ASSERT_FALSE(s_folder->Path().empty());
            UnixOdbcStatementFixture::SetUp();
        }

        std::vector<std::string> Calls() { return VozoroTestHelpers::StatementCalls(Emulator()); }

        // The database of the one query started, "" without one.
        std::string StartedDatabase()
        {
            const rapidjson::Document journal = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution");
            const auto& entries = journal["entries"];
            if (1 != entries.Size())
            {
                ADD_FAILURE() << entries.Size() << " queries started";
                return "";
            }
            rapidjson::Document body;
            body.Parse(entries[0]["body"].GetString());
            if (body.HasParseError() || !body.HasMember("QueryExecutionContext") ||
                !body["QueryExecutionContext"].HasMember("Database"))
            {
                ADD_FAILURE() << entries[0]["body"].GetString();
                return "";
            }
            return body["QueryExecutionContext"]["Database"].GetString();
        }

        static VireoTest::ScratchFolder* s_folder;
    };

    VireoTest::ScratchFolder* UnixOdbcTextLengthTest::s_folder = nullptr;

    TEST_F(UnixOdbcTextLengthTest, ConnectTakesTheTextInEveryForm)
    {
        enum class Call
        {
            DRIVER_CONNECT,
            DRIVER_CONNECT_W,
            CONNECT,
            CONNECT_W
        };
        const struct
        {
            const char* m_name;
            Call m_call;
        } calls[] = {
            { "SQLDriverConnect", Call::DRIVER_CONNECT },
            { "SQLDriverConnectW", Call::DRIVER_CONNECT_W },
            { "SQLConnect", Call::CONNECT },
            { "SQLConnectW", Call::CONNECT_W },
        };
        // The schema ends the string: a text cut short, or read with its
        // NUL, would not give it to the service.
        const Text connection(ConnectionText(ConnectionKeys()) + "Schema=" + SCHEMA);
        const Text dsn("TextLengthDsn");
        const Text user(VireoTest::EmulatorKeyId);
        const Text password(VireoTest::EmulatorSecret);
        for (const auto& call : calls)
        {
            for (const Form form : FORMS)
            {
                SCOPED_TRACE(std::string(call.m_name) + ", " + Name(form));
                SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
                m_stmt = SQL_NULL_HSTMT;
                SQLDisconnect(m_dbc);
                Text in = connection;
                Text name = dsn;
                Text uid = user;
                Text pwd = password;
                SQLRETURN rc = SQL_ERROR;
                switch (call.m_call)
                {
                    case Call::DRIVER_CONNECT:
                        rc = SQLDriverConnect(m_dbc, nullptr, in.m_narrow.data(), in.ShortLength(form), nullptr, 0,
                                              nullptr, SQL_DRIVER_NOPROMPT);
                        break;
                    case Call::DRIVER_CONNECT_W:
                        rc = SQLDriverConnectW(m_dbc, nullptr, in.m_wide.data(), in.ShortLength(form), nullptr, 0,
                                               nullptr, SQL_DRIVER_NOPROMPT);
                        break;
                    case Call::CONNECT:
                        rc = SQLConnect(m_dbc, name.m_narrow.data(), name.ShortLength(form), uid.m_narrow.data(),
                                        uid.ShortLength(form), pwd.m_narrow.data(), pwd.ShortLength(form));
                        break;
                    case Call::CONNECT_W:
                        rc = SQLConnectW(m_dbc, name.m_wide.data(), name.ShortLength(form), uid.m_wide.data(),
                                         uid.ShortLength(form), pwd.m_wide.data(), pwd.ShortLength(form));
                        break;
                }
                ASSERT_TRUE(SQL_SUCCEEDED(rc)) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
                ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)));
                std::string error;
                ASSERT_TRUE(Emulator().Reset(error)) << error;
                // The emulator checks the request's signature: the key and
                // the secret arrived whole.
                ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT 1 AS a"))) << StatementDiagnostic();
                EXPECT_EQ(SCHEMA, StartedDatabase());
            }
        }
    }

    TEST_F(UnixOdbcTextLengthTest, StatementCallsTakeTheTextInEveryForm)
    {
        enum class Call
        {
            EXEC_DIRECT,
            EXEC_DIRECT_W,
            PREPARE,
            PREPARE_W
        };
        const struct
        {
            const char* m_name;
            Call m_call;
            const char* m_sent;
        } calls[] = {
            { "SQLExecDirect", Call::EXEC_DIRECT, "SELECT 1 AS a" },
            { "SQLExecDirectW", Call::EXEC_DIRECT_W, "SELECT 1 AS a" },
            { "SQLPrepare", Call::PREPARE, "SELECT * FROM (SELECT 1 AS a) T LIMIT 0" },
            { "SQLPrepareW", Call::PREPARE_W, "SELECT * FROM (SELECT 1 AS a) T LIMIT 0" },
        };
        for (const auto& call : calls)
        {
            for (const Form form : FORMS)
            {
                SCOPED_TRACE(std::string(call.m_name) + ", " + Name(form));
                std::string error;
                ASSERT_TRUE(Emulator().Reset(error)) << error;
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                Text text("SELECT 1 AS a");
                SQLRETURN rc = SQL_ERROR;
                switch (call.m_call)
                {
                    case Call::EXEC_DIRECT:
                        rc = SQLExecDirect(m_stmt, text.m_narrow.data(), text.Length(form));
                        break;
                    case Call::EXEC_DIRECT_W:
                        rc = SQLExecDirectW(m_stmt, text.m_wide.data(), text.Length(form));
                        break;
                    case Call::PREPARE:
                        rc = SQLPrepare(m_stmt, text.m_narrow.data(), text.Length(form));
                        break;
                    case Call::PREPARE_W:
                        rc = SQLPrepareW(m_stmt, text.m_wide.data(), text.Length(form));
                        break;
                }
                EXPECT_TRUE(SQL_SUCCEEDED(rc)) << StatementDiagnostic();
                EXPECT_EQ((std::vector<std::string>{ std::string("Start: ") + call.m_sent }), Calls());
            }
        }
    }
}

// Service errors in, driver errors out: SQLSTATE, key and the exact text.

#include <gtest/gtest.h>

#include <aws/glue/GlueErrors.h>
#include <aws/vozoro/VozoroErrors.h>
#include <aws/vozorostreaming/VozoroStreamingErrors.h>

#include <string>

#include "RUR/ErrorExpectations.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
using Aws::Http::HttpResponseCode;
using RURTestHelpers::ExpectError;
using VozoroTestHelpers::BaseSettings;

namespace
{
    // Feeds service errors into TQClient's throwing and logging calls and checks the driver error
    // that comes out: SQLSTATE, component, message key and parameters. SetUp connects once so that
    // a client exists; a test then sets m_isConnected in the shared settings by hand, because the
    // same service error gives another SQLSTATE while connecting than on an open connection. The
    // context carries an execution id, which ends up in the text when the context is passed along.
    // Authentication failures while connecting also reset the client on the Vozoro path, so the
    // test for them connects again for each error type.
    class TQClientErrorsTest : public VozoroTestHelpers::VozoroConnectionTest
    {
    protected:
        void SetUp() override
        {
            // Must come first in each test: Client() dereferences what the connection returns, and
            // the connect is what builds it.
            Connect(BaseSettings());
            m_context.m_queryExecutionId = "exec-1";
        }

        // Asks the connection again on each call instead of keeping a reference, since some tests
        // connect a second time and must then reach the client of that connect.
        TQClient& Client() { return *m_connection->GetClient(); }

        TQExecutionContext m_context;
    };

    // One service error and what it should become. Two tests share the type but read it
    // differently: GlueErrors leaves m_withContext unread and passes no context.
    struct ErrorRow
    {
        const char* m_name;
        // Cast to the service's error enum at the call, so a row can use a number without naming
        // its constant. 0 is left out of the text.
        int m_type;
        // The HTTP status, or -1 when no request got an answer; -1 is left out of the text as
        // well.
        int m_code;
        const char* m_exceptionName;
        const char* m_message;
        bool m_withContext;
        bool m_connected;
        const char* m_state;
        // The complete error text in the Vozoro test, but the expected message key in the Glue
        // test.
        const char* m_text;
    };

    TEST_F(TQClientErrorsTest, VozoroErrorsTextAndState)
    {
        // The text is built from parts joined by ", ", and a part without a value disappears
        // together with its label. Type 12, code 503, name X and message m give all four; type 0,
        // code -1 and an empty name leave just "Error Message: only".
        const ErrorRow rows[] = {
            { "every part", 12, 503, "X", "m", false, true, "HY000",
              "Vozoro Error No: 12, HTTP Response Code: 503, Exception Name: X, Error Message: m" },
            { "type 0, no request, no name", 0, -1, "", "only", false, true, "HY000", "Error Message: only" },
            { "with a context", 12, 400, "", "bad", true, true, "HY000",
              "Vozoro Error No: 12, HTTP Response Code: 400, Error Message: bad [Execution ID: exec-1]" },
            { "syntax error in any case, even while connecting", 21, 400, "", "syntax_error: line 1", false, false,
              "42000", "Vozoro Error No: 21, HTTP Response Code: 400, Error Message: syntax_error: line 1" },
            { "authentication failure on an open connection", 21, 403, "", "sig", false, true, "HY000",
              "Vozoro Error No: 21, HTTP Response Code: 403, Error Message: sig" },
            { "another type while connecting", 12, 503, "", "busy", false, false, "HY000",
              "Vozoro Error No: 12, HTTP Response Code: 503, Error Message: busy" },
            { "no answer while connecting", 99, -1, "", "down", false, false, "08001",
              "Vozoro Error No: 99, Error Message: down" },
            { "no answer on an open connection", 99, -1, "", "down", true, true, "08S01",
              "Vozoro Error No: 99, Error Message: down [Execution ID: exec-1]" },
            { "text outside ASCII", 12, 500, "", "caf\xc3\xa9", false, true, "HY000",
              "Vozoro Error No: 12, HTTP Response Code: 500, Error Message: caf\xc3\xa9" },
        };
        for (const ErrorRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // SetUp has already connected, so false here puts the client back in the state it sees
            // during a connect. Type 99 with code -1 then gives 08001 instead of 08S01.
            Settings().m_isConnected = row.m_connected;
            ExpectError(
                [&] {
                    Client().ThrowVozoroClientError(static_cast<Aws::Vozoro::VozoroErrors>(row.m_type),
                                                    static_cast<HttpResponseCode>(row.m_code), row.m_exceptionName,
                                                    row.m_message, row.m_withContext ? &m_context : nullptr);
                },
                { row.m_state, 101, "TQVozoroClientError", { row.m_text } });
            // The rows share one client, so none may reset it. Type 21 does occur while
            // connecting, but its syntax_error text makes it 42000 and not an authentication
            // failure.
            EXPECT_FALSE(Client().IsReset());
        }
        // A context whose query the service never started names no id.
        m_context.m_queryExecutionId.clear();
        ExpectError(
            [&] {
                Client().ThrowVozoroClientError(static_cast<Aws::Vozoro::VozoroErrors>(12), HttpResponseCode(400), "",
                                                "refused", &m_context);
            },
            { "HY000", 101, "TQVozoroClientError",
              { "Vozoro Error No: 12, HTTP Response Code: 400, Error Message: refused" } });
        // The streaming instance has the same body.
        ExpectError(
            [&] {
                Client().ThrowVozoroClientError(static_cast<Aws::VozoroStreaming::VozoroStreamingErrors>(12),
                                                HttpResponseCode(503), "X", "m", nullptr);
            },
            { "HY000", 101, "TQVozoroClientError",
              { "Vozoro Error No: 12, HTTP Response Code: 503, Exception Name: X, Error Message: m" } });
    }

    TEST_F(TQClientErrorsTest, AuthenticationFailuresWhileConnectingResetTheClient)
    {
        // The same numbers appear in the Glue rows below with their meaning, such as 8 for a
        // missing token and 17 for an unknown key.
        for (int type : { 0, 8, 17, 21, 22, 23 })
        {
            SCOPED_TRACE(type);
            // The pass before has reset its client, so each type needs a new connect.
            Connect(BaseSettings());
            Settings().m_isConnected = false;
            // Counted after the connect and before the error, so the difference seen below is this
            // client's own share.
            const int users = TQClient::GetSdkUserCount();
            ExpectError(
                [&] {
                    Client().ThrowVozoroClientError(static_cast<Aws::Vozoro::VozoroErrors>(type),
                                                    HttpResponseCode(403), "", "denied", nullptr);
                },
                { "28000", 101, "TQVozoroClientError",
                  { (0 == type ? std::string() : "Vozoro Error No: " + std::to_string(type) + ", ") +
                    "HTTP Response Code: 403, Error Message: denied" } });
            // The client object outlives its reset and can still be asked; what it gives up is its
            // use of the SDK, which lowers the count by one.
            EXPECT_TRUE(Client().IsReset());
            EXPECT_EQ(users - 1, TQClient::GetSdkUserCount());
        }
    }

    TEST_F(TQClientErrorsTest, GlueErrors)
    {
        const ErrorRow rows[] = {
            { "signature while connecting", 21, 403, "", "sig", false, false, "28000", "TQGlueClientError" },
            { "signature when connected", 22, 403, "", "sig", false, true, "HY000", "TQGlueClientError" },
            { "key id while connecting", 23, 403, "", "sig", false, false, "28000", "TQGlueClientError" },
            { "incomplete signature while connecting", 0, 403, "", "sig", false, false, "28000",
              "TQGlueClientError" },
            { "token missing while connecting", 8, 403, "", "sig", false, false, "28000", "TQGlueClientError" },
            { "unknown key while connecting", 17, 403, "", "sig", false, false, "28000", "TQGlueClientError" },
            { "unknown key when connected", 17, 403, "", "sig", false, true, "HY000", "TQGlueClientError" },
            { "network while connecting", 99, -1, "", "net", false, false, "08001", "TQGlueClientNotAvailableError" },
            { "network when connected", 99, -1, "", "net", false, true, "08S01", "TQGlueClientNotAvailableError" },
            { "anything else", 130, 500, "", "x", false, false, "HY000", "TQGlueClientError" },
        };
        for (const ErrorRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            Settings().m_isConnected = row.m_connected;
            std::string text;
            // The expected text comes from the driver's own builder, so this test pins the state
            // and the key, while the literal texts are pinned in the Vozoro test.
            TQClient::CreateErrorMessage(row.m_type, row.m_code, row.m_exceptionName, row.m_message, text);
            ExpectError(
                [&] {
                    Client().ThrowGlueClientError(static_cast<Aws::Glue::GlueErrors>(row.m_type),
                                                  static_cast<HttpResponseCode>(row.m_code), row.m_exceptionName,
                                                  row.m_message, nullptr);
                },
                { row.m_state, 101, row.m_text, { text } });
            EXPECT_FALSE(Client().IsReset()) << "the Glue path never resets";
        }
    }

    TEST_F(TQClientErrorsTest, GlueErrorLogLine)
    {
        // Connects again at log level 5 before the call, as the line is looked up in the log text.
        // LogGlueClientError returns normally, so no error is expected around it.
        Connect(BaseSettings(), "5");
        Client().LogGlueClientError(static_cast<Aws::Glue::GlueErrors>(12), HttpResponseCode(500), "E", "m",
                                    "GetDatabases");
        EXPECT_NE(std::string::npos,
                  LogText().find("Error occur while calling Glue API GetDatabases. Error detail: Vozoro Error No: 12, "
                                 "HTTP Response Code: 500, Exception Name: E, Error Message: m"))
            << LogText();
    }
}

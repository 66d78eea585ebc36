#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <aws/core/client/CallDeadline.h>

#include <chrono>
#include <memory>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DriverIamSupport/WEBServer.h"
#include "LoopbackPort.h"
#include "RecordingLogger.h"
#include "Support/ILogger.h"
#include "Support/vireo_string.h"
#include "support/BoundTimer.h"
#include "support/Watchdog.h"

// Named, not anonymous: the unity build merges this file with its neighbours.
namespace WEBServerTestHelpers
{
    using RecordingLogger = IamTestSupport::RecordingLogger;

    constexpr std::size_t SUCCESS_PAGE_BYTES = 397;
    constexpr std::size_t FAILURE_PAGE_BYTES = 202;

    bool WaitUntilListening(const WEBServer& in_server)
    {
        // As the plug-ins do: every 100 ms for at most 10 s.
        for (int i = 0; i < 100; ++i)
        {
            if (in_server.IsListening())
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // A loopback client socket connected to in_port; -1 when refused.
    int Connect(std::int32_t in_port)
    {
        const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address;
        std::memset(&address, 0, sizeof(address));
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(in_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (0 != connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)))
        {
            close(descriptor);
            return -1;
        }
        // Never hang the test on a listener that does not answer.
        timeval limit = { 20, 0 };
        setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        return descriptor;
    }

    // Everything the listener sends before it closes the connection.
    std::string ReadUntilClosed(int in_descriptor)
    {
        std::string reply;
        char buffer[4096];
        ssize_t count;
        while ((count = recv(in_descriptor, buffer, sizeof(buffer), 0)) > 0)
        {
            reply.append(buffer, static_cast<std::size_t>(count));
        }
        close(in_descriptor);
        return reply;
    }

    // Sends the raw bytes, then reads the reply until the listener closes.
    std::string Exchange(std::int32_t in_port, const std::string& in_request)
    {
        const int descriptor = Connect(in_port);
        if (-1 == descriptor)
        {
            return "<refused>";
        }
        send(descriptor, in_request.data(), in_request.size(), MSG_NOSIGNAL);
        return ReadUntilClosed(descriptor);
    }

    // A form post as a browser sends it; in_extraHeaders end with CR LF each.
    std::string Post(const std::string& in_body, const std::string& in_extraHeaders = "")
    {
        return "POST /vozoro HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n"
               "Content-Length: " + std::to_string(in_body.size()) + "\r\n" + in_extraHeaders + "\r\n" + in_body;
    }

    // Checks a reply page against its own head: status line, the announced
    // body length and the total size.
    void ExpectPage(const std::string& in_reply, const char* in_statusLine, std::size_t in_size)
    {
        EXPECT_EQ(in_size, in_reply.size()) << in_reply;
        EXPECT_EQ(0u, in_reply.find(std::string(in_statusLine) + "\r\n")) << in_reply;
        const std::size_t headEnd = in_reply.find("\r\n\r\n");
        ASSERT_NE(std::string::npos, headEnd) << in_reply;
        const std::string body = in_reply.substr(headEnd + 4);
        EXPECT_NE(std::string::npos, in_reply.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"));
        EXPECT_NE(std::string::npos, in_reply.find("\r\nConnection: close\r\n"));
        EXPECT_NE(std::string::npos, in_reply.find("\r\nContent-Type: text/html; charset=utf-8\r\n"));
        // Every head line ends with CR LF: no bare LF before the body.
        for (std::size_t i = 0; i < headEnd; ++i)
        {
            if ('\n' == in_reply[i])
            {
                EXPECT_EQ('\r', in_reply[i - 1]) << "at " << i;
            }
        }
    }

    void ExpectFailurePage(const std::string& in_reply)
    {
        ExpectPage(in_reply, "HTTP/1.1 400 Bad Request", FAILURE_PAGE_BYTES);
    }

    void ExpectSuccessPage(const std::string& in_reply)
    {
        ExpectPage(in_reply, "HTTP/1.1 200 OK", SUCCESS_PAGE_BYTES);
    }

    struct RefusedRequest
    {
        const char* m_name;
        std::string m_request;
    };

// One listener serves the whole table: each failure page must leave it
// waiting, and only the last, acceptable post ends the wait.
TEST(WEBServerTest, RefusedRequestsKeepTheListenerWaiting)
{
    RecordingLogger logger;
    WEBServer server(&logger, "xyz", "0", "120");
    server.LaunchServer();
    ASSERT_TRUE(WaitUntilListening(server));
    const std::int32_t port = server.GetListenPort();
    ASSERT_GT(port, 0);

    const std::string good = "code=abc&state=xyz";
    const RefusedRequest rows[] = {
        { "GET", "GET /vozoro HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" },
        { "query string", "POST /vozoro?code=abc&state=xyz HTTP/1.1\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 18\r\n\r\n" + good },
        { "HTTP/1.0", "POST /vozoro HTTP/1.0\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "Content-Length: 18\r\n\r\n" + good },
        { "lower-case header name", "POST /vozoro HTTP/1.1\r\ncontent-type: application/x-www-form-urlencoded\r\n"
                                    "Content-Length: 18\r\n\r\n" + good },
        { "charset parameter", "POST /vozoro HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded; "
                               "charset=UTF-8\r\nContent-Length: 18\r\n\r\n" + good },
        { "bare LF", "POST /vozoro HTTP/1.1\nContent-Type: application/x-www-form-urlencoded\n"
                     "Content-Length: 18\n\n" + good },
        { "length one short", "POST /vozoro HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                              "Content-Length: 17\r\n\r\n" + good },
        { "length one long", "POST /vozoro HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: 19\r\n\r\n" + good },
        { "piece without =", Post("code=abc&state=xyz&flag") },
        { "header without colon", "POST /vozoro HTTP/1.1\r\nNoColonHere\r\n\r\n" },
        { "headers past 8192 bytes", "POST /vozoro HTTP/1.1\r\nX-Big: " + std::string(8200, 'a') + "\r\n\r\n" },
        { "state mismatch", Post("code=abc&state=xy") },
        { "no code", Post("state=xyz") },
        { "code without state", Post("code=abc") },
        { "state in another letter case", Post("code=abc&state=XYZ") },
        { "SAML response without a login host", Post("SAMLResponse=abc") },
    };
    for (const RefusedRequest& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ExpectFailurePage(Exchange(port, row.m_request));
        EXPECT_TRUE(server.IsListening());
    }

    // Cut off in mid-headers: a fresh parser must serve the next post.
    ExpectFailurePage(Exchange(port, "POST /vozoro HTTP/1.1\r\nContent-Type: applic"));
    // The first value of a repeated field counts.
    ExpectSuccessPage(Exchange(port, Post(good + "&code=other")));
    server.Join();
    EXPECT_EQ("abc", server.GetCode());
    EXPECT_EQ("", server.GetSamlResponse());
    EXPECT_FALSE(server.IsTimeout());
    EXPECT_EQ("<refused>", Exchange(port, Post(good))) << "closed once the wait ended";

    EXPECT_FALSE(logger.Lines("request line: POST /vozoro HTTP/1.1").empty());
    EXPECT_TRUE(logger.Lines("&code=other").empty()) << "the body line is never logged";
}

// The listener logs each line of a request but the body: the user part of a
// URL in one shows masked, as every log masks it, and the value of a header
// that carries a secret not at all (a browser sends the loopback listener
// the cookies of every local page, whatever its port).
TEST(WEBServerTest, LoggedRequestLinesHoldNoSecret)
{
    RecordingLogger logger;
    WEBServer server(&logger, "xyz", "0", "120");
    server.LaunchServer();
    ASSERT_TRUE(WaitUntilListening(server));
    const std::string headers = "Origin: https://Qz7user:Kq9pass@idp.example\r\n"
                                "Referer: https://Vv3user@idp.example/login?a=b\r\n"
                                "Cookie: sid=Ww5cookie\r\ncookie: more=Ww5cookie\r\n"
                                "Authorization: Basic Xc8auth\r\nProxy-Authorization: Basic Xc8auth\r\n"
                                // A local page can send any byte, in a name as in a value.
                                "X-\x1b]0;Named\x07: v\x1b[2J\r\n";
    ExpectSuccessPage(Exchange(server.GetListenPort(), Post("code=abc&state=xyz", headers)));
    server.Join();
    for (const char* fragment : { "Qz7user", "Kq9pass", "Vv3user", "Ww5cookie", "Xc8auth" })
    {
        EXPECT_TRUE(logger.Lines(fragment).empty()) << fragment;
    }
    for (const char* shown : { "request line: Origin: https://****@idp.example", "request line: Cookie: *****",
                               "request line: cookie: *****", "request line: Authorization: *****",
                               "request line: Referer: https://****@idp.example/login?a=b",
                               "request line: Host: 127.0.0.1",
                               "request line: X-\\x1b]0;Named\\x07: v\\x1b[2J\\x0d" })
    {
        EXPECT_EQ(1u, logger.Lines(shown).size()) << shown;
    }
    EXPECT_TRUE(logger.Lines("\x1b").empty()) << "no control character reaches the log raw";
}

TEST(WEBServerTest, SamlResponseOnlyFromAnAllowedOrigin)
{
    RecordingLogger logger;
    WEBServer server(&logger, "xyz", "0", "120");
    server.SetLoginHost("idp.example.com");
    server.LaunchServer();
    ASSERT_TRUE(WaitUntilListening(server));
    const std::int32_t port = server.GetListenPort();

    const std::string saml = "SAMLResponse=PHNhbWw%2BYSBi%3D%3D&RelayState=x+y";
    const RefusedRequest rows[] = {
        { "foreign origin", Post(saml, "Origin: https://evil.example.net\r\n") },
        { "login host as a suffix", Post(saml, "Origin: https://idp.example.com.evil.net\r\n") },
        { "origin without scheme", Post(saml, "Origin: idp.example.com\r\n") },
        { "form without SAMLResponse", Post("RelayState=x&SAMLResponses=y", "Origin: https://idp.example.com\r\n") },
    };
    for (const RefusedRequest& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ExpectFailurePage(Exchange(port, row.m_request));
    }
    ExpectSuccessPage(Exchange(port, Post(saml + "&SAMLResponse=second", "Origin: null\r\n")));
    server.Join();
    EXPECT_EQ("PHNhbWw%2BYSBi%3D%3D", server.GetSamlResponse()) << "kept percent-encoded, first value";
    EXPECT_EQ("", server.GetCode());
    EXPECT_TRUE(logger.Lines("PHNhbWw").empty()) << "the SAML response is never logged";
}

TEST(WEBServerTest, LoginHostOriginIsAcceptedInAnyCase)
{
    WEBServer server(nullptr, "xyz", "0", "120");
    server.SetLoginHost("idp.example.com");
    server.LaunchServer();
    ASSERT_TRUE(WaitUntilListening(server));
    ExpectSuccessPage(Exchange(server.GetListenPort(), Post("SAMLResponse=abc", "Origin: https://IDP.Example.com:8443\r\n")));
    server.Join();
    EXPECT_EQ("abc", server.GetSamlResponse());
}

// A post from a page with no origin of its own: no "Origin" header at all.
TEST(WEBServerTest, SamlResponseWithoutOriginIsAccepted)
{
    WEBServer server(nullptr, "xyz", "0", "120");
    server.SetLoginHost("idp.example.com");
    server.LaunchServer();
    ASSERT_TRUE(WaitUntilListening(server));
    ExpectSuccessPage(Exchange(server.GetListenPort(), Post("SAMLResponse=a%0D%0Ab")));
    server.Join();
    EXPECT_EQ("a%0D%0Ab", server.GetSamlResponse());
    EXPECT_FALSE(server.IsTimeout());
}

TEST(WEBServerTest, TimeOutsAndSilentConnections)
{
    {
        SCOPED_TRACE("time-out 0 ends at once");
        const VireoTest::Watchdog watchdog("a wait with a time-out of 0", VireoTest::BOUND_MARGIN);
        WEBServer server(nullptr, "xyz", "0", "0");
        const VireoTest::BoundTimer timer;
        server.LaunchServer();
        server.Join();
        EXPECT_TRUE(timer.Within(std::chrono::milliseconds(900)));
        EXPECT_TRUE(server.IsTimeout());
        EXPECT_EQ("", server.GetCode());
    }
    {
        SCOPED_TRACE("a silent connection gets no reply and counts");
        const VireoTest::Watchdog watchdog("a wait with a time-out of 2 s", std::chrono::seconds(2) + VireoTest::BOUND_MARGIN);
        WEBServer server(nullptr, "xyz", "0", "2");
        server.LaunchServer();
        ASSERT_TRUE(WaitUntilListening(server));
        const int descriptor = Connect(server.GetListenPort());
        ASSERT_NE(-1, descriptor);
        EXPECT_EQ("", ReadUntilClosed(descriptor));
        server.Join();
        EXPECT_FALSE(server.IsTimeout());
        EXPECT_EQ("", server.GetCode());
    }
}

// The connect's deadline ends the wait before the time-out; once lifted it
// no longer does.
TEST(WEBServerTest, TheConnectsDeadlineEndsTheWait)
{
    const auto deadline = std::make_shared<Aws::Client::CallDeadline>(std::chrono::steady_clock::now() +
                                                                      std::chrono::milliseconds(300));
    WEBServer server(nullptr, "xyz", "0", "120");
    server.SetDeadline(deadline);
    const VireoTest::Watchdog watchdog("the waits under a deadline", std::chrono::seconds(1) + VireoTest::BOUND_MARGIN);
    const VireoTest::BoundTimer timer;
    server.LaunchServer();
    server.Join();
    const auto waited = timer.Elapsed();
    EXPECT_LE(std::chrono::milliseconds(250), waited);
    EXPECT_TRUE(timer.Within(std::chrono::milliseconds(1000), waited));
    EXPECT_TRUE(server.IsTimeout());

    deadline->Disarm();
    WEBServer lifted(nullptr, "xyz", "0", "1");
    lifted.SetDeadline(deadline);
    const auto liftedStart = std::chrono::steady_clock::now();
    lifted.LaunchServer();
    lifted.Join();
    EXPECT_LE(std::chrono::milliseconds(900), std::chrono::steady_clock::now() - liftedStart)
        << "the time-out of 1 s applies";
}

TEST(WEBServerTest, PortAlreadyTakenNeverListens)
{
    const IamTestSupport::LoopbackPort taken;
    const std::string port = taken.Port();
    ASSERT_NE("", port);

    RecordingLogger logger;
    const VireoTest::Watchdog watchdog("a wait on a taken port", std::chrono::seconds(5) + VireoTest::BOUND_MARGIN);
    WEBServer server(&logger, "xyz", port, "5");
    EXPECT_EQ("", server.GetListenFailure());
    server.LaunchServer();
    server.Join();
    EXPECT_FALSE(server.IsListening());
    EXPECT_TRUE(server.HasFailedToListen());
    EXPECT_EQ("Can not start listening on port: " + port + " (Address already in use)", server.GetListenFailure());
    EXPECT_TRUE(server.IsTimeout());
    EXPECT_EQ(1u, logger.Lines("LogWarning:Can not start listening on port: " + port).size());
    EXPECT_EQ(1u, logger.Lines("LogWarning:Listener port " + port +
                               " could not be bound; the browser sign-in cannot receive the identity provider's "
                               "answer.").size());
}

TEST(WEBServerTest, TimeOutTextFollowsStoi)
{
    EXPECT_THROW(WEBServer(nullptr, "s", "0", "soon"), std::invalid_argument);
    EXPECT_THROW(WEBServer(nullptr, "s", "0", "99999999999"), std::out_of_range);
    // Leading blanks and trailing text as std::stoi takes them: " 0s" is 0.
    const VireoTest::Watchdog watchdog("a wait with a time-out of 0", VireoTest::BOUND_MARGIN);
    WEBServer server(nullptr, "s", "0", " 0s");
    server.LaunchServer();
    server.Join();
    EXPECT_TRUE(server.IsTimeout());
}

// An owner that fails after LaunchServer still gets a clean end: the listener
// joins its thread rather than end the process.
TEST(WEBServerTest, OwnerFailureAfterLaunchJoins)
{
    std::int32_t port = 0;
    try
    {
        WEBServer server(nullptr, "xyz", "0", "1");
        server.LaunchServer();
        ASSERT_TRUE(WaitUntilListening(server));
        port = server.GetListenPort();
        throw std::runtime_error("the browser could not be opened");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ("<refused>", Exchange(port, Post("code=abc&state=xyz")));
}
}

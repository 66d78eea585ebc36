/*
 * Drives the curl client through real requests to a local emulator, then checks the shared helpers
 * that build bodies and configurations without any server. In the emulator tests a request goes to
 * the echo path, the reply comes back as JSON describing that request, and the test compares the
 * two. Failures are turned into text by ConnectionErrorText, so a test can compare messages
 * instead of catching exceptions. Cookies live in the client object, so whether a test reuses one
 * client or builds a second is part of what it checks. Tests about limits and refused headers
 * build their own configuration, because they vary fields that the fixture's Client() fixes.
 */
#include <gtest/gtest.h>

#include <aws/core/client/CallDeadline.h>
#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <rapidjson/document.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"
#include "ConnectionErrorText.h"
#include "DriverIamSupport/IAMCurlHttpClient.h"
#include "LoopbackPort.h"
#include "Support/ErrorException.h"
#include "VozoroEmulator.h"
#include "support/Watchdog.h"

using namespace Vireo::DriverIamSupport;
using Aws::Http::HttpMethod;
using Vireo::Support::ErrorException;

namespace
{
    using FormFields = std::map<std::string, std::string>;

    // The client against the emulator's echo path, which answers with what
    // the request carried.
    class IAMCurlHttpClientTest : public VireoTest::EmulatorTest
    {
    protected:
        // Each call builds a separate client, so cookies are shared only where a test keeps the
        // object. The emulator's CA file is what lets its certificate pass verification. Redirects
        // are switched on here, which the redirect test depends on.
        IAMCurlHttpClient Client(bool in_verify = true)
        {
            HttpClientConfig config;
            config.caFile = Emulator().CaFile();
            config.verifySSL = in_verify;
            config.followRedirects = 1;
            config.connectTimeoutMs = 1000;
            config.requestTimeoutMs = 15000;
            return IAMCurlHttpClient(config);
        }

        // The query is appended as it stands, so a value with reserved characters must be
        // percent-encoded by the caller. Echo("status=201") gives the listener's URL plus
        // "/echo?status=201"; an empty query adds no question mark.
        std::string Echo(const std::string& in_query = "", const std::string& in_listener = "sts")
        {
            return Emulator().Url(in_listener) + "/echo" + (in_query.empty() ? "" : "?" + in_query);
        }

        // Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. A reply
        // that is not a JSON object is recorded together with its text. The document is returned
        // by value, since a rapidjson Document can be moved but not copied.
        static rapidjson::Document Parsed(const HttpResponse& in_response)
        {
            rapidjson::Document echoed;
            echoed.Parse(in_response.m_body.c_str());
            EXPECT_TRUE(echoed.IsObject()) << in_response.m_body;
            return echoed;
        }

        // A header the request did not carry comes back as the text "<absent>", which tells it
        // apart from one sent with an empty value.
        static std::string Header(const rapidjson::Document& in_echoed, const char* in_name)
        {
            return VireoTest::Header(in_echoed, in_name);
        }
    };
}

TEST_F(IAMCurlHttpClientTest, PostThenGetCarryTheirOwnBodyAndHeaders)
{
    // Both requests go through one client on purpose: a body, header or method left over from the
    // POST would show up in the GET's echo.
    const IAMCurlHttpClient client = Client();
    // The body already holds an escape and a plus sign. It has to arrive byte for byte, so
    // encoding it a second time, for example %40 into %2540, would fail the comparison.
    const std::string body = "user=a%40b&pass=x+y";
    const HttpResponse posted = client.MakeHttpRequest(
        Echo(), HttpMethod::HTTP_POST, { { "Content-Type", "application/x-www-form-urlencoded" }, { "X-A", "1" } },
        body);
    EXPECT_EQ(200, posted.m_responseCode);
    // The header text starts with the status line, so it is the raw block of the response and not
    // a list of parsed fields.
    EXPECT_EQ(0u, posted.m_header.find("HTTP/1.")) << posted.m_header;
    const rapidjson::Document postEcho = Parsed(posted);
    EXPECT_STREQ("POST", postEcho["method"].GetString());
    EXPECT_EQ(body, postEcho["body"].GetString());
    EXPECT_EQ("application/x-www-form-urlencoded", Header(postEcho, "Content-Type"));
    EXPECT_EQ("1", Header(postEcho, "X-A"));
    // The configuration from Client() names no user agent, so this pins the one the client sends
    // by default.
    EXPECT_EQ("curl/7.74.0", Header(postEcho, "User-Agent"));

    // A body handed to a GET is dropped: the echo shows neither content nor a Content-Length.
    const HttpResponse got = client.MakeHttpRequest(Echo(), HttpMethod::HTTP_GET, {}, "ignored");
    const rapidjson::Document getEcho = Parsed(got);
    EXPECT_STREQ("GET", getEcho["method"].GetString());
    EXPECT_STREQ("", getEcho["body"].GetString());
    EXPECT_EQ("<absent>", Header(getEcho, "X-A")) << "an empty map clears the headers";
    EXPECT_EQ("<absent>", Header(getEcho, "Content-Length"));
}

TEST_F(IAMCurlHttpClientTest, CookiesOfOneResponseReturnOnTheNext)
{
    const IAMCurlHttpClient client = Client();
    // The query asks the emulator to set a cookie. Decoding %3D yields session=abc, while the bare
    // equals sign separates the parameter from its value. The response itself is not needed, only
    // the cookie the client keeps from it.
    client.MakeHttpRequest(Echo("cookie=session%3Dabc"), HttpMethod::HTTP_GET, {}, "");
    const HttpResponse next = client.MakeHttpRequest(Echo(), HttpMethod::HTTP_POST, {}, "x=1");
    EXPECT_STREQ("session=abc", Parsed(next)["cookie"].GetString());

    // A second client made from the same configuration sends no cookie, so the store belongs to
    // the object and is not shared across the process.
    const HttpResponse otherClient = Client().MakeHttpRequest(Echo(), HttpMethod::HTTP_GET, {}, "");
    EXPECT_STREQ("", Parsed(otherClient)["cookie"].GetString()) << "kept in memory, per client";
}

TEST_F(IAMCurlHttpClientTest, RedirectsAreFollowedOnlyOverHttps)
{
    const IAMCurlHttpClient client = Client();
    const std::string target = Echo("status=201");
    // The target has a scheme, slashes and a query of its own, so it is encoded whole to travel as
    // one parameter value.
    const std::string redirect = "redirect=" + Aws::Utils::StringUtils::URLEncode(target.c_str());
    const HttpResponse followed = client.MakeHttpRequest(Echo(redirect), HttpMethod::HTTP_GET, {}, "");
    // The code reported is that of the last response, while the header text gathers the blocks of
    // both the 302 and the 201. Code that reads a header from that text must expect more than one
    // status line.
    EXPECT_EQ(201, followed.m_responseCode);
    EXPECT_NE(std::string::npos, followed.m_header.find(" 302 ")) << followed.m_header;
    EXPECT_NE(std::string::npos, followed.m_header.find(" 201 ")) << followed.m_header;
    // The echoed query is the target's, which shows that the second request really arrived there
    // and that its body is the one returned.
    EXPECT_STREQ("status=201", Parsed(followed)["query"].GetString());

    // This target is the metadata listener, reached without TLS. The redirect to it has to end in
    // the connection error, and the empty journal below proves that the refusal came before any
    // token request was made there.
    const std::string plain = Emulator().Url("imds") + "/latest/api/token";
    EXPECT_EQ(0u, VireoTest::ConnectionErrorText([&]() {
                      client.MakeHttpRequest(Echo("redirect=" + Aws::Utils::StringUtils::URLEncode(plain.c_str())),
                                             HttpMethod::HTTP_GET, {}, "");
                  }).find("Failed to authenticate server: "));
    EXPECT_EQ(0u, VireoTest::Journal(Emulator(), "IMDS.token")["entries"].Size());
}

TEST_F(IAMCurlHttpClientTest, StatusesOtherThan200FailOnlyTheCheck)
{
    const IAMCurlHttpClient client = Client();
    // An HTTP status by itself never makes MakeHttpRequest fail in these rows; the response is
    // returned and the separate check decides. That check accepts 200 and refuses even 201,
    // another success code. Its message is the caller's text followed by the code, as in "Sign-in
    // refused. Response code: 404".
    const struct
    {
        const char* m_query;
        std::uint16_t m_status;
        const char* m_failure;
    } rows[] = {
        { "status=200", 200, "<no failure>" },
        { "status=201", 201, "Sign-in refused. Response code: 201" },
        { "status=404", 404, "Sign-in refused. Response code: 404" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_query);
        const HttpResponse response = client.MakeHttpRequest(Echo(row.m_query), HttpMethod::HTTP_GET, {}, "");
        EXPECT_EQ(row.m_status, response.m_responseCode);
        // ConnectionErrorText answers "<no failure>" when the call raises nothing, so the accepted
        // row can be compared in the same way as the refused ones.
        EXPECT_EQ(row.m_failure,
                  VireoTest::ConnectionErrorText([&]() { IAMHttpClient::CheckHttpResponseStatus(response, "Sign-in refused."); }));
    }
}

TEST_F(IAMCurlHttpClientTest, TransferFailuresRaiseTheConnectionError)
{
    // One row fails before any TLS exchange, the other during certificate verification. Both must
    // surface as the same kind of error, so a caller needs a single handler.
    const struct
    {
        const char* m_name;
        std::string m_url;
        bool m_verify;
    } rows[] = {
        { "closed port", "https://127.0.0.1:1/", true },
        { "certificate for another host", Echo("", "mismatch"), true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        const IAMCurlHttpClient client = Client(row.m_verify);
        // A find result of 0 means the message begins with this prefix. The detail after it is
        // left open.
        EXPECT_EQ(0u, VireoTest::ConnectionErrorText([&]() { client.MakeHttpRequest(row.m_url, HttpMethod::HTTP_GET, {}, ""); })
                          .find("Failed to authenticate server: "));
    }
    // Without verification the same host answers.
    const HttpResponse unverified =
        Client(false).MakeHttpRequest(Emulator().Url("mismatch") + "/", HttpMethod::HTTP_GET, {}, "");
    // Any status will do, since a nonzero code already shows that a response came back. It also
    // proves that the mismatch row above failed because of the certificate and not because the
    // listener was down.
    EXPECT_NE(0, unverified.m_responseCode);
}

// The writer's own line of defence, whatever reached the headers or the
// user agent: a CR or an LF in a header's name or value is never written, so
// no line of the text's making goes to the identity provider. The request
// fails unsent, naming the header and not its value.
TEST_F(IAMCurlHttpClientTest, AHeaderThatWouldBreakItsLineIsNeverWritten)
{
    // Reads how many requests the sts listener has counted. A listener with no entry in the
    // statistics counts as zero, so the lambda also works before the first request. The body is
    // parsed by its length and need not end in a null character.
    const auto stsRequests = [this]() {
        const VireoTest::ControlReply reply = Emulator().Control("GET", "/stats");
        rapidjson::Document stats;
        stats.Parse(reply.body.data(), reply.body.size());
        EXPECT_TRUE(stats.IsObject() && stats.HasMember("listeners")) << reply.body;
        return (stats.IsObject() && stats["listeners"].HasMember("sts")) ? stats["listeners"]["sts"]["requests"].GetInt()
                                                                        : 0;
    };
    // The rows cover a CR LF pair and a lone LF, in a value and in a name, and a user agent that
    // comes from the configuration instead of the header map. When the name itself holds the
    // break, the message says only that it is one of the headers, because printing the name would
    // carry the break into the text.
    const struct
    {
        const char* m_name;
        std::map<std::string, std::string> m_headers;
        std::string m_userAgent;
        const char* m_named;
    } rows[] = {
        { "CR LF in a value", { { "X-A", "1\r\nX-Injected: 1" } }, "", "the value of its header X-A" },
        { "LF in a value", { { "X-A", "1\nHost: evil" } }, "", "the value of its header X-A" },
        { "LF in a name", { { "X-A\nHost", "1" } }, "", "the name of one of its headers" },
        { "the user agent", {}, "agent\r\nX-Injected: 1", "the value of its header user-agent" },
    };
    // Taken once before the loop. As no row may send anything, the same figure must still hold
    // after each of them, and a request that slipped out in one row would keep showing in the rows
    // after it.
    const int before = stsRequests();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        HttpClientConfig config;
        config.caFile = Emulator().CaFile();
        config.userAgent = row.m_userAgent;
        const IAMCurlHttpClient client(config);
        const std::string failure = VireoTest::ConnectionErrorText(
            [&]() { client.MakeHttpRequest(Echo(), HttpMethod::HTTP_POST, row.m_headers, "a=1"); });
        // For the first row the whole message reads as the host, then " was not sent: the value of
        // its header X-A holds a line break (CR or LF)". The test matches it in two pieces, so
        // whatever stands between the host and "was not sent" is left open.
        EXPECT_EQ(0u, failure.find("The request to 127.0.0.1")) << failure;
        EXPECT_NE(std::string::npos, failure.find(std::string(" was not sent: ") + row.m_named +
                                                  " holds a line break (CR or LF)"))
            << failure;
        // "Inject" occurs only in the values of the first and last rows, so finding it would mean
        // that a header's value had leaked into the message.
        EXPECT_EQ(std::string::npos, failure.find("Inject")) << failure;
        EXPECT_EQ(before, stsRequests()) << "nothing reached the identity provider";
    }
}

// While a connect's deadline is armed, a request to a host that takes the
// connection and never shakes hands ends at it, and none starts after it.
// Where the deadline shortened the connect time-out (or stood in for one),
// the deadline ended the request: it says so and counts the deadline as run
// out, so that the connect reports its login time-out even where the clock
// is a hair short of it; a connect time-out of its own, shorter, stays the
// connect time-out.
TEST_F(IAMCurlHttpClientTest, ARequestEndsAtTheConnectsDeadline)
{
    // The port accepts connections at TCP level but nothing speaks TLS on it, so a request hangs
    // in the handshake until one of the limits ends it.
    const IamTestSupport::LoopbackPort silent;
    ASSERT_FALSE(silent.Port().empty());
    const std::string url = "https://127.0.0.1:" + silent.Port() + "/";
    const std::string host = "Failed to authenticate server: 127.0.0.1:" + silent.Port() + ": ";
    // m_isRunOut tells which limit should win. With a connect time-out of 0 or 3000 ms against a
    // deadline of 500 ms the deadline does; with 300 ms against 30 seconds the connect time-out
    // does, and the message must name it.
    const struct
    {
        const char* m_name;
        long m_connectTimeoutMs;
        std::chrono::milliseconds m_deadline;
        std::string m_reason;
        bool m_isRunOut;
    } cases[] = {
        { "no connect time-out", 0, std::chrono::milliseconds(500), "the connect's time limit ran out", true },
        { "a connect time-out beyond the deadline", 3000, std::chrono::milliseconds(500),
          "the connect's time limit ran out", true },
        // Far short of the deadline, so that a loaded machine cannot bring
        // the two together.
        { "a connect time-out short of the deadline", 300, std::chrono::seconds(30),
          "No connection within 300 ms (the connect time-out)", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        HttpClientConfig config;
        config.caFile = Emulator().CaFile();
        config.connectTimeoutMs = c.m_connectTimeoutMs;
        // The limit expected to end the request: 500 ms for the first two cases, 300 ms for the
        // last. Both the watchdog and the lower bound on the waiting time are derived from it.
        const auto bound = c.m_isRunOut ? c.m_deadline : std::chrono::milliseconds(c.m_connectTimeoutMs);
        const auto start = std::chrono::steady_clock::now();
        // The deadline is shared with the client through the pointer, so the test can read
        // afterwards what the client marked on it. Each case needs a new one, since a deadline
        // that has run out refuses further requests. It counts from the same start that the
        // waiting time is measured from.
        config.deadline = std::make_shared<Aws::Client::CallDeadline>(start + c.m_deadline);
        const IAMCurlHttpClient client(config);
        const VireoTest::Watchdog watchdog(c.m_name, bound + VireoTest::BOUND_MARGIN);
        EXPECT_EQ(host + c.m_reason, VireoTest::ConnectionErrorText([&]() {
                      client.MakeHttpRequest(url, HttpMethod::HTTP_GET, {}, "");
                  }));
        // Guards against a request that fails at once for some other reason. The 20 ms allow for
        // timers that fire slightly early, so a 500 ms limit must have held for at least 480 ms.
        EXPECT_LE(bound - std::chrono::milliseconds(20), std::chrono::steady_clock::now() - start);
        // In the last case the deadline is still far off, and a failure by the connect time-out
        // must not mark it as run out; otherwise later requests of the same connect would be
        // refused too.
        EXPECT_EQ(c.m_isRunOut, config.deadline->HasPassed());
        if (c.m_isRunOut)
        {
            // None starts after it, however close the clock is.
            EXPECT_EQ(host + "the connect's time limit ran out", VireoTest::ConnectionErrorText([&]() {
                          client.MakeHttpRequest(url, HttpMethod::HTTP_GET, {}, "");
                      }));
        }
    }
}

// Without a deadline a request is bounded as the service's are: a host that
// takes the TCP connection and never shakes hands fails it within the
// connect time-out, one that takes the request and never answers within the
// request time-out, counted as silence; each failure names the host and
// port, and nothing else of the URL.
TEST_F(IAMCurlHttpClientTest, TheConnectAndRequestTimeOutsBoundARequest)
{
    const IamTestSupport::LoopbackPort silent;
    ASSERT_FALSE(silent.Port().empty());
    HttpClientConfig config;
    config.caFile = Emulator().CaFile();
    // The two limits differ so that the number in the message shows which of them ended the
    // request.
    config.connectTimeoutMs = 300;
    config.requestTimeoutMs = 700;
    const IAMCurlHttpClient client(config);
    // Put into the query of both URLs. The message is compared as a whole below, so any trace of
    // the path or the token in it fails the test.
    const std::string token = "token=SECRET";
    const struct
    {
        const char* m_name;
        std::string m_url;
        std::string m_host;
        std::string m_reason;
        std::chrono::milliseconds m_bound;
    } cases[] = {
        { "no handshake", "https://127.0.0.1:" + silent.Port() + "/sign-in?" + token, "127.0.0.1:" + silent.Port(),
          "No connection within 300 ms (the connect time-out)", std::chrono::milliseconds(300) },
        { "no answer", Echo(token), Emulator().Url("sts").substr(std::string("https://").size()),
          "No data sent or received for 700 ms (the request time-out)", std::chrono::milliseconds(700) },
    };
    // Makes the emulator hold back its answer to the echo GET of the second case. The first case
    // goes to the silent port and never reaches the emulator, so the fault does not touch it.
    VireoTest::PostControl(Emulator(), "/faults", R"({"faults":[{"operation":"Echo.GET","kind":"silence"}]})");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const VireoTest::Watchdog watchdog(c.m_name, c.m_bound + VireoTest::BOUND_MARGIN);
        const VireoTest::BoundTimer timer(Emulator().ProcessId());
        const std::string text = VireoTest::ConnectionErrorText(
            [&]() { client.MakeHttpRequest(c.m_url, HttpMethod::HTTP_GET, {}, ""); });
        // Read once, straight after the request, so that both bounds below judge the same figure
        // and the comparison of the text adds nothing to it.
        const auto waited = timer.Elapsed();
        EXPECT_EQ("Failed to authenticate server: " + c.m_host + ": " + c.m_reason, text);
        // Silence is noticed at libcurl's progress ticks, up to a second late;
        // a second more for a loaded machine under the sanitizers. Without
        // the limits the request waits minutes.
        EXPECT_LE(c.m_bound - std::chrono::milliseconds(20), waited);
        // The upper bounds come to 2300 ms for the missing handshake and 2700 ms for the missing
        // answer.
        EXPECT_TRUE(timer.Within(c.m_bound + std::chrono::milliseconds(2000), waited));
    }
}

TEST_F(IAMCurlHttpClientTest, ProxiesOfTheEnvironmentAreNotUsed)
{
    // Nothing listens on port 1, so a client that took up one of these proxies could not connect,
    // and the 200 shows that it went direct. The no_proxy entries are cleared because a list
    // naming the loopback address would bypass the proxies and let the test pass for the wrong
    // reason.
    VireoTest::ScopedEnvironment environment({ { "https_proxy", "http://127.0.0.1:1" },
                                               { "HTTPS_PROXY", "http://127.0.0.1:1" },
                                               { "ALL_PROXY", "http://127.0.0.1:1" },
                                               { "no_proxy", nullptr },
                                               { "NO_PROXY", nullptr } });
    EXPECT_EQ(200, Client().MakeHttpRequest(Echo(), HttpMethod::HTTP_GET, {}, "").m_responseCode);
}

TEST(IAMHttpClientTest, BodyBuilders)
{
    // Fields come out in the map's key order, whatever order they were given in. A blank becomes a
    // plus, so a real plus has to be escaped: "1+2" turns into "1%2B2" and "x y" into "x+y". In
    // the last row the percent sign is escaped itself, so the text "%20" becomes "%2520" and
    // cannot be read back as a blank.
    const struct
    {
        const char* m_name;
        FormFields m_fields;
        const char* m_form;
    } rows[] = {
        { "key order, plus for blanks", { { "b", "x y" }, { "a", "1+2" } }, "a=1%2B2&b=x+y" },
        { "empty", {}, "" },
        { "percent kept apart from blanks", { { "k", "%20 ~._-" } }, "k=%2520+~._-" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_form, IAMHttpClient::CreateHttpFormRequestBody(row.m_fields));
    }

    // Values are strings, but one that parses as JSON is embedded as that JSON: "12" becomes a
    // number and the object text a nested object. "abc" and the lone quote are not valid JSON, so
    // they become strings, the quote being escaped on the way.
    const std::string json = IAMHttpClient::CreateHttpJsonRequestBody(
        { { "number", "12" }, { "flag", "true" }, { "object", R"({"a":[1]})" }, { "text", "abc" }, { "quote", "\"" } });
    EXPECT_NE(std::string::npos, json.find('\n')) << "indented";
    const Aws::Utils::Json::JsonValue parsed(json);
    ASSERT_TRUE(parsed.WasParseSuccessful()) << json;
    const Aws::Utils::Json::JsonView view = parsed.View();
    EXPECT_EQ(12, view.GetInt64("number"));
    EXPECT_TRUE(view.GetBool("flag"));
    EXPECT_TRUE(view.GetObject("object").IsObject());
    EXPECT_EQ("abc", view.GetString("text"));
    EXPECT_EQ("\"", view.GetString("quote"));
}

TEST(IAMHttpClientTest, FormBodyEncodesReservedBytes)
{
    // Keys are escaped like values, otherwise "k&=" would split the field. Encoding works on
    // bytes, so the two-byte UTF-8 character gives two escapes. A field with an empty value keeps
    // its equals sign and is not dropped.
    const struct
    {
        const char* m_name;
        FormFields m_fields;
        const char* m_form;
    } rows[] = {
        { "reserved bytes", { { "k&=", "a=b&c?d/e" } }, "k%26%3D=a%3Db%26c%3Fd%2Fe" },
        { "UTF-8 bytes", { { "name", "\xC3\xA9" } }, "name=%C3%A9" },
        { "blank value", { { "b", "" }, { "a", " " } }, "a=+&b=" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_form, IAMHttpClient::CreateHttpFormRequestBody(row.m_fields));
    }
}

// A password plug-in's user name and password stay JSON strings whatever
// they look like; other values still embed as JSON.
TEST(IAMHttpClientTest, JsonStringKeysStayStrings)
{
    // Each of these values would parse as JSON: a number, a boolean, a null and another number.
    // "limit" is in neither row's key set, so it must stay a number in both and shows that the
    // string rule applies per key.
    const FormFields fields = { { "username", "123456" }, { "password", "true" }, { "options", "null" },
                                { "limit", "12" } };
    const struct
    {
        const char* m_name;
        std::set<std::string> m_stringKeys;
        bool m_credentialsAsStrings;
    } rows[] = {
        { "embedding rule", {}, false },
        { "credentials as strings", { "username", "password", "options" }, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        const std::string json = IAMHttpClient::CreateHttpJsonRequestBody(fields, row.m_stringKeys);
        rapidjson::Document parsed;
        parsed.Parse(json.c_str());
        ASSERT_TRUE(parsed.IsObject()) << json;
        // The flag is compared with IsString directly, so the first row also demands that the
        // credentials are not strings when no keys are named.
        EXPECT_EQ(row.m_credentialsAsStrings, parsed["username"].IsString()) << json;
        EXPECT_EQ(row.m_credentialsAsStrings, parsed["password"].IsString()) << json;
        EXPECT_EQ(row.m_credentialsAsStrings, parsed["options"].IsString()) << json;
        EXPECT_TRUE(parsed["limit"].IsNumber()) << json;
        if (row.m_credentialsAsStrings)
        {
            EXPECT_STREQ("123456", parsed["username"].GetString());
            EXPECT_STREQ("true", parsed["password"].GetString());
        }
    }
    // Leaving out the key set has to mean the same as passing an empty one, so callers of the
    // shorter form keep the embedding rule.
    EXPECT_EQ(IAMHttpClient::CreateHttpJsonRequestBody(fields),
              IAMHttpClient::CreateHttpJsonRequestBody(fields, std::set<std::string>()));
}

TEST(IAMHttpClientTest, SdkRequestAndResponseBodies)
{
    const auto request = Aws::Http::CreateHttpRequest(Aws::Http::URI("https://idp.example.com/token"),
                                                      HttpMethod::HTTP_POST);
    // The text before the last character takes six bytes and that character two, which makes the
    // length 8. Counting characters would give 7 and cut the body short at the receiver.
    IAMHttpClient::SetHttpPostRequestBody(request, "a=1&b=\xC3\xA9");
    EXPECT_EQ("8", request->GetHeaderValue("content-length")) << "bytes, not characters";
    // The helper sets the length but no content type, so the caller has to add the one that fits
    // its body.
    EXPECT_FALSE(request->HasHeader("content-type"));
    ASSERT_NE(nullptr, request->GetContentBody());
    std::string sent;
    std::getline(*request->GetContentBody(), sent);
    EXPECT_EQ("a=1&b=\xC3\xA9", sent);

    EXPECT_EQ("", IAMHttpClient::GetHttpResponseContentBody(nullptr));
    const auto response = std::make_shared<Aws::Http::HttpResponse>();
    response->GetResponseBody() << "head|rest of the body";
    // Reading five bytes moves the stream past "head|". The helper continues from the current
    // position and does not rewind, so a caller that has already read from the stream gets the
    // rest only.
    char skipped[5];
    response->GetResponseBody().read(skipped, sizeof(skipped));
    EXPECT_EQ("rest of the body", IAMHttpClient::GetHttpResponseContentBody(response)) << "what remains";
}

TEST(IAMHttpClientTest, SdkClientConfiguration)
{
    // Unset fields are compared with a fresh SDK configuration instead of fixed values, so the
    // test does not depend on what the SDK's defaults are.
    const Aws::Client::ClientConfiguration defaults;
    {
        SCOPED_TRACE("empty texts keep the defaults; a proxy needs a host");
        // Port, user and password are given without a proxy host, and all of them must be left
        // out. The two time-outs have different values, so a swap between them would show.
        HttpClientConfig config;
        config.proxyUserName = "user";
        config.proxyPassword = "secret";
        config.proxyPort = 8080;
        config.verifySSL = false;
        config.followRedirects = static_cast<std::int32_t>(Aws::Client::FollowRedirectsPolicy::NEVER);
        config.connectTimeoutMs = 1234;
        config.requestTimeoutMs = 5678;
        const Aws::Client::ClientConfiguration copied = IAMHttpClient::GetClientConfiguration(config);
        EXPECT_EQ(defaults.userAgent, copied.userAgent);
        EXPECT_EQ(defaults.caPath, copied.caPath);
        EXPECT_EQ(defaults.caFile, copied.caFile);
        EXPECT_EQ(defaults.proxyHost, copied.proxyHost);
        EXPECT_EQ(defaults.proxyPort, copied.proxyPort);
        EXPECT_EQ(defaults.proxyUserName, copied.proxyUserName);
        EXPECT_EQ(defaults.proxyPassword, copied.proxyPassword);
        EXPECT_FALSE(copied.verifySSL);
        EXPECT_EQ(Aws::Client::FollowRedirectsPolicy::NEVER, copied.followRedirects);
        EXPECT_EQ(5678, copied.requestTimeoutMs);
        EXPECT_EQ(1234, copied.connectTimeoutMs);
    }
    {
        SCOPED_TRACE("every field given");
        HttpClientConfig config;
        config.userAgent = "agent/1";
        config.caPath = "/ca";
        config.caFile = "/ca/file.pem";
        config.proxyHost = "proxy.example.com";
        // Above 32767, so a port squeezed through a signed 16-bit integer would not survive the
        // copy.
        config.proxyPort = 50000;
        config.proxyUserName = "user";
        config.proxyPassword = "secret";
        // Filled so that the length of 0 checked below proves the list is left behind. A caller
        // that needs hosts exempt from the proxy cannot rely on this conversion for it.
        config.nonProxyHosts = Aws::Utils::Array<std::string>(1);
        config.nonProxyHosts[0] = "direct.example.com";
        config.followRedirects = static_cast<std::int32_t>(Aws::Client::FollowRedirectsPolicy::ALWAYS);
        config.connectTimeoutMs = 60000;
        config.requestTimeoutMs = 60000;
        const Aws::Client::ClientConfiguration copied = IAMHttpClient::GetClientConfiguration(config);
        EXPECT_EQ("agent/1", copied.userAgent);
        EXPECT_EQ("/ca", copied.caPath);
        EXPECT_EQ("/ca/file.pem", copied.caFile);
        EXPECT_EQ("proxy.example.com", copied.proxyHost);
        EXPECT_EQ(50000u, copied.proxyPort);
        EXPECT_EQ("user", copied.proxyUserName);
        EXPECT_EQ("secret", copied.proxyPassword);
        EXPECT_EQ(defaults.proxyScheme, copied.proxyScheme);
        EXPECT_EQ(0u, copied.nonProxyHosts.GetLength()) << "not copied";
        // This configuration never touches verifySSL, so the check shows that verification is on
        // unless it is switched off explicitly.
        EXPECT_TRUE(copied.verifySSL);
        EXPECT_EQ(Aws::Client::FollowRedirectsPolicy::ALWAYS, copied.followRedirects);
        EXPECT_EQ(60000, copied.requestTimeoutMs);
        EXPECT_EQ(60000, copied.connectTimeoutMs);
    }
}

#include <gtest/gtest.h>

#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <rapidjson/document.h>

#include <map>
#include <string>

#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"
#include "DriverIamSupport/IAMCurlHttpClient.h"
#include "Support/ErrorException.h"
#include "VozoroEmulator.h"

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
        IAMCurlHttpClient Client(bool in_verify = true)
        {
            HttpClientConfig config;
            config.caFile = Emulator().CaFile();
            config.verifySSL = in_verify;
            config.followRedirects = 1;
            config.timeoutMs = 60000;
            return IAMCurlHttpClient(config);
        }

        std::string Echo(const std::string& in_query = "", const std::string& in_listener = "sts")
        {
            return Emulator().Url(in_listener) + "/echo" + (in_query.empty() ? "" : "?" + in_query);
        }

        static rapidjson::Document Parsed(const HttpResponse& in_response)
        {
            rapidjson::Document echoed;
            echoed.Parse(in_response.m_body.c_str());
            EXPECT_TRUE(echoed.IsObject()) << in_response.m_body;
            return echoed;
        }

        static std::string Header(const rapidjson::Document& in_echoed, const char* in_name)
        {
            return VireoTest::Header(in_echoed, in_name);
        }
    };

    // The text of the connection error a call raises.
    template <typename Call>
    std::string HttpFailure(Call in_call)
    {
        try
        {
            in_call();
        }
        catch (const ErrorException& e)
        {
            EXPECT_STREQ("08S01", e.GetCustomState().c_str());
            return e.GetMessageParams().empty() ? std::string() : e.GetMessageParams()[0].GetAsUTF8();
        }
        return "<no failure>";
    }
}

TEST_F(IAMCurlHttpClientTest, PostThenGetCarryTheirOwnBodyAndHeaders)
{
    const IAMCurlHttpClient client = Client();
    const std::string body = "user=a%40b&pass=x+y";
    const HttpResponse posted = client.MakeHttpRequest(
        Echo(), HttpMethod::HTTP_POST, { { "Content-Type", "application/x-www-form-urlencoded" }, { "X-A", "1" } },
        body);
    EXPECT_EQ(200, posted.m_responseCode);
    EXPECT_EQ(0u, posted.m_header.find("HTTP/1.")) << posted.m_header;
    const rapidjson::Document postEcho = Parsed(posted);
    EXPECT_STREQ("POST", postEcho["method"].GetString());
    EXPECT_EQ(body, postEcho["body"].GetString());
    EXPECT_EQ("application/x-www-form-urlencoded", Header(postEcho, "Content-Type"));
    EXPECT_EQ("1", Header(postEcho, "X-A"));
    EXPECT_EQ("curl/7.74.0", Header(postEcho, "User-Agent"));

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
    client.MakeHttpRequest(Echo("cookie=session%3Dabc"), HttpMethod::HTTP_GET, {}, "");
    const HttpResponse next = client.MakeHttpRequest(Echo(), HttpMethod::HTTP_POST, {}, "x=1");
    EXPECT_STREQ("session=abc", Parsed(next)["cookie"].GetString());

    const HttpResponse otherClient = Client().MakeHttpRequest(Echo(), HttpMethod::HTTP_GET, {}, "");
    EXPECT_STREQ("", Parsed(otherClient)["cookie"].GetString()) << "kept in memory, per client";
}

TEST_F(IAMCurlHttpClientTest, RedirectsAreFollowedOnlyOverHttps)
{
    const IAMCurlHttpClient client = Client();
    const std::string target = Echo("status=201");
    const std::string redirect = "redirect=" + Aws::Utils::StringUtils::URLEncode(target.c_str());
    const HttpResponse followed = client.MakeHttpRequest(Echo(redirect), HttpMethod::HTTP_GET, {}, "");
    EXPECT_EQ(201, followed.m_responseCode);
    EXPECT_NE(std::string::npos, followed.m_header.find(" 302 ")) << followed.m_header;
    EXPECT_NE(std::string::npos, followed.m_header.find(" 201 ")) << followed.m_header;
    EXPECT_STREQ("status=201", Parsed(followed)["query"].GetString());

    const std::string plain = Emulator().Url("imds") + "/latest/api/token";
    EXPECT_EQ(0u, HttpFailure([&]() {
                      client.MakeHttpRequest(Echo("redirect=" + Aws::Utils::StringUtils::URLEncode(plain.c_str())),
                                             HttpMethod::HTTP_GET, {}, "");
                  }).find("Failed to authenticate server: "));
    EXPECT_EQ(0u, VireoTest::Journal(Emulator(), "IMDS.token")["entries"].Size());
}

TEST_F(IAMCurlHttpClientTest, StatusesOtherThan200FailOnlyTheCheck)
{
    const IAMCurlHttpClient client = Client();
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
        EXPECT_EQ(row.m_failure,
                  HttpFailure([&]() { IAMHttpClient::CheckHttpResponseStatus(response, "Sign-in refused."); }));
    }
}

TEST_F(IAMCurlHttpClientTest, TransferFailuresRaiseTheConnectionError)
{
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
        EXPECT_EQ(0u, HttpFailure([&]() { client.MakeHttpRequest(row.m_url, HttpMethod::HTTP_GET, {}, ""); })
                          .find("Failed to authenticate server: "));
    }
    // Without verification the same host answers.
    const HttpResponse unverified =
        Client(false).MakeHttpRequest(Emulator().Url("mismatch") + "/", HttpMethod::HTTP_GET, {}, "");
    EXPECT_NE(0, unverified.m_responseCode);
}

TEST_F(IAMCurlHttpClientTest, ProxiesOfTheEnvironmentAreNotUsed)
{
    VireoTest::ScopedEnvironment environment({ { "https_proxy", "http://127.0.0.1:1" },
                                               { "HTTPS_PROXY", "http://127.0.0.1:1" },
                                               { "ALL_PROXY", "http://127.0.0.1:1" },
                                               { "no_proxy", nullptr },
                                               { "NO_PROXY", nullptr } });
    EXPECT_EQ(200, Client().MakeHttpRequest(Echo(), HttpMethod::HTTP_GET, {}, "").m_responseCode);
}

TEST(IAMHttpClientTest, BodyBuilders)
{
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

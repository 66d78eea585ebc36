/*
 * Runs the HTTP client against a fake identity provider and judges it by what that server
 * journaled, not just by the response. The server is a child process, started on first use beside
 * the emulator and shared by the tests; it has one HTTPS and one plain HTTP listener. SetUp clears
 * the journal, a test sends requests, then Journal fetches the record and Entries picks out one
 * listener's part. An empty list for a listener is how the tests prove that a redirect, proxy or
 * failed handshake sent it nothing.
 */
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"
#include "ConnectionErrorText.h"
#include "DriverIamSupport/IAMCurlHttpClient.h"
#include "Support/ErrorException.h"
#include "TiedChild.h"
#include "VozoroEmulator.h"

using namespace Vireo::DriverIamSupport;
using Aws::Client::FollowRedirectsPolicy;
using Aws::Http::HttpMethod;

namespace IdpClientTest
{
    // A file that cannot be opened gives an empty string, which callers notice as missing
    // arguments or unreadable JSON.
    std::string ReadFile(const std::string& in_path)
    {
        std::ifstream file(in_path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The fake identity provider beside the emulator: an HTTPS listener with
    // a certificate of the emulator's test CA and a plain HTTP listener, both
    // journaling what they receive. Started once per program.
    class FakeIdentityProvider
    {
    public:
        // The emulator passed in matters on the first call alone; later calls return the same
        // provider, even if its start failed.
        static FakeIdentityProvider& Get(const VireoTest::VozoroEmulator& in_emulator)
        {
            static FakeIdentityProvider provider(in_emulator);
            return provider;
        }

        ~FakeIdentityProvider()
        {
            // The guard is essential: m_pid is -1 when no child was started, and kill(-1, ...)
            // would signal every process this user may signal.
            if (m_pid > 0)
            {
                kill(m_pid, SIGTERM);
                int status = 0;
                // Reaps the child, so no zombie remains, and makes sure it has ended before its
                // ready file is removed.
                waitpid(m_pid, &status, 0);
            }
            unlink(m_readyPath.c_str());
        }

        // The HTTPS port is the last thing the constructor sets, so a non-zero value means that
        // all steps before it succeeded.
        bool IsRunning() const { return m_https != 0; }
        const std::string& Failure() const { return m_failure; }

        // The host can be changed so that one listener is reached under two names, which a client
        // must treat as two hosts.
        std::string Https(const std::string& in_target, const char* in_host = "127.0.0.1") const
        {
            return "https://" + std::string(in_host) + ":" + std::to_string(m_https) + in_target;
        }

        std::string Http(const std::string& in_target) const
        {
            return "http://127.0.0.1:" + std::to_string(m_http) + in_target;
        }

        std::uint16_t HttpPort() const { return m_http; }

        // Read and reset over the plain listener with libcurl directly, never
        // through the client under test.
        rapidjson::Document Journal() const
        {
            rapidjson::Document journal;
            const std::string body = Control("GET", "/journal");
            journal.Parse(body.c_str());
            if (journal.HasParseError() || !journal.IsObject() || !journal.HasMember("entries"))
            {
                // Reports the problem and then supplies an empty list, so callers can index
                // "entries" without a check of their own.
                ADD_FAILURE() << "no journal: " << body;
                journal.Parse(R"({"entries":[]})");
            }
            return journal;
        }

        void Reset() const { Control("POST", "/journal/reset"); }

    private:
        // Does not throw: a step that fails stores its reason in m_failure and returns with
        // m_https still 0, which SetUp turns into a test failure.
        explicit FakeIdentityProvider(const VireoTest::VozoroEmulator& in_emulator)
        {
            // The emulator was started as "python3 -B <script> ..."; the
            // provider lies beside that script, and the CA's folder holds the
            // server certificate.
            std::string script = ReadFile("/proc/" + std::to_string(in_emulator.ProcessId()) + "/cmdline");
            std::vector<std::string> arguments;
            std::istringstream parts(script);
            // The kernel separates the arguments in cmdline with NUL bytes, so "python3", "-B" and
            // the script path become elements 0, 1 and 2.
            for (std::string part; std::getline(parts, part, '\0');)
            {
                arguments.push_back(part);
            }
            if (arguments.size() < 3)
            {
                m_failure = "cannot find the emulator's script";
                return;
            }
            // Keeps the trailing slash: "/x/y/script" gives "/x/y/". Without any slash, npos + 1
            // wraps to 0 and the folder is empty, which leaves a path relative to the working
            // directory.
            const std::string folder = arguments[2].substr(0, arguments[2].rfind('/') + 1);
            const std::string& caFile = in_emulator.CaFile();
            const std::string tlsFolder = caFile.substr(0, caFile.rfind('/'));
            m_readyPath = tlsFolder + "/fake-identity-provider.json";
            // A ready file left by an earlier run would end the wait below at once and supply
            // ports that are no longer in use.
            unlink(m_readyPath.c_str());

            std::vector<std::string> command = { "python3", "-B", folder + "fake-identity-provider",
                                                 "--tls-dir", tlsFolder, "--ready-file", m_readyPath };
            // It stops when this program ends, however it ends.
            std::string error;
            m_pid = VireoTest::StartTiedChild(command, std::string(), SIGTERM, error);
            if (m_pid < 0)
            {
                m_failure = "cannot start python3: " + error;
                return;
            }
            // A steady clock keeps the limit at 60 seconds even if the system time is changed
            // meanwhile.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            struct stat info;
            // The file's appearance is the signal that the child is listening; its content then
            // tells the ports.
            while (0 != stat(m_readyPath.c_str(), &info))
            {
                if (std::chrono::steady_clock::now() > deadline)
                {
                    // The child may still be running here. Since m_pid is set, the destructor
                    // stops it.
                    m_failure = "the fake identity provider was not ready within 60 s";
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            rapidjson::Document ready;
            const std::string text = ReadFile(m_readyPath);
            ready.Parse(text.c_str());
            if (ready.HasParseError() || !ready.IsObject() || !ready.HasMember("https") || !ready.HasMember("http"))
            {
                m_failure = "unreadable ready file: " + text;
                return;
            }
            m_http = static_cast<std::uint16_t>(ready["http"].GetUint());
            m_https = static_cast<std::uint16_t>(ready["https"].GetUint());
        }

        // Write callback for libcurl, static because a plain function pointer is needed. It has to
        // return the full byte count, as any other number makes libcurl abort the transfer.
        static size_t Append(char* in_data, size_t in_size, size_t in_count, void* io_text)
        {
            static_cast<std::string*>(io_text)->append(in_data, in_size * in_count);
            return in_size * in_count;
        }

        // The transfer's result is not looked at: a failed one leaves the body empty, which
        // Journal then reports as "no journal".
        std::string Control(const char* in_method, const std::string& in_path) const
        {
            std::string body;
            CURL* const curl = curl_easy_init();
            // libcurl copies string options, so the temporary URL may vanish after this call.
            curl_easy_setopt(curl, CURLOPT_URL, Http(in_path).c_str());
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, in_method);
            // An empty proxy string makes libcurl ignore proxy variables too. ProxySettings reads
            // the journal while such variables are set, and that request must not go through them.
            curl_easy_setopt(curl, CURLOPT_PROXY, "");
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
            curl_easy_perform(curl);
            curl_easy_cleanup(curl);
            return body;
        }

        // Stays -1 until a child is started; the destructor relies on this.
        pid_t m_pid = -1;
        std::string m_readyPath;
        std::string m_failure;
        std::uint16_t m_https = 0;
        std::uint16_t m_http = 0;
    };

    class IAMCurlHttpClientIdpTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            // Has to come first, because the provider is located through the running emulator.
            VireoTest::EmulatorTest::SetUp();
            m_idp = &FakeIdentityProvider::Get(Emulator());
            ASSERT_TRUE(m_idp->IsRunning()) << m_idp->Failure();
            // The provider outlives single tests, so entries of the test before would otherwise be
            // counted in this one.
            m_idp->Reset();
        }

        // Trusts the test CA, so HTTPS requests to the fake pass verification, and follows
        // redirects unless a test asks for another policy.
        HttpClientConfig Config(FollowRedirectsPolicy in_policy = FollowRedirectsPolicy::ALWAYS)
        {
            HttpClientConfig config;
            config.caFile = Emulator().CaFile();
            config.followRedirects = static_cast<std::int32_t>(in_policy);
            return config;
        }

        // The entries one listener ("https" or "http") journaled.
        std::vector<const rapidjson::Value*> Entries(const rapidjson::Document& in_journal, const char* in_listener)
        {
            std::vector<const rapidjson::Value*> entries;
            for (const auto& entry : in_journal["entries"].GetArray())
            {
                if (std::string(in_listener) == entry["listener"].GetString())
                {
                    entries.push_back(&entry);
                }
            }
            return entries;
        }

        const FakeIdentityProvider* m_idp = nullptr;
    };

    // Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice
    // in "aaa".
    std::size_t CountOf(const std::string& in_text, const std::string& in_part)
    {
        std::size_t count = 0;
        for (std::size_t at = in_text.find(in_part); std::string::npos != at; at = in_text.find(in_part, at + 1))
        {
            ++count;
        }
        return count;
    }

TEST_F(IAMCurlHttpClientIdpTest, EmptyPostThenBarePost)
{
    // Both requests go through one client, so a header, method or body left over from the first
    // would show up in the second.
    const IAMCurlHttpClient client(Config());
    client.MakeHttpRequest(m_idp->Https("/echo"), HttpMethod::HTTP_POST, { { "X-Sign-In", "1" } }, "");
    // A body is passed along with GET on purpose; the journal must show a length of 0 and no
    // Content-Length.
    client.MakeHttpRequest(m_idp->Https("/echo"), HttpMethod::HTTP_GET, {}, "left=over");
    const rapidjson::Document journal = m_idp->Journal();
    const auto entries = Entries(journal, "https");
    ASSERT_EQ(2u, entries.size());
    EXPECT_STREQ("POST", (*entries[0])["method"].GetString());
    // An empty POST still has to announce its length as 0, so the server does not wait for or
    // demand a body.
    EXPECT_EQ("0", VireoTest::Header(*entries[0], "Content-Length"));
    EXPECT_EQ("1", VireoTest::Header(*entries[0], "X-Sign-In"));
    EXPECT_EQ("curl/7.74.0", VireoTest::Header(*entries[0], "User-Agent"));
    EXPECT_STREQ("GET", (*entries[1])["method"].GetString());
    EXPECT_EQ(0, (*entries[1])["bodyLength"].GetInt());
    EXPECT_EQ("<absent>", VireoTest::Header(*entries[1], "Content-Length"));
    EXPECT_EQ("<absent>", VireoTest::Header(*entries[1], "X-Sign-In")) << "an empty map clears the headers";
}

TEST_F(IAMCurlHttpClientIdpTest, RedirectPolicies)
{
    const struct
    {
        const char* m_name;
        FollowRedirectsPolicy m_policy;
        const char* m_target;
        std::uint16_t m_status;
        // The response header text collects the headers of each hop: "/chain/1" followed to its
        // end gives a 302 block and a 200 block, so 2.
        std::size_t m_headerBlocks;
        // A chain of n redirects takes n + 1 requests when followed, hence 51 for "/chain/50", and
        // one request when not.
        std::size_t m_requests;
    } rows[] = {
        { "default returns the 302", FollowRedirectsPolicy::DEFAULT, "/chain/1", 302, 1, 1 },
        { "never returns the 302", FollowRedirectsPolicy::NEVER, "/chain/1", 302, 1, 1 },
        { "always follows", FollowRedirectsPolicy::ALWAYS, "/chain/1", 200, 2, 2 },
        { "always, 50 redirects", FollowRedirectsPolicy::ALWAYS, "/chain/50", 200, 51, 51 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // The expected counts are per row, so the journal must not keep the requests of the row
        // before.
        m_idp->Reset();
        const HttpResponse response =
            IAMCurlHttpClient(Config(row.m_policy)).MakeHttpRequest(m_idp->Https(row.m_target), HttpMethod::HTTP_GET, {}, "");
        EXPECT_EQ(row.m_status, response.m_responseCode);
        EXPECT_EQ(row.m_headerBlocks, CountOf(response.m_header, "HTTP/1.1 ")) << response.m_header;
        EXPECT_EQ(row.m_requests, Entries(m_idp->Journal(), "https").size());
        // A redirect that is not followed is no error for the client itself; the caller's status
        // check is what turns the 302 into a failure.
        EXPECT_EQ(200 == row.m_status ? "<no failure>" : "Sign-in page. Response code: 302",
                  VireoTest::ConnectionErrorText([&]() { IAMHttpClient::CheckHttpResponseStatus(response, "Sign-in page."); }));
    }

    m_idp->Reset();
    const IAMCurlHttpClient client(Config());
    // Comparing the position with 0 demands that the message starts with this text; a missing text
    // gives npos and a wrong place another number. The first request plus 50 followed redirects
    // make 51, and the 51st redirect is over the limit.
    EXPECT_EQ(0u, VireoTest::ConnectionErrorText([&]() { client.MakeHttpRequest(m_idp->Https("/chain/51"), HttpMethod::HTTP_GET, {}, ""); })
                      .find("Failed to authenticate server: "));
    EXPECT_EQ(51u, Entries(m_idp->Journal(), "https").size()) << "the 52nd request is never made";
}

TEST_F(IAMCurlHttpClientIdpTest, OnlyStatus200PassesTheCheck)
{
    // With this policy the 302 comes back as it is. Following it to "/echo" would hide the status
    // under test.
    const IAMCurlHttpClient client(Config(FollowRedirectsPolicy::DEFAULT));
    // 201 and 204 are in the list because the check refuses other success codes as well, not just
    // redirects and errors.
    for (const std::uint16_t status : { 200, 201, 204, 302, 404 })
    {
        SCOPED_TRACE(status);
        const HttpResponse response = client.MakeHttpRequest(
            m_idp->Https("/echo?status=" + std::to_string(status) + "&location=/echo"), HttpMethod::HTTP_GET, {}, "");
        EXPECT_EQ(status, response.m_responseCode);
        EXPECT_EQ(200 == status ? "<no failure>" : "Refused. Response code: " + std::to_string(status),
                  VireoTest::ConnectionErrorText([&]() { IAMHttpClient::CheckHttpResponseStatus(response, "Refused."); }));
    }
}

// A password posted over TLS never follows a redirect to plain HTTP.
TEST_F(IAMCurlHttpClientIdpTest, RedirectToPlainHttpIsRefused)
{
    // The configured policy follows redirects, so the refusal has to come from the change of
    // protocol.
    const IAMCurlHttpClient client(Config());
    const std::string target = m_idp->Http("/echo");
    EXPECT_EQ(0u, VireoTest::ConnectionErrorText([&]() {
                      // Status 307 keeps the method and body, so following it would send the
                      // password again, this time unencrypted.
                      client.MakeHttpRequest(m_idp->Https("/echo?status=307&location=" + target),
                                             HttpMethod::HTTP_POST, {}, "password=secret");
                  }).find("Failed to authenticate server: "));
    const rapidjson::Document journal = m_idp->Journal();
    // One entry shows that the post did reach the HTTPS side, so the empty plain list is due to
    // the refusal and not to a request that never left.
    EXPECT_EQ(1u, Entries(journal, "https").size());
    EXPECT_TRUE(Entries(journal, "http").empty());
}

TEST_F(IAMCurlHttpClientIdpTest, AuthorizationStaysWithItsHost)
{
    const IAMCurlHttpClient client(Config());
    // Same listener and port under another host name; the name alone must be enough to hold the
    // header back.
    const std::string elsewhere = m_idp->Https("/echo", "localhost");
    const HttpResponse response = client.MakeHttpRequest(m_idp->Https("/echo?status=302&location=" + elsewhere),
                                                         HttpMethod::HTTP_GET, { { "Authorization", "Bearer t0k" } }, "");
    EXPECT_EQ(200, response.m_responseCode);
    const rapidjson::Document journal = m_idp->Journal();
    const auto entries = Entries(journal, "https");
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("Bearer t0k", VireoTest::Header(*entries[0], "Authorization"));
    // Proves that the second request really went to the other name, without which the missing
    // Authorization header would show nothing.
    EXPECT_EQ(0u, VireoTest::Header(*entries[1], "Host").find("localhost:"));
    EXPECT_EQ("<absent>", VireoTest::Header(*entries[1], "Authorization"));
}

TEST_F(IAMCurlHttpClientIdpTest, ProxySettings)
{
    // The plain listener plays the proxy: whatever a client sends to its proxy appears in the
    // "http" entries.
    const std::string proxy = "http://127.0.0.1:" + std::to_string(m_idp->HttpPort());
    {
        SCOPED_TRACE("a proxy of the environment receives nothing");
        // Limited to this block, so the blocks below run without these variables.
        VireoTest::ScopedEnvironment environment({ { "https_proxy", proxy.c_str() },
                                                   { "HTTPS_PROXY", proxy.c_str() },
                                                   { "ALL_PROXY", proxy.c_str() },
                                                   { "no_proxy", nullptr },
                                                   { "NO_PROXY", nullptr } });
        EXPECT_EQ(200, IAMCurlHttpClient(Config()).MakeHttpRequest(m_idp->Https("/echo"), HttpMethod::HTTP_GET, {}, "")
                           .m_responseCode);
        // The request succeeded and the plain listener saw nothing, so the client connected
        // directly in spite of the variables.
        EXPECT_TRUE(Entries(m_idp->Journal(), "http").empty());
    }
    {
        SCOPED_TRACE("a configured proxy gets the tunnel request, with its credentials");
        // Clears the entry of the direct request above, since this block expects an empty "https"
        // list.
        m_idp->Reset();
        HttpClientConfig config = Config();
        config.proxyHost = "127.0.0.1";
        // Ephemeral ports lie above 32767: the port must reach libcurl unsigned.
        config.proxyPort = m_idp->HttpPort();
        config.proxyUserName = "u";
        config.proxyPassword = "p";
        // The fake answers the tunnel request with a page, not a tunnel.
        VireoTest::ConnectionErrorText([&]() { IAMCurlHttpClient(config).MakeHttpRequest(m_idp->Https("/echo"), HttpMethod::HTTP_GET, {}, ""); });
        const rapidjson::Document journal = m_idp->Journal();
        const auto entries = Entries(journal, "http");
        // Must hold before the first entry is read.
        ASSERT_EQ(1u, entries.size());
        EXPECT_STREQ("CONNECT", (*entries[0])["method"].GetString());
        // Basic authentication sends the Base64 form of name, colon and password, here "u:p" from
        // the two settings above.
        EXPECT_EQ("Basic dTpw", VireoTest::Header(*entries[0], "Proxy-Authorization"));
        // Without a tunnel the request has no way to the HTTPS listener; an entry there would mean
        // that the client fell back to a direct connection.
        EXPECT_TRUE(Entries(journal, "https").empty());
    }
    {
        SCOPED_TRACE("hosts of the non-proxy list go direct");
        m_idp->Reset();
        HttpClientConfig config = Config();
        config.proxyHost = "127.0.0.1";
        config.proxyPort = m_idp->HttpPort();
        // The matching host stands second, so the test also fails if just the first element of the
        // list reaches libcurl.
        Aws::Utils::Array<std::string> hosts(2);
        hosts[0] = "idp.example.invalid";
        hosts[1] = "127.0.0.1";
        config.nonProxyHosts = hosts;
        // The proxy would answer with a page instead of a tunnel, so a 200 is possible only by
        // going around it.
        EXPECT_EQ(200, IAMCurlHttpClient(config).MakeHttpRequest(m_idp->Https("/echo"), HttpMethod::HTTP_GET, {}, "")
                           .m_responseCode);
        EXPECT_TRUE(Entries(m_idp->Journal(), "http").empty());
    }
}

TEST_F(IAMCurlHttpClientIdpTest, CertificateAuthorities)
{
    {
        SCOPED_TRACE("no CA file: the driver's default, which does not know the test CA");
        HttpClientConfig config = Config();
        // Config fills in the test CA, so it has to be cleared to reach the default.
        config.caFile.clear();
        EXPECT_EQ(0u, VireoTest::ConnectionErrorText([&]() {
                          IAMCurlHttpClient(config).MakeHttpRequest(m_idp->Https("/echo"), HttpMethod::HTTP_GET, {}, "");
                      }).find("Failed to authenticate server: "));
        // The handshake fails before a request is sent, so the listener has nothing to journal.
        EXPECT_TRUE(Entries(m_idp->Journal(), "https").empty());
    }
    {
        SCOPED_TRACE("without verification neither peer nor host is checked");
        HttpClientConfig config = Config();
        // The CA file is cleared here too, so the success can be due to nothing but verification
        // being off.
        config.caFile.clear();
        config.verifySSL = false;
        EXPECT_EQ(200, IAMCurlHttpClient(config).MakeHttpRequest(m_idp->Https("/echo"), HttpMethod::HTTP_GET, {}, "")
                           .m_responseCode);
    }
}
}

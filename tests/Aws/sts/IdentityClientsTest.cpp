/*
 * Runs the STS client, and for single tests the Vozoro and Lake Formation clients, against the
 * emulator and compares the journalled requests with bodies written out by hand. The fixture
 * supplies a configuration for a listener and two kinds of credentials: the emulator's key for
 * signed calls and anonymous ones for calls that must go unsigned. A test makes its call first and
 * reads the journal afterwards; OnlyForm accepts exactly one call of an operation, so a test that
 * repeats one has to reset the emulator in between. Other tests cover errors, the endpoint taken
 * from the environment, and the log.
 */
#include "Aws/CapturingLogSystem.h"
#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"

#include <aws/core/client/DefaultRetryStrategy.h>
#include <aws/lakeformation/LakeFormationClient.h>
#include <aws/sts/STSClient.h>
#include <aws/vozoro/VozoroClient.h>

#include <gtest/gtest.h>

namespace
{
    using VireoTest::Header;
    using VireoTest::PostControl;
    using namespace Aws::STS::Model;

    // Base64 of a small XML document, holding "+", "/" and "=".
    constexpr char ASSERTION[] = "PHIgYT0iPz4iPj8/fn4+Pjwvcj4=";
    // ASSERTION as a form body must carry it: "/" becomes %2F, "+" becomes %2B and "=" becomes
    // %3D. A bare "+" would be read back as a space. The text is written out rather than computed,
    // so that a mistake in the SDK's encoder cannot appear on both sides of a comparison.
    constexpr char ENCODED_ASSERTION[] = "PHIgYT0iPz4iPj8%2Ffn4%2BPjwvcj4%3D";
    constexpr char ROLE[] = "arn:aws:iam::123456789012:role/vozoro";
    // ROLE with ":" as %3A and "/" as %2F; the empty region field after "iam" gives two %3A in a
    // row.
    constexpr char ENCODED_ROLE[] = "arn%3Aaws%3Aiam%3A%3A123456789012%3Arole%2Fvozoro";
    constexpr char PRINCIPAL[] = "arn:aws:iam::123456789012:saml-provider/idp";
    constexpr char ENCODED_PRINCIPAL[] = "arn%3Aaws%3Aiam%3A%3A123456789012%3Asaml-provider%2Fidp";
    // Holds only letters, digits and dots, which form encoding leaves alone, so the expected body
    // uses it as it stands.
    constexpr char WEB_TOKEN[] = "eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiJ2b3pvcm8ifQ.c2ln";

    class AwsIdentityClients : public VireoTest::EmulatorTest
    {
    protected:
        // Returned by value, so that a test can change its copy, as the one for the environment
        // does with the endpoint. The default listener serves the STS and Lake Formation calls;
        // the Vozoro calls ask for "api".
        Aws::Client::ClientConfiguration Configuration(const std::string& in_listener = "sts")
        {
            Aws::Client::ClientConfiguration configuration;
            configuration.region = "us-east-1";
            configuration.caFile = Emulator().CaFile();
            // The TLS handshake counts against the connect time-out; under qemu on a
            // loaded machine it can take longer than the default second.
            configuration.connectTimeoutMs = 20000;
            configuration.endpointOverride = Emulator().Url(in_listener);
            // No retries: a call leaves one journal entry, which OnlyForm and the entry counts
            // rely on.
            configuration.retryStrategy = std::make_shared<Aws::Client::DefaultRetryStrategy>(0, 0);
            return configuration;
        }

        static std::shared_ptr<Aws::Auth::AWSCredentialsProvider> EmulatorKey()
        {
            return std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(VireoTest::EmulatorKeyId,
                                                                              VireoTest::EmulatorSecret);
        }

        static std::shared_ptr<Aws::Auth::AWSCredentialsProvider> Anonymous()
        {
            // Its credentials are empty, and with those the SDK sends a request without signing
            // it; OnlyForm checks this when in_signed is false.
            return std::make_shared<Aws::Auth::AnonymousAWSCredentialsProvider>();
        }

        Aws::STS::STSClient Sts(const std::shared_ptr<Aws::Auth::AWSCredentialsProvider>& in_provider)
        {
            return Aws::STS::STSClient(in_provider, Configuration());
        }

        // The caller gives the full name with its service, such as "STS.AssumeRole", because this
        // fixture is used for more than one service.
        rapidjson::Document Journal(const std::string& in_operation)
        {
            return VireoTest::Journal(Emulator(), in_operation);
        }

        // The one call of the operation: its form body, after the form checks.
        std::string OnlyForm(const std::string& in_operation, bool in_signed)
        {
            const rapidjson::Document journal = Journal(in_operation);
            // ADD_FAILURE with a return, because the ASSERT macros work only in functions that
            // return void. Leaving here also keeps the code below from indexing an empty list.
            if (journal["entries"].Size() != 1U)
            {
                ADD_FAILURE() << in_operation << ": " << journal["entries"].Size() << " calls";
                return "";
            }
            const rapidjson::Value& entry = journal["entries"][0];
            EXPECT_STREQ("POST", entry["method"].GetString());
            EXPECT_STREQ("/", entry["path"].GetString());
            EXPECT_EQ("application/x-www-form-urlencoded; charset=utf-8", Header(entry, "Content-Type"));
            if (in_signed)
            {
                EXPECT_NE(std::string::npos, Header(entry, "Authorization").find("/us-east-1/sts/aws4_request"));
            }
            else
            {
                // Header gives this text for a header that was not sent. An unsigned call must
                // carry neither a signature nor a session token.
                EXPECT_EQ("<absent>", Header(entry, "Authorization"));
                EXPECT_EQ("<absent>", Header(entry, "X-Amz-Security-Token"));
            }
            // Copied into the returned string, since entry points into journal, which ends with
            // this function.
            return entry["body"].GetString();
        }
    };

    TEST_F(AwsIdentityClients, AssumeRoleIsSignedAndItsCredentialsSignAVozoroCall)
    {
        const auto outcome = Sts(EmulatorKey()).AssumeRole(AssumeRoleRequest().WithRoleArn(ROLE).WithRoleSessionName("s 1"));
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        // The space in the session name must arrive as %20, not as the "+" that form encoding also
        // allows.
        EXPECT_EQ(std::string("Action=AssumeRole&Version=2011-06-15&RoleArn=") + ENCODED_ROLE + "&RoleSessionName=s%201",
                  OnlyForm("STS.AssumeRole", true));
        const Credentials& credentials = outcome.GetResult().GetCredentials();
        // Temporary AWS key ids start with ASIA, long-term ones with AKIA; rfind from position 0
        // tests just the prefix.
        EXPECT_EQ(0U, credentials.GetAccessKeyId().rfind("ASIA", 0));
        EXPECT_FALSE(credentials.GetSecretAccessKey().empty());
        EXPECT_FALSE(credentials.GetSessionToken().empty());
        ASSERT_TRUE(credentials.GetExpiration().IsValid());
        const std::int64_t lifetime =
            Aws::Utils::DateTime::DifferenceMillis(credentials.GetExpiration(), Aws::Utils::DateTime::Now());
        // No duration was requested, and the credentials are expected to last an hour: 3600 s,
        // with 100 s of slack either way for the time of the call and differing clocks.
        EXPECT_GT(lifetime, 3500 * 1000);
        EXPECT_LT(lifetime, 3700 * 1000);

        // Takes only the token, so the two calls below share key id and secret, and a difference
        // in their outcome can come from the token alone.
        const auto vozoro = [&](const std::string& in_token) {
            return Aws::Vozoro::VozoroClient(std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(
                                                 credentials.GetAccessKeyId(), credentials.GetSecretAccessKey(), in_token),
                                             Configuration("api"))
                .ListDataCatalogs(Aws::Vozoro::Model::ListDataCatalogsRequest());
        };
        const auto accepted = vozoro(credentials.GetSessionToken());
        EXPECT_TRUE(accepted.IsSuccess()) << accepted.GetError().GetMessage();
        const auto refused = vozoro("");
        ASSERT_FALSE(refused.IsSuccess());
        EXPECT_EQ("UnrecognizedClientException", refused.GetError().GetExceptionName());
        EXPECT_EQ(Aws::Vozoro::VozoroErrors::UNRECOGNIZED_CLIENT, refused.GetError().GetErrorType());
    }

    TEST_F(AwsIdentityClients, SamlAndWebIdentityGoUnsignedWithTheirMembers)
    {
        for (const bool withDuration : {false, true})
        {
            SCOPED_TRACE(withDuration);
            std::string error;
            // OnlyForm wants a single call of the operation, so the second round needs a journal
            // without the call of the first.
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            AssumeRoleWithSAMLRequest request;
            request.SetRoleArn(ROLE);
            request.SetPrincipalArn(PRINCIPAL);
            request.SetSAMLAssertion(ASSERTION);
            // A duration that was not set must be left out of the form altogether, not sent as 0;
            // the expected body below differs in just that member.
            if (withDuration)
                request.SetDurationSeconds(3600);
            const auto outcome = Sts(Anonymous()).AssumeRoleWithSAML(request);
            ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
            EXPECT_FALSE(outcome.GetResult().GetCredentials().GetSessionToken().empty());
            EXPECT_EQ(std::string("Action=AssumeRoleWithSAML&Version=2011-06-15&RoleArn=") + ENCODED_ROLE +
                          "&PrincipalArn=" + ENCODED_PRINCIPAL + "&SAMLAssertion=" + ENCODED_ASSERTION +
                          (withDuration ? "&DurationSeconds=3600" : ""),
                      OnlyForm("STS.AssumeRoleWithSAML", false));
        }

        // Needs no reset after the loop: the journal is read by operation, and this one has not
        // been called before.
        const auto web = Sts(Anonymous()).AssumeRoleWithWebIdentity(
            AssumeRoleWithWebIdentityRequest().WithRoleArn(ROLE).WithRoleSessionName("web").WithWebIdentityToken(
                WEB_TOKEN));
        ASSERT_TRUE(web.IsSuccess()) << web.GetError().GetMessage();
        EXPECT_FALSE(web.GetResult().GetCredentials().GetAccessKeyId().empty());
        EXPECT_EQ(std::string("Action=AssumeRoleWithWebIdentity&Version=2011-06-15&RoleArn=") + ENCODED_ROLE +
                      "&RoleSessionName=web&WebIdentityToken=" + WEB_TOKEN,
                  OnlyForm("STS.AssumeRoleWithWebIdentity", false));
    }

    TEST_F(AwsIdentityClients, StsErrorsCarryNameMessageAndCode)
    {
        // The fault applies once, to the first call below. The two later calls meet the emulator's
        // own checks of their members.
        PostControl(Emulator(), "/faults",
                    R"({"operation":"STS.AssumeRoleWithSAML","kind":"error","error":"AccessDenied","status":403,)"
                    R"("times":1})");
        AssumeRoleWithSAMLRequest request;
        request.SetRoleArn(ROLE);
        request.SetPrincipalArn(PRINCIPAL);
        request.SetSAMLAssertion(ASSERTION);
        auto outcome = Sts(Anonymous()).AssumeRoleWithSAML(request);
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(Aws::STS::STSErrors::ACCESS_DENIED, outcome.GetError().GetErrorType());
        EXPECT_EQ("AccessDenied", outcome.GetError().GetExceptionName());
        EXPECT_FALSE(outcome.GetError().GetMessage().empty());
        EXPECT_EQ(403, static_cast<int>(outcome.GetError().GetResponseCode()));
        // STS answers in XML, and the error has to say so for code that reads further members from
        // the payload.
        EXPECT_EQ(Aws::Client::ErrorPayloadType::XML, outcome.GetError().GetErrorPayloadType());

        // 10 is below the minimum of 900, and the message must quote the value as it was sent.
        request.SetDurationSeconds(10);
        outcome = Sts(Anonymous()).AssumeRoleWithSAML(request);
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(Aws::STS::STSErrors::VALIDATION, outcome.GetError().GetErrorType());
        EXPECT_EQ("ValidationError", outcome.GetError().GetExceptionName());
        EXPECT_EQ("1 validation error detected: Value '10' at 'durationSeconds' failed to satisfy constraint: "
                  "Member must have value between 900 and 43200",
                  outcome.GetError().GetMessage());
        EXPECT_EQ(400, static_cast<int>(outcome.GetError().GetResponseCode()));

        // 3600 is within 900 to 43200 again, so only the assertion can be at fault now: a space
        // and "!" are not in the base64 alphabet.
        request.SetDurationSeconds(3600);
        request.SetSAMLAssertion("not base64!");
        outcome = Sts(Anonymous()).AssumeRoleWithSAML(request);
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(Aws::STS::STSErrors::INVALID_IDENTITY_TOKEN, outcome.GetError().GetErrorType());
        // The number is pinned beside the name, so a shifted enumeration does not go unnoticed.
        EXPECT_EQ(132, static_cast<int>(outcome.GetError().GetErrorType()));
    }

    TEST_F(AwsIdentityClients, StsFromTheEnvironmentWhenTheConfigurationNamesNoEndpoint)
    {
        // The variable for the one service must win over the general one, which points away from
        // the emulator: a client that preferred it could not succeed. Both are set before the
        // client is built.
        VireoTest::ScopedEnvironment environment(
            {{"AWS_ENDPOINT_URL_STS", Emulator().Url("sts").c_str()}, {"AWS_ENDPOINT_URL", "https://127.0.0.1:1"}});
        Aws::Client::ClientConfiguration configuration = Configuration();
        // Configuration() fills in the endpoint, and an endpoint given there would leave the
        // environment untested.
        configuration.endpointOverride.clear();
        const auto outcome = Aws::STS::STSClient(EmulatorKey(), configuration)
                                 .AssumeRole(AssumeRoleRequest().WithRoleArn(ROLE).WithRoleSessionName("env"));
        EXPECT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        // Success alone does not tell where the call went; the entry shows that it reached this
        // emulator.
        EXPECT_EQ(1U, Journal("STS.AssumeRole")["entries"].Size());
    }

    TEST_F(AwsIdentityClients, LakeFormationDecoratedRole)
    {
        using namespace Aws::LakeFormation::Model;
        // Lake Formation goes to the same listener as STS, the default of Configuration().
        const Aws::LakeFormation::LakeFormationClient client(Anonymous(), Configuration());
        AssumeDecoratedRoleWithSAMLRequest request;
        request.SetSAMLAssertion(ASSERTION);
        request.SetRoleArn(ROLE);
        request.SetPrincipalArn(PRINCIPAL);
        request.SetDurationSeconds(3600);
        const auto outcome = client.AssumeDecoratedRoleWithSAML(request);
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        // Key id, secret, token and expiration are members of the result itself here, not of a
        // nested Credentials as with STS.
        const auto& result = outcome.GetResult();
        EXPECT_EQ(0U, result.GetAccessKeyId().rfind("ASIA", 0));
        EXPECT_FALSE(result.GetSecretAccessKey().empty());
        EXPECT_FALSE(result.GetSessionToken().empty());
        const std::int64_t lifetime = Aws::Utils::DateTime::DifferenceMillis(result.GetExpiration(), Aws::Utils::DateTime::Now());
        EXPECT_GT(lifetime, 3500 * 1000);
        EXPECT_LT(lifetime, 3700 * 1000);

        const auto calls = Journal("LakeFormation.AssumeDecoratedRoleWithSAML");
        ASSERT_EQ(1U, calls["entries"].Size());
        const auto& entry = calls["entries"][0];
        // The operation is named by the path and the members travel as JSON, where STS posts a
        // form to "/" with an Action member.
        EXPECT_STREQ("/AssumeDecoratedRoleWithSAML", entry["path"].GetString());
        EXPECT_EQ("application/json", Header(entry, "Content-Type"));
        // In JSON the assertion stands as it is: no percent-encoding, and its "/" is not escaped
        // with a backslash.
        EXPECT_EQ(std::string(R"({"SAMLAssertion":")") + ASSERTION + R"(","RoleArn":")" + ROLE +
                      R"(","PrincipalArn":")" + PRINCIPAL + R"(","DurationSeconds":3600})",
                  std::string(entry["body"].GetString()));

        // Sent only after the journal was read, so the count of one above holds. The other members
        // stay valid, which leaves the role as the reason for the refusal.
        request.SetRoleArn("role/without-arn");
        const auto denied = client.AssumeDecoratedRoleWithSAML(request);
        ASSERT_FALSE(denied.IsSuccess());
        EXPECT_EQ("AccessDeniedException", denied.GetError().GetExceptionName());
        EXPECT_EQ(Aws::LakeFormation::LakeFormationErrors::ACCESS_DENIED, denied.GetError().GetErrorType());
        EXPECT_EQ("The role role/without-arn cannot be assumed.", denied.GetError().GetMessage());
        EXPECT_EQ(400, static_cast<int>(denied.GetError().GetResponseCode()));
        // The error's name also comes in this header, looked up by its lower-case name; at()
        // throws if it is missing, which fails the test as well.
        EXPECT_EQ("AccessDeniedException", denied.GetError().GetResponseHeaders().at("x-amzn-errortype"));
    }

    TEST_F(AwsIdentityClients, NoAssertionTokenOrSecretReachesTheLog)
    {
        std::string secret;
        std::string token;
        {
            // Capturing is tied to this scope, so the calls and the search of the lines both take
            // place inside it.
            VireoTest::ScopedLogCapture log;
            AssumeRoleWithSAMLRequest saml;
            saml.SetRoleArn(ROLE);
            saml.SetPrincipalArn(PRINCIPAL);
            saml.SetSAMLAssertion(ASSERTION);
            const auto outcome = Sts(Anonymous()).AssumeRoleWithSAML(saml);
            // Must hold before secret and token are read: an empty text is found at position 0 of
            // any line, and the search below would fail for the wrong reason.
            ASSERT_TRUE(outcome.IsSuccess());
            secret = outcome.GetResult().GetCredentials().GetSecretAccessKey();
            token = outcome.GetResult().GetCredentials().GetSessionToken();
            // The outcome is dropped, as only what the call logs matters here.
            Sts(Anonymous()).AssumeRoleWithWebIdentity(
                AssumeRoleWithWebIdentityRequest().WithRoleArn(ROLE).WithRoleSessionName("w").WithWebIdentityToken(WEB_TOKEN));
            // A duration of 10 is refused, as the test of the errors shows, so the lines logged
            // for a failing call are searched too.
            saml.SetDurationSeconds(10);
            Sts(Anonymous()).AssumeRoleWithSAML(saml);
            // With no lines at all the loop below would pass without having checked anything.
            EXPECT_GT(log.Lines().size(), 0U);
            for (const std::string& line : log.Lines())
            {
                // Both spellings are searched because neither contains the other: the raw text
                // differs from the form body's at "/", "+" and "=".
                EXPECT_EQ(std::string::npos, line.find(ASSERTION)) << line;
                EXPECT_EQ(std::string::npos, line.find(ENCODED_ASSERTION)) << line;
                EXPECT_EQ(std::string::npos, line.find(WEB_TOKEN)) << line;
                EXPECT_EQ(std::string::npos, line.find(secret)) << line;
                EXPECT_EQ(std::string::npos, line.find(token)) << line;
            }
        }
    }
}

/*
 * Checks the request signer in two ways: against published example signatures, and by sending
 * signed requests to the emulator and reading its verdict. Send does the second. It signs the
 * caller's request in place, sends a copy, then takes the last journal entry as the record of that
 * call. The status comes from the HTTP response, but who signed and why a call was refused come
 * from the journal. The vector test fixes the clock, while the emulator tests sign with the
 * current time.
 */
#include "Aws/TestClock.h"
#include "VozoroEmulator.h"

#include <aws/core/Region.h>
#include <aws/core/auth/AWSAuthSigner.h>
#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/http/HttpClient.h>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <strings.h>

namespace
{
    using namespace Aws::Http;
    using Aws::Auth::AnonymousAWSCredentialsProvider;
    using Aws::Auth::SimpleAWSCredentialsProvider;
    using Aws::Client::AWSAuthV4Signer;

    // 2015-08-30T12:36:00Z, the published vectors' time.
    constexpr std::int64_t VECTOR_TIME_MS = 1440938160000LL;

    // Skips the 10 characters of "Signature=" and takes all that follows, so it relies on the
    // signature being the last part of the header. A missing header or part gives an empty string.
    std::string SignatureOf(const HttpRequest& in_request)
    {
        const std::string authorization = in_request.GetHeaderValue("authorization");
        const size_t at = authorization.find("Signature=");
        return at == std::string::npos ? std::string() : authorization.substr(at + 10);
    }

    TEST(AwsV4Signer, PublishedVectors)
    {
        // The time goes into the date header, the credential scope and the signing key, so the
        // expected signatures hold for this moment only.
        VireoTest::FixedClock clock(VECTOR_TIME_MS);
        auto provider = std::make_shared<SimpleAWSCredentialsProvider>(
            "AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY");

        HttpRequest vanilla(URI("https://example.amazonaws.com/"), HttpMethod::HTTP_GET);
        ASSERT_TRUE(AWSAuthV4Signer(provider, "service", "us-east-1").SignRequest(vanilla));
        EXPECT_EQ("5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31", SignatureOf(vanilla));
        // Compares the whole header, so the layout counts too: the scope date 20150830 is the day
        // of the fixed clock, and the signed header names are in alphabetical order.
        EXPECT_EQ("AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, "
                  "SignedHeaders=host;x-amz-date, "
                  "Signature=5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31",
                  vanilla.GetHeaderValue("Authorization"));
        EXPECT_EQ("20150830T123600Z", vanilla.GetHeaderValue("X-Amz-Date"));

        HttpRequest iam(URI("https://iam.amazonaws.com/?Action=ListUsers&Version=2010-05-08"), HttpMethod::HTTP_GET);
        iam.SetHeaderValue("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
        // The expected signature was made without this header. A signer that covered User-Agent
        // would produce a different one.
        iam.SetHeaderValue("User-Agent", "not signed");
        ASSERT_TRUE(AWSAuthV4Signer(provider, "iam", "us-east-1").SignRequest(iam));
        EXPECT_EQ("5d672d79c15b13162d9279b0855cfba6789a8edb4c82c400e06b5924a6f2b5d7", SignatureOf(iam));
    }

    TEST(AwsV4Signer, SignerRegion)
    {
        // Each pair is a region and the region to sign for. A "fips-" prefix or a "-fips" suffix
        // is dropped, but "fips-" alone would leave nothing and is expected back unchanged, as is
        // the empty string.
        const char* cases[][2] = {{"aws-global", "us-east-1"}, {"fips-us-east-1", "us-east-1"},
                                  {"us-gov-west-1-fips", "us-gov-west-1"}, {"eu-west-1", "eu-west-1"},
                                  {"fips-", "fips-"}, {"", ""}};
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c[0]);
            EXPECT_EQ(c[1], Aws::Region::ComputeSignerRegion(c[0]));
        }
    }

    class AwsV4SignerAgainstEmulator : public VireoTest::EmulatorTest
    {
    protected:
        // One call seen from both ends: status is what the client got, the other fields are what
        // the emulator recorded.
        struct Sent
        {
            int status;
            std::string accessKey;
            std::string error;
            std::string authorization;
        };

        // Signs and sends, then reads back what the emulator's verifier decided.
        Sent Send(HttpRequest& io_request, const AWSAuthV4Signer& in_signer)
        {
            Aws::Client::ClientConfiguration configuration;
            configuration.caFile = Emulator().CaFile();
            // The TLS handshake counts against the connect time-out, and
            // under qemu on a loaded machine it can take longer than 1 s.
            configuration.connectTimeoutMs = 20000;
            // Signs the caller's object, so a test can look at its headers after Send. Anonymous
            // credentials must give true here as well, although they add no authorization header.
            EXPECT_TRUE(in_signer.SignRequest(io_request));
            // Copied after signing, so the request that goes out carries the signature.
            auto request = std::make_shared<HttpRequest>(io_request);
            const auto response = CreateHttpClient(configuration)->MakeRequest(request);
            rapidjson::Document journal;
            const auto reply = Emulator().Control("GET", "/journal");
            journal.Parse(reply.body.data(), reply.body.size());
            const auto& entries = journal["entries"];
            EXPECT_GE(entries.Size(), 1U);
            // EXPECT_GE above doesn't stop the function, so the empty list is caught here. Size()
            // is unsigned, and Size() - 1 on an empty array would wrap around to a huge index.
            if (entries.Empty())
            {
                // Nothing reached the emulator: there is no decision to read.
                return Sent{static_cast<int>(response->GetResponseCode()), "", "", ""};
            }
            // Earlier calls in the same test are in the journal too, so only the last entry
            // belongs to this one.
            const auto& last = entries[entries.Size() - 1];
            // Either field can hold something other than a string, on which GetString would
            // assert; such a field becomes empty text.
            Sent sent{static_cast<int>(response->GetResponseCode()),
                      last["accessKey"].IsString() ? last["accessKey"].GetString() : "",
                      last["error"].IsString() ? last["error"].GetString() : "", ""};
            // Without an authorization header among the pairs the field stays empty, which the
            // anonymous test checks for.
            for (const auto& header : last["headers"].GetArray())
            {
                if (strcasecmp(header[0].GetString(), "authorization") == 0)
                    sent.authorization = header[1].GetString();
            }
            return sent;
        }

        // Builds a fresh unsigned request for one fixed operation. Tests take a new one for each
        // Send, because signing changes the request.
        HttpRequest ApiCall(const std::string& in_body)
        {
            HttpRequest request(URI(Emulator().Url("api") + "/"), HttpMethod::HTTP_POST);
            request.SetHeaderValue("Content-Type", "application/x-amz-json-1.1");
            request.SetHeaderValue("X-Amz-Target", "VoririVozoro.ListDataCatalogs");
            request.AddContentBody(std::make_shared<std::stringstream>(in_body));
            return request;
        }

        std::shared_ptr<SimpleAWSCredentialsProvider> Key()
        {
            return std::make_shared<SimpleAWSCredentialsProvider>(VireoTest::EmulatorKeyId, VireoTest::EmulatorSecret);
        }
    };

    TEST_F(AwsV4SignerAgainstEmulator, IndependentVerifierAcceptsWhatWeSign)
    {
        {
            SCOPED_TRACE("POST body and header value with inner blanks");
            HttpRequest request = ApiCall("{\"NextToken\" :  null}");
            // Signature Version 4 trims a header value and squeezes inner blanks to one, so "  a
            // b  c " counts as "a b c". The verifier agrees only if the signer does the same.
            request.SetHeaderValue("X-Vireo-Note", "  a   b  c ");
            const Sent sent = Send(request, AWSAuthV4Signer(Key(), "vozoro", "us-east-1"));
            EXPECT_EQ(200, sent.status) << sent.error;
            EXPECT_EQ(VireoTest::EmulatorKeyId, sent.accessKey);
        }
        {
            SCOPED_TRACE("query values with + / = blank ~");
            HttpRequest request(URI(Emulator().Url("streaming") + "/"), HttpMethod::HTTP_GET);
            // In the canonical query this value must read a%2Bb%2Fc%3Dd%20e~f: a blank is %20 and
            // not +, and ~ stays as it is. Any other encoding gives another signature.
            request.GetUri().AddQueryStringParameter("QueryExecutionId", "a+b/c=d e~f");
            request.GetUri().AddQueryStringParameter("MaxResults", "10");
            request.GetUri().AddQueryStringParameter("NextToken", "x+/=");
            const Sent sent = Send(request, AWSAuthV4Signer(Key(), "vozoro", "us-east-1"));
            // Signature accepted; the unknown id is refused by the service itself.
            EXPECT_EQ(VireoTest::EmulatorKeyId, sent.accessKey);
            EXPECT_EQ("InvalidRequestException", sent.error);
        }
        {
            SCOPED_TRACE("a FIPS region signs as its base region");
            HttpRequest request = ApiCall("{}");
            const Sent sent = Send(request, AWSAuthV4Signer(Key(), "vozoro", "fips-us-east-1"));
            EXPECT_EQ(200, sent.status) << sent.error;
        }
    }

    TEST_F(AwsV4SignerAgainstEmulator, SessionTokenIsSignedAndSent)
    {
        // Temporary credentials issued by the emulator's instance metadata.
        Aws::Client::ClientConfiguration plain;
        const auto client = CreateHttpClient(plain);
        // The metadata service is used in a fixed order: a PUT fetches a session token, a GET with
        // that token lists the role name, and a second GET on the path with that name returns the
        // credentials.
        auto tokenRequest = CreateHttpRequest(URI(Emulator().Url("imds") + "/latest/api/token"), HttpMethod::HTTP_PUT);
        tokenRequest->SetHeaderValue("X-aws-ec2-metadata-token-ttl-seconds", "60");
        const auto token = client->MakeRequest(tokenRequest);
        std::ostringstream tokenText;
        tokenText << token->GetResponseBody().rdbuf();
        // Holds tokenText by reference, so the token has to be read before the first call.
        auto read = [&](const std::string& in_path) {
            auto request = CreateHttpRequest(URI(Emulator().Url("imds") + in_path), HttpMethod::HTTP_GET);
            request->SetHeaderValue("X-aws-ec2-metadata-token", tokenText.str());
            std::ostringstream text;
            text << client->MakeRequest(request)->GetResponseBody().rdbuf();
            return text.str();
        };
        const std::string role = read("/latest/meta-data/iam/security-credentials/");
        rapidjson::Document credentials;
        const std::string json = read("/latest/meta-data/iam/security-credentials/" + role);
        credentials.Parse(json.data(), json.size());
        // Stops here if the answer is no JSON object, since the lines below index it by name.
        ASSERT_TRUE(credentials.IsObject()) << json;
        const std::string keyId = credentials["AccessKeyId"].GetString();
        auto provider = std::make_shared<SimpleAWSCredentialsProvider>(
            keyId, credentials["SecretAccessKey"].GetString(), credentials["Token"].GetString());

        HttpRequest request = ApiCall("{}");
        const Sent sent = Send(request, AWSAuthV4Signer(provider, "vozoro", "us-east-1"));
        EXPECT_EQ(200, sent.status) << sent.error;
        // The emulator must name the key it issued a moment ago, not the fixed one that Key()
        // uses.
        EXPECT_EQ(keyId, sent.accessKey);
        // The authorization header lists the names of the signed headers, so finding the token's
        // name there shows that the signature covers it and that it isn't merely sent along.
        EXPECT_NE(std::string::npos, sent.authorization.find("x-amz-security-token"));
    }

    TEST_F(AwsV4SignerAgainstEmulator, AnonymousLeavesUnsignedAndWrongSecretIsRefused)
    {
        HttpRequest anonymous = ApiCall("{}");
        const Sent unsigned_ = Send(anonymous, AWSAuthV4Signer(std::make_shared<AnonymousAWSCredentialsProvider>(),
                                                              "vozoro", "us-east-1"));
        EXPECT_TRUE(unsigned_.authorization.empty());
        // The line above looks at what arrived, this one at what the signer left in the caller's
        // request.
        EXPECT_FALSE(anonymous.HasHeader("authorization"));
        EXPECT_EQ("MissingAuthenticationTokenException", unsigned_.error);

        HttpRequest wrong = ApiCall("{}");
        // The key id is a known one and only the secret differs, so the refusal must come from
        // comparing signatures and not from looking up the key.
        const Sent refused = Send(wrong, AWSAuthV4Signer(std::make_shared<SimpleAWSCredentialsProvider>(
                                                             VireoTest::EmulatorKeyId, "not-the-secret"),
                                                         "vozoro", "us-east-1"));
        EXPECT_EQ(400, refused.status);
        EXPECT_EQ("InvalidSignatureException", refused.error);
    }
}

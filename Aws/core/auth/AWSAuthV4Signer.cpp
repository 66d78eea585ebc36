/*
 * Signs HTTP requests with AWS Signature Version 4. The shorter SignRequest overloads end in the
 * three-argument one, which fetches credentials, sets the headers to be signed, builds the
 * canonical request and hashes it into a string to sign. A key derived from the secret then signs
 * that string, and the result goes into the authorization header. The order matters: a signed
 * header that is added or changed after the canonical text is built makes the signature invalid.
 * Signing changes the request but not the signer.
 */
#include <aws/core/auth/AWSAuthSigner.h>

#include <aws/core/Region.h>
#include <aws/core/utils/HashingUtils.h>
#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/logging/LogMacros.h>

#include <algorithm>
#include <exception>

namespace Aws
{
namespace Client
{
    namespace
    {
        constexpr const char TAG[] = "AWSAuthV4Signer";
        constexpr const char ALGORITHM[] = "AWS4-HMAC-SHA256";
        constexpr const char TERMINATOR[] = "aws4_request";
        constexpr const char UNSIGNED_PAYLOAD[] = "UNSIGNED-PAYLOAD";

        using Utils::ByteBuffer;
        using Utils::HashingUtils;
        using Utils::StringUtils;

        // Names are compared in lower case only. Proxies may rewrite a header such as user-agent
        // on the way, which would break a signature that covered it, and the authorization header
        // cannot cover itself.
        bool IsUnsignedHeader(const Aws::String& in_name)
        {
            return in_name == "user-agent" || in_name == "expect" || in_name == "x-amzn-trace-id" ||
                   in_name == "authorization";
        }

        // Trimmed, each run of inner blanks folded to one.
        Aws::String CanonicalHeaderValue(const Aws::String& in_value)
        {
            const Aws::String trimmed = StringUtils::Trim(in_value.c_str());
            Aws::String folded;
            folded.reserve(trimmed.size());
            for (const char c : trimmed)
            {
                // Only the blank itself is folded, so a tab between two words stays; three blanks
                // between "a" and "b" become one.
                if (c == ' ' && !folded.empty() && folded.back() == ' ')
                {
                    continue;
                }
                folded += c;
            }
            return folded;
        }

        ByteBuffer Bytes(const Aws::String& in_text)
        {
            return ByteBuffer(reinterpret_cast<const unsigned char*>(in_text.data()), in_text.size());
        }

        Aws::String CanonicalQuery(const Http::URI& in_uri)
        {
            Aws::Vector<std::pair<Aws::String, Aws::String>> pairs;
            for (const auto& pair : in_uri.GetQueryStringParameters())
            {
                // Encoding comes before sorting because the order has to be that of the encoded
                // text. Sorting whole pairs also orders a repeated name by its value: b=2, a=3,
                // a=1 becomes "a=1&a=3&b=2". An empty value still gets its "=".
                pairs.emplace_back(StringUtils::URLEncode(pair.first), StringUtils::URLEncode(pair.second));
            }
            std::sort(pairs.begin(), pairs.end());
            Aws::String query;
            for (const auto& pair : pairs)
            {
                if (!query.empty())
                {
                    query += '&';
                }
                query += pair.first + "=" + pair.second;
            }
            return query;
        }
    }

    // A null service name becomes an empty string, since a string must not be built from a null
    // pointer. The last parameter has no name and no effect here.
    AWSAuthV4Signer::AWSAuthV4Signer(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                                     const char* in_serviceName, const Aws::String& in_region,
                                     PayloadSigningPolicy in_signingPolicy, bool in_urlEscapePath,
                                     Auth::AWSSigningAlgorithm)
        : m_credentialsProvider(in_credentialsProvider),
          m_serviceName(in_serviceName != nullptr ? in_serviceName : ""),
          m_region(in_region),
          m_signingPolicy(in_signingPolicy),
          m_urlEscapePath(in_urlEscapePath)
    {
    }

    // Null selects the region and service that were given to the constructor.
    bool AWSAuthV4Signer::SignRequest(Http::HttpRequest& io_request) const
    {
        return SignRequest(io_request, nullptr, nullptr);
    }

    bool AWSAuthV4Signer::SignRequest(Http::HttpRequest& io_request, const char* in_region) const
    {
        return SignRequest(io_request, in_region, nullptr);
    }

    // With m_urlEscapePath set, a path "/a b" is "/a%20b" on the wire and "/a%2520b" in the
    // signature, because the percent sign is encoded in turn. Without it the wire form is signed
    // as it stands.
    Aws::String AWSAuthV4Signer::CanonicalPath(const Http::URI& in_uri) const
    {
        const Aws::String wire = in_uri.GetURLEncodedPath();
        if (!m_urlEscapePath)
        {
            return wire;
        }
        // Every service but object storage signs the wire path encoded again.
        Http::URI twice;
        twice.SetPath(wire);
        return twice.GetURLEncodedPath();
    }

    bool AWSAuthV4Signer::SignRequest(Http::HttpRequest& io_request, const char* in_region,
                                      const char* in_serviceName) const
    {
        // A signer without a provider behaves like one whose provider has no keys.
        const Auth::AWSCredentials credentials =
            m_credentialsProvider ? m_credentialsProvider->GetAWSCredentials() : Auth::AWSCredentials("", "");
        // Both headers go before the credentials are looked at, so a request that is signed again,
        // or now goes out unsigned, keeps neither its old signature nor an old session token.
        io_request.DeleteHeader("authorization");
        io_request.DeleteHeader("x-amz-security-token");
        if (credentials.IsEmpty())
        {
            AWS_LOGSTREAM_DEBUG(TAG, "No credentials: the request is sent unsigned");
            // Sending without a signature counts as success, so true does not prove that an
            // authorization header exists.
            return true;
        }
        try
        {
            const Http::URI& uri = io_request.GetUri();
            Aws::String host = uri.GetAuthority();
            // The port is named only when it isn't the default of the scheme: HTTP on 80 gives the
            // bare host, HTTP on 8080 gives the host with ":8080".
            if (uri.GetPort() != (uri.GetScheme() == Http::Scheme::HTTP ? 80 : 443))
            {
                host += ":" + std::to_string(uri.GetPort());
            }
            io_request.SetHeaderValue("host", host);
            // One clock reading feeds both texts. Two readings could fall on either side of
            // midnight, and the date in the scope would then contradict the timestamp.
            const Utils::DateTime now = Utils::DateTime::Now();
            const Aws::String timestamp = now.ToGmtString(Utils::DateFormat::ISO_8601_BASIC);
            const Aws::String date = now.ToGmtString(Utils::DateFormat::ISO_8601_DATE_BASIC);
            io_request.SetHeaderValue("x-amz-date", timestamp);
            if (!credentials.GetSessionToken().empty())
            {
                io_request.SetHeaderValue("x-amz-security-token", credentials.GetSessionToken());
            }

            Aws::String payloadHash;
            // With the policy Never the body isn't read, and a fixed marker takes the place of its
            // hash in both the header and the canonical request. Otherwise the body is hashed, and
            // a request without a body uses the hash of the empty string.
            if (m_signingPolicy == PayloadSigningPolicy::Never)
            {
                payloadHash = UNSIGNED_PAYLOAD;
                io_request.SetHeaderValue("x-amz-content-sha256", payloadHash);
            }
            else
            {
                const auto& body = io_request.GetContentBody();
                payloadHash = HashingUtils::HexEncode(body ? HashingUtils::CalculateSHA256(*body)
                                                           : HashingUtils::CalculateSHA256(Aws::String()));
            }

            Aws::String canonicalHeaders;
            Aws::String signedHeaders;
            // Every header set so far is covered unless IsUnsignedHeader excludes it. Both lists
            // are built in the same pass, so their names agree in content and order.
            for (const auto& header : io_request.GetHeaders())
            {
                if (IsUnsignedHeader(header.first))
                {
                    continue;
                }
                canonicalHeaders += header.first + ":" + CanonicalHeaderValue(header.second) + "\n";
                signedHeaders += (signedHeaders.empty() ? "" : ";") + header.first;
            }
            // Each canonical header already ends in a newline, so the one added after them makes
            // the blank line that the format demands before the list of names.
            const Aws::String canonicalRequest = Aws::String(Http::HttpMethodName(io_request.GetMethod())) + "\n" +
                                                 CanonicalPath(uri) + "\n" + CanonicalQuery(uri) + "\n" +
                                                 canonicalHeaders + "\n" + signedHeaders + "\n" + payloadHash;

            // A null or empty argument falls back to the member. The FIPS marker is dropped in
            // both cases, so "fips-us-east-1" signs as "us-east-1".
            const Aws::String region =
                Region::ComputeSignerRegion(in_region != nullptr && *in_region != '\0' ? in_region : m_region);
            const Aws::String service =
                in_serviceName != nullptr && *in_serviceName != '\0' ? in_serviceName : m_serviceName;
            const Aws::String scope = date + "/" + region + "/" + service + "/" + TERMINATOR;
            const Aws::String stringToSign = Aws::String(ALGORITHM) + "\n" + timestamp + "\n" + scope + "\n" +
                                             HashingUtils::HexEncode(HashingUtils::CalculateSHA256(canonicalRequest));

            // Each round's output is the key for the next: the secret keys the date, that result
            // keys the region, then the service, then the terminator. The parts and their order
            // must match the scope, or the receiver derives another key.
            ByteBuffer key = Bytes("AWS4" + credentials.GetAWSSecretKey());
            for (const Aws::String& part : {date, region, service, Aws::String(TERMINATOR)})
            {
                key = HashingUtils::CalculateSHA256HMAC(Bytes(part), key);
            }
            const Aws::String signature =
                HashingUtils::HexEncode(HashingUtils::CalculateSHA256HMAC(Bytes(stringToSign), key));
            io_request.SetHeaderValue("authorization", Aws::String(ALGORITHM) + " Credential=" +
                                                           credentials.GetAWSAccessKeyId() + "/" + scope +
                                                           ", SignedHeaders=" + signedHeaders +
                                                           ", Signature=" + signature);
            AWS_LOGSTREAM_DEBUG(TAG, "Signed for " << service << " in " << region << ", headers " << signedHeaders);
            return true;
        }
        catch (const std::exception& e)
        {
            // Whichever step threw, no authorization header stays behind, and false tells the
            // caller that signing failed.
            io_request.DeleteHeader("authorization");
            AWS_LOGSTREAM_ERROR(TAG, "Signing failed: " << e.what());
            return false;
        }
    }
}
}

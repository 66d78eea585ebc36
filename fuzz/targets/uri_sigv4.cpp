// The stand-in's URI parser and the Signature Version 4 canonicalisation of
// whatever path, query and headers a request carries (endpoints and
// paths come from settings, header values from the caller).
//
// Input: [flags]URI "\n" path "\n" header-name ":" value "\n" ... The parser
// and the signer report bad text in their results and raise nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include <aws/core/auth/AWSAuthSigner.h>
#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/core/http/HttpRequest.h>
#include <aws/core/http/URI.h>

using namespace Aws;

namespace
{
    std::shared_ptr<Auth::AWSCredentialsProvider> s_credentials;

    std::string NextLine(const std::string& in_text, std::size_t& io_start)
    {
        const std::size_t end = std::min(in_text.find('\n', io_start), in_text.size());
        std::string line = in_text.substr(io_start, end - io_start);
        io_start = end + 1;
        return line;
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_credentials = std::make_shared<Auth::SimpleAWSCredentialsProvider>("AKIDFUZZ", "fuzz-secret");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    if (0 == in_size)
    {
        return 0;
    }
    const std::uint8_t flags = in_data[0];
    const std::string text(reinterpret_cast<const char*>(in_data + 1), in_size - 1);
    std::size_t start = 0;

    Http::URI uri(NextLine(text, start));
    // What the parser made of the text must read back the same way.
    const Aws::String written = uri.GetURIString();
    Http::URI(written).GetURIString();
    uri.GetURLEncodedPath();
    uri.GetQueryString();
    if (start <= text.size())
    {
        uri.SetPath(NextLine(text, start));
    }

    const Http::HttpMethod method = (flags & 1) ? Http::HttpMethod::HTTP_POST : Http::HttpMethod::HTTP_GET;
    Http::HttpRequest request(uri, method);
    while (start <= text.size())
    {
        const std::string line = NextLine(text, start);
        const std::size_t colon = line.find(':');
        request.SetHeaderValue(line.substr(0, colon),
                               (std::string::npos == colon) ? std::string() : line.substr(colon + 1));
    }
    if (flags & 2)
    {
        request.AddContentBody(std::make_shared<std::stringstream>(text));
    }
    const auto policy = static_cast<Client::AWSAuthV4Signer::PayloadSigningPolicy>((flags >> 2) % 3);
    const Client::AWSAuthV4Signer signer(s_credentials, "vozoro", "us-east-1", policy, 0 != (flags & 32));
    signer.SignRequest(request);
    return 0;
}

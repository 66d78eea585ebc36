#include <aws/vozorostreaming/VozoroStreamingRequest.h>

#include <aws/core/WireNames.h>
#include <aws/core/utils/StringUtils.h>

#include <algorithm>

namespace Aws
{
namespace VozoroStreaming
{
    Http::HeaderValueCollection VozoroStreamingRequest::GetHeaders() const
    {
        Http::HeaderValueCollection headers = GetRequestSpecificHeaders();
        const bool hasContentType = std::any_of(headers.begin(), headers.end(), [](const auto& in_header) {
            return Utils::StringUtils::ToLower(in_header.first.c_str()) == "content-type";
        });
        if (!hasContentType)
        {
            headers.emplace("content-type", "application/json");
        }
        headers.emplace(WireNames::API_VERSION_HEADER, WireNames::API_VERSION);
        return headers;
    }
}
}

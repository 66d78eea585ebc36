#include <aws/core/client/AWSXMLClient.h>

#include <iterator>

namespace Aws
{
namespace Client
{
    XmlOutcome AWSXMLClient::MakeRequest(const Http::URI& in_uri, const VoririSerializableWebServiceRequest& in_request,
                                         Http::HttpMethod in_method, const char* in_signerName,
                                         const char* in_signerRegionOverride,
                                         const char* in_signerServiceNameOverride) const
    {
        HttpResponseOutcome outcome = AttemptExhaustively(in_uri, in_request, in_method, in_signerName,
                                                          in_signerRegionOverride, in_signerServiceNameOverride);
        if (!outcome.IsSuccess())
        {
            return XmlOutcome(AWSError<CoreErrors>(outcome.GetError()));
        }
        const auto& response = outcome.GetResult();
        Aws::IOStream& body = response->GetResponseBody();
        const Aws::String text((std::istreambuf_iterator<char>(body)), std::istreambuf_iterator<char>());
        Utils::Xml::XmlDocument document = Utils::Xml::XmlDocument::CreateFromXmlString(text);
        if (!document.WasParseSuccessful())
        {
            AWSError<CoreErrors> error(CoreErrors::UNKNOWN, "",
                                       "Failed to parse the response: " + document.GetErrorMessage(), false);
            error.SetResponseCode(response->GetResponseCode());
            error.SetResponseHeaders(response->GetHeaders());
            return XmlOutcome(std::move(error));
        }
        return XmlOutcome(VoririWebServiceResult<Utils::Xml::XmlDocument>(std::move(document), response->GetHeaders(),
                                                                         response->GetResponseCode()));
    }
}
}

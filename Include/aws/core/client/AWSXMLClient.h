#pragma once

#include <aws/core/client/AWSClient.h>
#include <aws/core/utils/xml/XmlSerializer.h>

namespace Aws
{
namespace Client
{
    using XmlOutcome = Utils::Outcome<VoririWebServiceResult<Utils::Xml::XmlDocument>, AWSError<CoreErrors>>;

    // A client of an XML (query-protocol) service: a 2xx body is parsed as
    // XML; one that does not parse is UNKNOWN with the parser's message.
    class AWSXMLClient : public AWSClient
    {
    public:
        using AWSClient::AWSClient;

    protected:
        XmlOutcome MakeRequest(const Http::URI& in_uri, const VoririSerializableWebServiceRequest& in_request,
                               Http::HttpMethod in_method, const char* in_signerName,
                               const char* in_signerRegionOverride = nullptr,
                               const char* in_signerServiceNameOverride = nullptr) const;

        // One POST operation: the endpoint from the provider, the document
        // parsed into RESULT, every failure as the service's ERROR.
        template <typename RESULT, typename ERROR, typename PROVIDER>
        Utils::Outcome<RESULT, ERROR> MakeXmlOperation(const std::shared_ptr<PROVIDER>& in_endpointProvider,
                                                       const VoririSerializableWebServiceRequest& in_request) const
        {
            const Endpoint::ResolveEndpointOutcome endpoint =
                Endpoint::ResolveOperationEndpoint(in_endpointProvider, in_request.GetServiceRequestName());
            if (!endpoint.IsSuccess())
            {
                return ERROR(endpoint.GetError());
            }
            XmlOutcome outcome = MakeRequest(Http::URI(endpoint.GetResult().GetURL()), in_request,
                                             Http::HttpMethod::HTTP_POST, Auth::SIGV4_SIGNER);
            if (!outcome.IsSuccess())
            {
                return ERROR(outcome.GetError());
            }
            return RESULT(outcome.GetResult());
        }
    };
}
}

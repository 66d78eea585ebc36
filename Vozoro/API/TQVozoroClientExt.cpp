#include "Vozoro/TQVozoroClientExt.h"

#include <aws/core/http/Scheme.h>
#include <aws/core/utils/stream/StringBodyStream.h>

#include <iterator>

#include "Support/ILogger.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQResultSetBuffer.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* EXT_CLASS = "TQVozoroClientExt";
        constexpr const char* RAW_SDK_COMPONENT = "Aws::Client";
        constexpr const char* RAW_SDK_CLASS = "AWSClient";
        constexpr const char* RAW_SDK_FUNCTION = "AttemptExhaustively";
    }

    TQVozoroClientExt::TQVozoroClientExt(const std::shared_ptr<Aws::Auth::AWSCredentialsProvider>& in_credentials,
                                         Support::ILogger* in_log, const Aws::Client::ClientConfiguration& in_config) :
        VozoroClient(in_credentials, in_config), m_log(in_log)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXT_CLASS, "TQVozoroClientExt");
        InitEndpoint(in_config);
    }

    TQVozoroClientExt::~TQVozoroClientExt() = default;

    void TQVozoroClientExt::InitEndpoint(const Aws::Client::ClientConfiguration& in_config)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXT_CLASS, "InitEndpoint");
        std::string url;
        if (std::string::npos != in_config.endpointOverride.find("://"))
        {
            // A whole URL: its scheme stands, as the service client reads it.
            url = in_config.endpointOverride;
        }
        else if (!in_config.endpointOverride.empty())
        {
            url = std::string(Aws::Http::SchemeMapper::ToString(in_config.scheme)) + "://" +
                  in_config.endpointOverride;
        }
        else
        {
            const Aws::Endpoint::ResolveEndpointOutcome endpoint = accessEndpointProvider()->ResolveEndpoint({});
            if (endpoint.IsSuccess())
            {
                url = endpoint.GetResult().GetURL();
            }
        }
        m_endpoint = url;
        m_uri = Aws::Http::URI(url);
        // The URI already reads an empty path as "/".
        const Aws::String path = m_uri.GetPath();
        m_uri.SetPath(("/" == path) ? path : path + "/");
    }

    bool TQVozoroClientExt::GetQueryResultsDelayedParsing(const Aws::Vozoro::Model::GetQueryResultsRequest& in_request,
                                                          TQResultSetBuffer& io_buffer) const
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXT_CLASS, "GetQueryResultsDelayedParsing");
        // The body lands in the buffer's spare text, whose room is kept from
        // page to page; a failed answer leaves the page as it was.
        std::string& incoming = io_buffer.GetIncomingBody();
        Aws::Vozoro::Model::GetQueryResultsRequest request(in_request);
        request.SetResponseStreamFactory(
            [&incoming]() -> Aws::IOStream* { return new Aws::Utils::Stream::StringBodyStream(incoming); });
        TRACE_LOG(m_log, RAW_SDK_COMPONENT, RAW_SDK_CLASS, RAW_SDK_FUNCTION, "+++++ enter +++++");
        const Aws::Client::HttpResponseOutcome outcome =
            AttemptExhaustively(m_uri, request, Aws::Http::HttpMethod::HTTP_POST, Aws::Auth::SIGV4_SIGNER);
        TRACE_LOG(m_log, RAW_SDK_COMPONENT, RAW_SDK_CLASS, RAW_SDK_FUNCTION, "+++++ exit +++++");
        if (!outcome.IsSuccess())
        {
            io_buffer.GetOutcome(false) = TQResultSetBuffer::Outcome(Aws::Vozoro::VozoroError(outcome.GetError()));
            return false;
        }
        const std::shared_ptr<Aws::Http::HttpResponse>& response = outcome.GetResult();
        io_buffer.ResetHasParsedFlag();
        std::string& body = io_buffer.GetRawResponseBody();
        auto* text = dynamic_cast<Aws::Utils::Stream::StringBodyStream*>(&response->GetResponseBody());
        if ((nullptr != text) && (&text->Text() == &incoming))
        {
            body.swap(incoming);
        }
        else
        {
            body.clear();
            Aws::IOStream& stream = response->GetResponseBody();
            if (stream.peek() != std::char_traits<char>::eof())
            {
                body.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
            }
        }
        io_buffer.GetHttpHeader() = response->GetHeaders();
        io_buffer.GetHttpResponseCode() = static_cast<int>(response->GetResponseCode());
        return true;
    }
}
}

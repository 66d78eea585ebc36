#include "Vozoro/TQVozoroClientExt.h"

#include <aws/core/http/Scheme.h>

#include "Support/ILogger.h"
#include "Vozoro/TQConstants.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* EXT_CLASS = "TQVozoroClientExt";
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
        if (!in_config.endpointOverride.empty())
        {
            // The override is a host with an optional port, never a scheme.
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
}
}

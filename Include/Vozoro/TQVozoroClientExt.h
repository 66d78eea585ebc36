#ifndef VIREO_VOZORO_TQVOZOROCLIENTEXT_H
#define VIREO_VOZORO_TQVOZOROCLIENTEXT_H

#include <memory>
#include <string>

#include <aws/core/http/URI.h>
#include <aws/vozoro/VozoroClient.h>

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace Vozoro
{
    class TQResultSetBuffer;

    // The Vozoro API client with the base URL and request URI that the raw
    // results call uses.
    class TQVozoroClientExt : public Aws::Vozoro::VozoroClient
    {
    public:
        TQVozoroClientExt(const std::shared_ptr<Aws::Auth::AWSCredentialsProvider>& in_credentials,
                          Support::ILogger* in_log, const Aws::Client::ClientConfiguration& in_config);

        ~TQVozoroClientExt() override;

        // Scheme, "://" and the override when there is one, else the endpoint
        // resolved for the client's region (empty when that fails); the
        // request URI is that with "/" added to its path.
        void InitEndpoint(const Aws::Client::ClientConfiguration& in_config);

        const std::string& GetEndpoint() const
        {
            return m_endpoint;
        }

        // GetQueryResults without parsing: on success the body, headers and
        // status land in the buffer (its parse flag reset); on failure the
        // error lands in the buffer's outcome. True on success.
        bool GetQueryResultsDelayedParsing(const Aws::Vozoro::Model::GetQueryResultsRequest& in_request,
                                           TQResultSetBuffer& io_buffer) const;

        const Aws::Http::URI& GetUri() const
        {
            return m_uri;
        }

    private:
        std::string m_endpoint;
        Aws::Http::URI m_uri;
        Support::ILogger* m_log;
    };
}
}

#endif

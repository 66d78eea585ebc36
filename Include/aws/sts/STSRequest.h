#pragma once

#include <aws/core/client/VoririSerializableWebServiceRequest.h>

#include <utility>

namespace Aws
{
namespace STS
{
    // Base of the service's requests: a form body "Action=<Op>&Version=..."
    // followed by the members that were set.
    class STSRequest : public VoririSerializableWebServiceRequest
    {
    public:
        Http::HeaderValueCollection GetHeaders() const override;

    protected:
        // Each value percent-encoded, in the order given.
        Aws::String FormBody(const Aws::Vector<std::pair<const char*, Aws::String>>& in_members) const;
    };
}
}

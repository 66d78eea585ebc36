#include <aws/vozorostreaming/VozoroStreamingEndpointRules.h>

#include <aws/core/endpoint/RegionalRuleSet.h>

namespace Aws
{
namespace VozoroStreaming
{
    namespace
    {
        constexpr char HOST_LABEL[] = "vozoro";
        constexpr char PORT[] = ":444";

        // Built at the first use (so before the first client), then kept.
        const Aws::Vector<char>& Blob()
        {
            static const Aws::String text = Aws::Endpoint::RegionalRuleSet(HOST_LABEL, PORT, false);
            static const Aws::Vector<char> blob(text.begin(), text.end());
            return blob;
        }
    }

    const char* VozoroStreamingEndpointRules::GetRulesBlob()
    {
        return Blob().data();
    }

    size_t VozoroStreamingEndpointRules::GetRulesBlobSize()
    {
        return Blob().size();
    }
}
}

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

        Aws::Vector<char> MakeBlob()
        {
            const Aws::String text = Aws::Endpoint::RegionalRuleSet(HOST_LABEL, PORT, false);
            return Aws::Vector<char>(text.begin(), text.end());
        }

        // Filled when the library loads and kept for the life of the process;
        // the template it is made from is a constant, so no other static
        // initialiser is needed first.
        const Aws::Vector<char> s_rulesBlob = MakeBlob();

        const Aws::Vector<char>& Blob()
        {
            return s_rulesBlob;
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

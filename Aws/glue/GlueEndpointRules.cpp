#include <aws/glue/GlueEndpointRules.h>

#include <aws/core/endpoint/RegionalRuleSet.h>

namespace Aws
{
namespace Glue
{
    namespace
    {
        const Aws::Vector<char>& Blob()
        {
            static const Aws::String text = Aws::Endpoint::RegionalRuleSet("glue", "", true);
            static const Aws::Vector<char> blob(text.begin(), text.end());
            return blob;
        }
    }

    const char* GlueEndpointRules::GetRulesBlob()
    {
        return Blob().data();
    }

    size_t GlueEndpointRules::GetRulesBlobSize()
    {
        return Blob().size();
    }
}
}

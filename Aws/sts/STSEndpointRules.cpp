#include <aws/sts/STSEndpointRules.h>

#include <aws/core/endpoint/RegionalRuleSet.h>

namespace Aws
{
namespace STS
{
    namespace
    {
        const Aws::Vector<char>& Blob()
        {
            static const Aws::String text = Aws::Endpoint::RegionalRuleSet("sts", "", true);
            static const Aws::Vector<char> blob(text.begin(), text.end());
            return blob;
        }
    }

    const char* STSEndpointRules::GetRulesBlob()
    {
        return Blob().data();
    }

    size_t STSEndpointRules::GetRulesBlobSize()
    {
        return Blob().size();
    }
}
}

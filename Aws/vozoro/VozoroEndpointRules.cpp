#include <aws/vozoro/VozoroEndpointRules.h>

#include <aws/core/endpoint/RegionalRuleSet.h>

namespace Aws
{
namespace Vozoro
{
    namespace
    {
        const Aws::Vector<char>& Blob()
        {
            static const Aws::String text = Aws::Endpoint::RegionalRuleSet("vozoro", "", true);
            static const Aws::Vector<char> blob(text.begin(), text.end());
            return blob;
        }
    }

    const char* VozoroEndpointRules::GetRulesBlob()
    {
        return Blob().data();
    }

    size_t VozoroEndpointRules::GetRulesBlobSize()
    {
        return Blob().size();
    }
}
}

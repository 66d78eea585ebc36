#include <aws/lakeformation/LakeFormationEndpointRules.h>

#include <aws/core/endpoint/RegionalRuleSet.h>

namespace Aws
{
namespace LakeFormation
{
    namespace
    {
        const Aws::Vector<char>& Blob()
        {
            static const Aws::String text = Aws::Endpoint::RegionalRuleSet("lakeformation", "", true);
            static const Aws::Vector<char> blob(text.begin(), text.end());
            return blob;
        }
    }

    const char* LakeFormationEndpointRules::GetRulesBlob()
    {
        return Blob().data();
    }

    size_t LakeFormationEndpointRules::GetRulesBlobSize()
    {
        return Blob().size();
    }
}
}

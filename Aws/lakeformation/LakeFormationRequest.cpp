#include <aws/lakeformation/LakeFormationRequest.h>

#include <aws/core/WireNames.h>

namespace Aws
{
namespace LakeFormation
{
    Http::HeaderValueCollection LakeFormationRequest::GetHeaders() const
    {
        return {{"content-type", "application/json"}};
    }
}
}

#include <aws/lakeformation/LakeFormationErrorMarshaller.h>

#include <aws/lakeformation/LakeFormationErrors.h>

namespace Aws
{
namespace Client
{
    AWSError<CoreErrors> LakeFormationErrorMarshaller::FindErrorByName(const char* in_name) const
    {
        return LakeFormation::LakeFormationErrorMapper::GetErrorForName(in_name);
    }
}
}

#include <aws/vozoro/VozoroErrorMarshaller.h>

#include <aws/vozoro/VozoroErrors.h>

namespace Aws
{
namespace Client
{
    AWSError<CoreErrors> VozoroErrorMarshaller::FindErrorByName(const char* in_name) const
    {
        return Vozoro::VozoroErrorMapper::GetErrorForName(in_name);
    }
}
}

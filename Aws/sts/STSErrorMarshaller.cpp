#include <aws/sts/STSErrorMarshaller.h>

#include <aws/sts/STSErrors.h>

namespace Aws
{
namespace Client
{
    AWSError<CoreErrors> STSErrorMarshaller::FindErrorByName(const char* in_name) const
    {
        return STS::STSErrorMapper::GetErrorForName(in_name);
    }
}
}

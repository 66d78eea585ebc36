#include <aws/glue/GlueErrorMarshaller.h>

#include <aws/glue/GlueErrors.h>

namespace Aws
{
namespace Client
{
    AWSError<CoreErrors> GlueErrorMarshaller::FindErrorByName(const char* in_name) const
    {
        return Glue::GlueErrorMapper::GetErrorForName(in_name);
    }
}
}

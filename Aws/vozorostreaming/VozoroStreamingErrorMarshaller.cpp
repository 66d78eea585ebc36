#include <aws/vozorostreaming/VozoroStreamingErrorMarshaller.h>

#include <aws/vozorostreaming/VozoroStreamingErrors.h>

namespace Aws
{
namespace Client
{
    AWSError<CoreErrors> VozoroStreamingErrorMarshaller::FindErrorByName(const char* in_name) const
    {
        const AWSError<CoreErrors> own = VozoroStreaming::VozoroStreamingErrorMapper::GetErrorForName(in_name);
        return own.GetErrorType() != CoreErrors::UNKNOWN ? own : AWSErrorMarshaller::FindErrorByName(in_name);
    }
}
}

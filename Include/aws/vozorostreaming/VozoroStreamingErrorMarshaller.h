#pragma once

#include <aws/core/client/AWSErrorMarshaller.h>

namespace Aws
{
namespace Client
{
    // The streaming service's three names first, the core table only for
    // what they leave UNKNOWN.
    class VozoroStreamingErrorMarshaller : public JsonErrorMarshaller
    {
    public:
        AWSError<CoreErrors> FindErrorByName(const char* in_name) const override;
    };
}
}

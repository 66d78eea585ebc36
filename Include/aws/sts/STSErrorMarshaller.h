#pragma once

#include <aws/core/client/AWSErrorMarshaller.h>

namespace Aws
{
namespace Client
{
    // The service's own error names first, the core table after.
    class STSErrorMarshaller : public XmlErrorMarshaller
    {
    public:
        AWSError<CoreErrors> FindErrorByName(const char* in_name) const override;
    };
}
}

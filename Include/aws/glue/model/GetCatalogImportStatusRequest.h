#pragma once

#include <aws/glue/GlueRequest.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // The request of GetCatalogImportStatus: only the members that were set go out.
    class GetCatalogImportStatusRequest : public GlueRequest
    {
    public:
        GetCatalogImportStatusRequest() = default;

        const char* GetServiceRequestName() const override { return "GetCatalogImportStatus"; }
        Aws::String SerializePayload() const override;

    private:
    };
}
}
}

#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/glue/model/CatalogImportStatus.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // The result of GetCatalogImportStatus: the members it names, when present with their kind.
    class GetCatalogImportStatusResult
    {
    public:
        GetCatalogImportStatusResult() = default;
        GetCatalogImportStatusResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        GetCatalogImportStatusResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        const CatalogImportStatus& GetImportStatus() const { return m_importStatus; }
        bool ImportStatusHasBeenSet() const { return m_importStatusHasBeenSet; }
        void SetImportStatus(const CatalogImportStatus& in_value)
        {
            m_importStatus = in_value;
            m_importStatusHasBeenSet = true;
        }
        GetCatalogImportStatusResult& WithImportStatus(const CatalogImportStatus& in_value)
        {
            SetImportStatus(in_value);
            return *this;
        }

    private:
        CatalogImportStatus m_importStatus;
        bool m_importStatusHasBeenSet = false;
    };
}
}
}

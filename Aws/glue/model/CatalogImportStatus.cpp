#include <aws/glue/model/CatalogImportStatus.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    CatalogImportStatus::CatalogImportStatus(const Utils::Json::JsonView& in_json)
    {
        m_importCompletedHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "ImportCompleted", m_importCompleted);
    }

    Utils::Json::JsonValue CatalogImportStatus::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_importCompletedHasBeenSet)
        {
            payload.WithBool("ImportCompleted", m_importCompleted);
        }
        return payload;
    }
}
}
}

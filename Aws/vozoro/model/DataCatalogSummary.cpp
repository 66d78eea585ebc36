/*
 * Reads a catalog summary from JSON and writes it back in the same shape.
 */
#include <aws/vozoro/model/DataCatalogSummary.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    DataCatalogSummary::DataCatalogSummary(const Utils::Json::JsonView& in_json)
    {
        // The value returned by Read becomes the flag that Jsonize tests, so both methods must use
        // the same key.
        m_catalogNameHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "CatalogName", m_catalogName);
    }

    Utils::Json::JsonValue DataCatalogSummary::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_catalogNameHasBeenSet)
        {
            payload.WithString("CatalogName", m_catalogName);
        }
        return payload;
    }
}
}
}

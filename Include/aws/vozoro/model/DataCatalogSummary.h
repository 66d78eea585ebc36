/*
 * Holds one catalog name for a JSON body, beside a flag that tells a name given as empty text from
 * a name never given. WithCatalogName goes through SetCatalogName, so value and flag change
 * together.
 */
#pragma once

#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class DataCatalogSummary
    {
    public:
        DataCatalogSummary() = default;
        explicit DataCatalogSummary(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetCatalogName() const { return m_catalogName; }
        bool CatalogNameHasBeenSet() const { return m_catalogNameHasBeenSet; }
        void SetCatalogName(const Aws::String& in_value)
        {
            m_catalogName = in_value;
            // Raised for an empty string too, and no setter lowers it again.
            m_catalogNameHasBeenSet = true;
        }
        DataCatalogSummary& WithCatalogName(const Aws::String& in_value)
        {
            SetCatalogName(in_value);
            return *this;
        }

    private:
        Aws::String m_catalogName;
        bool m_catalogNameHasBeenSet = false;
    };
}
}
}

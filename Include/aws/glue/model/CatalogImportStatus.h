#pragma once

#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // A structure inside the service's requests and results.
    class CatalogImportStatus
    {
    public:
        CatalogImportStatus() = default;
        explicit CatalogImportStatus(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        bool GetImportCompleted() const { return m_importCompleted; }
        bool ImportCompletedHasBeenSet() const { return m_importCompletedHasBeenSet; }
        void SetImportCompleted(bool in_value)
        {
            m_importCompleted = in_value;
            m_importCompletedHasBeenSet = true;
        }
        CatalogImportStatus& WithImportCompleted(bool in_value)
        {
            SetImportCompleted(in_value);
            return *this;
        }

    private:
        bool m_importCompleted = false;
        bool m_importCompletedHasBeenSet = false;
    };
}
}
}

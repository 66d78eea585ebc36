#include <aws/glue/model/StorageDescriptor.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    StorageDescriptor::StorageDescriptor(const Utils::Json::JsonView& in_json)
    {
        m_columnsHasBeenSet = Utils::Json::JsonMembers::ReadList(in_json, "Columns", m_columns);
    }

    Utils::Json::JsonValue StorageDescriptor::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_columnsHasBeenSet)
        {
            payload.WithArray("Columns", Utils::Json::JsonMembers::JsonizeList(m_columns));
        }
        return payload;
    }
}
}
}

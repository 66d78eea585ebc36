/*
 * Carries a database entry from JSON into an object and back again.
 */
#include <aws/vozoro/model/Database.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Database::Database(const Utils::Json::JsonView& in_json)
    {
        // Read fills the name and reports through its return value, which later decides whether
        // Jsonize writes it.
        m_nameHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Name", m_name);
    }

    Utils::Json::JsonValue Database::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_nameHasBeenSet)
        {
            payload.WithString("Name", m_name);
        }
        return payload;
    }
}
}
}

/*
 * Maps the database and catalog that a query runs against between JSON and an object.
 */
#include <aws/vozoro/model/QueryExecutionContext.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    QueryExecutionContext::QueryExecutionContext(const Utils::Json::JsonView& in_json)
    {
        // Both values are optional and read separately, so a context naming a database without a
        // catalog keeps that difference when written back.
        m_databaseHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Database", m_database);
        m_catalogHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Catalog", m_catalog);
    }

    Utils::Json::JsonValue QueryExecutionContext::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_databaseHasBeenSet)
        {
            payload.WithString("Database", m_database);
        }
        if (m_catalogHasBeenSet)
        {
            payload.WithString("Catalog", m_catalog);
        }
        return payload;
    }
}
}
}

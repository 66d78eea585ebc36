/*
 * Holds the database and catalog names of a query's context for JSON. Each name has its own flag,
 * so either can be given without the other.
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
    class QueryExecutionContext
    {
    public:
        QueryExecutionContext() = default;
        explicit QueryExecutionContext(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetDatabase() const { return m_database; }
        bool DatabaseHasBeenSet() const { return m_databaseHasBeenSet; }
        // Leaves the catalog as it is, so a catalog set earlier goes on to apply beside the new
        // database name.
        void SetDatabase(const Aws::String& in_value)
        {
            m_database = in_value;
            m_databaseHasBeenSet = true;
        }
        QueryExecutionContext& WithDatabase(const Aws::String& in_value)
        {
            SetDatabase(in_value);
            return *this;
        }

        const Aws::String& GetCatalog() const { return m_catalog; }
        bool CatalogHasBeenSet() const { return m_catalogHasBeenSet; }
        void SetCatalog(const Aws::String& in_value)
        {
            m_catalog = in_value;
            m_catalogHasBeenSet = true;
        }
        // Chains on the same object: WithDatabase("d").WithCatalog("c") and the reverse order end
        // in the same state.
        QueryExecutionContext& WithCatalog(const Aws::String& in_value)
        {
            SetCatalog(in_value);
            return *this;
        }

    private:
        Aws::String m_database;
        bool m_databaseHasBeenSet = false;
        Aws::String m_catalog;
        bool m_catalogHasBeenSet = false;
    };
}
}
}

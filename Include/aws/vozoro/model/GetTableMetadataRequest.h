/*
 * Gathers the catalog, database and table names that identify the table for one GetTableMetadata
 * call. The three are stored separately, each with its flag, and may be set in any order before
 * SerializePayload() writes the flagged ones.
 */
#pragma once

#include <aws/vozoro/VozoroRequest.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The request of GetTableMetadata: only the members that were set go out.
    class GetTableMetadataRequest : public VozoroRequest
    {
    public:
        GetTableMetadataRequest() = default;

        const char* GetServiceRequestName() const override { return "GetTableMetadata"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetCatalogName() const { return m_catalogName; }
        bool CatalogNameHasBeenSet() const { return m_catalogNameHasBeenSet; }
        // Calling this again replaces the earlier name and leaves the flag true, so the last call
        // wins.
        void SetCatalogName(const Aws::String& in_value)
        {
            m_catalogName = in_value;
            m_catalogNameHasBeenSet = true;
        }
        GetTableMetadataRequest& WithCatalogName(const Aws::String& in_value)
        {
            SetCatalogName(in_value);
            return *this;
        }

        const Aws::String& GetDatabaseName() const { return m_databaseName; }
        bool DatabaseNameHasBeenSet() const { return m_databaseNameHasBeenSet; }
        void SetDatabaseName(const Aws::String& in_value)
        {
            m_databaseName = in_value;
            m_databaseNameHasBeenSet = true;
        }
        // Returns a reference to this request, so calls chain. Binding the chain's result to a
        // reference when it began on a temporary leaves that reference dangling after the
        // statement.
        GetTableMetadataRequest& WithDatabaseName(const Aws::String& in_value)
        {
            SetDatabaseName(in_value);
            return *this;
        }

        const Aws::String& GetTableName() const { return m_tableName; }
        bool TableNameHasBeenSet() const { return m_tableNameHasBeenSet; }
        // Nothing here checks that the catalog and database are set as well; a request with just
        // the table name is accepted and serialized without the other two.
        void SetTableName(const Aws::String& in_value)
        {
            m_tableName = in_value;
            m_tableNameHasBeenSet = true;
        }
        GetTableMetadataRequest& WithTableName(const Aws::String& in_value)
        {
            SetTableName(in_value);
            return *this;
        }

    private:
        Aws::String m_catalogName;
        bool m_catalogNameHasBeenSet = false;
        Aws::String m_databaseName;
        bool m_databaseNameHasBeenSet = false;
        Aws::String m_tableName;
        bool m_tableNameHasBeenSet = false;
    };
}
}
}

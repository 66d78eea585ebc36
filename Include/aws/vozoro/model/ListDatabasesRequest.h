/*
 * Asks for the databases of one catalog, with an optional page token. Both values are kept until
 * SerializePayload() runs, so one request object can be sent again with a new token while the
 * catalog name stays as it was.
 */
#pragma once

#include <aws/vozoro/VozoroRequest.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The request of ListDatabases: only the members that were set go out.
    class ListDatabasesRequest : public VozoroRequest
    {
    public:
        ListDatabasesRequest() = default;

        const char* GetServiceRequestName() const override { return "ListDatabases"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetCatalogName() const { return m_catalogName; }
        bool CatalogNameHasBeenSet() const { return m_catalogNameHasBeenSet; }
        // Overwrites the catalog but leaves any token in place, so start with a fresh request when
        // moving to another catalog.
        void SetCatalogName(const Aws::String& in_value)
        {
            m_catalogName = in_value;
            m_catalogNameHasBeenSet = true;
        }
        ListDatabasesRequest& WithCatalogName(const Aws::String& in_value)
        {
            SetCatalogName(in_value);
            return *this;
        }

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }
        ListDatabasesRequest& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

    private:
        Aws::String m_catalogName;
        bool m_catalogNameHasBeenSet = false;
        Aws::String m_nextToken;
        // Once true it stays true through every later SetNextToken call, an empty token included.
        bool m_nextTokenHasBeenSet = false;
    };
}
}
}

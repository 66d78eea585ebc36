#pragma once

#include <aws/glue/GlueRequest.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // The request of GetTable: only the members that were set go out.
    class GetTableRequest : public GlueRequest
    {
    public:
        GetTableRequest() = default;

        const char* GetServiceRequestName() const override { return "GetTable"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetDatabaseName() const { return m_databaseName; }
        bool DatabaseNameHasBeenSet() const { return m_databaseNameHasBeenSet; }
        void SetDatabaseName(const Aws::String& in_value)
        {
            m_databaseName = in_value;
            m_databaseNameHasBeenSet = true;
        }
        GetTableRequest& WithDatabaseName(const Aws::String& in_value)
        {
            SetDatabaseName(in_value);
            return *this;
        }

        const Aws::String& GetName() const { return m_name; }
        bool NameHasBeenSet() const { return m_nameHasBeenSet; }
        void SetName(const Aws::String& in_value)
        {
            m_name = in_value;
            m_nameHasBeenSet = true;
        }
        GetTableRequest& WithName(const Aws::String& in_value)
        {
            SetName(in_value);
            return *this;
        }

    private:
        Aws::String m_databaseName;
        bool m_databaseNameHasBeenSet = false;
        Aws::String m_name;
        bool m_nameHasBeenSet = false;
    };
}
}
}

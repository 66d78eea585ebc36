#pragma once

#include <aws/vozoro/VozoroRequest.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The request of StopQueryExecution: only the members that were set go out.
    class StopQueryExecutionRequest : public VozoroRequest
    {
    public:
        StopQueryExecutionRequest() = default;

        const char* GetServiceRequestName() const override { return "StopQueryExecution"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetQueryExecutionId() const { return m_queryExecutionId; }
        bool QueryExecutionIdHasBeenSet() const { return m_queryExecutionIdHasBeenSet; }
        void SetQueryExecutionId(const Aws::String& in_value)
        {
            m_queryExecutionId = in_value;
            m_queryExecutionIdHasBeenSet = true;
        }
        StopQueryExecutionRequest& WithQueryExecutionId(const Aws::String& in_value)
        {
            SetQueryExecutionId(in_value);
            return *this;
        }

    private:
        Aws::String m_queryExecutionId;
        bool m_queryExecutionIdHasBeenSet = false;
    };
}
}
}

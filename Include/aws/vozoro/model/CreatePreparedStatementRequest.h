#pragma once

#include <aws/vozoro/VozoroRequest.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The request of CreatePreparedStatement: only the members that were set go out.
    class CreatePreparedStatementRequest : public VozoroRequest
    {
    public:
        CreatePreparedStatementRequest() = default;

        const char* GetServiceRequestName() const override { return "CreatePreparedStatement"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetStatementName() const { return m_statementName; }
        bool StatementNameHasBeenSet() const { return m_statementNameHasBeenSet; }
        void SetStatementName(const Aws::String& in_value)
        {
            m_statementName = in_value;
            m_statementNameHasBeenSet = true;
        }
        CreatePreparedStatementRequest& WithStatementName(const Aws::String& in_value)
        {
            SetStatementName(in_value);
            return *this;
        }

        const Aws::String& GetWorkGroup() const { return m_workGroup; }
        bool WorkGroupHasBeenSet() const { return m_workGroupHasBeenSet; }
        void SetWorkGroup(const Aws::String& in_value)
        {
            m_workGroup = in_value;
            m_workGroupHasBeenSet = true;
        }
        CreatePreparedStatementRequest& WithWorkGroup(const Aws::String& in_value)
        {
            SetWorkGroup(in_value);
            return *this;
        }

        const Aws::String& GetQueryStatement() const { return m_queryStatement; }
        bool QueryStatementHasBeenSet() const { return m_queryStatementHasBeenSet; }
        void SetQueryStatement(const Aws::String& in_value)
        {
            m_queryStatement = in_value;
            m_queryStatementHasBeenSet = true;
        }
        CreatePreparedStatementRequest& WithQueryStatement(const Aws::String& in_value)
        {
            SetQueryStatement(in_value);
            return *this;
        }

    private:
        Aws::String m_statementName;
        bool m_statementNameHasBeenSet = false;
        Aws::String m_workGroup;
        bool m_workGroupHasBeenSet = false;
        Aws::String m_queryStatement;
        bool m_queryStatementHasBeenSet = false;
    };
}
}
}

/*
 * Collects the statement name and work group for one DeletePreparedStatement call. Each setter
 * stores its text and raises a flag, and SerializePayload() turns the flagged members into the
 * body, so set them before the request is serialized.
 */
#pragma once

#include <aws/vozoro/VozoroRequest.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The request of DeletePreparedStatement: only the members that were set go out.
    class DeletePreparedStatementRequest : public VozoroRequest
    {
    public:
        DeletePreparedStatementRequest() = default;

        // Points at a string literal, so the pointer stays valid after the request object is gone.
        const char* GetServiceRequestName() const override { return "DeletePreparedStatement"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetStatementName() const { return m_statementName; }
        bool StatementNameHasBeenSet() const { return m_statementNameHasBeenSet; }
        void SetStatementName(const Aws::String& in_value)
        {
            m_statementName = in_value;
            m_statementNameHasBeenSet = true;
        }
        // Returns this same object, not a copy, so WithStatementName("a").WithWorkGroup("b") fills
        // one request and raises both flags.
        DeletePreparedStatementRequest& WithStatementName(const Aws::String& in_value)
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
        DeletePreparedStatementRequest& WithWorkGroup(const Aws::String& in_value)
        {
            SetWorkGroup(in_value);
            return *this;
        }

    private:
        Aws::String m_statementName;
        bool m_statementNameHasBeenSet = false;
        Aws::String m_workGroup;
        // Independent of the statement name's flag: setting one member leaves the other absent.
        bool m_workGroupHasBeenSet = false;
    };
}
}
}

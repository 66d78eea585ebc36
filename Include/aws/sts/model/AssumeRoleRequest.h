#pragma once

#include <aws/sts/STSRequest.h>

namespace Aws
{
namespace STS
{
namespace Model
{
    // The request of AssumeRole: only the members that were set go out.
    class AssumeRoleRequest : public STSRequest
    {
    public:
        const char* GetServiceRequestName() const override { return "AssumeRole"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetRoleArn() const { return m_roleArn; }
        bool RoleArnHasBeenSet() const { return m_roleArnHasBeenSet; }
        void SetRoleArn(const Aws::String& in_value)
        {
            m_roleArn = in_value;
            m_roleArnHasBeenSet = true;
        }
        AssumeRoleRequest& WithRoleArn(const Aws::String& in_value)
        {
            SetRoleArn(in_value);
            return *this;
        }

        const Aws::String& GetRoleSessionName() const { return m_roleSessionName; }
        bool RoleSessionNameHasBeenSet() const { return m_roleSessionNameHasBeenSet; }
        void SetRoleSessionName(const Aws::String& in_value)
        {
            m_roleSessionName = in_value;
            m_roleSessionNameHasBeenSet = true;
        }
        AssumeRoleRequest& WithRoleSessionName(const Aws::String& in_value)
        {
            SetRoleSessionName(in_value);
            return *this;
        }

    private:
        Aws::String m_roleArn;
        bool m_roleArnHasBeenSet = false;
        Aws::String m_roleSessionName;
        bool m_roleSessionNameHasBeenSet = false;
    };
}
}
}

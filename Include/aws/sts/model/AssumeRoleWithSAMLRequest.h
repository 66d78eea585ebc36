#pragma once

#include <aws/sts/STSRequest.h>

namespace Aws
{
namespace STS
{
namespace Model
{
    // The request of AssumeRoleWithSAML: only the members that were set go out.
    class AssumeRoleWithSAMLRequest : public STSRequest
    {
    public:
        const char* GetServiceRequestName() const override { return "AssumeRoleWithSAML"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetRoleArn() const { return m_roleArn; }
        bool RoleArnHasBeenSet() const { return m_roleArnHasBeenSet; }
        void SetRoleArn(const Aws::String& in_value)
        {
            m_roleArn = in_value;
            m_roleArnHasBeenSet = true;
        }
        AssumeRoleWithSAMLRequest& WithRoleArn(const Aws::String& in_value)
        {
            SetRoleArn(in_value);
            return *this;
        }

        const Aws::String& GetPrincipalArn() const { return m_principalArn; }
        bool PrincipalArnHasBeenSet() const { return m_principalArnHasBeenSet; }
        void SetPrincipalArn(const Aws::String& in_value)
        {
            m_principalArn = in_value;
            m_principalArnHasBeenSet = true;
        }
        AssumeRoleWithSAMLRequest& WithPrincipalArn(const Aws::String& in_value)
        {
            SetPrincipalArn(in_value);
            return *this;
        }

        const Aws::String& GetSAMLAssertion() const { return m_samlAssertion; }
        bool SAMLAssertionHasBeenSet() const { return m_samlAssertionHasBeenSet; }
        void SetSAMLAssertion(const Aws::String& in_value)
        {
            m_samlAssertion = in_value;
            m_samlAssertionHasBeenSet = true;
        }
        AssumeRoleWithSAMLRequest& WithSAMLAssertion(const Aws::String& in_value)
        {
            SetSAMLAssertion(in_value);
            return *this;
        }

        int GetDurationSeconds() const { return m_durationSeconds; }
        bool DurationSecondsHasBeenSet() const { return m_durationSecondsHasBeenSet; }
        void SetDurationSeconds(int in_value)
        {
            m_durationSeconds = in_value;
            m_durationSecondsHasBeenSet = true;
        }
        AssumeRoleWithSAMLRequest& WithDurationSeconds(int in_value)
        {
            SetDurationSeconds(in_value);
            return *this;
        }

    private:
        Aws::String m_roleArn;
        bool m_roleArnHasBeenSet = false;
        Aws::String m_principalArn;
        bool m_principalArnHasBeenSet = false;
        Aws::String m_samlAssertion;
        bool m_samlAssertionHasBeenSet = false;
        int m_durationSeconds = 0;
        bool m_durationSecondsHasBeenSet = false;
    };
}
}
}

#pragma once

#include <aws/lakeformation/LakeFormationRequest.h>

namespace Aws
{
namespace LakeFormation
{
namespace Model
{
    // The request of AssumeDecoratedRoleWithSAML: only the members that were set go out.
    class AssumeDecoratedRoleWithSAMLRequest : public LakeFormationRequest
    {
    public:
        AssumeDecoratedRoleWithSAMLRequest() = default;

        const char* GetServiceRequestName() const override { return "AssumeDecoratedRoleWithSAML"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetSAMLAssertion() const { return m_samlAssertion; }
        bool SAMLAssertionHasBeenSet() const { return m_samlAssertionHasBeenSet; }
        void SetSAMLAssertion(const Aws::String& in_value)
        {
            m_samlAssertion = in_value;
            m_samlAssertionHasBeenSet = true;
        }
        AssumeDecoratedRoleWithSAMLRequest& WithSAMLAssertion(const Aws::String& in_value)
        {
            SetSAMLAssertion(in_value);
            return *this;
        }

        const Aws::String& GetRoleArn() const { return m_roleArn; }
        bool RoleArnHasBeenSet() const { return m_roleArnHasBeenSet; }
        void SetRoleArn(const Aws::String& in_value)
        {
            m_roleArn = in_value;
            m_roleArnHasBeenSet = true;
        }
        AssumeDecoratedRoleWithSAMLRequest& WithRoleArn(const Aws::String& in_value)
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
        AssumeDecoratedRoleWithSAMLRequest& WithPrincipalArn(const Aws::String& in_value)
        {
            SetPrincipalArn(in_value);
            return *this;
        }

        int GetDurationSeconds() const { return m_durationSeconds; }
        bool DurationSecondsHasBeenSet() const { return m_durationSecondsHasBeenSet; }
        void SetDurationSeconds(int in_value)
        {
            m_durationSeconds = in_value;
            m_durationSecondsHasBeenSet = true;
        }
        AssumeDecoratedRoleWithSAMLRequest& WithDurationSeconds(int in_value)
        {
            SetDurationSeconds(in_value);
            return *this;
        }

    private:
        Aws::String m_samlAssertion;
        bool m_samlAssertionHasBeenSet = false;
        Aws::String m_roleArn;
        bool m_roleArnHasBeenSet = false;
        Aws::String m_principalArn;
        bool m_principalArnHasBeenSet = false;
        int m_durationSeconds = 0;
        bool m_durationSecondsHasBeenSet = false;
    };
}
}
}

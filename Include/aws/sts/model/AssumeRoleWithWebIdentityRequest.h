#pragma once

#include <aws/sts/STSRequest.h>

namespace Aws
{
namespace STS
{
namespace Model
{
    // The request of AssumeRoleWithWebIdentity: only the members that were set go out.
    class AssumeRoleWithWebIdentityRequest : public STSRequest
    {
    public:
        const char* GetServiceRequestName() const override { return "AssumeRoleWithWebIdentity"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetRoleArn() const { return m_roleArn; }
        bool RoleArnHasBeenSet() const { return m_roleArnHasBeenSet; }
        void SetRoleArn(const Aws::String& in_value)
        {
            m_roleArn = in_value;
            m_roleArnHasBeenSet = true;
        }
        AssumeRoleWithWebIdentityRequest& WithRoleArn(const Aws::String& in_value)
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
        AssumeRoleWithWebIdentityRequest& WithRoleSessionName(const Aws::String& in_value)
        {
            SetRoleSessionName(in_value);
            return *this;
        }

        const Aws::String& GetWebIdentityToken() const { return m_webIdentityToken; }
        bool WebIdentityTokenHasBeenSet() const { return m_webIdentityTokenHasBeenSet; }
        void SetWebIdentityToken(const Aws::String& in_value)
        {
            m_webIdentityToken = in_value;
            m_webIdentityTokenHasBeenSet = true;
        }
        AssumeRoleWithWebIdentityRequest& WithWebIdentityToken(const Aws::String& in_value)
        {
            SetWebIdentityToken(in_value);
            return *this;
        }

        int GetDurationSeconds() const { return m_durationSeconds; }
        bool DurationSecondsHasBeenSet() const { return m_durationSecondsHasBeenSet; }
        void SetDurationSeconds(int in_value)
        {
            m_durationSeconds = in_value;
            m_durationSecondsHasBeenSet = true;
        }
        AssumeRoleWithWebIdentityRequest& WithDurationSeconds(int in_value)
        {
            SetDurationSeconds(in_value);
            return *this;
        }

    private:
        Aws::String m_roleArn;
        bool m_roleArnHasBeenSet = false;
        Aws::String m_roleSessionName;
        bool m_roleSessionNameHasBeenSet = false;
        Aws::String m_webIdentityToken;
        bool m_webIdentityTokenHasBeenSet = false;
        int m_durationSeconds = 0;
        bool m_durationSecondsHasBeenSet = false;
    };
}
}
}

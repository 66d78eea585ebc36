#ifndef VIREO_DRIVERIAMSUPPORT_IAMJWTPLUGINCREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMJWTPLUGINCREDENTIALSPROVIDER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMPluginCredentialsProvider.h"
#include "DriverIamSupport/JWTAssertion.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // The base of the JSON-web-token plug-ins: the token is split into its
    // segments (not verified: STS judges it), its claims name the database
    // user, and the token as received is exchanged with STS
    // (AssumeRoleWithWebIdentity, unsigned). The token and its segments are
    // secrets: never logged.
    class IAMJwtPluginCredentialsProvider : public IAMPluginCredentialsProvider
    {
    public:
        // Does not fill the arguments map; a concrete plug-in does.
        IAMJwtPluginCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                        const std::map<std::string, std::string>& in_arguments);

        ~IAMJwtPluginCredentialsProvider() override;

        // The cache when usable; else one whole sign-in under the provider's
        // lock. A failure leaves the cache as it was.
        Aws::Auth::AWSCredentials GetAWSCredentials() override;

        // Checks nothing.
        void ValidateArgumentsMap() override;

        virtual Aws::Auth::AWSCredentials GetAWSCredentialsWithJwt(const std::string& in_token);

        virtual Aws::Auth::AWSCredentials AssumeRoleWithJwtRequest(const std::string& in_token,
                                                                   const std::string& in_roleArn,
                                                                   const std::string& in_roleSessionName);

        // "" here.
        virtual std::string GetJwtAssertion();

        // Header and payload decoded, signature as received; raises unless
        // the token has exactly three "."-separated segments.
        JWTAssertion DecodeJwtToken(const std::string& in_token);

        // Pads a segment with "=" to a multiple of four characters.
        void AlignPayloadToken(std::string& io_segment);

        // base64url (padded) to bytes; "" when the text is not base64.
        std::string DecodeBase64String(const std::string& in_segment);

        // The first non-empty string claim of "DbUser", "upn",
        // "preferred_username", "email" becomes "dbuser", with "autocreate" "1".
        void RetrieveDbUserField(const JWTAssertion& in_assertion);
    };
}
}

#endif

#ifndef VIREO_DRIVERIAMSUPPORT_IAMJWTBASICCREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMJWTBASICCREDENTIALSPROVIDER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMJwtPluginCredentialsProvider.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // The JWT plug-in: the token from the "web_identity_token" argument, the
    // role from "preferred_role", and "jwt_vozoro_session" as the default role
    // session name.
    class IAMJwtBasicCredentialsProvider : public IAMJwtPluginCredentialsProvider
    {
    public:
        IAMJwtBasicCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                       const std::map<std::string, std::string>& in_arguments);

        ~IAMJwtBasicCredentialsProvider() override;

        void InitArgumentsMap() override;

        // "web_identity_token" and "preferred_role" must be present;
        // "role_session_name" gets its default when absent.
        void ValidateArgumentsMap() override;

        std::string GetJwtAssertion() override;
    };
}
}

#endif

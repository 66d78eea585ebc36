#ifndef VIREO_DRIVERIAMSUPPORT_IAMEXTERNALCREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMEXTERNALCREDENTIALSPROVIDER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMSamlPluginCredentialsProvider.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // The plug-in chosen for a name the factory does not know: the slot where
    // a program outside the driver would supply the assertion. No program is
    // run, so every credentials request fails in the SAML base with "Failed to
    // retrieve SAML assertion. Please verify the connection settings.",
    // without any network traffic.
    class IAMExternalCredentialsProvider : public IAMSamlPluginCredentialsProvider
    {
    public:
        IAMExternalCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                       const std::map<std::string, std::string>& in_arguments);

        ~IAMExternalCredentialsProvider() override;

        void InitArgumentsMap() override;

        // Checks nothing: no identity-provider host is needed here.
        void ValidateArgumentsMap() override;

        std::string GetSamlAssertion() override;

        // The assertion the external program would give; "" (no program).
        std::string RunExecutable();
    };
}
}

#endif

#ifndef VIREO_DRIVERIAMSUPPORT_IAMADFSCREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMADFSCREDENTIALSPROVIDER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMSamlPluginCredentialsProvider.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // Forms-based sign-in at an AD FS server (identity-provider initiated):
    // the sign-on page is fetched, its form filled with the user and the
    // password and posted with the same client (cookies kept), and the
    // SAMLResponse value of the answer is the assertion.
    class IAMAdfsCredentialsProvider : public IAMSamlPluginCredentialsProvider
    {
    public:
        IAMAdfsCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                   const std::map<std::string, std::string>& in_arguments);

        ~IAMAdfsCredentialsProvider() override;

        void InitArgumentsMap() override;

        // Without a user or a password: the integrated-authentication error,
        // before any request.
        std::string GetSamlAssertion() override;

        std::string FormBasedAuthentication();

        // Always raises: integrated authentication needs Windows.
        [[noreturn]] std::string WindowsIntegratedAuthentication();
    };
}
}

#endif

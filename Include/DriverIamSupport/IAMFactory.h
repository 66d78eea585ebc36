#ifndef VIREO_DRIVERIAMSUPPORT_IAMFACTORY_H
#define VIREO_DRIVERIAMSUPPORT_IAMFACTORY_H

#include <aws/core/auth/AWSCredentialsProvider.h>

#include <memory>

#include "DriverIamSupport/DriverIamSettings.h"
#include "DriverIamSupport/IAMConfiguration.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace DriverIamSupport
{
    class IAMPluginCredentialsProvider;
    class IAMProfileCredentialsProvider;

    // Turns a connection's authentication settings into the credentials
    // provider its service clients share. No state; checks no setting (the
    // connection and the plug-ins do).
    class IAMFactory
    {
    public:
        // By m_authType: 1 static keys, 2 a named profile, 3 an identity-provider
        // plug-in, 4 the instance profile, anything else the default chain.
        static std::shared_ptr<Aws::Auth::AWSCredentialsProvider> CreateCredentialsProvider(
            const DriverIamSettings& in_settings, Support::ILogger& in_logger);

        // The configuration's key id, secret and session token, never expiring.
        static std::shared_ptr<Aws::Auth::AWSCredentialsProvider> CreateStaticCredentialsProvider(
            const IAMConfiguration& in_configuration);

        static std::shared_ptr<IAMProfileCredentialsProvider> CreateProfileCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);

        // The plug-in IAMPluginFactory chooses by the configuration's plug-in name.
        static std::shared_ptr<IAMPluginCredentialsProvider> CreatePluginCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);

        // One plug-in class each, with an empty arguments map, bypassing the
        // choice by name.
        static std::shared_ptr<IAMPluginCredentialsProvider> CreateAdfsCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);
        static std::shared_ptr<IAMPluginCredentialsProvider> CreatePingCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);
        static std::shared_ptr<IAMPluginCredentialsProvider> CreateOktaCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);
        static std::shared_ptr<IAMPluginCredentialsProvider> CreateAzureCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);
        static std::shared_ptr<IAMPluginCredentialsProvider> CreateBrowserAzureCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);
        static std::shared_ptr<IAMPluginCredentialsProvider> CreateBrowserSamlCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);
        static std::shared_ptr<IAMPluginCredentialsProvider> CreateJwtCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);
        static std::shared_ptr<IAMPluginCredentialsProvider> CreateExternalCredentialsProvider(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration);

        // Refreshed every 300000 ms. The instance metadata is asked within
        // in_deadline (none: null); when it gives no credentials, asking for
        // them raises the connection error with the reason.
        static std::shared_ptr<Aws::Auth::AWSCredentialsProvider> CreateInstanceProfileCredentialsProvider(
            const std::shared_ptr<Aws::Client::CallDeadline>& in_deadline);

        static std::shared_ptr<Aws::Auth::AWSCredentialsProvider> CreateDefaultCredentialsProvider(
            const std::shared_ptr<Aws::Client::CallDeadline>& in_deadline);

    private:
        // The settings every type carries, the database fields when asked for,
        // and the proxy when it has a host.
        static IAMConfiguration BuildCommonConfiguration(const DriverIamSettings& in_settings);

        static void SetPluginSettings(const DriverIamSettings& in_settings, IAMConfiguration& io_configuration);
    };
}
}

#endif

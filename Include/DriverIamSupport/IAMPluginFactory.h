#ifndef VIREO_DRIVERIAMSUPPORT_IAMPLUGINFACTORY_H
#define VIREO_DRIVERIAMSUPPORT_IAMPLUGINFACTORY_H

#include <map>
#include <string>

#include "DriverIamSupport/IAMConfiguration.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace DriverIamSupport
{
    class IAMPluginCredentialsProvider;

    // Chooses the identity-provider plug-in by name. No state.
    class IAMPluginFactory
    {
    public:
        // The plug-in whose name equals in_pluginName without regard to case
        // (the whole text, untrimmed), else the external-program plug-in. The
        // caller owns the result alone; the plug-in copies the configuration
        // and the arguments.
        //
        // Raises the connection error when the chosen plug-in is not part of
        // this library.
        static IAMPluginCredentialsProvider* CreatePlugin(const Support::vireo_wstring& in_pluginName,
                                                          Support::ILogger* in_logger,
                                                          const IAMConfiguration& in_configuration,
                                                          const std::map<std::string, std::string>& in_arguments);

        // The makers of the table, bypassing the choice by name; the caller
        // owns the result alone.
        static IAMPluginCredentialsProvider* CreateAdfsPlugin(Support::ILogger* in_logger,
                                                              const IAMConfiguration& in_configuration,
                                                              const std::map<std::string, std::string>& in_arguments);
        static IAMPluginCredentialsProvider* CreatePingPlugin(Support::ILogger* in_logger,
                                                              const IAMConfiguration& in_configuration,
                                                              const std::map<std::string, std::string>& in_arguments);
        static IAMPluginCredentialsProvider* CreateOktaPlugin(Support::ILogger* in_logger,
                                                              const IAMConfiguration& in_configuration,
                                                              const std::map<std::string, std::string>& in_arguments);
        static IAMPluginCredentialsProvider* CreateAzurePlugin(Support::ILogger* in_logger,
                                                               const IAMConfiguration& in_configuration,
                                                               const std::map<std::string, std::string>& in_arguments);
        static IAMPluginCredentialsProvider* CreateBrowserAzurePlugin(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
            const std::map<std::string, std::string>& in_arguments);
        static IAMPluginCredentialsProvider* CreateBrowserSamlPlugin(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
            const std::map<std::string, std::string>& in_arguments);
        static IAMPluginCredentialsProvider* CreateJwtPlugin(Support::ILogger* in_logger,
                                                             const IAMConfiguration& in_configuration,
                                                             const std::map<std::string, std::string>& in_arguments);
        static IAMPluginCredentialsProvider* CreateExternalPlugin(
            Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
            const std::map<std::string, std::string>& in_arguments);
    };
}
}

#endif

#include "DriverIamSupport/IAMPluginFactory.h"

#include "DriverIamSupport/IAMAdfsCredentialsProvider.h"
#include "DriverIamSupport/IAMAzureCredentialsProvider.h"
#include "DriverIamSupport/IAMBrowserAzureCredentialsProvider.h"
#include "DriverIamSupport/IAMBrowserSamlCredentialsProvider.h"
#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMExternalCredentialsProvider.h"
#include "DriverIamSupport/IAMJwtBasicCredentialsProvider.h"
#include "DriverIamSupport/IAMOktaCredentialsProvider.h"
#include "DriverIamSupport/IAMPingCredentialsProvider.h"
#include "DriverIamSupport/IAMPluginCredentialsProvider.h"
#include "DriverIamSupport/IAMUtils.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* PLUGIN_FACTORY_CLASS = "IAMPluginFactory";

        using PluginMaker = IAMPluginCredentialsProvider* (*)(ILogger*, const IAMConfiguration&,
                                                               const std::map<std::string, std::string>&);

        struct PluginEntry
        {
            const char* m_name;
            // Null while the plug-in's class is not part of the library.
            PluginMaker m_maker;
        };

        // The names are distinct, so at most one matches.
        const PluginEntry PLUGINS[] = {
            { "ADFS", &IAMPluginFactory::CreateAdfsPlugin },
            { "Ping", &IAMPluginFactory::CreatePingPlugin },
            { "Okta", &IAMPluginFactory::CreateOktaPlugin },
            { "AzureAD", &IAMPluginFactory::CreateAzurePlugin },
            { "BrowserAzureAD", &IAMPluginFactory::CreateBrowserAzurePlugin },
            { "BrowserSAML", &IAMPluginFactory::CreateBrowserSamlPlugin },
            { "JWT", &IAMPluginFactory::CreateJwtPlugin },
        };

        // Chosen when no name matches.
        const PluginMaker EXTERNAL_PLUGIN = &IAMPluginFactory::CreateExternalPlugin;
    }

    IAMPluginCredentialsProvider* IAMPluginFactory::CreatePlugin(const vireo_wstring& in_pluginName,
                                                                 ILogger* in_logger,
                                                                 const IAMConfiguration& in_configuration,
                                                                 const std::map<std::string, std::string>& in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, IAM_LOG_COMPONENT, PLUGIN_FACTORY_CLASS, "CreatePlugin");
        PluginMaker maker = EXTERNAL_PLUGIN;
        for (const PluginEntry& entry : PLUGINS)
        {
            if (in_pluginName.IsEqual(vireo_wstring(entry.m_name), false))
            {
                maker = entry.m_maker;
                break;
            }
        }
        if (nullptr == maker)
        {
            IAMUtils::ThrowConnectionError("The authentication plugin \"" + in_pluginName.GetAsUTF8() +
                                           "\" is not available in this driver.");
        }
        return maker(in_logger, in_configuration, in_arguments);
    }

    IAMPluginCredentialsProvider* IAMPluginFactory::CreateAdfsPlugin(ILogger* in_logger,
                                                                     const IAMConfiguration& in_configuration,
                                                                     const std::map<std::string, std::string>& in_arguments)
    {
        return new IAMAdfsCredentialsProvider(in_logger, in_configuration, in_arguments);
    }

    IAMPluginCredentialsProvider* IAMPluginFactory::CreatePingPlugin(ILogger* in_logger,
                                                                     const IAMConfiguration& in_configuration,
                                                                     const std::map<std::string, std::string>& in_arguments)
    {
        return new IAMPingCredentialsProvider(in_logger, in_configuration, in_arguments);
    }

    IAMPluginCredentialsProvider* IAMPluginFactory::CreateOktaPlugin(ILogger* in_logger,
                                                                     const IAMConfiguration& in_configuration,
                                                                     const std::map<std::string, std::string>& in_arguments)
    {
        return new IAMOktaCredentialsProvider(in_logger, in_configuration, in_arguments);
    }

    IAMPluginCredentialsProvider* IAMPluginFactory::CreateAzurePlugin(ILogger* in_logger,
                                                                      const IAMConfiguration& in_configuration,
                                                                      const std::map<std::string, std::string>& in_arguments)
    {
        return new IAMAzureCredentialsProvider(in_logger, in_configuration, in_arguments);
    }

    IAMPluginCredentialsProvider* IAMPluginFactory::CreateBrowserAzurePlugin(
        ILogger* in_logger, const IAMConfiguration& in_configuration,
        const std::map<std::string, std::string>& in_arguments)
    {
        return new IAMBrowserAzureCredentialsProvider(in_logger, in_configuration, in_arguments);
    }

    IAMPluginCredentialsProvider* IAMPluginFactory::CreateBrowserSamlPlugin(
        ILogger* in_logger, const IAMConfiguration& in_configuration,
        const std::map<std::string, std::string>& in_arguments)
    {
        return new IAMBrowserSamlCredentialsProvider(in_logger, in_configuration, in_arguments);
    }

    IAMPluginCredentialsProvider* IAMPluginFactory::CreateJwtPlugin(ILogger* in_logger,
                                                                    const IAMConfiguration& in_configuration,
                                                                    const std::map<std::string, std::string>& in_arguments)
    {
        return new IAMJwtBasicCredentialsProvider(in_logger, in_configuration, in_arguments);
    }

    IAMPluginCredentialsProvider* IAMPluginFactory::CreateExternalPlugin(
        ILogger* in_logger, const IAMConfiguration& in_configuration,
        const std::map<std::string, std::string>& in_arguments)
    {
        return new IAMExternalCredentialsProvider(in_logger, in_configuration, in_arguments);
    }
}
}

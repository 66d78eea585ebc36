#include "DriverIamSupport/IAMExternalCredentialsProvider.h"

#include "DriverIamSupport/IAMConstants.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* EXTERNAL_CLASS = "IAMExternalCredentialsProvider";

        // For a program that cannot be run, once this slot runs one.
        [[maybe_unused]] constexpr const char* EXECUTION_FAILED_TEXT = "Failed to execute the external plugin. ";
    }

    IAMExternalCredentialsProvider::IAMExternalCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration,
        const std::map<std::string, std::string>& in_arguments) :
        IAMSamlPluginCredentialsProvider(in_logger, in_configuration, in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, EXTERNAL_CLASS, "IAMExternalCredentialsProvider");
        InitArgumentsMap();
    }

    IAMExternalCredentialsProvider::~IAMExternalCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, EXTERNAL_CLASS, "~IAMExternalCredentialsProvider");
    }

    void IAMExternalCredentialsProvider::InitArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, EXTERNAL_CLASS, "InitArgumentsMap");
        IAMPluginCredentialsProvider::InitArgumentsMap();
    }

    void IAMExternalCredentialsProvider::ValidateArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, EXTERNAL_CLASS, "ValidateArgumentsMap");
    }

    std::string IAMExternalCredentialsProvider::GetSamlAssertion()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, EXTERNAL_CLASS, "GetSamlAssertion");
        return RunExecutable();
    }

    std::string IAMExternalCredentialsProvider::RunExecutable()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, EXTERNAL_CLASS, "RunExecutable");
        return std::string();
    }
}
}

#include "DriverIamSupport/IAMJwtBasicCredentialsProvider.h"

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMUtils.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* JWT_BASIC_CLASS = "IAMJwtBasicCredentialsProvider";
        constexpr const char* DEFAULT_ROLE_SESSION_NAME = "jwt_vozoro_session";
        constexpr const char* JWT_BASIC_MISSING_TOKEN_TEXT =
            "Authentication failed, please verify that WEB_IDENTITY_TOKEN is provided.";
        constexpr const char* JWT_BASIC_MISSING_ROLE_TEXT = "Authentication failed, please verify that ROLE_ARN is provided.";
    }

    IAMJwtBasicCredentialsProvider::IAMJwtBasicCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration,
        const std::map<std::string, std::string>& in_arguments) :
        IAMJwtPluginCredentialsProvider(in_logger, in_configuration, in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_BASIC_CLASS, "IAMJwtBasicCredentialsProvider");
        InitArgumentsMap();
    }

    IAMJwtBasicCredentialsProvider::~IAMJwtBasicCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_BASIC_CLASS,
                                        "~IAMJwtBasicCredentialsProvider");
    }

    void IAMJwtBasicCredentialsProvider::InitArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_BASIC_CLASS, "InitArgumentsMap");
        IAMPluginCredentialsProvider::InitArgumentsMap();
    }

    void IAMJwtBasicCredentialsProvider::ValidateArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_BASIC_CLASS, "ValidateArgumentsMap");
        if (0 == m_argumentsMap.count("web_identity_token"))
        {
            IAMUtils::ThrowConnectionError(JWT_BASIC_MISSING_TOKEN_TEXT);
        }
        if (0 == m_argumentsMap.count("preferred_role"))
        {
            IAMUtils::ThrowConnectionError(JWT_BASIC_MISSING_ROLE_TEXT);
        }
        if (0 == m_argumentsMap.count("role_session_name"))
        {
            m_argumentsMap["role_session_name"] = DEFAULT_ROLE_SESSION_NAME;
        }
    }

    std::string IAMJwtBasicCredentialsProvider::GetJwtAssertion()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_BASIC_CLASS, "GetJwtAssertion");
        return m_argumentsMap["web_identity_token"];
    }
}
}

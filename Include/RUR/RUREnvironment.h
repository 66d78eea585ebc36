#ifndef VIREO_RUR_RURENVIRONMENT_H
#define VIREO_RUR_RURENVIRONMENT_H

#include <map>

#include "RUR/IEnvironment.h"
#include "Support/CriticalSection.h"

namespace Vireo
{
namespace RUR
{
    // The base of a concrete driver's environment: the property map with its
    // defaults (keys 1, 2, 3, 5 and 6) under the environment's lock. A
    // concrete environment supplies CreateConnection().
    class RUREnvironment : public IEnvironment
    {
    public:
        // Not owned.
        explicit RUREnvironment(IDriver* in_parentDriver);

        ~RUREnvironment() override;

        // The parent driver's.
        Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;
        Support::ILogger* GetLog() override;

        Support::IWarningListener* GetWarningListener() override;
        void RegisterWarningListener(Support::IWarningListener* in_listener) override;

        IConnection* CreateConnection() override = 0;

        // Raises "FuncNotSupported": a driver that connects with credentials
        // overrides it. The caller keeps the credentials.
        IConnection* CreateConnection(Support::ICredentials* in_credentials) override;

        IDriver* GetParentDriver() override;

        // A key never stored raises RURException "RUREnvPropNotFound" with
        // the key's number.
        Support::AttributeData* GetProperty(RUREnvPropertyKey in_key) override;

        // Turning RUR_ENV_OUTPUT_NTS off raises HYC00
        // "EnvAttrOutputNtsNotSupported" and keeps 1.
        void SetProperty(RUREnvPropertyKey in_key, Support::AttributeData* in_value) override;

    private:
        RUREnvironment(const RUREnvironment&) = delete;
        RUREnvironment& operator=(const RUREnvironment&) = delete;

        Support::CriticalSection m_lock;
        std::map<RUREnvPropertyKey, Support::AttributeData*> m_properties;
        Support::IWarningListener* m_warningListener;
        IDriver* m_parentDriver;
    };
}
}

#endif

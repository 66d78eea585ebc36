#ifndef VIREO_RUR_IENVIRONMENT_H
#define VIREO_RUR_IENVIRONMENT_H

#include "RUR/IWarningSource.h"
#include "RUR/RUREnvPropertyKey.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class ICredentials;
    class ILogger;
}

namespace RUR
{
    class IConnection;
    class IDriver;

    // One environment of the installed driver, wrapped by an ODBC environment
    // handle that owns it.
    class IEnvironment : public IWarningSource
    {
    public:
        ~IEnvironment() override {}

        // A new connection, owned by the caller.
        virtual IConnection* CreateConnection() = 0;

        // A new connection over the credentials, which it takes over; owned
        // by the caller.
        virtual IConnection* CreateConnection(Support::ICredentials* in_credentials) = 0;

        virtual Support::ILogger* GetLog() = 0;

        virtual IDriver* GetParentDriver() = 0;

        // Borrowed: valid until the property is replaced or the environment
        // goes.
        virtual Support::AttributeData* GetProperty(RUREnvPropertyKey in_key) = 0;

        // Takes in_value over, whether it is stored or refused.
        virtual void SetProperty(RUREnvPropertyKey in_key, Support::AttributeData* in_value) = 0;
    };
}
}

#endif

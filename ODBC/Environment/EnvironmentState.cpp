#include "ODBC/EnvironmentState.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/RURDriverPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ICredentialFactory.h"
#include "Support/ICredentials.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    EnvironmentState::EnvironmentState(Environment* in_environment) : m_environment(in_environment)
    {
        VIREO_ASSERT(m_environment);
    }

    EnvironmentState::~EnvironmentState()
    {
    }

    void EnvironmentState::SQLGetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                         SQLINTEGER in_bufferLength, SQLINTEGER* out_length)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_environment->GetLog(), "Vireo::ODBC", "EnvironmentState",
                                        "SQLGetEnvAttr");
        m_environment->GetAttributes()->GetAttribute(in_attribute, out_value, in_bufferLength,
                                                     out_length);
    }

    namespace
    {
        // Bit 0 of driver property 20: connections are made with the
        // process's credentials.
        const vireo_uint32 CREDENTIALS_AT_ALLOCATION_BIT = 1;

        // The process's local credentials when the driver asks for them,
        // else none. The factory goes when they are made: the credentials
        // do not need it.
        AutoPtr<ICredentials> GetCredentialsAtAllocation(RUR::IEnvironment& in_environment)
        {
            RUR::IDriver* const driver = in_environment.GetParentDriver();
            const AttributeData* const property =
                driver->GetProperty(RUR::RUR_DRIVER_CREDENTIALS_AT_ALLOCATION);
            if (nullptr == property)
            {
                return AutoPtr<ICredentials>();
            }
            const vireo_uint32 flags = (ATTR_INT32 == property->GetType())
                                           ? static_cast<vireo_uint32>(property->GetInt32Value())
                                           : property->GetUInt32Value();
            if (0 == (flags & CREDENTIALS_AT_ALLOCATION_BIT))
            {
                return AutoPtr<ICredentials>();
            }
            AutoPtr<ICredentialFactory> factory(driver->CreateCredentialFactory());
            return factory->GetLocalCredentials();
        }
    }

    Connection* EnvironmentState::DoSQLAllocHandle(SQLSMALLINT in_handleType,
                                                   SQLHANDLE /* in_inputHandle */,
                                                   SQLHANDLE* out_handle)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_environment->GetLog(), "Vireo::ODBC", "EnvironmentState",
                                        "DoSQLAllocHandle");
        if (SQL_HANDLE_DBC != in_handleType)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"AllocNonConnInEnv")));
        }
        RUR::IEnvironment* const rurEnvironment = m_environment->GetRUREnvironment();
        AutoPtr<ICredentials> credentials(GetCredentialsAtAllocation(*rurEnvironment));
        AutoPtr<RUR::IConnection> rurConnection(
            credentials.IsNull() ? rurEnvironment->CreateConnection()
                                 : rurEnvironment->CreateConnection(credentials.Get()));
        AutoPtr<Connection> made(new Connection(m_environment, rurConnection, credentials));
        Connection* connection = made.Get();
        m_environment->AddConnection(connection);
        made.Relinquish();
        try
        {
            connection->GetRURConnection()->RegisterWarningListener(&connection->GetDiagManager());
            *out_handle = Driver::GetDriver()->RegisterConnection(connection);
        }
        catch (...)
        {
            m_environment->DeleteConnection(connection);
            throw;
        }
        return connection;
    }
}
}

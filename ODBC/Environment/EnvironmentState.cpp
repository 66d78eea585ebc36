#include "ODBC/EnvironmentState.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "RUR/IEnvironment.h"
#include "Support/AutoPtr.h"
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
        AutoPtr<RUR::IConnection> rurConnection(
            m_environment->GetRUREnvironment()->CreateConnection());
        AutoPtr<Connection> made(
            new Connection(m_environment, rurConnection, AutoPtr<ICredentials>()));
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

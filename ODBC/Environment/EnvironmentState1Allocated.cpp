#include "ODBC/EnvironmentState1Allocated.h"

#include "ODBC/Connection.h"
#include "ODBC/ConnectionTransactionManager.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/EnvironmentState2Connection.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    EnvironmentState1Allocated::EnvironmentState1Allocated(Environment* in_environment) :
        EnvironmentState(in_environment)
    {
    }

    EnvironmentState::Outcome EnvironmentState1Allocated::SQLAllocHandle(SQLSMALLINT in_handleType,
                                                                         SQLHANDLE in_inputHandle,
                                                                         SQLHANDLE* out_handle)
    {
        Connection* connection = DoSQLAllocHandle(in_handleType, in_inputHandle, out_handle);
        try
        {
            return Outcome(new EnvironmentState2Connection(m_environment), SQL_SUCCESS);
        }
        catch (...)
        {
            Driver::GetDriver()->UnregisterConnection(connection->GetHandle());
            m_environment->DeleteConnection(connection);
            throw;
        }
    }

    EnvironmentState::Outcome EnvironmentState1Allocated::SQLEndTran(SQLSMALLINT in_completionType)
    {
        // Ending no transaction at all is not an error; a completion type
        // that is none is, as on an environment with connections.
        ConnectionTransactionManager::CheckCompletionType(in_completionType);
        return Outcome(nullptr, SQL_SUCCESS);
    }

    EnvironmentState* EnvironmentState1Allocated::SQLFreeHandle(SQLSMALLINT /* in_handleType */,
                                                                SQLHANDLE /* in_handle */)
    {
        VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidFreeHandleOperationInEnvAllocState")));
    }

    void EnvironmentState1Allocated::SQLSetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                                   SQLINTEGER in_length)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_environment->GetLog(), "Vireo::ODBC",
                                        "EnvironmentState1Allocated", "SQLSetEnvAttr");
        m_environment->GetAttributes()->SetAttribute(in_attribute, in_value, in_length);
    }
}
}

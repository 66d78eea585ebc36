#include "ODBC/EnvironmentState2Connection.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/ConnectionTransactionManager.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentState1Allocated.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    EnvironmentState2Connection::EnvironmentState2Connection(Environment* in_environment) :
        EnvironmentState(in_environment)
    {
    }

    EnvironmentState::Outcome EnvironmentState2Connection::SQLAllocHandle(SQLSMALLINT in_handleType,
                                                                          SQLHANDLE in_inputHandle,
                                                                          SQLHANDLE* out_handle)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_environment->GetLog(), "Vireo::ODBC",
                                        "EnvironmentState2Connection", "SQLAllocHandle");
        DoSQLAllocHandle(in_handleType, in_inputHandle, out_handle);
        return Outcome(nullptr, SQL_SUCCESS);
    }

    EnvironmentState::Outcome EnvironmentState2Connection::SQLEndTran(SQLSMALLINT in_completionType)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_environment->GetLog(), "Vireo::ODBC",
                                        "EnvironmentState2Connection", "SQLEndTran");
        ConnectionTransactionManager::CheckCompletionType(in_completionType);
        try
        {
            return Outcome(nullptr, (SQL_COMMIT == in_completionType)
                                        ? m_environment->CommitAllTransactions()
                                        : m_environment->RollbackAllTransactions());
        }
        catch (...)
        {
            ErrorException::LogCurrentException(m_environment->GetLog(), __FILE__, "Vireo::ODBC",
                                                "EnvironmentState2Connection", "SQLEndTran",
                                                __LINE__);
            return Outcome(nullptr, SQL_ERROR);
        }
    }

    EnvironmentState* EnvironmentState2Connection::SQLFreeHandle(SQLSMALLINT /* in_handleType */,
                                                                 SQLHANDLE in_handle)
    {
        Driver* driver = Driver::GetDriver();
        Connection* connection = driver->GetConnection(in_handle);
        if (nullptr == connection)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidConn")));
        }
        driver->UnregisterConnection(in_handle);
        m_environment->DeleteConnection(connection);
        if (0 != m_environment->NumAssociatedConnections())
        {
            return nullptr;
        }
        try
        {
            return new EnvironmentState1Allocated(m_environment);
        }
        catch (...)
        {
            ErrorException::LogCurrentException(m_environment->GetLog(), __FILE__, "Vireo::ODBC",
                                                "EnvironmentState2Connection", "SQLFreeHandle",
                                                __LINE__);
            return nullptr;
        }
    }

    void EnvironmentState2Connection::SQLSetEnvAttr(SQLINTEGER /* in_attribute */,
                                                    SQLPOINTER /* in_value */,
                                                    SQLINTEGER /* in_length */)
    {
        VIREO_THROW(ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, vireo_wstring(L"FuncSeqErr"), -1, -1));
    }
}
}

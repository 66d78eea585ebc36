#include "ODBC/Connection.h"

#include <sqlext.h>

#include "ODBC/Environment.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/RURDriverProperties.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RUREnvProperties.h"
#include "Support/AttributeData.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    Connection::Connection(Environment* in_environment, RUR::IConnection* in_rurConnection) :
        m_environment(in_environment),
        m_rurConnection(in_rurConnection),
        m_messageSource(in_environment->GetRUREnvironment()->GetMessageSource()),
        m_diagMgr(*m_messageSource, vireo_wstring(L""), vireo_wstring(L""))
    {
    }

    Connection::~Connection()
    {
    }

    AttributeData* Connection::GetInfo(SQLUSMALLINT in_infoType)
    {
        RUR::RURDriverPropertyKey driverKey;
        if (RUR::RURDriverProperties::GetInstance().MapDriverInfoKeyToRURDriverPropKey(in_infoType,
                                                                                      driverKey))
        {
            return RUR::RURDriverSingleton::GetRURDriver()->GetProperty(driverKey);
        }
        RUR::RUREnvPropertyKey envKey;
        if (RUR::RUREnvProperties::GetInstance().MapEnvInfoKeyToRUREnvPropKey(in_infoType, envKey))
        {
            return m_environment->GetRUREnvironment()->GetProperty(envKey);
        }
        return nullptr;
    }

    bool Connection::IsTransactionsSupported()
    {
        AttributeData* capable = GetInfo(SQL_TXN_CAPABLE);
        return (nullptr != capable) && (SQL_TC_NONE != capable->GetUInt16Value());
    }

    bool Connection::IsTransactionInProgress() const
    {
        return false;
    }

    SQLRETURN Connection::SQLEndTran(SQLSMALLINT /* in_origin */, SQLSMALLINT /* in_completionType */,
                                     DiagManager& /* io_diagnostics */)
    {
        return SQL_SUCCESS;
    }

    Support::ILogger* Connection::GetLog() const
    {
        return m_environment->GetLog();
    }
}
}

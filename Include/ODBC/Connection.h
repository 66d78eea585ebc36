#ifndef VIREO_ODBC_CONNECTION_H
#define VIREO_ODBC_CONNECTION_H

#include <sql.h>

#include "ODBC/DiagManager.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/ObjectWithHandle.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class IMessageSource;
}

namespace RUR
{
    class IConnection;
}

namespace ODBC
{
    class Environment;

    // The object behind a connection handle, over one RUR connection. So far
    // it holds what the environment needs of it: its diagnostics, the
    // information answers of the driver and the environment, and the
    // transaction questions.
    class Connection : public ODBCTaskContainer, public ObjectWithHandle
    {
    public:
        // The environment is not owned. The RUR connection is the
        // environment's; the connection contract completes its ownership.
        Connection(Environment* in_environment, RUR::IConnection* in_rurConnection);

        ~Connection() override;

        DiagManager& GetDiagManager() { return m_diagMgr; }

        Environment* GetParentEnvironment() const { return m_environment; }

        RUR::IConnection* GetRURConnection() const { return m_rurConnection; }

        // Its environment's log.
        Support::ILogger* GetLog() const override;

        // The value answering the information type, not owned, or null: the
        // driver's properties first, then the environment's.
        Support::AttributeData* GetInfo(SQLUSMALLINT in_infoType);

        // SQL_TXN_CAPABLE is answered and not SQL_TC_NONE.
        bool IsTransactionsSupported();

        bool IsTransactionInProgress() const;

        // Ends the connection's transaction on behalf of in_origin; its
        // diagnostics go to io_diagnostics.
        SQLRETURN SQLEndTran(SQLSMALLINT in_origin, SQLSMALLINT in_completionType,
                             DiagManager& io_diagnostics);

    private:
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;

        Environment* m_environment;
        RUR::IConnection* m_rurConnection;
        // Keeps the message source alive as long as the diagnostics.
        Support::SharedPtr<Support::IMessageSource> m_messageSource;
        DiagManager m_diagMgr;
    };
}
}

#endif

#ifndef VIREO_ODBC_STATEMENT_H
#define VIREO_ODBC_STATEMENT_H

#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/ObjectWithHandle.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // The object behind a statement handle.
    class Statement : public ObjectWithHandle, public ODBCTaskContainer
    {
    public:
        // Not owned.
        explicit Statement(Connection* in_connection);

        ~Statement() override;

        Connection* GetParentConnection() const { return m_connection; }

        // Its connection's log.
        Support::ILogger* GetLog() const override;

    private:
        Connection* m_connection;
    };
}
}

#endif

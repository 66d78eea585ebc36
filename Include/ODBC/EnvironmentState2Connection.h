#ifndef VIREO_ODBC_ENVIRONMENTSTATE2CONNECTION_H
#define VIREO_ODBC_ENVIRONMENTSTATE2CONNECTION_H

#include "ODBC/EnvironmentState.h"

namespace Vireo
{
namespace ODBC
{
    // E2: at least one connection. Attributes are fixed; freeing the last
    // connection moves the environment back to E1.
    class EnvironmentState2Connection : public EnvironmentState
    {
    public:
        explicit EnvironmentState2Connection(Environment* in_environment);

        Outcome SQLAllocHandle(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                               SQLHANDLE* out_handle) override;

        // Commits (0) or rolls back (1) every connection's transaction;
        // another type is HY012 "InvalidTransType".
        Outcome SQLEndTran(SQLSMALLINT in_completionType) override;

        // A handle that is not a connection is "InvalidConn".
        EnvironmentState* SQLFreeHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle) override;

        // HY010 "FuncSeqErr".
        void SQLSetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER in_value,
                           SQLINTEGER in_length) override;
    };
}
}

#endif

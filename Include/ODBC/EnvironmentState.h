#ifndef VIREO_ODBC_ENVIRONMENTSTATE_H
#define VIREO_ODBC_ENVIRONMENTSTATE_H

#include <utility>

#include <sql.h>

namespace Vireo
{
namespace ODBC
{
    class Connection;
    class Environment;

    // One state of an environment (E1 or E2). An operation that moves the
    // environment on returns the next state, owned by the caller; null
    // keeps the current one.
    class EnvironmentState
    {
    public:
        // The next state (or null) and the return code.
        typedef std::pair<EnvironmentState*, SQLRETURN> Outcome;

        // Not owned; null is the assertion "m_environment".
        explicit EnvironmentState(Environment* in_environment);

        virtual ~EnvironmentState();

        virtual Outcome SQLAllocHandle(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                                       SQLHANDLE* out_handle) = 0;

        virtual Outcome SQLEndTran(SQLSMALLINT in_completionType) = 0;

        virtual EnvironmentState* SQLFreeHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle) = 0;

        virtual void SQLSetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                   SQLINTEGER in_length) = 0;

        // The same in both states: the attribute store answers.
        void SQLGetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER out_value,
                           SQLINTEGER in_bufferLength, SQLINTEGER* out_length);

    protected:
        // Makes a connection over a new RUR connection and registers it;
        // only SQL_HANDLE_DBC is accepted ("AllocNonConnInEnv"). A failure
        // leaves no connection and no handle behind.
        Connection* DoSQLAllocHandle(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                                     SQLHANDLE* out_handle);

        Environment* m_environment;

    private:
        EnvironmentState(const EnvironmentState&) = delete;
        EnvironmentState& operator=(const EnvironmentState&) = delete;
    };
}
}

#endif

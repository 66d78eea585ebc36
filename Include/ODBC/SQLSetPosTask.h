/*
 * Passes a positioning request to the statement's SQLSetPos and returns its answer. Nothing is
 * checked here, so the refusal and its diagnostics come from the statement.
 */
#ifndef VIREO_ODBC_SQLSETPOSTASK_H
#define VIREO_ODBC_SQLSETPOSTASK_H

#include <sql.h>
#include <sqlext.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLSetPos, which the statement refuses in every state. Never runs on
    // the pool.
    template <class StatementT = Statement>
    class SQLSetPosTask : public StatementTask<SQLSetPosTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_SET_POS;

        struct TaskParameters
        {
            // Keeps ODBC's own row type, which is wider than SQLUSMALLINT; a narrower field would
            // cut large row numbers before the statement saw them.
            SQLSETPOSIROW m_rowNumber;
            SQLUSMALLINT m_operation;
            SQLUSMALLINT m_lockType;
        };

        SQLSetPosTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLSetPosTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            // The operation and the lock type share one integer type, so swapping them would still
            // compile; keep this order.
            return io_statement.SQLSetPos(in_parameters.m_rowNumber, in_parameters.m_operation,
                                          in_parameters.m_lockType);
        }

        TaskParameters m_parameters;
    };
}
}

#endif

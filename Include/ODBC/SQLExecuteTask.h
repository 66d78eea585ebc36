#ifndef VIREO_ODBC_SQLEXECUTETASK_H
#define VIREO_ODBC_SQLEXECUTETASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLExecute, through the statement's connection, which serialises the
    // executions of its statements. Runs on the pool when the statement's
    // asynchronous-enable attribute is on.
    template <class StatementT = Statement>
    class SQLExecuteTask : public StatementTask<SQLExecuteTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_EXECUTE;

        struct TaskParameters
        {
        };

        SQLExecuteTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLExecuteTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement, const TaskParameters&)
        {
            return io_statement.GetParentConnection()->SQLExecute(&io_statement);
        }

        TaskParameters m_parameters;
    };
}
}

#endif

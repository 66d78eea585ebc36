#ifndef VIREO_ODBC_SQLFETCHTASK_H
#define VIREO_ODBC_SQLFETCHTASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLFetch: the next row set into the bound buffers. Runs on the pool
    // when the statement's asynchronous-enable attribute is on.
    template <class StatementT = Statement>
    class SQLFetchTask : public StatementTask<SQLFetchTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_FETCH;

        struct TaskParameters
        {
        };

        SQLFetchTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLFetchTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement, const TaskParameters&)
        {
            return io_statement.SQLFetch();
        }

        TaskParameters m_parameters;
    };
}
}

#endif

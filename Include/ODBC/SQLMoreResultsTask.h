#ifndef VIREO_ODBC_SQLMORERESULTSTASK_H
#define VIREO_ODBC_SQLMORERESULTSTASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLMoreResults: on to the statement's next result (SQL_NO_DATA after the
    // last). Never runs on the pool.
    template <class StatementT = Statement>
    class SQLMoreResultsTask : public StatementTask<SQLMoreResultsTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_MORE_RESULTS;

        struct TaskParameters
        {
        };

        SQLMoreResultsTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLMoreResultsTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement, const TaskParameters&)
        {
            return io_statement.SQLMoreResults();
        }

        TaskParameters m_parameters;
    };
}
}

#endif

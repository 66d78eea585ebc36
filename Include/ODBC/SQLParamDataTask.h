#ifndef VIREO_ODBC_SQLPARAMDATATASK_H
#define VIREO_ODBC_SQLPARAMDATATASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLParamData: names the next data-at-execution parameter, or completes the
    // execution after the last; the completion, too, runs on the calling
    // thread. Never runs on the pool.
    template <class StatementT = Statement>
    class SQLParamDataTask : public StatementTask<SQLParamDataTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_PARAM_DATA;

        struct TaskParameters
        {
            SQLPOINTER* m_valuePtr;
        };

        SQLParamDataTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLParamDataTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLParamData(in_parameters.m_valuePtr);
        }

        TaskParameters m_parameters;
    };
}
}

#endif

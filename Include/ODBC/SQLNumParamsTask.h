#ifndef VIREO_ODBC_SQLNUMPARAMSTASK_H
#define VIREO_ODBC_SQLNUMPARAMSTASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLNumParams: the number of parameter markers of the prepared statement.
    // Never runs on the pool.
    template <class StatementT = Statement>
    class SQLNumParamsTask : public StatementTask<SQLNumParamsTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_NUM_PARAMS;

        struct TaskParameters
        {
            SQLSMALLINT* m_parameterCount;
        };

        SQLNumParamsTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLNumParamsTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLNumParams(in_parameters.m_parameterCount);
        }

        TaskParameters m_parameters;
    };
}
}

#endif

/*
 * Hands the caller's parameters straight to the statement's SQLNumResultCols and returns its code
 * unchanged. The work sits in a static function, so a synchronous call needs no task object.
 */
#ifndef VIREO_ODBC_SQLNUMRESULTCOLSTASK_H
#define VIREO_ODBC_SQLNUMRESULTCOLSTASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLNumResultCols: the number of columns of the statement's result. Never
    // runs on the pool.
    template <class StatementT = Statement>
    class SQLNumResultColsTask : public StatementTask<SQLNumResultColsTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_NUM_RESULT_COLS;

        struct TaskParameters
        {
            // Written by the statement through this pointer. A task object copies the pointer and
            // not its target, so the variable must outlive the task.
            SQLSMALLINT* m_columnCount;
        };

        SQLNumResultColsTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLNumResultColsTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLNumResultCols(in_parameters.m_columnCount);
        }

        TaskParameters m_parameters;
    };
}
}

#endif

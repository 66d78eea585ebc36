#ifndef VIREO_ODBC_SQLFETCHSCROLLTASK_H
#define VIREO_ODBC_SQLFETCHSCROLLTASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLFetchScroll: the row set chosen by orientation and offset. Runs on
    // the pool when the statement's asynchronous-enable attribute is on.
    template <class StatementT = Statement>
    class SQLFetchScrollTask : public StatementTask<SQLFetchScrollTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_FETCH_SCROLL;

        struct TaskParameters
        {
            SQLSMALLINT m_fetchOrientation;
            SQLLEN m_fetchOffset;
        };

        SQLFetchScrollTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLFetchScrollTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLFetchScroll(in_parameters.m_fetchOrientation,
                                               in_parameters.m_fetchOffset);
        }

        TaskParameters m_parameters;
    };
}
}

#endif

#ifndef VIREO_ODBC_SQLGETDATATASK_H
#define VIREO_ODBC_SQLGETDATATASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLGetData through the dispatcher, the road "SqlGetDataCanBeCancelled
    // OrRunAsynchronously" chooses. Never runs on the pool.
    template <class StatementT = Statement>
    class SQLGetDataTask : public StatementTask<SQLGetDataTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_GET_DATA;

        struct TaskParameters
        {
            SQLUSMALLINT m_columnNumber;
            SQLSMALLINT m_targetType;
            SQLPOINTER m_targetValue;
            SQLLEN m_bufferLength;
            SQLLEN* m_strLenOrInd;
        };

        SQLGetDataTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLGetDataTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLGetData(in_parameters.m_columnNumber, in_parameters.m_targetType,
                                           in_parameters.m_targetValue,
                                           in_parameters.m_bufferLength,
                                           in_parameters.m_strLenOrInd);
        }

        TaskParameters m_parameters;
    };
}
}

#endif

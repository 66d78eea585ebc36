#ifndef VIREO_ODBC_SQLDESCRIBEPARAMTASK_H
#define VIREO_ODBC_SQLDESCRIBEPARAMTASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLDescribeParam: type, size, digits and nullability of one parameter
    // marker. Never runs on the pool.
    template <class StatementT = Statement>
    class SQLDescribeParamTask : public StatementTask<SQLDescribeParamTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_DESCRIBE_PARAM;

        struct TaskParameters
        {
            SQLUSMALLINT m_parameterNumber;
            SQLSMALLINT* m_dataType;
            SQLULEN* m_parameterSize;
            SQLSMALLINT* m_decimalDigits;
            SQLSMALLINT* m_nullable;
        };

        SQLDescribeParamTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLDescribeParamTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLDescribeParam(in_parameters.m_parameterNumber,
                                                 in_parameters.m_dataType,
                                                 in_parameters.m_parameterSize,
                                                 in_parameters.m_decimalDigits,
                                                 in_parameters.m_nullable);
        }

        TaskParameters m_parameters;
    };
}
}

#endif

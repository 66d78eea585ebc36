/*
 * Forwards one piece of parameter data and its length to the statement's SQLPutData, keeping no
 * count of pieces here. A 10000-byte value sent in pieces of 4096 bytes takes three calls, the
 * last with 1808.
 */
#ifndef VIREO_ODBC_SQLPUTDATATASK_H
#define VIREO_ODBC_SQLPUTDATATASK_H

#include <sql.h>

#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLPutData: one piece of a data-at-execution parameter. Never runs on the
    // pool.
    template <class StatementT = Statement>
    class SQLPutDataTask : public StatementTask<SQLPutDataTask<StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_PUT_DATA;

        struct TaskParameters
        {
            SQLPOINTER m_data;
            // Byte length of this piece, or an ODBC indicator such as SQL_NULL_DATA, so a negative
            // value can be valid and is passed on unchecked.
            SQLLEN m_strLenOrInd;
        };

        SQLPutDataTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLPutDataTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLPutData(in_parameters.m_data, in_parameters.m_strLenOrInd);
        }

        TaskParameters m_parameters;
    };
}
}

#endif

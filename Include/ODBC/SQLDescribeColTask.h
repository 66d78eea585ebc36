#ifndef VIREO_ODBC_SQLDESCRIBECOLTASK_H
#define VIREO_ODBC_SQLDESCRIBECOLTASK_H

#include <sql.h>

#include "ODBC/AnsiTextSteps.h"
#include "ODBC/DiagManager.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"
#include "ODBC/TaskOutputString.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLDescribeCol (WIDE false) and SQLDescribeColW (WIDE true), to
    // Statement::SQLDescribeColW with the name counted in code units. Never
    // runs on the pool; the asynchronous members stand for the dispatcher's
    // sake.
    template <bool WIDE, class StatementT = Statement>
    class SQLDescribeColTask;

    // The arguments of both forms, the name in the form's characters.
    template <typename CharT>
    struct DescribeColParameters
    {
        SQLUSMALLINT m_columnNumber;
        CharT* m_columnName;
        SQLSMALLINT m_bufferLength;
        SQLSMALLINT* m_nameLength;
        SQLSMALLINT* m_dataType;
        SQLULEN* m_columnSize;
        SQLSMALLINT* m_decimalDigits;
        SQLSMALLINT* m_nullable;
    };

    template <class StatementT>
    class SQLDescribeColTask<false, StatementT>
        : public StatementTask<SQLDescribeColTask<false, StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_DESCRIBE_COL;

        typedef DescribeColParameters<SQLCHAR> TaskParameters;

        SQLDescribeColTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLDescribeColTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        // The name goes through a wide buffer of the most code units the
        // application's bytes can hold (at most 32,767, the wide method's
        // limit) and comes back cut at whole characters, with 01004 of its
        // own when cut. A negative length for a name is refused through the
        // frame (HY090 as the only record) before the statement is called.
        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return AnsiTextSteps::GetTextInChars(
                io_statement, in_parameters.m_columnName, in_parameters.m_bufferLength,
                in_parameters.m_nameLength, [&](SQLWCHAR* out_wide, SQLSMALLINT in_capacity) {
                    return io_statement.SQLDescribeColW(
                        in_parameters.m_columnNumber, out_wide, in_capacity,
                        in_parameters.m_nameLength, in_parameters.m_dataType,
                        in_parameters.m_columnSize, in_parameters.m_decimalDigits,
                        in_parameters.m_nullable);
                });
        }

        TaskParameters m_parameters;
    };

    template <class StatementT>
    class SQLDescribeColTask<true, StatementT>
        : public StatementTask<SQLDescribeColTask<true, StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_DESCRIBE_COL;

        typedef DescribeColParameters<SQLWCHAR> TaskParameters;

        // Writes into outputs of its own: the task runs after the export
        // returned.
        SQLDescribeColTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLDescribeColTask, StatementT>(in_statement),
            m_parameters(in_parameters),
            m_dataType(0),
            m_columnSize(0),
            m_decimalDigits(0),
            m_nullable(0)
        {
            m_name.Redirect(m_parameters.m_columnName, m_parameters.m_bufferLength,
                            m_parameters.m_nameLength);
            m_parameters.m_dataType = &m_dataType;
            m_parameters.m_columnSize = &m_columnSize;
            m_parameters.m_decimalDigits = &m_decimalDigits;
            m_parameters.m_nullable = &m_nullable;
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLDescribeColW(
                in_parameters.m_columnNumber, in_parameters.m_columnName,
                in_parameters.m_bufferLength, in_parameters.m_nameLength, in_parameters.m_dataType,
                in_parameters.m_columnSize, in_parameters.m_decimalDigits,
                in_parameters.m_nullable);
        }

        SQLRETURN GetResults(TaskParameters& io_parameters)
        {
            const SQLRETURN result =
                StatementTask<SQLDescribeColTask, StatementT>::GetResults(io_parameters);
            if ((SQL_SUCCESS == result) || (SQL_SUCCESS_WITH_INFO == result) ||
                (SQL_NEED_DATA == result))
            {
                Store(io_parameters.m_dataType, m_dataType);
                Store(io_parameters.m_columnSize, m_columnSize);
                Store(io_parameters.m_decimalDigits, m_decimalDigits);
                Store(io_parameters.m_nullable, m_nullable);
            }
            return m_name.Deliver(result, io_parameters.m_columnName, io_parameters.m_bufferLength,
                                  io_parameters.m_nameLength,
                                  *HandleObjectTraits<StatementT>::GetDiagManager(this->m_handle));
        }

        TaskParameters m_parameters;

    private:
        template <typename T>
        static void Store(T* out_place, T in_value)
        {
            if (nullptr != out_place)
            {
                *out_place = in_value;
            }
        }

        TaskOutputString m_name;
        SQLSMALLINT m_dataType;
        SQLULEN m_columnSize;
        SQLSMALLINT m_decimalDigits;
        SQLSMALLINT m_nullable;
    };
}
}

#endif

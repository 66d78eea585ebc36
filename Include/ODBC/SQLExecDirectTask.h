#ifndef VIREO_ODBC_SQLEXECDIRECTTASK_H
#define VIREO_ODBC_SQLEXECDIRECTTASK_H

#include <sql.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"
#include "Support/AutoArrayPtr.h"
#include "vireotrace.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLExecDirect (WIDE false) and SQLExecDirectW (WIDE true), through the
    // statement's connection, which serialises the executions of its
    // statements. Runs on the pool when the statement's asynchronous-enable
    // attribute is on; the ANSI form then reads the application's text from
    // the pool thread, which ODBC lets it do until the call has returned
    // something other than SQL_STILL_EXECUTING.
    template <bool WIDE, class StatementT = Statement>
    class SQLExecDirectTask;

    template <class StatementT>
    class SQLExecDirectTask<false, StatementT>
        : public StatementTask<SQLExecDirectTask<false, StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_EXEC_DIRECT;

        struct TaskParameters
        {
            SQLCHAR* m_statementText;
            SQLINTEGER m_textLength;
        };

        // The text is read when the task runs.
        SQLExecDirectTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLExecDirectTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        // A null text reaches the statement as it is, unconverted.
        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            if (nullptr == in_parameters.m_statementText)
            {
                return io_statement.GetParentConnection()->SQLExecDirectW(
                    &io_statement, nullptr, in_parameters.m_textLength);
            }
            Support::AutoArrayPtr<wchar_t> buffer;
            vireo_int32 length = 0;
            if (!CInterfaceUtilities::ConvertText(in_parameters.m_statementText,
                                                  in_parameters.m_textLength, CAST_SITE, buffer,
                                                  length))
            {
                TraceConversionError();
                CInterfaceUtilities::ThrowConversionError();
            }
            return io_statement.GetParentConnection()->SQLExecDirectW(
                &io_statement, reinterpret_cast<SQLWCHAR*>(buffer.Get()), length);
        }

        TaskParameters m_parameters;

    private:
        static constexpr CInterfaceUtilities::CastSite CAST_SITE = {
            "DoSynchronously", "CInterface/SQLExecDirectTask.h", 178
        };

        static void TraceConversionError()
        {
            if (Impl::IsTraceOn())
            {
                Vireo::vireo_trace(1, "DoSynchronously", "CInterface/SQLExecDirectTask.h", 191,
                                   "Throwing: %s", "InputStringToUnicodeConvErr");
            }
        }
    };

    template <class StatementT>
    class SQLExecDirectTask<true, StatementT>
        : public StatementTask<SQLExecDirectTask<true, StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_EXEC_DIRECT;

        struct TaskParameters
        {
            SQLWCHAR* m_statementText;
            SQLINTEGER m_textLength;
        };

        // Copies the text: the task runs after the export returned.
        SQLExecDirectTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLExecDirectTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
            CInterfaceUtilities::CopyTaskInput(m_parameters.m_statementText,
                                               m_parameters.m_textLength, m_text);
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.GetParentConnection()->SQLExecDirectW(
                &io_statement, in_parameters.m_statementText, in_parameters.m_textLength);
        }

        TaskParameters m_parameters;

    private:
        Support::AutoArrayPtr<unsigned char> m_text;
    };
}
}

#endif

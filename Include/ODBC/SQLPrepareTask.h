/*
 * Brings both forms of a prepare call to the one wide function of the statement. The narrow form
 * converts its text first and passes on the converted buffer and length; the wide form passes the
 * caller's text through. The two differ in when they take the text: a narrow task object keeps the
 * caller's pointer, while a wide one copies in its constructor.
 */
#ifndef VIREO_ODBC_SQLPREPARETASK_H
#define VIREO_ODBC_SQLPREPARETASK_H

#include <sql.h>

#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"
#include "Support/AutoArrayPtr.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // SQLPrepare (WIDE false) and SQLPrepareW (WIDE true), to
    // Statement::SQLPrepareW. Never runs on the pool; the asynchronous
    // members stand for the dispatcher's sake.
    template <bool WIDE, class StatementT = Statement>
    class SQLPrepareTask;

    template <class StatementT>
    class SQLPrepareTask<false, StatementT>
        : public StatementTask<SQLPrepareTask<false, StatementT>, StatementT>
    {
    public:
        // Both specialisations carry the same kind, so the kind alone does not tell narrow from
        // wide.
        static const ODBCTaskKind TASK_KIND = TASK_SQL_PREPARE;

        struct TaskParameters
        {
            SQLCHAR* m_statementText;
            // Counts the narrow text, so it is replaced after conversion and goes on unchanged
            // only with a null text.
            SQLINTEGER m_textLength;
        };

        // The text is read when the task runs.
        SQLPrepareTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLPrepareTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        // A null text reaches the statement as it is, unconverted.
        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            // Tested before the conversion, so that the statement itself answers for a null text
            // and its length.
            if (nullptr == in_parameters.m_statementText)
            {
                return io_statement.SQLPrepareW(nullptr, in_parameters.m_textLength);
            }
            // Owns the converted text for this call only; the pointer given to the statement is
            // good until this function returns.
            Support::AutoArrayPtr<wchar_t> buffer;
            vireo_int32 length = 0;
            if (!CInterfaceUtilities::ConvertText(in_parameters.m_statementText,
                                                  in_parameters.m_textLength, CAST_SITE, buffer,
                                                  length))
            {
                // Leaves by exception, so the statement is never asked to prepare text that failed
                // to convert.
                CInterfaceUtilities::ThrowConversionError();
            }
            // Passes the converted length, since a multibyte text can have fewer wide characters
            // than bytes. The cast changes only the pointer type and relies on both character
            // types having the same width.
            return io_statement.SQLPrepareW(reinterpret_cast<SQLWCHAR*>(buffer.Get()), length);
        }

        TaskParameters m_parameters;

    private:
        static constexpr CInterfaceUtilities::CastSite CAST_SITE = {
            "DoSynchronously", "CInterface/SQLPrepareTask.h", 175
        };
    };

    template <class StatementT>
    class SQLPrepareTask<true, StatementT>
        : public StatementTask<SQLPrepareTask<true, StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_PREPARE;

        struct TaskParameters
        {
            SQLWCHAR* m_statementText;
            SQLINTEGER m_textLength;
        };

        // Copies the text: the task runs after the export returned.
        SQLPrepareTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLPrepareTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
            // Works on the member, which is already initialised, because in_parameters is const
            // and stays the caller's.
            CInterfaceUtilities::CopyTaskInput(m_parameters.m_statementText,
                                               m_parameters.m_textLength, m_text);
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLPrepareW(in_parameters.m_statementText,
                                            in_parameters.m_textLength);
        }

        TaskParameters m_parameters;

    private:
        // Holds the storage of the copied text, so it has to live as long as the task.
        Support::AutoArrayPtr<unsigned char> m_text;
    };
}
}

#endif

#ifndef VIREO_ODBC_SQLCOLATTRIBUTETASK_H
#define VIREO_ODBC_SQLCOLATTRIBUTETASK_H

#include <sql.h>

#include "ODBC/AnsiTextSteps.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/DescriptorHelper.h"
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

    // SQLColAttribute (WIDE false) and SQLColAttributeW (WIDE true), to
    // Statement::SQLColAttributeW, which counts a string field's text in
    // bytes. Never runs on the pool; the asynchronous members stand for the
    // dispatcher's sake.
    template <bool WIDE, class StatementT = Statement>
    class SQLColAttributeTask;

    // The arguments of both forms.
    struct ColAttributeParameters
    {
        SQLUSMALLINT m_columnNumber;
        SQLUSMALLINT m_fieldIdentifier;
        SQLPOINTER m_characterAttribute;
        SQLSMALLINT m_bufferLength;
        SQLSMALLINT* m_stringLength;
        SQLLEN* m_numericAttribute;
    };

    namespace Impl
    {
        inline bool IsStringColumnField(SQLUSMALLINT in_fieldIdentifier)
        {
            return DescriptorHelper::IsStringField(static_cast<vireo_int16>(in_fieldIdentifier));
        }
    }

    template <class StatementT>
    class SQLColAttributeTask<false, StatementT>
        : public StatementTask<SQLColAttributeTask<false, StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_COL_ATTRIBUTE;


        typedef ColAttributeParameters TaskParameters;

        SQLColAttributeTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLColAttributeTask, StatementT>(in_statement),
            m_parameters(in_parameters)
        {
        }

        // A numeric field reaches the statement as it is. A string field
        // goes through a wide buffer of the most bytes the application's
        // bytes can become (at most 32,767), its length comes back in
        // characters, and its text cut at whole characters with 01004 of its
        // own when cut; a negative length is refused through the frame
        // (HY090 as the only record), with or without a buffer.
        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            auto call = [&](SQLPOINTER out_attribute, SQLSMALLINT in_capacity) {
                return io_statement.SQLColAttributeW(
                    in_parameters.m_columnNumber, in_parameters.m_fieldIdentifier, out_attribute,
                    in_capacity, in_parameters.m_stringLength, in_parameters.m_numericAttribute);
            };
            if (!Impl::IsStringColumnField(in_parameters.m_fieldIdentifier))
            {
                return call(in_parameters.m_characterAttribute, in_parameters.m_bufferLength);
            }
            if (0 > in_parameters.m_bufferLength)
            {
                CInterfaceUtilities::ThrowInvalidBufferLength();
            }
            return AnsiTextSteps::GetTextInBytes<SQLSMALLINT>(
                io_statement, in_parameters.m_characterAttribute, in_parameters.m_bufferLength,
                in_parameters.m_stringLength, CInterfaceUtilities::MAX_SMALLINT_BUFFER_LENGTH, in_parameters.m_bufferLength,
                call);
        }

        TaskParameters m_parameters;
    };

    template <class StatementT>
    class SQLColAttributeTask<true, StatementT>
        : public StatementTask<SQLColAttributeTask<true, StatementT>, StatementT>
    {
    public:
        static const ODBCTaskKind TASK_KIND = TASK_SQL_COL_ATTRIBUTE;

        typedef ColAttributeParameters TaskParameters;

        // A string field writes into outputs of its own: the task runs after
        // the export returned. A numeric field writes where the application
        // said.
        SQLColAttributeTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            StatementTask<SQLColAttributeTask, StatementT>(in_statement),
            m_parameters(in_parameters),
            m_attribute(true),
            m_numericAttribute(0),
            m_isStringField(Impl::IsStringColumnField(in_parameters.m_fieldIdentifier))
        {
            if (!m_isStringField)
            {
                return;
            }
            SQLWCHAR* attribute = static_cast<SQLWCHAR*>(m_parameters.m_characterAttribute);
            m_attribute.Redirect(attribute, m_parameters.m_bufferLength,
                                 m_parameters.m_stringLength);
            m_parameters.m_characterAttribute = attribute;
            m_parameters.m_numericAttribute = &m_numericAttribute;
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            return io_statement.SQLColAttributeW(
                in_parameters.m_columnNumber, in_parameters.m_fieldIdentifier,
                in_parameters.m_characterAttribute, in_parameters.m_bufferLength,
                in_parameters.m_stringLength, in_parameters.m_numericAttribute);
        }

        SQLRETURN GetResults(TaskParameters& io_parameters)
        {
            const SQLRETURN result =
                StatementTask<SQLColAttributeTask, StatementT>::GetResults(io_parameters);
            if (!m_isStringField)
            {
                return result;
            }
            if (((SQL_SUCCESS == result) || (SQL_SUCCESS_WITH_INFO == result) ||
                 (SQL_NEED_DATA == result)) &&
                (nullptr != io_parameters.m_numericAttribute))
            {
                *io_parameters.m_numericAttribute = m_numericAttribute;
            }
            return m_attribute.Deliver(
                result, static_cast<SQLWCHAR*>(io_parameters.m_characterAttribute),
                io_parameters.m_bufferLength, io_parameters.m_stringLength,
                *HandleObjectTraits<StatementT>::GetDiagManager(this->m_handle));
        }

        TaskParameters m_parameters;

    private:
        TaskOutputString m_attribute;
        SQLLEN m_numericAttribute;
        const bool m_isStringField;
    };
}
}

#endif

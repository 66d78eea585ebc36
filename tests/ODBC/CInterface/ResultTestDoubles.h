#ifndef VIREO_TESTS_RESULTTESTDOUBLES_H
#define VIREO_TESTS_RESULTTESTDOUBLES_H

// Recording doubles of the statement's result-description and parameter
// methods: what capacity and buffer each method received, how often it was
// called, and answers written as the statement writes them (its own 01004
// when its wide output is cut, the full length always); the parameter double
// keeps the data-at-execution states of a statement.

#include <atomic>
#include <new>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include "ExportTestDoubles.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/ODBCTaskContainer.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/PlatformAbstraction/ThreadTestUtils.h"

namespace ResultTestDoubles
{
    using ExportTestDoubles::vireo_wstring;

    class DescribingStatement : public ExportTestDoubles::DiagnosticsOwner,
                                public Vireo::ODBC::ODBCTaskContainer
    {
    public:
        DescribingStatement()
        {
            m_messageSource.m_nativeCodes["StrRightTruncWarn"] = 13;
        }

        ~DescribingStatement() override
        {
            Vireo::Support::CriticalSectionLock lock(GetCondition());
            SetTask(nullptr);
        }

        Vireo::Support::ILogger* GetLog() const override { return m_log; }

        SQLRETURN SQLNumResultCols(SQLSMALLINT* out_count)
        {
            Arrive();
            *out_count = 3;
            return m_result;
        }

        SQLRETURN SQLMoreResults()
        {
            Arrive();
            return m_result;
        }

        SQLRETURN SQLRowCount(SQLLEN* out_rowCount)
        {
            Arrive();
            if (m_throwBadAlloc)
            {
                throw std::bad_alloc();
            }
            *out_rowCount = 17;
            return m_result;
        }

        SQLRETURN SQLDescribeColW(SQLUSMALLINT in_column, SQLWCHAR* out_name,
                                  SQLSMALLINT in_capacity, SQLSMALLINT* out_nameLength,
                                  SQLSMALLINT* out_type, SQLULEN* out_size,
                                  SQLSMALLINT* out_digits, SQLSMALLINT* out_nullable)
        {
            Arrive();
            Receive(out_name, in_capacity);
            m_column = in_column;
            SetIfGiven(out_type, static_cast<SQLSMALLINT>(SQL_VARCHAR));
            SetIfGiven(out_size, static_cast<SQLULEN>(255));
            SetIfGiven(out_digits, static_cast<SQLSMALLINT>(0));
            SetIfGiven(out_nullable, static_cast<SQLSMALLINT>(SQL_NULLABLE));
            return Answer(true, out_name, in_capacity, out_nameLength);
        }

        SQLRETURN SQLColAttributeW(SQLUSMALLINT in_column, SQLUSMALLINT in_field,
                                   SQLPOINTER out_attribute, SQLSMALLINT in_capacity,
                                   SQLSMALLINT* out_stringLength, SQLLEN* out_numeric)
        {
            Arrive();
            Receive(out_attribute, in_capacity);
            m_column = in_column;
            m_field = in_field;
            if (!Vireo::ODBC::DescriptorHelper::IsStringField(static_cast<vireo_int16>(in_field)))
            {
                SetIfGiven(out_numeric, static_cast<SQLLEN>(SQL_VARCHAR));
                return m_result;
            }
            return Answer(false, out_attribute, in_capacity, out_stringLength);
        }

        // The statement clears its records first; then, when the double is
        // told to fail, one error.
        void Arrive()
        {
            ++m_calls;
            m_diagManager.Clear();
            if (SQL_ERROR == m_result)
            {
                m_diagManager.PostError(Vireo::Support::DIAG_GENERAL_ERROR,
                                        Vireo::Support::ODBC_ERROR, vireo_wstring(L"GenErr1"),
                                        -1, -1);
            }
        }

        // What a text method received.
        void Receive(const void* in_buffer, SQLSMALLINT in_capacity)
        {
            m_bufferWasNull = (nullptr == in_buffer);
            m_capacity = in_capacity;
        }

        template <typename T>
        static void SetIfGiven(T* out_place, T in_value)
        {
            if (nullptr != out_place)
            {
                *out_place = in_value;
            }
        }

        // The name in characters or bytes, unless the double fails.
        SQLRETURN Answer(bool in_inChars, void* out_text, SQLSMALLINT in_capacity,
                         SQLSMALLINT* out_length)
        {
            if ((SQL_SUCCESS != m_result) && (SQL_SUCCESS_WITH_INFO != m_result))
            {
                return m_result;
            }
            const SQLRETURN written = ExportTestDoubles::AnswerText(
                *this, m_name, in_inChars, out_text, in_capacity, out_length);
            return (SQL_SUCCESS_WITH_INFO == m_result) ? m_result : written;
        }

        vireo_wstring m_name;
        SQLRETURN m_result = SQL_SUCCESS;
        bool m_throwBadAlloc = false;
        Vireo::Support::ILogger* m_log = nullptr;
        int m_calls = 0;
        bool m_bufferWasNull = false;
        SQLSMALLINT m_capacity = 0;
        SQLUSMALLINT m_column = 0;
        SQLUSMALLINT m_field = 0;
    };

    class ParameterStatement;

    // Stands for the statement's connection, which runs its executions.
    struct ExecutingConnection
    {
        SQLRETURN SQLExecute(ParameterStatement* io_statement);
    };

    // The parameter methods, with the states of a data-at-execution
    // sequence: an execution that asked for data (S8), a parameter named
    // (S9), data sent (S10). Calls out of order are refused with HY010.
    class ParameterStatement : public ExportTestDoubles::DiagnosticsOwner,
                               public Vireo::ODBC::ODBCTaskContainer
    {
    public:
        enum State
        {
            NO_SEQUENCE,
            NEEDS_DATA,
            PARAMETER_NAMED,
            DATA_SENT
        };

        ParameterStatement()
        {
            m_messageSource.m_nativeCodes["FuncSeqErr"] = 14;
        }

        ~ParameterStatement() override
        {
            Vireo::Support::CriticalSectionLock lock(GetCondition());
            SetTask(nullptr);
        }

        Vireo::Support::ILogger* GetLog() const override { return m_log; }

        ExecutingConnection* GetParentConnection() { return &m_connection; }

        // The execution: blocks on the latch when one is set, then asks for
        // data.
        SQLRETURN Execute()
        {
            ++m_calls;
            m_diagManager.Clear();
            if (nullptr != m_entered)
            {
                m_entered->Open();
            }
            if (nullptr != m_latch)
            {
                m_latch->Wait();
            }
            m_state = NEEDS_DATA;
            return SQL_NEED_DATA;
        }

        SQLRETURN SQLBindParameter(SQLUSMALLINT in_number, SQLSMALLINT, SQLSMALLINT,
                                   SQLSMALLINT, SQLULEN, SQLSMALLINT, SQLPOINTER in_value,
                                   SQLLEN in_bufferLength, SQLLEN*)
        {
            ++m_calls;
            m_diagManager.Clear();
            m_boundNumber = in_number;
            m_boundValue = in_value;
            m_boundLength = in_bufferLength;
            if (m_throwBadAlloc)
            {
                throw std::bad_alloc();
            }
            return SQL_SUCCESS;
        }

        SQLRETURN SQLNumParams(SQLSMALLINT* out_count)
        {
            ++m_calls;
            m_diagManager.Clear();
            *out_count = 2;
            return SQL_SUCCESS;
        }

        SQLRETURN SQLDescribeParam(SQLUSMALLINT, SQLSMALLINT* out_type, SQLULEN* out_size,
                                   SQLSMALLINT*, SQLSMALLINT*)
        {
            ++m_calls;
            m_diagManager.Clear();
            *out_type = SQL_INTEGER;
            *out_size = 10;
            return SQL_SUCCESS;
        }

        SQLRETURN SQLParamData(SQLPOINTER* out_value)
        {
            ++m_calls;
            m_diagManager.Clear();
            switch (m_state)
            {
                case NEEDS_DATA:
                    if (nullptr != out_value)
                    {
                        *out_value = &m_token;
                    }
                    m_state = PARAMETER_NAMED;
                    return SQL_NEED_DATA;
                case DATA_SENT:
                    m_state = NO_SEQUENCE;
                    return m_finalResult;
                default:
                    return RefuseSequence();
            }
        }

        SQLRETURN SQLPutData(SQLPOINTER, SQLLEN in_length)
        {
            ++m_calls;
            m_diagManager.Clear();
            if ((PARAMETER_NAMED != m_state) && (DATA_SENT != m_state))
            {
                return RefuseSequence();
            }
            m_sent += in_length;
            m_state = DATA_SENT;
            return SQL_SUCCESS;
        }

        SQLRETURN RefuseSequence()
        {
            m_diagManager.PostError(Vireo::Support::DIAG_FUNC_SQNCE_ERR,
                                    Vireo::Support::ODBC_ERROR, vireo_wstring(L"FuncSeqErr"), -1,
                                    -1);
            return SQL_ERROR;
        }

        ExecutingConnection m_connection;
        Vireo::Support::ILogger* m_log = nullptr;
        ThreadTestUtils::Latch* m_latch = nullptr;
        ThreadTestUtils::Latch* m_entered = nullptr;
        std::atomic<State> m_state{ NO_SEQUENCE };
        std::atomic<int> m_calls{ 0 };
        SQLRETURN m_finalResult = SQL_SUCCESS_WITH_INFO;
        bool m_throwBadAlloc = false;
        int m_token = 0;
        SQLLEN m_sent = 0;
        SQLUSMALLINT m_boundNumber = 0;
        SQLPOINTER m_boundValue = nullptr;
        SQLLEN m_boundLength = 0;
    };

    inline SQLRETURN ExecutingConnection::SQLExecute(ParameterStatement* io_statement)
    {
        return io_statement->Execute();
    }
}

namespace Vireo
{
namespace ODBC
{
    template <>
    struct HandleObjectTraits<ResultTestDoubles::DescribingStatement>
        : ExportTestDoubles::DoubleTraits<ResultTestDoubles::DescribingStatement>
    {
    };

    template <>
    struct HandleObjectTraits<ResultTestDoubles::ParameterStatement>
        : ExportTestDoubles::DoubleTraits<ResultTestDoubles::ParameterStatement>
    {
    };
}
}

#endif

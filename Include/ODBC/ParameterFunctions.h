#ifndef VIREO_ODBC_PARAMETERFUNCTIONS_H
#define VIREO_ODBC_PARAMETERFUNCTIONS_H

#include <stdint.h>

#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DirectExport.h"
#include "Support/ErrorException.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace ODBC
{
    class Statement;

    namespace Impl
    {
        // The INFO record of SQL_SETPARAM_VALUE_MAX; a failure to log is
        // logged and goes no further.
        void LogParameterValueMax(Support::ILogger* in_log) noexcept;

        // HY000 "GenErr1" with "BufferLength was negative: <value>".
        [[noreturn]] void ThrowNegativeParameterBufferLength(SQLLEN in_bufferLength);
    }

    // The body of SQLBindParameter, the parameter export that bypasses the
    // task dispatcher, over the statement object type (Statement in the
    // driver, a double in the tests). It neither waits for a running call
    // nor looks at a pending task: the statement's own lock serialises it.
    template <class StatementT = Statement>
    class ParameterFunctions
    {
    public:
        // The largest length SQL_SETPARAM_VALUE_MAX stands for, on every
        // platform.
        static constexpr SQLLEN MAX_PARAMETER_BUFFER_LENGTH = INT32_MAX;

        // A length of SQL_SETPARAM_VALUE_MAX becomes the bytes from the
        // value's address to the top of memory, at most INT32_MAX; a length
        // below it is refused (HY000 "GenErr1") without touching the binding.
        // Every exception, an exhausted memory included, becomes the general
        // error of the frame and the statement's only record.
        static SQLRETURN BindParameter(SQLHSTMT in_handle, SQLUSMALLINT in_parameterNumber,
                                       SQLSMALLINT in_inputOutputType, SQLSMALLINT in_valueType,
                                       SQLSMALLINT in_parameterType, SQLULEN in_columnSize,
                                       SQLSMALLINT in_decimalDigits, SQLPOINTER in_parameterValue,
                                       SQLLEN in_bufferLength, SQLLEN* in_strLenOrInd)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLBindParameter", SQL_API_SQLBINDPARAMETER,
                [&](StatementT& io_statement) -> SQLRETURN {
                    try
                    {
                        const SQLLEN bufferLength =
                            AdjustBufferLength(io_statement.GetLog(), in_parameterValue,
                                               in_bufferLength);
                        return io_statement.SQLBindParameter(
                            in_parameterNumber, in_inputOutputType, in_valueType,
                            in_parameterType, in_columnSize, in_decimalDigits, in_parameterValue,
                            bufferLength, in_strLenOrInd);
                    }
                    catch (...)
                    {
                        LogODBCApiException<StatementT>(in_handle, "SQLBindParameter");
                    }
                    return SQL_ERROR;
                });
        }

        // The length the statement binds: SQL_SETPARAM_VALUE_MAX replaced
        // from the pointer's value alone (never read), with an INFO record
        // on in_log; a negative length other than it thrown as HY000
        // "GenErr1".
        static SQLLEN AdjustBufferLength(Support::ILogger* in_log, SQLPOINTER in_parameterValue,
                                         SQLLEN in_bufferLength)
        {
            if (SQL_SETPARAM_VALUE_MAX == in_bufferLength)
            {
                Impl::LogParameterValueMax(in_log);
                const uintptr_t remaining = ~reinterpret_cast<uintptr_t>(in_parameterValue);
                return (remaining > static_cast<uintptr_t>(MAX_PARAMETER_BUFFER_LENGTH))
                           ? MAX_PARAMETER_BUFFER_LENGTH
                           : static_cast<SQLLEN>(remaining);
            }
            if (0 > in_bufferLength)
            {
                Impl::ThrowNegativeParameterBufferLength(in_bufferLength);
            }
            return in_bufferLength;
        }
    };
}
}

#endif

#ifndef VIREO_ODBC_SQLNATIVESQLEXPORT_H
#define VIREO_ODBC_SQLNATIVESQLEXPORT_H

#include <new>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/DirectExport.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ProfileLogger.h"
#include "Support/AutoArrayPtr.h"
#include "Support/ErrorException.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // The bodies of SQLNativeSql and SQLNativeSqlW, inside the export frame.
    // They bypass the task container and rely on the connection's own lock.
    // Lengths are 32-bit, in code units on the wide side.
    template <class ConnectionT = Connection>
    class SQLNativeSqlExport
    {
    public:
        static SQLRETURN RunWide(SQLHDBC in_handle, SQLWCHAR* in_text, SQLINTEGER in_textLength,
                                 SQLWCHAR* out_text, SQLINTEGER in_bufferLength,
                                 SQLINTEGER* out_textLength)
        {
            return RunDirectExport<ConnectionT>(
                in_handle, "SQLNativeSqlW", SQL_API_SQLNATIVESQL, [&](ConnectionT& io_connection) {
                    return io_connection.SQLNativeSqlW(in_text, in_textLength, out_text,
                                                       in_bufferLength, out_textLength);
                });
        }

        static SQLRETURN RunAnsi(SQLHDBC in_handle, SQLCHAR* in_text, SQLINTEGER in_textLength,
                                 SQLCHAR* out_text, SQLINTEGER in_bufferLength,
                                 SQLINTEGER* out_textLength)
        {
            ProfileLogger profileLogger("SQLNativeSql");
            EventHandlerHelper events(SQL_API_SQLNATIVESQL);
            ExportCallMark mark;
            try
            {
                ConnectionT* const connection = GetMarkedHandleObject<ConnectionT>(in_handle, "SQLNativeSql", mark);
                if (nullptr == connection)
                {
                    return SQL_INVALID_HANDLE;
                }
                HandleObjectTraits<ConnectionT>::StartFunction(events, *connection);
                return Translate(*connection, in_text, in_textLength, out_text, in_bufferLength,
                                 out_textLength);
            }
            catch (Support::ErrorException& e)
            {
                LogErrorMessage<ConnectionT>(in_handle, e, "SQLNativeSql");
            }
            catch (std::bad_alloc&)
            {
                LogErrorMessage<ConnectionT>(in_handle, Support::DIAG_MEM_ALLOC_ERR,
                                             Support::vireo_wstring(L"MemAllocErr"),
                                             "SQLNativeSql");
            }
            catch (...)
            {
                LogODBCApiException<ConnectionT>(in_handle, "SQLNativeSql");
            }
            return SQL_ERROR;
        }

    private:
        // Recipes A and B around the wide method, with 32-bit lengths: an
        // output above 32,767 bytes is carried whole.
        static SQLRETURN Translate(ConnectionT& io_connection, SQLCHAR* in_text,
                                   SQLINTEGER in_textLength, SQLCHAR* out_text,
                                   SQLINTEGER in_bufferLength, SQLINTEGER* out_textLength)
        {
            // Refused through the frame, which leaves that one record.
            if ((0 > in_bufferLength) && ((nullptr != in_text) || (nullptr != out_text)))
            {
                CInterfaceUtilities::ThrowInvalidBufferLength();
            }
            Support::AutoArrayPtr<wchar_t> inputBuffer;
            Support::AutoArrayPtr<wchar_t> outputBuffer;
            SQLWCHAR* input = nullptr;
            SQLWCHAR* output = nullptr;
            const SQLINTEGER inputLength = CInterfaceUtilities::PrepareInputText<SQLINTEGER>(
                in_text, in_textLength, inputBuffer, input, "InStatementText");
            const SQLINTEGER capacity = CInterfaceUtilities::PrepareOutputBuffer<SQLINTEGER>(
                out_text, in_bufferLength, outputBuffer, output);
            SQLRETURN result = io_connection.SQLNativeSqlW(input, inputLength, output, capacity,
                                                           out_textLength);
            if (((SQL_SUCCESS == result) || (SQL_SUCCESS_WITH_INFO == result)) &&
                CInterfaceUtilities::FinishOutputBuffer<SQLINTEGER>(
                    output, out_text, in_bufferLength, out_textLength,
                    GetSqlCCharEncodingOf(io_connection),
                    *HandleObjectTraits<ConnectionT>::GetDiagManager(io_connection)))
            {
                result = SQL_SUCCESS_WITH_INFO;
            }
            return result;
        }
    };
}
}

#endif

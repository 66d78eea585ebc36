#ifndef VIREO_ODBC_DIAGNOSTICFUNCTIONS_H
#define VIREO_ODBC_DIAGNOSTICFUNCTIONS_H

#include <new>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/DiagManager.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/ProfileLogger.h"
#include "Support/AutoArrayPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // The parts of the diagnostic exports that do not depend on how a handle
    // is found: buffers, the back conversion, and the log records that stand
    // in for diagnostic records (reading diagnostics never changes them).
    class DiagnosticText
    {
    public:
        // SQL_DIAG_SQLSTATE and SQL_DIAG_MESSAGE_TEXT to SQL_DIAG_SERVER_NAME.
        static bool IsStringIdentifier(SQLSMALLINT in_diagIdentifier);

        // 2 for UTF-16, 4 for UTF-32, 1 otherwise.
        static SQLSMALLINT GetCodeUnitSize();

        // A temporary wide buffer for an ANSI output of in_bufferLength (>= 0)
        // bytes, in the unit the manager counts (bytes or code units), holding
        // at least the capacity it returns: what that many ANSI bytes can
        // become, at most CInterfaceUtilities::MAX_SMALLINT_BUFFER_LENGTH.
        static SQLSMALLINT AllocateWide(const void* in_ansi, SQLSMALLINT in_bufferLength,
                                        bool in_inBytes, Support::AutoArrayPtr<wchar_t>& io_buffer);

        // The wide text the manager wrote into the application's ANSI buffer,
        // in in_encoding's scale; io_length (when given) takes the ANSI length
        // when that is larger. An empty buffer (in_bufferLength 0) is never
        // read: nothing fits, so the text counts as cut. Returns whether it
        // was cut.
        static bool ConvertBack(const wchar_t* in_wide, void* out_ansi, SQLSMALLINT in_bufferLength,
                                SQLSMALLINT* io_length, bool in_inBytes,
                                Support::EncodingType in_encoding);

        // The SQLSTATE the manager wrote (five code units) as five ANSI bytes
        // and a zero byte. False, with the output untouched, unless the wide
        // text holds exactly five characters.
        static bool ConvertSQLState(const wchar_t* in_wide, SQLCHAR* out_sqlState);

        // The warning "StrRightTruncWarn" in the driver's log.
        static void LogTruncation(const char* in_functionName) noexcept;

        // "Invalid handle." in the driver's log.
        static void LogInvalidHandle(const char* in_functionName) noexcept;

        // Inside a catch handler: the exception in the driver's log.
        static void LogCurrentException(const char* in_functionName) noexcept;

        // "HandleType: %d, DiagIdentifier: %d" in the trace.
        static void TraceNotAStatement(SQLSMALLINT in_handleType,
                                       SQLSMALLINT in_diagIdentifier) noexcept;

        // A diagnostic export's body: the profile records and an event
        // helper that is never started, and every exception logged as
        // SQL_ERROR. Nothing is posted to any handle.
        template <class BodyT>
        static SQLRETURN Run(const char* in_functionName, vireo_int32 in_functionId,
                             BodyT&& in_body) noexcept
        {
            ProfileLogger profileLogger(in_functionName);
            EventHandlerHelper events(in_functionId);
            try
            {
                return in_body();
            }
            catch (...)
            {
                LogCurrentException(in_functionName);
            }
            return SQL_ERROR;
        }
    };

    // The four diagnostic exports over a way to find a handle's diagnostic
    // manager. LookupT provides:
    //   static DiagManager* FindForExport(SQLSMALLINT type, SQLHANDLE handle,
    //       ExportCallMark& mark);
    //       the exports' own lookup, with the call marked on the handle in
    //       the same step, so that no release frees it while the export
    //       reads it;
    //   static DiagManager* Find(SQLSMALLINT type, SQLHANDLE handle);
    //       the lookup of DoGetDiagFieldW and DoGetDiagRecW;
    //   static Support::EncodingType GetAppCharEncoding(SQLSMALLINT type,
    //       SQLHANDLE handle, const char* functionName);
    //       called while the export's mark holds the handle.
    // They take no handle lock, never wait for a task, and never clear or
    // post a record: they answer while a call of another thread runs on the
    // handle. Each export looks its handle up once, marked.
    template <class LookupT>
    class DiagnosticFunctions
    {
    public:
        static SQLRETURN DoGetDiagFieldW(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                         SQLSMALLINT in_recNumber, SQLSMALLINT in_diagIdentifier,
                                         SQLPOINTER out_diagInfo, SQLSMALLINT in_bufferLength,
                                         SQLSMALLINT* out_stringLength)
        {
            if (IsRefusedIdentifier(in_handleType, in_diagIdentifier))
            {
                return SQL_ERROR;
            }
            DiagManager* const manager = LookupT::Find(in_handleType, in_handle);
            if (nullptr == manager)
            {
                return SQL_INVALID_HANDLE;
            }
            return manager->SQLGetDiagFieldW(in_recNumber, in_diagIdentifier, out_diagInfo,
                                             in_bufferLength, out_stringLength);
        }

        static SQLRETURN DoGetDiagRecW(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                       SQLSMALLINT in_recNumber, wchar_t* out_sqlState,
                                       SQLINTEGER* out_nativeError, wchar_t* out_messageText,
                                       SQLSMALLINT in_bufferLength, SQLSMALLINT* out_textLength)
        {
            DiagManager* const manager = LookupT::Find(in_handleType, in_handle);
            if (nullptr == manager)
            {
                return SQL_INVALID_HANDLE;
            }
            return manager->SQLGetDiagRecW(in_recNumber, out_sqlState, out_nativeError,
                                           out_messageText, in_bufferLength, out_textLength);
        }

        static SQLRETURN GetDiagFieldW(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                       SQLSMALLINT in_recNumber, SQLSMALLINT in_diagIdentifier,
                                       SQLPOINTER out_diagInfo, SQLSMALLINT in_bufferLength,
                                       SQLSMALLINT* out_stringLength)
        {
            return DiagnosticText::Run("SQLGetDiagFieldW", SQL_API_SQLGETDIAGFIELD, [&] {
                ExportCallMark mark;
                DiagManager* const manager = LookupT::FindForExport(in_handleType, in_handle, mark);
                if (nullptr == manager)
                {
                    DiagnosticText::LogInvalidHandle("SQLGetDiagFieldW");
                    return static_cast<SQLRETURN>(SQL_INVALID_HANDLE);
                }
                if (IsRefusedIdentifier(in_handleType, in_diagIdentifier))
                {
                    return static_cast<SQLRETURN>(SQL_ERROR);
                }
                return manager->SQLGetDiagFieldW(in_recNumber, in_diagIdentifier, out_diagInfo,
                                                 in_bufferLength, out_stringLength);
            });
        }

        static SQLRETURN GetDiagRecW(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                     SQLSMALLINT in_recNumber, SQLWCHAR* out_sqlState,
                                     SQLINTEGER* out_nativeError, SQLWCHAR* out_messageText,
                                     SQLSMALLINT in_bufferLength, SQLSMALLINT* out_textLength)
        {
            return DiagnosticText::Run("SQLGetDiagRecW", SQL_API_SQLGETDIAGREC, [&] {
                if (0 > in_bufferLength)
                {
                    return static_cast<SQLRETURN>(SQL_ERROR);
                }
                ExportCallMark mark;
                DiagManager* const manager = LookupT::FindForExport(in_handleType, in_handle, mark);
                if (nullptr == manager)
                {
                    DiagnosticText::LogInvalidHandle("SQLGetDiagRecW");
                    return static_cast<SQLRETURN>(SQL_INVALID_HANDLE);
                }
                return manager->SQLGetDiagRecW(in_recNumber, reinterpret_cast<wchar_t*>(out_sqlState),
                                               out_nativeError,
                                               reinterpret_cast<wchar_t*>(out_messageText),
                                               in_bufferLength, out_textLength);
            });
        }

        // Text fields go through a wide buffer of the manager's unit (bytes)
        // and come back in the handle's application encoding; every other
        // field reaches the manager with the application's own buffer. An
        // unregistered handle is SQL_INVALID_HANDLE without a log record.
        static SQLRETURN GetDiagField(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                      SQLSMALLINT in_recNumber, SQLSMALLINT in_diagIdentifier,
                                      SQLPOINTER out_diagInfo, SQLSMALLINT in_bufferLength,
                                      SQLSMALLINT* out_stringLength)
        {
            return DiagnosticText::Run("SQLGetDiagField", SQL_API_SQLGETDIAGFIELD, [&] {
                ExportCallMark mark;
                if (!DiagnosticText::IsStringIdentifier(in_diagIdentifier))
                {
                    if (IsRefusedIdentifier(in_handleType, in_diagIdentifier))
                    {
                        return static_cast<SQLRETURN>(SQL_ERROR);
                    }
                    DiagManager* const manager = LookupT::FindForExport(in_handleType, in_handle, mark);
                    return (nullptr == manager)
                               ? static_cast<SQLRETURN>(SQL_INVALID_HANDLE)
                               : manager->SQLGetDiagFieldW(in_recNumber, in_diagIdentifier,
                                                           out_diagInfo, in_bufferLength,
                                                           out_stringLength);
                }
                if (0 > in_bufferLength)
                {
                    return static_cast<SQLRETURN>(SQL_ERROR);
                }
                DiagManager* const manager = LookupT::FindForExport(in_handleType, in_handle, mark);
                if (nullptr == manager)
                {
                    return static_cast<SQLRETURN>(SQL_INVALID_HANDLE);
                }
                Support::AutoArrayPtr<wchar_t> wide;
                const SQLSMALLINT capacity =
                    (nullptr == out_diagInfo)
                        ? in_bufferLength
                        : DiagnosticText::AllocateWide(out_diagInfo, in_bufferLength, true, wide);
                SQLSMALLINT length = -1;
                SQLRETURN result = manager->SQLGetDiagFieldW(in_recNumber, in_diagIdentifier,
                                                             wide.Get(), capacity, &length);
                if (!SQL_SUCCEEDED(result) || (-1 == length))
                {
                    return result;
                }
                if (nullptr != out_stringLength)
                {
                    *out_stringLength =
                        static_cast<SQLSMALLINT>(length / DiagnosticText::GetCodeUnitSize());
                }
                if ((nullptr != out_diagInfo) &&
                    DiagnosticText::ConvertBack(
                        wide.Get(), out_diagInfo, in_bufferLength, out_stringLength, true,
                        LookupT::GetAppCharEncoding(in_handleType, in_handle, "SQLGetDiagField")))
                {
                    DiagnosticText::LogTruncation("SQLGetDiagField");
                    result = SQL_SUCCESS_WITH_INFO;
                }
                return result;
            });
        }

        // An unregistered handle is SQL_INVALID_HANDLE without a log record.
        static SQLRETURN GetDiagRec(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                    SQLSMALLINT in_recNumber, SQLCHAR* out_sqlState,
                                    SQLINTEGER* out_nativeError, SQLCHAR* out_messageText,
                                    SQLSMALLINT in_bufferLength, SQLSMALLINT* out_textLength)
        {
            return DiagnosticText::Run("SQLGetDiagRec", SQL_API_SQLGETDIAGREC, [&] {
                if (0 > in_bufferLength)
                {
                    return static_cast<SQLRETURN>(SQL_ERROR);
                }
                ExportCallMark mark;
                DiagManager* const manager = LookupT::FindForExport(in_handleType, in_handle, mark);
                if (nullptr == manager)
                {
                    return static_cast<SQLRETURN>(SQL_INVALID_HANDLE);
                }
                Support::AutoArrayPtr<wchar_t> wideState;
                if (nullptr != out_sqlState)
                {
                    DiagnosticText::AllocateWide(out_sqlState, SQL_SQLSTATE_SIZE + 1, false,
                                                 wideState);
                }
                Support::AutoArrayPtr<wchar_t> wideText;
                const SQLSMALLINT capacity =
                    (nullptr == out_messageText)
                        ? in_bufferLength
                        : DiagnosticText::AllocateWide(out_messageText, in_bufferLength, false,
                                                       wideText);
                SQLRETURN result = manager->SQLGetDiagRecW(in_recNumber, wideState.Get(),
                                                           out_nativeError, wideText.Get(),
                                                           capacity, out_textLength);
                if (!SQL_SUCCEEDED(result))
                {
                    return result;
                }
                if ((nullptr != out_sqlState) &&
                    !DiagnosticText::ConvertSQLState(wideState.Get(), out_sqlState))
                {
                    return static_cast<SQLRETURN>(SQL_ERROR);
                }
                if ((nullptr != out_messageText) &&
                    DiagnosticText::ConvertBack(
                        wideText.Get(), out_messageText, in_bufferLength, out_textLength, false,
                        LookupT::GetAppCharEncoding(in_handleType, in_handle, "SQLGetDiagRec")))
                {
                    DiagnosticText::LogTruncation("SQLGetDiagRec");
                    result = SQL_SUCCESS_WITH_INFO;
                }
                return result;
            });
        }

    private:
        // Rows and columns belong to statement records only: traced.
        static bool IsRefusedIdentifier(SQLSMALLINT in_handleType, SQLSMALLINT in_diagIdentifier)
        {
            if ((SQL_HANDLE_STMT != in_handleType) &&
                ((SQL_DIAG_ROW_NUMBER == in_diagIdentifier) ||
                 (SQL_DIAG_COLUMN_NUMBER == in_diagIdentifier)))
            {
                DiagnosticText::TraceNotAStatement(in_handleType, in_diagIdentifier);
                return true;
            }
            return false;
        }
    };

    // The driver's own lookup: the handle maps of the process-wide driver.
    struct DriverDiagnosticsLookup
    {
        static DiagManager* FindForExport(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                          ExportCallMark& io_mark);
        static DiagManager* Find(SQLSMALLINT in_handleType, SQLHANDLE in_handle);
        static Support::EncodingType GetAppCharEncoding(SQLSMALLINT in_handleType,
                                                        SQLHANDLE in_handle,
                                                        const char* in_functionName);
    };
}
}

#endif

// The diagnostic exports: records and fields of any handle, in both forms.
#include "ODBC/DiagnosticFunctions.h"

#include <algorithm>
#include <string>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/Connection.h"
#include "ODBC/Descriptor.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/ExportLines.h"
#include "ODBC/FrameDriver.h"
#include "ODBC/ODBCExport.h"
#include "ODBC/Statement.h"
#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/IMessageSource.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_wstring.h"
#include "vireotools.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const int NOT_A_STATEMENT_LINE = 3131;
        const int TRUNCATION_LINE = 3258;
        const int EXCEPTION_LINE = 3281;

        IODBCStringConverter& DiagnosticConverter()
        {
            return *Platform::GetPlatform()->GetODBCStringConverter();
        }

        // The RUR driver's text of the truncation warning in the log's locale.
        std::string LoadTruncationText(ILogger& in_log)
        {
            SharedPtr<IMessageSource> source =
                RUR::RURDriverSingleton::GetRURDriver()->GetMessageSource();
            vireo_wstring text;
            source->LoadMessage(in_log.GetLocale(), vireo_wstring(L"StrRightTruncWarn"),
                                ODBC_ERROR, text);
            return text.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
        }
    }

    bool DiagnosticText::IsStringIdentifier(SQLSMALLINT in_diagIdentifier)
    {
        return (SQL_DIAG_SQLSTATE == in_diagIdentifier) ||
               ((SQL_DIAG_MESSAGE_TEXT <= in_diagIdentifier) &&
                (SQL_DIAG_SERVER_NAME >= in_diagIdentifier));
    }

    SQLSMALLINT DiagnosticText::GetCodeUnitSize()
    {
        return static_cast<SQLSMALLINT>(
            EncodingInfo::GetNumBytesInCodeUnit(vireo_wstring::GetDriverManagerEncoding()));
    }

    SQLSMALLINT DiagnosticText::AllocateWide(const void* in_ansi, SQLSMALLINT in_bufferLength,
                                             bool in_inBytes, AutoArrayPtr<wchar_t>& io_buffer)
    {
        const vireo_int64 capacity = std::min<vireo_int64>(
            DiagnosticConverter().GetSQLCHARToSQLWCHARMaxBufferLength(
                static_cast<const unsigned char*>(in_ansi), in_bufferLength, in_inBytes, false),
            CInterfaceUtilities::MAX_SMALLINT_BUFFER_LENGTH);
        // At least the capacity's bytes: a count of bytes is rounded up to
        // whole elements.
        const vireo_int64 bytes = in_inBytes ? capacity : capacity * GetCodeUnitSize();
        const vireo_int64 element = static_cast<vireo_int64>(sizeof(wchar_t));
        io_buffer.Resize(VIREO_NUMBER_CAST(vireo_uint32, (bytes + element - 1) / element), false);
        return static_cast<SQLSMALLINT>(capacity);
    }

    bool DiagnosticText::ConvertBack(const wchar_t* in_wide, void* out_ansi,
                                     SQLSMALLINT in_bufferLength, SQLSMALLINT* io_length,
                                     bool in_inBytes, EncodingType in_encoding)
    {
        if (0 == in_bufferLength)
        {
            return true;
        }
        bool isTruncated = false;
        SQLSMALLINT ansiLength = 0;
        CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer<SQLSMALLINT>(
            reinterpret_cast<const SQLWCHAR*>(in_wide), SQL_NTS, static_cast<SQLCHAR*>(out_ansi),
            in_bufferLength, &ansiLength, in_inBytes, in_encoding, isTruncated);
        if ((nullptr != io_length) && (*io_length < ansiLength))
        {
            *io_length = ansiLength;
        }
        return isTruncated;
    }

    bool DiagnosticText::ConvertSQLState(const wchar_t* in_wide, SQLCHAR* out_sqlState)
    {
        vireo_wstring state;
        DiagnosticConverter().ConvertSQLWCHARCharsToWString(
            reinterpret_cast<const unsigned char*>(in_wide), SQL_SQLSTATE_SIZE, false, state, false);
        if (SQL_SQLSTATE_SIZE != state.GetLength())
        {
            return false;
        }
        const std::string ansi = state.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
        Vireo::vireo_strncpy(reinterpret_cast<char*>(out_sqlState), SQL_SQLSTATE_SIZE + 1,
                             ansi.c_str(), SQL_SQLSTATE_SIZE);
        out_sqlState[SQL_SQLSTATE_SIZE] = 0;
        return true;
    }

    void DiagnosticText::LogTruncation(const char* in_functionName) noexcept
    {
        ILogger* log = nullptr;
        try
        {
            log = FrameDriver::GetLog();
            if ((nullptr != log) && Support::Impl::WillLogOrTr4ce(log, LOG_WARNING))
            {
                Support::Impl::LogAndOrTr4ce(log, Support::Impl::LT_WARNING, true,
                                             Impl::FRAME_FILE_NAME, "", Impl::FRAME_CLASS_NAME,
                                             in_functionName, TRUNCATION_LINE, "%s",
                                             LoadTruncationText(*log).c_str());
            }
        }
        catch (...)
        {
            Support::Impl::SwallowLogFailure(log, Impl::FRAME_FILE_NAME, "",
                                             Impl::FRAME_CLASS_NAME, in_functionName,
                                             TRUNCATION_LINE, "Exception thrown during WARNING_LOG");
        }
    }

    void DiagnosticText::LogInvalidHandle(const char* in_functionName) noexcept
    {
        Impl::LogFrameError(in_functionName, "Invalid handle.");
    }

    void DiagnosticText::LogCurrentException(const char* in_functionName) noexcept
    {
        ILogger* log = nullptr;
        try
        {
            log = FrameDriver::GetLog();
            try
            {
                throw;
            }
            catch (std::bad_alloc&)
            {
                // Rendering a message needs memory too: the key is logged.
                const ErrorException error(DIAG_MEM_ALLOC_ERR, ODBC_ERROR,
                                           vireo_wstring(L"MemAllocErr"), -1, -1);
                if (nullptr != log)
                {
                    log->LogError("", Impl::FRAME_CLASS_NAME, in_functionName, error);
                }
            }
            catch (...)
            {
                ErrorException::LogCurrentException(log, Impl::FRAME_FILE_NAME, "",
                                                    Impl::FRAME_CLASS_NAME, in_functionName,
                                                    EXCEPTION_LINE);
            }
        }
        catch (...)
        {
            Support::Impl::SwallowLogFailure(log, Impl::FRAME_FILE_NAME, "",
                                             Impl::FRAME_CLASS_NAME, in_functionName,
                                             EXCEPTION_LINE, "Exception thrown during ERROR_LOG");
        }
    }

    void DiagnosticText::TraceNotAStatement(SQLSMALLINT in_handleType,
                                            SQLSMALLINT in_diagIdentifier) noexcept
    {
        if (Impl::IsTraceOn())
        {
            vireo_trace(1, "DoGetDiagFieldW", Impl::FRAME_FILE_NAME, NOT_A_STATEMENT_LINE,
                        "HandleType: %d, DiagIdentifier: %d", static_cast<int>(in_handleType),
                        static_cast<int>(in_diagIdentifier));
        }
    }

    DiagManager* CInterfaceUtilities::GetDiagManager(Driver* in_driver, SQLSMALLINT in_handleType,
                                                     SQLHANDLE in_handle)
    {
        if ((nullptr == in_driver) || (nullptr == in_handle))
        {
            return nullptr;
        }
        switch (in_handleType)
        {
            case SQL_HANDLE_ENV:
            {
                Environment* const environment = in_driver->GetEnvironment(in_handle);
                return (nullptr == environment) ? nullptr : &environment->GetDiagManager();
            }
            case SQL_HANDLE_DBC:
            {
                Connection* const connection = in_driver->GetConnection(in_handle);
                return (nullptr == connection) ? nullptr : &connection->GetDiagManager();
            }
            case SQL_HANDLE_STMT:
            {
                Statement* const statement = in_driver->GetStatement(in_handle);
                return (nullptr == statement) ? nullptr : &statement->GetDiagManager();
            }
            case SQL_HANDLE_DESC:
            {
                Descriptor* const descriptor = in_driver->GetDescriptor(in_handle);
                return (nullptr == descriptor) ? nullptr : &descriptor->GetDiagManager();
            }
            default:
                return nullptr;
        }
    }

    SQLRETURN CInterfaceUtilities::DoGetDiagFieldW(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                                   SQLSMALLINT in_recNumber,
                                                   SQLSMALLINT in_diagIdentifier,
                                                   SQLPOINTER out_diagInfo,
                                                   SQLSMALLINT in_bufferLength,
                                                   SQLSMALLINT* out_stringLength)
    {
        return DiagnosticFunctions<DriverDiagnosticsLookup>::DoGetDiagFieldW(
            in_handleType, in_handle, in_recNumber, in_diagIdentifier, out_diagInfo,
            in_bufferLength, out_stringLength);
    }

    SQLRETURN CInterfaceUtilities::DoGetDiagRecW(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                                                 SQLSMALLINT in_recNumber, wchar_t* out_sqlState,
                                                 SQLINTEGER* out_nativeError,
                                                 wchar_t* out_messageText,
                                                 SQLSMALLINT in_bufferLength,
                                                 SQLSMALLINT* out_textLength)
    {
        return DiagnosticFunctions<DriverDiagnosticsLookup>::DoGetDiagRecW(
            in_handleType, in_handle, in_recNumber, out_sqlState, out_nativeError,
            out_messageText, in_bufferLength, out_textLength);
    }

    DiagManager* DriverDiagnosticsLookup::FindForExport(SQLSMALLINT in_handleType,
                                                        SQLHANDLE in_handle,
                                                        ExportCallMark& io_mark)
    {
        Driver* const driver = Driver::GetDriverUnchecked();
        if ((nullptr == driver) || (nullptr == in_handle))
        {
            return nullptr;
        }
        // What GetDiagManager finds, looked up and marked in one step.
        auto managerOf = [&](auto in_lookup) -> DiagManager* {
            auto* const object = io_mark.LookUpAndBegin(in_lookup);
            return (nullptr == object) ? nullptr : &object->GetDiagManager();
        };
        switch (in_handleType)
        {
            case SQL_HANDLE_ENV:
                return managerOf([&] { return driver->GetEnvironment(in_handle); });
            case SQL_HANDLE_DBC:
                return managerOf([&] { return driver->GetConnection(in_handle); });
            case SQL_HANDLE_STMT:
                return managerOf([&] { return driver->GetStatement(in_handle); });
            case SQL_HANDLE_DESC:
                return managerOf([&] { return driver->GetDescriptor(in_handle); });
            default:
                return nullptr;
        }
    }

    DiagManager* DriverDiagnosticsLookup::Find(SQLSMALLINT in_handleType, SQLHANDLE in_handle)
    {
        return CInterfaceUtilities::GetDiagManager(Driver::GetDriver(), in_handleType, in_handle);
    }

    EncodingType DriverDiagnosticsLookup::GetAppCharEncoding(SQLSMALLINT in_handleType,
                                                             SQLHANDLE in_handle,
                                                             const char* in_functionName)
    {
        return GetAppCharEncodingFromHandle(in_handleType, in_handle, in_functionName);
    }
}
}

using namespace Vireo::ODBC;

typedef DiagnosticFunctions<DriverDiagnosticsLookup> DriverDiagnostics;

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT HandleType, SQLHANDLE Handle,
                                                    SQLSMALLINT RecNumber,
                                                    SQLSMALLINT DiagIdentifier, SQLPOINTER DiagInfo,
                                                    SQLSMALLINT BufferLength,
                                                    SQLSMALLINT* StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetDiagField")>, [&] {
        return DriverDiagnostics::GetDiagField(HandleType, Handle, RecNumber, DiagIdentifier,
                                               DiagInfo, BufferLength, StringLength);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetDiagFieldW(SQLSMALLINT HandleType, SQLHANDLE Handle,
                                                     SQLSMALLINT RecNumber,
                                                     SQLSMALLINT DiagIdentifier,
                                                     SQLPOINTER DiagInfo, SQLSMALLINT BufferLength,
                                                     SQLSMALLINT* StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetDiagFieldW")>, [&] {
        return DriverDiagnostics::GetDiagFieldW(HandleType, Handle, RecNumber, DiagIdentifier,
                                                DiagInfo, BufferLength, StringLength);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT HandleType, SQLHANDLE Handle,
                                                  SQLSMALLINT RecNumber, SQLCHAR* SQLState,
                                                  SQLINTEGER* NativeError, SQLCHAR* MessageText,
                                                  SQLSMALLINT BufferLength,
                                                  SQLSMALLINT* TextLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetDiagRec")>, [&] {
        return DriverDiagnostics::GetDiagRec(HandleType, Handle, RecNumber, SQLState, NativeError,
                                             MessageText, BufferLength, TextLength);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT HandleType, SQLHANDLE Handle,
                                                   SQLSMALLINT RecNumber, SQLWCHAR* SQLState,
                                                   SQLINTEGER* NativeError, SQLWCHAR* MessageText,
                                                   SQLSMALLINT BufferLength,
                                                   SQLSMALLINT* TextLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetDiagRecW")>, [&] {
        return DriverDiagnostics::GetDiagRecW(HandleType, Handle, RecNumber, SQLState, NativeError,
                                              MessageText, BufferLength, TextLength);
    });
}

#ifndef VIREO_ODBC_CINTERFACEFRAME_H
#define VIREO_ODBC_CINTERFACEFRAME_H

#include <sql.h>

#include <type_traits>

#include "ODBC/DiagManager.h"
#include "ODBC/DriverState.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/FPExceptionDisabler.h"
#include "ODBC/FrameDriver.h"
#include "ODBC/HandleObjectTraits.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/vireo_wstring.h"
#include "vireotrace.h"

namespace Vireo
{
namespace ODBC
{
    // The helpers of the call frame that every export shares.
    namespace Impl
    {
        const char* const FRAME_FILE_NAME = "CInterface/CInterface.cpp";
        const char* const FRAME_CLASS_NAME = "CInterface";

        inline bool IsTraceOn()
        {
            return 0 != vireo_trace_mode.load(std::memory_order_relaxed);
        }

        // An ERROR record of the frame, in the driver's log (and the trace).
        void LogFrameError(const char* in_functionName, const char* in_message) noexcept;

        // The first LogErrorMessage once the handle's manager is known: logs
        // the error, then makes it the manager's only record. Never throws.
        void PostFrameError(DiagManager* io_diagManager, const Support::ErrorException& in_error,
                            const char* in_functionName) noexcept;

        // The failure of building an error: traced, nothing is posted.
        void TraceFrameFailure(int in_line) noexcept;

        // Inside a catch handler: the exception as the error to post; an
        // exception of another kind becomes HY000 "GenErr1" with its message.
        Support::ErrorException GetCurrentExceptionAsFrameError();

        // The fall-back of LogODBCApiException when even that failed.
        void LogApiExceptionFailure(const char* in_functionName) noexcept;

        const int LOG_ERROR_MESSAGE_LINE = 471;
        const int LOG_ERROR_MESSAGE_FAILED_LINE = 500;
    }

    // The handle object of an ODBC handle, or null, with the ERROR record of
    // its kind, when the handle is not registered (only null when handle
    // validation is off).
    template <class HandleObjectT>
    HandleObjectT* GetHandleObject(void* in_handle, const char* in_functionName)
    {
        typedef HandleObjectTraits<HandleObjectT> Traits;
        Traits::BeforeLookup(in_functionName);
        HandleObjectT* const object = Traits::Lookup(in_handle);
        if (nullptr == object)
        {
            Impl::LogFrameError(in_functionName, Traits::INVALID_HANDLE_MESSAGE);
        }
        return object;
    }

    namespace Impl
    {
        // GetMarkedHandleObject's lookup and mark, inside the lookup's guard
        // where lookups are guarded.
        template <class HandleObjectT>
        [[gnu::always_inline]] inline HandleObjectT* FindAndMark(void* in_handle, ExportCallMark& io_mark)
        {
            return io_mark.LookUpAndBeginInGuard<true>(
                [in_handle] { return HandleObjectTraits<HandleObjectT>::Lookup(in_handle); });
        }

        // Without handle validation every map gives the handle back as the
        // address (PointerToHandleMap): a kind whose traits say so
        // (LookupAddress) is found without the driver and its map.
        template <class TraitsT, class = void>
        struct HasAddressLookup : std::false_type
        {
        };

        template <class TraitsT>
        struct HasAddressLookup<TraitsT, std::void_t<decltype(TraitsT::LookupAddress(nullptr))>>
            : std::true_type
        {
        };

        template <class HandleObjectT>
        [[gnu::always_inline]] inline HandleObjectT* FindAndMarkUnguarded(void* in_handle,
                                                                          ExportCallMark& io_mark)
        {
            typedef HandleObjectTraits<HandleObjectT> Traits;
            if constexpr (HasAddressLookup<Traits>::value)
            {
                return io_mark.LookUpAndBeginInGuard<true>(
                    [in_handle] { return Traits::LookupAddress(in_handle); });
            }
            else
            {
                return FindAndMark<HandleObjectT>(in_handle, io_mark);
            }
        }

        // Off every call's road: with handle validation only.
        template <class HandleObjectT>
        [[gnu::noinline]] HandleObjectT* FindAndMarkGuarded(void* in_handle, ExportCallMark& io_mark)
        {
            const HandleCallGate::LookupGuard guard;
            return FindAndMark<HandleObjectT>(in_handle, io_mark);
        }
    }

    // GetHandleObject, with the export's call marked on the object found in
    // the same step as the lookup, as a call that works on the handle: a
    // refusal its thread was given on the handle gives way to its records.
    // Always inline: it is every export's road to its object.
    template <class HandleObjectT>
    [[gnu::always_inline]] inline HandleObjectT* GetMarkedHandleObject(void* in_handle,
                                                                       const char* in_functionName,
                                                                       ExportCallMark& io_mark)
    {
        typedef HandleObjectTraits<HandleObjectT> Traits;
        Traits::BeforeLookup(in_functionName);
        HandleObjectT* const object =
            HandleCallGate::IsLookupGuarded()
                ? Impl::FindAndMarkGuarded<HandleObjectT>(in_handle, io_mark)
                : Impl::FindAndMarkUnguarded<HandleObjectT>(in_handle, io_mark);
        if (nullptr == object)
        {
            Impl::LogFrameError(in_functionName, Traits::INVALID_HANDLE_MESSAGE);
            return nullptr;
        }
        if (DiagManager* const diagnostics = Traits::GetDiagManager(*object))
        {
            diagnostics->OnCallBegun();
        }
        return object;
    }

    // Makes the error the only diagnostic record of the handle (a handle that
    // is not registered only gets the log record). Never throws.
    template <class HandleObjectT>
    void LogErrorMessage(void* in_handle, const Support::ErrorException& in_error,
                         const char* in_functionName) noexcept
    {
        DiagManager* diagManager = nullptr;
        try
        {
            HandleObjectT* const object =
                GetHandleObject<HandleObjectT>(in_handle, in_functionName);
            if (nullptr != object)
            {
                diagManager = HandleObjectTraits<HandleObjectT>::GetDiagManager(*object);
            }
        }
        catch (...)
        {
            Support::Impl::TraceCurrentException("LogErrorMessage", Impl::FRAME_FILE_NAME,
                                                 Impl::LOG_ERROR_MESSAGE_LINE);
            return;
        }
        Impl::PostFrameError(diagManager, in_error, in_functionName);
    }

    template <class HandleObjectT>
    void LogErrorMessage(void* in_handle, Support::DiagState in_state,
                         const Support::vireo_wstring& in_messageKey,
                         const char* in_functionName) noexcept
    {
        try
        {
            const Support::ErrorException error(in_state, Support::ODBC_ERROR, in_messageKey, -1,
                                                -1);
            LogErrorMessage<HandleObjectT>(in_handle, error, in_functionName);
        }
        catch (...)
        {
            Impl::TraceFrameFailure(Impl::LOG_ERROR_MESSAGE_FAILED_LINE);
        }
    }

    // Inside a catch handler: the exception being handled as the handle's one
    // record. Never throws.
    template <class HandleObjectT>
    void LogODBCApiException(void* in_handle, const char* in_functionName) noexcept
    {
        try
        {
            const Support::ErrorException error(Impl::GetCurrentExceptionAsFrameError());
            LogErrorMessage<HandleObjectT>(in_handle, error, in_functionName);
        }
        catch (...)
        {
            Impl::LogApiExceptionFailure(in_functionName);
            LogErrorMessage<HandleObjectT>(in_handle, Support::DIAG_GENERAL_ERROR,
                                           Support::vireo_wstring(L"GenErr"), in_functionName);
        }
    }

    // The frame of an export around its body: the driver-state check and
    // the floating-point guard.
    template <class BodyT>
    SQLRETURN RunExport(const ExportLine& in_export, BodyT&& in_body)
    {
        if (!CheckDriverState(in_export))
        {
            return SQL_ERROR;
        }
        FPExceptionDisabler guard;
        return in_body();
    }

    // SQL_SUCCESS becomes SQL_SUCCESS_WITH_INFO when the handle holds a
    // warning; every other code is kept.
    inline SQLRETURN GetReturnCode(SQLRETURN in_returnCode, const DiagManager& in_diagManager)
    {
        if ((SQL_SUCCESS == in_returnCode) && in_diagManager.HasWarning())
        {
            return SQL_SUCCESS_WITH_INFO;
        }
        return in_returnCode;
    }
}
}

#endif

#ifndef VIREO_ODBC_DIRECTEXPORT_H
#define VIREO_ODBC_DIRECTEXPORT_H

#include <new>

#include <sql.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DoTask.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ProfileLogger.h"
#include "Support/ErrorException.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    // The frame of an export that calls its handle object directly, without
    // the task dispatcher: the profile records, the handle lookup, the event
    // bracket and the catch-alls that make an escaping exception the handle's
    // one record and SQL_ERROR (an exhausted memory as HY001 "MemAllocErr").
    //
    // in_onInvalid(): what the export writes for a handle that is not
    // registered, before SQL_INVALID_HANDLE. in_beforeEvent(HandleObjectT&):
    // checks made after the lookup and before the event bracket starts.
    // in_body(HandleObjectT&): the call itself.
    template <class HandleObjectT, class OnInvalidT, class BeforeEventT, class BodyT>
    SQLRETURN RunDirectExport(void* in_handle, const char* in_functionName,
                              vireo_int32 in_functionId, OnInvalidT&& in_onInvalid,
                              BeforeEventT&& in_beforeEvent, BodyT&& in_body)
    {
        ProfileLogger profileLogger(in_functionName);
        EventHandlerHelper events(in_functionId);
        ExportCallMark mark;
        try
        {
            HandleObjectT* const object = GetMarkedHandleObject<HandleObjectT>(in_handle, in_functionName, mark);
            if (nullptr == object)
            {
                in_onInvalid();
                return SQL_INVALID_HANDLE;
            }
            in_beforeEvent(*object);
            HandleObjectTraits<HandleObjectT>::StartFunction(events, *object);
            return in_body(*object);
        }
        catch (Support::ErrorException& e)
        {
            LogErrorMessage<HandleObjectT>(in_handle, e, in_functionName);
        }
        catch (std::bad_alloc&)
        {
            LogErrorMessage<HandleObjectT>(in_handle, Support::DIAG_MEM_ALLOC_ERR,
                                           Support::vireo_wstring(L"MemAllocErr"), in_functionName);
        }
        catch (...)
        {
            LogODBCApiException<HandleObjectT>(in_handle, in_functionName);
        }
        return SQL_ERROR;
    }

    // The common case: nothing written for an unregistered handle and no
    // check before the event bracket.
    template <class HandleObjectT, class BodyT>
    SQLRETURN RunDirectExport(void* in_handle, const char* in_functionName,
                              vireo_int32 in_functionId, BodyT&& in_body)
    {
        return RunDirectExport<HandleObjectT>(
            in_handle, in_functionName, in_functionId, [] {}, [](HandleObjectT&) {},
            static_cast<BodyT&&>(in_body));
    }

    // A task export whole: the frame, then the dispatcher under the
    // export's own name. The export's row is a template argument, so that no
    // call searches the table for it.
    template <class TaskT, std::size_t EXPORT_INDEX>
    SQLRETURN RunTaskExport(SQLHANDLE in_handle, typename TaskT::TaskParameters& io_parameters)
    {
        const ExportLine& line = EXPORT_LINE<EXPORT_INDEX>;
        return RunExport(line, [&] { return DoTask<TaskT>(line.m_exportName, in_handle, io_parameters); });
    }
}
}

#endif
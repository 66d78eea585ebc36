#ifndef VIREO_ODBC_DIRECTEXPORT_H
#define VIREO_ODBC_DIRECTEXPORT_H

#include <sql.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DoTask.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectTraits.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // The body of an export that runs without a task, inside the export
    // frame and its profile record: the handle looked up (unregistered:
    // in_onInvalid, then SQL_INVALID_HANDLE, no event), the start event,
    // in_call on the handle object; every exception becomes the handle's one
    // record and SQL_ERROR.
    template <class HandleT, class CallT, class InvalidT>
    SQLRETURN RunDirectExport(const char* in_name, vireo_int32 in_functionId, SQLHANDLE in_handle,
                              CallT in_call, InvalidT in_onInvalid)
    {
        EventHandlerHelper events(in_functionId);
        try
        {
            HandleT* const object = GetHandleObject<HandleT>(in_handle, in_name);
            if (nullptr == object)
            {
                in_onInvalid();
                return SQL_INVALID_HANDLE;
            }
            HandleObjectTraits<HandleT>::StartFunction(events, *object);
            return in_call(*object);
        }
        catch (...)
        {
            LogODBCApiException<HandleT>(in_handle, in_name);
        }
        return SQL_ERROR;
    }

    template <class HandleT, class CallT>
    SQLRETURN RunDirectExport(const char* in_name, vireo_int32 in_functionId, SQLHANDLE in_handle,
                              CallT in_call)
    {
        return RunDirectExport<HandleT>(in_name, in_functionId, in_handle, in_call, [] {});
    }

    // A task export whole: the frame, then the dispatcher under the
    // export's own name.
    template <class TaskT>
    SQLRETURN RunTaskExport(const char* in_name, SQLHANDLE in_handle,
                            typename TaskT::TaskParameters& io_parameters)
    {
        return RunExport(GetExportLine(in_name),
                         [&] { return DoTask<TaskT>(in_name, in_handle, io_parameters); });
    }
}
}

#endif

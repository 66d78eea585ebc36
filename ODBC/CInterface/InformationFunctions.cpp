// The information exports: SQLGetInfo in both forms and SQLGetFunctions.
#include "ODBC/InformationFunctions.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "ODBC/AttributeFunctions.h"
#include "ODBC/CInterfaceFrame.h"
#include "ODBC/Connection.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectKinds.h"

using namespace Vireo::ODBC;

#define VIREO_ODBC_EXPORT extern "C" __attribute__((visibility("default")))

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetInfo(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType,
                                               SQLPOINTER InfoValuePtr, SQLSMALLINT BufferLength,
                                               SQLSMALLINT* StringLengthPtr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetInfo")>, [&] {
        return InformationFunctions::GetInfo<Connection>(ConnectionHandle, InfoType, InfoValuePtr,
                                                         BufferLength, StringLengthPtr);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetInfoW(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType,
                                                SQLPOINTER InfoValuePtr, SQLSMALLINT BufferLength,
                                                SQLSMALLINT* StringLengthPtr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetInfoW")>, [&] {
        return InformationFunctions::GetInfoW<Connection>(ConnectionHandle, InfoType, InfoValuePtr,
                                                          BufferLength, StringLengthPtr);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetFunctions(SQLHDBC ConnectionHandle, SQLUSMALLINT FunctionId,
                                                    SQLUSMALLINT* SupportedPtr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetFunctions")>, [&] {
        return InformationFunctions::GetFunctions<Connection>(ConnectionHandle, FunctionId,
                                                              SupportedPtr);
    });
}

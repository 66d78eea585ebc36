// The exports that bind, count and describe parameters and carry the
// data-at-execution sequence. Each has one form: no text crosses them.
#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DirectExport.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/ODBCExport.h"
#include "ODBC/ParameterFunctions.h"
#include "ODBC/SQLDescribeParamTask.h"
#include "ODBC/SQLNumParamsTask.h"
#include "ODBC/SQLParamDataTask.h"
#include "ODBC/SQLPutDataTask.h"
#include "ODBC/Statement.h"

using namespace Vireo::ODBC;

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLBindParameter(
    SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber, SQLSMALLINT InputOutputType,
    SQLSMALLINT ValueType, SQLSMALLINT ParameterType, SQLULEN ColumnSize,
    SQLSMALLINT DecimalDigits, SQLPOINTER ParameterValuePtr, SQLLEN BufferLength,
    SQLLEN* StrLen_or_IndPtr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLBindParameter")>, [&] {
        return ParameterFunctions<>::BindParameter(StatementHandle, ParameterNumber,
                                                   InputOutputType, ValueType, ParameterType,
                                                   ColumnSize, DecimalDigits, ParameterValuePtr,
                                                   BufferLength, StrLen_or_IndPtr);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLNumParams(SQLHSTMT StatementHandle,
                                                 SQLSMALLINT* ParameterCountPtr)
{
    SQLNumParamsTask<>::TaskParameters parameters = { ParameterCountPtr };
    return RunTaskExport<SQLNumParamsTask<>, GetExportIndex("SQLNumParams")>(StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLDescribeParam(SQLHSTMT StatementHandle,
                                                     SQLUSMALLINT ParameterNumber,
                                                     SQLSMALLINT* DataTypePtr,
                                                     SQLULEN* ParameterSizePtr,
                                                     SQLSMALLINT* DecimalDigitsPtr,
                                                     SQLSMALLINT* NullablePtr)
{
    SQLDescribeParamTask<>::TaskParameters parameters = {
        ParameterNumber, DataTypePtr, ParameterSizePtr, DecimalDigitsPtr, NullablePtr
    };
    return RunTaskExport<SQLDescribeParamTask<>, GetExportIndex("SQLDescribeParam")>(
        StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLParamData(SQLHSTMT StatementHandle, SQLPOINTER* ValuePtrPtr)
{
    SQLParamDataTask<>::TaskParameters parameters = { ValuePtrPtr };
    return RunTaskExport<SQLParamDataTask<>, GetExportIndex("SQLParamData")>(StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLPutData(SQLHSTMT StatementHandle, SQLPOINTER DataPtr,
                                               SQLLEN StrLen_or_Ind)
{
    SQLPutDataTask<>::TaskParameters parameters = { DataPtr, StrLen_or_Ind };
    return RunTaskExport<SQLPutDataTask<>, GetExportIndex("SQLPutData")>(StatementHandle, parameters);
}

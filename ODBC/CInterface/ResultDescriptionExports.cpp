// The exports that describe a statement's result: its columns, their
// attributes, its row count and the move to the next result.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "ODBC/AttributeFunctions.h"
#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DirectExport.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/ODBCExport.h"
#include "ODBC/ResultDescriptionFunctions.h"
#include "ODBC/SQLColAttributeTask.h"
#include "ODBC/SQLDescribeColTask.h"
#include "ODBC/SQLMoreResultsTask.h"
#include "ODBC/SQLNumResultColsTask.h"
#include "ODBC/Statement.h"

using namespace Vireo::ODBC;

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT StatementHandle,
                                                     SQLSMALLINT* ColumnCountPtr)
{
    SQLNumResultColsTask<>::TaskParameters parameters = { ColumnCountPtr };
    return RunTaskExport<SQLNumResultColsTask<>, GetExportIndex("SQLNumResultCols")>(
        StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLMoreResults(SQLHSTMT StatementHandle)
{
    SQLMoreResultsTask<>::TaskParameters parameters = {};
    return RunTaskExport<SQLMoreResultsTask<>, GetExportIndex("SQLMoreResults")>(StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLRowCount(SQLHSTMT StatementHandle, SQLLEN* RowCountPtr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLRowCount")>, [&] {
        return ResultDescriptionFunctions<>::RowCount(StatementHandle, RowCountPtr);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT StatementHandle,
                                                   SQLUSMALLINT ColumnNumber, SQLCHAR* ColumnName,
                                                   SQLSMALLINT BufferLength,
                                                   SQLSMALLINT* NameLengthPtr,
                                                   SQLSMALLINT* DataTypePtr,
                                                   SQLULEN* ColumnSizePtr,
                                                   SQLSMALLINT* DecimalDigitsPtr,
                                                   SQLSMALLINT* NullablePtr)
{
    SQLDescribeColTask<false>::TaskParameters parameters = {
        ColumnNumber,  ColumnName,       BufferLength, NameLengthPtr,
        DataTypePtr,   ColumnSizePtr,    DecimalDigitsPtr, NullablePtr
    };
    return RunTaskExport<SQLDescribeColTask<false>, GetExportIndex("SQLDescribeCol")>(
        StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT StatementHandle,
                                                    SQLUSMALLINT ColumnNumber, SQLWCHAR* ColumnName,
                                                    SQLSMALLINT BufferLength,
                                                    SQLSMALLINT* NameLengthPtr,
                                                    SQLSMALLINT* DataTypePtr,
                                                    SQLULEN* ColumnSizePtr,
                                                    SQLSMALLINT* DecimalDigitsPtr,
                                                    SQLSMALLINT* NullablePtr)
{
    SQLDescribeColTask<true>::TaskParameters parameters = {
        ColumnNumber,  ColumnName,       BufferLength, NameLengthPtr,
        DataTypePtr,   ColumnSizePtr,    DecimalDigitsPtr, NullablePtr
    };
    return RunTaskExport<SQLDescribeColTask<true>, GetExportIndex("SQLDescribeColW")>(
        StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLColAttribute(SQLHSTMT StatementHandle,
                                                    SQLUSMALLINT ColumnNumber,
                                                    SQLUSMALLINT FieldIdentifier,
                                                    SQLPOINTER CharacterAttributePtr,
                                                    SQLSMALLINT BufferLength,
                                                    SQLSMALLINT* StringLengthPtr,
                                                    SQLLEN* NumericAttributePtr)
{
    SQLColAttributeTask<false>::TaskParameters parameters = {
        ColumnNumber, FieldIdentifier, CharacterAttributePtr, BufferLength, StringLengthPtr,
        NumericAttributePtr
    };
    return RunTaskExport<SQLColAttributeTask<false>, GetExportIndex("SQLColAttribute")>(
        StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLColAttributeW(SQLHSTMT StatementHandle,
                                                     SQLUSMALLINT ColumnNumber,
                                                     SQLUSMALLINT FieldIdentifier,
                                                     SQLPOINTER CharacterAttributePtr,
                                                     SQLSMALLINT BufferLength,
                                                     SQLSMALLINT* StringLengthPtr,
                                                     SQLLEN* NumericAttributePtr)
{
    SQLColAttributeTask<true>::TaskParameters parameters = {
        ColumnNumber, FieldIdentifier, CharacterAttributePtr, BufferLength, StringLengthPtr,
        NumericAttributePtr
    };
    return RunTaskExport<SQLColAttributeTask<true>, GetExportIndex("SQLColAttributeW")>(
        StatementHandle, parameters);
}

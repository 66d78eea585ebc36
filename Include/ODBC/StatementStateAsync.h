#ifndef VIREO_ODBC_STATEMENTSTATEASYNC_H
#define VIREO_ODBC_STATEMENTSTATEASYNC_H

#include "ODBC/StatementState.h"

namespace Vireo
{
namespace ODBC
{
    // The base of the asynchronous states S11 and S12. They complete the
    // twelve ODBC statement states, but no statement enters them: a function
    // run asynchronously keeps the state it started in until its task ends.
    // Everything but SQLCancel and SQLGetCursorName is refused.
    class StatementStateAsync : public StatementState
    {
    public:
        explicit StatementStateAsync(Statement& in_statement);

        void SQLBindCol(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                        SQLPOINTER in_targetValue, SQLLEN in_bufferLength,
                        SQLLEN* in_strLenOrInd) override;

        void SQLBindParameter(SQLUSMALLINT in_parameterNumber, SQLSMALLINT in_inputOutputType,
                              SQLSMALLINT in_valueType, SQLSMALLINT in_parameterType,
                              SQLULEN in_columnSize, SQLSMALLINT in_decimalDigits,
                              SQLPOINTER in_parameterValue, SQLLEN in_bufferLength,
                              SQLLEN* in_strLenOrInd) override;

        StatementState* SQLCloseCursor() override;

        StatementStateResult SQLColAttributeW(SQLUSMALLINT in_columnNumber,
                                              SQLUSMALLINT in_fieldIdentifier,
                                              SQLPOINTER out_characterAttribute,
                                              SQLSMALLINT in_bufferLength,
                                              SQLSMALLINT* out_stringLength,
                                              SQLLEN* out_numericAttribute) override;

        void SQLDescribeColW(SQLUSMALLINT in_columnNumber, SQLWCHAR* out_columnName,
                             SQLSMALLINT in_bufferLength, SQLSMALLINT* out_nameLength,
                             SQLSMALLINT* out_dataType, SQLULEN* out_columnSize,
                             SQLSMALLINT* out_decimalDigits, SQLSMALLINT* out_nullable) override;

        StatementStateResult EndTransaction(SQLSMALLINT in_completionType,
                                            bool in_keepExecutedState) override;

        StatementStateResult SQLExecDirectW(SQLWCHAR* in_statementText,
                                            SQLINTEGER in_textLength) override;

        StatementStateResult SQLExecute() override;

        StatementStateResult SQLFetch() override;

        StatementStateResult SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                            SQLLEN in_fetchOffset) override;

        StatementState* SQLFreeStmt(SQLUSMALLINT in_option) override;

        StatementStateResult SQLGetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                        SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                                        SQLLEN* out_strLenOrInd) override;

        StatementStateResult SQLMoreResults() override;

        void SQLNumParams(SQLSMALLINT* out_parameterCount) override;

        void SQLNumResultCols(SQLSMALLINT* out_columnCount) override;

        StatementStateResult SQLParamData(SQLPOINTER* out_value) override;

        StatementStateResult SQLPrepareW(SQLWCHAR* in_statementText,
                                         SQLINTEGER in_textLength) override;

        StatementStateResult SQLPutData(SQLPOINTER in_data, SQLLEN in_length) override;

        void SQLRowCount(SQLLEN* out_rowCount) override;

        void SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength) override;

        StatementStateResult SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                                       SQLUSMALLINT in_lockType) override;

        // HY011 for a cursor-defining attribute, HY010 for any other.
        void SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                             SQLINTEGER in_stringLength) override;

        StatementStateResult ExecuteCatalogFunction(
            CatalogFunctionId in_id, const std::vector<Support::Variant>& in_arguments) override;
    };
}
}

#endif

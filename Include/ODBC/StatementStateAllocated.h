#ifndef VIREO_ODBC_STATEMENTSTATEALLOCATED_H
#define VIREO_ODBC_STATEMENTSTATEALLOCATED_H

#include "ODBC/StatementState.h"

namespace Vireo
{
namespace ODBC
{
    // The base of S1: no query. Entering it releases the statement's query,
    // its results and its data engine.
    class StatementStateAllocated : public StatementState
    {
    public:
        explicit StatementStateAllocated(Statement& in_statement);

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

        // Errors are thrown; the statement stays in S1 without a query.
        StatementStateResult SQLExecDirectW(SQLWCHAR* in_statementText,
                                            SQLINTEGER in_textLength) override;

        StatementStateResult SQLExecute() override;

        StatementStateResult SQLFetch() override;

        StatementStateResult SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                            SQLLEN in_fetchOffset) override;

        StatementStateResult SQLGetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                        SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                                        SQLLEN* out_strLenOrInd) override;

        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;

        StatementStateResult SQLMoreResults() override;

        void SQLNumParams(SQLSMALLINT* out_parameterCount) override;

        void SQLNumResultCols(SQLSMALLINT* out_columnCount) override;

        void SQLRowCount(SQLLEN* out_rowCount) override;

        StatementStateResult SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                                       SQLUSMALLINT in_lockType) override;

        // Errors are thrown; the statement stays in S1.
        StatementStateResult ExecuteCatalogFunction(
            CatalogFunctionId in_id, const std::vector<Support::Variant>& in_arguments) override;
    };
}
}

#endif

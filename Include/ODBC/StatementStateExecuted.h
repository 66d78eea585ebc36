#ifndef VIREO_ODBC_STATEMENTSTATEEXECUTED_H
#define VIREO_ODBC_STATEMENTSTATEEXECUTED_H

#include "ODBC/StatementState.h"

namespace Vireo
{
namespace ODBC
{
    // The base of S4: executed, no cursor open. The prepared-by-SQLPrepare
    // flag keeps the value of the query that ran.
    class StatementStateExecuted : public StatementState
    {
    public:
        explicit StatementStateExecuted(Statement& in_statement);

        // As prepared: a statement stays described once it ran (PDO asks
        // again before each execution, the last one's cursor still open).
        void SQLDescribeParam(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* out_dataType,
                              SQLULEN* out_parameterSize, SQLSMALLINT* out_decimalDigits,
                              SQLSMALLINT* out_nullable) override;

        // Only SQL_DESC_COUNT.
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

        // SQL_CLOSE keeps a query prepared by SQLPrepare (S2) and drops any
        // other (S1).
        StatementState* SQLFreeStmt(SQLUSMALLINT in_option) override;

        StatementStateResult SQLGetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                        SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                                        SQLLEN* out_strLenOrInd) override;

        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;

        StatementStateResult SQLMoreResults() override;

        void SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength) override;

        StatementStateResult SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                                       SQLUSMALLINT in_lockType) override;

        // 24000 for the cursor-defining attributes.
        void SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                             SQLINTEGER in_stringLength) override;

        // Never throws: a failure is posted and leads to S1.
        StatementStateResult ExecuteCatalogFunction(
            CatalogFunctionId in_id, const std::vector<Support::Variant>& in_arguments) override;
    };
}
}

#endif

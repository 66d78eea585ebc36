#ifndef VIREO_ODBC_STATEMENTSTATEPREPARED_H
#define VIREO_ODBC_STATEMENTSTATEPREPARED_H

#include "ODBC/StatementState.h"

namespace Vireo
{
namespace ODBC
{
    // The base of S2 and S3: a query prepared by SQLPrepare.
    class StatementStatePrepared : public StatementState
    {
    public:
        explicit StatementStatePrepared(Statement& in_statement);

        // From the IPD record, without a lock of its own.
        void SQLDescribeParam(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* out_dataType,
                              SQLULEN* out_parameterSize, SQLSMALLINT* out_decimalDigits,
                              SQLSMALLINT* out_nullable) override;

        // S1 when the data source deletes cursors at the end of a
        // transaction.
        StatementStateResult EndTransaction(SQLSMALLINT in_completionType,
                                            bool in_keepExecutedState) override;

        StatementStateResult SQLExecDirectW(SQLWCHAR* in_statementText,
                                            SQLINTEGER in_textLength) override;

        StatementStateResult SQLFetch() override;

        StatementStateResult SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                            SQLLEN in_fetchOffset) override;

        StatementStateResult SQLGetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                        SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                                        SQLLEN* out_strLenOrInd) override;

        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;

        StatementStateResult SQLMoreResults() override;

        // The argument errors are thrown and keep the query; every other
        // failure is posted and leads to S1.
        StatementStateResult SQLPrepareW(SQLWCHAR* in_statementText,
                                         SQLINTEGER in_textLength) override;

        void SQLRowCount(SQLLEN* out_rowCount) override;

        StatementStateResult SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                                       SQLUSMALLINT in_lockType) override;

        // HY011 for the cursor-defining attributes.
        void SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                             SQLINTEGER in_stringLength) override;

        // Never throws: a failure is posted and leads to S1.
        StatementStateResult ExecuteCatalogFunction(
            CatalogFunctionId in_id, const std::vector<Support::Variant>& in_arguments) override;
    };
}
}

#endif

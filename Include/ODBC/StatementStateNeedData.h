#ifndef VIREO_ODBC_STATEMENTSTATENEEDDATA_H
#define VIREO_ODBC_STATEMENTSTATENEEDDATA_H

#include "ODBC/NeedDataSource.h"
#include "ODBC/StatementState.h"

namespace Vireo
{
namespace ODBC
{
    // The base of the need-data states S8 to S10: an execution waits for the
    // data of its data-at-execution parameters. Only SQLParamData,
    // SQLPutData, SQLCancel and SQLGetCursorName go on; every other call is
    // refused and leaves the sequence where it was. A failure inside the
    // sequence ends it: the execution is discarded and the statement goes
    // back to where the execution began.
    class StatementStateNeedData : public StatementState
    {
    public:
        StatementStateNeedData(Statement& in_statement, NeedDataSource in_source);

        bool IsNeedDataState() const override;

        NeedDataSource GetSource() const { return m_needDataSource; }

        void SQLBindCol(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                        SQLPOINTER in_targetValue, SQLLEN in_bufferLength,
                        SQLLEN* in_strLenOrInd) override;

        void SQLBindParameter(SQLUSMALLINT in_parameterNumber, SQLSMALLINT in_inputOutputType,
                              SQLSMALLINT in_valueType, SQLSMALLINT in_parameterType,
                              SQLULEN in_columnSize, SQLSMALLINT in_decimalDigits,
                              SQLPOINTER in_parameterValue, SQLLEN in_bufferLength,
                              SQLLEN* in_strLenOrInd) override;

        // Inside a cancelable function the running call is only told;
        // otherwise the execution is discarded and the sequence left,
        // whatever the application's ODBC version.
        StatementState* SQLCancel() override;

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

        StatementStateResult SQLPrepareW(SQLWCHAR* in_statementText,
                                         SQLINTEGER in_textLength) override;

        void SQLRowCount(SQLLEN* out_rowCount) override;

        void SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength) override;

        StatementStateResult SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                                       SQLUSMALLINT in_lockType) override;

        // No attribute can be set: HY011 for a cursor-defining one on a
        // statement prepared by SQLPrepare, HY010 otherwise.
        void SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                             SQLINTEGER in_stringLength) override;

        StatementStateResult ExecuteCatalogFunction(
            CatalogFunctionId in_id, const std::vector<Support::Variant>& in_arguments) override;

        // The state a sequence left without completion returns to: S1 after
        // a direct execution; S3 or S2 by the prepared metadata after an
        // execution (the query stays, so it runs again at once); the cursor
        // state a positioned operation began in.
        StatementState* MakeNewLeaveNeedDataState();

    protected:
        // The executor's next pending parameter: its token into out_value
        // (when not null) and S9, or false when none is pending.
        bool NameNextParameter(QueryManager& in_queryManager, SQLPOINTER* out_value,
                               StatementStateResult& out_result);

        // One piece of the current parameter to the executor.
        void PassPiece(SQLPOINTER in_data, SQLLEN in_length);

        // The end of a failed sequence, inside a catch handler: the
        // exception posted and logged under the class, the execution
        // discarded, the leave state, SQL_ERROR.
        StatementStateResult FailSequence(const char* in_class, const char* in_function);

        // The execution discarded and the leave state with SQL_ERROR; the
        // execution's own records stay.
        StatementStateResult AbandonSequence();

        const NeedDataSource m_needDataSource;
    };
}
}

#endif

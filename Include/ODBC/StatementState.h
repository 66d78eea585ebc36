#ifndef VIREO_ODBC_STATEMENTSTATE_H
#define VIREO_ODBC_STATEMENTSTATE_H

#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CatalogFunctionId.h"
#include "Support/DiagState.h"
#include "Support/VireoTypes.h"
#include "Support/Variant.h"

namespace Vireo
{
namespace ODBC
{
    class QueryManager;
    class Statement;
    class StatementState;

    // What a state answers for the calls that may change the state: the next
    // state (a new object the caller takes over, or null to stay) and the
    // ODBC return code.
    struct StatementStateResult
    {
        StatementState* m_nextState;
        SQLRETURN m_returnCode;
    };

    // One state of a statement. Each ODBC call on the statement is one
    // operation here, with the call's arguments unchanged; refusals are
    // thrown as ErrorException and leave the state as it was. The statement
    // deletes a state when it installs its successor.
    //
    // The base gives the defaults most states keep and the shared work the
    // states call: preparing through a SQL query manager over a new data
    // engine, direct execution, execution and its completion, the catalog
    // functions and the two forms of SQLColAttribute. It runs under the
    // statement lock, which the statement's front holds; it locks only
    // descriptors, the APD before the IPD.
    class StatementState
    {
    public:
        StatementState(Statement& in_statement, bool in_hasCursor);

        virtual ~StatementState();

        bool HasCursor() const { return m_hasCursor; }

        virtual bool IsNeedDataState() const;

        // Every data-at-execution value has come and the next SQLParamData
        // runs the execution that waits for them.
        virtual bool IsExecutionDue() const;

        virtual void SQLBindCol(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                SQLPOINTER in_targetValue, SQLLEN in_bufferLength,
                                SQLLEN* in_strLenOrInd);

        virtual void SQLBindParameter(SQLUSMALLINT in_parameterNumber,
                                      SQLSMALLINT in_inputOutputType, SQLSMALLINT in_valueType,
                                      SQLSMALLINT in_parameterType, SQLULEN in_columnSize,
                                      SQLSMALLINT in_decimalDigits, SQLPOINTER in_parameterValue,
                                      SQLLEN in_bufferLength, SQLLEN* in_strLenOrInd);

        virtual StatementState* SQLCancel();

        virtual StatementState* SQLCloseCursor();

        virtual StatementStateResult SQLColAttributeW(SQLUSMALLINT in_columnNumber,
                                                      SQLUSMALLINT in_fieldIdentifier,
                                                      SQLPOINTER out_characterAttribute,
                                                      SQLSMALLINT in_bufferLength,
                                                      SQLSMALLINT* out_stringLength,
                                                      SQLLEN* out_numericAttribute);

        virtual void SQLDescribeColW(SQLUSMALLINT in_columnNumber, SQLWCHAR* out_columnName,
                                     SQLSMALLINT in_bufferLength, SQLSMALLINT* out_nameLength,
                                     SQLSMALLINT* out_dataType, SQLULEN* out_columnSize,
                                     SQLSMALLINT* out_decimalDigits, SQLSMALLINT* out_nullable);

        virtual void SQLDescribeParam(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* out_dataType,
                                      SQLULEN* out_parameterSize, SQLSMALLINT* out_decimalDigits,
                                      SQLSMALLINT* out_nullable);

        virtual StatementStateResult EndTransaction(SQLSMALLINT in_completionType,
                                                    bool in_keepExecutedState);

        virtual StatementStateResult SQLExecDirectW(SQLWCHAR* in_statementText,
                                                    SQLINTEGER in_textLength);

        virtual StatementStateResult SQLExecute();

        virtual StatementStateResult SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation,
                                                      SQLLEN in_fetchOffset,
                                                      SQLULEN* out_rowCount,
                                                      SQLUSMALLINT* out_rowStatus);

        virtual StatementStateResult SQLFetch();

        virtual StatementStateResult SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                                    SQLLEN in_fetchOffset);

        virtual StatementState* SQLFreeStmt(SQLUSMALLINT in_option);

        virtual void SQLGetCursorNameW(SQLWCHAR* out_name, SQLSMALLINT in_bufferLength,
                                       SQLSMALLINT* out_nameLength);

        virtual StatementStateResult SQLGetData(SQLUSMALLINT in_columnNumber,
                                                SQLSMALLINT in_targetType,
                                                SQLPOINTER out_targetValue,
                                                SQLLEN in_bufferLength,
                                                SQLLEN* out_strLenOrInd);

        virtual void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                     SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength);

        virtual StatementStateResult SQLMoreResults();

        virtual void SQLNumParams(SQLSMALLINT* out_parameterCount);

        virtual void SQLNumResultCols(SQLSMALLINT* out_columnCount);

        virtual StatementStateResult SQLParamData(SQLPOINTER* out_value);

        virtual StatementStateResult SQLPrepareW(SQLWCHAR* in_statementText,
                                                 SQLINTEGER in_textLength);

        virtual StatementStateResult SQLPutData(SQLPOINTER in_data, SQLLEN in_length);

        virtual void SQLRowCount(SQLLEN* out_rowCount);

        virtual void SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength);

        virtual StatementStateResult SQLSetPos(SQLSETPOSIROW in_rowNumber,
                                               SQLUSMALLINT in_operation,
                                               SQLUSMALLINT in_lockType);

        virtual void SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                     SQLINTEGER in_stringLength);

        virtual StatementStateResult ExecuteCatalogFunction(
            CatalogFunctionId in_id, const std::vector<Support::Variant>& in_arguments);

    protected:
        // SQLDescribeParam from the IPD record, for a statement prepared or
        // executed (ODBC refuses it only before SQLPrepare or SQLExecDirect).
        void DescribeParamFromIpd(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* out_dataType,
                                  SQLULEN* out_parameterSize, SQLSMALLINT* out_decimalDigits,
                                  SQLSMALLINT* out_nullable);

        // A new SQL query manager for the text, owned by the caller; the IRD
        // (and in auto-IPD mode the IPD) already filled from the prepared
        // statement.
        QueryManager* InternalPrepare(SQLWCHAR* in_statementText, SQLINTEGER in_textLength,
                                      bool in_isDirectExecution);

        // Prepares and runs the text; no query is left after SQL_ERROR or
        // an exception.
        SQLRETURN DoExecDirect(SQLWCHAR* in_statementText, SQLINTEGER in_textLength);

        // The APD and the IPD stay locked for the whole execution.
        SQLRETURN InternalExecute(QueryManager& in_queryManager);

        // The statement's current query; "InvalidQueryMgr" without one.
        SQLRETURN DoExecute();

        void CompleteExecution(QueryManager& in_queryManager, SQLRETURN in_code);

        // Leaves a catalog query manager over the metadata result.
        void DoExecuteCatalogFunction(CatalogFunctionId in_id,
                                      const std::vector<Support::Variant>& in_arguments);

        StatementStateResult DoColAttributeOnlyCount(SQLUSMALLINT in_columnNumber,
                                                     SQLSMALLINT* out_stringLength,
                                                     SQLLEN* out_numericAttribute);

        StatementStateResult DoColAttributeAllFields(SQLUSMALLINT in_columnNumber,
                                                     SQLUSMALLINT in_fieldIdentifier,
                                                     SQLPOINTER out_characterAttribute,
                                                     SQLSMALLINT in_bufferLength,
                                                     SQLSMALLINT* out_stringLength,
                                                     SQLLEN* out_numericAttribute);

        // False for the five descriptor fields SQLColAttribute does not
        // answer.
        static bool IsSQLColAttributeField(SQLUSMALLINT in_fieldIdentifier);

        // After a preparation, and when a prepared statement's results are
        // done with: S3 when the prepared statement has result columns, else
        // S2, with the IRD describing those columns.
        StatementState* MakePreparedState();

        // Bit 0 of the driver's "state from executed result" property: the
        // state after an execution follows the result, not the prepared
        // metadata.
        bool IsStateFromExecutedResult() const;

        // What SQLMoreResults found.
        enum class NextResult
        {
            NO_TRANSACTION,
            NONE,
            ROW_COUNT,
            RESULT_SET
        };

        // The work of SQLMoreResults that the states share: a transaction
        // first; then the next result's columns in the IRD and its counts in
        // the diagnostic header, before its type is judged (or the header
        // reset when no result follows). "InvalidStmtResultType" for a
        // missing result or a type of neither kind.
        NextResult MoveToNextResult();

        // The statement's query; "InvalidQueryMgr" without one.
        QueryManager& RequireQueryManager() const;

        // Whether the current query's current result is a result set.
        bool IsResultSetCurrent() const;

        // The work S2, S3 and S4 share. A re-preparation: the two argument
        // errors pass when in_argumentErrorsPass, every other failure is
        // posted and leads to S1.
        StatementStateResult RePrepare(SQLWCHAR* in_statementText, SQLINTEGER in_textLength,
                                       bool in_argumentErrorsPass);

        // A direct execution whose failures are posted and lead to S1.
        StatementStateResult ExecDirectPostingErrors(SQLWCHAR* in_statementText,
                                                     SQLINTEGER in_textLength);

        // A catalog function whose failures are posted and lead to S1.
        StatementStateResult CatalogFunctionPostingErrors(
            CatalogFunctionId in_id, const std::vector<Support::Variant>& in_arguments);

        // SQL_CURSOR_COMMIT_BEHAVIOR or SQL_CURSOR_ROLLBACK_BEHAVIOR by the
        // completion type; "InvalidTransType" for any other type.
        vireo_uint16 ReadCursorBehaviour(SQLSMALLINT in_completionType);

        // After a direct execution that did not fail: S8, S5 or S4.
        StatementState* MakeStateAfterDirectExecution(SQLRETURN in_code);

        // A refusal: the ErrorException of the ODBC layer with no parameter.
        [[noreturn]] static void Refuse(Support::DiagState in_state, const wchar_t* in_key);

        // "FuncSeqErr" after the operation's entry line under the class.
        [[noreturn]] void RefuseOutOfSequence(const char* in_class, const char* in_function) const;

        // Posts the exception in flight as the front would and logs it.
        // Never throws. Call only inside a catch handler.
        void PostCurrentException(const char* in_function) noexcept;

        // As above, logged under the class.
        void PostCurrentException(const char* in_class, const char* in_function) noexcept;

        Statement& m_statement;

        // True in the states with an open cursor.
        const bool m_hasCursor;

    private:
        StatementState(const StatementState&) = delete;
        StatementState& operator=(const StatementState&) = delete;
    };
}
}

#endif

#ifndef VIREO_ODBC_STATEMENTSTATE_H
#define VIREO_ODBC_STATEMENTSTATE_H

#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CatalogFunctionId.h"
#include "Support/Variant.h"

namespace Vireo
{
namespace ODBC
{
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
    // thrown. The statement deletes a state when it replaces it.
    //
    // The bodies of this class are the least behaviour of a statement that
    // can neither prepare nor fetch: an execution or a catalog call opens a
    // cursor that finds no row, a close or the end of a transaction closes
    // it, and the rest answers nothing. The statement's real states replace
    // them.
    class StatementState
    {
    public:
        StatementState(Statement& in_statement, bool in_hasCursor);

        virtual ~StatementState();

        bool HasCursor() const { return m_hasCursor; }

        virtual bool IsNeedDataState() const;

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

#ifndef VIREO_ODBC_STATEMENTSTATECURSOR_H
#define VIREO_ODBC_STATEMENTSTATECURSOR_H

#include "ODBC/StatementState.h"

namespace Vireo
{
namespace ODBC
{
    // The base of the cursor states S5 to S7: a result set is open. It does
    // everything an open cursor changes; the concrete states only choose
    // the fetch family and the state a fetch leads to.
    class StatementStateCursor : public StatementState
    {
    public:
        StatementStateCursor(Statement& in_statement, bool in_isOnRow);

        // As prepared: a statement stays described once it ran (PDO asks
        // again before each execution, the last one's cursor still open).
        void SQLDescribeParam(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* out_dataType,
                              SQLULEN* out_parameterSize, SQLSMALLINT* out_decimalDigits,
                              SQLSMALLINT* out_nullable) override;

        // The per-cell read of the statement's SQLGetData, without a call
        // through the state interface: 24000 off a fetched row.
        SQLRETURN GetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                          SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                          SQLLEN* out_strLenOrInd);

        // Inside a cancelable function the running call is told; otherwise
        // an ODBC 2 application's cancel closes the cursor.
        StatementState* SQLCancel() override;

        StatementState* SQLCloseCursor() override;

        StatementStateResult SQLColAttributeW(SQLUSMALLINT in_columnNumber,
                                              SQLUSMALLINT in_fieldIdentifier,
                                              SQLPOINTER out_characterAttribute,
                                              SQLSMALLINT in_bufferLength,
                                              SQLSMALLINT* out_stringLength,
                                              SQLLEN* out_numericAttribute) override;

        // By the data source's cursor behaviour; neither the query nor the
        // attributes change.
        StatementStateResult EndTransaction(SQLSMALLINT in_completionType,
                                            bool in_keepExecutedState) override;

        // The four calls that replace the open cursor's query are refused
        // with 24000 unless the connection allows abandoning the cursor.
        StatementStateResult SQLExecDirectW(SQLWCHAR* in_statementText,
                                            SQLINTEGER in_textLength) override;

        StatementStateResult SQLExecute() override;

        StatementState* SQLFreeStmt(SQLUSMALLINT in_option) override;

        StatementStateResult SQLGetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                        SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                                        SQLLEN* out_strLenOrInd) override;

        // SQL_ATTR_ROW_NUMBER answers the cursor's row.
        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;

        StatementStateResult SQLMoreResults() override;

        StatementStateResult SQLPrepareW(SQLWCHAR* in_statementText,
                                         SQLINTEGER in_textLength) override;

        void SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength) override;

        // Positioned operations are not supported: always refused.
        StatementStateResult SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                                       SQLUSMALLINT in_lockType) override;

        // The cursor-defining attributes are frozen while the cursor is open.
        void SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                             SQLINTEGER in_stringLength) override;

        StatementStateResult ExecuteCatalogFunction(
            CatalogFunctionId in_id, const std::vector<Support::Variant>& in_arguments) override;

    protected:
        // One rowset of the ARD's array size into the IRD's status and
        // rows-processed pointers.
        SQLRETURN DoFetchScroll(SQLSMALLINT in_orientation, SQLLEN in_offset);

        // One rowset of the ODBC 2 rowset size (SQL_ROWSET_SIZE).
        SQLRETURN DoExtendedFetch(SQLUSMALLINT in_orientation, SQLLEN in_offset,
                                  SQLULEN* out_rowCount, SQLUSMALLINT* out_rowStatus);

        // The state the first fetch leads to, standing where that fetch
        // left the cursor: a failed fetch leaves it on no row.
        StatementStateResult MoveOnAfterFetch(StatementStateCursor* in_next, SQLRETURN in_code) const;

        // The codes a fetch may answer.
        static void CheckFetchCode(SQLRETURN rc);

        // Closes the cursor and its results: S3 when prepared by SQLPrepare,
        // else S1 without the query.
        StatementState* CloseCursorState();

        // The cursor stands on a fetched rowset that SQLGetData may read.
        bool m_isOnRow;
    };
}
}

#endif

#ifndef VIREO_ODBC_STATEMENTSTATECURSOR_H
#define VIREO_ODBC_STATEMENTSTATECURSOR_H

#include "ODBC/StatementState.h"

namespace Vireo
{
namespace ODBC
{
    // The base of the cursor states: a result set is open.
    class StatementStateCursor : public StatementState
    {
    public:
        StatementStateCursor(Statement& in_statement, bool in_isOnRow);

        // The per-cell read of the statement's SQLGetData, without a call
        // through the state interface: 24000 off a fetched row.
        SQLRETURN GetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                          SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                          SQLLEN* out_strLenOrInd);

        StatementState* SQLCloseCursor() override;

        StatementStateResult EndTransaction(SQLSMALLINT in_completionType,
                                            bool in_keepExecutedState) override;

        StatementStateResult SQLGetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                        SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                                        SQLLEN* out_strLenOrInd) override;

        StatementState* SQLFreeStmt(SQLUSMALLINT in_option) override;

        // Until the cursor states fetch through the query manager's cursor,
        // the cursor finds no row.
        StatementStateResult SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation,
                                              SQLLEN in_fetchOffset, SQLULEN* out_rowCount,
                                              SQLUSMALLINT* out_rowStatus) override;
        StatementStateResult SQLFetch() override;
        StatementStateResult SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                            SQLLEN in_fetchOffset) override;

        // HY109: the cursor stands on no row.
        StatementStateResult SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                                       SQLUSMALLINT in_lockType) override;

    protected:
        // The cursor stands on a fetched rowset.
        bool m_isOnRow;

    private:
        // The state after the cursor closes: the prepared query stays.
        StatementState* CloseCursor();
    };
}
}

#endif

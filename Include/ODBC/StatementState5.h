#ifndef VIREO_ODBC_STATEMENTSTATE5_H
#define VIREO_ODBC_STATEMENTSTATE5_H

#include "ODBC/StatementStateCursor.h"

namespace Vireo
{
namespace ODBC
{
    // S5: the cursor is open and nothing is fetched yet. The first fetch
    // decides the family: S6 for SQLFetch and SQLFetchScroll, S7 for
    // SQLExtendedFetch, whatever the fetch answers.
    class StatementState5 : public StatementStateCursor
    {
    public:
        // "NoAvailableResultSet" without a current result; opens the
        // cursor over it.
        explicit StatementState5(Statement& in_statement);

        StatementStateResult SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation,
                                              SQLLEN in_fetchOffset, SQLULEN* out_rowCount,
                                              SQLUSMALLINT* out_rowStatus) override;

        StatementStateResult SQLFetch() override;

        StatementStateResult SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                            SQLLEN in_fetchOffset) override;

        // 24000 for SQL_ATTR_ROW_NUMBER: no row yet.
        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;

        StatementStateResult SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                                       SQLUSMALLINT in_lockType) override;
    };
}
}

#endif

#ifndef VIREO_ODBC_STATEMENTSTATE4_H
#define VIREO_ODBC_STATEMENTSTATE4_H

#include "ODBC/StatementStateExecuted.h"

namespace Vireo
{
namespace ODBC
{
    // S4: executed, no cursor open.
    class StatementState4 : public StatementStateExecuted
    {
    public:
        explicit StatementState4(Statement& in_statement);

        StatementStateResult SQLExecDirectW(SQLWCHAR* in_statementText,
                                            SQLINTEGER in_textLength) override;

        // Runs a query prepared by SQLPrepare again; its failures are posted
        // and lead back to S2 or S3.
        StatementStateResult SQLExecute() override;

        StatementStateResult SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation,
                                              SQLLEN in_fetchOffset, SQLULEN* out_rowCount,
                                              SQLUSMALLINT* out_rowStatus) override;

        StatementStateResult SQLFetch() override;

        StatementStateResult SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                            SQLLEN in_fetchOffset) override;

        // Every failure is posted and leads to S1.
        StatementStateResult SQLPrepareW(SQLWCHAR* in_statementText,
                                         SQLINTEGER in_textLength) override;
    };
}
}

#endif

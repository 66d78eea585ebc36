#ifndef VIREO_ODBC_STATEMENTSTATE7_H
#define VIREO_ODBC_STATEMENTSTATE7_H

#include "ODBC/StatementStateCursor.h"

namespace Vireo
{
namespace ODBC
{
    // S7: the cursor was positioned by SQLExtendedFetch; only it fetches on
    // until the cursor closes.
    class StatementState7 : public StatementStateCursor
    {
    public:
        explicit StatementState7(Statement& in_statement);

        StatementStateResult SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation,
                                              SQLLEN in_fetchOffset, SQLULEN* out_rowCount,
                                              SQLUSMALLINT* out_rowStatus) override;

        // HY010: the other fetch family.
        StatementStateResult SQLFetch() override;

        StatementStateResult SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                            SQLLEN in_fetchOffset) override;
    };
}
}

#endif

#ifndef VIREO_ODBC_STATEMENTSTATE6_H
#define VIREO_ODBC_STATEMENTSTATE6_H

#include "ODBC/StatementStateCursor.h"

namespace Vireo
{
namespace ODBC
{
    // S6: the cursor was positioned by SQLFetch or SQLFetchScroll; only
    // those two fetch on until the cursor closes.
    class StatementState6 : public StatementStateCursor
    {
    public:
        explicit StatementState6(Statement& in_statement);

        StatementStateResult SQLFetch() override;

        StatementStateResult SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                            SQLLEN in_fetchOffset) override;
    };
}
}

#endif

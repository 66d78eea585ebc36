#include "ODBC/StatementState6.h"

namespace Vireo
{
namespace ODBC
{
    StatementState6::StatementState6(Statement& in_statement) :
        StatementStateCursor(in_statement, true)
    {
    }

    // The fetches of S6 write no entrance record: they run once per rowset.
    StatementStateResult StatementState6::SQLFetch()
    {
        return SQLFetchScroll(SQL_FETCH_NEXT, 0);
    }

    StatementStateResult StatementState6::SQLFetchScroll(SQLSMALLINT in_fetchOrientation,
                                                         SQLLEN in_fetchOffset)
    {
        const SQLRETURN rc = DoFetchScroll(in_fetchOrientation, in_fetchOffset);
        CheckFetchCode(rc);
        return { nullptr, rc };
    }
}
}

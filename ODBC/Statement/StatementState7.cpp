#include "ODBC/StatementState7.h"

#include "ODBC/Statement.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const S7_LOG_NAMESPACE = "Vireo::ODBC";
        const char* const S7_LOG_CLASS = "StatementState7";
    }

    StatementState7::StatementState7(Statement& in_statement) :
        StatementStateCursor(in_statement, true)
    {
    }

    // No entrance record: it runs once per rowset.
    StatementStateResult StatementState7::SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation,
                                                           SQLLEN in_fetchOffset,
                                                           SQLULEN* out_rowCount,
                                                           SQLUSMALLINT* out_rowStatus)
    {
        const SQLRETURN rc =
            DoExtendedFetch(in_fetchOrientation, in_fetchOffset, out_rowCount, out_rowStatus);
        CheckFetchCode(rc);
        return { nullptr, rc };
    }

    StatementStateResult StatementState7::SQLFetch()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), S7_LOG_NAMESPACE, S7_LOG_CLASS,
                                        "SQLFetch");
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementState7::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), S7_LOG_NAMESPACE, S7_LOG_CLASS,
                                        "SQLFetchScroll");
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }
}
}

#include "ODBC/StatementStateAsync.h"

#include "ODBC/Statement.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const ASYNC_LOG_CLASS = "StatementStateAsync";
    }

    StatementStateAsync::StatementStateAsync(Statement& in_statement) :
        StatementState(in_statement, false)
    {
    }

    void StatementStateAsync::SQLBindCol(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLBindCol");
    }

    void StatementStateAsync::SQLBindParameter(SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT,
                                                  SQLSMALLINT, SQLULEN, SQLSMALLINT, SQLPOINTER,
                                                  SQLLEN, SQLLEN*)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLBindParameter");
    }

    StatementState* StatementStateAsync::SQLCloseCursor()
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLCloseCursor");
    }

    StatementStateResult StatementStateAsync::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT,
                                                                  SQLPOINTER, SQLSMALLINT,
                                                                  SQLSMALLINT*, SQLLEN*)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLColAttributeW");
    }

    void StatementStateAsync::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT,
                                                 SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
                                                 SQLSMALLINT*, SQLSMALLINT*)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLDescribeColW");
    }

    StatementStateResult StatementStateAsync::EndTransaction(SQLSMALLINT, bool)
    {
        // Without an entry line, unlike the other refusals.
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementStateAsync::SQLExecDirectW(SQLWCHAR*, SQLINTEGER)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLExecDirectW");
    }

    StatementStateResult StatementStateAsync::SQLExecute()
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLExecute");
    }

    StatementStateResult StatementStateAsync::SQLFetch()
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLFetch");
    }

    StatementStateResult StatementStateAsync::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLFetchScroll");
    }

    StatementState* StatementStateAsync::SQLFreeStmt(SQLUSMALLINT)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLFreeStmt");
    }

    StatementStateResult StatementStateAsync::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER,
                                                            SQLLEN, SQLLEN*)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLGetData");
    }

    StatementStateResult StatementStateAsync::SQLMoreResults()
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLMoreResults");
    }

    void StatementStateAsync::SQLNumParams(SQLSMALLINT*)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLNumParams");
    }

    void StatementStateAsync::SQLNumResultCols(SQLSMALLINT*)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLNumResultCols");
    }

    StatementStateResult StatementStateAsync::SQLParamData(SQLPOINTER*)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLParamData");
    }

    StatementStateResult StatementStateAsync::SQLPrepareW(SQLWCHAR*, SQLINTEGER)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLPrepareW");
    }

    StatementStateResult StatementStateAsync::SQLPutData(SQLPOINTER, SQLLEN)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLPutData");
    }

    void StatementStateAsync::SQLRowCount(SQLLEN*)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLRowCount");
    }

    void StatementStateAsync::SQLSetCursorNameW(SQLWCHAR*, SQLSMALLINT)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLSetCursorNameW");
    }

    StatementStateResult StatementStateAsync::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLSetPos");
    }

    void StatementStateAsync::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER, SQLINTEGER)
    {
        if (Statement::IsSpecialAttrToSetOnStmt(in_attribute))
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", ASYNC_LOG_CLASS,
                                            "SQLSetStmtAttrW");
            Refuse(DIAG_ATTR_CANT_BE_SET, L"AttrCantBeSetNow");
        }
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "SQLSetStmtAttrW");
    }

    StatementStateResult StatementStateAsync::ExecuteCatalogFunction(
        CatalogFunctionId, const std::vector<Variant>&)
    {
        RefuseOutOfSequence(ASYNC_LOG_CLASS, "ExecuteCatalogFunction");
    }
}
}

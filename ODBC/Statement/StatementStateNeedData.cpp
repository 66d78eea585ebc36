#include "ODBC/StatementStateNeedData.h"

#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState6.h"
#include "ODBC/StatementState7.h"
#include "ODBC/StatementState9.h"
#include "ODBC/StatementStateQueryServices.h"
#include "RUR/IStatement.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const NEED_DATA_LOG_NAMESPACE = "Vireo::ODBC";
        const char* const NEED_DATA_LOG_CLASS = "StatementStateNeedData";
    }

    StatementStateNeedData::StatementStateNeedData(Statement& in_statement,
                                                   NeedDataSource in_source) :
        StatementState(in_statement, false),
        m_needDataSource(in_source)
    {
    }

    bool StatementStateNeedData::IsNeedDataState() const
    {
        return true;
    }

    void StatementStateNeedData::SQLBindCol(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLBindCol");
    }

    void StatementStateNeedData::SQLBindParameter(SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT,
                                                  SQLSMALLINT, SQLULEN, SQLSMALLINT, SQLPOINTER,
                                                  SQLLEN, SQLLEN*)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLBindParameter");
    }

    StatementState* StatementStateNeedData::SQLCancel()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), NEED_DATA_LOG_NAMESPACE,
                                        NEED_DATA_LOG_CLASS, "SQLCancel");
        if (m_statement.IsInCancelableFunction())
        {
            // The running SQLParamData or SQLPutData decides the state; the
            // execution the last SQLParamData runs is stopped as SQLExecute's
            // is.
            return StatementState::SQLCancel();
        }
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if (nullptr != queryManager)
        {
            queryManager->CancelOperation(false);
        }
        return MakeNewLeaveNeedDataState();
    }

    StatementState* StatementStateNeedData::SQLCloseCursor()
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLCloseCursor");
    }

    StatementStateResult StatementStateNeedData::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT,
                                                                  SQLPOINTER, SQLSMALLINT,
                                                                  SQLSMALLINT*, SQLLEN*)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLColAttributeW");
    }

    void StatementStateNeedData::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT,
                                                 SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
                                                 SQLSMALLINT*, SQLSMALLINT*)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLDescribeColW");
    }

    StatementStateResult StatementStateNeedData::EndTransaction(SQLSMALLINT, bool)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "EndTransaction");
    }

    StatementStateResult StatementStateNeedData::SQLExecDirectW(SQLWCHAR*, SQLINTEGER)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLExecDirectW");
    }

    StatementStateResult StatementStateNeedData::SQLExecute()
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLExecute");
    }

    StatementStateResult StatementStateNeedData::SQLFetch()
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLFetch");
    }

    StatementStateResult StatementStateNeedData::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLFetchScroll");
    }

    StatementState* StatementStateNeedData::SQLFreeStmt(SQLUSMALLINT)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLFreeStmt");
    }

    StatementStateResult StatementStateNeedData::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER,
                                                            SQLLEN, SQLLEN*)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLGetData");
    }

    StatementStateResult StatementStateNeedData::SQLMoreResults()
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLMoreResults");
    }

    void StatementStateNeedData::SQLNumParams(SQLSMALLINT*)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLNumParams");
    }

    void StatementStateNeedData::SQLNumResultCols(SQLSMALLINT*)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLNumResultCols");
    }

    StatementStateResult StatementStateNeedData::SQLPrepareW(SQLWCHAR*, SQLINTEGER)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLPrepareW");
    }

    void StatementStateNeedData::SQLRowCount(SQLLEN*)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLRowCount");
    }

    void StatementStateNeedData::SQLSetCursorNameW(SQLWCHAR*, SQLSMALLINT)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLSetCursorNameW");
    }

    StatementStateResult StatementStateNeedData::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLSetPos");
    }

    void StatementStateNeedData::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER, SQLINTEGER)
    {
        if (Statement::IsSpecialAttrToSetOnStmt(in_attribute) && m_statement.GetPreparedBySQLPrepare())
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), NEED_DATA_LOG_NAMESPACE,
                                            NEED_DATA_LOG_CLASS, "SQLSetStmtAttrW");
            Refuse(DIAG_ATTR_CANT_BE_SET, L"AttrCantBeSetNow");
        }
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "SQLSetStmtAttrW");
    }

    StatementStateResult StatementStateNeedData::ExecuteCatalogFunction(
        CatalogFunctionId, const std::vector<Variant>&)
    {
        RefuseOutOfSequence(NEED_DATA_LOG_CLASS, "ExecuteCatalogFunction");
    }

    StatementState* StatementStateNeedData::MakeNewLeaveNeedDataState()
    {
        switch (m_needDataSource)
        {
            case NEED_DATA_SOURCE_EXEC_DIRECT:
                // A direct execution leaves no query behind.
                m_statement.ReplaceQueryManager(nullptr);
                return new StatementState1(m_statement);
            case NEED_DATA_SOURCE_EXECUTE:
                // Without its query the sequence has nothing to return to.
                RequireQueryManager();
                return MakePreparedState();
            case NEED_DATA_SOURCE_POSITIONED_S7:
                return new StatementState7(m_statement);
            case NEED_DATA_SOURCE_POSITIONED_S5:
                return new StatementState5(m_statement);
            case NEED_DATA_SOURCE_POSITIONED_S6:
                return new StatementState6(m_statement);
            default:
                VIREO_ASSERT_MSG(false, "Invalid need data source %d",
                                 static_cast<int>(m_needDataSource));
                return nullptr;
        }
    }

    bool StatementStateNeedData::NameNextParameter(QueryManager& in_queryManager,
                                                   SQLPOINTER* out_value,
                                                   StatementStateResult& out_result)
    {
        bool needMoreData = false;
        const SQLPOINTER token =
            StatementStateQueryServices::Get().GetNextNeedDataPtr(in_queryManager, needMoreData);
        if (!needMoreData)
        {
            return false;
        }
        if (nullptr != out_value)
        {
            *out_value = token;
        }
        out_result = { new StatementState9(m_statement, m_needDataSource), SQL_NEED_DATA };
        return true;
    }

    void StatementStateNeedData::PassPiece(SQLPOINTER in_data, SQLLEN in_length)
    {
        StatementStateQueryServices::Get().PutData(RequireQueryManager(), in_data, in_length);
    }

    StatementStateResult StatementStateNeedData::FailSequence(const char* in_class,
                                                              const char* in_function)
    {
        PostCurrentException(in_class, in_function);
        return AbandonSequence();
    }

    StatementStateResult StatementStateNeedData::AbandonSequence()
    {
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if (nullptr != queryManager)
        {
            try
            {
                // A SQLCancel of another thread may be reaching the same
                // execution under this lock.
                const CriticalSectionLock cancelLock(m_statement.GetCancelCriticalSection());
                StatementStateQueryServices::Get().CancelExecute(*queryManager, false);
            }
            catch (...)
            {
                // The sequence ends all the same; the failure is reported.
                PostCurrentException(NEED_DATA_LOG_CLASS, "CancelExecute");
            }
        }
        return { MakeNewLeaveNeedDataState(), SQL_ERROR };
    }
}
}

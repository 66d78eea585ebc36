#include "ODBC/SQLQueryManager.h"

#include "RUR/IQueryExecutor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    SQLQueryManager::SQLQueryManager(QueryExecutor::Mode in_mode, RUR::IDataEngine& in_dataEngine,
                                     const Support::vireo_wstring& in_sqlText, Statement& in_statement) :
        QueryManager(in_statement),
        m_executor(in_mode, in_dataEngine, in_sqlText, in_statement)
    {
    }

    SQLQueryManager::~SQLQueryManager()
    {
        try
        {
            CloseCursor();
        }
        catch (...)
        {
            Support::Impl::TraceCurrentException("~SQLQueryManager", __FILE__, __LINE__);
        }
    }

    void SQLQueryManager::NotifyDoneWithResults()
    {
        m_executor.GetRURQueryExecutor()->Reset();
    }

    RUR::IResult* SQLQueryManager::GetCurrentResult()
    {
        return m_executor.GetCurrentResult();
    }

    bool SQLQueryManager::MoveToNextResult()
    {
        if (HasCursor())
        {
            CloseCursor();
        }
        return m_executor.MoveToNextResult();
    }

    vireo_uint16 SQLQueryManager::GetNumParams()
    {
        return m_executor.GetRURQueryExecutor()->GetNumParams();
    }

    RUR::IColumns* SQLQueryManager::GetPrepareMetadata()
    {
        return m_executor.GetRURQueryExecutor()->GetPrepareMetadata();
    }

    void SQLQueryManager::DoCancelOperation(bool in_isFunctionRunning)
    {
        m_executor.CancelExecute(in_isFunctionRunning);
    }
}
}

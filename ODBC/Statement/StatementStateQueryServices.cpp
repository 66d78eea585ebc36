#include "ODBC/StatementStateQueryServices.h"

#include <atomic>

#include "ODBC/QueryManager.h"
#include "ODBC/SQLQueryManager.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        StatementStateQueryServices s_defaultServices;
        std::atomic<StatementStateQueryServices*> s_services{ nullptr };
    }

    StatementStateQueryServices::~StatementStateQueryServices()
    {
    }

    QueryManager* StatementStateQueryServices::CreateSQLQueryManager(
        QueryExecutor::Mode in_mode, RUR::IDataEngine& in_dataEngine, const vireo_wstring& in_sqlText,
        Statement& in_statement)
    {
        return new SQLQueryManager(in_mode, in_dataEngine, in_sqlText, in_statement);
    }

    void StatementStateQueryServices::ResetAndCheckExecuteErrors(QueryManager& in_queryManager)
    {
        in_queryManager.GetQueryExecutor().ResetAndCheckExecuteErrors();
    }

    SQLRETURN StatementStateQueryServices::Execute(QueryManager& in_queryManager)
    {
        return in_queryManager.GetQueryExecutor().Execute();
    }

    int StatementStateQueryServices::GetFirstResultType(QueryManager& in_queryManager)
    {
        return in_queryManager.GetQueryExecutor().GetFirstResultType();
    }

    SQLPOINTER StatementStateQueryServices::GetNextNeedDataPtr(QueryManager& in_queryManager,
                                                               bool& out_needMoreData)
    {
        return in_queryManager.GetQueryExecutor().GetNextNeedDataPtr(out_needMoreData);
    }

    void StatementStateQueryServices::PutData(QueryManager& in_queryManager, SQLPOINTER in_data,
                                              SQLLEN in_lengthOrIndicator)
    {
        in_queryManager.GetQueryExecutor().PutData(in_data, in_lengthOrIndicator);
    }

    SQLRETURN StatementStateQueryServices::CompleteExecution(QueryManager& in_queryManager)
    {
        return in_queryManager.GetQueryExecutor().CompleteExecution();
    }

    void StatementStateQueryServices::CancelExecute(QueryManager& in_queryManager,
                                                    bool in_isFunctionRunning)
    {
        in_queryManager.GetQueryExecutor().CancelExecute(in_isFunctionRunning);
    }

    StatementStateQueryServices& StatementStateQueryServices::Get()
    {
        StatementStateQueryServices* const services = s_services.load();
        return (nullptr == services) ? s_defaultServices : *services;
    }

    void StatementStateQueryServices::Set(StatementStateQueryServices* in_services)
    {
        s_services.store(in_services);
    }
}
}

#include "ODBC/StatementStateQueryServices.h"

#include <atomic>

#include "ODBC/QueryManager.h"
#include "Support/ErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Until the SQL query manager and its executor are linked in, a
        // query cannot be prepared or run: refused as an optional feature.
        [[noreturn]] void RefuseQueryExecution()
        {
            VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                       vireo_wstring(L"StmtOperationNotAvailable")));
        }

        StatementStateQueryServices s_defaultServices;
        std::atomic<StatementStateQueryServices*> s_services{ nullptr };
    }

    StatementStateQueryServices::~StatementStateQueryServices()
    {
    }

    QueryManager* StatementStateQueryServices::CreateSQLQueryManager(QueryExecutor::Mode,
                                                                     RUR::IDataEngine&,
                                                                     const vireo_wstring&,
                                                                     Statement&)
    {
        RefuseQueryExecution();
    }

    void StatementStateQueryServices::ResetAndCheckExecuteErrors(QueryManager&)
    {
        RefuseQueryExecution();
    }

    SQLRETURN StatementStateQueryServices::Execute(QueryManager&)
    {
        RefuseQueryExecution();
    }

    int StatementStateQueryServices::GetFirstResultType(QueryManager&)
    {
        RefuseQueryExecution();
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

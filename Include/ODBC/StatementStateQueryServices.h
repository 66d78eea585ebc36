#ifndef VIREO_ODBC_STATEMENTSTATEQUERYSERVICES_H
#define VIREO_ODBC_STATEMENTSTATEQUERYSERVICES_H

#include <sql.h>
#include <sqlext.h>

#include "ODBC/QueryExecutor.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IDataEngine;
}

namespace ODBC
{
    class QueryManager;
    class Statement;

    // The calls by which the statement states make and run SQL queries,
    // gathered behind one seam: the states depend on what these calls
    // answer, not on how the query executor reaches the data store, and unit
    // tests of the state machine replace them. Stateless; process-wide.
    class StatementStateQueryServices
    {
    public:
        virtual ~StatementStateQueryServices();

        // A new SQL query manager over the text, owned by the caller.
        virtual QueryManager* CreateSQLQueryManager(QueryExecutor::Mode in_mode,
                                                    RUR::IDataEngine& in_dataEngine,
                                                    const Support::vireo_wstring& in_sqlText,
                                                    Statement& in_statement);

        // The query manager's executor: a new execution, its binding
        // errors raised here.
        virtual void ResetAndCheckExecuteErrors(QueryManager& in_queryManager);

        virtual SQLRETURN Execute(QueryManager& in_queryManager);

        // 1 when the first result of the query is a result set.
        virtual int GetFirstResultType(QueryManager& in_queryManager);

        // Data at execution: the next parameter that needs data (its token),
        // one piece of it, the execution once all data is in, and the
        // abandonment of the execution.
        virtual SQLPOINTER GetNextNeedDataPtr(QueryManager& in_queryManager,
                                              bool& out_needMoreData);

        virtual void PutData(QueryManager& in_queryManager, SQLPOINTER in_data,
                             SQLLEN in_lengthOrIndicator);

        virtual SQLRETURN CompleteExecution(QueryManager& in_queryManager);

        virtual void CancelExecute(QueryManager& in_queryManager, bool in_isFunctionRunning);

        static StatementStateQueryServices& Get();

        // For tests: not owned; null restores the default.
        static void Set(StatementStateQueryServices* in_services);
    };
}
}

#endif

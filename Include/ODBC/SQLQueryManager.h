#ifndef VIREO_ODBC_SQLQUERYMANAGER_H
#define VIREO_ODBC_SQLQUERYMANAGER_H

#include "ODBC/QueryExecutor.h"
#include "ODBC/QueryManager.h"

namespace Vireo
{
namespace ODBC
{
    // The query of SQL text, over the query executor that prepared it.
    class SQLQueryManager : public QueryManager
    {
    public:
        // The executor prepares the text; when that throws, no manager
        // exists.
        SQLQueryManager(QueryExecutor::Mode in_mode, RUR::IDataEngine& in_dataEngine,
                        const Support::vireo_wstring& in_sqlText, Statement& in_statement);

        // Closes the cursor (resetting the IRD) before the executor goes.
        ~SQLQueryManager() override;

        QueryExecutor& GetQueryExecutor() override { return m_executor; }

        // The data store's executor is told (its Reset).
        void NotifyDoneWithResults() override;

        RUR::IResult* GetCurrentResult() override;

        // Closes an open cursor first.
        bool MoveToNextResult() override;

        vireo_uint16 GetNumParams() override;

        RUR::IColumns* GetPrepareMetadata() override;

    protected:
        void DoCancelOperation(bool in_isFunctionRunning) override;

    private:
        QueryExecutor m_executor;
    };
}
}

#endif

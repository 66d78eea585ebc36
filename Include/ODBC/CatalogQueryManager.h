#ifndef VIREO_ODBC_CATALOGQUERYMANAGER_H
#define VIREO_ODBC_CATALOGQUERYMANAGER_H

#include "ODBC/QueryManager.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace ODBC
{
    // The query of a catalog function: the one metadata result the data
    // engine built, owned alone. No executor, no parameters, no further
    // results. A cancel does nothing to it: what the data store asks of its
    // service for the function, it asks while the function runs, before
    // this exists, and a cancel reaches that work through the data store's
    // statement (RUR::IStatement::OnCancel).
    class CatalogQueryManager : public QueryManager
    {
    public:
        // Takes the result over (the holder is left empty).
        CatalogQueryManager(Support::AutoPtr<RUR::IResult>& io_result, Statement& in_statement);

        // Closes the cursor (resetting the IRD) before the result goes.
        ~CatalogQueryManager() override;

        // "NoQueryExecutor".
        QueryExecutor& GetQueryExecutor() override;

        RUR::IResult* GetCurrentResult() override;

        // Never asked of a catalog query.
        RUR::IColumns* GetPrepareMetadata() override;

    protected:
        void DoCancelOperation(bool in_isFunctionRunning) override;

    private:
        Support::AutoPtr<RUR::IResult> m_result;
    };
}
}

#endif

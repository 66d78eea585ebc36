/*
 * Serves a result that already exists when the manager is made, so there is no query to prepare,
 * execute or cancel, and the methods for those steps throw, assert or do nothing.
 */
#include "ODBC/CatalogQueryManager.h"

#include "ODBC/ODBCInternalException.h"
#include "RUR/IResult.h"
#include "Support/ErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    // Takes ownership of the result out of the caller's AutoPtr.
    CatalogQueryManager::CatalogQueryManager(AutoPtr<RUR::IResult>& io_result,
                                             Statement& in_statement) :
        QueryManager(in_statement),
        m_result(io_result.Relinquish())
    {
    }

    CatalogQueryManager::~CatalogQueryManager()
    {
        // The cursor is closed while m_result still exists, and a failure is traced and swallowed,
        // since an exception leaving a destructor would end the process.
        try
        {
            CloseCursor();
        }
        catch (...)
        {
            Impl::TraceCurrentException("~CatalogQueryManager", __FILE__, __LINE__);
        }
    }

    QueryExecutor& CatalogQueryManager::GetQueryExecutor()
    {
        VIREO_THROW(ODBCInternalException(vireo_wstring(L"NoQueryExecutor")));
    }

    RUR::IResult* CatalogQueryManager::GetCurrentResult()
    {
        return m_result.Get();
    }

    RUR::IColumns* CatalogQueryManager::GetPrepareMetadata()
    {
        VIREO_ASSERT_MSG(false, "%s", "Should never be called!");
        return nullptr;
    }

    void CatalogQueryManager::DoCancelOperation(bool /* in_isFunctionRunning */)
    {
    }
}
}

#include "ODBC/StatementState5.h"

#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    StatementState5::StatementState5(Statement& in_statement) :
        StatementStateCursor(in_statement, false)
    {
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if ((nullptr == queryManager) || (nullptr == queryManager->GetCurrentResult()))
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"NoAvailableResultSet")));
        }
        queryManager->InitializeCursor();
    }
}
}

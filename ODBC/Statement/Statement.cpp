#include "ODBC/Statement.h"

#include "ODBC/Connection.h"

namespace Vireo
{
namespace ODBC
{
    Statement::Statement(Connection* in_connection) : m_connection(in_connection)
    {
    }

    Statement::~Statement()
    {
    }

    Support::ILogger* Statement::GetLog() const
    {
        return m_connection->GetLog();
    }
}
}

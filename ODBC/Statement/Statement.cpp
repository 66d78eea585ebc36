#include "ODBC/Statement.h"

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
}
}

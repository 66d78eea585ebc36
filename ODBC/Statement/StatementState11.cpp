#include "ODBC/StatementState11.h"

namespace Vireo
{
namespace ODBC
{
    StatementState11::StatementState11(Statement& in_statement) :
        StatementStateAsync(in_statement)
    {
    }

    void StatementState11::SQLGetStmtAttrW(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*)
    {
        RefuseOutOfSequence("StatementState11", "SQLGetStmtAttrW");
    }
}
}

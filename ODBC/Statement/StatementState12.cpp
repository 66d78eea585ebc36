#include "ODBC/StatementState12.h"

namespace Vireo
{
namespace ODBC
{
    StatementState12::StatementState12(Statement& in_statement) :
        StatementStateAsync(in_statement)
    {
    }

    void StatementState12::SQLGetStmtAttrW(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*)
    {
        RefuseOutOfSequence("StatementState12", "SQLGetStmtAttrW");
    }
}
}

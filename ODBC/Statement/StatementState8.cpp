#include "ODBC/StatementState8.h"

namespace Vireo
{
namespace ODBC
{
    StatementState8::StatementState8(Statement& in_statement, NeedDataSource in_source) :
        StatementStateNeedData(in_statement, in_source)
    {
    }
}
}

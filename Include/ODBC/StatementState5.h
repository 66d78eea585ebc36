#ifndef VIREO_ODBC_STATEMENTSTATE5_H
#define VIREO_ODBC_STATEMENTSTATE5_H

#include "ODBC/StatementStateCursor.h"

namespace Vireo
{
namespace ODBC
{
    // S5: the cursor is open and nothing is fetched yet.
    class StatementState5 : public StatementStateCursor
    {
    public:
        // "NoAvailableResultSet" without a current result; opens the
        // cursor over it.
        explicit StatementState5(Statement& in_statement);
    };
}
}

#endif

#ifndef VIREO_ODBC_STATEMENTSTATE8_H
#define VIREO_ODBC_STATEMENTSTATE8_H

#include "ODBC/StatementStateNeedData.h"

namespace Vireo
{
namespace ODBC
{
    // S8: the execution needs data; SQLParamData has not been called yet.
    class StatementState8 : public StatementStateNeedData
    {
    public:
        StatementState8(Statement& in_statement, NeedDataSource in_source);
    };
}
}

#endif

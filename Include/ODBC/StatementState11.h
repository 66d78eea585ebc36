#ifndef VIREO_ODBC_STATEMENTSTATE11_H
#define VIREO_ODBC_STATEMENTSTATE11_H

#include "ODBC/StatementStateAsync.h"

namespace Vireo
{
namespace ODBC
{
    // S11: still executing. Never entered.
    class StatementState11 : public StatementStateAsync
    {
    public:
        explicit StatementState11(Statement& in_statement);

        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;
    };
}
}

#endif

#ifndef VIREO_ODBC_STATEMENTSTATE12_H
#define VIREO_ODBC_STATEMENTSTATE12_H

#include "ODBC/StatementStateAsync.h"

namespace Vireo
{
namespace ODBC
{
    // S12: an asynchronous execution was cancelled. Never entered.
    class StatementState12 : public StatementStateAsync
    {
    public:
        explicit StatementState12(Statement& in_statement);

        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;
    };
}
}

#endif

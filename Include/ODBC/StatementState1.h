#ifndef VIREO_ODBC_STATEMENTSTATE1_H
#define VIREO_ODBC_STATEMENTSTATE1_H

#include "ODBC/StatementStateAllocated.h"

namespace Vireo
{
namespace ODBC
{
    // S1: allocated, no query.
    class StatementState1 : public StatementStateAllocated
    {
    public:
        explicit StatementState1(Statement& in_statement);

        // S2 or S3 after a preparation; its errors are thrown.
        StatementStateResult SQLPrepareW(SQLWCHAR* in_statementText,
                                         SQLINTEGER in_textLength) override;
    };
}
}

#endif

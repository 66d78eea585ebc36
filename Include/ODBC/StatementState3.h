#ifndef VIREO_ODBC_STATEMENTSTATE3_H
#define VIREO_ODBC_STATEMENTSTATE3_H

#include "ODBC/StatementStatePrepared.h"

namespace Vireo
{
namespace ODBC
{
    // S3: prepared, a result set expected; the IRD already describes it.
    class StatementState3 : public StatementStatePrepared
    {
    public:
        explicit StatementState3(Statement& in_statement);

        StatementStateResult SQLColAttributeW(SQLUSMALLINT in_columnNumber,
                                              SQLUSMALLINT in_fieldIdentifier,
                                              SQLPOINTER out_characterAttribute,
                                              SQLSMALLINT in_bufferLength,
                                              SQLSMALLINT* out_stringLength,
                                              SQLLEN* out_numericAttribute) override;

        // S5 after success; errors of the execution are thrown and keep S3.
        StatementStateResult SQLExecute() override;
    };
}
}

#endif

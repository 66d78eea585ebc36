#ifndef VIREO_ODBC_STATEMENTSTATE2_H
#define VIREO_ODBC_STATEMENTSTATE2_H

#include "ODBC/StatementStatePrepared.h"

namespace Vireo
{
namespace ODBC
{
    // S2: prepared, no result set expected.
    class StatementState2 : public StatementStatePrepared
    {
    public:
        explicit StatementState2(Statement& in_statement);

        // Only SQL_DESC_COUNT.
        StatementStateResult SQLColAttributeW(SQLUSMALLINT in_columnNumber,
                                              SQLUSMALLINT in_fieldIdentifier,
                                              SQLPOINTER out_characterAttribute,
                                              SQLSMALLINT in_bufferLength,
                                              SQLSMALLINT* out_stringLength,
                                              SQLLEN* out_numericAttribute) override;

        // 07005: nothing to describe.
        void SQLDescribeColW(SQLUSMALLINT in_columnNumber, SQLWCHAR* out_columnName,
                             SQLSMALLINT in_bufferLength, SQLSMALLINT* out_nameLength,
                             SQLSMALLINT* out_dataType, SQLULEN* out_columnSize,
                             SQLSMALLINT* out_decimalDigits, SQLSMALLINT* out_nullable) override;

        // S4 after success; errors of the execution are thrown and keep S2.
        StatementStateResult SQLExecute() override;
    };
}
}

#endif

#ifndef VIREO_ODBC_STATEMENTSTATE10_H
#define VIREO_ODBC_STATEMENTSTATE10_H

#include "ODBC/StatementStateNeedData.h"

namespace Vireo
{
namespace ODBC
{
    // S10: the named parameter has data; more may follow.
    class StatementState10 : public StatementStateNeedData
    {
    public:
        StatementState10(Statement& in_statement, NeedDataSource in_source);

        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;

        StatementStateResult SQLParamData(SQLPOINTER* out_value) override;

        StatementStateResult SQLPutData(SQLPOINTER in_data, SQLLEN in_length) override;
    };
}
}

#endif

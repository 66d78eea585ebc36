#ifndef VIREO_ODBC_STATEMENTSTATE9_H
#define VIREO_ODBC_STATEMENTSTATE9_H

#include "ODBC/StatementStateNeedData.h"

namespace Vireo
{
namespace ODBC
{
    // S9: SQLParamData named a parameter, which must now get its data.
    class StatementState9 : public StatementStateNeedData
    {
    public:
        StatementState9(Statement& in_statement, NeedDataSource in_source);

        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;

        StatementStateResult SQLParamData(SQLPOINTER* out_value) override;

        StatementStateResult SQLPutData(SQLPOINTER in_data, SQLLEN in_length) override;
    };
}
}

#endif

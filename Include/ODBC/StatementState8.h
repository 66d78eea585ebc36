#ifndef VIREO_ODBC_STATEMENTSTATE8_H
#define VIREO_ODBC_STATEMENTSTATE8_H

#include "ODBC/StatementStateNeedData.h"

namespace Vireo
{
namespace ODBC
{
    // S8: the execution needs data; no parameter has been named yet.
    class StatementState8 : public StatementStateNeedData
    {
    public:
        StatementState8(Statement& in_statement, NeedDataSource in_source);

        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;

        StatementStateResult SQLParamData(SQLPOINTER* out_value) override;

        StatementStateResult SQLPutData(SQLPOINTER in_data, SQLLEN in_length) override;
    };
}
}

#endif

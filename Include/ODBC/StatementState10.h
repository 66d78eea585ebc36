#ifndef VIREO_ODBC_STATEMENTSTATE10_H
#define VIREO_ODBC_STATEMENTSTATE10_H

#include "ODBC/StatementStateNeedData.h"

namespace Vireo
{
namespace ODBC
{
    // S10: the named parameter has data; more may follow. A SQLParamData
    // that finds none left for an execution runs nothing: it makes the
    // execution due (IsExecutionDue), and the statement's next SQLParamData,
    // made once it holds the connection's execution lock, runs it.
    class StatementState10 : public StatementStateNeedData
    {
    public:
        StatementState10(Statement& in_statement, NeedDataSource in_source);

        bool IsExecutionDue() const override { return m_isExecutionDue; }

        void SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                             SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength) override;

        StatementStateResult SQLParamData(SQLPOINTER* out_value) override;

        StatementStateResult SQLPutData(SQLPOINTER in_data, SQLLEN in_length) override;

    private:
        bool m_isExecutionDue;
    };
}
}

#endif

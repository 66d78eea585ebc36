#include "ODBC/StatementState8.h"

#include "ODBC/Statement.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const S8_LOG_CLASS = "StatementState8";
    }

    StatementState8::StatementState8(Statement& in_statement, NeedDataSource in_source) :
        StatementStateNeedData(in_statement, in_source)
    {
    }

    void StatementState8::SQLGetStmtAttrW(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*)
    {
        RefuseOutOfSequence(S8_LOG_CLASS, "SQLGetStmtAttrW");
    }

    StatementStateResult StatementState8::SQLParamData(SQLPOINTER* out_value)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", S8_LOG_CLASS,
                                        "SQLParamData");
        try
        {
            StatementStateResult result = { nullptr, SQL_ERROR };
            const bool needMoreData = NameNextParameter(RequireQueryManager(), out_value, result);
            // An execution that needed data has at least one such parameter.
            VIREO_ASSERT_MSG(needMoreData, "needMoreData");
            return result;
        }
        catch (...)
        {
            return FailSequence(S8_LOG_CLASS, "SQLParamData");
        }
    }

    StatementStateResult StatementState8::SQLPutData(SQLPOINTER, SQLLEN)
    {
        RefuseOutOfSequence(S8_LOG_CLASS, "SQLPutData");
    }
}
}

#include "ODBC/StatementState9.h"

#include "ODBC/Statement.h"
#include "ODBC/StatementState10.h"
#include "Support/ILogger.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const S9_LOG_CLASS = "StatementState9";
    }

    StatementState9::StatementState9(Statement& in_statement, NeedDataSource in_source) :
        StatementStateNeedData(in_statement, in_source)
    {
    }

    void StatementState9::SQLGetStmtAttrW(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*)
    {
        RefuseOutOfSequence(S9_LOG_CLASS, "SQLGetStmtAttrW");
    }

    StatementStateResult StatementState9::SQLParamData(SQLPOINTER*)
    {
        // The named parameter has no data yet: the application goes on with
        // SQLPutData.
        RefuseOutOfSequence(S9_LOG_CLASS, "SQLParamData");
    }

    StatementStateResult StatementState9::SQLPutData(SQLPOINTER in_data, SQLLEN in_length)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", S9_LOG_CLASS,
                                        "SQLPutData");
        try
        {
            PassPiece(in_data, in_length);
            return { new StatementState10(m_statement, m_needDataSource), SQL_SUCCESS };
        }
        catch (...)
        {
            return FailSequence(S9_LOG_CLASS, "SQLPutData");
        }
    }
}
}

#include "ODBC/StatementState1.h"

#include "ODBC/Statement.h"
#include "Support/ILogger.h"

namespace Vireo
{
namespace ODBC
{
    StatementState1::StatementState1(Statement& in_statement) :
        StatementStateAllocated(in_statement)
    {
    }

    StatementStateResult StatementState1::SQLPrepareW(SQLWCHAR* in_statementText,
                                                      SQLINTEGER in_textLength)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", "StatementState1",
                                        "SQLPrepareW");
        const StatementStateResult prepared =
            StatementState::SQLPrepareW(in_statementText, in_textLength);
        if (SQL_ERROR == prepared.m_returnCode)
        {
            return prepared;
        }
        return { MakePreparedState(), SQL_SUCCESS };
    }
}
}

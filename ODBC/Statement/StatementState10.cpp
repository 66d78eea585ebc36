#include "ODBC/StatementState10.h"

#include "ODBC/AppDescriptor.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState6.h"
#include "ODBC/StatementState7.h"
#include "ODBC/StatementStateQueryServices.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const S10_LOG_CLASS = "StatementState10";
    }

    StatementState10::StatementState10(Statement& in_statement, NeedDataSource in_source) :
        StatementStateNeedData(in_statement, in_source),
        m_isExecutionDue(false)
    {
    }

    void StatementState10::SQLGetStmtAttrW(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*)
    {
        RefuseOutOfSequence(S10_LOG_CLASS, "SQLGetStmtAttrW");
    }

    StatementStateResult StatementState10::SQLParamData(SQLPOINTER* out_value)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", S10_LOG_CLASS,
                                        "SQLParamData");
        try
        {
            {
                // The descriptors may be shared with other statements. The
                // locks go before the sequence is abandoned: leaving takes
                // the cancel lock, which comes before them.
                CriticalSectionLock apdLock(m_statement.GetAPD()->GetCriticalSection());
                CriticalSectionLock ipdLock(m_statement.GetIPD()->GetCriticalSection());
                QueryManager* const queryManager = m_statement.GetQueryManager();
                VIREO_ASSERT_MSG(nullptr != queryManager, "executor");
                StatementStateResult result = { nullptr, SQL_ERROR };
                if (!m_isExecutionDue)
                {
                    if (NameNextParameter(*queryManager, out_value, result))
                    {
                        return result;
                    }
                    if ((NEED_DATA_SOURCE_EXEC_DIRECT == m_needDataSource) ||
                        (NEED_DATA_SOURCE_EXECUTE == m_needDataSource))
                    {
                        m_isExecutionDue = true;
                        return { nullptr, SQL_SUCCESS };
                    }
                }
                switch (m_needDataSource)
                {
                    case NEED_DATA_SOURCE_EXEC_DIRECT:
                    case NEED_DATA_SOURCE_EXECUTE:
                    {
                        m_statement.GetDiagManager().Clear();
                        const SQLRETURN code =
                            StatementStateQueryServices::Get().CompleteExecution(*queryManager);
                        if (SQL_ERROR == code)
                        {
                            break;
                        }
                        // The IRD and the diagnostic header describe this
                        // execution's result, as after any execution.
                        CompleteExecution(*queryManager, code);
                        if (IsResultSetCurrent())
                        {
                            return { new StatementState5(m_statement), code };
                        }
                        return { new StatementState4(m_statement), code };
                    }
                    case NEED_DATA_SOURCE_POSITIONED_S7:
                        return { new StatementState7(m_statement), SQL_SUCCESS };
                    case NEED_DATA_SOURCE_POSITIONED_S5:
                        return { new StatementState5(m_statement), SQL_SUCCESS };
                    case NEED_DATA_SOURCE_POSITIONED_S6:
                        return { new StatementState6(m_statement), SQL_SUCCESS };
                    default:
                        VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                         static_cast<long long>(m_needDataSource));
                }
            }
            // The execution failed; its records stay.
            return AbandonSequence();
        }
        catch (...)
        {
            return FailSequence(S10_LOG_CLASS, "SQLParamData");
        }
    }

    StatementStateResult StatementState10::SQLPutData(SQLPOINTER in_data, SQLLEN in_length)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), "Vireo::ODBC", S10_LOG_CLASS,
                                        "SQLPutData");
        try
        {
            PassPiece(in_data, in_length);
            return { nullptr, SQL_SUCCESS };
        }
        catch (...)
        {
            return FailSequence(S10_LOG_CLASS, "SQLPutData");
        }
    }
}
}

#include "ODBC/NonCancelableStatementSection.h"

#include "ODBC/Statement.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    NonCancelableStatementSection::NonCancelableStatementSection(Statement& in_statement) :
        m_statement(&in_statement)
    {
        // Held to the end, so SQLCancel waits for the call.
        m_statement->m_cancelCriticalSection.Enter();
        try
        {
            m_statement->ClearCancelBetweenCalls(false);
            m_statement->m_isInCancelableFunction = false;
        }
        catch (...)
        {
            const ErrorException error = ErrorException::GetCurrentExceptionAsErrorException(0);
            ERROR_LOG(m_statement->GetLog(), "Vireo::ODBC", "NonCancelableStatementSection",
                      "NonCancelableStatementSection", error);
            m_statement->m_cancelCriticalSection.Leave();
            throw;
        }
    }

    NonCancelableStatementSection::~NonCancelableStatementSection()
    {
        m_statement->m_cancelCriticalSection.Leave();
    }
}
}

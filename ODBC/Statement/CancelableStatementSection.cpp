#include "ODBC/CancelableStatementSection.h"

#include "ODBC/Statement.h"
#include "Support/CriticalSectionLock.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    CancelableStatementSection::CancelableStatementSection(Statement& in_statement) :
        m_statement(&in_statement)
    {
        CriticalSectionLock lock(m_statement->m_cancelCriticalSection);
        // A cancel between calls never cancels the next one; one that came
        // after this call returned SQL_STILL_EXECUTING does.
        m_statement->ClearCancelBetweenCalls(true);
        m_statement->m_isInCancelableFunction = true;
    }

    CancelableStatementSection::~CancelableStatementSection()
    {
        CriticalSectionLock lock(m_statement->m_cancelCriticalSection);
        m_statement->m_isInCancelableFunction = false;
    }
}
}

#include "ODBC/CancelableStatementSection.h"

#include "ODBC/Statement.h"
#include "RUR/IStatement.h"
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
        if (m_statement->m_isCanceled)
        {
            // A cancel between calls never cancels the next one.
            m_statement->m_rurStatement->ClearCancel();
            m_statement->m_isCanceled = false;
        }
        m_statement->m_isInCancelableFunction = true;
    }

    CancelableStatementSection::~CancelableStatementSection()
    {
        CriticalSectionLock lock(m_statement->m_cancelCriticalSection);
        m_statement->m_isInCancelableFunction = false;
    }
}
}

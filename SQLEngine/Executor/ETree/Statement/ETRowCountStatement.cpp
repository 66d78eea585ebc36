/*
 * Drives a statement without a row result through a batch of parameter sets. BeginExecution opens
 * the batch, ExecuteCurrentParamSet runs one set and counts it off, and EndExecution closes it;
 * m_state and m_paramSetsLeft guard that order, and the Do methods perform the work.
 */
#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const ROW_COUNT_STATEMENT_FILE = "Executor/ETree/Statement/ETRowCountStatement";
    }

    ETRowCountStatement::ETRowCountStatement() : m_state(NOT_EXECUTING), m_paramSetsLeft(0)
    {
    }

    ETRowCountStatement::~ETRowCountStatement()
    {
    }

    ETRowCountStatement* ETRowCountStatement::GetAsRowCountStatement()
    {
        return this;
    }

    void ETRowCountStatement::BeginExecution(vireo_uint32 in_numParamSets)
    {
        if (0 == in_numParamSets)
        {
            SE_THROW_INVALID_ARG(ROW_COUNT_STATEMENT_FILE);
        }
        m_paramSetsLeft = in_numParamSets;
        // Closes a batch that is still open, so DoBeginExecution is not entered twice without a
        // DoEndExecution between. With none open it does nothing.
        EndExecution();
        DoBeginExecution(in_numParamSets);
        // Reached only if DoBeginExecution succeeded; until then sets are refused.
        m_state = EXECUTING;
    }

    void ETRowCountStatement::ExecuteCurrentParamSet()
    {
        if ((EXECUTING != m_state) || (0 == m_paramSetsLeft))
        {
            SE_THROW_INVALID_OPR("ExecuteCurrentParamSet", ROW_COUNT_STATEMENT_FILE);
        }
        try
        {
            DoExecuteCurrentParamSet();
        }
        catch (...)
        {
            // The sets after a failed one run in a fresh execution.
            EndExecution();
            --m_paramSetsLeft;
            // If set two of three fails, the count goes from two to one and a new execution opens
            // for set three. A failing last set opens none.
            if (0 != m_paramSetsLeft)
            {
                BeginExecution(m_paramSetsLeft);
            }
            throw;
        }
        --m_paramSetsLeft;
    }

    void ETRowCountStatement::EndExecution()
    {
        if (EXECUTING == m_state)
        {
            // Changed first, so a throwing DoEndExecution is not repeated.
            m_state = NOT_EXECUTING;
            DoEndExecution();
        }
    }
}
}

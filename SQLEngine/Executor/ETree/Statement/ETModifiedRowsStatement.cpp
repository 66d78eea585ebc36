/*
 * Runs a row-returning statement over a batch of parameter sets and enforces where its rows may
 * appear. The call order is BeginExecution with the number of sets, ExecuteCurrentParamSet once
 * per set, then EndExecution; the Do methods they call carry out the work. m_state and
 * m_paramSetsLeft track the progress between calls. Without coalescing each set yields a result
 * and the end yields none; with it the sets yield null and the end yields the one result.
 */
#include "SQLEngine/Executor/ETree/Statement/ETModifiedRowsStatement.h"

#include "RUR/IResult.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const MODIFIED_ROWS_STATEMENT_FILE = "Executor/ETree/Statement/ETModifiedRowsStatement";
    }

    ETModifiedRowsStatement::ETModifiedRowsStatement(bool in_coalesceParameterSets) :
        m_coalesceParameterSets(in_coalesceParameterSets), m_state(NOT_EXECUTING), m_paramSetsLeft(0)
    {
    }

    ETModifiedRowsStatement::~ETModifiedRowsStatement()
    {
    }

    ETModifiedRowsStatement* ETModifiedRowsStatement::GetAsModifiedRowsStatement()
    {
        return this;
    }

    void ETModifiedRowsStatement::BeginExecution(vireo_uint32 in_numParamSets)
    {
        if (0 == in_numParamSets)
        {
            SE_THROW_INVALID_ARG(MODIFIED_ROWS_STATEMENT_FILE);
        }
        m_paramSetsLeft = in_numParamSets;
        // A batch left from an earlier execution ends here; nobody asked
        // for its rows.
        EndExecution();
        DoBeginExecution(in_numParamSets);
        // Set last, so that if DoBeginExecution throws, ExecuteCurrentParamSet is refused and
        // EndExecution has nothing to end.
        m_state = EXECUTING;
    }

    AutoPtr<RUR::IResult> ETModifiedRowsStatement::ExecuteCurrentParamSet()
    {
        // After the last successful set the state is still EXECUTING, and the zero count is what
        // refuses one call too many.
        if ((EXECUTING != m_state) || (0 == m_paramSetsLeft))
        {
            SE_THROW_INVALID_OPR("ExecuteCurrentParamSet", MODIFIED_ROWS_STATEMENT_FILE);
        }
        AutoPtr<RUR::IResult> result;
        try
        {
            result = DoExecuteCurrentParamSet();
            if (result.IsNull() != m_coalesceParameterSets)
            {
                // A store that broke the batch contract: the set fails.
                result.Reset(nullptr);
                VIREO_ASSERT_MSG(false, "%s", "result.IsNull() == m_coalesceParameterSets");
            }
        }
        catch (...)
        {
            // The sets after a failed one run in a fresh execution; the rows
            // of a coalesced batch so far are dropped with it.
            EndExecution();
            // With five sets and the third failing, three are left here, the count drops to two
            // and BeginExecution(2) prepares sets four and five. If the fifth fails, the count
            // reaches zero and nothing is restarted.
            --m_paramSetsLeft;
            if (0 != m_paramSetsLeft)
            {
                BeginExecution(m_paramSetsLeft);
            }
            throw;
        }
        --m_paramSetsLeft;
        return result;
    }

    AutoPtr<RUR::IResult> ETModifiedRowsStatement::EndExecution()
    {
        if (EXECUTING != m_state)
        {
            // A coalesced statement also gets null here when no execution is open, as after a
            // failure of its last set.
            return AutoPtr<RUR::IResult>();
        }
        // Cleared before the call, so a DoEndExecution that throws is not run again by a later
        // EndExecution.
        m_state = NOT_EXECUTING;
        AutoPtr<RUR::IResult> result = DoEndExecution();
        if (result.IsNull() == m_coalesceParameterSets)
        {
            result.Reset(nullptr);
            VIREO_ASSERT_MSG(false, "%s", "result.IsNull() != m_coalesceParameterSets");
        }
        return result;
    }
}
}

#ifndef VIREO_SQLENGINE_ETMODIFIEDROWSSTATEMENT_H
#define VIREO_SQLENGINE_ETMODIFIEDROWSSTATEMENT_H

#include <vector>

#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IResult;
}

namespace SQLEngine
{
    // The base of the data-changing statements that return the rows they
    // changed. Coalescing, one batch spans the execution and its rows come
    // back from EndExecution; otherwise every set has its own batch and
    // returns its own rows. A result factory materializes one once and runs
    // it for every parameter set: BeginExecution(n), ExecuteCurrentParamSet
    // per set, then EndExecution.
    class ETModifiedRowsStatement : public ETStatement
    {
    public:
        ~ETModifiedRowsStatement() override;

        ETModifiedRowsStatement* GetAsModifiedRowsStatement() override;

        // Ends an execution still running (its rows dropped), then starts
        // one for in_numParamSets sets; 0 raises SEInvalidArgumentException.
        void BeginExecution(vireo_uint32 in_numParamSets);

        // Runs the next set: its rows when not coalescing, else nothing.
        // Without an execution, or with no set left, it raises
        // SEInvalidOperationException "ExecuteCurrentParamSet". A set that
        // fails ends the execution (the rows of a coalesced batch so far are
        // dropped) and, when sets remain, begins a fresh one for them before
        // the error passes on.
        Support::AutoPtr<RUR::IResult> ExecuteCurrentParamSet();

        // The coalesced batch's rows when executing and coalescing; nothing
        // otherwise.
        Support::AutoPtr<RUR::IResult> EndExecution();

        bool IsCoalescing() const
        {
            return m_coalesceParameterSets;
        }

        // The target columns whose values the returned rows hold, in order.
        virtual std::vector<vireo_uint16> GetReturnedColumns() const = 0;

    protected:
        explicit ETModifiedRowsStatement(bool in_coalesceParameterSets);

        virtual void DoBeginExecution(vireo_uint32 in_numParamSets) = 0;
        virtual Support::AutoPtr<RUR::IResult> DoExecuteCurrentParamSet() = 0;
        virtual Support::AutoPtr<RUR::IResult> DoEndExecution() = 0;

    private:
        enum ExecutionState
        {
            NOT_EXECUTING = 0,
            EXECUTING = 1
        };

        ETModifiedRowsStatement(const ETModifiedRowsStatement&) = delete;
        ETModifiedRowsStatement& operator=(const ETModifiedRowsStatement&) = delete;

        const bool m_coalesceParameterSets;
        ExecutionState m_state;
        vireo_uint32 m_paramSetsLeft;
    };
}
}

#endif

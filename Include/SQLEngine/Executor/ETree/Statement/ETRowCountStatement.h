#ifndef VIREO_SQLENGINE_ETROWCOUNTSTATEMENT_H
#define VIREO_SQLENGINE_ETROWCOUNTSTATEMENT_H

#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the statements whose outcome is a row count (DDL and
    // plain DML). A result factory materializes one once and runs it for
    // every parameter set: BeginExecution(n), then per set
    // ExecuteCurrentParamSet and GetRowCount, then EndExecution.
    class ETRowCountStatement : public ETStatement
    {
    public:
        ~ETRowCountStatement() override;

        ETRowCountStatement* GetAsRowCountStatement() override;

        // True and the count when the set last run has one.
        virtual bool GetRowCount(vireo_uint64& out_rowCount) = 0;

        // Ends an execution still running, then starts one for
        // in_numParamSets sets; 0 raises SEInvalidArgumentException and
        // changes nothing.
        void BeginExecution(vireo_uint32 in_numParamSets);

        // Runs the next set. Without an execution, or with no set left, it
        // raises SEInvalidOperationException. A set that fails still counts:
        // the execution ends and, when sets remain, a fresh one begins for
        // them before the error passes on unchanged.
        void ExecuteCurrentParamSet();

        // Does nothing unless executing.
        void EndExecution();

    protected:
        ETRowCountStatement();

        virtual void DoBeginExecution(vireo_uint32 in_numParamSets) = 0;
        virtual void DoExecuteCurrentParamSet() = 0;
        virtual void DoEndExecution() = 0;

    private:
        enum ExecutionState
        {
            NOT_EXECUTING = 0,
            EXECUTING = 1
        };

        ETRowCountStatement(const ETRowCountStatement&) = delete;
        ETRowCountStatement& operator=(const ETRowCountStatement&) = delete;

        ExecutionState m_state;
        vireo_uint32 m_paramSetsLeft;
    };
}
}

#endif

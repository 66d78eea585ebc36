#ifndef VIREO_SQLENGINE_ETMODIFIEDROWSSTATEMENTWRAPPER_H
#define VIREO_SQLENGINE_ETMODIFIEDROWSSTATEMENTWRAPPER_H

#include <vector>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Statement/ETModifiedRowsStatement.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A data-changing operation T run as a statement that returns the rows
    // it changed: the operation works and hands the store's rows through.
    template <typename T>
    class ETModifiedRowsStatementWrapper : public ETModifiedRowsStatement, private T
    {
    public:
        // Ends a running execution first, its rows dropped; an error there
        // has nowhere to go.
        ~ETModifiedRowsStatementWrapper() override
        {
            try
            {
                EndExecution();
            }
            catch (...)
            {
            }
        }

        vireo_uint32 GetChildCount() const override
        {
            return T::GetChildCount();
        }

        ETNode* GetChild(vireo_uint32 in_index) override
        {
            return T::GetChild(in_index);
        }

        std::vector<vireo_uint16> GetReturnedColumns() const override
        {
            return m_requestedColumns;
        }

    protected:
        // The operation takes its owned parts out of the parameters, whose
        // requested columns and coalescing the statement shares.
        explicit ETModifiedRowsStatementWrapper(typename T::Params&& io_params) :
            ETModifiedRowsStatement(io_params.m_coalesceParameterSets),
            T(io_params),
            m_requestedColumns(io_params.m_requestedColumns)
        {
        }

        void DoBeginExecution(vireo_uint32 in_numParamSets) override
        {
            T::DoBeginExecution(in_numParamSets);
        }

        Support::AutoPtr<RUR::IResult> DoExecuteCurrentParamSet() override
        {
            return T::DoExecuteCurrentParamSet();
        }

        Support::AutoPtr<RUR::IResult> DoEndExecution() override
        {
            return T::DoEndExecution();
        }

    private:
        // The operation keeps its own copy privately; this one answers
        // GetReturnedColumns.
        const std::vector<vireo_uint16> m_requestedColumns;
    };
}
}

#endif

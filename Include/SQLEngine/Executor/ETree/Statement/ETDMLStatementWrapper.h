#ifndef VIREO_SQLENGINE_ETDMLSTATEMENTWRAPPER_H
#define VIREO_SQLENGINE_ETDMLSTATEMENTWRAPPER_H

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"
#include "Support/AutoPtr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    // A data-changing operation T run as a row-count statement: the
    // operation works, the statement reports how many rows the last set
    // changed. A row-count statement never asks for changed rows back, so
    // the operation must return none.
    template <typename T>
    class ETDMLStatementWrapper : public ETRowCountStatement, private T
    {
    public:
        // Ends a running execution first; an error there has nowhere to go.
        ~ETDMLStatementWrapper() override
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

        // Always a count.
        bool GetRowCount(vireo_uint64& out_rowCount) override
        {
            out_rowCount = T::GetRowCount();
            return true;
        }

    protected:
        // The operation takes its owned parts out of the parameters.
        explicit ETDMLStatementWrapper(typename T::Params&& io_params) : T(io_params)
        {
        }

        // For the final statement's accessors.
        const T& GetOperation() const
        {
            return *this;
        }

        void DoBeginExecution(vireo_uint32 in_numParamSets) override
        {
            T::DoBeginExecution(in_numParamSets);
        }

        void DoExecuteCurrentParamSet() override
        {
            const Support::AutoPtr<RUR::IResult> result = T::DoExecuteCurrentParamSet();
            VIREO_ASSERT(result.IsNull());
        }

        void DoEndExecution() override
        {
            const Support::AutoPtr<RUR::IResult> result = T::DoEndExecution();
            VIREO_ASSERT(result.IsNull());
        }
    };
}
}

#endif

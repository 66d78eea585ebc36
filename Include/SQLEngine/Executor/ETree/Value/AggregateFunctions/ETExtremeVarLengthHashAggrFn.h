#ifndef VIREO_SQLENGINE_ETEXTREMEVARLENGTHHASHAGGRFN_H
#define VIREO_SQLENGINE_ETEXTREMEVARLENGTHHASHAGGRFN_H

#include "RUR/ICollator.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace SQLEngine
{
    // MIN or MAX (the function ID chooses) over character or binary values
    // in variable-length states: each state refers to an allocation of the
    // store's allocator that is exactly as long as the held value. Character
    // values are ordered by a collator of the column's collation, binary ones
    // byte by byte over the common length and then the shorter first,
    // nothing trimmed. Among values the collator finds equal the greatest by
    // bytes is kept, on update and merge alike, so no road's row order shows
    // in the answer; equal bytes keep the held value on update and the right
    // one on a merge. The allocator keeps no bytes across Resize: every
    // address is fetched again after it.
    class ETExtremeVarLengthHashAggrFn : public ETHashAggregateFn
    {
    public:
        class ExtremeVarLengthAggrFnStateManager : public AggrFnStateManager
        {
        public:
            // The collator is borrowed (null: byte order) and must outlive
            // the manager.
            ExtremeVarLengthAggrFnStateManager(const Support::SqlTypeMetadata& in_metadata,
                                               SEAggrFunctionID in_aggregationType,
                                               const RUR::ICollator* in_collator);

            ~ExtremeVarLengthAggrFnStateManager() override;

            void ConstructState(void* io_state) override;

            // Frees the state's allocation; a null state aborts the process.
            void DestroyState(ETAllocator& in_allocator, void* io_state) noexcept override;

            // The winner's value moves into the result and the winning input
            // is spent (its allocation now the result's, or freed when the
            // allocators differ); the other input stays as it was.
            void MergeState(ETAllocator& in_leftAllocator, void* in_leftState, ETAllocator& in_rightAllocator,
                            void* in_rightState, ETAllocator& in_resultAllocator, void* io_resultState) override;

            void ResetState(ETAllocator& in_allocator, void* io_state) override;

            // The held bytes from the request's offset, at most its maximum
            // size; true while bytes remain. NULL without a value.
            bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                       void* in_state) override;

        private:
            SEAggrFunctionID m_aggregationType;
            const RUR::ICollator* m_collator;
        };

        class ExtremeVarLengthAggrFnStateUpdater : public AggrFnStateUpdater
        {
        public:
            ExtremeVarLengthAggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                               const Support::SqlTypeMetadata& in_metadata,
                                               SEAggrFunctionID in_aggregationType,
                                               const RUR::ICollator* in_collator);

            ~ExtremeVarLengthAggrFnStateUpdater() override;

            // A NULL argument, or a failing read, allocation or comparison,
            // leaves the state's fields as they were.
            void UpdateState(ETAllocator& in_allocator, void* io_state) override;

            // Folds a value the caller read into the state; a failing
            // allocation leaves the state's fields as they were.
            void FoldValue(ETAllocator& in_allocator, void* io_state, const void* in_value, vireo_uint32 in_length);

        private:
            SEAggrFunctionID m_aggregationType;
            const RUR::ICollator* m_collator;
        };

        ~ETExtremeVarLengthHashAggrFn() override;

        vireo_uint32 GetStateSize() const override;
        vireo_uint32 GetStateAlignment() const override;

        Support::AutoPtr<AggrFnStateManager> CreateStateManager() override;
        Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) override;

    protected:
        // Over the column's metadata, always with SE_SQ_ALL; the function ID
        // must be SE_FUNCT_MAX or SE_FUNCT_MIN. A null collator orders bytes.
        ETExtremeVarLengthHashAggrFn(SEAggrFunctionID in_functionID, const RUR::IColumn& in_column,
                                     Support::AutoPtr<RUR::ICollator> in_collator);

        // Null for binary data.
        Support::AutoPtr<RUR::ICollator> m_collator;
    };
}
}

#endif

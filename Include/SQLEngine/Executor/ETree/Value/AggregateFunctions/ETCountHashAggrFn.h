#ifndef VIREO_SQLENGINE_ETCOUNTHASHAGGRFN_H
#define VIREO_SQLENGINE_ETCOUNTHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"

namespace Vireo
{
namespace SQLEngine
{
    // COUNT in the hash design: SE_FUNCT_COUNT counts the rows whose operand
    // is not NULL, SE_FUNCT_COUNT_STAR every row. The count is an unsigned
    // 64-bit number delivered as 8 bytes (BIGINT), never NULL; an increment
    // or a merge beyond 2^64 - 1 raises std::runtime_error and leaves the
    // count as it was.
    template <SEAggrFunctionID in_kind>
    class ETCountHashAggrFn : public ETHashAggregateFn
    {
    public:
        // One group's count; its alignment is the platform's for a 64-bit
        // member (4 on i386).
        struct State
        {
            vireo_uint64 m_count;
        };

        class CountAggrFnStateManager : public AggrFnStateManager
        {
        public:
            explicit CountAggrFnStateManager(const Support::SqlTypeMetadata* in_metadata);

            ~CountAggrFnStateManager() override;

            void ConstructState(void* io_state) override;

            // Owns nothing; a null state aborts the process.
            void DestroyState(ETAllocator& in_allocator, void* io_state) noexcept override;

            // Left plus right; beyond 2^64 - 1 nothing is written.
            void MergeState(ETAllocator& in_leftAllocator, void* in_leftState, ETAllocator& in_rightAllocator,
                            void* in_rightState, ETAllocator& in_resultAllocator, void* io_resultState) override;

            void ResetState(ETAllocator& in_allocator, void* io_state) override;

            // The 8-byte count; the NULL mark is left as the caller set it.
            bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                       void* in_state) override;
        };

        class CountAggrFnStateUpdater : public AggrFnStateUpdater
        {
        public:
            // Without metadata (COUNT(*)) the request stays empty.
            CountAggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                    const Support::SqlTypeMetadata* in_metadata);

            ~CountAggrFnStateUpdater() override;

            // COUNT(*): the embedded NULL node, so that the wrapper always
            // has a child to open, close and show. It is a member: hold it
            // by raw pointer, never by SharedPtr.
            ETValueExpr* GetOperand() override;

            void UpdateState(ETAllocator& in_allocator, void* io_state) override;

        private:
            ETNull m_nullOperand;
        };

        // The operand's metadata for SE_FUNCT_COUNT, null for
        // SE_FUNCT_COUNT_STAR.
        ETCountHashAggrFn(const Support::SqlTypeMetadata* in_metadata, SEAggrFunctionID in_aggregationType,
                          SESetQuantifier in_quantifierType);

        ~ETCountHashAggrFn() override;

        // "ETCountHashAggrFn".
        Support::vireo_wstring GetLogString() const override;

        vireo_uint32 GetStateSize() const override;
        vireo_uint32 GetStateAlignment() const override;

        Support::AutoPtr<AggrFnStateManager> CreateStateManager() override;
        Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) override;
    };

    extern template class ETCountHashAggrFn<SE_FUNCT_COUNT>;
    extern template class ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>;
}
}

#endif

#ifndef VIREO_SQLENGINE_ETHASHAGGRFNWRAPPER_H
#define VIREO_SQLENGINE_ETHASHAGGRFNWRAPPER_H

#include <memory>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETExtremeCharAllocator.h"

namespace Vireo
{
namespace SQLEngine
{
    // The value node of a hash aggregate. Without groups it is driven as any
    // value node (Reset, Update per row, RetrieveData) over a state of its
    // own; with groups the hash-aggregation store reads its parts and keeps
    // one state per group, seeded from this wrapper's constructed state.
    class ETHashAggrFnWrapper : public ETValueExpr
    {
    public:
        // Takes the aggregate over; the operand is null for COUNT(*). A
        // function that makes no updater or no manager fails the assertion.
        ETHashAggrFnWrapper(Support::AutoPtr<ETHashAggregateFn> in_aggrFn, Support::SharedPtr<ETValueExpr> in_operand);

        ~ETHashAggrFnWrapper() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // 0 for COUNT(*), else 1.
        vireo_uint32 GetChildCount() const override;

        // 0: the operand; another index raises SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        // The aggregate's.
        Support::vireo_wstring GetLogString() const override;

        // The operand's; without an operand nothing to open, and open.
        void Open() override;
        bool IsOpen() const override;

        // Closes the operand, then empties the state.
        void Close() override;

        // Empties the state.
        void Reset() override;

        // The state's result.
        bool RetrieveData(Support::DataRequest& io_request) override;

        // Folds the operand's current value into the state.
        void Update() override;

        ETHashAggrFnWrapper* GetAsHashAggrFnWrapper() override;
        const ETHashAggrFnWrapper* GetAsHashAggrFnWrapper() const override;

        SESetQuantifier GetQuantifierType() const;
        SEAggrFunctionID GetAggregationType() const;

        // The parts the hash-aggregation store drives.
        ETHashAggregateFn& GetAggrFn() const
        {
            return *m_aggrFn;
        }

        ETHashAggregateFn::AggrFnStateManager& GetStateManager() const
        {
            return *m_stateManager;
        }

        ETHashAggregateFn::AggrFnStateUpdater& GetStateUpdater() const
        {
            return *m_stateUpdater;
        }

        // The constructed empty state, m_stateSize bytes.
        const unsigned char* GetState() const
        {
            return reinterpret_cast<const unsigned char*>(m_stateWords.get());
        }

        vireo_uint32 GetStateSize() const
        {
            return m_stateSize;
        }

    private:
        void ResetOwnState();

        Support::AutoPtr<ETHashAggregateFn> m_aggrFn;
        Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> m_stateManager;
        Support::AutoPtr<ETHashAggregateFn::AggrFnStateUpdater> m_stateUpdater;
        vireo_uint32 m_stateSize;
        // Allocated as unsigned 64-bit words, so that every state alignment
        // up to 8 holds.
        std::unique_ptr<vireo_uint64[]> m_stateWords;
        // The one state's further memory; destroyed first, then the state,
        // the updater, the manager and the aggregate (declaration order).
        ETExtremeCharAllocator m_allocator;
    };
}
}

#endif

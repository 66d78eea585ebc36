#ifndef VIREO_SQLENGINE_ETHASHAGGREGATEFN_H
#define VIREO_SQLENGINE_ETHASHAGGREGATEFN_H

#include <optional>

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETAllocator;
    class ETValueExpr;

    // A hash aggregate: it describes one aggregation state, a block of
    // GetStateSize() bytes at GetStateAlignment(), and makes the manager and
    // the updater that work on such states. It holds no state itself:
    // whoever drives it supplies the state bytes and the allocator. Owned
    // through AutoPtr; not a value expression.
    class ETHashAggregateFn : public ETNode
    {
    public:
        // The layout of a variable-length state: its value lives in an
        // allocation of the state's allocator, referred to by handle (0: no
        // value).
        struct VariableLengthState
        {
            vireo_uint64 m_handle;
            vireo_uint32 m_length;
        };

        // Initialises, resets, merges and reads states.
        class AggrFnStateManager
        {
        public:
            virtual ~AggrFnStateManager();

            virtual void ConstructState(void* io_state) = 0;
            virtual void DestroyState(ETAllocator& in_allocator, void* io_state) = 0;

            // The result may be the left state itself: read both inputs in
            // full before writing it.
            virtual void MergeState(ETAllocator& in_leftAllocator, void* in_leftState,
                                    ETAllocator& in_rightAllocator, void* in_rightState,
                                    ETAllocator& in_resultAllocator, void* io_resultState) = 0;

            virtual void ResetState(ETAllocator& in_allocator, void* io_state) = 0;

            // Writes the result into the request's value, or marks it NULL;
            // false: nothing more remains.
            virtual bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                               void* in_state) = 0;

        protected:
            // The operand's metadata; not owned, may be null.
            explicit AggrFnStateManager(const Support::SqlTypeMetadata* in_metadata);

            const Support::SqlTypeMetadata* m_metadata;
        };

        // Folds the operand's current value into a state.
        class AggrFnStateUpdater
        {
        public:
            virtual ~AggrFnStateUpdater();

            virtual void UpdateState(ETAllocator& in_allocator, void* io_state) = 0;

            // The node the updater reads from.
            virtual ETValueExpr* GetOperand();

            // The request the operand's value is read into; an updater
            // without metadata has none (assertion).
            Support::DataRequest& GetRequest();

        protected:
            // Steps 1 to 3 of every update: the operand's current value read
            // into the request, whose NULL mark is cleared first; false for
            // NULL, which leaves the state as it was.
            bool RetrieveOperandValue();

            // With metadata, the request gets a holder of its own copy and
            // asks for whole values.
            AggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                               const Support::SqlTypeMetadata* in_metadata);

            Support::SharedPtr<ETValueExpr> m_operand;
            const Support::SqlTypeMetadata* m_metadata;
            std::optional<Support::DataRequest> m_request;
        };

        ~ETHashAggregateFn() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // 0.
        vireo_uint32 GetChildCount() const override;

        // Always SEInvalidOperationException ("GetChild").
        ETNode* GetChild(vireo_uint32 in_index) override;

        virtual SESetQuantifier GetQuantifierType() const;
        virtual SEAggrFunctionID GetAggregationType() const;

        virtual vireo_uint32 GetStateSize() const = 0;
        virtual vireo_uint32 GetStateAlignment() const = 0;

        virtual Support::AutoPtr<AggrFnStateManager> CreateStateManager() = 0;
        virtual Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) = 0;

        // The operand's metadata; null for COUNT(*).
        const Support::SqlTypeMetadata* GetMetadata() const
        {
            return m_metadata;
        }

        // True when a state keeps further memory through its allocator.
        bool HasVarLengState() const
        {
            return m_hasVarLengState;
        }

    protected:
        // The metadata is not owned and must outlive the aggregate.
        ETHashAggregateFn(const Support::SqlTypeMetadata* in_metadata, SEAggrFunctionID in_aggregationType,
                          SESetQuantifier in_quantifierType, bool in_hasVarLengState);

        const Support::SqlTypeMetadata* m_metadata;
        SEAggrFunctionID m_aggregationType;
        SESetQuantifier m_quantifierType;
        bool m_hasVarLengState;
    };
}
}

#endif

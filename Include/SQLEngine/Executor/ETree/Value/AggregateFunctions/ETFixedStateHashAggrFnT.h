#ifndef VIREO_SQLENGINE_ETFIXEDSTATEHASHAGGRFNT_H
#define VIREO_SQLENGINE_ETFIXEDSTATEHASHAGGRFNT_H

#include <new>
#include <type_traits>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The body of the hash aggregates whose state is one fixed-size record
    // that owns nothing, so that the store copies, moves and spills it as
    // bytes: the aggregate, its manager and its updater, written once. What
    // a family computes is its fold F, a set of static members, the
    // metadata always the argument's:
    // - State: the record, trivially copyable, with Reset(); a State that
    //   is built from a vireo_int16 carries the argument's precision, which
    //   Reset keeps;
    // - Argument: the fixed-size type the argument's holder keeps;
    // - LogString(): the family's name in tree dumps;
    // - Fold(io_state, value, metadata): one non-NULL argument; a failing
    //   addition leaves the state as it was;
    // - Merge(left, right, io_result, metadata): io_result may be left
    //   itself, so both inputs are read before it is written;
    // - Deliver(io_request, state, metadata): the group's value, or NULL,
    //   into the request.
    // A state is aligned as its record. Members are instantiated in their
    // family's source.
    template <typename F>
    class ETFixedStateHashAggrFnT : public ETHashAggregateFn
    {
    public:
        typedef typename F::State State;
        typedef typename F::Argument Argument;

        static_assert(std::is_trivially_copyable<State>::value, "a state is copied as bytes");

        class StateManager : public AggrFnStateManager
        {
        public:
            explicit StateManager(const Support::SqlTypeMetadata& in_metadata) : AggrFnStateManager(&in_metadata)
            {
            }

            void ConstructState(void* io_state) override
            {
                VIREO_ASSERT(io_state);
                if constexpr (std::is_constructible<State, vireo_int16>::value)
                {
                    new (io_state) State(m_metadata->GetPrecision());
                }
                else
                {
                    new (io_state) State();
                }
            }

            // Owns nothing; a null state aborts the process.
            void DestroyState(ETAllocator&, void* io_state) noexcept override
            {
                VIREO_ABORT_ASSERT(io_state);
            }

            void MergeState(ETAllocator&, void* in_leftState, ETAllocator&, void* in_rightState, ETAllocator&,
                            void* io_resultState) override
            {
                VIREO_ASSERT(in_leftState);
                VIREO_ASSERT(in_rightState);
                VIREO_ASSERT(io_resultState);
                F::Merge(*static_cast<const State*>(in_leftState), *static_cast<const State*>(in_rightState),
                         *static_cast<State*>(io_resultState), *m_metadata);
            }

            void ResetState(ETAllocator&, void* io_state) override
            {
                VIREO_ASSERT(io_state);
                static_cast<State*>(io_state)->Reset();
            }

            bool RetrieveDataFromState(ETAllocator&, Support::DataRequest& io_dataRequest, void* in_state) override
            {
                VIREO_ASSERT(in_state);
                F::Deliver(io_dataRequest, *static_cast<const State*>(in_state), *m_metadata);
                return false;
            }
        };

        class StateUpdater : public AggrFnStateUpdater
        {
        public:
            // The argument must be neither character nor binary data: the
            // value is read through a pointer into its fixed-size holder,
            // taken once.
            StateUpdater(Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata) :
                AggrFnStateUpdater(in_operand, &in_metadata), m_data(nullptr)
            {
                VIREO_ASSERT(!in_metadata.IsCharacterOrBinaryType());
                m_data = static_cast<const Argument*>(GetRequest().GetSqlData()->GetBuffer());
            }

            // A NULL argument, or a failing read, leaves the state as it
            // was.
            void UpdateState(ETAllocator&, void* io_state) override
            {
                VIREO_ASSERT(io_state);
                if (RetrieveOperandValue())
                {
                    F::Fold(*static_cast<State*>(io_state), *m_data, *m_metadata);
                }
            }

        private:
            const Argument* m_data;
        };

        // The metadata is the argument's, neither character nor binary data;
        // it must outlive the aggregate. The kind and the quantifier are kept
        // as given.
        ETFixedStateHashAggrFnT(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_aggregationType,
                                SESetQuantifier in_quantifierType) :
            ETHashAggregateFn(&in_metadata, in_aggregationType, in_quantifierType, false)
        {
            VIREO_ASSERT(!in_metadata.IsCharacterOrBinaryType());
        }

        Support::vireo_wstring GetLogString() const override
        {
            return Support::vireo_wstring(F::LogString());
        }

        vireo_uint32 GetStateSize() const override
        {
            return static_cast<vireo_uint32>(sizeof(State));
        }

        vireo_uint32 GetStateAlignment() const override
        {
            return static_cast<vireo_uint32>(alignof(State));
        }

        Support::AutoPtr<AggrFnStateManager> CreateStateManager() override
        {
            return Support::AutoPtr<AggrFnStateManager>(new StateManager(*m_metadata));
        }

        Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) override
        {
            return Support::AutoPtr<AggrFnStateUpdater>(new StateUpdater(in_operand, *m_metadata));
        }
    };
}
}

#endif

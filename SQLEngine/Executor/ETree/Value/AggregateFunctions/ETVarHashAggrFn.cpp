/*
 * Computes variances per group for hash aggregation, with each group's partial result held in a
 * VarAggrFnState in memory the caller provides. The updater feeds operand values into a state, and
 * the manager constructs, merges, resets and reads it; both leave the mathematics to Arithmetic.
 * Sample and population variance share the same state contents and differ only when the result is
 * delivered, so partial states are built and merged alike for both.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarHashAggrFn.h"

#include <new>
#include <type_traits>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/Vireo.h"

namespace
{
    const char* const VAR_HASH_FILE = "Executor/ETree/Value/AggregateFunctions/ETVarHashAggrFn";
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETVarHashAggrFn<R, A>::VarAggrFnStateManager::VarAggrFnStateManager(const Support::SqlTypeMetadata& in_metadata,
                                                                         bool in_isPopulation) :
        AggrFnStateManager(&in_metadata), m_isPopulation(in_isPopulation)
    {
    }

    template <typename R, typename A>
    ETVarHashAggrFn<R, A>::VarAggrFnStateManager::~VarAggrFnStateManager()
    {
    }

    // Must run on the raw memory before any other call touches it, because the rest cast the
    // pointer straight to VarAggrFnState.
    template <typename R, typename A>
    void ETVarHashAggrFn<R, A>::VarAggrFnStateManager::ConstructState(void* io_state)
    {
        VIREO_ASSERT(io_state);
        new (io_state) VarAggrFnState();
    }

    // Nothing is destroyed, since a trivially copyable state also has a trivial destructor. The
    // caller remains the owner of the memory.
    template <typename R, typename A>
    void ETVarHashAggrFn<R, A>::VarAggrFnStateManager::DestroyState(ETAllocator&, void* io_state) noexcept
    {
        VIREO_ABORT_ASSERT(io_state);
    }

    template <typename R, typename A>
    void ETVarHashAggrFn<R, A>::VarAggrFnStateManager::MergeState(ETAllocator&, void* in_leftState, ETAllocator&,
                                                                   void* in_rightState, ETAllocator&,
                                                                   void* io_resultState)
    {
        VIREO_ASSERT(in_leftState);
        VIREO_ASSERT(in_rightState);
        VIREO_ASSERT(io_resultState);
        // The result may be the left state: the inputs are copied before it
        // is written.
        const VarAggrFnState left = *static_cast<const VarAggrFnState*>(in_leftState);
        const VarAggrFnState right = *static_cast<const VarAggrFnState*>(in_rightState);
        // Merge gets local copies as inputs, so it may write the result field by field even when
        // the result is one of the two input states.
        Arithmetic::Merge(left, right, *static_cast<VarAggrFnState*>(io_resultState));
    }

    template <typename R, typename A>
    void ETVarHashAggrFn<R, A>::VarAggrFnStateManager::ResetState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        static_cast<VarAggrFnState*>(io_state)->Reset();
    }

    // A group with no variance to deliver is reported through the NULL mark, not the return value,
    // which is false either way.
    template <typename R, typename A>
    bool ETVarHashAggrFn<R, A>::VarAggrFnStateManager::RetrieveDataFromState(ETAllocator&,
                                                                              Support::DataRequest& io_dataRequest,
                                                                              void* in_state)
    {
        VIREO_ASSERT(in_state);
        // Checked before Deliver writes to the request, so that a holder of another type than R is
        // met first.
        CheckAggrResultType<R>(io_dataRequest, *m_metadata, VAR_HASH_FILE, __LINE__);
        // The caller has cleared the NULL mark.
        if (!Arithmetic::Deliver(io_dataRequest, *static_cast<const VarAggrFnState*>(in_state), m_isPopulation))
        {
            io_dataRequest.GetSqlData()->SetNull(true);
        }
        return false;
    }

    // Takes no population flag, because adding a row is the same for both kinds of variance.
    template <typename R, typename A>
    ETVarHashAggrFn<R, A>::VarAggrFnStateUpdater::VarAggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                                                         const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateUpdater(in_operand, &in_metadata), m_inputValue(nullptr)
    {
        // Points into the operand request's own buffer, so each retrieval shows through
        // m_inputValue without a copy. The request must keep that buffer for the updater's
        // lifetime.
        m_inputValue = static_cast<const A*>(GetRequest().GetSqlData()->GetBuffer());
    }

    template <typename R, typename A>
    ETVarHashAggrFn<R, A>::VarAggrFnStateUpdater::~VarAggrFnStateUpdater()
    {
    }

    template <typename R, typename A>
    void ETVarHashAggrFn<R, A>::VarAggrFnStateUpdater::UpdateState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        // A row without an operand value is left out entirely: it changes neither the count nor
        // the spread. Add may read m_inputValue only after this call has returned true.
        if (!RetrieveOperandValue())
        {
            return;
        }
        Arithmetic::Add(*static_cast<VarAggrFnState*>(io_state), *m_inputValue);
    }

    template <typename R, typename A>
    ETVarHashAggrFn<R, A>::ETVarHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                           SEAggrFunctionID in_aggregationType, SESetQuantifier in_quantifierType,
                                           bool in_isPopulation) :
        ETHashAggregateFn(&in_metadata, in_aggregationType, in_quantifierType, false), m_isPopulation(in_isPopulation)
    {
    }

    template <typename R, typename A>
    ETVarHashAggrFn<R, A>::~ETVarHashAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETVarHashAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(m_isPopulation ? L"ETVarAggrFn - Population" : L"ETVarAggrFn - Sample");
    }

    // Callers reserve this many bytes for each state, so it has to follow the record itself;
    // sizeof keeps it right when a member is added.
    template <typename R, typename A>
    vireo_uint32 ETVarHashAggrFn<R, A>::GetStateSize() const
    {
        return static_cast<vireo_uint32>(sizeof(VarAggrFnState));
    }

    template <typename R, typename A>
    vireo_uint32 ETVarHashAggrFn<R, A>::GetStateAlignment() const
    {
        // The ABI alignment of the record (4 on i386 for a double member).
        return static_cast<vireo_uint32>(alignof(VarAggrFnState));
    }

    // The manager gets the population flag because it delivers the result, the one step where the
    // flag matters.
    template <typename R, typename A>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> ETVarHashAggrFn<R, A>::CreateStateManager()
    {
        return Support::AutoPtr<AggrFnStateManager>(new VarAggrFnStateManager(*m_metadata, m_isPopulation));
    }

    // The updater is bound to one operand, while the state is passed with each UpdateState call,
    // so a single updater can serve many groups.
    template <typename R, typename A>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateUpdater> ETVarHashAggrFn<R, A>::CreateStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand)
    {
        return Support::AutoPtr<AggrFnStateUpdater>(new VarAggrFnStateUpdater(in_operand, *m_metadata));
    }

// Each member with its nested manager and updater; the states are raw bytes.
#define VIREO_ET_VAR_HASH_AGGR_FN(in_r, in_a)                                                                      \
    template class ETVarHashAggrFn<in_r, in_a>;                                                                    \
    static_assert(std::is_trivially_copyable<ETVarHashAggrFn<in_r, in_a>::VarAggrFnState>::value,                 \
                  "a state is copied as bytes")

    // Instantiates the class for each type pair in the shared list and checks for each that its
    // state can be copied as bytes. A state member with its own copy constructor or destructor
    // would stop the build here.
    VIREO_ET_NUMBER_AGGR_MEMBERS(VIREO_ET_VAR_HASH_AGGR_FN);

#undef VIREO_ET_VAR_HASH_AGGR_FN
}
}

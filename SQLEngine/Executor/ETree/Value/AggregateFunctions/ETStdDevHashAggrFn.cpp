/*
 * Computes the standard deviation per group on top of the variance aggregate. States are kept and
 * merged as variance states, and the root is taken only when a result is read. That order matters,
 * because two deviations cannot be combined into the deviation of the joined groups. The
 * aggregate's part is to create the manager that adds this last step.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevHashAggrFn.h"

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevRoot.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETStdDevHashAggrFn<R, A>::StdDevAggrFnStateManager::StdDevAggrFnStateManager(
        const Support::SqlTypeMetadata& in_metadata, bool in_isPopulation) :
        VarAggrFnStateManager(in_metadata, in_isPopulation)
    {
    }

    template <typename R, typename A>
    ETStdDevHashAggrFn<R, A>::StdDevAggrFnStateManager::~StdDevAggrFnStateManager()
    {
    }

    // Lets the base write the variance into the request and then replaces it there by its root.
    // The state itself is not changed here. For the values 2 and 4 the sample variance is 2, and
    // the caller gets about 1.414.
    template <typename R, typename A>
    bool ETStdDevHashAggrFn<R, A>::StdDevAggrFnStateManager::RetrieveDataFromState(
        ETAllocator& in_allocator, Support::DataRequest& io_dataRequest, void* in_state)
    {
        VIREO_ASSERT(in_state);
        VarAggrFnStateManager::RetrieveDataFromState(in_allocator, io_dataRequest, in_state);
        Support::SqlData& data = *io_dataRequest.GetSqlData();
        // With a NULL result the buffer holds no variance to take a root of.
        if (data.IsNull())
        {
            return false;
        }
        // The buffer is read as a whole R, so the request's data must have been set up for that
        // result type. The scale comes from the same data's metadata.
        TakeStdDevRoot(*static_cast<R*>(data.GetBuffer()), data.GetMetadata()->GetScale());
        return false;
    }

    template <typename R, typename A>
    ETStdDevHashAggrFn<R, A>::ETStdDevHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                                 SEAggrFunctionID in_aggregationType,
                                                 SESetQuantifier in_quantifierType, bool in_isPopulation) :
        ETVarHashAggrFn<R, A>(in_metadata, in_aggregationType, in_quantifierType, in_isPopulation)
    {
    }

    template <typename R, typename A>
    ETStdDevHashAggrFn<R, A>::~ETStdDevHashAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETStdDevHashAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(this->m_isPopulation ? L"ETStdDevAggrFn - Population"
                                                           : L"ETStdDevtAggrFn - Sample");
    }

    // This override is what turns the variance aggregate into a standard deviation; the base's own
    // manager would deliver the variance unrooted.
    template <typename R, typename A>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> ETStdDevHashAggrFn<R, A>::CreateStateManager()
    {
        return Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager>(
            new StdDevAggrFnStateManager(*this->m_metadata, this->m_isPopulation));
    }

#define VIREO_ET_STDDEV_HASH_MEMBER(in_r, in_a) template class ETStdDevHashAggrFn<in_r, in_a>

    VIREO_ET_NUMBER_AGGR_MEMBERS(VIREO_ET_STDDEV_HASH_MEMBER);

#undef VIREO_ET_STDDEV_HASH_MEMBER
}
}

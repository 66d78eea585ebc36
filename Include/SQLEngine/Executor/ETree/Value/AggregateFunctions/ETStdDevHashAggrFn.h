#ifndef VIREO_SQLENGINE_ETSTDDEVHASHAGGRFN_H
#define VIREO_SQLENGINE_ETSTDDEVHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // STDDEV (sample) and STDDEV_POP without DISTINCT in the hash design: the
    // VAR aggregate of the same members, whose manager takes the root of the
    // variance it reads. State, updater, merge and NULL rules are VAR's, so
    // a STDDEV is exactly the root of the VAR over the same group. The 11
    // members are instantiated in the family's source.
    template <typename R, typename A>
    class ETStdDevHashAggrFn : public ETVarHashAggrFn<R, A>
    {
    public:
        typedef typename ETVarHashAggrFn<R, A>::VarAggrFnStateManager VarAggrFnStateManager;

        class StdDevAggrFnStateManager : public VarAggrFnStateManager
        {
        public:
            StdDevAggrFnStateManager(const Support::SqlTypeMetadata& in_metadata, bool in_isPopulation);

            ~StdDevAggrFnStateManager() override;

            // The root of the variance, or NULL as VAR gives it. An exact
            // root keeps at most 17 significant digits and is rounded to the
            // output's scale only where it has more fractional digits.
            bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                       void* in_state) override;
        };

        // The metadata is the argument's; it must outlive the aggregate.
        // in_isPopulation: STDDEV_POP rather than STDDEV.
        ETStdDevHashAggrFn(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_aggregationType,
                           SESetQuantifier in_quantifierType, bool in_isPopulation);

        ~ETStdDevHashAggrFn() override;

        // "ETStdDevAggrFn - Population" or "ETStdDevtAggrFn - Sample", the
        // latter spelled so because tree dumps compare it.
        Support::vireo_wstring GetLogString() const override;

        Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> CreateStateManager() override;
    };

#define VIREO_ET_STDDEV_HASH_EXTERN(in_r, in_a) extern template class ETStdDevHashAggrFn<in_r, in_a>

    VIREO_ET_NUMBER_AGGR_MEMBERS(VIREO_ET_STDDEV_HASH_EXTERN);

#undef VIREO_ET_STDDEV_HASH_EXTERN
}
}

#endif

/*
 * Specialises the general hash-aggregation store by overriding how a state is read back and how
 * data requests are created, and leaves the rest to ETHashAggWrapper.
 */
#ifndef VIREO_SQLENGINE_ETHASHAGGWRAPPERFIXEDLENGSTATE_H
#define VIREO_SQLENGINE_ETHASHAGGWRAPPERFIXEDLENGSTATE_H

#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapper.h"

namespace Vireo
{
namespace SQLEngine
{
    // The hash-aggregation store for aggregates whose states are fixed-size
    // bytes that own no memory.
    class ETHashAggWrapperFixedLengState : public ETHashAggWrapper
    {
    public:
        ETHashAggWrapperFixedLengState(vireo_uint32 in_groupingCount, vireo_uint32 in_aggregateCount,
                                     RUR::IColumns& in_columns, RURExtDataEngineContext& in_context,
                                     ETRelationalExpr& in_input, const std::vector<ETHashAggrFnWrapper*>& in_wrappers);

        ~ETHashAggWrapperFixedLengState() override;

    protected:
        // FillEntryValsForCurrRow is not overridden here, so entries are filled by the inherited
        // version, where the variable-length store has its own.
        bool RetrieveState(vireo_uint16 in_state, Support::DataRequest& io_request) override;
        void CreateDataRequests() override;
    };
}
}

#endif

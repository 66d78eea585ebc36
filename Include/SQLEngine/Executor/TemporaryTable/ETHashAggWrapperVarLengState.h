#ifndef VIREO_SQLENGINE_ETHASHAGGWRAPPERVARLENGSTATE_H
#define VIREO_SQLENGINE_ETHASHAGGWRAPPERVARLENGSTATE_H

#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapper.h"

namespace Vireo
{
namespace SQLEngine
{
    // The hash-aggregation store for a list with variable-length states
    // (MIN or MAX over character data): their values live in the store's
    // allocator, and the updaters of those aggregates read whole values.
    class ETHashAggWrapperVarLengState : public ETHashAggWrapper
    {
    public:
        ETHashAggWrapperVarLengState(vireo_uint32 in_groupingCount, vireo_uint32 in_aggregateCount,
                                     RUR::IColumns& in_columns, RURExtDataEngineContext& in_context,
                                     ETRelationalExpr& in_input, const std::vector<ETHashAggrFnWrapper*>& in_wrappers);

        ~ETHashAggWrapperVarLengState() override;

    protected:
        void FillEntryValsForCurrRow() override;
        bool RetrieveState(vireo_uint16 in_state, Support::DataRequest& io_request) override;
        void CreateDataRequests() override;
    };
}
}

#endif

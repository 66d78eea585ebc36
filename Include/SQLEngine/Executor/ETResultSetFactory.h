#ifndef VIREO_SQLENGINE_ETRESULTSETFACTORY_H
#define VIREO_SQLENGINE_ETRESULTSETFACTORY_H

#include "SQLEngine/Executor/ETResultFactory.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEQuery;
    class ETMaterializer;
    class ETQuery;
    class ETQueryResult;

    // The factory of a query: every parameter set is bound, optimized and
    // materialized afresh and its rows become one result set of the
    // execution's query result (one per set, or coalesced into one as
    // RUR_CONN_PARAM_ARRAY_SELECTS asks).
    class ETResultSetFactory : public ETResultFactory
    {
    public:
        // The query is the executor's and outlives the factory.
        ETResultSetFactory(AEQuery& in_aeQuery, RURExtExecutorContext& in_context, bool in_aggregateRowCounts,
                           bool in_aggregateResultSets);

        ~ETResultSetFactory() override;

        // The prepared query's result columns.
        Support::AutoPtr<RUR::IColumns> GetMetadataForPrepare() override;

        // The tree of the last parameter set; none yet raises
        // SEInvalidOperationException "GetETreeLog".
        Support::vireo_wstring GetETreeLog() override;

        // 0 sets raise SEInvalidArgumentException; another live execution
        // SEInvalidOperationException "Execution".
        Support::AutoPtr<ETResultFactory::Execution> Execute(vireo_uint32 in_numParamSets, bool in_bindingsChanged,
                                            RURExtExecutionContext& in_context) override;

        // The execution's query result; a null execution raises
        // SEInvalidOperationException "GetResults".
        Support::AutoPtr<RUR::IResults> GetResults(Support::AutoPtr<ETResultFactory::Execution> in_execution,
                                                   RUR::IParameterSetStatusSet& in_statuses) override;

    private:
        class Execution;

        ETResultSetFactory(const ETResultSetFactory&) = delete;
        ETResultSetFactory& operator=(const ETResultSetFactory&) = delete;

        // One parameter set, from binding to its result set in the
        // execution's query result.
        void ExecuteParameterSet(Execution& io_execution, vireo_uint32 in_paramSet,
                                 const std::vector<RUR::IParameterSource*>& in_inputs,
                                 const std::vector<RUR::IParameterSource*>& in_outputs, PushedData* in_pushedData);

        // The tree a set runs: the prepared query itself (reset) when it is
        // run directly, or once and without parameters; a clone, owned by
        // the caller, otherwise.
        AEQuery* ChooseTree(vireo_uint32 in_numParamSets);

        AEQuery& m_aeQuery;
        Support::SharedPtr<ETQuery> m_etQuery;
    };
}
}

#endif

#ifndef VIREO_SQLENGINE_ETPROCEDURERESULTFACTORY_H
#define VIREO_SQLENGINE_ETPROCEDURERESULTFACTORY_H

#include "SQLEngine/Executor/ETResultFactory.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEProcedureCall;
    class ETProcedureCall;

    // The results of a procedure call. Every parameter set gets its own
    // clone of the call, its own tree and its own run of the procedure. When
    // the procedure's current result in the algebraic tree is a result set,
    // each set gives one ETProcedureResult; otherwise one row-count result
    // holds every set's count (or their total).
    class ETProcedureResultFactory : public ETResultFactory
    {
    public:
        // The call is the prepared statement's and outlives the factory.
        ETProcedureResultFactory(AEProcedureCall& in_procedureCall, RURExtExecutorContext& in_context,
                                 bool in_aggregateRowCounts, bool in_aggregateResultSets);

        ~ETProcedureResultFactory() override;

        // The procedure's result-set columns; none when it gives a count.
        Support::AutoPtr<RUR::IColumns> GetMetadataForPrepare() override;

        // The tree of the last parameter set; none yet raises
        // SEInvalidOperationException "GetETreeLog".
        Support::vireo_wstring GetETreeLog() override;

        // 0 sets raise SEInvalidArgumentException.
        Support::AutoPtr<ETResultFactory::Execution> Execute(vireo_uint32 in_numParamSets, bool in_bindingsChanged,
                                                             RURExtExecutionContext& in_context) override;

        // The execution's results (a row count frozen first); a null
        // execution raises SEInvalidOperationException "GetResults".
        Support::AutoPtr<RUR::IResults> GetResults(Support::AutoPtr<ETResultFactory::Execution> in_execution,
                                                   RUR::IParameterSetStatusSet& in_statuses) override;

    private:
        class Execution;

        ETProcedureResultFactory(const ETProcedureResultFactory&) = delete;
        ETProcedureResultFactory& operator=(const ETProcedureResultFactory&) = delete;

        // Whether the algebraic procedure's current result is a result set.
        bool GivesResultSets() const;

        // One parameter set, from binding to its result.
        void ExecuteParameterSet(Execution& io_execution, vireo_uint32 in_paramSet,
                                 const std::vector<RUR::IParameterSource*>& in_inputs,
                                 const std::vector<RUR::IParameterSource*>& in_outputs, PushedData* in_pushedData);

        AEProcedureCall& m_procedureCall;
        Support::SharedPtr<ETProcedureCall> m_materializedProcedureCall;
    };
}
}

#endif

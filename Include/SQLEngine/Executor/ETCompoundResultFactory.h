#ifndef VIREO_SQLENGINE_ETCOMPOUNDRESULTFACTORY_H
#define VIREO_SQLENGINE_ETCOMPOUNDRESULTFACTORY_H

#include "SQLEngine/Executor/ETResultFactory.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    // A factory that runs one execution over several sub-factories and
    // hands their results over in sub-factory order. Running parameter sets
    // through it is not supported.
    class ETCompoundResultFactory : public ETResultFactory
    {
    public:
        // Takes the sub-factories over (io_factories is left empty); the
        // first gives the context and the aggregation flags. An empty list
        // fails the assertion.
        explicit ETCompoundResultFactory(Support::AutoVector<ETResultFactory>& io_factories);

        ~ETCompoundResultFactory() override;

        // The first sub-factory's.
        Support::AutoPtr<RUR::IColumns> GetMetadataForPrepare() override;

        // The sub-factories' logs, joined in order.
        Support::vireo_wstring GetETreeLog() override;

        // Executes every sub-factory; fewer than two executions raise
        // SEInvalidArgumentException.
        Support::AutoPtr<Execution> Execute(vireo_uint32 in_numParamSets, bool in_bindingsChanged,
                                            RURExtExecutionContext& in_context) override;

        ETCompoundResultFactory* GetAsCompoundFactory() override;

        // One collection of every sub-factory's results, in order.
        Support::AutoPtr<RUR::IResults> GetResults(Support::AutoPtr<Execution> in_execution,
                                                   RUR::IParameterSetStatusSet& in_statuses) override;

    private:
        class CompoundExecution;

        ETCompoundResultFactory(const ETCompoundResultFactory&) = delete;
        ETCompoundResultFactory& operator=(const ETCompoundResultFactory&) = delete;

        Support::AutoVector<ETResultFactory> m_factories;
    };
}
}

#endif

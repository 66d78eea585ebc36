#include "SQLEngine/Executor/ETCompoundResultFactory.h"

#include <algorithm>

#include "RUR/IColumns.h"
#include "RUR/IResults.h"
#include "SQLEngine/Executor/ETResults.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const COMPOUND_FACTORY_FILE = "Executor/ETCompoundResultFactory";

        ETResultFactory& FirstOf(const AutoVector<ETResultFactory>& in_factories)
        {
            VIREO_ASSERT_MSG(!in_factories.empty(), "%s", "!in_factories.empty()");
            return *in_factories.front();
        }
    }

    // The sub-executions, each of its own sub-factory, in order.
    class ETCompoundResultFactory::CompoundExecution : public ETResultFactory::Execution
    {
    public:
        CompoundExecution(ETCompoundResultFactory& in_factory, vireo_uint32 in_numParamSets,
                          RURExtExecutionContext& in_context, std::vector<AutoPtr<Execution>>& io_executions) :
            ETResultFactory::Execution(in_factory, in_numParamSets),
            m_executionContext(in_context),
            m_executions(std::move(io_executions)),
            m_states(m_executions.size(), 0),
            m_state(0)
        {
            if (m_executions.size() < 2)
            {
                SE_THROW_INVALID_ARG(COMPOUND_FACTORY_FILE);
            }
        }

        void ExecuteCurrentParameterSet(vireo_uint32, const std::vector<RUR::IParameterSource*>&,
                                        const std::vector<RUR::IParameterSource*>&, PushedData*) override
        {
            VIREO_ASSERT_MSG(false, "%s", "Not currently supported.");
        }

        void CacheResults(vireo_uint32)
        {
            VIREO_ASSERT_MSG(false, "%s", "TODO");
        }

        void ResetStates()
        {
            std::fill(m_states.begin(), m_states.end(), 0);
            m_state = 0;
        }

        RURExtExecutionContext& GetExecutionContext()
        {
            return m_executionContext;
        }

        std::vector<AutoPtr<Execution>>& GetExecutions()
        {
            return m_executions;
        }

    private:
        RURExtExecutionContext& m_executionContext;
        std::vector<AutoPtr<Execution>> m_executions;
        std::vector<vireo_uint32> m_states;
        vireo_uint32 m_state;
    };

    ETCompoundResultFactory::ETCompoundResultFactory(AutoVector<ETResultFactory>& io_factories) :
        ETResultFactory(FirstOf(io_factories).GetExecutorContext(), FirstOf(io_factories).AggregatesRowCounts(),
                        FirstOf(io_factories).AggregatesResultSets())
    {
        m_factories.swap(io_factories);
    }

    ETCompoundResultFactory::~ETCompoundResultFactory()
    {
    }

    AutoPtr<RUR::IColumns> ETCompoundResultFactory::GetMetadataForPrepare()
    {
        return m_factories.front()->GetMetadataForPrepare();
    }

    vireo_wstring ETCompoundResultFactory::GetETreeLog()
    {
        vireo_wstring log;
        for (ETResultFactory* factory : m_factories)
        {
            log += factory->GetETreeLog();
        }
        return log;
    }

    AutoPtr<ETResultFactory::Execution> ETCompoundResultFactory::Execute(vireo_uint32 in_numParamSets,
                                                                         bool in_bindingsChanged,
                                                                         RURExtExecutionContext& in_context)
    {
        std::vector<AutoPtr<Execution>> executions;
        for (ETResultFactory* factory : m_factories)
        {
            executions.push_back(factory->Execute(in_numParamSets, in_bindingsChanged, in_context));
        }
        return AutoPtr<Execution>(new CompoundExecution(*this, in_numParamSets, in_context, executions));
    }

    ETCompoundResultFactory* ETCompoundResultFactory::GetAsCompoundFactory()
    {
        return this;
    }

    AutoPtr<RUR::IResults> ETCompoundResultFactory::GetResults(AutoPtr<Execution> in_execution,
                                                               RUR::IParameterSetStatusSet& in_statuses)
    {
        VIREO_ASSERT_MSG(!in_execution.IsNull(), "%s", "!in_execution.IsNull()");
        std::vector<AutoPtr<Execution>>& executions =
            static_cast<CompoundExecution&>(*in_execution).GetExecutions();
        VIREO_ASSERT_MSG(executions.size() == m_factories.size(), "%s", "executions.size() == m_factories.size()");
        AutoPtr<ETResults> results(new ETResults());
        for (size_t i = 0; i < m_factories.size(); ++i)
        {
            results->AddResults(m_factories[i]->GetResults(std::move(executions[i]), in_statuses));
        }
        return AutoPtr<RUR::IResults>(results.Relinquish());
    }
}
}

#include "SQLEngine/Executor/ETResultSetFactory.h"

#include "RUR/IColumns.h"
#include "RUR/IResults.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEOptimizer/AEVireoOptimizer.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/Executor/ETQueryResult.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const RESULT_SET_FACTORY_FILE = "Executor/ETResultSetFactory";
    }

    // One execution of the query: its materializer, and the result sets of
    // its parameter sets until GetResults takes them.
    class ETResultSetFactory::Execution : public ETResultFactory::Execution
    {
    public:
        Execution(ETResultSetFactory& in_factory, vireo_uint32 in_numParamSets) :
            ETResultFactory::Execution(in_factory, in_numParamSets),
            m_materializer(in_factory.m_context.GetExecutor()->CreateMaterializer()),
            m_queryResult(new ETQueryResult(in_factory.m_aggregateResultSets))
        {
        }

        ~Execution() override
        {
            m_queryResult.Reset(nullptr);
            m_materializer.Reset(nullptr);
        }

        void ExecuteCurrentParameterSet(vireo_uint32 in_paramSet, const std::vector<RUR::IParameterSource*>& in_inputs,
                                        const std::vector<RUR::IParameterSource*>& in_outputs,
                                        PushedData* in_pushedData) override
        {
            static_cast<ETResultSetFactory&>(m_parentFactory)
                .ExecuteParameterSet(*this, in_paramSet, in_inputs, in_outputs, in_pushedData);
        }

        ETMaterializer& GetMaterializer()
        {
            return *m_materializer;
        }

        ETQueryResult& GetQueryResult()
        {
            return *m_queryResult;
        }

        AutoPtr<ETQueryResult> TakeQueryResult()
        {
            return std::move(m_queryResult);
        }

    private:
        AutoPtr<ETMaterializer> m_materializer;
        AutoPtr<ETQueryResult> m_queryResult;
    };

    ETResultSetFactory::ETResultSetFactory(AEQuery& in_aeQuery, RURExtExecutorContext& in_context,
                                           bool in_aggregateRowCounts, bool in_aggregateResultSets) :
        ETResultFactory(in_context, in_aggregateRowCounts, in_aggregateResultSets), m_aeQuery(in_aeQuery)
    {
    }

    ETResultSetFactory::~ETResultSetFactory()
    {
        m_etQuery = SharedPtr<ETQuery>();
    }

    AutoPtr<RUR::IColumns> ETResultSetFactory::GetMetadataForPrepare()
    {
        return AutoPtr<RUR::IColumns>(m_aeQuery.CreateResultSetColumns().Relinquish());
    }

    vireo_wstring ETResultSetFactory::GetETreeLog()
    {
        if (m_etQuery.IsNull())
        {
            SE_THROW_INVALID_OPR("GetETreeLog", RESULT_SET_FACTORY_FILE);
        }
        return ETTreeLog::DumpToString(m_etQuery.Get());
    }

    AutoPtr<ETResultFactory::Execution> ETResultSetFactory::Execute(vireo_uint32 in_numParamSets,
                                                                    bool in_bindingsChanged, RURExtExecutionContext&)
    {
        if (0 == in_numParamSets)
        {
            SE_THROW_INVALID_ARG(RESULT_SET_FACTORY_FILE);
        }
        // The first set binds a changed marker's new type, not only the
        // factory's first execution.
        NoteBindingChange(in_bindingsChanged);
        m_numParamSets = in_numParamSets;
        return AutoPtr<ETResultFactory::Execution>(new Execution(*this, in_numParamSets));
    }

    AutoPtr<RUR::IResults> ETResultSetFactory::GetResults(AutoPtr<ETResultFactory::Execution> in_execution,
                                                          RUR::IParameterSetStatusSet&)
    {
        if (in_execution.IsNull())
        {
            SE_THROW_INVALID_OPR("GetResults", RESULT_SET_FACTORY_FILE);
        }
        return AutoPtr<RUR::IResults>(
            static_cast<Execution&>(*in_execution).TakeQueryResult().Relinquish());
    }

    AEQuery* ETResultSetFactory::ChooseTree(vireo_uint32 in_numParamSets)
    {
        if (IsDirectExecute() || (!HasParameters() && (in_numParamSets < 2)))
        {
            m_aeQuery.Reset();
            return &m_aeQuery;
        }
        return m_aeQuery.Clone();
    }

    void ETResultSetFactory::ExecuteParameterSet(Execution& io_execution, vireo_uint32 in_paramSet,
                                                 const std::vector<RUR::IParameterSource*>& in_inputs,
                                                 const std::vector<RUR::IParameterSource*>& in_outputs,
                                                 PushedData* in_pushedData)
    {
        VIREO_ASSERT_MSG(0 != in_paramSet, "%s", "in_currentParameterSet");
        UpdateParameters(in_inputs, in_outputs, in_pushedData, !m_hasExecuted, m_hasExecuted, m_aeQuery);

        AEQuery* tree = ChooseTree(io_execution.GetNumParamSets());
        const bool ownsTree = (tree != &m_aeQuery);
        // Until the result set takes it over, a failure deletes the clone.
        AutoPtr<AEQuery> clone(ownsTree ? tree : nullptr);
        SetDataNeededAll(tree);
        AEVireoOptimizer(m_context, 1).Optimize(tree);
        tree->Validate();
        SetDataNeededAll(tree);
        SharedPtr<ETStatement> statement = io_execution.GetMaterializer().Materialize(tree);
        SharedPtr<ETQuery> etQuery(statement->GetAsQuery());
        LogETree(etQuery.Get());

        clone.Relinquish();
        AutoPtr<ETResultSet> resultSet(
            new ETResultSet(tree, ownsTree, etQuery, &m_context.GetDataEngineContext()->GetRowWarnings()));
        io_execution.GetQueryResult().AddResult(std::move(resultSet), in_paramSet);
        // Taken only now: a set that failed leaves the previous tree, never
        // one over a clone already deleted.
        m_etQuery = etQuery;
        m_hasExecuted = true;
    }
}
}

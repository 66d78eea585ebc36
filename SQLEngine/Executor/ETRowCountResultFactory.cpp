#include "SQLEngine/Executor/ETRowCountResultFactory.h"

#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IResults.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/Executor/ETRowCountResult.h"
#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETRowCountStatement* ETETreeReusingTraits<ETRowCountResultFactory>::Take(ETStatement& in_statement)
    {
        return in_statement.GetAsRowCountStatement();
    }

    // One execution: the counts of its parameter sets, until GetResults
    // takes them.
    class ETRowCountResultFactory::Execution : public ETETreeReusingResultFactory<ETRowCountResultFactory>::Execution
    {
    public:
        Execution(ETRowCountResultFactory& in_factory, RURExtExecutionContext& in_context,
                  vireo_uint32 in_numParamSets, const RUR::ExecutedSQLInfo& in_info) :
            ETETreeReusingResultFactory<ETRowCountResultFactory>::Execution(in_factory, in_context, in_numParamSets),
            m_results(new ETRowCountResult(in_numParamSets, in_factory.m_aggregateRowCounts, in_info))
        {
        }

        ~Execution() override
        {
        }

        AutoPtr<ETRowCountResult> TakeResults()
        {
            return std::move(m_results);
        }

        ETRowCountResult& GetResults()
        {
            VIREO_ASSERT_MSG(!m_results.IsNull(), "%s", "!m_results.IsNull()");
            return *m_results;
        }

    protected:
        void DoBeginExecution() override
        {
            GetParentFactory().m_materializedStmt->BeginExecution(m_numParamSets);
        }

        void DoExecuteCurrentParameterSet(vireo_uint32 in_index) override
        {
            ETRowCountStatement& statement = *GetParentFactory().m_materializedStmt;
            statement.ExecuteCurrentParamSet();
            ETRowCountResult& results = GetResults();
            vireo_uint64 rowCount = 0;
            const bool hasRowCount = statement.GetRowCount(rowCount);
            results.AddRowCount(in_index, rowCount, hasRowCount);
        }

    private:
        AutoPtr<ETRowCountResult> m_results;
    };

    ETRowCountResultFactory::ETRowCountResultFactory(AERowCountStatement& in_statement,
                                                     RURExtExecutorContext& in_context, bool in_aggregateRowCounts,
                                                     bool in_aggregateResultSets) :
        ETETreeReusingResultFactory<ETRowCountResultFactory>(in_statement, in_context, in_aggregateRowCounts,
                                                             in_aggregateResultSets)
    {
    }

    ETRowCountResultFactory::~ETRowCountResultFactory()
    {
    }

    AutoPtr<ETETreeReusingResultFactory<ETRowCountResultFactory>::Execution> ETRowCountResultFactory::DoExecute(
        vireo_uint32 in_numParamSets, RURExtExecutionContext& in_context)
    {
        return AutoPtr<ETETreeReusingResultFactory<ETRowCountResultFactory>::Execution>(
            new Execution(*this, in_context, in_numParamSets, m_aeStatement.GetExecutedSQLInfo()));
    }

    void ETRowCountResultFactory::DoEndExecution(ETETreeReusingResultFactory<ETRowCountResultFactory>::Execution&)
    {
        VIREO_ASSERT_MSG(!m_materializedStmt.IsNull(), "%s", "!m_materializedStmt.IsNull()");
        m_materializedStmt->EndExecution();
    }

    AutoPtr<RUR::IResults> ETRowCountResultFactory::GetResults(AutoPtr<ETResultFactory::Execution> in_execution,
                                                               RUR::IParameterSetStatusSet& in_statuses)
    {
        VIREO_ASSERT_MSG(!in_execution.IsNull(), "%s", "!in_execution.IsNull()");
        Execution& execution = static_cast<Execution&>(*in_execution);
        execution.EndExecution();
        ETRowCountResult& results = execution.GetResults();
        for (vireo_uint32 paramSet = in_statuses.GetStatusSetCount(); paramSet >= 1; --paramSet)
        {
            if (RUR::RUR_PARAMSET_ERROR == in_statuses.GetStatus(paramSet))
            {
                results.EraseRowCount(paramSet - 1);
            }
        }
        results.Freeze();
        return AutoPtr<RUR::IResults>(execution.TakeResults().Relinquish());
    }
}
}

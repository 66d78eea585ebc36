#include "SQLEngine/Executor/ETModifiedRowsResultFactory.h"

#include <vector>

#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURColumnsView.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/Executor/ETModifiedRowsResult.h"
#include "SQLEngine/Executor/ETree/Statement/ETModifiedRowsStatement.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETModifiedRowsStatement* ETETreeReusingTraits<ETModifiedRowsResultFactory>::Take(ETStatement& in_statement)
    {
        return in_statement.GetAsModifiedRowsStatement();
    }

    // One execution: a slot per parameter set for its row set, or the one
    // slot of the coalesced batch, until GetResults takes them.
    class ETModifiedRowsResultFactory::Execution :
        public ETETreeReusingResultFactory<ETModifiedRowsResultFactory>::Execution
    {
    public:
        Execution(ETModifiedRowsResultFactory& in_factory, RURExtExecutionContext& in_context,
                  vireo_uint32 in_numParamSets) :
            ETETreeReusingResultFactory<ETModifiedRowsResultFactory>::Execution(in_factory, in_context,
                                                                                in_numParamSets),
            m_resultVector(in_factory.m_aggregateResultSets ? 1 : in_numParamSets)
        {
        }

        // Ends the execution before the row sets still held go.
        ~Execution() override
        {
            try
            {
                EndExecution();
            }
            catch (...)
            {
                VIREO_TRACE(1, "%s", "Exception");
            }
        }

        std::vector<AutoPtr<RUR::IResult>> m_resultVector;

    protected:
        void DoBeginExecution() override
        {
            VIREO_ASSERT_MSG(!GetParentFactory().m_materializedStmt.IsNull(), "%s",
                             "!GetParentFactory().m_materializedStmt.IsNull()");
            GetParentFactory().m_materializedStmt->BeginExecution(m_numParamSets);
        }

        void DoExecuteCurrentParameterSet(vireo_uint32 in_parameterSet) override
        {
            VIREO_ASSERT_MSG(!GetParentFactory().m_materializedStmt.IsNull(), "%s",
                             "!GetParentFactory().m_materializedStmt.IsNull()");
            AutoPtr<RUR::IResult> result = GetParentFactory().m_materializedStmt->ExecuteCurrentParamSet();
            if (GetParentFactory().m_aggregateResultSets)
            {
                VIREO_ASSERT_MSG(result.IsNull(), "%s", "result.IsNull()");
                return;
            }
            VIREO_ASSERT_MSG(!result.IsNull(), "%s", "!result.IsNull()");
            VIREO_ASSERT_MSG(m_resultVector.size() > in_parameterSet, "%s", "m_resultVector.size() > in_parameterSet");
            VIREO_ASSERT_MSG(m_resultVector[in_parameterSet].IsNull(), "%s", "!m_resultVector[in_parameterSet]");
            m_resultVector[in_parameterSet] = std::move(result);
        }
    };

    ETModifiedRowsResultFactory::ETModifiedRowsResultFactory(AEModifiedRows& in_statement,
                                                             RURExtExecutorContext& in_context,
                                                             bool in_aggregateRowCounts, bool in_aggregateResultSets) :
        ETETreeReusingResultFactory<ETModifiedRowsResultFactory>(in_statement, in_context, in_aggregateRowCounts,
                                                                 in_aggregateResultSets)
    {
    }

    ETModifiedRowsResultFactory::~ETModifiedRowsResultFactory()
    {
    }

    AutoPtr<RUR::IColumns> ETModifiedRowsResultFactory::GetMetadataForPrepare()
    {
        AEValueList& returned = *m_aeStatement.GetLeftOperand();
        RUR::IColumns& tableColumns = *m_aeStatement.GetTargetTable()->GetSelectColumns();
        return AutoPtr<RUR::IColumns>(
            new RUR::RURColumnsView(AEModifiedRows::ColumnsToIndices(returned), tableColumns));
    }

    AutoPtr<ETETreeReusingResultFactory<ETModifiedRowsResultFactory>::Execution>
    ETModifiedRowsResultFactory::DoExecute(vireo_uint32 in_numParamSets, RURExtExecutionContext& in_context)
    {
        return AutoPtr<ETETreeReusingResultFactory<ETModifiedRowsResultFactory>::Execution>(
            new Execution(*this, in_context, in_numParamSets));
    }

    void ETModifiedRowsResultFactory::DoEndExecution(
        ETETreeReusingResultFactory<ETModifiedRowsResultFactory>::Execution& in_execution)
    {
        VIREO_ASSERT_MSG(!m_materializedStmt.IsNull(), "%s", "!m_materializedStmt.IsNull()");
        Execution& execution = static_cast<Execution&>(in_execution);
        AutoPtr<RUR::IResult> result = m_materializedStmt->EndExecution();
        if (m_aggregateResultSets)
        {
            VIREO_ASSERT_MSG(execution.m_resultVector[0].IsNull(), "%s", "!execution.m_resultVector[0]");
            execution.m_resultVector[0] = std::move(result);
            return;
        }
        VIREO_ASSERT_MSG(result.IsNull(), "%s", "result.IsNull()");
    }

    AutoPtr<RUR::IResults> ETModifiedRowsResultFactory::GetResults(AutoPtr<ETResultFactory::Execution> in_execution,
                                                                   RUR::IParameterSetStatusSet& in_statuses)
    {
        VIREO_ASSERT_MSG(!in_execution.IsNull(), "%s", "!in_execution.IsNull()");
        Execution& execution = static_cast<Execution&>(*in_execution);
        execution.EndExecution();
        AutoPtr<ETModifiedRowsResult> results(new ETModifiedRowsResult(m_aeStatement.GetTargetTable()));
        std::vector<AutoPtr<RUR::IResult>>& resultVec = execution.m_resultVector;
        if (m_aggregateResultSets)
        {
            VIREO_ASSERT_MSG(1 == resultVec.size(), "%s", "resultVec.size() == 1");
            if (!resultVec[0].IsNull())
            {
                results->AddResult(std::move(resultVec[0]), 0);
            }
            return AutoPtr<RUR::IResults>(results.Relinquish());
        }
        VIREO_ASSERT_MSG(resultVec.size() == in_statuses.GetStatusSetCount(), "%s",
                         "resultVec.size() == in_parameterSetStatusSet.GetStatusSetCount()");
        for (vireo_uint32 i = 1; i <= resultVec.size(); ++i)
        {
            const RUR::RURParamSetStatus status = in_statuses.GetStatus(i);
            if ((RUR::RUR_PARAMSET_SUCCESS == status) || (RUR::RUR_PARAMSET_SUCCESS_WITH_INFO == status))
            {
                VIREO_ASSERT_MSG(!resultVec[i - 1].IsNull(), "%s", "resultVec[i - 1]");
                results->AddResult(std::move(resultVec[i - 1]), i);
            }
        }
        return AutoPtr<RUR::IResults>(results.Relinquish());
    }
}
}

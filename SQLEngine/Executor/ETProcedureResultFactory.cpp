#include "SQLEngine/Executor/ETProcedureResultFactory.h"

#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/RURResults.h"
#include "SQLEngine/AEOptimizer/AEVireoOptimizer.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/Executor/ETProcedureResult.h"
#include "SQLEngine/Executor/ETRowCountResult.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Relational/ETProcedure.h"
#include "SQLEngine/Executor/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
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
        const char* const PROCEDURE_FACTORY_FILE = "Executor/ETProcedureResultFactory";
    }

    // One execution: its materializer and the results of its parameter sets
    // (a result list, or one row-count result) until GetResults takes them.
    class ETProcedureResultFactory::Execution : public ETResultFactory::Execution
    {
    public:
        Execution(ETProcedureResultFactory& in_factory, vireo_uint32 in_numParamSets) :
            ETResultFactory::Execution(in_factory, in_numParamSets),
            m_materializer(in_factory.m_context.GetExecutor()->CreateMaterializer()),
            m_isRowCountMode(!in_factory.GivesResultSets())
        {
            if (m_isRowCountMode)
            {
                m_rowCounts.Reset(new ETRowCountResult(in_numParamSets, in_factory.m_aggregateRowCounts,
                                                       in_factory.m_procedureCall.GetExecutedSQLInfo()));
            }
            else
            {
                m_resultSets.Reset(new RUR::RURResults(in_numParamSets));
            }
        }

        ~Execution() override
        {
            m_resultSets.Reset(nullptr);
            m_rowCounts.Reset(nullptr);
            m_materializer.Reset(nullptr);
        }

        void ExecuteCurrentParameterSet(vireo_uint32 in_paramSet, const std::vector<RUR::IParameterSource*>& in_inputs,
                                        const std::vector<RUR::IParameterSource*>& in_outputs,
                                        PushedData* in_pushedData) override
        {
            static_cast<ETProcedureResultFactory&>(m_parentFactory)
                .ExecuteParameterSet(*this, in_paramSet, in_inputs, in_outputs, in_pushedData);
        }

        ETMaterializer& GetMaterializer()
        {
            return *m_materializer;
        }

        bool IsRowCountMode() const
        {
            return m_isRowCountMode;
        }

        AutoPtr<RUR::RURResults>& GetResultSets()
        {
            return m_resultSets;
        }

        AutoPtr<ETRowCountResult>& GetRowCounts()
        {
            return m_rowCounts;
        }

    private:
        AutoPtr<ETMaterializer> m_materializer;
        AutoPtr<RUR::RURResults> m_resultSets;
        AutoPtr<ETRowCountResult> m_rowCounts;
        const bool m_isRowCountMode;
    };

    ETProcedureResultFactory::ETProcedureResultFactory(AEProcedureCall& in_procedureCall,
                                                       RURExtExecutorContext& in_context, bool in_aggregateRowCounts,
                                                       bool in_aggregateResultSets) :
        ETResultFactory(in_context, in_aggregateRowCounts, in_aggregateResultSets), m_procedureCall(in_procedureCall)
    {
    }

    ETProcedureResultFactory::~ETProcedureResultFactory()
    {
        m_materializedProcedureCall = SharedPtr<ETProcedureCall>();
    }

    bool ETProcedureResultFactory::GivesResultSets() const
    {
        RUR::IResult* result = m_procedureCall.GetOperand()->GetCurrentResult();
        return (nullptr != result) && (RUR::ROW_COUNT != result->GetResultType());
    }

    AutoPtr<RUR::IColumns> ETProcedureResultFactory::GetMetadataForPrepare()
    {
        if (!GivesResultSets())
        {
            return AutoPtr<RUR::IColumns>();
        }
        return AutoPtr<RUR::IColumns>(m_procedureCall.GetOperand()->CreateResultSetColumns().Relinquish());
    }

    vireo_wstring ETProcedureResultFactory::GetETreeLog()
    {
        if (m_materializedProcedureCall.IsNull())
        {
            SE_THROW_INVALID_OPR("GetETreeLog", PROCEDURE_FACTORY_FILE);
        }
        return ETTreeLog::DumpToString(m_materializedProcedureCall.Get());
    }

    AutoPtr<ETResultFactory::Execution> ETProcedureResultFactory::Execute(vireo_uint32 in_numParamSets,
                                                                          bool in_bindingsChanged,
                                                                          RURExtExecutionContext&)
    {
        if (0 == in_numParamSets)
        {
            SE_THROW_INVALID_ARG(PROCEDURE_FACTORY_FILE);
        }
        NoteBindingChange(in_bindingsChanged);
        m_numParamSets = in_numParamSets;
        return AutoPtr<ETResultFactory::Execution>(new Execution(*this, in_numParamSets));
    }

    AutoPtr<RUR::IResults> ETProcedureResultFactory::GetResults(AutoPtr<ETResultFactory::Execution> in_execution,
                                                                RUR::IParameterSetStatusSet&)
    {
        if (in_execution.IsNull())
        {
            SE_THROW_INVALID_OPR("GetResults", PROCEDURE_FACTORY_FILE);
        }
        Execution& execution = static_cast<Execution&>(*in_execution);
        if (execution.IsRowCountMode())
        {
            AutoPtr<ETRowCountResult>& result = execution.GetRowCounts();
            VIREO_ASSERT_MSG(!result.IsNull(), "%s", "!result.IsNull()");
            result->Freeze();
            return AutoPtr<RUR::IResults>(result.Relinquish());
        }
        AutoPtr<RUR::RURResults>& result = execution.GetResultSets();
        VIREO_ASSERT_MSG(!result.IsNull(), "%s", "!result.IsNull()");
        return AutoPtr<RUR::IResults>(result.Relinquish());
    }

    void ETProcedureResultFactory::ExecuteParameterSet(Execution& io_execution, vireo_uint32 in_paramSet,
                                                       const std::vector<RUR::IParameterSource*>& in_inputs,
                                                       const std::vector<RUR::IParameterSource*>& in_outputs,
                                                       PushedData* in_pushedData)
    {
        VIREO_ASSERT_MSG(0 != in_paramSet, "%s", "in_currentParameterSet");
        VIREO_ASSERT_MSG(in_paramSet <= io_execution.GetNumParamSets(), "%s",
                         "in_currentParameterSet <= GetNumParameterSets()");
        UpdateParameters(in_inputs, in_outputs, in_pushedData, !m_hasExecuted, m_hasExecuted, m_procedureCall);

        // The set's own tree; a failure before a result takes it deletes it.
        AutoPtr<AEProcedureCall> clone(m_procedureCall.Clone());
        SetDataNeededAll(clone.Get());
        AEVireoOptimizer(m_context, 1).Optimize(clone.Get());
        clone->Validate();
        SetDataNeededAll(clone.Get());
        SharedPtr<ETStatement> statement = io_execution.GetMaterializer().Materialize(clone.Get());
        SharedPtr<ETProcedureCall> call(statement->GetAsProcedureCall());
        m_materializedProcedureCall = call;

        ETProcedure* procedure = call->GetProcedure();
        procedure->Open(ETRelationalExpr::Context());
        LogETree(call.Get());

        if (io_execution.IsRowCountMode())
        {
            vireo_uint64 rowCount = 0;
            const bool hasRowCount = procedure->GetRowCount(rowCount);
            io_execution.GetRowCounts()->AddRowCount(in_paramSet - 1, rowCount, hasRowCount);
        }
        else
        {
            AutoPtr<RUR::IResult> result(new ETProcedureResult(std::move(clone), call));
            io_execution.GetResultSets()->AddResult(std::move(result), in_paramSet);
        }
        m_hasExecuted = true;
    }
}
}

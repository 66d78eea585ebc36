#include "SQLEngine/RURExt/RURExtExecutionContext.h"

#include <algorithm>
#include <cstdint>

#include "RUR/IConnection.h"
#include "RUR/IParameterSet.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IParameterSource.h"
#include "RUR/IStatement.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURParamSetStatus.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/AttributeData.h"
#include "Support/IWarningListener.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const EXECUTION_CONTEXT_FILE = "RURExt/RURExtExecutionContext";

        // RUR_CONN_STOP_ON_ERROR: stop the parameter array at its first failed set.
        const vireo_uint32 STOP_PARAM_SETS_ON_ERROR = 0x2;

        // A record's row when the set number does not fit its signed row.
        const vireo_int32 ROW_NUMBER_UNKNOWN = -2;

        bool ContinuesAfterParamSetError(RURExtExecutorContext& in_executorContext)
        {
            if (in_executorContext.GetDataEngineContext()->IsODBC2())
            {
                return false;
            }
            const AttributeData* stopOnError =
                in_executorContext.GetConnection()->GetProperty(RUR::RUR_CONN_STOP_ON_ERROR);
            return (nullptr == stopOnError) || (0 == (stopOnError->GetUInt32Value() & STOP_PARAM_SETS_ON_ERROR));
        }

        bool HasAnyBindingChanged(const std::vector<RUR::IParameterSource*>& in_sources)
        {
            return std::any_of(in_sources.begin(), in_sources.end(),
                               [](RUR::IParameterSource* in_source) { return in_source->HasBindingChanged(); });
        }

        void CollectParamSources(RUR::IParameterSetIter& in_iterator, std::vector<RUR::IParameterSource*>& out_sources)
        {
            RUR::IParameterSet* parameterSet = in_iterator.GetParameterSet();
            if (nullptr != parameterSet)
            {
                parameterSet->GetParamSources(out_sources);
            }
        }
    }

    RURExtExecutionContext::RURExtExecutionContext(
        RURExtExecutorContext& in_executorContext, RUR::IParameterSetIter& in_inputs,
        RUR::IParameterSetIter& in_outputs,
        const std::optional<RURExtParameterCacheManager::ParameterCacheReference>& in_cache,
        RUR::IParameterSetStatusSet& in_statuses, ETResultFactory& in_resultFactory,
        IWarningListener& in_warningListener) :
        m_continueAfterError(ContinuesAfterParamSetError(in_executorContext)),
        m_cancelFlag(in_executorContext.GetDataEngineContext()->IsCanceled()),
        m_parameterSetCount(in_statuses.GetStatusSetCount()),
        m_executorContext(in_executorContext),
        m_dataEngine(in_executorContext.GetDataEngineContext()->GetDataEngine()),
        m_statuses(in_statuses),
        m_inputs(in_inputs),
        m_outputs(in_outputs),
        m_cache(in_cache),
        m_warningListener(in_warningListener),
        m_log(in_executorContext.GetRURLog()),
        m_resultFactory(in_resultFactory),
        m_listener(nullptr),
        m_currentParamSet(0),
        m_results(new ETResults()),
        m_needDataParamSet(0),
        m_pushedData(nullptr)
    {
        if (0 < m_parameterSetCount)
        {
            BeginExecution();
        }
    }

    RURExtExecutionContext::~RURExtExecutionContext()
    {
        if ((0 < m_parameterSetCount) && !m_results.IsNull())
        {
            try
            {
                m_dataEngine->OnExecutionComplete();
            }
            catch (...)
            {
                VIREO_TRACE(1, "%s", "Ignoring an error of OnExecutionComplete");
            }
        }
    }

    void RURExtExecutionContext::BeginExecution()
    {
        try
        {
            m_dataEngine->OnBeginExecution(*this);
            CollectParamSources(m_inputs, m_inputSources);
            CollectParamSources(m_outputs, m_outputSources);
            MoveParamSetIter(m_outputs, "Output", false);
            const bool bindingsChanged = HasAnyBindingChanged(m_inputSources) || HasAnyBindingChanged(m_outputSources);
            m_execution = m_resultFactory.Execute(m_parameterSetCount, bindingsChanged, *this);
            VIREO_ASSERT_MSG(!m_execution.IsNull(), "%s", "!m_execution.IsNull()");
        }
        catch (...)
        {
            // The destructor does not run for a context that failed to be made.
            m_results.Reset(nullptr);
            m_dataEngine->OnExecutionComplete();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    AutoPtr<ETResults> RURExtExecutionContext::Execute()
    {
        VIREO_ASSERT_MSG(!m_results.IsNull(), "%s", "Execute() called after it already returned results or threw!");
        if (0 == m_parameterSetCount)
        {
            return std::move(m_results);
        }
        try
        {
            if (!RunParameterSets())
            {
                return AutoPtr<ETResults>();
            }
        }
        catch (...)
        {
            m_results.Reset(nullptr);
            m_dataEngine->OnExecutionComplete();
            throw;
        }
        m_dataEngine->OnExecutionComplete();
        return std::move(m_results);
    }

    bool RURExtExecutionContext::RunParameterSets()
    {
        try
        {
            bool checkInputsAtEnd = m_continueAfterError;
            for (;;)
            {
                if (0 == m_needDataParamSet)
                {
                    if (0 != m_currentParamSet)
                    {
                        FlushFailedParameterSets();
                        m_statuses.SetStatus(m_currentParamSet, RUR::RUR_PARAMSET_SUCCESS);
                        CompleteParameterSet();
                    }
                    if (m_currentParamSet == m_parameterSetCount)
                    {
                        break;
                    }
                    ++m_currentParamSet;
                    try
                    {
                        CheckAndThrowIfCanceled(m_cancelFlag);
                    }
                    catch (const SESqlEngineException& in_canceled)
                    {
                        // A cancelled execution is reported on the set it
                        // stopped before, like a failed set.
                        PostError(m_currentParamSet, in_canceled);
                        checkInputsAtEnd = false;
                        break;
                    }
                    if (nullptr != m_listener)
                    {
                        m_listener->OnNewParameterSet(m_currentParamSet);
                    }
                }
                try
                {
                    if (!RunCurrentParameterSet())
                    {
                        return false;
                    }
                }
                catch (...)
                {
                    const ErrorException error = ErrorException::GetCurrentExceptionAsErrorException(-1);
                    PostError(m_currentParamSet, error);
                    if ((DIAG_OPER_CANCELED != error.GetStateKey()) && m_continueAfterError)
                    {
                        continue;
                    }
                    CompleteParameterSet();
                    checkInputsAtEnd = false;
                    break;
                }
            }
            if (checkInputsAtEnd && m_inputs.Next())
            {
                VIREO_ASSERT_MSG(false, "%s",
                                 "Input parameter set iterator had another parameter set at the end of execution.");
            }
            CollectResults();
            return true;
        }
        catch (...)
        {
            if (nullptr != m_listener)
            {
                m_listener->OnParameterSetComplete(m_currentParamSet);
            }
            FlushFailedParameterSets();
            throw;
        }
    }

    bool RURExtExecutionContext::RunCurrentParameterSet()
    {
        PushedData* pushedData = nullptr;
        if (0 == m_needDataParamSet)
        {
            try
            {
                MoveParamSetIter(m_inputs, "Input", false);
            }
            catch (...)
            {
                // A set whose values do not convert fails as one that ran:
                // the outputs move past it too, or every later set would
                // take the one before's.
                MoveParamSetIter(m_outputs, "Output", true);
                throw;
            }
            if (m_cache.has_value())
            {
                RURExtParameterCacheManager::ParameterCache& cache = m_cache->GetParameterCache();
                const auto entry = cache.find(m_currentParamSet);
                if (cache.end() != entry)
                {
                    pushedData = &entry->second;
                }
            }
            else
            {
                m_needDataParameters.clear();
                for (RUR::IParameterSource* source : m_inputSources)
                {
                    if (source->IsPushedValue())
                    {
                        m_needDataParameters.push_back(source->GetParameterNumber());
                    }
                }
                if (!m_needDataParameters.empty())
                {
                    m_needDataParamSet = m_currentParamSet;
                    return false;
                }
            }
        }
        else
        {
            pushedData = m_pushedData;
        }

        try
        {
            m_execution->ExecuteCurrentParameterSet(m_currentParamSet, m_inputSources, m_outputSources, pushedData);
        }
        catch (...)
        {
            ErrorException::LogCurrentException(m_log, __FILE__, "Vireo::SQLEngine", "RURExtExecutionContext",
                                                __func__, __LINE__);
            // A failed set waits no more: otherwise the next loop would run it again.
            m_needDataParamSet = 0;
            MoveParamSetIter(m_outputs, "Output", true);
            throw;
        }
        m_needDataParamSet = 0;
        MoveParamSetIter(m_outputs, "Output", true);
        return true;
    }

    void RURExtExecutionContext::CompleteParameterSet()
    {
        if (nullptr != m_listener)
        {
            const int result = m_listener->OnParameterSetComplete(m_currentParamSet);
            VIREO_ASSERT_MSG(Listener::OK == result, "%s", "Listener::OK == result");
        }
    }

    void RURExtExecutionContext::CollectResults()
    {
        FlushFailedParameterSets();
        m_results->AddResults(m_resultFactory.GetResults(std::move(m_execution), m_statuses));
        m_results->Reset();
    }

    void RURExtExecutionContext::MoveParamSetIter(RUR::IParameterSetIter& in_iterator, const char* in_name,
                                                  bool in_isAfterExec)
    {
        const bool hasSet = in_iterator.Next();
        const vireo_uint64 needed = static_cast<vireo_uint64>(m_currentParamSet) + (in_isAfterExec ? 1 : 0);
        const bool expected = m_parameterSetCount >= needed;
        if (hasSet != expected)
        {
            VIREO_ASSERT_MSG(false,
                             "%s parameter set iterator unexpectedly %s another parameter set "
                             "(ParamSet=%u,NumSets=%u,IsAfterExec=%s)",
                             in_name, hasSet ? "had" : "didn't have", m_currentParamSet, m_parameterSetCount,
                             in_isAfterExec ? "True" : "False");
        }
    }

    vireo_uint32 RURExtExecutionContext::GetNextNeededParams(std::vector<vireo_uint16>& out_params) const
    {
        out_params = m_needDataParameters;
        return m_needDataParamSet;
    }

    void RURExtExecutionContext::SetPushedParamDataForCurrentParamSet(PushedData* in_pushedData)
    {
        m_pushedData = in_pushedData;
    }

    void RURExtExecutionContext::NotifyNeedDataParamIsDefault(vireo_uint16 in_paramNumber)
    {
        RURExtDataEngineContext* context = m_executorContext.GetDataEngineContext();
        VIREO_ASSERT_MSG(nullptr != context, "%s", "context");
        const AttributeData* pushMode = context->GetProperty(RUREXT_DATAENGINE_PUSH_PARAMS_DURING_EXECUTE);
        VIREO_ASSERT_MSG(pushMode->GetWStringValue() == vireo_wstring(L"Y"), "%s",
                         "RUREXT_DATAENGINE_PUSH_PARAMS_DURING_EXECUTE");
        VIREO_ASSERT_MSG(0 != m_needDataParamSet, "%s", "m_needDataParamSet");
        const auto itr = std::find(m_needDataParameters.begin(), m_needDataParameters.end(), in_paramNumber);
        VIREO_ASSERT_MSG(itr != m_needDataParameters.end(), "%s", "itr != m_needDataParameters.end()");
        VIREO_ASSERT_MSG(m_needDataParameters.end() == std::find(itr + 1, m_needDataParameters.end(), in_paramNumber),
                         "%s", "the parameter is awaited once");
        m_needDataParameters.erase(itr);
    }

    vireo_uint32 RURExtExecutionContext::GetCurrentParameterSet() const
    {
        return m_currentParamSet;
    }

    vireo_uint32 RURExtExecutionContext::GetParameterSetCount() const
    {
        return m_parameterSetCount;
    }

    void RURExtExecutionContext::PostError(vireo_uint32 in_paramSet, ErrorException in_error)
    {
        if ((in_paramSet > m_currentParamSet) || (!m_continueAfterError && (in_paramSet != m_currentParamSet)))
        {
            SE_THROW_INVALID_ARG(EXECUTION_CONTEXT_FILE);
        }
        PostRecord(in_paramSet, in_error);
        NotifyError(in_paramSet);
    }

    void RURExtExecutionContext::NotifyError(vireo_uint32 in_paramSet)
    {
        if (RUR::RUR_PARAMSET_ERROR == m_statuses.GetStatus(in_paramSet))
        {
            return;
        }
        m_statuses.SetStatus(in_paramSet, RUR::RUR_PARAMSET_ERROR);
        if (m_failedParamSets.end() == std::find(m_failedParamSets.begin(), m_failedParamSets.end(), in_paramSet))
        {
            m_failedParamSets.push_back(in_paramSet);
        }
    }

    void RURExtExecutionContext::PostWarning(vireo_uint32 in_paramSet, ErrorException in_warning)
    {
        if (in_paramSet > m_currentParamSet)
        {
            SE_THROW_INVALID_ARG(EXECUTION_CONTEXT_FILE);
        }
        m_statuses.SetStatus(in_paramSet, RUR::RUR_PARAMSET_SUCCESS_WITH_INFO);
        PostRecord(in_paramSet, in_warning);
    }

    void RURExtExecutionContext::PostRecord(vireo_uint32 in_paramSet, const ErrorException& in_error)
    {
        ErrorException record(in_error);
        const vireo_int32 row =
            (in_paramSet > static_cast<vireo_uint32>(INT32_MAX)) ? ROW_NUMBER_UNKNOWN : static_cast<vireo_int32>(in_paramSet);
        record.SetRowNumber(row, true);
        record.SetColumnNumber(-1, true);
        if (record.HasCustomState())
        {
            m_warningListener.PostWarning(record, record.GetCustomState());
        }
        else
        {
            m_warningListener.PostWarning(record, record.GetStateKey());
        }
    }

    void RURExtExecutionContext::FlushFailedParameterSets()
    {
        if (nullptr == m_listener)
        {
            m_failedParamSets.clear();
            return;
        }
        while (!m_failedParamSets.empty())
        {
            const vireo_uint32 failed = m_failedParamSets.back();
            m_failedParamSets.pop_back();
            m_listener->OnParameterSetFailed(failed);
        }
    }

    void RURExtExecutionContext::RegisterListener(Listener& in_listener)
    {
        if (nullptr != m_listener)
        {
            SE_THROW_INVALID_OPR("RegisterListener", EXECUTION_CONTEXT_FILE);
        }
        m_listener = &in_listener;
    }

    void RURExtExecutionContext::UnregisterListener(Listener& in_listener)
    {
        if (&in_listener != m_listener)
        {
            SE_THROW_INVALID_OPR("UnregisterListener", EXECUTION_CONTEXT_FILE);
        }
        m_listener = nullptr;
    }
}
}

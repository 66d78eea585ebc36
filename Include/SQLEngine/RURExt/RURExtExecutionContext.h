#ifndef VIREO_SQLENGINE_RUREXTEXECUTIONCONTEXT_H
#define VIREO_SQLENGINE_RUREXTEXECUTIONCONTEXT_H

#include <atomic>
#include <optional>
#include <vector>

#include "SQLEngine/Executor/ETResultFactory.h"
#include "SQLEngine/Executor/ETResults.h"
#include "SQLEngine/RURExt/IExecutionContext.h"
#include "SQLEngine/RURExt/RURExtParameterCacheManager.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
    class IWarningListener;
}

namespace RUR
{
    class IParameterSetIter;
    class IParameterSetStatusSet;
    class IParameterSource;
}

namespace SQLEngine
{
    class RURExtExecutorContext;
    class RURExtSqlDataEngine;

    // One Execute of a prepared statement: steps through its parameter
    // sets, runs each through the result factory's execution, stops when a
    // set needs pushed data, and turns the errors and warnings of a set into
    // diagnostic records numbered by set and statuses of the status set. An
    // error of one set never leaves Execute; the remaining sets run only
    // while continue-after-error holds. Used by the executing thread; only
    // the cancel flag comes from another thread.
    class RURExtExecutionContext final : private IExecutionContext
    {
    public:
        typedef ETResultFactory::PushedData PushedData;

        // With at least one set, tells the data engine that execution begins
        // and makes the factory's execution; an error there tells it that
        // execution is complete and propagates.
        RURExtExecutionContext(RURExtExecutorContext& in_executorContext, RUR::IParameterSetIter& in_inputs,
                               RUR::IParameterSetIter& in_outputs,
                               const std::optional<RURExtParameterCacheManager::ParameterCacheReference>& in_cache,
                               RUR::IParameterSetStatusSet& in_statuses, ETResultFactory& in_resultFactory,
                               Support::IWarningListener& in_warningListener);

        // Still holding results of a started execution: tells the data
        // engine that execution is complete (its errors are traced only).
        ~RURExtExecutionContext();

        // The results, owned by the caller; null while pushed data is needed
        // (a later call continues). A second call after results or an error
        // fails the assertion.
        Support::AutoPtr<ETResults> Execute();

        // The parameters still waiting for pushed data, and their set (0 when
        // none waits).
        vireo_uint32 GetNextNeededParams(std::vector<vireo_uint16>& out_params) const;

        // The data for the next run of the waiting set; not owned.
        void SetPushedParamDataForCurrentParamSet(PushedData* in_pushedData);

        // The parameter's default was chosen: it needs no data. Only while
        // pushed data is requested during execution and the parameter is
        // awaited once (assertions).
        void NotifyNeedDataParamIsDefault(vireo_uint16 in_paramNumber);

        IExecutionContext& AsExecutionContext()
        {
            return *this;
        }

        vireo_uint32 GetCurrentParameterSet() const override;
        vireo_uint32 GetParameterSetCount() const override;
        // For the current set, or an earlier one under continue-after-error;
        // anything else raises SEInvalidArgumentException.
        void PostError(vireo_uint32 in_paramSet, Support::ErrorException in_error) override;
        void NotifyError(vireo_uint32 in_paramSet) override;
        // A set after the current one raises SEInvalidArgumentException.
        void PostWarning(vireo_uint32 in_paramSet, Support::ErrorException in_warning) override;
        // A second listener raises SEInvalidOperationException.
        void RegisterListener(Listener& in_listener) override;
        void UnregisterListener(Listener& in_listener) override;

    private:
        RURExtExecutionContext(const RURExtExecutionContext&) = delete;
        RURExtExecutionContext& operator=(const RURExtExecutionContext&) = delete;

        void BeginExecution();
        // False while pushed data is needed.
        bool RunParameterSets();
        bool RunCurrentParameterSet();
        void CompleteParameterSet();
        void CollectResults();
        void MoveParamSetIter(RUR::IParameterSetIter& in_iterator, const char* in_name, bool in_isAfterExec);
        void PostRecord(vireo_uint32 in_paramSet, const Support::ErrorException& in_error);
        void FlushFailedParameterSets();

        bool m_continueAfterError;
        const std::atomic<bool>& m_cancelFlag;
        vireo_uint32 m_parameterSetCount;
        RURExtExecutorContext& m_executorContext;
        RURExtSqlDataEngine* m_dataEngine;
        RUR::IParameterSetStatusSet& m_statuses;
        RUR::IParameterSetIter& m_inputs;
        RUR::IParameterSetIter& m_outputs;
        std::optional<RURExtParameterCacheManager::ParameterCacheReference> m_cache;
        std::vector<RUR::IParameterSource*> m_inputSources;
        std::vector<RUR::IParameterSource*> m_outputSources;
        Support::IWarningListener& m_warningListener;
        Support::ILogger* m_log;
        ETResultFactory& m_resultFactory;
        Listener* m_listener;
        vireo_uint32 m_currentParamSet;
        std::vector<vireo_uint32> m_failedParamSets;
        Support::AutoPtr<ETResults> m_results;
        Support::AutoPtr<ETResultFactory::Execution> m_execution;
        std::vector<vireo_uint16> m_needDataParameters;
        vireo_uint32 m_needDataParamSet;
        PushedData* m_pushedData;
    };
}
}

#endif

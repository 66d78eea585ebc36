#ifndef VIREO_SQLENGINE_RUREXTQUERYEXECUTOR_H
#define VIREO_SQLENGINE_RUREXTQUERYEXECUTOR_H

#include <map>
#include <vector>

#include "RUR/IQueryExecutor.h"
#include "SQLEngine/RURExt/PushedParamData.h"
#include "SQLEngine/RURExt/RURExtParameterCacheManager.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
    class SqlDataTypeUtilities;
}

namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    class AEStatement;
    class AEStatements;
    class ETResultFactory;
    class ETResults;
    class ETMaterializer;
    class RURExtDataEngineContext;
    class RURExtExecutionContext;
    class RURExtExecutorContext;
    class RURExtOperationHandlerFactory;
    class RURExtPassdownInformation;

    // The prepared form of one SQL statement: describes its parameters,
    // takes pushed parameter data (all before Execute, or asked for while it
    // executes when data-engine property 18 is "Y"), runs executions and
    // hands out their results. CancelExecute may come from another thread;
    // everything else runs on the statement's thread.
    class RURExtQueryExecutor : public RUR::IQueryExecutor
    {
    public:
        typedef std::map<vireo_uint16, std::vector<PushedParamData>> PushedData;

        // A null statement list fails the assertion.
        RURExtQueryExecutor(Support::AutoPtr<AEStatements> in_statements,
                            Support::SharedPtr<RURExtDataEngineContext> in_context, Support::ILogger* in_log);

        ~RURExtQueryExecutor() override;

        // Before execution (PUSH_PARAMS_BEFORE_EXECUTE): sets the cancel flag
        // for the running execution and drops the pushed data. Otherwise it
        // forgets the execution; the statement layer never calls it then
        // while a statement function runs.
        void CancelExecute() override;

        // Clears the flag and forgets results, execution and pushed data.
        void ClearCancel() override;

        // The result factory's columns for prepare; may be null.
        RUR::IColumns* GetPrepareMetadata() override;

        void PopulateParameters(RUR::IParameterManager* in_manager) override;

        // Choosing the default of a parameter without one raises SQL error
        // 139 with its number.
        void PushParamData(vireo_uint32 in_paramSet, RUR::IParameterSource* in_source) override;

        // Joins the pieces of each parameter into one; errors 141, 142, 143.
        void FinalizePushedParamData() override;

        void Execute(Support::IWarningListener* in_listener, RUR::IParameterSetIter* in_inputs,
                     RUR::IParameterSetIter* in_outputs, RUR::IParameterSetStatusSet* in_statuses) override;

        RUR::IResults* GetResults() override;
        Support::AutoPtr<Results> GetResults(Result& out_outcome) override;

        // Computed once; more than 65535 raises the number-cast error.
        vireo_uint16 GetNumParams() override;

        PushedParamMode GetPushedParamMode() override;

        // Parameters of a set are asked for from the last to the first; when
        // the set is complete the execution goes on.
        bool GetNextPushedParamRequested(vireo_uint32& out_paramSet, vireo_uint16& out_paramNumber) override;

        // A new materializer over the executor context, owned by the caller:
        // the engine's own here; a data engine may hand out one of its own.
        virtual Support::AutoPtr<ETMaterializer> CreateMaterializer();

        // None fails the assertion.
        RURExtExecutorContext* GetContext() const;

        // The dump of the last execution tree; before any execution
        // SEInvalidOperationException "GetExecutionTreeLog".
        Support::vireo_wstring GetExecutionTreeLog();

        // Builds the result factory of the one statement.
        void PrepareResults();

        Support::ILogger* GetLog() const
        {
            return m_log;
        }

        // Leaves one piece per parameter: the pieces of character or binary
        // data joined in push order (a piece without bytes adds none).
        // Errors: 143 for a parameter without pieces or with pieces of
        // different types, 141 for pieces of another type, 142 when the
        // joined length would pass 4,294,967,295 bytes (checked before
        // anything is allocated). Parameters before a failing one stay
        // joined.
        static void Finalize(PushedData& io_pushedData, const Support::SqlDataTypeUtilities& in_typeUtilities);

    protected:
        // The result factory of the statement, owned by the caller.
        virtual Support::AutoPtr<ETResultFactory> CreateResultFactory(AEStatement* in_statement,
                                                                      RURExtExecutorContext* in_context);

    private:
        RURExtQueryExecutor(const RURExtQueryExecutor&) = delete;
        RURExtQueryExecutor& operator=(const RURExtQueryExecutor&) = delete;

        RURExtParameterCacheManager::ParameterCacheReference TakeParameterCacheReference();
        void ContinueExecution();
        void ClearStreamedPushedData();

        Support::AutoPtr<AEStatements> m_aeStatements;
        Support::ILogger* m_log;
        Support::CriticalSection m_lock;
        Support::SharedPtr<RURExtExecutorContext> m_context;
        Support::AutoPtr<ETResultFactory> m_resultFactory;
        Support::AutoPtr<RUR::IColumns> m_prepareMetadata;
        Support::AutoPtr<RURExtExecutionContext> m_executionContext;
        Support::AutoPtr<ETResults> m_results;
        Support::AutoPtr<RURExtOperationHandlerFactory> m_operationHandlerFactory;
        Support::AutoPtr<RURExtPassdownInformation> m_passdownInformation;
        Support::AutoPtr<RURExtParameterCacheManager> m_parameterCacheManager;
        std::vector<vireo_uint16> m_needDataParameters;
        PushedData m_streamedPushedData;
        vireo_uint32 m_needDataParamSet;
        vireo_int32 m_numParams;
        PushedParamMode m_pushedParamMode;
        bool m_isExecuted;
    };
}
}

#endif

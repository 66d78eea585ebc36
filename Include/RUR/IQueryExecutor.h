#ifndef VIREO_RUR_IQUERYEXECUTOR_H
#define VIREO_RUR_IQUERYEXECUTOR_H

#include <vector>

#include "RUR/DataChange.h"
#include "RUR/IResults.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;
}

namespace RUR
{
    class IBulkProcessor;
    class IColumns;
    class IParameterManager;
    class IParameterModifier;
    class IParameterSetIter;
    class IParameterSetStatusSet;
    class IParameterSource;
    class IResult;

    // One prepared statement of a data engine: its parameters, its
    // execution and the hand-out of its results. An executor overrides at
    // least one of the two GetResults; one that overrides only the Result
    // form must also override GetPrepareMetadata, whose default asks
    // GetResults().
    class IQueryExecutor
    {
    public:
        // When pushed parameter data (data at execution) is complete.
        enum PushedParamMode
        {
            // All of it is pushed before Execute and closed with
            // FinalizePushedParamData before executing.
            PUSH_PARAMS_BEFORE_EXECUTE = 0,
            // The executor asks for it while it executes
            // (GetNextPushedParamRequested); it is closed after Execute.
            PUSH_PARAMS_DURING_EXECUTE = 1
        };

        // How the statement layer learns the outcome of an execution.
        enum ResultOutcome
        {
            // From the statuses of the parameter sets.
            RESULT_FROM_PARAM_SET_STATUSES = 0,
            RESULT_SUCCESS = 1,
            RESULT_SUCCESS_WITH_INFO = 2
        };

        struct Result
        {
            ResultOutcome m_outcome;
        };

        // The results of one execution as the statement layer walks them.
        // The result objects stay owned by this object.
        class Results
        {
        public:
            virtual ~Results() {}

            // False when the number is not known.
            virtual bool GetResultsCount(vireo_uint64& out_count) = 0;

            // The 1-based parameter set of the current result, when known.
            virtual bool GetSourceParameterSet(vireo_uint32& out_paramSet) const = 0;

            // The next result, null when there is none.
            virtual IResult* Next(Support::IWarningListener& in_listener,
                                  IParameterSetIter& io_outputParams,
                                  IParameterSetStatusSet& io_statuses) = 0;
        };

        virtual ~IQueryExecutor();

        // Stops a running or begun execution; may come from another thread.
        virtual void CancelExecute() = 0;

        // Forgets an earlier cancel before a new execution.
        virtual void ClearCancel() = 0;

        // The columns the prepared statement will return, or null; owned by
        // the executor. The default takes them from the current result of
        // GetResults() when it is a row set.
        virtual IColumns* GetPrepareMetadata();

        virtual void PopulateParameters(IParameterManager* in_manager) = 0;

        // Does nothing by default.
        virtual void UpdateParameters(IParameterModifier& in_modifier);

        // One chunk of data-at-execution data for a parameter set.
        virtual void PushParamData(vireo_uint32 in_paramSet, IParameterSource* in_source) = 0;

        virtual void FinalizePushedParamData() = 0;

        virtual void Execute(Support::IWarningListener* in_listener,
                             IParameterSetIter* io_inputParams, IParameterSetIter* io_outputParams,
                             IParameterSetStatusSet* io_statuses) = 0;

        // Not owned by the caller. The default is an assertion failure.
        virtual IResults* GetResults();

        // Owned by the caller. The default reports
        // RESULT_FROM_PARAM_SET_STATUSES and wraps GetResults() without
        // taking it over.
        virtual Support::AutoPtr<Results> GetResults(Result& out_outcome);

        virtual vireo_uint16 GetNumParams() = 0;

        // PUSH_PARAMS_BEFORE_EXECUTE by default.
        virtual PushedParamMode GetPushedParamMode();

        // Whether the executor wants pushed data for that parameter of that
        // set. The default refuses with an invalid-operation error.
        virtual bool GetNextPushedParamRequested(vireo_uint32& out_paramSet,
                                                 vireo_uint16& out_paramNumber);

        // Does nothing by default.
        virtual void Reset();

        // Whether an execution may change data or the catalog. True by
        // default: only a data store that knows its statement reads can say
        // that one does not, which a connection without transactions needs to
        // tell an application that a rollback has nothing to undo.
        virtual bool MayChangeData() const;

        // What the last Execute did to data or the catalog; in_hasReturned
        // when it returned rather than threw. By default nothing unless
        // MayChangeData, and otherwise a change when it returned and one of
        // unknown outcome when it threw: only the data store can tell a
        // statement it refused whole.
        virtual DataChange GetDataChange(bool in_hasReturned) const;

        // Whether ExecuteBulk takes in_paramSetCount parameter sets at once,
        // their values handed through in_processors. False by default: the
        // statement layer then runs the sets through Execute.
        virtual bool IsBulkExecuteSupported(vireo_uint32 in_paramSetCount,
                                            const std::vector<IBulkProcessor*>& in_processors);

        // Runs the parameter sets at once. Called only after
        // IsBulkExecuteSupported said yes; the default refuses with an
        // invalid-operation error.
        virtual void ExecuteBulk(Support::IWarningListener* in_listener,
                                 vireo_uint32 in_paramSetCount,
                                 const std::vector<IBulkProcessor*>& in_processors,
                                 IParameterSetStatusSet* io_statuses);

        // Hands owned results out: the wrapper deletes them.
        static Support::AutoPtr<Results> WrapIResults(Support::AutoPtr<IResults> in_results);
    };
}
}

#endif

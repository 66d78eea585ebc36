#ifndef VIREO_VOZORO_TQQUERYEXECUTOR_H
#define VIREO_VOZORO_TQQUERYEXECUTOR_H

#include <memory>
#include <string>
#include <vector>

#include "RUR/IQueryExecutor.h"
#include "Support/CriticalSection.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQDataEngine.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQRowCounts.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
    class SqlData;
    class SqlTypeMetadata;
}
namespace RUR
{
    class IResult;
    class RURResults;
    class RURResultSetColumns;
}

namespace Vozoro
{
    class TQClient;
    class TQStatement;
    struct VozoroSettings;

    // Runs one prepared or directly executed text on Vozoro and holds its
    // results. What runs when:
    //
    //   kind                          at construction          at each Execute
    //   row count                     nothing                  the text; its update count
    //   row count with markers        create                   "Execute <name> USING <literals>" once
    //                                                          for each parameter set; their counts
    //   row count with markers,       nothing                  the same, after create (the first time)
    //     direct
    //   query, direct                 nothing                  the text
    //   query with markers, direct    nothing                  create (the first time), then
    //                                                          "Execute <name>[ USING <literals>]"
    //   query, prepared, no "?"       the probe                the text
    //   query with "?"                create, then the probe   "Execute <name>[ USING <literals>]"
    //   EXECUTE <name>                DESCRIBE OUTPUT <name>   the text
    //                                 (nothing for a text of
    //                                 no name)
    //   DESCRIBE, SHOW, prepared      the text                 the text
    //   DESCRIBE, SHOW, direct        nothing                  the text
    //
    // So nothing that may change data runs before Execute, and every
    // Execute answers what is true when it runs.
    //
    // The probe is the text with every marker as " NULL " (a row count's
    // as a number, TQRowCounts), wrapped as
    // "SELECT * FROM (...) T LIMIT 0" (an EXPLAIN as it is): it gives the
    // columns without rows. Its errors name positions in the statement
    // (TQProbeText). Every text goes out as UTF-8. A direct execution
    // creates its server-side statement only once every value is written,
    // so a value refused (22018 for bytes that are no text) sends nothing,
    // as after a preparation.
    //
    // The service takes parameter values only with the execution of a
    // statement it prepared: a PREPARE, DEALLOCATE, EXECUTE, DESCRIBE or SHOW
    // with markers is refused at construction (HYC00), before anything is
    // sent, and a query runs with one parameter set at most.
    //
    // The executor alone owns the server-side prepared statement it creates:
    // it is deleted when the executor goes, or when construction fails after
    // creating it; a failed deletion is logged and never replaces an error.
    class TQQueryExecutor : public RUR::IQueryExecutor
    {
    public:
        // in_text is the cleaned UTF-8 text of TQDataEngine::Prepare, in_kind
        // the kind it gave the text. The statement, log, client and settings
        // outlive the executor. May run the statement; its errors propagate.
        TQQueryExecutor(TQStatement* in_statement, Support::ILogger* in_log, const std::string& in_text,
                        TQDataEngine::StatementKind in_kind, bool in_isDirectExecution, TQClient& in_client,
                        const VozoroSettings& in_settings, const std::string& in_catalog, bool in_isRowCount,
                        bool in_isQuery, bool in_hasParameters, vireo_int32 in_numParameters);

        ~TQQueryExecutor() override;

        // Sets the flag under the executor's lock, then asks the client to
        // stop the query outside it.
        void CancelExecute() override;
        void ClearCancel() override;

        // Every parameter as a VARCHAR of "StringColumnLength" with unknown
        // nullability: the service describes no parameters.
        void PopulateParameters(RUR::IParameterManager* in_manager) override;

        // One piece of a data-at-execution value. The statement layer refills
        // one source for every piece, so the piece is copied and joined to
        // the earlier pieces of the same parameter in the same set; a NULL
        // piece makes the value NULL. The source that pushes is not the one
        // the parameter set shows at Execute: values are matched by
        // parameter number.
        void PushParamData(vireo_uint32 in_paramSet, RUR::IParameterSource* in_source) override;
        void FinalizePushedParamData() override;

        // Pushed values are dropped when it ends, whichever way.
        void Execute(Support::IWarningListener* in_listener, RUR::IParameterSetIter* io_inputParams,
                     RUR::IParameterSetIter* io_outputParams, RUR::IParameterSetStatusSet* io_statuses) override;

        RUR::IResults* GetResults() override;
        vireo_uint16 GetNumParams() override;

        // By the statement's kind and text (TQDataEngine::MayChangeData).
        bool MayChangeData() const override;

        // Of a statement that may change data: nothing when Execute refused
        // it before sending anything, or every query it sent failed at the
        // service or had its start refused; a change once one of them
        // succeeded; otherwise, where one was cut off or cancelled after it
        // was sent, a change of unknown outcome.
        RUR::DataChange GetDataChange(bool in_hasReturned) const override;

        // The columns of the current result when it is a result set, else
        // those the preparation learnt: an execution drops the results
        // before it runs, and one that fails leaves none, yet the statement
        // stays what it was prepared as.
        RUR::IColumns* GetPrepareMetadata() override;

        // The service takes one statement at a time: false, and ExecuteBulk
        // refuses with an invalid-operation error.
        bool IsBulkExecuteSupported(vireo_uint32 in_paramSetCount,
                                    const std::vector<RUR::IBulkProcessor*>& in_processors) override;
        void ExecuteBulk(Support::IWarningListener* in_listener, vireo_uint32 in_paramSetCount,
                         const std::vector<RUR::IBulkProcessor*>& in_processors,
                         RUR::IParameterSetStatusSet* io_statuses) override;

        // Read under the executor's lock.
        bool IsCancelRequested();

        // The statement's probe: markers as " NULL ", wrapped unless it is an
        // EXPLAIN. Exposed for tests.
        static std::string MakeProbeText(const Support::vireo_wstring& in_statementText,
                                         vireo_int32 in_stringColumnLength);

    private:
        // The pieces pushed for one parameter of one parameter set, joined.
        struct PushedValue
        {
            vireo_uint32 m_paramSet;
            vireo_uint16 m_parameter;
            const Support::SqlTypeMetadata* m_metadata;
            std::string m_bytes;
            bool m_isNull;
        };

        TQQueryExecutor(const TQQueryExecutor&) = delete;
        TQQueryExecutor& operator=(const TQQueryExecutor&) = delete;

        // What runs at construction (the table above); the caller cleans up
        // after a failure.
        void RunAtConstruction();

        // Copies the columns of the preparation's result set, if any, into
        // m_preparedColumns.
        void KeepPreparedColumns();

        // Starts in_query in m_context and waits for it to end.
        void StartAndWait(const std::string& in_query);

        // StartAndWait, then adds the result set of the query.
        void Run(const std::string& in_query);

        // Creates the server-side statement of the text under in_name (a new
        // name when empty) and records the name.
        void CreatePreparedStatement(const Support::vireo_wstring& in_name = Support::vireo_wstring());

        // The texts to send at Execute, in order: one for each parameter set
        // of a server-side statement, else one. Every value is converted
        // before the first is sent, and before a direct execution with
        // markers creates its server-side statement. A set whose value is
        // refused is marked an error in io_statuses (may be null).
        std::vector<std::string> MakeExecutionTexts(RUR::IParameterSetIter* in_inputs,
                                                    RUR::IParameterSetStatusSet* io_statuses);

        // Runs one text of Execute and adds its result, a row count as the
        // result of in_paramSet (0: of the execution). True when the run
        // posted a warning.
        bool ExecuteText(const std::string& in_text, vireo_uint32 in_paramSet);

        // The count of rows that the statement that has just succeeded
        // changed; one that cannot be read is -1, and a warning for
        // in_paramSet says why (true then), never an error. A cancel that
        // arrives while the count is read ends the reading as a request
        // time-out does: the statement ran, so it gives the 01000 (10141)
        // warning with the cancel's text, not HY008. Without a warning
        // listener nothing is posted, and the answer is false.
        bool ReadUpdateCount(int& out_count, vireo_uint32 in_paramSet);

        // Values for ConstructParameterList, set after set in parameter
        // order: owned copies of the pushed values, null for the others.
        void BuildPushedValues(RUR::IParameterSetIter* in_inputs);

        Support::AutoPtr<RUR::IResult> CreateResultSet();

        // Deletes the server-side statement, if any; failures are logged.
        void DeletePreparedStatement();

        Support::ILogger* m_log;
        TQExecutionContext m_context;
        Support::vireo_wstring m_statementText;
        std::string m_catalog;
        Support::CriticalSection m_cancelLock;
        TQClient& m_client;
        std::vector<Support::SqlData*> m_pushedValues;
        TQStatement* m_statement;
        const VozoroSettings& m_settings;
        bool m_cancelRequested;
        bool m_isDirectExecution;
        bool m_isProbe;
        bool m_hasParameters;
        bool m_isRowCount;
        bool m_isQuery;
        bool m_mayChangeData;
        // INSERT, UPDATE, DELETE or MERGE: a count of 0 is "no row changed".
        bool m_isDataChange;
        // EXECUTE of a statement prepared at the service.
        bool m_isExecution;
        // What the last Execute did, as GetDataChange tells it.
        RUR::DataChange m_dataChange;
        vireo_int32 m_numParameters;
        std::unique_ptr<RUR::RURResults> m_results;
        std::vector<PushedValue> m_pushedPieces;
        std::vector<std::unique_ptr<Support::SqlData>> m_ownedPushedValues;
        // A copy of the result columns the preparation learnt; none without.
        std::unique_ptr<RUR::RURResultSetColumns> m_preparedColumns;
        // Which markers stand where a row count does: their values go bare.
        std::vector<TQRowCounts::Clause> m_rowCounts;
    };
}
}

#endif

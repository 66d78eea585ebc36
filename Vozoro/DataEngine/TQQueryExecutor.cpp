/*
 * Runs one SQL statement against the service for a statement handle and collects what each run
 * answers in one result list. Construction chooses how much to learn beforehand: it may refuse
 * parameters, prepare the statement, describe an execution, or run a probe or the statement itself
 * for its columns, while a direct execution sends nothing yet. Execute then turns the bound and
 * pushed parameter values into one text per run, sends them in order through the shared execution
 * context, and adds a result set or a row count for each. That context also records how far the
 * current query got, from which a failed run is judged to have changed data, not changed it, or
 * left the question open. Pushed values must arrive between ClearCancel and Execute, since both
 * empty them. A name prepared at the service is kept on the statement object, and the destructor
 * deallocates it.
 */
#include "Vozoro/TQQueryExecutor.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <exception>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IParameterManager.h"
#include "RUR/IParameterSet.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IParameterSource.h"
#include "RUR/OperationCanceledException.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURExceptionUtilities.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/RURResults.h"
#include "RUR/RURSimpleRowCountResult.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/InvalidOperationException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/LocalizableString.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/StartsWithCI.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQDataEngine.h"
#include "Vozoro/TQDataEngineUtils.h"
#include "Vozoro/TQExecutionOutput.h"
#include "Vozoro/TQProbeText.h"
#include "Vozoro/TQRunningExecution.h"
#include "Vozoro/TQMultiBufferedResultSet.h"
#include "Vozoro/TQResultSet.h"
#include "Vozoro/TQStreamingResultSet.h"
#include "Vozoro/TQStatement.h"
#include "Vozoro/VozoroSettings.h"

namespace Vireo
{
namespace Vozoro
{
    using Support::vireo_wstring;

    namespace
    {
        constexpr const char* EXECUTOR_CLASS = "TQQueryExecutor";
        constexpr const char* STREAMING_FALLBACK = "Failed to connect to streaming API.  Trying non-streaming API.";
        constexpr const char* STREAMING_FAILED =
            "An error was thrown when attempting to connect to the streaming API.  Make sure result set streaming "
            "is enabled on the Vozoro server or set the driver to use pagination instead.  See the Tessera Install "
            "and Configuration Guide for more details.";
        constexpr vireo_int16 PARAMETER_SQL_TYPE = 12;

        // Empties a vector when the scope ends, however it ends.
        template <typename T>
        class ClearOnExit
        {
        public:
            // Holds a reference, so the target must be declared before this guard and outlive it.
            explicit ClearOnExit(T& io_target) : m_target(io_target) {}
            ~ClearOnExit() { m_target.clear(); }

        private:
            T& m_target;
        };

        // Puts the shared context back to the state before any request. This has to precede every
        // ExecuteQuery: a reach left from an earlier run would make ChangeOfFailedRun judge the
        // new failure by the old query, and an old token would belong to the earlier query's
        // pages.
        void BeginRun(TQExecutionContext& io_context, const std::string& in_query)
        {
            io_context.m_query = in_query;
            io_context.SetNextToken(std::string());
            io_context.m_isDone = false;
            io_context.m_reach = TQExecutionContext::REACH_NOTHING_RAN;
        }

        // What a run that failed did, by how far its query got.
        RUR::DataChange ChangeOfFailedRun(const TQExecutionContext& in_context)
        {
            // REACH_NOTHING_RAN, and any reach not named here, falls to the default and counts as
            // unchanged. A new reach value after which data may have changed therefore needs its
            // own case.
            switch (in_context.m_reach)
            {
                case TQExecutionContext::REACH_SUCCEEDED:
                    return RUR::DATA_CHANGED;
                case TQExecutionContext::REACH_UNKNOWN:
                    return RUR::DATA_CHANGE_UNKNOWN;
                default:
                    return RUR::DATA_UNCHANGED;
            }
        }

        // The failure's diagnostic inside in_key's words, followed by the
        // execution's id where the failure does not name it already.
        Support::LocalizableDiagnostic AroundFailure(const wchar_t* in_key, const Support::ErrorException& in_failure,
                                                     const std::string& in_id)
        {
            // Searching the logged text avoids naming the id twice. With the id "q7", a failure
            // whose text contains "q7" gets an empty suffix, and one that does not gets "
            // [Execution ID: q7]". An empty id counts as named, so no empty brackets appear. The
            // message receives two arguments in either case.
            const bool isIdNamed =
                in_id.empty() ||
                (std::string::npos !=
                 in_failure.GetLocalizableDiagnostic().GetStringForLogging().GetAsUTF8().find(in_id));
            return Support::LocalizableDiagnostic(
                TQ_MESSAGE_COMPONENT, vireo_wstring(in_key),
                std::vector<Support::LocalizableString>{
                    in_failure.GetLocalizableDiagnostic(),
                    Support::LocalizableString(
                        vireo_wstring::CreateFromUTF8(isIdNamed ? std::string() : " [Execution ID: " + in_id + "]")) });
        }

        // A failed run of a statement that may change data, whose request
        // reached the service unanswered or answered with a failure of the
        // service's own, may have run all the same: its error says so first,
        // under the failure's state and with the failure's text, as an
        // application that runs a failed statement again would write its rows
        // twice (and many show only the first record). A cancel says what it
        // knows itself. Call only inside a catch block.
        [[noreturn]] void ThrowOutcomeNotKnown(const TQExecutionContext& in_context)
        {
            // Rethrowing the current exception lets the handlers below sort it by type. The cancel
            // handler stands first so that a cancel leaves unchanged, and an exception that
            // matches neither handler leaves this function as it came.
            try
            {
                throw;
            }
            catch (const RUR::OperationCanceledException&)
            {
                throw;
            }
            catch (const Support::ErrorException& e)
            {
                throw Support::ErrorException(
                    e, AroundFailure(L"TQStatementMayHaveRun", e, in_context.m_queryExecutionId));
            }
        }

        // The service takes values only with the execution of a statement it
        // prepared, and prepares queries and row-count statements alone: a
        // PREPARE, DEALLOCATE, EXECUTE, DESCRIBE or SHOW would reach it with
        // its markers and no values.
        bool TakesParameterValues(TQDataEngine::StatementKind in_kind)
        {
            return (TQDataEngine::KIND_QUERY == in_kind) || (TQDataEngine::KIND_DATA_CHANGE == in_kind) ||
                   (TQDataEngine::KIND_ROW_COUNT == in_kind);
        }

        // Names the refused statement by its leading letters in upper case: "deallocate prepare
        // p1" is reported as DEALLOCATE. The scan stops at the first character that is not a
        // letter, so the text is expected to begin with its keyword.
        [[noreturn]] void RefuseParameters(const std::string& in_text)
        {
            size_t end = 0;
            // The cast to unsigned char is required because std::isalpha is undefined for negative
            // values, which the bytes of UTF-8 text above 127 can be where char is signed.
            while ((end < in_text.size()) && std::isalpha(static_cast<unsigned char>(in_text[end])))
            {
                ++end;
            }
            std::string keyword = in_text.substr(0, end);
            std::transform(keyword.begin(), keyword.end(), keyword.begin(),
                           [](unsigned char in_char) { return static_cast<char>(std::toupper(in_char)); });
            throw Support::ErrorException(Support::DIAG_OPTL_FEAT_NOT_IMPLD, TQ_MESSAGE_COMPONENT,
                                          vireo_wstring(L"TQParametersNotSupported"),
                                          std::vector<vireo_wstring>(1, vireo_wstring::CreateFromUTF8(keyword)));
        }

        // One parameter set of an iterator that already stands on it, as a
        // whole iteration: the literal list of that set alone.
        class CurrentParameterSet : public RUR::IParameterSetIter
        {
        public:
            explicit CurrentParameterSet(RUR::IParameterSetIter& in_inner) : m_inner(in_inner), m_isRead(false) {}

            // Answers true once and leaves the inner iterator where it stands. Passing the call on
            // would make the reader of one set consume the following ones.
            bool Next() override
            {
                const bool first = !m_isRead;
                m_isRead = true;
                return first;
            }

            RUR::IParameterSet* GetParameterSet() override { return m_inner.GetParameterSet(); }
            vireo_uint32 GetParameterSetIndex() override { return m_inner.GetParameterSetIndex(); }
            // One, whatever the inner iterator holds, to agree with the single step that Next
            // allows.
            vireo_uint32 GetParameterSetCount() override { return 1; }
            bool IsEmpty() override { return m_inner.IsEmpty(); }

        private:
            // Borrowed: the wrapper is meant to live within one step of the loop that advances
            // this iterator.
            RUR::IParameterSetIter& m_inner;
            bool m_isRead;
        };
    }

    // The kind and text are reduced to flags here, once, and the later methods decide by those
    // flags. Row-count clauses are looked up only when there are parameters, as they serve the
    // writing of the value list alone.
    TQQueryExecutor::TQQueryExecutor(TQStatement* in_statement, Support::ILogger* in_log, const std::string& in_text,
                                     TQDataEngine::StatementKind in_kind, bool in_isDirectExecution,
                                     TQClient& in_client, const VozoroSettings& in_settings,
                                     const std::string& in_catalog, bool in_isRowCount, bool in_isQuery,
                                     bool in_hasParameters, vireo_int32 in_numParameters) :
        m_log(in_log),
        m_statementText(vireo_wstring::CreateFromUTF8(in_text)),
        m_catalog(in_catalog),
        m_client(in_client),
        m_statement(in_statement),
        m_settings(in_settings),
        m_cancelRequested(false),
        m_isDirectExecution(in_isDirectExecution),
        m_isProbe(false),
        m_hasParameters(in_hasParameters),
        m_isRowCount(in_isRowCount),
        m_isQuery(in_isQuery),
        m_mayChangeData(TQDataEngine::MayChangeData(in_kind, in_text)),
        m_isDataChange(TQDataEngine::KIND_DATA_CHANGE == in_kind),
        m_isExecution(TQDataEngine::KIND_EXECUTION == in_kind),
        m_dataChange(RUR::DATA_UNCHANGED),
        m_numParameters(in_numParameters),
        m_results(new RUR::RURResults()),
        m_rowCounts((0 < in_numParameters) ? TQRowCounts::Find(in_text) : std::vector<TQRowCounts::Clause>())
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "TQQueryExecutor");
        // Checked before anything is sent, so a refused statement leaves nothing prepared at the
        // service.
        if ((0 < m_numParameters) && !TakesParameterValues(in_kind))
        {
            RefuseParameters(in_text);
        }
        if (m_isRowCount)
        {
            // Gives the statement a result with an unknown count before it has run. Execute clears
            // the list before it adds the real counts.
            m_results->AddResult(new RUR::RURSimpleRowCountResult(RUR::RURSimpleRowCountResult::UNKNOWN_ROW_COUNT));
            if ((0 < m_numParameters) && !m_isDirectExecution)
            {
                // Its values travel with each execution, as a query's do.
                CreatePreparedStatement();
            }
            return;
        }
        // Nothing is prepared or probed for a direct execution. If it has markers,
        // MakeExecutionTexts creates the prepared statement later, after the values are converted.
        if (m_isDirectExecution)
        {
            return;
        }
        // The destructor does not run for an object whose constructor throws, so a statement
        // prepared inside this block has to be deallocated here. The original exception then goes
        // on, as DeletePreparedStatement throws none of its own.
        try
        {
            RunAtConstruction();
            KeepPreparedColumns();
        }
        catch (...)
        {
            // No later executor of the statement may find a name that
            // belongs to none.
            DeletePreparedStatement();
            throw;
        }
    }

    TQQueryExecutor::~TQQueryExecutor()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "~TQQueryExecutor");
        DeletePreparedStatement();
    }

    // Gives the probe text without sending it. RunAtConstruction builds its probe from the same
    // class with the same two inputs.
    std::string TQQueryExecutor::MakeProbeText(const vireo_wstring& in_statementText,
                                               vireo_int32 in_stringColumnLength)
    {
        return TQProbeText(in_statementText, in_stringColumnLength).GetText();
    }

    // Gets the columns before the first Execute in one of three ways: an execution is described, a
    // statement that is not a query runs as written, and a query runs in its probe form. Row-count
    // statements and direct executions have already left the constructor and do not come here.
    void TQQueryExecutor::RunAtConstruction()
    {
        if (m_isExecution)
        {
            // The statement it executes may change data: only described.
            const std::string describe = TQExecutionOutput::MakeDescribeText(m_statementText.GetAsUTF8());
            // With no describe text nothing is sent, and m_preparedColumns stays empty.
            if (!describe.empty())
            {
                StartAndWait(describe);
                m_preparedColumns = TQExecutionOutput::ReadColumns(m_client, m_context, m_settings, m_log);
            }
            return;
        }
        if (!m_isQuery)
        {
            // A DESCRIBE or SHOW changes nothing: it runs for its columns,
            // and again at every Execute, which answers what is true then.
            Run(m_statementText.GetAsUTF8());
            return;
        }
        // Prepared ahead of the probe, so the name is already on the statement when Execute asks
        // for it. If the probe then fails, the constructor's handler removes it again.
        if (m_hasParameters)
        {
            CreatePreparedStatement();
        }
        // Tells CreateResultSet to stay off the streaming interface for this one run. Run takes
        // the flag back once the result set exists; left set, it would keep later executions from
        // streaming as well.
        m_isProbe = true;
        const TQProbeText probe(m_statementText, m_settings.m_stringColumnLength);
        try
        {
            Run(probe.GetText());
        }
        catch (const Support::ErrorException& e)
        {
            // The application wrote the statement, not the probe: the
            // service's position is moved onto the statement, where a direct
            // execution's error points. The execution id stays the probe's,
            // the query that failed and that the service's history keeps.
            throw probe.MoveToStatement(e);
        }
    }

    // An empty name draws a new one from the statement's counter. A caller that has already
    // written the name into its execution texts passes that name instead, so that both agree.
    void TQQueryExecutor::CreatePreparedStatement(const vireo_wstring& in_name)
    {
        const vireo_wstring name = in_name.IsEmpty() ? m_statement->GetPreparedStatementCounter() : in_name;
        // The service is asked first and the name recorded second: when preparing fails, the
        // statement holds no name and DeletePreparedStatement has nothing to deallocate.
        m_client.PrepareStatement(name, m_statementText.GetAsUTF8());
        m_statement->AddPreparedStatement(name.GetAsUTF8());
    }

    // Copies the columns learned at construction into a list this object owns, because Execute
    // empties the result list and the columns must still be answerable afterwards.
    void TQQueryExecutor::KeepPreparedColumns()
    {
        // The qualified call goes to the base class. The override falls back to m_preparedColumns,
        // which is the member about to be filled.
        RUR::IColumns* const columns = RUR::IQueryExecutor::GetPrepareMetadata();
        // Leaves m_preparedColumns as it is: for a described execution it already holds the
        // columns that ReadColumns returned.
        if (NULL == columns)
        {
            return;
        }
        std::unique_ptr<RUR::RURResultSetColumns> copy(new RUR::RURResultSetColumns(true));
        for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
        {
            const RUR::IColumn* const column = columns->GetColumn(i);
            // Type and names are cloned, so the kept columns do not depend on the result set they
            // came from.
            Support::AutoPtr<Support::SqlTypeMetadata> type(column->GetMetadata()->Clone());
            Support::AutoPtr<RUR::RURColumnMetadata> names(column->GetColumnMetadata()->Clone());
            copy->AddColumn(Support::AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(type, names)));
        }
        m_preparedColumns = std::move(copy);
    }

    // Columns of a current result take precedence, and the kept copy answers when the base class
    // has none. The caller receives a borrowed pointer in both cases.
    RUR::IColumns* TQQueryExecutor::GetPrepareMetadata()
    {
        RUR::IColumns* const current = RUR::IQueryExecutor::GetPrepareMetadata();
        return (NULL != current) ? current : m_preparedColumns.get();
    }

    // Used for the runs made during construction; Execute goes through ExecuteText instead.
    void TQQueryExecutor::StartAndWait(const std::string& in_query)
    {
        BeginRun(m_context, in_query);
        // No query manager holds the executor yet: the statement takes the
        // cancel to the run.
        const TQRunningExecution run(*m_statement, m_context);
        // Checked after the run is registered, not before: a cancel that came earlier is seen
        // here, and one that comes later finds the run. In the opposite order a cancel between the
        // two steps could be missed.
        m_client.CheckCancelFlag(m_context);
        m_client.ExecuteQuery(m_context, m_catalog);
    }

    // Runs a text during construction and stores its result set. The probe flag is dropped last
    // because CreateResultSet reads it.
    void TQQueryExecutor::Run(const std::string& in_query)
    {
        StartAndWait(in_query);
        m_results->AddResult(CreateResultSet(), 0);
        m_isProbe = false;
    }

    // Called from the destructor and from the constructor's handler, so a failure is logged and
    // not thrown: an exception leaving a destructor ends the process, and one here would replace
    // the error being reported.
    void TQQueryExecutor::DeletePreparedStatement()
    {
        const std::string name = m_statement->GetPreparedStatementName();
        if (name.empty())
        {
            return;
        }
        // The name is forgotten before the service is asked, so whatever the service answers, a
        // second call returns early and no execution text can use the name again.
        m_statement->AddPreparedStatement(std::string());
        try
        {
            m_client.DeallocatePrepareStatement(vireo_wstring::CreateFromUTF8(name));
        }
        catch (const std::exception& e)
        {
            WARNING_LOG(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "DeletePreparedStatement",
                        "Could not delete the prepared statement %s: %s", name.c_str(), e.what());
        }
        catch (...)
        {
            WARNING_LOG(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "DeletePreparedStatement",
                        "Could not delete the prepared statement %s.", name.c_str());
        }
    }

    // Chooses the kind of result set for the run that m_context describes. Streaming is tried
    // first if it is enabled and this is no probe; otherwise, or after a permitted fallback, the
    // multiple-buffering setting decides between the two remaining kinds.
    Support::AutoPtr<RUR::IResult> TQQueryExecutor::CreateResultSet()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "CreateResultSet");
        const std::string text = m_statementText.GetAsUTF8();
        // Judged by the application's statement, not by the text that was sent: a prepared SELECT
        // goes out as "Execute name" and counts through m_isQuery. A statement starting with SHOW
        // or DESCRIBE gives false.
        const bool skipFirstRow =
            m_isQuery || Support::StartsWithCI(text, "EXECUTE") || Support::StartsWithCI(text, "EXPLAIN");
        if (m_settings.m_useResultsetStreaming && !m_isProbe)
        {
            try
            {
                return Support::AutoPtr<RUR::IResult>(new TQStreamingResultSet(
                    m_statement, m_client, *this, m_context, m_settings, m_log, m_isRowCount, skipFirstRow));
            }
            catch (const Support::ErrorException& e)
            {
                // Falling back takes both the setting and this one message key. Any other failure,
                // such as one raised for a reason unrelated to the client, ends the execution and
                // does not silently change the way rows are read.
                if (!m_settings.m_useStreamingApiFallback ||
                    (!e.GetMessageKeyOrText().IsEqual(vireo_wstring(L"TQVozoroClientError"), true)))
                {
                    DEBUG_LOG(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "CreateResultSet", "%s", STREAMING_FAILED);
                    throw Support::ErrorException(e);
                }
                DEBUG_LOG(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "CreateResultSet", "%s", STREAMING_FALLBACK);
            }
        }
        if (m_settings.m_useMultipleBuffering)
        {
            return Support::AutoPtr<RUR::IResult>(new TQMultiBufferedResultSet(
                m_statement, m_client, m_context, m_settings, m_log, m_isRowCount, skipFirstRow));
        }
        return Support::AutoPtr<RUR::IResult>(
            new TQResultSet(m_statement, m_client, m_context, m_settings, m_log, m_isRowCount, skipFirstRow));
    }

    // Meant to be called while another thread is executing. The inner scope releases the lock
    // before the client is called, so a slow cancel request does not block IsCancelRequested.
    void TQQueryExecutor::CancelExecute()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "CancelExecute");
        {
            Support::CriticalSectionLock lock(m_cancelLock);
            m_cancelRequested = true;
        }
        m_client.CancelQuery(m_context);
    }

    // Undoes both halves of CancelExecute, the flag here and the client's mark on the context.
    // Without the second, the CheckCancelFlag at the start of Execute could still meet the old
    // cancel.
    void TQQueryExecutor::ClearCancel()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "ClearCancel");
        {
            Support::CriticalSectionLock lock(m_cancelLock);
            m_cancelRequested = false;
        }
        m_client.ClearCancel(m_context);
        // A new execution begins: pieces pushed for one that was cancelled
        // before it ran must not join its values.
        m_pushedPieces.clear();
    }

    bool TQQueryExecutor::IsCancelRequested()
    {
        Support::CriticalSectionLock lock(m_cancelLock);
        return m_cancelRequested;
    }

    // Markers are numbered from 1, and each is described alike, with the configured string length,
    // since nothing here knows more about them. With no parameters the loop registers nothing.
    void TQQueryExecutor::PopulateParameters(RUR::IParameterManager* in_manager)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "PopulateParameters");
        for (vireo_int32 i = 1; i <= m_numParameters; ++i)
        {
            RUR::IParameterSource* source = in_manager->RegisterParameter(static_cast<vireo_uint16>(i));
            source->SetSQLType(PARAMETER_SQL_TYPE);
            source->SetLength(static_cast<vireo_uint64>(m_settings.m_stringColumnLength));
            source->SetNullable(RUR::RUR_NULLABLE_UNKNOWN);
        }
    }

    // Collects a value that arrives in pieces, keyed by parameter set and parameter number.
    // Pushing "ab" and then "cd" for parameter 2 of set 1 leaves one entry holding "abcd".
    // BuildPushedValues turns the entries into typed values at Execute.
    void TQQueryExecutor::PushParamData(vireo_uint32 in_paramSet, RUR::IParameterSource* in_source)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "PushParamData");
        Support::SqlData* piece = in_source->GetInputSqlData();
        // Set 0 is stored as set 1, because BuildPushedValues subtracts 1 to get the offset of a
        // set; a stored 0 would wrap around.
        const vireo_uint32 paramSet = (0 == in_paramSet) ? 1 : in_paramSet;
        const vireo_uint16 parameter = in_source->GetParameterNumber();
        PushedValue* value = NULL;
        for (PushedValue& candidate : m_pushedPieces)
        {
            if ((candidate.m_paramSet == paramSet) && (candidate.m_parameter == parameter))
            {
                value = &candidate;
                break;
            }
        }
        if (NULL == value)
        {
            // The type is taken from the first piece, and later pieces add bytes only. The pointer
            // into the vector is good until the next push_back, so it is not kept beyond this
            // call.
            m_pushedPieces.push_back(PushedValue{ paramSet, parameter, piece->GetMetadata(), std::string(), false });
            value = &m_pushedPieces.back();
        }
        // A null piece discards the bytes gathered so far and marks the whole value null. A piece
        // of length zero adds nothing, but its entry exists, which keeps an empty value distinct
        // from one that was not pushed.
        if (piece->IsNull())
        {
            value->m_isNull = true;
            value->m_bytes.clear();
        }
        else if (0 < piece->GetLength())
        {
            value->m_bytes.append(static_cast<const char*>(piece->GetBuffer()), piece->GetLength());
        }
    }

    // Nothing remains to be done at this point: the pieces are joined as they arrive and converted
    // when Execute runs.
    void TQQueryExecutor::FinalizePushedParamData()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "FinalizePushedParamData");
    }

    // Lays the pushed values out as a flat table, set after set, in the order of the parameter
    // sources. A slot stays NULL where nothing was pushed. The table borrows its pointers from
    // m_ownedPushedValues.
    void TQQueryExecutor::BuildPushedValues(RUR::IParameterSetIter* in_inputs)
    {
        // Cleared ahead of the early return, so a call without pushed pieces cannot leave an older
        // table in use.
        m_pushedValues.clear();
        m_ownedPushedValues.clear();
        RUR::IParameterSet* set = (NULL == in_inputs) ? NULL : in_inputs->GetParameterSet();
        if ((NULL == set) || m_pushedPieces.empty())
        {
            return;
        }
        std::vector<RUR::IParameterSource*> sources;
        set->GetParamSources(sources);
        vireo_uint32 sets = 0;
        // The table reaches as far as the highest set that had a piece, which may be fewer sets
        // than the iterator holds. Readers must check its size.
        for (const PushedValue& pushed : m_pushedPieces)
        {
            sets = (pushed.m_paramSet > sets) ? pushed.m_paramSet : sets;
        }
        m_pushedValues.assign(static_cast<size_t>(sets) * sources.size(), NULL);
        Support::SqlDataFactory factory;
        for (const PushedValue& pushed : m_pushedPieces)
        {
            size_t position = 0;
            // Sources are matched by parameter number, as their position in the list need not be
            // the number less one. A piece whose parameter has no source is left out.
            while ((position < sources.size()) && (sources[position]->GetParameterNumber() != pushed.m_parameter))
            {
                ++position;
            }
            if (position == sources.size())
            {
                continue;
            }
            Support::AutoPtr<Support::SqlData> value = factory.CreateNewSqlData(*pushed.m_metadata);
            const vireo_uint32 length = static_cast<vireo_uint32>(pushed.m_bytes.size());
            // The length is set first, because the holder's resulting size limits the copy and the
            // buffer is fetched only afterwards. If 10 bytes were pushed and the holder reports 4,
            // 4 are copied; if 3 were pushed and it reports 4, 3 are.
            value->SetLength(length);
            // A fixed-size holder keeps its own size.
            const vireo_uint32 copied = (length < value->GetLength()) ? length : value->GetLength();
            if (0 < copied)
            {
                std::memcpy(value->GetBuffer(), pushed.m_bytes.data(), copied);
            }
            value->SetNull(pushed.m_isNull);
            // With 3 sources, set 2 and position 1 give (2 - 1) * 3 + 1 = slot 4. The raw pointer
            // is stored before ownership moves to m_ownedPushedValues, after which the AutoPtr no
            // longer holds it.
            m_pushedValues[(pushed.m_paramSet - 1) * sources.size() + position] = value.Get();
            m_ownedPushedValues.emplace_back(value.Relinquish());
        }
    }

    // Returns one text per run: the statement itself when nothing is prepared and it has no
    // markers, "Execute name" when there are no values, or "Execute name USING ..." for each
    // parameter set. It may also prepare the statement, but it executes none of the texts.
    std::vector<std::string> TQQueryExecutor::MakeExecutionTexts(RUR::IParameterSetIter* in_inputs,
                                                                 RUR::IParameterSetStatusSet* io_statuses)
    {
        std::string name = m_statement->GetPreparedStatementName();
        // A direct execution with markers: its statement is created at the
        // service once every value is written, under the name the texts carry.
        const bool mustCreate = name.empty() && (0 < m_numParameters);
        if (name.empty() && !mustCreate)
        {
            return std::vector<std::string>(1, m_statementText.GetAsUTF8());
        }
        const vireo_wstring newName = mustCreate ? m_statement->GetPreparedStatementCounter() : vireo_wstring();
        if (mustCreate)
        {
            name = newName.GetAsUTF8();
        }
        // Refused before any value is converted or any statement created, so the service sees
        // nothing of the batch.
        if (m_isQuery && (NULL != in_inputs) && (1 < in_inputs->GetParameterSetCount()))
        {
            // The driver's own refusal, not the service's: one execution
            // gives one result set.
            throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, TQ_MESSAGE_COMPONENT,
                                          vireo_wstring(L"TQBatchQueryNotSupported"));
        }
        const std::string execute = "Execute " + name;
        // A statement with markers but no values still runs once; its text then has no USING part.
        if ((NULL == in_inputs) || in_inputs->IsEmpty())
        {
            if (mustCreate)
            {
                CreatePreparedStatement(newName);
            }
            return std::vector<std::string>(1, execute);
        }
        BuildPushedValues(in_inputs);
        std::vector<RUR::IParameterSource*> sources;
        if (NULL != in_inputs->GetParameterSet())
        {
            in_inputs->GetParameterSet()->GetParamSources(sources);
        }
        // BuildPushedValues lays the values out set after set.
        const size_t perSet = sources.size();
        // Every set is converted before any runs: a value that does not
        // convert sends nothing.
        std::vector<std::string> texts;
        while (in_inputs->Next())
        {
            // The number of texts finished equals the number of sets already read. With 3 values
            // per set, the second set starts at 1 * 3 = 3 and takes slots 3 to 5.
            const size_t first = texts.size() * perSet;
            std::vector<Support::SqlData*> pushed;
            // A set beyond the end of the table had nothing pushed and passes an empty list; the
            // upper bound is capped for the same reason.
            if (first < m_pushedValues.size())
            {
                pushed.assign(m_pushedValues.begin() + static_cast<std::ptrdiff_t>(first),
                              m_pushedValues.begin() + static_cast<std::ptrdiff_t>(
                                                           std::min(first + perSet, m_pushedValues.size())));
            }
            // ConstructParameterList iterates over whatever it is given. The wrapper keeps it to
            // this set, so the loop's own Next reaches every set in turn.
            CurrentParameterSet current(*in_inputs);
            try
            {
                texts.push_back(execute + " USING " +
                                TQDataEngineUtils::ConstructParameterList(&current, pushed, m_rowCounts).GetAsUTF8());
            }
            catch (Support::ErrorException& e)
            {
                // The failed set has added no text, so its number from 1 is the count so far plus
                // one: after two converted sets, the third is at fault.
                const vireo_uint32 set = static_cast<vireo_uint32>(texts.size() + 1);
                // The list saw this one set only.
                if (-1 != e.GetRowNumber())
                {
                    // The list builder saw a single set and cannot know its place in the batch, so
                    // the row is replaced by the real set number. A row of -1 names no row and
                    // stays as it is.
                    e.SetRowNumber(static_cast<vireo_int32>(set), true);
                }
                // The set refused is the error; none is sent, so the others
                // stay unused.
                if (NULL != io_statuses)
                {
                    io_statuses->SetStatus(set, RUR::RUR_PARAMSET_ERROR);
                }
                throw;
            }
        }
        if (mustCreate)
        {
            CreatePreparedStatement(newName);
        }
        return texts;
    }

    // Sends one text and stores what it produced, returning whether a warning was posted for it.
    // Set 0 means that the run stands for the whole execution and not for one set of several.
    bool TQQueryExecutor::ExecuteText(const std::string& in_text, vireo_uint32 in_paramSet)
    {
        BeginRun(m_context, in_text);
        m_client.ExecuteQuery(m_context, m_catalog);
        if (!m_isRowCount)
        {
            m_results->AddResult(CreateResultSet(), 0);
            return false;
        }
        // Starts as unknown, so the count is defined whatever ReadUpdateCount manages to read.
        int count = -1;
        const bool isWarned = ReadUpdateCount(count, in_paramSet);
        // The service answers 0 where a statement that changes no rows
        // (CREATE, DROP, ...) has nothing to count; as a count, the ODBC
        // layer would answer it SQL_NO_DATA, which a data change alone
        // means. A count of rows it made (CREATE TABLE AS) stays.
        if ((0 == count) && !m_isDataChange)
        {
            count = -1;
        }
        // -1 reads as the unknown count.
        m_results->AddResult(
            Support::AutoPtr<RUR::IResult>(new RUR::RURSimpleRowCountResult(static_cast<vireo_uint32>(count))),
            in_paramSet);
        return isWarned;
    }

    // Reads the count of a statement that has already succeeded, turning a failed read into a
    // warning. The return value says whether a warning was posted, which Execute shows in the
    // set's status.
    bool TQQueryExecutor::ReadUpdateCount(int& out_count, vireo_uint32 in_paramSet)
    {
        Support::IWarningListener* const warnings = m_statement->GetWarningListener();
        // Warnings carry the set number as their row: set 3 gives row 3, and a run that belongs to
        // no single set gives -1.
        const vireo_signed_native row = (0 == in_paramSet) ? -1 : static_cast<vireo_signed_native>(in_paramSet);
        try
        {
            return m_client.GetUpdateCount(m_context, out_count, warnings, row);
        }
        catch (const Support::ErrorException& e)
        {
            // The service said the statement succeeded: its changes are
            // there, and an application told it failed would make them
            // again. Only its count is unknown.
            out_count = -1;
            // A statement that no handle listens to has no record to carry
            // the warning, and its set no information to point to.
            if (nullptr == warnings)
            {
                return false;
            }
            warnings->PostWarning(
                Support::ErrorException(Support::DIAG_GENERAL_WARNING,
                                        AroundFailure(L"TQRowCountNotRead", e, m_context.m_queryExecutionId), row,
                                        -1),
                Support::DIAG_GENERAL_WARNING);
            return true;
        }
    }

    // The listener passed in is not used; warnings go to the one the statement holds. The runs are
    // sequential and stop at the first failure, so sets after the failed one are not sent, while
    // the changes of earlier sets are still recorded in m_dataChange.
    void TQQueryExecutor::Execute(Support::IWarningListener*, RUR::IParameterSetIter* io_inputParams,
                                  RUR::IParameterSetIter*, RUR::IParameterSetStatusSet* io_statuses)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "Execute");
        // Each execution starts with none of an earlier one's pushed values.
        ClearOnExit<std::vector<PushedValue>> clearPieces(m_pushedPieces);
        // Guards are destroyed in reverse order, so the borrowed pointers in m_pushedValues go
        // before the objects they point to. They also act when a value is refused or a run throws.
        ClearOnExit<std::vector<std::unique_ptr<Support::SqlData>>> clearOwned(m_ownedPushedValues);
        ClearOnExit<std::vector<Support::SqlData*>> clearValues(m_pushedValues);

        // Reset before the first step that can throw, so a cancel or a refused value reports
        // unchanged data and not the outcome of an earlier execution.
        m_dataChange = RUR::DATA_UNCHANGED;
        m_client.CheckCancelFlag(m_context);
        // Earlier results are dropped before a new run starts, as result sets are created over the
        // same m_context that BeginRun resets.
        m_results->Reset();
        m_results->Clear();
        const std::vector<std::string> texts = MakeExecutionTexts(io_inputParams, io_statuses);
        // A row-count statement runs once for each parameter set, each
        // with its own count.
        const bool isPerSet = 1 < texts.size();
        // A set whose run posted a warning is a success with information.
        bool isAnyWarned = false;
        for (size_t run = 0; run < texts.size(); ++run)
        {
            const vireo_uint32 set = static_cast<vireo_uint32>(run + 1);
            bool isWarned = false;
            try
            {
                // The first run is covered by the check at the top of Execute.
                if (0 < run)
                {
                    // A cancel between two sets starts no further one.
                    m_client.CheckCancelFlag(m_context);
                }
                isWarned = ExecuteText(texts[run], isPerSet ? set : 0);
            }
            catch (...)
            {
                // If the cancel check above threw, no new run has begun and the context still
                // describes the previous set.
                const RUR::DataChange change = ChangeOfFailedRun(m_context);
                // Keeps the greater of the two values, so a failure that changed nothing does not
                // erase the changes of earlier sets. The result depends on the order in which
                // RUR::DataChange declares its values.
                m_dataChange = std::max(m_dataChange, change);
                if (isPerSet && (NULL != io_statuses))
                {
                    io_statuses->SetStatus(set, RUR::RUR_PARAMSET_ERROR);
                }
                // The outcome is called unknown only where the statement could change data; a
                // failed query is simply rethrown. ThrowOutcomeNotKnown rethrows the active
                // exception, so it has to be called within this handler.
                if (m_mayChangeData && (RUR::DATA_CHANGE_UNKNOWN == change))
                {
                    ThrowOutcomeNotKnown(m_context);
                }
                throw;
            }
            // Recorded after every successful run, even of a query; GetDataChange filters out
            // statements that cannot change data.
            m_dataChange = RUR::DATA_CHANGED;
            isAnyWarned = isAnyWarned || isWarned;
            if (isPerSet && (NULL != io_statuses))
            {
                io_statuses->SetStatus(set, isWarned ? RUR::RUR_PARAMSET_SUCCESS_WITH_INFO : RUR::RUR_PARAMSET_SUCCESS);
            }
        }
        if ((NULL != io_inputParams) && (NULL != io_statuses))
        {
            // One run for every set: its warning is theirs. A set already
            // marked with information keeps it.
            const RUR::RURParamSetStatus status =
                (!isPerSet && isAnyWarned) ? RUR::RUR_PARAMSET_SUCCESS_WITH_INFO : RUR::RUR_PARAMSET_SUCCESS;
            const vireo_uint32 sets = io_inputParams->GetParameterSetCount();
            // Parameter sets are numbered from 1, hence the inclusive upper bound.
            for (vireo_uint32 i = 1; i <= sets; ++i)
            {
                io_statuses->SetStatus(i, status);
            }
        }
    }

    // The executor keeps ownership, and the next Execute replaces the contents.
    RUR::IResults* TQQueryExecutor::GetResults()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "GetResults");
        return m_results.get();
    }

    vireo_uint16 TQQueryExecutor::GetNumParams()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, EXECUTOR_CLASS, "GetNumParams");
        return static_cast<vireo_uint16>(m_numParameters);
    }

    bool TQQueryExecutor::MayChangeData() const
    {
        return m_mayChangeData;
    }

    // The argument has no influence. A statement that cannot change data answers unchanged even
    // after a successful run has set m_dataChange; for the others this is the state after the
    // latest Execute, up to the set that failed.
    RUR::DataChange TQQueryExecutor::GetDataChange(bool) const
    {
        return m_mayChangeData ? m_dataChange : RUR::DATA_UNCHANGED;
    }

    // Declining every bulk request leaves Execute, with its one run per set, as the way to run
    // parameter sets.
    bool TQQueryExecutor::IsBulkExecuteSupported(vireo_uint32 /* in_paramSetCount */,
                                                 const std::vector<RUR::IBulkProcessor*>& /* in_processors */)
    {
        return false;
    }

    void TQQueryExecutor::ExecuteBulk(Support::IWarningListener* /* in_listener */,
                                      vireo_uint32 /* in_paramSetCount */,
                                      const std::vector<RUR::IBulkProcessor*>& /* in_processors */,
                                      RUR::IParameterSetStatusSet* /* io_statuses */)
    {
        // Throws on every call, naming the method, the source file and the line as message
        // parameters, since IsBulkExecuteSupported gives callers no reason to come here.
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"ExecuteBulk"));
        params.push_back(vireo_wstring(L"TQQueryExecutor.cpp"));
        params.push_back(Support::NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(Support::InvalidOperationException(Support::SupportError(Support::VE_ERR_INVALID_OPR),
                                                       params));
    }
}
}

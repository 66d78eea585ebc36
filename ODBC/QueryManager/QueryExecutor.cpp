/*
 * Runs one statement through its executions: it checks the parameters, gathers data at execution,
 * calls the data store's Execute and turns the outcome into a return code and a sequence of
 * results. QueryExecutor holds one Execution, whose factory first collects the values the ODBC
 * layer converts itself and then builds the context the data store works from. Execute may answer
 * SQL_NEED_DATA; GetNextNeedDataPtr and PutData then alternate until no parameter is left, and
 * CompleteExecution ends the run. The results refer to the execution's context, and the execution
 * to the data store's executor, so they are released in that order.
 */
#include "ODBC/QueryExecutor.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/Connection.h"
#include "ODBC/DiagManager.h"
#include "ODBC/Driver.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/InputParamSetIter.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/OutputParamSetIter.h"
#include "ODBC/ParamValueConverter.h"
#include "ODBC/ParameterSetStatusSet.h"
#include "ODBC/ParameterSets.h"
#include "ODBC/PreConvertedPushedParameterData.h"
#include "ODBC/QueryManager/PushedParamConverter.h"
#include "ODBC/Statement.h"
#include "RUR/BadDefaultParamException.h"
#include "RUR/ExecutedSQLInfo.h"
#include "RUR/IConnection.h"
#include "RUR/IDataEngine.h"
#include "RUR/IQueryExecutor.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/IStatement.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURSimpleRowCountResult.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/InvalidOperationException.h"
#include "Support/SqlCData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportError.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const QUERY_EXECUTOR_LOG_NAMESPACE = "Vireo::ODBC";

        // The cast is unchecked: it relies on the statement's IPD being an ImplParamDescriptor.
        ImplParamDescriptor& IPDOf(Statement& in_statement)
        {
            return *static_cast<ImplParamDescriptor*>(in_statement.GetIPD());
        }

        RUR::IConnection& RURConnectionOf(Statement& in_statement)
        {
            return *in_statement.GetParentConnection()->GetRURConnection();
        }

        // A property that is not set reads as 0. The callers test the answer bit by bit, so for
        // them a missing property means that no bit is on.
        vireo_uint32 GetConnectionUInt32(Statement& in_statement, RUR::RURConnPropertyKey in_key)
        {
            const AttributeData* const value = RURConnectionOf(in_statement).GetProperty(in_key);
            return (nullptr == value) ? 0 : value->GetUInt32Value();
        }

        // Under ODBC 2.x a single failed parameter set makes an execution judged by its statuses
        // SQL_ERROR, and an execution that gave nothing but 0-row counts keeps its code instead of
        // turning into SQL_NO_DATA.
        bool IsODBC2(const Statement& in_statement)
        {
            return SQL_OV_ODBC2 == in_statement.GetApplicationODBCVersion();
        }

        // Through the IPD's SQL_DESC_ROWS_PROCESSED_PTR, when set.
        void StoreParamsProcessed(Statement& in_statement, vireo_uint32 in_count)
        {
            SQLULEN* const processed = IPDOf(in_statement).GetHeader().GetRowsProcessedPtr();
            if (nullptr != processed)
            {
                *processed = static_cast<SQLULEN>(in_count);
            }
        }

        // A lone set whose status the data store never set counts as
        // succeeded; then the processed count reaches the application.
        void SetParamsProcessedImpl(ParameterSetStatusSet& io_statusSet, Statement& in_statement)
        {
            // With two or more statuses nothing is filled in, and a lone set already marked as
            // failed keeps its mark. The step comes before the count is read below, and
            // FinishExecution runs it before CheckExecutionFailed, which would otherwise find no
            // set that succeeded.
            if ((1 == io_statusSet.GetStatusSetCount()) && (RUR::RUR_PARAMSET_UNUSED == io_statusSet.GetStatus(1)))
            {
                DEBUG_LOG(in_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, "QueryExecutor", "CheckAndSetSingleParamSetStatus",
                          "%s", "SingleParameterSet status not set. Assuming RUR_PARAMSET_SUCCESS.");
                io_statusSet.SetStatus(1, RUR::RUR_PARAMSET_SUCCESS);
            }
            StoreParamsProcessed(in_statement, io_statusSet.GetParamsProcessed());
        }

        // A data-at-execution input whose pieces go to the data store as they
        // come; the others are collected by the ODBC layer.
        bool IsPushedParam(Statement& in_statement, vireo_uint16 in_param)
        {
            ImplParamDescriptorRecord* const ipdRecord = IPDOf(in_statement).FindRecord(in_param);
            AppDescriptor& apd = *in_statement.GetAPD();
            VIREO_ASSERT_MSG((nullptr != ipdRecord) && apd.DynamicHasRecord(in_param), "%s",
                             "m_records[in_recNumber]");
            // A parameter that is not an input has no value to read from the application, so its
            // type is not looked at.
            const vireo_int16 direction = ipdRecord->GetParameterType();
            if ((SQL_PARAM_INPUT != direction) && (SQL_PARAM_INPUT_OUTPUT != direction))
            {
                return false;
            }
            // True speaks of the parameter's direction and types, not of its rows. Whether a given
            // row really is supplied at execution is a separate question, which the callers put to
            // FindNextDataAtExecParam.
            return !in_statement.ShouldQIXHandlePushedParamsFor(ipdRecord->GetMetadata(),
                                                                *apd.FindOrCreateRecord(in_param));
        }

        // In a handler: the error in flight, recorded once no mapper is
        // registered, gets the application's row for its row, a data-store
        // set, as the records posted during the execution have theirs.
        void MapRowOfCurrentError(const ParameterSets& in_sets)
        {
            // Rethrowing inside the caller's handler finds the type of the error. It is caught by
            // reference, so the new row number stays on the exception in flight and the caller's
            // own throw carries it on; errors of other types pass unchanged. Calling this outside
            // a handler would end the process, as there would be nothing to rethrow.
            try
            {
                throw;
            }
            catch (ErrorException& e)
            {
                e.SetRowNumber(static_cast<vireo_int32>(
                                   in_sets.MapRURParameterSetToApplicationParameterSet(e.GetRowNumber())),
                               true);
            }
            catch (...)
            {
            }
        }

        // Both results classes walk forward: cached entries are dropped as they are passed, and
        // the data store's results just move on to the next. There is nothing to go back to, so
        // their Reset ends here, naming the place of the call.
        [[noreturn]] void ThrowResetNotAllowed(const char* in_file, int in_line)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(L"Reset"));
            params.push_back(vireo_wstring(in_file));
            params.push_back(vireo_wstring(std::to_wstring(in_line)));
            VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
        }

        // What the data store receives at Execute.
        struct ExecutionContext
        {
            ExecutionContext(Statement& in_statement, RUR::IQueryExecutor& in_executor, vireo_uint16 in_numParams,
                             const ParameterSets& in_paramSets, ParamValueConverter& io_converter,
                             PreConvertedPushedParameterData& io_preConverted) :
                m_statusSet(*Driver::GetDriver()->GetODBCSemantics(), in_executor, IPDOf(in_statement),
                            *in_statement.GetAPD(), in_paramSets),
                m_input(in_statement, in_numParams, in_paramSets, io_converter, io_preConverted),
                m_output(in_statement, m_statusSet, in_numParams)
            {
            }

            // The members are built in the order of their declaration. The statuses must stay
            // ahead of m_output, which is handed a reference to them in the constructor.
            ParameterSetStatusSet m_statusSet;
            InputParamSetIter m_input;
            OutputParamSetIter m_output;
        };

        // Builds the execution's context once the data the ODBC layer
        // collects is present.
        class ExecutionContextFactory
        {
        public:
            ExecutionContextFactory(Statement& in_statement, RUR::IQueryExecutor& in_executor) :
                m_statement(in_statement),
                m_executor(in_executor),
                m_converter(in_statement.GetDiagManager(), *RURConnectionOf(in_statement).GetSqlConverterFactory(),
                            *RURConnectionOf(in_statement).GetTypeConversionInfo()),
                m_pushed(in_statement, in_executor, m_converter),
                m_cursorParam(1),
                m_isWaitingForData(false)
            {
                m_converter.SetWidening(*Driver::GetDriver()->GetODBCSemantics(), *in_statement.GetRURStatement());
            }

            ParamValueConverter& GetConverter() { return m_converter; }

            PushedParamConverter& GetPushedConverter() { return m_pushed; }

            // Runs in_step on the pushed-parameter converter: its error names
            // the application's row, as a value refused when bound whole does.
            template <typename Step>
            void Push(const Step& in_step)
            {
                try
                {
                    in_step(m_pushed);
                }
                catch (...)
                {
                    // Until the parameter sets are computed there is no map from the data store's
                    // sets to application rows, and the error goes on with the row it has.
                    if (m_paramSets)
                    {
                        MapRowOfCurrentError(*m_paramSets);
                    }
                    throw;
                }
            }

            // Parameters, and a set that is not ignored.
            bool HasParamsToSend() { return (0 != GetNumParams()) && !GetParameterSets().IsEmpty(); }

            // Computed once per execution: the data store's count, unless
            // RUR_CONN_ODBC_VALIDATE_PARAMETER_COUNT lets the bound and
            // described parameters decide.
            vireo_uint16 GetNumParams()
            {
                // Later calls repeat the first answer, so the count stays the same through one
                // execution even if descriptors change between two SQLPutData calls.
                if (m_numParams)
                {
                    return *m_numParams;
                }
                const vireo_uint16 demanded = m_executor.GetNumParams();
                const vireo_uint32 validate =
                    GetConnectionUInt32(m_statement, RUR::RUR_CONN_ODBC_VALIDATE_PARAMETER_COUNT);
                const vireo_uint16 bound = m_statement.GetAPD()->GetNumContiguousBoundRecords();
                ImplParamDescriptor& ipd = IPDOf(m_statement);
                vireo_uint16 described = 0;
                // The bound keeps the cast from wrapping: at 65535 the next number would become 0,
                // which is not a parameter. The loop stops at the first gap, so records 1, 2 and 4
                // count as 2 described parameters.
                while ((described < 0xFFFF) && (nullptr != ipd.FindRecord(static_cast<SQLUSMALLINT>(described + 1))))
                {
                    ++described;
                }
                vireo_uint16 count = demanded;
                if (0 == described)
                {
                    // With nothing described the number of bound parameters plays no part: bit 1
                    // brings the count down to 0, and without it the data store's number stands.
                    if ((demanded > 0) && (0 != (validate & 1)))
                    {
                        count = 0;
                    }
                }
                else
                {
                    // A parameter is available when it is both bound and described. With 3
                    // demanded, 2 bound and 3 described, 2 are available: bit 1 lowers the count
                    // to 2, otherwise it stays 3 and the descriptor checks are made for 3. With 3
                    // demanded, 4 bound and 5 described, 4 are available, and bit 2 raises the
                    // count to 4.
                    const vireo_uint16 available = std::min(bound, described);
                    if (((available < demanded) && (0 != (validate & 1))) ||
                        ((available > demanded) && (0 != (validate & 2))))
                    {
                        count = available;
                    }
                }
                if (count != demanded)
                {
                    INFO_LOG(m_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, "QueryExecutor", "GetNumParams",
                             "Sending %u params despite query demanding %u due to "
                             "RUR_CONN_ODBC_VALIDATE_PARAMETER_COUNT",
                             static_cast<unsigned int>(count), static_cast<unsigned int>(demanded));
                }
                m_numParams = count;
                return count;
            }

            const ParameterSets& GetParameterSets()
            {
                if (!m_paramSets)
                {
                    m_paramSets.emplace(*m_statement.GetAPD(), 0 != GetNumParams());
                    // The converter learns of the sets as soon as they exist. The pointer stays
                    // good while the factory lives, because m_paramSets is filled once and not
                    // replaced.
                    m_converter.SetParameterSets(&*m_paramSets);
                }
                return *m_paramSets;
            }

            bool IsWaitingForData() const { return m_isWaitingForData; }

            bool HasContext() const { return static_cast<bool>(m_context); }

            // Step (1) of an execution: the data-at-execution parameters the
            // ODBC layer converts itself. True when one waits for data.
            bool PrepareContext()
            {
                // A context exists once all collected values are in. Asking again then does
                // nothing and reports that no parameter waits.
                if (m_context)
                {
                    return false;
                }
                // On the first call the cursor has no row, so there is nothing to step over. When
                // the pre-converted data already exists, the cursor may stand on a row that was
                // handed out, and the walk has to go on behind it.
                const bool existed = static_cast<bool>(m_preConverted);
                if (!existed)
                {
                    m_preConverted.emplace(m_statement, GetNumParams());
                }
                return MoveToNextPushedParamToCache(existed);
            }

            // The next row of a collected data-at-execution parameter, made
            // current in the converter; parameter by parameter, rows in order.
            // When none is left the execution context is built.
            bool MoveToNextPushedParamToCache(bool in_advance)
            {
                const ParameterSets& sets = GetParameterSets();
                if (!sets.IsEmpty())
                {
                    const vireo_uint16 numParams = GetNumParams();
                    // With rows 1 and 2 of parameter 1 at execution, the first call stops on row 1
                    // without advancing, the second moves on to row 2, and the third finds no
                    // further row and goes to parameter 2 with a fresh row iterator.
                    if (in_advance && m_cursorRows && !m_cursorRows->Next())
                    {
                        ++m_cursorParam;
                        m_cursorRows.reset();
                    }
                    AppDescriptor& apd = *m_statement.GetAPD();
                    while (m_cursorParam <= numParams)
                    {
                        const vireo_uint16 param = static_cast<vireo_uint16>(m_cursorParam);
                        // Parameters that are not collected here are passed over; the execution
                        // locates those later through LocateNextNeedDataParam.
                        if (m_preConverted->IsPreConvertedPushedParam(param))
                        {
                            if (!m_cursorRows)
                            {
                                m_cursorRows.emplace(sets, true);
                            }
                            if (apd.FindNextDataAtExecParam(*m_cursorRows, param))
                            {
                                // The iterator counts application rows from 1 and the map takes
                                // them from 0, hence the subtraction. The converter works with the
                                // data store's set number throughout.
                                const PushedParamCoord coord = {
                                    sets.MapApplicationParameterSetToRURParameterSet(
                                        m_cursorRows->GetApplicationParameterSet() - 1),
                                    param
                                };
                                Push([&](PushedParamConverter& io_pushed) {
                                    io_pushed.OnNewPushedParam(coord, sets, false, &*m_preConverted);
                                });
                                // From now until the walk finds no further row, Execute answers
                                // SQL_NEED_DATA and GetOrBuildContext refuses to build.
                                m_isWaitingForData = true;
                                return true;
                            }
                        }
                        ++m_cursorParam;
                        m_cursorRows.reset();
                    }
                    m_isWaitingForData = false;
                }
                // The converter may still hold the end of the last collected value. It must be in
                // the pre-converted store before the context is built from that store. This also
                // runs when there are no sets, where the walk above is skipped.
                Push([](PushedParamConverter& io_pushed) { io_pushed.EndValue(); });
                BuildContext();
                return false;
            }

            // The application row of the collected parameter that is current.
            vireo_uint32 GetCollectedRow() const { return m_cursorRows->GetApplicationParameterSet(); }

            ExecutionContext& GetContext()
            {
                VIREO_ASSERT(m_context);
                return *m_context;
            }

            // Built if needed; a collected parameter still waiting for data
            // then is an internal error.
            ExecutionContext& GetOrBuildContext()
            {
                if (!m_context)
                {
                    VIREO_ASSERT_MSG(!m_isWaitingForData, "%s", "!m_isWaitingForData");
                    // When PrepareContext has not run, an empty store is made, because the context
                    // cannot be built without one.
                    if (!m_preConverted)
                    {
                        m_preConverted.emplace(m_statement, GetNumParams());
                    }
                    BuildContext();
                }
                return *m_context;
            }

        private:
            void BuildContext()
            {
                m_context.reset(new ExecutionContext(m_statement, m_executor, GetNumParams(), GetParameterSets(),
                                                     m_converter, *m_preConverted));
            }

            Statement& m_statement;
            RUR::IQueryExecutor& m_executor;
            // Declared before m_pushed, which receives a reference to it and therefore has to be
            // built later and destroyed earlier.
            ParamValueConverter m_converter;
            std::optional<ParameterSets> m_paramSets;
            std::optional<PreConvertedPushedParameterData> m_preConverted;
            // Built from the parameter sets, the converter and the pre-converted data. Those are
            // declared above it so that they are destroyed after it.
            std::unique_ptr<ExecutionContext> m_context;
            std::optional<vireo_uint16> m_numParams;
            PushedParamConverter m_pushed;
            // Wider than a parameter number, so that it can pass the last.
            vireo_uint32 m_cursorParam;
            std::optional<ParameterSets::Iterator> m_cursorRows;
            bool m_isWaitingForData;
        };

        // The RUR's results after the cached leading row counts. Writes
        // output parameters of further results through the APD.
        class IQueryExecutorResultsToIResults : public RUR::IResults
        {
        public:
            IQueryExecutorResultsToIResults(AutoPtr<RUR::IQueryExecutor::Results> in_results,
                                            IWarningListener& in_listener, ParameterSetStatusSet& io_statusSet,
                                            OutputParamSetIter& io_output, Statement& in_statement,
                                            RUR::IResult* in_current, vireo_uint32* io_processedCount) :
                m_results(std::move(in_results)),
                m_listener(in_listener),
                m_statusSet(io_statusSet),
                m_output(io_output),
                m_statement(in_statement),
                m_current(in_current),
                m_processedCount(io_processedCount)
            {
            }

            RUR::IResult* GetCurrentResult() override { return m_current; }

            bool GetSourceParameterSet(vireo_uint32& out_paramSet) const override
            {
                return m_results->GetSourceParameterSet(out_paramSet);
            }

            vireo_uint16 GetResultsCount() override
            {
                vireo_uint64 count = 0;
                // A data store that cannot tell the number of its results is taken to have one.
                return m_results->GetResultsCount(count) ? static_cast<vireo_uint16>(count & 0xFFFF) : 1;
            }

            bool Next() override
            {
                // Once the sequence has ended the data store is not asked again; the call
                // refreshes the processed count and repeats the answer.
                if (nullptr == m_current)
                {
                    *m_processedCount = m_statusSet.GetParamsProcessed();
                    return false;
                }
                AppDescriptor& apd = *m_statement.GetAPD();
                ImplParamDescriptor& ipd = IPDOf(m_statement);
                try
                {
                    // Moving on can write output parameters and statuses through the descriptors,
                    // so both stay locked during the call. The APD is locked before the IPD, as in
                    // PutData; taking them in different orders could make two threads wait for
                    // each other.
                    CriticalSectionLock apdLock(apd.GetCriticalSection());
                    CriticalSectionLock ipdLock(ipd.GetCriticalSection());
                    m_output.UpdateAPD(&apd);
                    // The application may have set another status array since the previous result,
                    // so the pointer is taken from the IPD again for each step.
                    m_statusSet.UpdateStatusArrayPtr(ipd);
                    m_current = m_results->Next(m_listener, m_output, m_statusSet);
                }
                catch (...)
                {
                    // The iterator must not hold on to the APD between results, when the
                    // application is free to change its bindings. The same is done after a
                    // successful step.
                    m_output.UpdateAPD(nullptr);
                    throw;
                }
                m_output.UpdateAPD(nullptr);
                if (nullptr != m_current)
                {
                    return true;
                }
                *m_processedCount = m_statusSet.GetParamsProcessed();
                return false;
            }

            void Reset() override { ThrowResetNotAllowed(__FILE__, __LINE__); }

        private:
            AutoPtr<RUR::IQueryExecutor::Results> m_results;
            IWarningListener& m_listener;
            ParameterSetStatusSet& m_statusSet;
            OutputParamSetIter& m_output;
            Statement& m_statement;
            RUR::IResult* m_current;
            vireo_uint32* m_processedCount;
        };

        // The results sequence the statement walks: the leading 0-row counts
        // first (through its own row-count face), then the RUR's results.
        class ExecutionResults : public RUR::IResults, private RUR::RURSimpleRowCountResult
        {
        public:
            // The row-count base is fixed at 0, which suits the cached entries since they all
            // stand for 0 rows. One object can thus present them one after another, with
            // m_currentInfo changing in between.
            explicit ExecutionResults(Statement& in_statement) :
                RUR::RURSimpleRowCountResult(static_cast<vireo_uint32>(0)),
                m_statement(in_statement),
                m_processedCount(1),
                m_state(STATE_ONLY_CACHED),
                m_storeProcessedWhenExhausted(false)
            {
            }

            // Each statement text is stored once.
            void Cache(const RUR::ExecutedSQLInfo& in_info)
            {
                // The entry keeps a pointer into the set. Elements of a std::set do not move when
                // others are inserted, so earlier pointers stay good. An UPDATE run for 1000
                // parameter sets without touching a row gives 1000 entries but one stored text.
                const vireo_wstring* const text = &*m_texts.insert(in_info.m_dynamicFunction).first;
                m_cached.emplace_back(text, in_info.m_dynamicFunctionCode);
            }

            bool HasCached() const { return !m_cached.empty(); }

            void SetInner(IQueryExecutorResultsToIResults* in_inner) { m_inner.Reset(in_inner); }

            // The inner results write the count through this pointer when they end. This object
            // owns them, so the field outlives its writer.
            vireo_uint32* GetProcessedCountPtr() { return &m_processedCount; }

            void SetStoreProcessedWhenExhausted(bool in_store) { m_storeProcessedWhenExhausted = in_store; }

            // The flag, cleared.
            bool TakeStoreProcessed()
            {
                // Clearing the flag as it is read keeps the count from being stored a second time
                // when the sequence is later walked to its end.
                const bool store = m_storeProcessedWhenExhausted;
                m_storeProcessedWhenExhausted = false;
                return store;
            }

            // The cached entries were gathered first to last: the last
            // element is presented first from here on.
            void Start(bool in_hasRURResult)
            {
                // Reversing lets Next drop the entry at the front with a cheap pop_back: entries
                // A, B, C are held as C, B, A, and A is shown first. Start therefore has to be
                // called once, after the last call to Cache.
                std::reverse(m_cached.begin(), m_cached.end());
                if (!m_cached.empty())
                {
                    UseEntry(m_cached.back());
                }
                m_state = in_hasRURResult ? STATE_RUR_RESULTS : STATE_ONLY_CACHED;
            }

            RUR::IResult* GetCurrentResult() override
            {
                // While cached entries remain, the object itself is the current result. The same
                // pointer comes back for each of them, so what a caller reads through it changes
                // with Next.
                if (!m_cached.empty())
                {
                    return static_cast<RUR::RURSimpleRowCountResult*>(this);
                }
                return (STATE_RUR_RESULTS == m_state) ? m_inner->GetCurrentResult() : nullptr;
            }

            bool GetSourceParameterSet(vireo_uint32& out_paramSet) const override
            {
                return m_inner->GetSourceParameterSet(out_paramSet);
            }

            vireo_uint16 GetResultsCount() override { return m_inner->GetResultsCount(); }

            bool Next() override
            {
                // Take two cached entries followed by a data-store result. The first call shows
                // the second entry. The second call empties the cache and answers true without
                // asking m_inner, whose current result was already fetched by FinishExecution. The
                // third call is the first to move m_inner on.
                if (!m_cached.empty())
                {
                    m_cached.pop_back();
                    if (!m_cached.empty())
                    {
                        UseEntry(m_cached.back());
                        return true;
                    }
                    return STATE_RUR_RESULTS == m_state;
                }
                if (STATE_ONLY_CACHED == m_state)
                {
                    return false;
                }
                if (m_inner->Next())
                {
                    return true;
                }
                // The change of state makes further calls answer false without reaching the data
                // store again. m_inner has written m_processedCount just before it answered false,
                // so the value stored below is the final one.
                m_state = STATE_ONLY_CACHED;
                if (m_storeProcessedWhenExhausted)
                {
                    StoreParamsProcessed(m_statement, m_processedCount);
                }
                return false;
            }

            void Reset() override { ThrowResetNotAllowed(__FILE__, __LINE__); }

            const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override { return m_currentInfo; }

        private:
            enum State
            {
                STATE_ONLY_CACHED = 1,
                STATE_RUR_RESULTS = 2
            };

            typedef std::pair<const vireo_wstring*, vireo_int16> Entry;

            void UseEntry(const Entry& in_entry)
            {
                m_currentInfo = RUR::ExecutedSQLInfo(in_entry.second, *in_entry.first);
            }

            Statement& m_statement;
            std::set<vireo_wstring> m_texts;
            std::vector<Entry> m_cached;
            RUR::ExecutedSQLInfo m_currentInfo;
            AutoPtr<IQueryExecutorResultsToIResults> m_inner;
            vireo_uint32 m_processedCount;
            State m_state;
            bool m_storeProcessedWhenExhausted;
        };

        // SQL_NO_DATA belongs here because FinishExecution hands over a results object with it as
        // well. StoreResults relies on this test to tell whether there must be one.
        bool IsResultCode(SQLRETURN in_code)
        {
            return (SQL_SUCCESS == in_code) || (SQL_SUCCESS_WITH_INFO == in_code) || (SQL_NO_DATA == in_code);
        }
    }

    // One execution: its context and the way data at execution and the
    // data store's Execute are ordered.
    class QueryExecutor::Execution
    {
    public:
        Execution(Statement& in_statement, RUR::IQueryExecutor& in_executor, bool in_isIPDPopulated) :
            m_statement(in_statement),
            m_executor(in_executor),
            m_factory(in_statement, in_executor)
        {
            // The application's count goes to 0 ahead of the checks below, so an execution they
            // refuse does not leave the number of an earlier one standing.
            StoreParamsProcessed(in_statement, 0);
            const vireo_uint16 numParams = m_factory.GetNumParams();
            AppDescriptor& apd = *in_statement.GetAPD();
            ImplParamDescriptor& ipd = IPDOf(in_statement);
            apd.CheckSequentialRecords(numParams);
            ipd.CheckSequentialRecordsAndConsistency(numParams);
            // When the IPD was filled at prepare time, the data store's description of the
            // parameters is already in it and need not be fetched again.
            if ((0 < numParams) && !in_isIPDPopulated)
            {
                ipd.UpdateParameters(in_executor, numParams);
            }
            const TypeConversionInfo& typeInfo = *RURConnectionOf(in_statement).GetTypeConversionInfo();
            for (vireo_uint16 param = 1; param <= numParams; ++param)
            {
                // The C type is read from this record below, so a missing one has to end the
                // execution here, before FindOrCreateRecord could create it.
                if (!apd.DynamicHasRecord(param))
                {
                    VIREO_THROW(ErrorException(DIAG_WRONG_COUNT_FIELD, ODBC_ERROR, vireo_wstring(L"DescRecNotSeq"),
                                               -1, -1));
                }
                ImplParamDescriptorRecord* const ipdRecord = ipd.FindRecord(param);
                if (nullptr == ipdRecord)
                {
                    VIREO_THROW(ODBCInternalException(vireo_wstring(L"DescRecNotFound")));
                }
                AppDescriptorRecord& apdRecord = *apd.FindOrCreateRecord(param);
                apdRecord.OverrideEncodingIfNeeded(ipdRecord->GetMetadata());
                // Read after OverrideEncodingIfNeeded, so that the check below sees the type that
                // call leaves behind.
                const vireo_int16 cType = apdRecord.GetConciseType();
                const vireo_int16 sqlType = ipdRecord->GetMetadata().GetSqlType();
                bool legal = true;
                // The direction picks the conversion that has to exist: from the C type to the SQL
                // type for values the application supplies, the other way round for a pure output.
                // An impossible pair is refused here, before any data is asked for and before the
                // data store executes. Other parameter types are not tested.
                switch (ipdRecord->GetParameterType())
                {
                    case SQL_PARAM_INPUT:
                    case SQL_PARAM_INPUT_OUTPUT:
                        legal = typeInfo.CanConvertCToSql(cType, sqlType);
                        break;
                    case SQL_PARAM_OUTPUT:
                        legal = typeInfo.CanConvertSqlToC(sqlType, cType);
                        break;
                    default:
                        break;
                }
                if (!legal)
                {
                    VIREO_THROW(ErrorException(DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, ODBC_ERROR,
                                               vireo_wstring(L"DataConvNotSupported"), 0, param));
                }
            }
            m_factory.GetConverter().Reset();
        }

        virtual ~Execution() {}

        // Whether the execution is to be discarded.
        virtual bool CancelExecute(bool in_isFunctionRunning) = 0;

        virtual bool UseClearCancel() const = 0;

        virtual SQLRETURN DoExecute(ExecutionContext& io_context, AutoPtr<RUR::IResults>& out_results) = 0;

        virtual SQLRETURN DoCompleteExecution(ExecutionContext& io_context,
                                              AutoPtr<RUR::IResults>& out_results) = 0;

        // The next parameter the data store receives, with its application
        // row: LOCATE_FOUND, LOCATE_DISCARD (read and dropped) or LOCATE_NONE.
        virtual int LocateNextNeedDataParam(std::optional<PushedParamCoord>& out_coord) = 0;

        enum
        {
            LOCATE_FOUND = 0,
            LOCATE_DISCARD = 1,
            LOCATE_NONE = 2
        };

        ExecutionContextFactory& GetFactory() { return m_factory; }

        // Makes a located parameter current, numbered by the data store's set.
        void StartPushedParam(const PushedParamCoord& in_appCoord, bool in_discard)
        {
            const ParameterSets& sets = m_factory.GetParameterSets();
            // The coordinate passed in holds an application row counted from 1, while the one
            // given to the converter holds the data store's set number. Both use the same struct,
            // so take care not to pass one where the other is expected.
            const PushedParamCoord coord = { sets.MapApplicationParameterSetToRURParameterSet(in_appCoord.m_paramSet - 1),
                                             in_appCoord.m_param };
            // The null at the end marks the value as one for the data store instead of the
            // pre-converted store.
            m_factory.Push([&](PushedParamConverter& io_pushed) {
                io_pushed.OnNewPushedParam(coord, sets, in_discard, nullptr);
            });
        }

        // Locates the next pushed parameter and makes it current; false when
        // none is left.
        bool StartNextPushedParam()
        {
            std::optional<PushedParamCoord> coord;
            const int answer = LocateNextNeedDataParam(coord);
            switch (answer)
            {
                case LOCATE_FOUND:
                case LOCATE_DISCARD:
                    // A row to be discarded is still asked of the application, which has announced
                    // its data and will send it. The converter reads and checks the pieces and
                    // drops them.
                    StartPushedParam(*coord, LOCATE_DISCARD == answer);
                    return true;
                case LOCATE_NONE:
                    return false;
                default:
                    VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(answer));
            }
            return false;
        }

        // After the data store's Execute: the return code, and the results
        // unless it is SQL_ERROR.
        SQLRETURN FinishExecution(ExecutionContext& io_context, AutoPtr<RUR::IResults>& out_results)
        {
            // Its destructor takes the APD away from the output iterator however this method is
            // left, by a return or by an exception.
            struct Detach
            {
                OutputParamSetIter& m_output;
                ~Detach() { m_output.UpdateAPD(nullptr); }
            } detach{ io_context.m_output };

            AutoPtr<ExecutionResults> results(new ExecutionResults(m_statement));
            RUR::IQueryExecutor::Result outcome;
            // Preset, so that an executor that leaves the outcome untouched is judged by the
            // statuses of its parameter sets.
            outcome.m_outcome = RUR::IQueryExecutor::RESULT_FROM_PARAM_SET_STATUSES;
            AutoPtr<RUR::IQueryExecutor::Results> rurResults(m_executor.GetResults(outcome));
            ParameterSetStatusSet& statusSet = io_context.m_statusSet;
            SQLRETURN code = SQL_SUCCESS;
            // When the data store states success itself, the sets may still be running while the
            // results are walked, so the processed count is stored once they are exhausted. When
            // the statuses decide, the count is stored right away and the return code follows from
            // them.
            switch (outcome.m_outcome)
            {
                case RUR::IQueryExecutor::RESULT_SUCCESS:
                    results->SetStoreProcessedWhenExhausted(true);
                    break;
                case RUR::IQueryExecutor::RESULT_SUCCESS_WITH_INFO:
                    code = SQL_SUCCESS_WITH_INFO;
                    results->SetStoreProcessedWhenExhausted(true);
                    break;
                case RUR::IQueryExecutor::RESULT_FROM_PARAM_SET_STATUSES:
                    SetParamsProcessedImpl(statusSet, m_statement);
                    code = CheckExecutionFailed(statusSet);
                    break;
                default:
                    VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(outcome.m_outcome));
            }
            // An error comes without a results object; StoreResults insists on that pairing.
            if (SQL_ERROR == code)
            {
                out_results.Reset(nullptr);
                return code;
            }

            IWarningListener& listener = *m_statement.GetRURStatement()->GetWarningListener();
            RUR::IResult* current = nullptr;
            if (!rurResults.IsNull())
            {
                // Leading results that report exactly 0 rows are cached and passed. For row counts
                // 0, 0, 5 two entries are cached and the 5 becomes the current result. A result
                // set or an unknown row count also ends the loop. If the loop runs to the end,
                // nothing but 0-row counts came, which decides between success and SQL_NO_DATA
                // below.
                for (;;)
                {
                    current = rurResults->Next(listener, io_context.m_output, statusSet);
                    if (nullptr == current)
                    {
                        VIREO_ASSERT_MSG(nullptr == rurResults->Next(listener, io_context.m_output, statusSet),
                                         "%s", "Should have no more results once Next() returns NULL.");
                        break;
                    }
                    if (RUR::ROW_COUNT != current->GetResultType())
                    {
                        VIREO_ASSERT_MSG(RUR::RESULT_SET == current->GetResultType(), "%s",
                                         "RESULT_SET == currResult->GetResultType()");
                        break;
                    }
                    vireo_uint64 rowCount = 0;
                    if (!current->GetRowCount(rowCount) || (0 != rowCount))
                    {
                        break;
                    }
                    results->Cache(current->GetExecutedSQLInfo());
                }
            }
            // The wrapper takes over the data store's results together with the one already
            // fetched, which must not be fetched again. It is made even when there is no current
            // result; Start is then told so and the wrapper is not walked.
            results->SetInner(new IQueryExecutorResultsToIResults(std::move(rurResults), listener, statusSet,
                                                                  io_context.m_output, m_statement, current,
                                                                  results->GetProcessedCountPtr()));
            results->Start(nullptr != current);
            if (nullptr == current)
            {
                // With no data-store result left to walk, Next would not reach the point where it
                // stores the count, so that is done now.
                if (results->TakeStoreProcessed())
                {
                    SetParamsProcessedImpl(statusSet, m_statement);
                }
                // An UPDATE that hits no row gives one cached entry and no current result:
                // SQL_NO_DATA under ODBC 3, while under 2.x the code stays as it was. A failed set
                // prevents SQL_NO_DATA in both cases, so that the failure is not passed off as an
                // empty outcome.
                if (!statusSet.AnyFailed() && (!IsODBC2(m_statement) || !results->HasCached()))
                {
                    code = SQL_NO_DATA;
                }
            }
            out_results.Reset(results.Relinquish());
            return code;
        }

        // Without an execution context yet, it is built first. An execution
        // refused before it ran any set processed none, which the count up to
        // the highest set with a status would not say.
        void SetParamsProcessedOnExecutionError()
        {
            // Building the context here gives the error path a status set to ask even when the
            // failure came before one existed. That can itself throw, so RunRURExecute guards this
            // call.
            const ParameterSetStatusSet& statusSet = m_factory.GetOrBuildContext().m_statusSet;
            StoreParamsProcessed(m_statement, statusSet.NoSetProcessed() ? 0 : statusSet.GetParamsProcessed());
        }

    protected:
        // Runs the data store's Execute with the context's parts and
        // diagnostics rows mapped to application set numbers; logs, stores
        // the processed count and rethrows on failure. Either way the
        // connection keeps what it did to data, which a rollback on a data
        // source without transactions answers by.
        void RunRURExecute(ExecutionContext& io_context, const char* in_class)
        {
            DiagManager& diagnostics = m_statement.GetDiagManager();
            const ParameterSets& sets = m_factory.GetParameterSets();
            // While registered, the sets translate the data store's set numbers in posted
            // diagnostics to application rows. Both ways out of this method unregister them again,
            // since the mapping holds for this execution alone.
            diagnostics.RegisterParameterSetMapper(sets);
            ConnectionTransactionManager& transactions = m_statement.GetParentConnection()->GetTransactionManager();
            try
            {
                // The inner try turns the data store's own exception for a bad default parameter
                // into an ErrorException. The outer handler can then map its row number, which it
                // does for that type and not for others.
                try
                {
                    m_executor.Execute(&diagnostics, &io_context.m_input, &io_context.m_output,
                                       &io_context.m_statusSet);
                }
                catch (const RUR::BadDefaultParamException& e)
                {
                    VIREO_THROW(ErrorException(DIAG_INVALID_DFLT_PARAM, e.GetLocalizableDiagnostic(),
                                               e.GetRowNumber(), e.GetColumnNumber()));
                }
            }
            catch (...)
            {
                // Reported on failure too: a batch may have changed data before the statement that
                // failed.
                transactions.OnExecutionEnded(m_executor.GetDataChange(false));
                MapRowOfCurrentError(sets);
                io_context.m_output.UpdateAPD(nullptr);
                Impl::TraceCurrentException("DoCompleteExecution", __FILE__, __LINE__);
                ERROR_LOG(m_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, in_class, "DoCompleteExecution", "%s",
                          "The data store's execution failed");
                // A second failure while the count is stored is traced and dropped, because the
                // application should hear of the first one. Once this nested handler is done, the
                // throw below rethrows the data store's error.
                try
                {
                    SetParamsProcessedOnExecutionError();
                }
                catch (...)
                {
                    Impl::TraceCurrentException("DoCompleteExecution", __FILE__, __LINE__);
                }
                diagnostics.UnregisterParameterSetMapper(sets);
                throw;
            }
            transactions.OnExecutionEnded(m_executor.GetDataChange(true));
            diagnostics.UnregisterParameterSetMapper(sets);
        }

        Statement& m_statement;
        RUR::IQueryExecutor& m_executor;

    private:
        // The return code of an execution whose outcome follows from the
        // statuses of its parameter sets.
        SQLRETURN CheckExecutionFailed(ParameterSetStatusSet& in_statusSet)
        {
            // This comes first because under 2.x one failed set outweighs those that succeeded. In
            // the same situation ODBC 3 goes on to the next test and gets SQL_SUCCESS, with the
            // failures told by the statuses.
            if (IsODBC2(m_statement) && in_statusSet.AnyFailed())
            {
                ERROR_LOG(m_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, "QueryExecutor", "CheckExecutionFailed", "%s",
                          "One or more parameter sets failed in ODBC 2.x mode, considering an error...");
                return SQL_ERROR;
            }
            // No status at all is taken as success too: there is no set that could have failed.
            if ((0 == in_statusSet.GetStatusSetCount()) || in_statusSet.AnySucceeded())
            {
                return SQL_SUCCESS;
            }
            const vireo_uint32 behaviour =
                GetConnectionUInt32(m_statement, RUR::RUR_CONN_ODBC_PARAMSET_EXECUTION_ERROR_BEHAVIOUR);
            // Take 5 parameter sets where the data store stopped at the first, leaving one status.
            // With a behaviour of 2 this does not count as multi, and as bit 4 is off the answer
            // is SQL_ERROR. With 3, bit 1 makes it multi and bit 2 then yields SQL_SUCCESS. With a
            // single set in total it is not multi, whatever the bits.
            const bool isMulti = ((0 != (behaviour & 1)) || (1 < in_statusSet.GetStatusSetCount())) &&
                                 (1 < in_statusSet.GetParameterSets().GetTotalNumParameterSets());
            if (isMulti)
            {
                if (0 != (behaviour & 2))
                {
                    return SQL_SUCCESS;
                }
                ERROR_LOG(m_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, "QueryExecutor", "CheckExecutionFailed", "%s",
                          "No parameter sets succeeded for multi-parameter-set execution, considering an error...");
            }
            else
            {
                if (0 != (behaviour & 4))
                {
                    return SQL_SUCCESS;
                }
                ERROR_LOG(m_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, "QueryExecutor", "CheckExecutionFailed", "%s",
                          "No parameter sets succeeded for non-multi-parameter-set execution, considering an "
                          "error...");
            }
            DiagManager& diagnostics = m_statement.GetDiagManager();
            // SQL_ERROR should not reach the application without a record to explain it. A general
            // error is posted when the data store left neither an error nor a warning.
            if (!diagnostics.HasError() && !diagnostics.HasWarning())
            {
                diagnostics.PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"NoParamSetSuccessInCurrExec"),
                                      -1, -1);
            }
            return SQL_ERROR;
        }

        ExecutionContextFactory m_factory;
    };

    namespace
    {
        // Data at execution goes to the data store before Execute.
        class ClassicExecution : public QueryExecutor::Execution
        {
        public:
            using Execution::Execution;

            bool CancelExecute(bool in_isFunctionRunning) override
            {
                // Discarding an execution that a cancel reached while it ran
                // tells the data store nothing more: it stopped the query.
                // Both come under the statement's cancel lock.
                if (in_isFunctionRunning || !m_isCancelSent)
                {
                    m_executor.CancelExecute();
                }
                m_isCancelSent = true;
                // A cancel during a running function keeps the execution, because the interrupted
                // call is still using it. A later call with no function running finds
                // m_isCancelSent set, sends nothing more and has the execution discarded.
                return !in_isFunctionRunning;
            }

            bool UseClearCancel() const override { return true; }

            SQLRETURN DoExecute(ExecutionContext& io_context, AutoPtr<RUR::IResults>& out_results) override
            {
                if (GetFactory().HasParamsToSend())
                {
                    // A parameter that is current but has no piece yet stays the one to be filled;
                    // locating another would skip its row. Once nothing is left to push, the data
                    // store can execute right away.
                    if (GetFactory().GetPushedConverter().IsCurrentStarted() || StartNextPushedParam())
                    {
                        return SQL_NEED_DATA;
                    }
                }
                return RunExecution(io_context, out_results);
            }

            SQLRETURN DoCompleteExecution(ExecutionContext& io_context, AutoPtr<RUR::IResults>& out_results) override
            {
                return RunExecution(io_context, out_results);
            }

            // Parameter by parameter, rows in order, before the data store
            // executes.
            int LocateNextNeedDataParam(std::optional<PushedParamCoord>& out_coord) override
            {
                const ParameterSets& sets = GetFactory().GetParameterSets();
                // The iterator stays on the row reported last, so each call first steps past it.
                // With parameters 1 and 3 pushed and two rows each, the calls yield rows 1 and 2
                // of parameter 1, then rows 1 and 2 of parameter 3, then LOCATE_NONE.
                if (m_rows && !m_rows->Next())
                {
                    ++m_param;
                    m_rows.reset();
                }
                const vireo_uint16 numParams = GetFactory().GetNumParams();
                AppDescriptor& apd = *m_statement.GetAPD();
                while (m_param <= numParams)
                {
                    const vireo_uint16 param = static_cast<vireo_uint16>(m_param);
                    if (IsPushedParam(m_statement, param))
                    {
                        if (!m_rows)
                        {
                            m_rows.emplace(sets, true);
                        }
                        // A pushed parameter may have rows bound whole. They are skipped here, as
                        // their values need not be asked for.
                        if (apd.FindNextDataAtExecParam(*m_rows, param))
                        {
                            out_coord = PushedParamCoord{ m_rows->GetApplicationParameterSet(), param };
                            return LOCATE_FOUND;
                        }
                    }
                    ++m_param;
                    m_rows.reset();
                }
                return LOCATE_NONE;
            }

        private:
            bool m_isCancelSent = false;
            // Wider than a parameter number, so that it can pass the last.
            vireo_uint32 m_param = 1;
            std::optional<ParameterSets::Iterator> m_rows;

            SQLRETURN RunExecution(ExecutionContext& io_context, AutoPtr<RUR::IResults>& out_results)
            {
                // The data store is told that the pushed data is complete before it executes. In
                // the streaming form the order is the reverse, because there the data arrives
                // during Execute's run.
                m_executor.FinalizePushedParamData();
                RunRURExecute(io_context, "ClassicQueryExecutor");
                return FinishExecution(io_context, out_results);
            }
        };

        // The data store asks for data at execution while it executes.
        class StreamingExecution : public QueryExecutor::Execution
        {
        public:
            using Execution::Execution;

            ~StreamingExecution() override
            {
                // An execution dropped halfway, for instance when the statement is freed between
                // two pieces, is still open in the data store and has to be ended there. The call
                // cannot throw, so it may be made from a destructor.
                if (m_hasBegun)
                {
                    CancelRURExecution();
                }
            }

            bool CancelExecute(bool in_isFunctionRunning) override
            {
                if (in_isFunctionRunning)
                {
                    return false;
                }
                // Clearing the flag after the cancel keeps the destructor, which runs next when
                // the execution is discarded, from cancelling a second time.
                if (m_hasBegun)
                {
                    CancelRURExecution();
                    m_hasBegun = false;
                }
                return true;
            }

            bool UseClearCancel() const override { return false; }

            SQLRETURN DoExecute(ExecutionContext& io_context, AutoPtr<RUR::IResults>& out_results) override
            {
                // Execute has to run before data is asked for, since the data store itself names
                // the rows it wants. The flag keeps a repeated SQLExecute from starting it twice.
                if (!m_hasBegun)
                {
                    BeginExecution(io_context);
                }
                if (GetFactory().HasParamsToSend())
                {
                    if (GetFactory().GetPushedConverter().IsCurrentStarted() || StartNextPushedParam())
                    {
                        return SQL_NEED_DATA;
                    }
                }
                return DoCompleteExecution(io_context, out_results);
            }

            SQLRETURN DoCompleteExecution(ExecutionContext& io_context, AutoPtr<RUR::IResults>& out_results) override
            {
                // If this throws, m_hasBegun is still set and the destructor cancels the run in
                // the data store. Once it has succeeded there is nothing left to cancel.
                m_executor.FinalizePushedParamData();
                m_hasBegun = false;
                return FinishExecution(io_context, out_results);
            }

            // In the order the data store asks; rows before the one it asks
            // for are read and discarded.
            int LocateNextNeedDataParam(std::optional<PushedParamCoord>& out_coord) override
            {
                ExecutionContextFactory& factory = GetFactory();
                // Reached without DoExecute when Execute stopped early to collect values for the
                // ODBC layer. The data store's run then begins here, with the first pushed
                // parameter that is looked for.
                if (!m_hasBegun)
                {
                    BeginExecution(factory.GetOrBuildContext());
                }
                try
                {
                    return Locate(out_coord);
                }
                catch (...)
                {
                    // An error while locating ends the whole execution, so the data store is
                    // stopped as well. When Locate fails the run has begun, and clearing the flag
                    // keeps the destructor from cancelling again.
                    if (m_hasBegun)
                    {
                        CancelRURExecution();
                        m_hasBegun = false;
                    }
                    SetParamsProcessedOnExecutionError();
                    throw;
                }
            }

        private:
            void BeginExecution(ExecutionContext& io_context)
            {
                ExecutionContextFactory& factory = GetFactory();
                const ParameterSets& sets = factory.GetParameterSets();
                if (!sets.IsEmpty())
                {
                    const vireo_uint16 numParams = factory.GetNumParams();
                    m_isCollected.assign(numParams, false);
                    // Clearing before the resize drops iterators that an earlier begin may have
                    // left; a resize alone would keep them for parameters that exist in both runs.
                    m_dueRows.clear();
                    m_dueRows.resize(numParams);
                    AppDescriptor& apd = *m_statement.GetAPD();
                    for (vireo_uint16 index = 0; index < numParams; ++index)
                    {
                        const vireo_uint16 param = static_cast<vireo_uint16>(index + 1);
                        if (!IsPushedParam(m_statement, param))
                        {
                            // Output parameters end up here as well, because IsPushedParam is
                            // false for them. A request of the data store for such a parameter is
                            // refused in Locate.
                            m_isCollected[param - 1] = true;
                            continue;
                        }
                        std::optional<ParameterSets::Iterator>& rows = m_dueRows[param - 1];
                        rows.emplace(sets, true);
                        // A parameter whose values are all bound whole has no due row from the
                        // start, so a request for it counts as out of order.
                        if (!apd.FindNextDataAtExecParam(*rows, param))
                        {
                            rows.reset();
                        }
                    }
                }
                // A request belongs to one run of the data store; one left over would make Locate
                // skip asking for the next.
                m_request.reset();
                m_hasBegun = true;
                try
                {
                    RunRURExecute(io_context, "StreamingQueryExecutor");
                }
                catch (...)
                {
                    // RunRURExecute has already dealt with the failure, and a run that failed to
                    // start must not be cancelled by the destructor.
                    m_hasBegun = false;
                    throw;
                }
            }

            // The due row of in_param, and its rows moved on to the next one.
            vireo_uint32 TakeDueRow(vireo_uint16 in_param)
            {
                // The caller must have checked that a due row exists. With rows 1, 3 and 4 at
                // execution and 3 due, the call returns 3 and leaves 4 due; the next returns 4 and
                // leaves none.
                std::optional<ParameterSets::Iterator>& rows = m_dueRows[in_param - 1];
                const vireo_uint32 due = rows->GetApplicationParameterSet();
                if (!rows->Next() || !m_statement.GetAPD()->FindNextDataAtExecParam(*rows, in_param))
                {
                    rows.reset();
                }
                return due;
            }

            [[noreturn]] void ThrowNotDue()
            {
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"NoDataAtExecParameter")));
            }

            [[noreturn]] void ThrowOutOfOrder(vireo_uint16 in_param)
            {
                ERROR_LOG(m_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, "StreamingQueryExecutor",
                          "LocateNextNeedDataParam", "RUR requested a param set out of order for parameter %u",
                          static_cast<unsigned int>(in_param));
                ThrowNotDue();
            }

            int Locate(std::optional<PushedParamCoord>& out_coord)
            {
                // An open request is served before the data store is asked again. Say rows 1, 3
                // and 5 of a parameter are at execution and the data store wants row 5: the first
                // call gives row 1 to discard and notes the request, the second gives row 3 to
                // discard, and the third gives row 5 as found and clears the request.
                if (m_request)
                {
                    const vireo_uint16 param = m_request->m_param;
                    const vireo_uint32 requested = m_request->m_paramSet;
                    // With rows 1, 3 and 5 at execution and a request for row 4, rows 1 and 3 are
                    // discarded first; then 5 is due, which lies past 4, and the request cannot be
                    // met.
                    if (!m_dueRows[param - 1] || (m_dueRows[param - 1]->GetApplicationParameterSet() > requested))
                    {
                        // The requested row is not at execution after all.
                        m_request.reset();
                        ThrowOutOfOrder(param);
                    }
                    const vireo_uint32 due = TakeDueRow(param);
                    out_coord = PushedParamCoord{ due, param };
                    if (due == requested)
                    {
                        m_request.reset();
                        return LOCATE_FOUND;
                    }
                    return LOCATE_DISCARD;
                }
                ExecutionContextFactory& factory = GetFactory();
                const ParameterSets& sets = factory.GetParameterSets();
                DiagManager& diagnostics = m_statement.GetDiagManager();
                vireo_uint32 set = 0;
                vireo_uint16 param = 0;
                bool requested = false;
                // The data store may post diagnostics while it runs on to its next request, so the
                // row mapping is in force for just this call and is removed whether it returns or
                // throws.
                diagnostics.RegisterParameterSetMapper(sets);
                try
                {
                    requested = m_executor.GetNextPushedParamRequested(set, param);
                }
                catch (...)
                {
                    diagnostics.UnregisterParameterSetMapper(sets);
                    throw;
                }
                diagnostics.UnregisterParameterSetMapper(sets);
                if (!requested)
                {
                    return LOCATE_NONE;
                }
                // The numbers come from the data store and are used as indexes and map keys below,
                // so they are checked first. Sets count from 1.
                if ((set < 1) || (set > sets.GetNumParameterSets()))
                {
                    ERROR_LOG(m_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, "StreamingQueryExecutor",
                              "LocateNextNeedDataParam",
                              "An invalid parameter set number (%zu) was returned from "
                              "IQueryExecutor::GetNextPushedParamRequested.",
                              static_cast<size_t>(set));
                    ThrowNotDue();
                }
                // The range tests stand before the lookup, which would otherwise read outside
                // m_isCollected; for parameter 0 the index would be -1.
                if ((param < 1) || (param > factory.GetNumParams()) || m_isCollected[param - 1])
                {
                    ERROR_LOG(m_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, "StreamingQueryExecutor",
                              "LocateNextNeedDataParam",
                              "An invalid parameter number (%u) was returned from "
                              "IQueryExecutor::GetNextPushedParamRequested.",
                              static_cast<unsigned int>(param));
                    ThrowNotDue();
                }
                const vireo_uint32 row = sets.MapRURParameterSetToApplicationParameterSetStrict(set);
                // The application delivers the rows of a parameter in ascending order and each of
                // them once, so a row before the due one has gone by already. Asking for row 1
                // again after it was taken ends here.
                if (!m_dueRows[param - 1] || (row < m_dueRows[param - 1]->GetApplicationParameterSet()))
                {
                    ThrowOutOfOrder(param);
                }
                const vireo_uint32 due = TakeDueRow(param);
                out_coord = PushedParamCoord{ due, param };
                if (due == row)
                {
                    return LOCATE_FOUND;
                }
                // The due row lies before the one asked for. The request is kept, in application
                // rows, so that the following calls can work towards it.
                m_request = PushedParamCoord{ row, param };
                return LOCATE_DISCARD;
            }

        private:
            // The data store must not throw here: a begun execution that
            // cannot be stopped leaves no safe state.
            void CancelRURExecution() noexcept
            {
                // The method is called from the destructor and from error handlers, where a second
                // exception could not be passed on. Whatever the data store throws is therefore
                // turned into a logged stop of the process.
                try
                {
                    m_executor.CancelExecute();
                }
                catch (const std::exception& e)
                {
                    StopOnCancelFailure(e.what());
                }
                catch (...)
                {
                    StopOnCancelFailure("unknown exception");
                }
            }

            [[noreturn]] void StopOnCancelFailure(const char* in_what) noexcept
            {
                FATAL_LOG(m_statement.GetLog(), QUERY_EXECUTOR_LOG_NAMESPACE, "StreamingQueryExecutor", "CancelExecute", "%s",
                          "Illegal exception thrown by IQueryExecute::CancelExecute. Aborting.");
                vireo_abort(__func__, __FILE__, __LINE__, "Unexpected exception occurred: %s", in_what);
            }

            bool m_hasBegun = false;
            // Indexed by parameter number less 1, as is m_dueRows. Both are filled when the run
            // begins, provided that there are sets to send.
            std::vector<bool> m_isCollected;
            // Per parameter, its next row at execution; none when done.
            std::vector<std::optional<ParameterSets::Iterator>> m_dueRows;
            // A row the data store asked for beyond the due one (application
            // row and parameter).
            std::optional<PushedParamCoord> m_request;
        };
    }

    QueryExecutor::QueryExecutor(Mode in_mode, RUR::IDataEngine& in_dataEngine, const vireo_wstring& in_sqlText,
                                 Statement& in_statement) :
        m_statement(in_statement),
        m_isIPDPopulated(MODE_PREPARE_POPULATE_IPD == in_mode),
        m_isClearCancelOwed(false),
        m_isFirstResultTypeKnown(false),
        m_firstResultType(0)
    {
        // The data engine has to know about direct execution before Prepare is called, so this
        // comes first.
        if (MODE_DIRECT_EXECUTE == in_mode)
        {
            in_dataEngine.SetDirectExecute();
        }
        m_rurExecutor = in_dataEngine.Prepare(in_sqlText, MODE_PREPARE_POPULATE_IPD == in_mode);
        if (m_rurExecutor.IsNull())
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidExecResults")));
        }
        if (MODE_PREPARE_POPULATE_IPD == in_mode)
        {
            ImplParamDescriptor& ipd = IPDOf(in_statement);
            // The old records go even when the new statement has no parameters, so that none of a
            // previous statement survive in the IPD.
            ipd.DropRecords();
            if (0 != m_rurExecutor->GetNumParams())
            {
                ipd.PopulateParameters(*m_rurExecutor);
            }
        }
        // For a direct execution the result columns are not described at this point, as no
        // separate prepare step exists at which the application could ask for them.
        if (MODE_DIRECT_EXECUTE != in_mode)
        {
            static_cast<ImplRowDescriptor*>(in_statement.GetIRD())->PopulateRecords(m_rurExecutor->GetPrepareMetadata());
        }
    }

    QueryExecutor::~QueryExecutor()
    {
        // The results refer to the execution's status set and output iterator, so they go first.
        // The execution refers to the data store's executor and may still cancel a run on it while
        // being destroyed, so the executor goes last.
        m_results.Reset(nullptr);
        m_execution.Reset(nullptr);
        m_rurExecutor.Reset(nullptr);
    }

    QueryExecutor::Execution& QueryExecutor::GetExecution()
    {
        // The execution is made on first need, and its constructor checks the descriptors and may
        // throw; m_execution then stays empty. The data store's answer decides whether data at
        // execution goes ahead of its Execute or is asked for during it.
        if (m_execution.IsNull())
        {
            const RUR::IQueryExecutor::PushedParamMode mode = m_rurExecutor->GetPushedParamMode();
            switch (mode)
            {
                case RUR::IQueryExecutor::PUSH_PARAMS_BEFORE_EXECUTE:
                    m_execution.Reset(new ClassicExecution(m_statement, *m_rurExecutor, m_isIPDPopulated));
                    break;
                case RUR::IQueryExecutor::PUSH_PARAMS_DURING_EXECUTE:
                    m_execution.Reset(new StreamingExecution(m_statement, *m_rurExecutor, m_isIPDPopulated));
                    break;
                default:
                    VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(mode));
            }
        }
        return *m_execution;
    }

    QueryExecutor::Execution& QueryExecutor::ResetAndCheckExecuteErrors()
    {
        // The results of the previous run are released while the execution they refer to still
        // exists.
        m_results.Reset(nullptr);
        m_isFirstResultTypeKnown = false;
        // If a cancel has discarded the execution already, the note it left tells whether the data
        // store's mark must be cleared; otherwise the existing execution is asked. On the very
        // first run both are empty and nothing is cleared.
        const bool clearCancel = m_execution.IsNull() ? m_isClearCancelOwed : m_execution->UseClearCancel();
        m_isClearCancelOwed = false;
        if (clearCancel)
        {
            m_rurExecutor->ClearCancel();
        }
        m_execution.Reset(nullptr);
        return GetExecution();
    }

    SQLRETURN QueryExecutor::Execute()
    {
        Execution& execution = GetExecution();
        ExecutionContextFactory& factory = execution.GetFactory();
        // The order of the two tests matters. PrepareContext moves the cursor on when collecting
        // has begun, so calling it while a parameter waits would skip that parameter's row.
        if (factory.IsWaitingForData() || factory.PrepareContext())
        {
            return SQL_NEED_DATA;
        }
        AutoPtr<RUR::IResults> results;
        SQLRETURN code = SQL_ERROR;
        try
        {
            code = execution.DoExecute(factory.GetContext(), results);
        }
        catch (...)
        {
            // A failed run can leave the IRD describing results that no longer exist, so it goes
            // back to the columns known from the prepare step.
            DescribeWhatRemains();
            throw;
        }
        StoreResults(code, results);
        return code;
    }

    SQLRETURN QueryExecutor::CompleteExecution()
    {
        VIREO_ASSERT_MSG(!m_execution.IsNull(), "%s", "!m_execution.IsNull()");
        ExecutionContextFactory& factory = m_execution->GetFactory();
        VIREO_ASSERT_MSG(!factory.IsWaitingForData() && !factory.PrepareContext(), "%s", "Should never get here.");
        AutoPtr<RUR::IResults> results;
        SQLRETURN code = SQL_ERROR;
        try
        {
            code = m_execution->DoCompleteExecution(factory.GetContext(), results);
        }
        catch (...)
        {
            DescribeWhatRemains();
            throw;
        }
        StoreResults(code, results);
        if (IsResultCode(code))
        {
            // The type is kept at this point because later calls of MoveToNextResult change the
            // current result. Without a result, 0 is recorded.
            RUR::IResult* const current = m_results->GetCurrentResult();
            m_firstResultType = (nullptr == current) ? 0 : static_cast<vireo_int32>(current->GetResultType());
            m_isFirstResultTypeKnown = true;
        }
        return code;
    }

    void QueryExecutor::StoreResults(SQLRETURN in_code, AutoPtr<RUR::IResults>& io_results)
    {
        // A code that carries results must come with an object and any other code without one; a
        // mismatch is an internal error. On SQL_ERROR the row descriptor is restored, just as
        // after an exception.
        if (IsResultCode(in_code))
        {
            VIREO_ASSERT_MSG(!io_results.IsNull(), "%s", "!results.IsNull()");
            m_results = std::move(io_results);
        }
        else
        {
            VIREO_ASSERT_MSG(io_results.IsNull(), "%s", "results.IsNull()");
            if (SQL_ERROR == in_code)
            {
                DescribeWhatRemains();
            }
        }
    }

    void QueryExecutor::DescribeWhatRemains()
    {
        static_cast<ImplRowDescriptor*>(m_statement.GetIRD())->PopulateRecords(m_rurExecutor->GetPrepareMetadata());
    }

    SQLPOINTER QueryExecutor::GetNextNeedDataPtr(bool& out_needMoreData)
    {
        VIREO_ASSERT_MSG(!m_execution.IsNull(), "%s", "!m_execution.IsNull()");
        ExecutionContextFactory& factory = m_execution->GetFactory();
        PushedParamConverter& converter = factory.GetPushedConverter();
        out_needMoreData = false;
        // The value of the previous SQLParamData ends here: the converter
        // flushes what it still holds before the next parameter is located.
        factory.Push([](PushedParamConverter& io_pushed) { io_pushed.EndValue(); });
        // Values collected by the ODBC layer come before those pushed to the data store, because
        // the context the data store executes from is built out of them.
        if (!factory.IsWaitingForData() && !factory.HasContext())
        {
            factory.PrepareContext();
        }
        if (factory.IsWaitingForData())
        {
            // If the application called SQLParamData again without sending a piece, the same
            // parameter and row are reported once more. Otherwise the walk moves on, and when it
            // finds nothing it has built the context and the pushed parameters below get their
            // turn.
            if (converter.IsCurrentStarted() || factory.MoveToNextPushedParamToCache(true))
            {
                out_needMoreData = true;
                const vireo_uint32 row = factory.GetCollectedRow();
                return ReportNeedDataParam(converter.GetCurrentCoord().m_param, row, row);
            }
        }
        // A null answer with out_needMoreData still false means that no data is missing any more.
        // The flag has to be consulted, because a parameter's own token may be null as well.
        if (!factory.HasParamsToSend())
        {
            return nullptr;
        }
        // A pushed parameter that has no piece yet is reported again. In the streaming form,
        // locating the next one can start or resume the data store's run, so errors of the
        // execution may surface from this call.
        if (!converter.IsCurrentStarted() && !m_execution->StartNextPushedParam())
        {
            return nullptr;
        }
        out_needMoreData = true;
        const PushedParamCoord& coord = converter.GetCurrentCoord();
        return ReportNeedDataParam(
            coord.m_param,
            factory.GetParameterSets().MapRURParameterSetToApplicationParameterSetStrict(coord.m_paramSet),
            coord.m_paramSet);
    }

    SQLPOINTER QueryExecutor::ReportNeedDataParam(SQLUSMALLINT in_param, vireo_uint32 in_row,
                                                  SQLULEN in_processed)
    {
        AppDescriptor& apd = *m_statement.GetAPD();
        SQLPOINTER token = nullptr;
        {
            CriticalSectionLock apdLock(apd.GetCriticalSection());
            VIREO_ASSERT_MSG(apd.DynamicHasRecord(in_param), "%s", "m_records[in_recNumber]");
            // The token is the data pointer the application bound, moved to the row by the binding
            // type and offset. For data at execution it serves as the application's own mark for
            // the parameter and is not read through here.
            token = apd.FindOrCreateRecord(in_param)->GetDataPtrOnRow(in_row, apd.GetHeader().GetBindType(),
                                                                      apd.GetBindOffsetInEffect());
        }
        SQLULEN* const processed = IPDOf(m_statement).GetHeader().GetRowsProcessedPtr();
        if (nullptr != processed)
        {
            *processed = in_processed;
        }
        return token;
    }

    void QueryExecutor::PutData(SQLPOINTER in_data, SQLLEN in_lengthOrIndicator)
    {
        VIREO_ASSERT_MSG(!m_execution.IsNull(), "%s", "!m_execution.IsNull()");
        // The descriptors are locked while the piece is converted, APD first as in the results'
        // Next, so that another thread cannot change the bindings midway.
        CriticalSectionLock apdLock(m_statement.GetAPD()->GetCriticalSection());
        CriticalSectionLock ipdLock(IPDOf(m_statement).GetCriticalSection());
        ExecutionContextFactory& factory = m_execution->GetFactory();
        // A piece may arrive before collecting was set up. The converter then needs its first
        // collected parameter, which PrepareContext makes current.
        if (!factory.IsWaitingForData() && !factory.HasContext())
        {
            factory.PrepareContext();
        }
        factory.Push([&](PushedParamConverter& io_pushed) { io_pushed.PutData(in_data, in_lengthOrIndicator); });
    }

    void QueryExecutor::CancelExecute(bool in_isFunctionRunning)
    {
        if (m_execution.IsNull())
        {
            return;
        }
        // A false answer means that a function is still running on the execution, which must stay
        // alive until that function returns. On true it is dropped, after its need for ClearCancel
        // has been noted, as it cannot be asked afterwards.
        if (m_execution->CancelExecute(in_isFunctionRunning))
        {
            // Otherwise the next execution would find the cancel standing.
            m_isClearCancelOwed = m_execution->UseClearCancel();
            m_execution.Reset(nullptr);
        }
    }

    RUR::IResult* QueryExecutor::GetCurrentResult()
    {
        VIREO_ASSERT_MSG(!m_results.IsNull(), "%s", "!m_results.IsNull()");
        return m_results->GetCurrentResult();
    }

    bool QueryExecutor::MoveToNextResult()
    {
        // Results exist after a run that ended in success or SQL_NO_DATA, until the next reset;
        // calling this at another time is an internal error.
        VIREO_ASSERT_MSG(!m_results.IsNull(), "%s", "!m_results.IsNull()");
        return m_results->Next();
    }

    int QueryExecutor::GetFirstResultType()
    {
        // CompleteExecution records the type of the actual first result and
        // ResetAndCheckExecuteErrors forgets it. While none is recorded, the prepare metadata
        // answers: 1 when there is any, otherwise 0.
        if (m_isFirstResultTypeKnown)
        {
            return m_firstResultType;
        }
        return (nullptr != m_rurExecutor->GetPrepareMetadata()) ? 1 : 0;
    }
}
}

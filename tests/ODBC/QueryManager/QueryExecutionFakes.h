/*
 * Test scaffolding that drives ODBC query execution without a database. One ExecutorScript carries
 * both the answers to give and the record of what was called; ScriptedDataEngine, the
 * ScriptedExecutor objects it prepares and the test body all work on that same script by
 * reference, so it has to outlive them. Control runs from Prepare through PushParamData,
 * FinalizePushedParamData and Execute to GetResults, whose ScriptedResults are then read with
 * Next. QueryExecutionTest ties this to a real ODBC::Statement over a RecordingRURStatement, and
 * its SetUp builds environment, connection and statement in that order because each is constructed
 * from the one before.
 */
#ifndef VIREO_TESTS_ODBC_QUERYEXECUTIONFAKES_H
#define VIREO_TESTS_ODBC_QUERYEXECUTIONFAKES_H

// A data engine and query executor whose answers a test scripts, row-count
// results with their statement information, and a statement over a
// data-store statement that records the rowset sizes it is given.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Cursor/CursorTestFixture.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "RUR/ExecutedSQLInfo.h"
#include "RUR/IDataEngine.h"
#include "RUR/IParameterManager.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IParameterSource.h"
#include "RUR/IQueryExecutor.h"
#include "RUR/IResults.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURSimpleRowCountResult.h"
#include "Support/AttributeData.h"
#include "Support/AutoVector.h"
#include "Support/ICToSqlConverter.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/IWarningListener.h"

namespace QueryExecutionFakes
{
    using namespace Vireo;
    using namespace CursorTestFixture;

    // A row count, known or not, from a statement of the given kind.
    class CountResult : public RUR::RURSimpleRowCountResult
    {
    public:
        // The statement information is copied into the object, so the argument need not outlive
        // the constructor call.
        CountResult(vireo_uint64 in_count, bool in_known, const RUR::ExecutedSQLInfo& in_info) :
            RUR::RURSimpleRowCountResult(in_count, in_known),
            m_info(in_info)
        {
        }

        // The reference points into this object and ends with it.
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override { return m_info; }

    private:
        RUR::ExecutedSQLInfo m_info;
    };

    // Hands its results out in order; each Next may first advance the
    // output parameters, as a data store does for a further result.
    class ScriptedResults : public RUR::IQueryExecutor::Results
    {
    public:
        // The count is written even when the return value says that it is not known, so a test can
        // check that a caller ignores it. With two results and m_reportedCount set to 5 the answer
        // is 5, while Next still yields two results and then nullptr.
        bool GetResultsCount(vireo_uint64& out_count) override
        {
            // The choice depends on whether the optional holds a value, not on the value itself: a
            // reported count of 0 still replaces the size.
            out_count = m_reportedCount ? *m_reportedCount : m_results.size();
            return m_countKnown;
        }

        // The out parameter stays unwritten, so a caller may read it only after a true result,
        // which never comes from here.
        bool GetSourceParameterSet(vireo_uint32&) const override { return false; }

        // Calls past the end are counted and run the hook as well. Two results read to the end
        // therefore take three calls: the first, the second, then nullptr, with m_nextCalls at 3
        // and the hook run three times.
        RUR::IResult* Next(Support::IWarningListener&, RUR::IParameterSetIter& io_output,
                           RUR::IParameterSetStatusSet& io_statuses) override
        {
            ++m_nextCalls;
            if (m_onNext)
            {
                // Runs before the position is looked at, so the output parameters are already
                // advanced when the caller receives the result that belongs to them.
                m_onNext(io_output, io_statuses);
            }
            // The entry stays in m_results and just the position moves, which stops at the size
            // and never runs past it.
            return (m_position < m_results.size()) ? m_results[m_position++] : nullptr;
        }

        // Filled by the script's m_makeResults before the caller of GetResults sees this object.
        Support::AutoVector<RUR::IResult> m_results;
        size_t m_position = 0;
        bool m_countKnown = true;
        // Reported instead of the number of results, when set.
        std::optional<vireo_uint64> m_reportedCount;
        int m_nextCalls = 0;
        // An empty function is skipped; otherwise it gets the output iterator and the statuses of
        // the Next call in progress.
        std::function<void(RUR::IParameterSetIter&, RUR::IParameterSetStatusSet&)> m_onNext;
    };

    // One PushParamData call: "DEFAULT", "NULL" or the bytes.
    struct PushedPiece
    {
        // Numbered as the data store counts sets, from 1 and without the ignored rows: with row 2
        // of three ignored, a value of row 3 arrives here as set 2.
        vireo_uint32 m_paramSet;
        vireo_uint16 m_param;
        std::string m_value;

        // Lets EXPECT_EQ compare whole vectors of pieces, so that order and number of the pushes
        // are checked together with their content.
        bool operator==(const PushedPiece& in_other) const
        {
            return (m_paramSet == in_other.m_paramSet) && (m_param == in_other.m_param) &&
                   (m_value == in_other.m_value);
        }
    };

    // "DEFAULT", "NULL" or the bytes of an input value.
    inline std::string DescribeInput(RUR::IParameterSource& in_source)
    {
        // The markers are tested before the data is asked for, so GetInputData is reached just for
        // a real value. A text value spelled like a marker would look the same in the record,
        // which is why test values use other text.
        if (in_source.IsInputDefaultValue())
        {
            return "DEFAULT";
        }
        if (in_source.IsNull())
        {
            return "NULL";
        }
        vireo_uint32 length = 0;
        const void* data = in_source.GetInputData(length);
        // A null pointer becomes an empty string because std::string must not be built from one.
        // The explicit length keeps zero bytes: 00 01 00 is recorded as three bytes.
        return (nullptr == data) ? std::string() : std::string(static_cast<const char*>(data), length);
    }

    // What an executor does, and what it saw.
    struct ExecutorScript
    {
        vireo_uint16 m_numParams = 0;
        // Registered by PopulateParameters as input integers.
        std::vector<vireo_uint16> m_populated;
        // Handed out as it is by GetPrepareMetadata and not deleted here, so whoever sets it keeps
        // it alive.
        RUR::IColumns* m_prepareColumns = nullptr;
        RUR::IQueryExecutor::ResultOutcome m_outcome = RUR::IQueryExecutor::RESULT_SUCCESS;
        // Decides the order of calls to expect: before execution the pushes and the finalization
        // come first and Execute last; during execution Execute comes first and the parameters are
        // then requested one by one.
        RUR::IQueryExecutor::PushedParamMode m_mode = RUR::IQueryExecutor::PUSH_PARAMS_BEFORE_EXECUTE;
        // Builds the results of each execution.
        std::function<void(ScriptedResults&)> m_makeResults = [](ScriptedResults&) {};
        // Takes the input iterator, the output iterator and the statuses, in that order. While it
        // is empty, Execute returns without touching any of them.
        std::function<void(RUR::IParameterSetIter&, RUR::IParameterSetIter&, RUR::IParameterSetStatusSet&)>
            m_execute;
        // Given to every ScriptedResults made.
        std::function<void(RUR::IParameterSetIter&, RUR::IParameterSetStatusSet&)> m_onNext;
        // These counters are atomic because an execution that blocks and the cancel that ends it
        // run on different threads, and Execute counts itself before it takes the mutex.
        std::atomic<int> m_executes{ 0 };
        std::atomic<int> m_cancels{ 0 };
        std::atomic<int> m_clearCancels{ 0 };
        std::atomic<int> m_resets{ 0 };
        std::atomic<int> m_finalizations{ 0 };
        // Counted by the executor's destructor. Since the count lives in the script, a test can
        // still read it when the executor is gone.
        std::atomic<int> m_deletions{ 0 };
        // Execute waits here until CancelExecute, when set.
        bool m_blockUntilCancel = false;
        // CancelExecute throws std::runtime_error "cancel failed", when set.
        bool m_throwOnCancel = false;
        // Every PushParamData, in order.
        std::vector<PushedPiece> m_pushed;
        // Called in each PushParamData, when set.
        std::function<void()> m_onPush;
        // "execute", "finalize" and "push" in the order they came.
        std::vector<std::string> m_events;
        // The answers of GetNextPushedParamRequested (set, parameter), then
        // false.
        std::vector<std::pair<vireo_uint32, vireo_uint16>> m_requests;
        // Index into m_requests. It has to go back to 0 whenever the requests are replaced, or the
        // new list would be read from the middle.
        size_t m_nextRequest = 0;
        // Guards m_executing and, together with m_condition, the change of m_cancels that a
        // blocked Execute waits for.
        std::mutex m_mutex;
        std::condition_variable m_condition;
        bool m_executing = false;
    };

    // Holds nothing but a reference to the script, so several executors prepared one after another
    // add to the same counters and event list.
    class ScriptedExecutor : public RUR::IQueryExecutor
    {
    public:
        explicit ScriptedExecutor(ExecutorScript& io_script) : m_script(io_script) {}

        ~ScriptedExecutor() override { ++m_script.m_deletions; }

        // A scripted failure comes before the lock and the count: m_cancels stays as it was and a
        // blocked Execute is not woken.
        void CancelExecute() override
        {
            if (m_script.m_throwOnCancel)
            {
                throw std::runtime_error("cancel failed");
            }
            std::lock_guard<std::mutex> lock(m_script.m_mutex);
            // Raised under the mutex so that a waiting Execute cannot check the old count and then
            // go to sleep after the notification has passed.
            ++m_script.m_cancels;
            // Execute and WaitUntilExecuting wait on the same condition variable for different
            // things; waking just one of them could pick the wrong waiter.
            m_script.m_condition.notify_all();
        }

        void ClearCancel() override { ++m_script.m_clearCancels; }

        RUR::IColumns* GetPrepareMetadata() override { return m_script.m_prepareColumns; }

        void PopulateParameters(RUR::IParameterManager* in_manager) override
        {
            for (vireo_uint16 number : m_script.m_populated)
            {
                // Just the SQL type is set here; numbers are registered in list order, one call
                // for each entry, so a number listed twice is registered twice.
                in_manager->RegisterParameter(number)->SetSQLType(SQL_INTEGER);
            }
        }

        void PushParamData(vireo_uint32 in_paramSet, RUR::IParameterSource* in_source) override
        {
            m_script.m_events.push_back("push");
            // The value is turned into a string at once, so the record stays readable after the
            // caller reuses or frees the buffer behind the source.
            m_script.m_pushed.push_back(PushedPiece{ in_paramSet, in_source->GetParameterNumber(),
                                                     DescribeInput(*in_source) });
            if (m_script.m_onPush)
            {
                // Runs inside the caller's push, after the piece is recorded. The hook therefore
                // sees this piece in m_pushed and can observe what the caller holds at that
                // moment, such as its locks.
                m_script.m_onPush();
            }
        }

        void FinalizePushedParamData() override
        {
            m_script.m_events.push_back("finalize");
            ++m_script.m_finalizations;
        }

        // The out parameters are written just when true is returned. Requests { 1, 3 } and { 3, 3
        // } give set 1, parameter 3, then set 3, parameter 3, then false on each further call.
        bool GetNextPushedParamRequested(vireo_uint32& out_paramSet, vireo_uint16& out_param) override
        {
            if (m_script.m_nextRequest >= m_script.m_requests.size())
            {
                return false;
            }
            out_paramSet = m_script.m_requests[m_script.m_nextRequest].first;
            out_param = m_script.m_requests[m_script.m_nextRequest].second;
            ++m_script.m_nextRequest;
            return true;
        }

        void Execute(Support::IWarningListener*, RUR::IParameterSetIter* io_input, RUR::IParameterSetIter* io_output,
                     RUR::IParameterSetStatusSet* io_statuses) override
        {
            // Counted and logged before anything can block or throw, so a cancelled execution
            // shows up in m_executes and m_events too.
            ++m_script.m_executes;
            m_script.m_events.push_back("execute");
            if (m_script.m_blockUntilCancel)
            {
                std::unique_lock<std::mutex> lock(m_script.m_mutex);
                m_script.m_executing = true;
                // Wakes a thread in WaitUntilExecuting. It can go on only once the wait below
                // releases the mutex, so a cancel it then issues is not lost.
                m_script.m_condition.notify_all();
                // Cancels add up over the life of the script, so the wait is for a change and not
                // for a non-zero count. With one earlier cancel, before is 1 and the wait ends at
                // 2.
                const int before = m_script.m_cancels;
                // The limit keeps a test from hanging when no cancel comes; the error below is
                // raised in either case.
                m_script.m_condition.wait_for(lock, std::chrono::seconds(10),
                                              [&] { return m_script.m_cancels != before; });
                // Cleared while the mutex is held, so that a later WaitUntilExecuting waits for
                // the next blocked execution and not for this one.
                m_script.m_executing = false;
                throw Support::ErrorException(Support::DIAG_OPER_CANCELED, Support::ODBC_ERROR,
                                              Support::vireo_wstring(L"OperationCanceled"));
            }
            if (m_script.m_execute)
            {
                // The pointers are dereferenced unchecked: with m_execute set, the caller has to
                // pass both iterators and the statuses.
                m_script.m_execute(*io_input, *io_output, *io_statuses);
            }
        }

        // Each call builds new results from the script. The hook is copied in before m_makeResults
        // runs, so that function may replace it for this one object. Relinquish then passes the
        // pointer to an AutoPtr of the base type, leaving one owner.
        Support::AutoPtr<Results> GetResults(Result& out_outcome) override
        {
            out_outcome.m_outcome = m_script.m_outcome;
            Support::AutoPtr<ScriptedResults> results(new ScriptedResults());
            results->m_onNext = m_script.m_onNext;
            m_script.m_makeResults(*results);
            return Support::AutoPtr<Results>(results.Relinquish());
        }

        vireo_uint16 GetNumParams() override { return m_script.m_numParams; }

        PushedParamMode GetPushedParamMode() override { return m_script.m_mode; }

        void Reset() override { ++m_script.m_resets; }

        // Until Execute is blocked waiting for a cancel.
        void WaitUntilExecuting()
        {
            std::unique_lock<std::mutex> lock(m_script.m_mutex);
            // Returns after ten seconds at the latest. The predicate also covers an Execute that
            // was blocked before this call, whose notification is already past.
            m_script.m_condition.wait_for(lock, std::chrono::seconds(10), [&] { return m_script.m_executing; });
        }

    private:
        ExecutorScript& m_script;
    };

    // Prepares a scripted executor, or none when told so.
    class ScriptedDataEngine : public RUR::IDataEngine
    {
    public:
        explicit ScriptedDataEngine(ExecutorScript& io_script) : m_script(io_script) {}

        Support::AutoPtr<RUR::IResult> MakeNewMetadataResult(RUR::RURMetadataTableID,
                                                             const std::vector<Support::Variant>&,
                                                             const Support::vireo_wstring&,
                                                             const Support::vireo_wstring&, bool) override
        {
            return Support::AutoPtr<RUR::IResult>();
        }

        // The arguments are recorded before the answer is chosen, so a Prepare that yields nothing
        // is on record too. The three vectors grow together: the same index in each describes the
        // same call.
        Support::AutoPtr<RUR::IQueryExecutor> Prepare(const Support::vireo_wstring& in_text, bool in_flag) override
        {
            m_prepared.push_back(in_text.GetAsUTF8());
            m_prepareFlags.push_back(in_flag);
            // Shows the order of the two calls: 1 means that SetDirectExecute came once before
            // this Prepare, 0 that it had not come yet.
            m_directAtPrepare.push_back(m_directExecutes);
            if (m_prepareNothing)
            {
                return Support::AutoPtr<RUR::IQueryExecutor>();
            }
            // The caller owns the executor; m_last is a plain pointer to it and may be used just
            // as long as the caller keeps it.
            m_last = new ScriptedExecutor(m_script);
            return Support::AutoPtr<RUR::IQueryExecutor>(m_last);
        }

        void SetDirectExecute() override { ++m_directExecutes; }

        Support::AutoPtr<RUR::RURMetadataSource> MakeNewMetadataTable(RUR::RURMetadataTableID,
                                                                      RUR::RURRestrictionMap&,
                                                                      const std::vector<RUR::RURMetadataFilter*>&,
                                                                      const Support::vireo_wstring&,
                                                                      const Support::vireo_wstring&, bool) override
        {
            return Support::AutoPtr<RUR::RURMetadataSource>();
        }

        // There is no helper to return a reference to, so code that reaches this call ends in an
        // exception.
        const CatalogFunctionHelper& GetCatalogFunctionHelper() const override { throw std::logic_error("unused"); }

        Support::AutoPtr<RUR::IResult> GetMetadataResultImplementation(
            RUR::RURMetadataTableID, RUR::RURRestrictionMap&, Support::AutoPtr<RUR::RURMetadataSource>,
            std::vector<RUR::RUROutputMetadataColumn*>&, std::vector<RUR::RURMetadataFilter*>&) override
        {
            return Support::AutoPtr<RUR::IResult>();
        }

        // Fixed, whatever version QueryExecutionTest::SetODBCVersion has set on the statement and
        // the environment.
        bool IsODBCVersion3() override { return true; }

        ExecutorScript& m_script;
        bool m_prepareNothing = false;
        int m_directExecutes = 0;
        std::vector<std::string> m_prepared;
        std::vector<bool> m_prepareFlags;
        // SetDirectExecute calls seen when each Prepare came.
        std::vector<int> m_directAtPrepare;
        ScriptedExecutor* m_last = nullptr;
    };

    // Records every rowset size it is given and may answer a substitute;
    // with a script its data engine is a scripted one.
    class RecordingRURStatement : public TestDriver::TestRURStatement
    {
    public:
        using TestDriver::TestRURStatement::TestRURStatement;

        // Builds a new engine for each call. It is a different object from the fixture's m_engine,
        // though both can share one script.
        Support::AutoPtr<RUR::IDataEngine> CreateDataEngine() override
        {
            if (nullptr == m_engineScript)
            {
                return TestDriver::TestRURStatement::CreateDataEngine();
            }
            return Support::AutoPtr<RUR::IDataEngine>(new ScriptedDataEngine(*m_engineScript));
        }

        ExecutorScript* m_engineScript = nullptr;

        Support::AttributeData* GetNewSimilarValue(RUR::RURStmtPropertyKey in_key,
                                                   Support::AttributeData* in_requested) override
        {
            // Zero stands for no substitute, so a substitute of 0 cannot be scripted; other
            // properties go to the base class.
            if ((RUR::RUR_STMT_ROWSET_SIZE == in_key) && (0 != m_substitute))
            {
                return Support::AttributeData::MakeNewUIntNativeAttributeData(m_substitute);
            }
            return TestDriver::TestRURStatement::GetNewSimilarValue(in_key, in_requested);
        }

        void SetProperty(RUR::RURStmtPropertyKey in_key, Support::AttributeData* in_value) override
        {
            if (RUR::RUR_STMT_ROWSET_SIZE == in_key)
            {
                // Read before the pointer goes on to the base class, so the record does not depend
                // on what the base does with the object.
                m_rowsetSizes.push_back(in_value->GetUIntNativeValue());
            }
            TestDriver::TestRURStatement::SetProperty(in_key, in_value);
        }

        vireo_unsigned_native m_substitute = 0;
        std::vector<vireo_unsigned_native> m_rowsetSizes;
    };

    // Copies the application's bytes into the parameter's value: the tree
    // has no C-to-SQL converters of its own yet.
    class CopyingCToSqlConverter : public Support::ICToSqlConverter
    {
    public:
        // The null flag is written in both cases, which clears a NULL left in the target by an
        // earlier row. Otherwise the smaller of the two lengths is copied: 4 source bytes into a
        // target of 10 copy 4 and set its length to 4. The return value is nullptr in every case.
        Support::ConversionResult* Convert(Support::SqlCData& io_source, Support::SqlData& io_target) override
        {
            io_target.SetNull(io_source.IsNull());
            if (!io_source.IsNull())
            {
                const vireo_uint32 length =
                    std::min(io_target.GetLength(), static_cast<vireo_uint32>(io_source.GetLength()));
                std::memcpy(io_target.GetBuffer(), io_source.GetBufferAtOffset(), length);
                io_target.SetLength(length);
            }
            return nullptr;
        }
    };

    class CopyingConverterFactory : public CountingConverterFactory
    {
    public:
        // Off: the converter tables of the tree decide.
        bool m_copies = true;

    protected:
        Support::AutoPtr<Support::ICToSqlConverter> CreateNewCustomCToSqlConverter(
            const Support::SqlCData&, const Support::SqlData&, Support::IWarningListener*) override
        {
            if (!m_copies)
            {
                return Support::AutoPtr<Support::ICToSqlConverter>();
            }
            // A new converter is made whatever the two types are, so with m_copies on no
            // type-specific conversion takes place.
            return Support::AutoPtr<Support::ICToSqlConverter>(new CopyingCToSqlConverter());
        }
    };

    // A statement over a recording data-store statement, with its own
    // descriptors, and a scripted data engine.
    class QueryExecutionTest : public CursorTest
    {
    protected:
        class RecordingConnection : public CountingConnection
        {
        public:
            explicit RecordingConnection(RUR::IEnvironment* in_environment) : CountingConnection(in_environment)
            {
                // The factory needs the connection's type information for the types it does not
                // serve itself. Although m_copying is declared further down, it is complete here,
                // because members are built before the constructor's body runs.
                m_copying.AssociateTypeConversionInfo(*RURConnection::GetTypeConversionInfo());
            }

            // Puts a RecordingRURStatement under each statement of this connection; the cast in
            // Recording() relies on it.
            RUR::IStatement* CreateStatement() override { return new RecordingRURStatement(this); }

            Support::SqlConverterFactory* GetSqlConverterFactory() override { return &m_copying; }

            CopyingConverterFactory m_copying;
        };

        void SetUp() override
        {
            CursorTest::SetUp();
            m_recordingConnection = new RecordingConnection(m_environment->GetRUREnvironment());
            // Set before the ODBC connection and statement are built on top, so narrow text bound
            // by the tests is UTF-8 from the start.
            m_recordingConnection->SetProperty(RUR::RUR_CONN_APP_CHAR_ENCODING,
                                               Support::AttributeData::MakeNewInt16AttributeData(Support::ENC_UTF8));
            // Takes over the recording connection. m_recordingConnection stays as a plain pointer
            // for the tests and is good until TearDown resets m_queryConnection.
            m_queryConnection.reset(new ODBC::Connection(m_environment.get(),
                                                         Support::AutoPtr<RUR::IConnection>(m_recordingConnection),
                                                         Support::AutoPtr<Support::ICredentials>()));
            m_stmt.reset(new ODBC::Statement(m_queryConnection.get()));
            // Drops the sizes recorded while the statement was being created, leaving those a test
            // causes.
            Recording().m_rowsetSizes.clear();
            m_engine.reset(new ScriptedDataEngine(m_script));
        }

        // Undoes SetUp from the top down: the statement before its connection, and both before the
        // base class ends the environment. A query executor made by a test refers to the statement
        // and the engine and must be gone by then.
        void TearDown() override
        {
            m_stmt.reset();
            m_queryConnection.reset();
            m_engine.reset();
            CursorTest::TearDown();
        }

        RecordingRURStatement& Recording()
        {
            return *static_cast<RecordingRURStatement*>(m_stmt->GetRURStatement());
        }

        ODBC::ImplRowDescriptor& IRD() { return *static_cast<ODBC::ImplRowDescriptor*>(m_stmt->GetIRD()); }
        ODBC::ImplParamDescriptor& IPD() { return *static_cast<ODBC::ImplParamDescriptor*>(m_stmt->GetIPD()); }
        ODBC::AppDescriptor& APD() { return *m_stmt->GetAPD(); }

        void SetConnectionProperty(RUR::RURConnPropertyKey in_key, vireo_uint32 in_value)
        {
            m_recordingConnection->SetProperty(in_key, Support::AttributeData::MakeNewUInt32AttributeData(in_value));
        }

        // The version is kept in two places, the statement's diagnostics and the parent
        // environment; both are set so that they agree.
        void SetODBCVersion(vireo_int32 in_version)
        {
            m_stmt->GetDiagManager().SetODBCVersion(static_cast<vireo_uint32>(in_version));
            m_recordingConnection->GetParentEnvironment()->SetProperty(
                RUR::RUR_ENV_ODBC_VERSION, Support::AttributeData::MakeNewInt32AttributeData(in_version));
        }

        // What SQLBindParameter stores: the APD's buffer and the IPD's type
        // and direction.
        void BindParam(SQLUSMALLINT in_number, SQLSMALLINT in_direction, SQLSMALLINT in_cType,
                       SQLSMALLINT in_sqlType, SQLULEN in_columnSize, SQLPOINTER in_data, SQLLEN in_bufferLength,
                       SQLLEN* in_lengthOrIndicator)
        {
            ODBC::AppDescriptor& apd = APD();
            ODBC::ImplParamDescriptor& ipd = IPD();
            // Integers travel in the pointer argument and are widened through SQLLEN first, which
            // keeps the sign of negative type codes. The type goes first because setting it can
            // reset dependent fields such as the length. A failed ASSERT leaves just this helper,
            // not the calling test.
            ASSERT_EQ(SQL_SUCCESS, ipd.SQLSetDescFieldW(in_number, SQL_DESC_CONCISE_TYPE,
                                                        reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(in_sqlType)), 0));
            // Zero leaves the length as the type set it. A test that wants an explicit length of 0
            // sets the field itself afterwards, as PieceTest::Bind does.
            if (0 != in_columnSize)
            {
                ASSERT_EQ(SQL_SUCCESS, ipd.SQLSetDescFieldW(in_number, SQL_DESC_LENGTH,
                                                            reinterpret_cast<SQLPOINTER>(in_columnSize), 0));
            }
            ASSERT_EQ(SQL_SUCCESS,
                      ipd.SQLSetDescFieldW(in_number, SQL_DESC_PARAMETER_TYPE,
                                           reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(in_direction)), 0));
            ASSERT_EQ(SQL_SUCCESS, apd.SQLSetDescFieldW(in_number, SQL_DESC_CONCISE_TYPE,
                                                        reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(in_cType)), 0));
            ASSERT_EQ(SQL_SUCCESS, apd.SQLSetDescFieldW(in_number, SQL_DESC_OCTET_LENGTH,
                                                        reinterpret_cast<SQLPOINTER>(in_bufferLength), 0));
            // Length and indicator share one variable, so a single value carries a byte length,
            // SQL_NULL_DATA or a request for data at execution.
            ASSERT_EQ(SQL_SUCCESS, apd.SQLSetDescFieldW(in_number, SQL_DESC_OCTET_LENGTH_PTR, in_lengthOrIndicator, 0));
            ASSERT_EQ(SQL_SUCCESS, apd.SQLSetDescFieldW(in_number, SQL_DESC_INDICATOR_PTR, in_lengthOrIndicator, 0));
            // The data pointer goes last, since in ODBC a later change to a field such as the type
            // can unbind the record again.
            ASSERT_EQ(SQL_SUCCESS, apd.SQLSetDescFieldW(in_number, SQL_DESC_DATA_PTR, in_data, 0));
        }

        // Declared before the engine and therefore destroyed after it, as the engine keeps a
        // reference to the script.
        ExecutorScript m_script;
        std::unique_ptr<ScriptedDataEngine> m_engine;
        RecordingConnection* m_recordingConnection = nullptr;
        std::unique_ptr<ODBC::Connection> m_queryConnection;
        std::unique_ptr<ODBC::Statement> m_stmt;
    };
}

#endif

#ifndef VIREO_TESTS_TESTEXECUTIONDOUBLES_H
#define VIREO_TESTS_TESTEXECUTIONDOUBLES_H

// What an execution of a prepared statement meets: the statement layer's
// parameter sets, sources and statuses, a result factory that follows a
// script per parameter set, the query executor that uses it or the engine's
// own factories with the test materializer, and an engine whose execution
// hooks and set listener record what they are told.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sql.h>

#include "RUR/IParameterManager.h"
#include "RUR/IParameterSet.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IParameterSource.h"
#include "RUR/IQueryExecutor.h"
#include "RUR/RURResults.h"
#include "RUR/RURSimpleRowCountResult.h"
#include "SQLEngine/AEOptimizer/AEVireoOptimizer.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETResultFactory.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/IExecutionContext.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutionContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/AttributeData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace TestExecutionDoubles
{
    using namespace Vireo;
    using namespace Vireo::Support;
    using namespace Vireo::RUR;
    using namespace Vireo::SQLEngine;

    // One parameter as the statement layer shows it: its number and type,
    // whether its value is pushed, and the bytes it hands over.
    class FakeSource : public IParameterSource
    {
    public:
        FakeSource(vireo_uint16 in_number, vireo_int16 in_sqlType) : m_number(in_number), m_sqlType(in_sqlType)
        {
        }

        SqlData* GetInputSqlData() override { return nullptr; }
        bool IsNull() override { return false; }
        vireo_int16 GetSqlType() override { return m_sqlType; }
        bool IsPushedValue() override { return m_pushed; }
        SqlData* GetSqlDataForOutput() override { return nullptr; }
        bool IsInputDefaultValue() override { return m_default; }
        const void* GetInputData(vireo_uint32& out_length) override
        {
            out_length = m_length;
            return m_withoutBytes ? nullptr : m_bytes.data();
        }
        void SetCustomField(vireo_int16, AutoPtr<AttributeData>) override {}
        vireo_int32 GetIntervalPrecision() override { return 0; }
        vireo_uint64 GetLength() override { return 0; }
        vireo_wstring GetName() override { return m_name; }
        vireo_int32 GetNumPrecRadix() override { return 0; }
        vireo_uint64 GetOctetLength() override { return 0; }
        RURParameterType GetParameterType() override { return m_type; }
        vireo_int16 GetPrecision() override { return 0; }
        vireo_int16 GetScale() override { return 0; }
        EncodingType GetEncoding() override { return ENC_UTF8; }
        vireo_int16 GetDataSourceType() override { return m_sqlType; }
        RURNullable IsNullable() override { return m_nullable; }
        bool IsUnsigned() override { return false; }
        vireo_uint16 GetParameterNumber() override { return m_number; }
        bool IsCaseSensitive() override { return m_caseSensitive; }
        bool IsUnnamed() override { return m_unnamed; }
        SqlTypeMetadata* GetMetadata() override { return m_metadata.Get(); }
        AttributeData* GetCustomField(vireo_int16) override { return nullptr; }
        bool HasBindingChanged() override { return m_bindingChanged; }
        void SetCaseSensitive(bool in_value) override { m_caseSensitive = in_value; }
        void SetIntervalPrecision(vireo_int32) override {}
        void SetLength(vireo_uint64) override {}
        void SetName(const vireo_wstring& in_name) override { m_name = in_name; }
        void SetParameterType(RURParameterType in_type) override { m_type = in_type; }
        void SetPrecision(vireo_int16) override {}
        void SetScale(vireo_int16) override {}
        void SetEncoding(EncodingType) override {}
        void SetNullable(RURNullable in_nullable) override { m_nullable = in_nullable; }
        void SetSQLType(vireo_int16) override {}
        void SetUnnamed(bool in_unnamed) override { m_unnamed = in_unnamed; }
        void SetMetadata(AutoPtr<SqlTypeMetadata> in_metadata) override { m_metadata = std::move(in_metadata); }
        void SetUnsigned(bool) override {}

        // The next push hands over these bytes (or their length alone).
        void Push(const std::string& in_bytes)
        {
            m_bytes = in_bytes;
            m_length = static_cast<vireo_uint32>(in_bytes.size());
            m_withoutBytes = false;
        }

        vireo_uint16 m_number;
        vireo_int16 m_sqlType;
        // When not empty, set k hands over element k - 1 (FakeSets pushes it
        // as the set begins).
        std::vector<std::string> m_setValues;
        // When not empty, whether set k binds DEFAULT (element k - 1).
        std::vector<bool> m_setDefaults;
        bool m_pushed = false;
        bool m_default = false;
        bool m_bindingChanged = false;
        bool m_withoutBytes = false;
        bool m_caseSensitive = false;
        bool m_unnamed = true;
        vireo_wstring m_name;
        vireo_uint32 m_length = 0;
        std::string m_bytes;
        RURParameterType m_type = RUR_PARAM_INPUT;
        RURNullable m_nullable = RUR_NO_NULLS;
        AutoPtr<SqlTypeMetadata> m_metadata;
    };

    // The statement layer's parameter manager: one source per registered
    // parameter, in order.
    class RecordingParameterManager : public IParameterManager
    {
    public:
        IParameterSource* RegisterParameter(vireo_uint16 in_number) override
        {
            m_sources.emplace_back(new FakeSource(in_number, 0));
            return m_sources.back().get();
        }

        std::vector<std::unique_ptr<FakeSource>> m_sources;
    };

    // The parameter sets of one direction of an execution.
    class FakeSets : public IParameterSetIter, public IParameterSet
    {
    public:
        explicit FakeSets(vireo_uint32 in_setCount) : m_setCount(in_setCount)
        {
        }

        bool Next() override
        {
            ++m_moves;
            if (m_current >= m_setCount)
            {
                return false;
            }
            ++m_current;
            for (auto& source : m_sources)
            {
                if (m_current <= source->m_setValues.size())
                {
                    source->Push(source->m_setValues[m_current - 1]);
                }
                if (m_current <= source->m_setDefaults.size())
                {
                    source->m_default = source->m_setDefaults[m_current - 1];
                }
            }
            if (m_current == m_unconvertibleSet)
            {
                throw ErrorException(SQLState("22003"), SQL_ENGINE_ERROR, vireo_wstring(L"SetDoesNotConvert"));
            }
            return true;
        }
        IParameterSet* GetParameterSet() override { return this; }
        vireo_uint32 GetParameterSetIndex() override { return m_current; }
        vireo_uint32 GetParameterSetCount() override { return m_setCount; }
        bool IsEmpty() override { return m_sources.empty(); }
        void GetParamSources(std::vector<IParameterSource*>& out_sources) override
        {
            out_sources.clear();
            for (auto& source : m_sources)
            {
                out_sources.push_back(source.get());
            }
        }
        vireo_uint16 GetTotalNumParams() override { return static_cast<vireo_uint16>(m_sources.size()); }

        vireo_uint32 m_setCount;
        vireo_uint32 m_current = 0;
        int m_moves = 0;
        // The set whose values do not convert: Next moves onto it and
        // throws, as the ODBC layer's iterator does.
        vireo_uint32 m_unconvertibleSet = 0;
        std::vector<std::unique_ptr<FakeSource>> m_sources;
    };

    // Statuses as the ODBC layer keeps them: an error stays, and success
    // does not lower success with information.
    class FakeStatuses : public IParameterSetStatusSet
    {
    public:
        explicit FakeStatuses(vireo_uint32 in_count) : m_statuses(in_count, RUR_PARAMSET_UNUSED)
        {
        }

        RURParamSetStatus GetStatus(vireo_uint32 in_index) override { return m_statuses.at(in_index - 1); }
        void SetStatus(vireo_uint32 in_index, RURParamSetStatus in_status) override
        {
            RURParamSetStatus& slot = m_statuses.at(in_index - 1);
            if ((RUR_PARAMSET_ERROR == slot) ||
                ((RUR_PARAMSET_SUCCESS == in_status) && (RUR_PARAMSET_SUCCESS_WITH_INFO == slot)))
            {
                return;
            }
            slot = in_status;
        }
        vireo_uint32 GetStatusSetCount() override { return static_cast<vireo_uint32>(m_statuses.size()); }
        bool IsEmpty() override { return m_statuses.empty(); }

        std::vector<RURParamSetStatus> m_statuses;
    };

    // One diagnostic record as the statement receives it.
    struct PostedRecord
    {
        DiagState m_state;
        std::string m_key;
        vireo_signed_native m_row;
        vireo_int32 m_column;
        // Empty when the record went with its state.
        std::string m_customState;
    };

    class ExecutionWarningListener : public TypedDataTestFakes::RecordingWarningListener
    {
    public:
        void PostWarning(const ErrorException& in_exception, DiagState in_state) override
        {
            m_posted.push_back(PostedRecord{ in_state, in_exception.GetMessageKeyOrText().GetAsUTF8(),
                                             in_exception.GetRowNumber(), in_exception.GetColumnNumber(),
                                             std::string() });
        }

        void PostWarning(const ErrorException& in_exception, const SQLState& in_customState) override
        {
            m_posted.push_back(PostedRecord{ in_exception.GetStateKey(), in_exception.GetMessageKeyOrText().GetAsUTF8(),
                                             in_exception.GetRowNumber(), in_exception.GetColumnNumber(),
                                             in_customState.c_str() });
        }

        std::vector<PostedRecord> m_posted;
    };

    // A one-shot meeting point of the executing thread and the test.
    class Latch
    {
    public:
        void ArriveAndWait()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_arrived = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
        }
        void WaitForArrival()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_arrived; });
        }
        void Release()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
            m_changed.notify_all();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_arrived = false;
        bool m_released = false;
    };

    enum class SetOutcome
    {
        OK,
        WARNING,
        THROW,
        CANCELED,
        WAIT,
        // Fails the set before as well, then throws.
        THROW_WITH_EARLIER,
        // Posts a warning for the next set.
        WARN_NEXT,
        // Throws an error with an SQLSTATE of its own.
        THROW_CUSTOM_STATE
    };

    // Runs each parameter set as its script says and records what it got.
    class ScriptedResultFactory : public ETResultFactory
    {
    public:
        ScriptedResultFactory(RURExtExecutorContext& in_context, AEStatement* in_statement) :
            ETResultFactory(in_context, false, false), m_statement(in_statement)
        {
        }

        vireo_wstring GetETreeLog() override
        {
            return vireo_wstring(L"scripted");
        }

        AutoPtr<Execution> Execute(vireo_uint32 in_numParamSets, bool in_bindingsChanged,
                                   RURExtExecutionContext& in_context) override
        {
            m_bindingsChanged.push_back(in_bindingsChanged);
            if (m_optimize)
            {
                OptimizeStatement(in_numParamSets);
            }
            return AutoPtr<Execution>(new ScriptedExecution(*this, in_numParamSets, in_context));
        }

        AutoPtr<IResults> GetResults(AutoPtr<Execution>, IParameterSetStatusSet&) override
        {
            AutoPtr<RURResults> results(new RURResults());
            results->AddResult(AutoPtr<IResult>(new RURSimpleRowCountResult(
                                   static_cast<vireo_uint32>(m_setsRun.size()))),
                               0);
            return AutoPtr<IResults>(results.Relinquish());
        }

        // The statement the executor was prepared with.
        AEStatement* GetStatement() const
        {
            return m_statement;
        }

        SetOutcome OutcomeOf(vireo_uint32 in_set) const
        {
            const auto found = m_script.find(in_set);
            return (m_script.end() == found) ? SetOutcome::OK : found->second;
        }

        std::map<vireo_uint32, SetOutcome> m_script;
        std::vector<vireo_uint32> m_setsRun;
        std::vector<size_t> m_inputCounts;
        // Per set run: the bytes pushed for each parameter.
        std::vector<std::map<vireo_uint16, std::string>> m_pushed;
        std::vector<bool> m_bindingsChanged;
        Latch m_latch;
        // When set, each execution first optimizes the statement as the
        // engine's result factories do: a statement with parameters as a
        // fresh copy every time, one without as the prepared statement
        // itself, once. Each tree optimized is dumped into m_optimizedTrees;
        // the latest copy stays in m_copy.
        bool m_optimize = false;
        std::vector<std::string> m_optimizedTrees;
        AutoPtr<AENode> m_copy;

    private:
        void OptimizeStatement(vireo_uint32 in_numParamSets)
        {
            AENode* tree = m_statement;
            if (nullptr != AEUtils::FindNextAENodeOfType(m_statement, AE_NT_VX_PARAMETER))
            {
                m_copy.Reset(m_statement->Clone());
                tree = m_copy.Get();
            }
            else if (!m_optimizedTrees.empty())
            {
                return;
            }
            AEVireoOptimizer(GetExecutorContext(), in_numParamSets).Optimize(tree->GetAsStatement());
            m_optimizedTrees.push_back(AETreeLog::DumpToString(tree).GetAsUTF8());
        }

        AEStatement* m_statement;

        class ScriptedExecution : public Execution
        {
        public:
            ScriptedExecution(ScriptedResultFactory& in_factory, vireo_uint32 in_numParamSets,
                              RURExtExecutionContext& in_context) :
                Execution(in_factory, in_numParamSets), m_factory(in_factory), m_context(in_context)
            {
            }

            void ExecuteCurrentParameterSet(vireo_uint32 in_paramSet, const std::vector<IParameterSource*>& in_inputs,
                                            const std::vector<IParameterSource*>&, PushedData* in_pushed) override
            {
                m_factory.m_setsRun.push_back(in_paramSet);
                m_factory.m_inputCounts.push_back(in_inputs.size());
                std::map<vireo_uint16, std::string> pushed;
                if (nullptr != in_pushed)
                {
                    for (const auto& parameter : *in_pushed)
                    {
                        std::string bytes;
                        for (const PushedParamData& piece : parameter.second)
                        {
                            bytes += (nullptr == piece.m_data)
                                         ? "<none:" + std::to_string(piece.m_length) + ">"
                                         : std::string(reinterpret_cast<const char*>(piece.m_data.get()),
                                                       piece.m_length);
                        }
                        pushed[parameter.first] = bytes;
                    }
                }
                m_factory.m_pushed.push_back(pushed);
                switch (m_factory.OutcomeOf(in_paramSet))
                {
                    case SetOutcome::OK:
                        break;
                    case SetOutcome::WARNING:
                        m_context.AsExecutionContext().PostWarning(
                            in_paramSet, SESqlEngineException(DIAG_GENERAL_WARNING, vireo_wstring(L"SetWarning"), -1, -1));
                        break;
                    case SetOutcome::THROW:
                        throw SESqlEngineException(DIAG_GENERAL_ERROR, vireo_wstring(L"SetFailed"), -1, -1);
                    case SetOutcome::CANCELED:
                        throw SESqlEngineException(DIAG_OPER_CANCELED, vireo_wstring(L"SetCanceled"), -1, -1);
                    case SetOutcome::WAIT:
                        m_factory.m_latch.ArriveAndWait();
                        break;
                    case SetOutcome::THROW_WITH_EARLIER:
                        m_context.AsExecutionContext().PostError(
                            in_paramSet - 1,
                            SESqlEngineException(DIAG_GENERAL_ERROR, vireo_wstring(L"EarlierFailed"), -1, -1));
                        throw SESqlEngineException(DIAG_GENERAL_ERROR, vireo_wstring(L"SetFailed"), -1, -1);
                    case SetOutcome::THROW_CUSTOM_STATE:
                        throw ErrorException(SQLState("22012"), SQL_ENGINE_ERROR, vireo_wstring(L"StoreFailed"));
                    case SetOutcome::WARN_NEXT:
                        m_context.AsExecutionContext().PostWarning(
                            in_paramSet + 1,
                            SESqlEngineException(DIAG_GENERAL_WARNING, vireo_wstring(L"SetWarning"), -1, -1));
                        break;
                }
            }

        private:
            ScriptedResultFactory& m_factory;
            RURExtExecutionContext& m_context;
        };
    };

    // The query executor with the scripted factory in place of the real one,
    // or with the engine's own factories (ETResultFactory::Create); either
    // way it hands out the engine's default materializer, or the test
    // materializer, whose materializations it records. It keeps the
    // statement it prepared.
    class TestQueryExecutor : public RURExtQueryExecutor
    {
    public:
        TestQueryExecutor(AutoPtr<AEStatements> in_statements, SharedPtr<RURExtDataEngineContext> in_context,
                          bool in_scripted);

        // What m_materializerMaker makes when set; else a TestETMaterializer
        // that records into m_materialized when m_harnessMaterializer is
        // set; else the engine's default materializer.
        AutoPtr<ETMaterializer> CreateMaterializer() override;
        std::function<AutoPtr<ETMaterializer>(RURExtExecutorContext*)> m_materializerMaker;
        bool m_harnessMaterializer = false;

        // Null with the engine's own factories.
        ScriptedResultFactory* m_factory = nullptr;
        AEStatement* m_statement = nullptr;
        // Every statement a materializer handed out here materialized.
        std::vector<const AEStatement*> m_materialized;

    protected:
        AutoPtr<ETResultFactory> CreateResultFactory(AEStatement* in_statement,
                                                     RURExtExecutorContext* in_context) override;

    private:
        const bool m_scripted;
    };

    // One execution of a prepared statement over in_sets sets, as the
    // statement layer runs it: the iterators, the statuses and the
    // statement's records.
    struct ExecutionRun
    {
        explicit ExecutionRun(vireo_uint32 in_sets) : m_inputs(in_sets), m_outputs(in_sets), m_statuses(in_sets)
        {
        }

        // An input source of every set.
        FakeSource& AddInput(vireo_uint16 in_number, vireo_int16 in_sqlType)
        {
            m_inputs.m_sources.emplace_back(new FakeSource(in_number, in_sqlType));
            return *m_inputs.m_sources.back();
        }

        // An INTEGER input whose set k hands over the 4 bytes of
        // in_values[k - 1], typed by in_types.
        FakeSource& AddIntegerInput(vireo_uint16 in_number, SqlTypeMetadataFactory& in_types,
                                    const std::vector<vireo_int32>& in_values)
        {
            FakeSource& source = AddInput(in_number, SQL_INTEGER);
            source.SetMetadata(AutoPtr<SqlTypeMetadata>(
                in_types.CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED)));
            for (vireo_int32 value : in_values)
            {
                source.m_setValues.emplace_back(reinterpret_cast<const char*>(&value), sizeof(value));
            }
            return source;
        }

        void Execute(IQueryExecutor& in_executor)
        {
            in_executor.Execute(&m_listener, &m_inputs, &m_outputs, &m_statuses);
        }

        FakeSets m_inputs;
        FakeSets m_outputs;
        FakeStatuses m_statuses;
        ExecutionWarningListener m_listener;
    };

    // Records the boundaries and failures of parameter sets, in order.
    class RecordingSetListener : public IExecutionContext::Listener
    {
    public:
        void OnNewParameterSet(vireo_uint32 in_set) override { m_calls.push_back("new " + std::to_string(in_set)); }
        int OnParameterSetComplete(vireo_uint32 in_set) override
        {
            m_calls.push_back("complete " + std::to_string(in_set));
            return m_completeResult;
        }
        void OnParameterSetFailed(vireo_uint32 in_set) override
        {
            m_calls.push_back("failed " + std::to_string(in_set));
        }

        std::vector<std::string> m_calls;
        int m_completeResult = OK;
    };

    // The harness engine whose executors use the scripted factory, or the
    // engine's own ones once m_scripted is cleared; it registers the set
    // listener when execution begins, and can cancel there. Its tables are t,
    // u and d of the harness.
    class ExecutionEngine : public TestSqlEngine::TestSqlDataEngine
    {
    public:
        ExecutionEngine()
        {
            AddTable(TestSqlEngine::MakeRowTableT());
            AddTable(TestSqlEngine::MakeRowTableU());
            AddTable(TestSqlEngine::MakeRowTableD());
        }

        void OnBeginExecution(IExecutionContext& in_context) override
        {
            ++m_begins;
            if (m_cancelOnBegin)
            {
                GetContext().SetIsCanceled(true);
            }
            if (m_registerListener)
            {
                in_context.RegisterListener(m_listener);
            }
            if (m_registerTwice)
            {
                in_context.RegisterListener(m_listener);
            }
        }

        void OnExecutionComplete() override
        {
            ++m_completes;
        }

        AutoPtr<IQueryExecutor> CreateQueryExecutor(AutoPtr<AEStatements> in_statements) override;

        // Environment property 4 (RUR_ENV_DATA_ACCESS_API): 0 ODBC, 1 the
        // other interface, which aggregates no parameter array.
        void SetDataAccessKind(vireo_int32 in_kind);

        // RUR_CONN_STOP_ON_ERROR: with bit 2 set a failed set ends the
        // parameter array.
        void SetStopOnError(vireo_uint32 in_value);

        // The engine's pass-down objects, which the executor takes: a
        // factory once m_offerHandlerFactory is set; the information always.
        AutoPtr<RURExtOperationHandlerFactory> CreateOperationHandlerFactory() override
        {
            m_offeredFactory = m_offerHandlerFactory ? new RURExtOperationHandlerFactory() : nullptr;
            return AutoPtr<RURExtOperationHandlerFactory>(m_offeredFactory);
        }

        AutoPtr<RURExtPassdownInformation> CreatePassdownInformation() override
        {
            m_offeredInformation = new RURExtPassdownInformation();
            return AutoPtr<RURExtPassdownInformation>(m_offeredInformation);
        }

        // The statement prepared as the data engine prepares it; the
        // executor is m_executor.
        AutoPtr<IQueryExecutor> PrepareSql(const std::string& in_sql)
        {
            return Prepare(vireo_wstring::CreateFromUTF8(in_sql), false);
        }

        // A prepared executor over a stand-in statement.
        AutoPtr<IQueryExecutor> PrepareStandIn()
        {
            AutoPtr<AEStatements> statements(new AEStatements());
            statements->AddStatement(AutoPtr<AEStatement>(
                new AEDropTable(vireo_wstring(L""), vireo_wstring(L""), vireo_wstring(L"d"))));
            return CreateQueryExecutor(std::move(statements));
        }

        int m_begins = 0;
        int m_completes = 0;
        bool m_registerListener = true;
        bool m_registerTwice = false;
        bool m_cancelOnBegin = false;
        bool m_offerHandlerFactory = false;
        // The executor's preparation fails once it is made.
        bool m_failPreparation = false;
        // The executors use the scripted factory.
        bool m_scripted = true;
        RURExtOperationHandlerFactory* m_offeredFactory = nullptr;
        RURExtPassdownInformation* m_offeredInformation = nullptr;
        // Handed to every executor made from now on (none: the default
        // materializer, or the recording test materializer with
        // m_harnessMaterializer).
        std::function<AutoPtr<ETMaterializer>(RURExtExecutorContext*)> m_materializerMaker;
        bool m_harnessMaterializer = false;
        RecordingSetListener m_listener;
        TestQueryExecutor* m_executor = nullptr;
    };
}

#endif

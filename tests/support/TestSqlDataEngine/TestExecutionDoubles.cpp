/*
 * Builds query executors for a test engine and lets a test choose the parts they run with.
 * CreateQueryExecutor copies the engine's materializer settings into a new executor and then
 * prepares it; the executor's two factory overrides pick between test doubles and the base class's
 * own objects. Raw pointers to the latest executor, factory and statement stay behind for
 * inspection, while ownership goes to the callers.
 */
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"

#include "RUR/IConnection.h"
#include "RUR/IEnvironment.h"
#include "RUR/RUREnvPropertyKey.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

namespace TestExecutionDoubles
{
    TestQueryExecutor::TestQueryExecutor(AutoPtr<AEStatements> in_statements,
                                         SharedPtr<RURExtDataEngineContext> in_context, bool in_scripted) :
        RURExtQueryExecutor(std::move(in_statements), in_context, nullptr), m_scripted(in_scripted)
    {
    }

    AutoPtr<ETMaterializer> TestQueryExecutor::CreateMaterializer()
    {
        if (m_materializerMaker)
        {
            return m_materializerMaker(GetContext());
        }
        if (m_harnessMaterializer)
        {
            // The materializer writes into this executor's m_materialized, so it must not outlive
            // the executor.
            return AutoPtr<ETMaterializer>(new TestSqlEngine::TestETMaterializer(GetContext(), &m_materialized));
        }
        return RURExtQueryExecutor::CreateMaterializer();
    }

    AutoPtr<ETResultFactory> TestQueryExecutor::CreateResultFactory(AEStatement* in_statement,
                                                                    RURExtExecutorContext* in_context)
    {
        m_statement = in_statement;
        if (!m_scripted)
        {
            return RURExtQueryExecutor::CreateResultFactory(in_statement, in_context);
        }
        // m_factory only observes: the returned AutoPtr owns the factory, and a later call
        // overwrites the pointer.
        m_factory = new ScriptedResultFactory(*in_context, in_statement);
        return AutoPtr<ETResultFactory>(m_factory);
    }

    AutoPtr<IQueryExecutor> ExecutionEngine::CreateQueryExecutor(AutoPtr<AEStatements> in_statements)
    {
        AutoPtr<TestQueryExecutor> executor(new TestQueryExecutor(
            std::move(in_statements), SharedPtr<RURExtDataEngineContext>(&GetContext()), m_scripted));
        if (m_failPreparation)
        {
            throw SESqlEngineException(DIAG_GENERAL_ERROR, vireo_wstring(L"PreparationFailed"), -1, -1);
        }
        // Both settings must be in place before PrepareResults, or a materializer created during
        // preparation would miss them.
        executor->m_materializerMaker = m_materializerMaker;
        executor->m_harnessMaterializer = m_harnessMaterializer;
        executor->PrepareResults();
        // Reached only when preparation did not throw; after a failure m_executor still holds its
        // earlier value.
        m_executor = executor.Get();
        return AutoPtr<IQueryExecutor>(executor.Relinquish());
    }

    void ExecutionEngine::SetDataAccessKind(vireo_int32 in_kind)
    {
        GetConnection().GetParentEnvironment()->SetProperty(RUR_ENV_DATA_ACCESS_API,
                                                            AttributeData::MakeNewInt32AttributeData(in_kind));
    }

    void ExecutionEngine::SetStopOnError(vireo_uint32 in_value)
    {
        SetConnectionUInt32(RUR_CONN_STOP_ON_ERROR, in_value);
    }
}

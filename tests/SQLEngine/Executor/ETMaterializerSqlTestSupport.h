#ifndef VIREO_TESTS_ETMATERIALIZERSQLTESTSUPPORT_H
#define VIREO_TESTS_ETMATERIALIZERSQLTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETSqlRunTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"

// The road of the tests that build one share of the materializer through a
// harness subclass: statements materialized by it, the trees it builds.
namespace EngineTestHelpers
{
    // The nodes of the type, depth first.
    inline std::vector<Vireo::SQLEngine::AENode*> MaterializerTestNodesOf(Vireo::SQLEngine::AENode& in_root,
                                                                         Vireo::SQLEngine::AENodeType in_type)
    {
        std::vector<Vireo::SQLEngine::AENode*> nodes;
        for (Vireo::SQLEngine::AETreeWalker walker(&in_root); walker.HasMore();)
        {
            Vireo::SQLEngine::AENode* node = walker.GetNext();
            if (in_type == node->GetNodeType())
            {
                nodes.push_back(node);
            }
        }
        return nodes;
    }

    // The node under each ETConvert of a tree dump, in order, ", " between
    // them.
    inline std::string ConvertedOperandsOf(const std::string& in_tree)
    {
        std::string operands;
        const std::string convert = "ETConvert\n";
        for (size_t at = in_tree.find(convert); std::string::npos != at; at = in_tree.find(convert, at + 1))
        {
            const size_t begin = in_tree.find_first_not_of(' ', at + convert.size());
            const size_t end = in_tree.find('\n', begin);
            operands += (operands.empty() ? "" : ", ") + in_tree.substr(begin, end - begin);
        }
        return operands;
    }

    // An executor that hands out what the engine's executors hand out, its
    // conversions posting to the statement's listener.
    inline std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> NewMaterializingExecutor(
        TestExecutionDoubles::ExecutionEngine& io_engine)
    {
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor(new TestExecutionDoubles::TestQueryExecutor(
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
            Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&io_engine.GetContext()), false));
        executor->m_materializerMaker = io_engine.m_materializerMaker;
        executor->GetContext()->SetWarningListener(&io_engine.GetStatementListener());
        return executor;
    }

    // The execution tree the materializer builds of the statement, as the
    // log dumps it.
    template <typename Materializer>
    std::string MaterializedTreeOf(TestExecutionDoubles::ExecutionEngine& io_engine, const std::string& in_sql)
    {
        Vireo::TestSqlEngine::TestStatementBuild build = Vireo::TestSqlEngine::BuiltAndOptimized(io_engine, in_sql);
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewMaterializingExecutor(io_engine);
        Materializer materializer(executor->GetContext());
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETStatement> statement =
            materializer.Materialize(build.GetStatement());
        return Vireo::SQLEngine::ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
    }

    // The fixture of those tests: an engine that runs statements for real,
    // whose query executors hand out Materializer. A test adds its tables.
    template <typename Materializer>
    class MaterializerSqlTestT : public ::testing::Test
    {
    protected:
        MaterializerSqlTestT()
        {
            m_engine.m_scripted = false;
            m_engine.m_materializerMaker = [](Vireo::SQLEngine::RURExtExecutorContext* in_context) {
                return Vireo::Support::AutoPtr<Vireo::SQLEngine::ETMaterializer>(new Materializer(in_context));
            };
        }

        // The rows the statement gives, "|" between them.
        std::string Rows(const std::string& in_sql)
        {
            Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            return SqlRunRowsOf(m_engine, *executor);
        }

        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> NewExecutor()
        {
            return NewMaterializingExecutor(m_engine);
        }

        // The execution tree as the log dumps it.
        std::string Tree(const std::string& in_sql)
        {
            return MaterializedTreeOf<Materializer>(m_engine, in_sql);
        }

        LentDataFactory m_lent;
        TestExecutionDoubles::ExecutionEngine m_engine;
    };
}

#endif

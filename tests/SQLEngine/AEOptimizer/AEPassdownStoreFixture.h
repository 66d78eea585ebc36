#ifndef VIREO_TESTS_SQLENGINE_AEPASSDOWNSTOREFIXTURE_H
#define VIREO_TESTS_SQLENGINE_AEPASSDOWNSTOREFIXTURE_H

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURDirection.h"
#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEVireoOptimizer.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestOperationHandlerFactory.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

namespace EngineTestHelpers
{
    // The execution engine of the executor tests, over the tables with rows
    // t, u and d, whose executors get the harness's own handler factory
    // once UseHandlerFactory asks for it.
    class PassdownStoreEngine : public TestExecutionDoubles::ExecutionEngine
    {
    public:
        Vireo::Support::AutoPtr<Vireo::SQLEngine::RURExtOperationHandlerFactory> CreateOperationHandlerFactory() override
        {
            return Vireo::TestSqlEngine::TestSqlDataEngine::CreateOperationHandlerFactory();
        }
    };

    using Vireo::TestSqlEngine::BuiltAndOptimized;
    using Vireo::TestSqlEngine::OptimizeOnEngine;

    // Every kind of handler but PIVOT and UNPIVOT takes what it can.
    inline void TakeEveryKindOn(Vireo::TestSqlEngine::TestHandlerSwitches& io_switches)
    {
        const std::vector<Vireo::TestSqlEngine::TestHandlerKind>& kinds = Vireo::TestSqlEngine::AllTestHandlerKinds();
        io_switches.m_taking = std::set<Vireo::TestSqlEngine::TestHandlerKind>(kinds.begin(), kinds.end());
    }

    // Statements over the harness's tables with rows, t(a INTEGER,
    // b VARCHAR) = (1,'x'), (2,'y'), (3,NULL), u(a, c INTEGER) = (1,1),
    // (1,2), (4,1) and the empty d(k INTEGER, v VARCHAR), optimized as a
    // result factory optimizes them, with the harness store taking
    // operators over.
    class AEPassdownStoreFixture : public ::testing::Test
    {
    protected:
        AEPassdownStoreFixture() : m_switches(m_engine.HandlerSwitches())
        {
            m_engine.UseHandlerFactory(true);
            TakeEveryKind();
        }

        void TakeEveryKind()
        {
            TakeEveryKindOn(m_switches);
        }

        // BuiltAndOptimized on the fixture's engine.
        Vireo::TestSqlEngine::TestStatementBuild Optimized(
            const std::string& in_sql,
            const std::function<void(Vireo::SQLEngine::AEStatement&)>& in_beforeOptimizing = nullptr)
        {
            return BuiltAndOptimized(m_engine, in_sql, in_beforeOptimizing);
        }

        // The record lines of one kind of handler.
        std::vector<std::string> RecordOf(Vireo::TestSqlEngine::TestHandlerKind in_kind) const
        {
            const std::string prefix = std::string(Vireo::TestSqlEngine::TestHandlerKindName(in_kind)) + "(";
            std::vector<std::string> lines;
            for (const std::string& line : m_switches.m_recorder)
            {
                if (0 == line.compare(0, prefix.size(), prefix))
                {
                    lines.push_back(line.substr(line.find(") ") + 2));
                }
            }
            return lines;
        }

        // Every row of the table from a Reset on (the harness's RowsOf).
        std::vector<std::string> RowsOf(Vireo::SQLEngine::RURExtResultSet& io_table)
        {
            return Vireo::TestSqlEngine::RowsOf(m_engine, io_table);
        }

        static std::string Shape(const Vireo::SQLEngine::AENode* in_node)
        {
            return AERewriteFixture::Shape(in_node);
        }

        PassdownStoreEngine m_engine;
        Vireo::TestSqlEngine::TestHandlerSwitches& m_switches;
    };
}

#endif

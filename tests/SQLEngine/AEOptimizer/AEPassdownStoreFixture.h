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
#include "SQLEngine/RURExt/RURExtExecutionFakes.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestOperationHandlerFactory.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

namespace EngineTestHelpers
{
    // The execution engine of the executor tests, over the tables with rows
    // t, u and d, whose executors get the harness's own handler factory
    // once UseHandlerFactory asks for it.
    class PassdownStoreEngine : public RURExtExecutionFakes::ExecutionEngine
    {
    public:
        Vireo::Support::AutoPtr<Vireo::SQLEngine::RURExtOperationHandlerFactory> CreateOperationHandlerFactory() override
        {
            return Vireo::TestSqlEngine::TestSqlDataEngine::CreateOperationHandlerFactory();
        }
    };

    // Optimizes the statement as a result factory does, on an executor of
    // the engine and with the factory the engine gives it; the statement
    // keeps what the passes did before an exception.
    inline void OptimizeOnEngine(Vireo::TestSqlEngine::TestSqlDataEngine& io_engine,
                                 Vireo::SQLEngine::AEStatement* io_statement)
    {
        Vireo::SQLEngine::RURExtQueryExecutor executor(
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
            Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&io_engine.GetContext()), nullptr);
        Vireo::SQLEngine::AEVireoOptimizer(*executor.GetContext(), 1).Optimize(io_statement);
    }

    // The statement built from SQL text as Prepare builds it, handed to
    // in_beforeOptimizing when given, then optimized.
    inline Vireo::TestSqlEngine::TestStatementBuild BuiltAndOptimized(
        Vireo::TestSqlEngine::TestSqlDataEngine& io_engine, const std::string& in_sql,
        const std::function<void(Vireo::SQLEngine::AEStatement&)>& in_beforeOptimizing = nullptr)
    {
        Vireo::TestSqlEngine::TestStatementBuild build = Vireo::TestSqlEngine::TestStatementBuild::Run(io_engine, in_sql);
        build.Rethrow();
        if (in_beforeOptimizing)
        {
            in_beforeOptimizing(*build.GetStatement());
        }
        OptimizeOnEngine(io_engine, build.GetStatement());
        return build;
    }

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

        // Every row of the table read through Move and RetrieveData, its
        // cells joined by "|", NULL as "-".
        std::vector<std::string> RowsOf(Vireo::SQLEngine::RURExtResultSet& io_table)
        {
            std::vector<std::string> rows;
            io_table.Reset();
            Vireo::RUR::IColumns* columns = io_table.GetSelectColumns();
            while (io_table.Move(Vireo::RUR::RUR_DIR_NEXT, 1))
            {
                std::string row;
                for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                {
                    const Vireo::Support::SqlTypeMetadata* type = columns->GetColumn(i)->GetMetadata();
                    Vireo::Support::AutoPtr<Vireo::Support::SqlData> cell =
                        m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*type);
                    io_table.RetrieveData(i, cell.Get(), 0, -1);
                    std::string text = "-";
                    if (!cell->IsNull())
                    {
                        text = (SQL_INTEGER == type->GetSqlType())
                                   ? std::to_string(*static_cast<const vireo_int32*>(cell->GetBuffer()))
                                   : std::string(static_cast<const char*>(cell->GetBuffer()), cell->GetLength());
                    }
                    row += ((0 == i) ? "" : "|") + text;
                }
                rows.push_back(row);
            }
            return rows;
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

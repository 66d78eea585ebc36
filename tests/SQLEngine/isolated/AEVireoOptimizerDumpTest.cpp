#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SQLEngine/AEOptimizer/AEVireoOptimizer.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/AttributeData.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"
#include "support/TestSqlDataEngine/TestOperationHandlerFactory.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AttributeData;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::TestHandlerKind;
using Vireo::TestSqlEngine::TestLogDirectory;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    const char* const DOT_FILES[] = { "AETreePostDeMorgan.dot", "AETreePostReOrder.dot", "AETreePostOptimize.dot",
                                      "AETreePostSimplify.dot", "AETreePostPassdown.dot" };

    // The labels of the headings in the tree log, in order.
    std::vector<std::string> Headings(const TestLogDirectory& in_dir)
    {
        const std::string rule = " " + std::string(58, '=');
        const std::string prefix = "AEVireoOptimizer::Optimize: ";
        std::vector<std::string> labels;
        for (const std::string& line : FileTestHelpers::SplitLines(FileTestHelpers::ReadFileText(in_dir.Path("AETree.log"))))
        {
            const size_t start = line.find(prefix);
            const size_t end = line.rfind(rule);
            if ((std::string::npos != start) && (std::string::npos != end) && (end + rule.size() == line.size()))
            {
                labels.push_back(line.substr(start + prefix.size(), end - start - prefix.size()));
            }
        }
        return labels;
    }

    // Optimizes a query over a table with the given switches, on an engine
    // of its own.
    void OptimizeQuery(vireo_uint32 in_flags, const char* in_rewrite)
    {
        TestSqlDataEngine engine;
        engine.SetProperty(RUREXT_DATAENGINE_TREE_LOG_FLAGS, AttributeData::MakeNewUInt32AttributeData(in_flags));
        engine.SetDataEngineProperty(RUREXT_DATAENGINE_OPTIMIZE_AETREE, in_rewrite);
        SharedPtr<RURExtDataEngineContext> engineContext(&engine.GetContext());
        RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()), engineContext, nullptr);
        AEQuery query(AutoPtr<AEQueryOperation>(new AETable(SharedPtr<RURExtResultSet>(
            Vireo::TestSqlEngine::MakeDataSourceTable("T", Vireo::TestSqlEngine::CatalogColumns("T")).Get()))));
        RURExtExecutorContext* context = executor.GetContext();

        AEVireoOptimizer(*context, 1).Optimize(&query);
    }

    // Builds the statement over the tables with rows t and u and optimizes
    // it on an engine of its own with every flag but 0x01, the store's
    // handlers on and failing once for in_failing: "optimized", or the key
    // of the error that ended the run.
    std::string OptimizeStatement(const char* in_sql, const std::set<TestHandlerKind>& in_failing)
    {
        TestSqlDataEngine engine;
        engine.SetProperty(RUREXT_DATAENGINE_TREE_LOG_FLAGS, AttributeData::MakeNewUInt32AttributeData(0x7E));
        engine.AddTable(Vireo::TestSqlEngine::MakeRowTableT());
        engine.AddTable(Vireo::TestSqlEngine::MakeRowTableU());
        engine.UseHandlerFactory(true);
        Vireo::TestSqlEngine::TestHandlerSwitches& switches = engine.HandlerSwitches();
        for (const TestHandlerKind kind : Vireo::TestSqlEngine::AllTestHandlerKinds())
        {
            switches.m_taking.insert(kind);
        }
        switches.m_failOnce = in_failing;
        Vireo::TestSqlEngine::TestStatementBuild built = Vireo::TestSqlEngine::TestStatementBuild::Run(engine, in_sql);
        built.Rethrow();
        SharedPtr<RURExtDataEngineContext> engineContext(&engine.GetContext());
        RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()), engineContext, nullptr);
        try
        {
            AEVireoOptimizer(*executor.GetContext(), 1).Optimize(built.GetStatement());
        }
        catch (const Vireo::Support::ErrorException& error)
        {
            return error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
        }
        return "optimized";
    }
}

// A searched UPDATE gets the NOT push-down and the pass-down only: the other
// rewrites are for queries.
TEST(AEVireoOptimizerDump, AnUpdateIsRewrittenByDeMorganAndPassedDown)
{
    TestLogDirectory dir("0", TestLogDirectory::INI_FILE);
    EXPECT_EQ("optimized", OptimizeStatement("UPDATE t SET b = 'z' WHERE NOT (a = 2)", {}));
    EXPECT_EQ((std::vector<std::string>{ "Post-DeMorgan's", "Post-Passdown" }), Headings(dir));
    // The negation is gone before the store takes the condition.
    const std::string log = FileTestHelpers::ReadFileText(dir.Path("AETree.log"));
    EXPECT_NE(std::string::npos, log.find("AEComparison: NE"));
    EXPECT_EQ(std::string::npos, log.find("AENot"));
    EXPECT_NE(std::string::npos, log.find("AEBooleanTrue"));
    EXPECT_TRUE(FileTestHelpers::Exists(dir.Path("AETreePostDeMorgan.dot")));
    EXPECT_FALSE(FileTestHelpers::Exists(dir.Path("AETreePostReOrder.dot")));
}

// A pass that throws ends the run: no later heading or GraphViz file, and
// what was written is complete.
TEST(AEVireoOptimizerDump, APassThatThrowsEndsTheRunWithTheLogsClosed)
{
    TestLogDirectory dir("0", TestLogDirectory::INI_FILE);
    EXPECT_EQ("PassdownFailed", OptimizeStatement("SELECT a FROM t WHERE b = 'x'", { TestHandlerKind::FILTER }));
    EXPECT_EQ((std::vector<std::string>{ "Post-DeMorgan's", "Post-ReOrder", "Post-Optimize", "Post-Simplify" }),
              Headings(dir));
    EXPECT_FALSE(FileTestHelpers::Exists(dir.Path("AETreePostPassdown.dot")));
    const std::string simplify = FileTestHelpers::ReadFileText(dir.Path("AETreePostSimplify.dot"));
    const size_t last = simplify.find_last_not_of(" \r\n");
    ASSERT_NE(std::string::npos, last);
    EXPECT_EQ('}', simplify[last]);
}

// The tree log opens whenever the flag word is not 0; each log point writes
// its heading and the tree only when its bit is set, and with 0x20 its
// GraphViz file too. The rewrite passes run only for exactly "Y".
TEST(AEVireoOptimizerDump, LogPointsFollowTheFlagWordAndTheRewriteSwitch)
{
    TestLogDirectory dir("0", TestLogDirectory::INI_FILE);

    OptimizeQuery(0x20, "Y");
    EXPECT_TRUE(FileTestHelpers::Exists(dir.Path("AETree.log")));
    EXPECT_TRUE(Headings(dir).empty());
    for (const char* dot : DOT_FILES)
    {
        EXPECT_FALSE(FileTestHelpers::Exists(dir.Path(dot))) << dot;
    }

    OptimizeQuery(0x7E, "y");
    EXPECT_EQ(std::vector<std::string>{ "Post-Passdown" }, Headings(dir));
    EXPECT_TRUE(FileTestHelpers::Exists(dir.Path("AETreePostPassdown.dot")));
    EXPECT_FALSE(FileTestHelpers::Exists(dir.Path("AETreePostDeMorgan.dot")));

    OptimizeQuery(0x7E, "Y");
    EXPECT_EQ((std::vector<std::string>{ "Post-Passdown", "Post-DeMorgan's", "Post-ReOrder", "Post-Optimize",
                                         "Post-Simplify", "Post-Passdown" }),
              Headings(dir));
    for (const char* dot : DOT_FILES)
    {
        SCOPED_TRACE(dot);
        const std::string text = FileTestHelpers::ReadFileText(dir.Path(dot));
        EXPECT_EQ(0u, text.find("digraph query {"));
        const size_t last = text.find_last_not_of(" \r\n");
        ASSERT_NE(std::string::npos, last);
        EXPECT_EQ('}', text[last]);
    }
}

#include <gtest/gtest.h>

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
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AttributeData;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;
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

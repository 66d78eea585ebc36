#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AttributeData;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::MakeDataSourceTable;
using Vireo::TestSqlEngine::TestLogDirectory;
using Vireo::TestSqlEngine::TypedColumn;
using Vireo::TestSqlEngine::TestSqlDataEngine;

// Preparing dumps the parse tree under its heading before the statement is
// built; a statement that does not build leaves no algebraic tree dump.
TEST(RURExtPrepareDump, ParseTreeBeforeTheBuildAlgebraicTreeOnlyAfter)
{
    TestLogDirectory dir("0", TestLogDirectory::INI_FILE);
    TestSqlDataEngine engine;
    engine.SetDataEngineProperty(TestSqlDataEngine::DE_PROPERTY_PARSE_TREE_LOG, "Y");
    engine.SetProperty(RUREXT_DATAENGINE_TREE_LOG_FLAGS, AttributeData::MakeNewUInt32AttributeData(0x21));
    // No table t: the builder refuses the statement.
    EXPECT_THROW(engine.Prepare(vireo_wstring(L"SELECT b FROM t WHERE a > ?"), false), SESqlErrorException);

    const std::vector<std::string> lines =
        FileTestHelpers::SplitLines(FileTestHelpers::ReadFileText(dir.Path("ParseTree.log")));
    ASSERT_LT(1u, lines.size());
    const std::string heading =
        "Vireo::SQLEngine::RURExtSqlDataEngine::OnSqlParsed: ParseTree " + std::string(58, '=');
    EXPECT_EQ(heading, lines[0].substr(lines[0].size() - std::min(lines[0].size(), heading.size()))) << lines[0];
    EXPECT_EQ("PS_NT_SELECT_STATEMENT", lines[1]);
    EXPECT_FALSE(FileTestHelpers::Exists(dir.Path("AETree.log")));
    EXPECT_FALSE(FileTestHelpers::Exists(dir.Path("AETreePreOptimize.dot")));
}

// A statement that builds is dumped under its heading, and as a graph when
// asked, before the executor is made.
TEST(RURExtPrepareDump, BuiltStatementIsDumpedBeforeTheExecutorIsMade)
{
    for (const vireo_uint32 flags : { 0x01u, 0x21u })
    {
        SCOPED_TRACE(flags);
        TestLogDirectory dir("0", TestLogDirectory::INI_FILE);
        TestSqlDataEngine engine;
        engine.AddTable(MakeDataSourceTable("t", { TypedColumn("a", 4), TypedColumn("b", 4) }));
        engine.SetProperty(RUREXT_DATAENGINE_TREE_LOG_FLAGS, AttributeData::MakeNewUInt32AttributeData(flags));
        // The dump comes before the executor, which the query factory now
        // makes.
        EXPECT_FALSE(engine.Prepare(vireo_wstring(L"SELECT b FROM t WHERE a > ?"), false).IsNull());

        const std::string text = FileTestHelpers::ReadFileText(dir.Path("AETree.log"));
        const std::string heading = "Pre-Optimize " + std::string(58, '=');
        EXPECT_NE(std::string::npos, text.find(heading)) << text;
        EXPECT_NE(std::string::npos, text.find("AEQuery")) << text;
        EXPECT_NE(std::string::npos, text.find("AEParameter")) << text;
        EXPECT_FALSE(FileTestHelpers::Exists(dir.Path("ParseTree.log")));
        const std::string graphFile = dir.Path("AETreePreOptimize.dot");
        ASSERT_EQ(0 != (flags & 0x20), FileTestHelpers::Exists(graphFile));
        if (0 != (flags & 0x20))
        {
            const std::string graph = FileTestHelpers::ReadFileText(graphFile);
            EXPECT_EQ("digraph query {", graph.substr(0, std::string("digraph query {").size())) << graph;
        }
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SQLEngine/SEInvalidParseTreeException.h"
#include "Support/AttributeData.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AttributeData;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::TestLogDirectory;
using Vireo::TestSqlEngine::TestSqlDataEngine;

// Preparing dumps the parse tree under its heading before the statement is
// built; a statement that does not build leaves no algebraic tree dump.
TEST(RURExtPrepareDump, ParseTreeBeforeTheBuildAlgebraicTreeOnlyAfter)
{
    TestLogDirectory dir("0", TestLogDirectory::INI_FILE);
    TestSqlDataEngine engine;
    engine.SetDataEngineProperty(TestSqlDataEngine::DE_PROPERTY_PARSE_TREE_LOG, "Y");
    engine.SetProperty(RUREXT_DATAENGINE_TREE_LOG_FLAGS, AttributeData::MakeNewUInt32AttributeData(0x21));
    EXPECT_THROW(engine.Prepare(vireo_wstring(L"SELECT b FROM t WHERE a > ?"), false), SEInvalidParseTreeException);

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

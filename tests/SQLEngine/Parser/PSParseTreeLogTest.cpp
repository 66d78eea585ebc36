/*
 * Checks the text dump of a parse tree against hand-written lines and against a second, recursive
 * rendering of the same tree. SQL text goes through a TestSqlDataEngine to a root node, whose tree
 * PSParseTreeLog::DumpToString renders. Trees built by hand go straight to a
 * PSParseTreeLogVisitor, which writes into a string the test holds, so the partial text can still
 * be read when a dump fails. The visitor's count of saved levels has to be back at zero once a
 * dump is complete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace EngineTestHelpers;
using namespace Vireo::SQLEngine;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::TestParseTreeBuilder;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // An independent picture of the dump: recursion by depth, the flags
    // without SQL text named after their value.
    void PictureOf(PSParseNode& in_node, int in_depth, std::string& io_out)
    {
        std::string text;
        // PS_FLAG_CASCADE is the one flag spelled out here. Other nodes take their text from
        // GetLogString, so the picture checks indentation and order, while the literal rows of the
        // first test check the wording.
        if ((PS_DT_FLAG == in_node.GetDataType()) && (PS_FLAG_CASCADE == in_node.GetFlagValue()))
        {
            text = "PS_DT_FLAG: PS_FLAG_CASCADE";
        }
        else
        {
            text = in_node.GetLogString().GetAsUTF8();
        }
        // Depth 2 gives eight spaces. The newline follows the last node too, so the picture ends
        // in one, as the dump does.
        io_out += std::string(4 * in_depth, ' ') + text + "\n";
        for (vireo_uint32 i = 0; i < in_node.GetChildCount(); ++i)
        {
            PictureOf(*in_node.GetChild(i), in_depth + 1, io_out);
        }
    }

    std::string DumpOf(TestSqlDataEngine& io_engine, const char* in_sql)
    {
        std::unique_ptr<PSRootParseNode> root = io_engine.Parse(in_sql);
        return PSParseTreeLog::DumpToString(*root->GetRootNode()).GetAsUTF8();
    }
}

TEST(PSParseTreeLogTest, StringDumpsOneIndentedLinePerNode)
{
    // PS_DT_NULL marks an optional part that the statement leaves out but that keeps its place.
    // SELECT 1 therefore still prints seven children below the statement: two nulls, the select
    // list and four more nulls.
    const struct
    {
        const char* m_sql;
        const char* m_lines;
    } rows[] = {
        { "SELECT 1",
          "PS_NT_SELECT_STATEMENT\n"
          "    PS_DT_NULL\n"
          "    PS_DT_NULL\n"
          "    PS_NT_SELECT_LIST\n"
          "        PS_NT_DERIVED_COLUMN\n"
          "            PS_DT_LITERAL: 1\n"
          "            PS_DT_NULL\n"
          "    PS_DT_NULL\n"
          "    PS_DT_NULL\n"
          "    PS_DT_NULL\n"
          "    PS_DT_NULL\n" },
        // The flags without SQL text are named, so every parsed tree dumps.
        { "DROP VIEW v CASCADE",
          "PS_NT_DROP_VIEW_STATEMENT\n"
          "    PS_NT_TABLE_NAME\n"
          "        PS_NT_SCHEMA_NAME\n"
          "            PS_DT_NULL\n"
          "            PS_DT_NULL\n"
          "        PS_DT_IDENTIFIER: v\n"
          "    PS_DT_FLAG: PS_FLAG_CASCADE\n" },
        { "GRANT ALL PRIVILEGES ON t TO PUBLIC",
          "PS_NT_GRANT_STATEMENT\n"
          "    PS_DT_FLAG: PS_FLAG_ALL_PRIVILEGES\n"
          "    PS_NT_TABLE_NAME\n"
          "        PS_NT_SCHEMA_NAME\n"
          "            PS_DT_NULL\n"
          "            PS_DT_NULL\n"
          "        PS_DT_IDENTIFIER: t\n"
          "    PS_NT_GRANTEE_LIST\n"
          "        PS_DT_FLAG: PS_FLAG_PUBLIC\n" },
        { "REVOKE USAGE ON t FROM u RESTRICT",
          "PS_NT_REVOKE_STATEMENT\n"
          "    PS_NT_ACTION_LIST\n"
          "        PS_DT_FLAG: PS_FLAG_USAGE\n"
          "    PS_NT_TABLE_NAME\n"
          "        PS_NT_SCHEMA_NAME\n"
          "            PS_DT_NULL\n"
          "            PS_DT_NULL\n"
          "        PS_DT_IDENTIFIER: t\n"
          "    PS_NT_GRANTEE_LIST\n"
          "        PS_NT_GRANTEE\n"
          "            PS_DT_IDENTIFIER: u\n"
          "    PS_DT_FLAG: PS_FLAG_RESTRICT\n" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        // A fresh engine for each row keeps one statement from influencing the next.
        TestSqlDataEngine engine;
        EXPECT_EQ(row.m_lines, DumpOf(engine, row.m_sql));
    }

    // Deep and wide trees against the recursive picture.
    for (const char* sql : { "SELECT a FROM t PIVOT (SUM(x) FOR y IN (1, 2)) p INNER JOIN u ON 1 = 1 WHERE "
                             "a LIKE '%d%s' AND b IN (SELECT c FROM v ORDER BY c)",
                             "DROP VIEW v CASCADE",
                             "WITH RECURSIVE r(n) AS (SELECT 1) SEARCH DEPTH FIRST BY n SET s SELECT n FROM r" })
    {
        SCOPED_TRACE(sql);
        TestSqlDataEngine engine;
        std::unique_ptr<PSRootParseNode> root = engine.Parse(sql);
        std::string picture;
        // The picture starts at depth 0 because the root itself has no indentation.
        PictureOf(*root->GetRootNode(), 0, picture);
        EXPECT_EQ(picture, PSParseTreeLog::DumpToString(*root->GetRootNode()).GetAsUTF8());
    }
}

TEST(PSParseTreeLogTest, LeavesAndChildlessNodesBalanceTheSavedLevels)
{
    TestParseTreeBuilder b;
    vireo_wstring one(L"");
    PSParseTreeLogVisitor leafVisitor(one);
    leafVisitor.Dump(b.Identifier("x"));
    EXPECT_EQ("PS_DT_IDENTIFIER: x\n", one.GetAsUTF8());
    EXPECT_EQ(0u, leafVisitor.GetSavedLevelCount());

    // A non-terminal without children is written like a leaf: its next
    // sibling stands at its own level.
    PSParseNode* tree = b.Node(PS_NT_SELECT_LIST,
                               { b.Node(PS_NT_COLUMN_NAME_LIST), b.Node(PS_NT_VALUE_LIST, { b.Parameter() }),
                                 b.Null() });
    vireo_wstring text(L"");
    // A second string and visitor, so that this dump starts at the outermost level with nothing
    // written before it.
    PSParseTreeLogVisitor visitor(text);
    visitor.Dump(tree);
    EXPECT_EQ("PS_NT_SELECT_LIST\n"
              "    PS_NT_COLUMN_NAME_LIST\n"
              "    PS_NT_VALUE_LIST\n"
              "        PS_DT_PARAMETER: 1\n"
              "    PS_DT_NULL\n",
              text.GetAsUTF8());
    // The walk goes down twice, below the select list and below the value list, and has to give
    // back what it saved both times.
    EXPECT_EQ(0u, visitor.GetSavedLevelCount());

    // Both entry points assert on a null node, and the assertion names the parameter.
    ExpectAssertion([&] { visitor.WriteLogString(nullptr); }, "in_node");
    ExpectAssertion([&] { visitor.Dump(nullptr); }, "in_node");
}

TEST(PSParseTreeLogTest, AFlagWithoutAnyTextEndsTheDumpAfterTheLinesBefore)
{
    TestParseTreeBuilder b;
    // The value 20 is cast to a flag for which there is no text. It is the second child, so that
    // the parent and one good leaf come before it.
    PSParseNode* tree = b.Node(PS_NT_DROP_BEHAVIOR, { b.Identifier("x"), b.Flag(PS_NT_DROP_BEHAVIOR,
                                                                               static_cast<PSFlagValue>(20)) });
    vireo_wstring text(L"");
    PSParseTreeLogVisitor visitor(text);
    ExpectInvalidArgument([&] { visitor.Dump(tree); });
    // Lines reach the string as the walk proceeds, so those written before the exception stay. The
    // failing flag leaves nothing behind, not even its indentation.
    EXPECT_EQ("PS_NT_DROP_BEHAVIOR\n    PS_DT_IDENTIFIER: x\n", text.GetAsUTF8());
}

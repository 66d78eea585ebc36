/*
 * Compares the text that AETreeLog and AEGraphVizLog produce for small trees built in place. The
 * first gives one indented line per node, as a string or appended to a log file; the second gives
 * a Graphviz file with an edge line and a label line per child. Tests that write files set up a
 * TestLogDirectory first, write through a log opened by bare name, let that log go out of scope
 * and read the file back through FileLines. Regular expressions stand in for what changes from run
 * to run: the time and the node addresses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "SQLEngine/AETree/AEGraphVizLog.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Thread.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgument;
using Vireo::Support::AutoPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    NodePtr DumpTerminal(const std::string& in_name)
    {
        return NodePtr(new TestTerminal(in_name));
    }

    LeafPtr DumpLeaf(const std::string& in_name)
    {
        return LeafPtr(new TestLeaf(in_name));
    }

    // u over b, b over the terminal t and the leaf l: three levels.
    struct ThreeLevels
    {
        ThreeLevels() :
            m_root(new TestUnary("u", NodePtr(new TestBinary("b", DumpTerminal("t"), DumpLeaf("l")))))
        {
        }

        NodePtr m_root;
    };

    AutoPtr<AEBooleanExpr> True()
    {
        return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
    }

    // AND over TRUE and NOT(TRUE).
    AutoPtr<AEBooleanExpr> TrueAndNotTrue()
    {
        return AutoPtr<AEBooleanExpr>(new AEAnd(True(), AutoPtr<AEBooleanExpr>(new AENot(True()))));
    }

    std::vector<std::string> FileLines(const std::string& in_path)
    {
        return FileTestHelpers::SplitLines(FileTestHelpers::ReadFileText(in_path));
    }
}

TEST(AETreeLogTest, DumpToStringIndentsByTheDepthBelowTheDumpedNode)
{
    ThreeLevels tree;
    // Each level adds four spaces, and no newline follows the last line.
    EXPECT_EQ("Test: u\n    Test: b\n        Test: t\n        TestLeaf: l",
              AETreeLog::DumpToString(tree.m_root.Get()).GetAsUTF8());
    // Indentation counts from the node passed in: b sits at level 1 of the tree but is printed
    // without indent here, and its children move to four spaces.
    EXPECT_EQ("Test: b\n    Test: t\n    TestLeaf: l", AETreeLog::DumpToString(tree.m_root->GetChild(0)).GetAsUTF8());
    TestTerminal one("x");
    EXPECT_EQ("Test: x", AETreeLog::DumpToString(&one).GetAsUTF8());
    ExpectAssertion([] { AETreeLog::DumpToString(nullptr); }, "in_root");
}

TEST(AETreeLogTest, DumpToLogWritesBareLinesBetweenPrefixedHeadings)
{
    TestLogDirectory dir("0");
    ThreeLevels tree;
    // The name is full of printf conversions. Node text must reach the file as data; if it were
    // used as a format string, the line would not read back unchanged below.
    TestUnary percent("%d%s%n", DumpTerminal("x"));
    {
        // The inner block ends this log's life before a second log opens the same name and before
        // the file is read.
        AETreeLog log(vireo_wstring(L"AETree.log"));
        log.LogTrace("Vireo::SQLEngine", "AEVireoOptimizer", "Optimize", "%s", "After pass 1");
        log.DumpToLog(tree.m_root.Get());
        log.DumpToLog(&percent);
    }
    // A later log on the same name continues the file.
    AETreeLog(vireo_wstring(L"AETree.log")).DumpToLog(tree.m_root->GetChild(0));

    const std::vector<std::string> lines = FileLines(dir.Path("AETree.log"));
    // One heading, four lines for u, two for the percent tree and three for b make ten, so the
    // reopened log neither truncated the file nor added a heading.
    ASSERT_EQ(10u, lines.size());
    // The heading carries month, day, time, level and the id of the calling thread, then the three
    // name arguments joined by "::" and the formatted message.
    EXPECT_TRUE(std::regex_match(
        lines[0], std::regex("[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} TRACE " +
                             std::to_string(Vireo::Support::Thread::GetThreadId()) +
                             " Vireo::SQLEngine::AEVireoOptimizer::Optimize: After pass 1")))
        << lines[0];
    // Starts at the second line, since the heading was matched above. Dump lines carry no time or
    // thread prefix, even between log calls.
    EXPECT_EQ((std::vector<std::string>{ "Test: u", "    Test: b", "        Test: t", "        TestLeaf: l",
                                         "Test: %d%s%n", "    Test: x", "Test: b", "    Test: t", "    TestLeaf: l" }),
              std::vector<std::string>(lines.begin() + 1, lines.end()));
}

TEST(AETreeLogTest, GraphWritesAnEdgeAndALabelPerChild)
{
    TestLogDirectory dir("0");
    ThreeLevels tree;
    // The temporary log is destroyed at the end of this statement, before the file is read.
    AEGraphVizLog(vireo_wstring(L"tree.dot")).DumpToLog(tree.m_root.Get());
    const std::vector<std::string> lines = FileLines(dir.Path("tree.dot"));
    // Opening line, two lines for each of the three children, closing line: 1 + 3 * 2 + 1 = 8. The
    // root u gets no label line of its own.
    ASSERT_EQ(8u, lines.size());
    EXPECT_EQ("digraph query {", lines[0]);
    EXPECT_EQ("}", lines[7]);
    // Identifiers: the log string and the address, whatever its width.
    const std::regex edge("\"(Test: [a-z]|TestLeaf: [a-z])([0-9]+)\" -> \"(Test: [a-z]|TestLeaf: [a-z])([0-9]+)\"");
    // Group 1 is the log string, group 2 the address digits and group 3 the label, which shows the
    // log string without the address.
    const std::regex label("\"(Test: [a-z]|TestLeaf: [a-z])([0-9]+)\"\\[label = \"(.*)\"\\]");
    // Parent and child of each edge in pre-order, the order in which the graph lists them.
    const char* const expected[][2] = { { "Test: u", "Test: b" }, { "Test: b", "Test: t" }, { "Test: b", "TestLeaf: l" } };
    std::string parentAddress;
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        std::smatch edgeParts;
        std::smatch labelParts;
        ASSERT_TRUE(std::regex_match(lines[1 + 2 * i], edgeParts, edge)) << lines[1 + 2 * i];
        ASSERT_TRUE(std::regex_match(lines[2 + 2 * i], labelParts, label)) << lines[2 + 2 * i];
        EXPECT_EQ(expected[i][0], edgeParts[1].str());
        EXPECT_EQ(expected[i][1], edgeParts[3].str());
        // The child of the edge is the node labelled next.
        EXPECT_EQ(edgeParts[3].str() + edgeParts[4].str(), labelParts[1].str() + labelParts[2].str());
        EXPECT_EQ(expected[i][1], labelParts[3].str());
        if (0 < i)
        {
            // b's edges leave from the node u's edge reached.
            EXPECT_EQ(parentAddress, edgeParts[2].str());
        }
        else
        {
            parentAddress = edgeParts[4].str();
        }
    }

    // A second graph under the name replaces the first; one node writes no edge.
    TestTerminal one("x");
    AEGraphVizLog(vireo_wstring(L"tree.dot")).DumpToLog(&one);
    EXPECT_EQ((std::vector<std::string>{ "digraph query {", "}" }), FileLines(dir.Path("tree.dot")));
    ExpectAssertion([] { AEGraphVizLog(vireo_wstring(L"null.dot")).DumpToLog(nullptr); }, "in_root");
}

TEST(AETreeLogTest, GraphStringsAreEscapedOnOneLine)
{
    TestLogDirectory dir("0");
    TestUnary root("r", DumpTerminal("a\"b\\c\nd"));
    AEGraphVizLog(vireo_wstring(L"escaped.dot")).DumpToLog(&root);
    const std::vector<std::string> lines = FileLines(dir.Path("escaped.dot"));
    // Four lines, as for any tree with one child, show that the newline inside the name did not
    // split a line.
    ASSERT_EQ(4u, lines.size());
    // Two layers of escaping apply, the C++ literal and then the regular expression. The text
    // matched in the file is a\"b\\c\nd, where the last escape is a backslash and the letter n.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("\"Test: r[0-9]+\" -> \"Test: a\\\\\"b\\\\\\\\c\\\\nd[0-9]+\"")))
        << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex("\"Test: a\\\\\"b\\\\\\\\c\\\\nd[0-9]+\"\\[label = "
                                                      "\"Test: a\\\\\"b\\\\\\\\c\\\\nd\"\\]")))
        << lines[2];

    // A log directory that is a file cannot hold the graph.
    std::ofstream(dir.Path("file")) << "x";
    // The constructor itself opens the file, so the exception is expected there, before anything
    // is dumped. Reaching the next statement is the failure.
    try
    {
        AEGraphVizLog graph(vireo_wstring(L"file/graph.dot"));
        ADD_FAILURE() << "opened";
    }
    catch (const Vireo::Support::ErrorException& e)
    {
        EXPECT_EQ("CannotOpenFile", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }
}

TEST(AETreeLogTest, DumpsOfBooleanNodes)
{
    TestLogDirectory dir("0");
    AEOr tree(TrueAndNotTrue(), True());
    // These nodes print their bare class name, without the "Test: name" form of the test nodes.
    // Depth still gives the indent: the TRUE under NOT is at level 3 and gets twelve spaces.
    EXPECT_EQ("AEOr\n    AEAnd\n        AEBooleanTrue\n        AENot\n            AEBooleanTrue\n    AEBooleanTrue",
              AETreeLog::DumpToString(&tree).GetAsUTF8());
    {
        AETreeLog log(vireo_wstring(L"AETree.log"));
        log.DumpToLog(tree.GetChild(0));
        // A null node is an invalid argument here, while DumpToString and the graph log raise an
        // assertion for it. The comparison after the block also shows that the refused call wrote
        // nothing.
        ExpectInvalidArgument([&] { log.DumpToLog(nullptr); });
    }
    EXPECT_EQ((std::vector<std::string>{ "AEAnd", "    AEBooleanTrue", "    AENot", "        AEBooleanTrue" }),
              FileLines(dir.Path("AETree.log")));

    AutoPtr<AEBooleanExpr> conjunction = TrueAndNotTrue();
    AEGraphVizLog(vireo_wstring(L"and.dot")).DumpToLog(conjunction.Get());
    const std::vector<std::string> lines = FileLines(dir.Path("and.dot"));
    // Must stay an ASSERT: the loop below indexes patterns by line number, and the array has
    // exactly eight entries.
    ASSERT_EQ(8u, lines.size());
    const char* const patterns[] = {
        "digraph query \\{",
        "\"AEAnd[0-9]+\" -> \"AEBooleanTrue[0-9]+\"",
        "\"AEBooleanTrue[0-9]+\"\\[label = \"AEBooleanTrue\"\\]",
        "\"AEAnd[0-9]+\" -> \"AENot[0-9]+\"",
        "\"AENot[0-9]+\"\\[label = \"AENot\"\\]",
        "\"AENot[0-9]+\" -> \"AEBooleanTrue[0-9]+\"",
        "\"AEBooleanTrue[0-9]+\"\\[label = \"AEBooleanTrue\"\\]",
        "\\}",
    };
    for (size_t i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(patterns[i]))) << lines[i];
    }
    // The two TRUE nodes are told apart by their addresses.
    EXPECT_NE(lines[2], lines[6]);
}

TEST(AETreeLogTest, LinesAreUtf8AndIndentedByBytes)
{
    TestLogDirectory dir("0");
    // Two bytes each: a width counted in characters would indent one short.
    TestUnary tree("\xc3\xbc", DumpTerminal("\xc3\xa9t\xc3\xa9"));
    AETreeLog(vireo_wstring(L"AETree.log")).DumpToLog(&tree);
    EXPECT_EQ((std::vector<std::string>{ "Test: \xc3\xbc", "    Test: \xc3\xa9t\xc3\xa9" }),
              FileLines(dir.Path("AETree.log")));
    AEGraphVizLog(vireo_wstring(L"utf8.dot")).DumpToLog(&tree);
    const std::vector<std::string> lines = FileLines(dir.Path("utf8.dot"));
    ASSERT_EQ(4u, lines.size());
    // The expression matches byte by byte, so the two-byte characters are simply written out as
    // literal bytes in it.
    EXPECT_TRUE(std::regex_match(lines[2], std::regex("\"Test: \xc3\xa9t\xc3\xa9[0-9]+\"\\[label = \"Test: \xc3\xa9t\xc3\xa9\"\\]")))
        << lines[2];
}

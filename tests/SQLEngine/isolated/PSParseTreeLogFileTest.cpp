/*
 * Parses one statement with the parse tree log switched on and checks the file it leaves line by
 * line, then dumps the same tree again through a log whose level holds the writing back. The root
 * node is kept from the parse so that the second dump walks the very same nodes. The text read
 * after the parse is the reference for both halves: its lines are compared first, and at the end
 * the file must still equal it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/ILogger.h"
#include "Support/Thread.h"
#include "Support/VireoSettingReader.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // Counts the nodes it is asked to write.
    class CountingVisitor : public PSParseTreeLogVisitor
    {
    public:
        explicit CountingVisitor(PSParseTreeLog* in_log) : PSParseTreeLogVisitor(in_log) {}

        void WriteLogString(PSParseNode* in_node) override
        {
            // Counted before the base call, so a node counts even when the log's level keeps the
            // base from writing its line.
            ++m_written;
            PSParseTreeLogVisitor::WriteLogString(in_node);
        }

        size_t m_written = 0;
    };
}

// The process runs without the trace; "LogLevel" is 0 in its ini file, yet
// the log writes.
TEST(PSParseTreeLogFile, TheHeaderKeepsItsPrefixAndTheTreeLinesAreBare)
{
    ASSERT_EQ(0, Vireo::Support::Impl::GetTr4ceLevel());
    Vireo::TestSqlEngine::TestLogDirectory dir("0", Vireo::TestSqlEngine::TestLogDirectory::INI_FILE);
    ASSERT_EQ("0", Vireo::Support::VireoSettingReader::ReadSetting("LogLevel"));
    TestSqlDataEngine engine;
    engine.SetDataEngineProperty(TestSqlDataEngine::DE_PROPERTY_PARSE_TREE_LOG, "Y");

    // A literal holding conversions prints as it is.
    std::unique_ptr<PSRootParseNode> root = engine.Parse("SELECT '%d%s%n'");
    const std::string path = dir.Path("ParseTree.log");
    const std::string written = FileTestHelpers::ReadFileText(path);
    const std::vector<std::string> lines = FileTestHelpers::SplitLines(written);
    // One header and eleven nodes make twelve lines. This has to stop the test on failure, since
    // lines[0] and begin() + 1 below need a line to be there.
    ASSERT_EQ(12u, lines.size()) << written;
    // The whole line has to match, so nothing may stand before the month or after the 58 equals
    // signs. The thread id is that of the test's own thread, as the engine logs within the call to
    // Parse.
    EXPECT_TRUE(std::regex_match(
        lines[0], std::regex("[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} TRACE " +
                             std::to_string(Vireo::Support::Thread::GetThreadId()) +
                             " Vireo::SQLEngine::RURExtSqlDataEngine::OnSqlParsed: ParseTree ={58}")))
        << lines[0];
    // Each level of the tree indents by four blanks: the literal sits three levels below the
    // statement and so starts after twelve.
    EXPECT_EQ((std::vector<std::string>{ "PS_NT_SELECT_STATEMENT", "    PS_DT_NULL", "    PS_DT_NULL",
                                         "    PS_NT_SELECT_LIST", "        PS_NT_DERIVED_COLUMN",
                                         "            PS_DT_LITERAL: '%d%s%n'", "            PS_DT_NULL",
                                         "    PS_DT_NULL", "    PS_DT_NULL", "    PS_DT_NULL", "    PS_DT_NULL" }),
              std::vector<std::string>(lines.begin() + 1, lines.end()));

    // Below debug and without the trace nothing is written, yet every node
    // is visited.
    PSParseTreeLog log(vireo_wstring(L"ParseTree.log"));
    log.SetLogLevel(Vireo::Support::LOG_INFO);
    CountingVisitor visitor(&log);
    visitor.Dump(root->GetRootNode());
    // Eleven is the twelve lines of the file less the header, which is no node.
    EXPECT_EQ(11u, visitor.m_written);
    EXPECT_EQ(written, FileTestHelpers::ReadFileText(path));
}

// The parser's debug trace: the switch is process-wide, so this program runs
// on its own.

#include <string>

#include <gtest/gtest.h>

#include "PSParseTreeGrammar.h"
#include "Support/ErrorException.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using Vireo::TestSqlEngine::TestSqlDataEngine;

// The switch is a global, so the steps build on each other: it is found at 0, set for two parses,
// and put back to 0 for a last one.
TEST(PSParserTraceTest, TheSwitchWritesTheAutomatonsStepsToStandardError)
{
    TestSqlDataEngine engine;
    EXPECT_EQ(0, yydebug);

    yydebug = 1;
    // Reading the captured text also ends the capture, so each parse needs a new one started
    // before it.
    testing::internal::CaptureStderr();
    engine.Parse("SELECT 1");
    std::string written = testing::internal::GetCapturedStderr();
    // The pieces stop short of the token and rule numbers, which shift when the grammar changes.
    for (const char* line : { "Starting parse\n", "Entering state 0\n", "Stack now 0\n", "Reading a token\n",
                              "Next token is token T_SELECT (", "Shifting token T_SELECT (",
                              "Reducing stack by rule ", "-> $$ = nterm TopLevel (", "Now at end of input.\n" })
    {
        EXPECT_NE(std::string::npos, written.find(line)) << line << "\n" << written;
    }

    testing::internal::CaptureStderr();
    // The statement is complete before the stray parenthesis, so the parser has symbols to pop and
    // a lookahead to discard.
    EXPECT_THROW(engine.Parse("SELECT 1 )"), Vireo::Support::ErrorException);
    written = testing::internal::GetCapturedStderr();
    for (const char* line : { "Error: popping ", "Cleanup: discarding lookahead token ')' (" })
    {
        EXPECT_NE(std::string::npos, written.find(line)) << line << "\n" << written;
    }

    yydebug = 0;
    testing::internal::CaptureStderr();
    engine.Parse("SELECT 1");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

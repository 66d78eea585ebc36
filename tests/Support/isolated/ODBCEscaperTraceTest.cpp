/*
 * Runs complete, unclosed and rejected statements through one ODBCEscaper while the trace writes
 * to a file in a fresh temporary folder, then turns the trace off and reads the file to prove that
 * it was really on. The guillemets in the expected texts mark the replaced pieces and show how
 * they nest.
 */
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "../ODBCEscaperTestHelpers.h"
#include "Support/ErrorException.h"
#include "Support/ODBCEscaper.h"
#include "vireotools.h"

using Vireo::Support::ErrorException;
using Vireo::Support::ODBCEscaper;
using namespace ODBCEscaperTestHelpers;

// The escaper's trace formats the statement, its pieces and the arguments at
// every step: the rewriting must not change with it, and no line may fail.
TEST(ODBCEscaperTrace, RewritingIsTheSameWithTheTraceOn)
{
    // A writable array, because mkdtemp replaces the six X characters in place with the name it
    // chose.
    char folder[] = "/tmp/vireo_escaper_traceXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string tracePath = std::string(folder) + "/trace.log";
    Vireo::_vireo_trace_check(("4f:" + tracePath).c_str());

    const struct
    {
        const char* m_sql;
        const char* m_expected;
    } cases[] = {
        {"SELECT{fn CONCAT({fn LCASE(a)}, 'x')} FROM t WHERE d = {d '2020-01-01'} AND ? = 1",
         "SELECT «FN|CONCAT|«FN|LCASE|a»|'x'» FROM t WHERE d = «DATE|'2020-01-01'»AND «?» = 1"},
        {"{call p(?, 1)} {?= call q} {oj a JOIN b ON a.n LIKE 'x!%' ESCAPE '!'}",
         "«CALL|p|«?»|1» «RESULT|q» «OUTERJOIN|a JOIN b ON a.n LIKE «LIKEESCAPE|'x!%'|'!'»»"},
        {"{fn F(a) CONVERT(x, SQL_INTEGER)} x like 'y' {xyz ?} 'ü\xF0\x9F\x98\x80' -- ?\n",
         "«FN|F|a» «FUNC|CONVERT|x|SQL_INTEGER» x LIKE 'y' {xyz ?} 'ü\xF0\x9F\x98\x80' -- ?\n"},
        {"SELECT {fn F({fn G(a, ?", "SELECT {fn F({fn G(a, ?"},
    };
    ODBCEscaper escaper;
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_sql);
        RecordingReplacer replacer;
        EXPECT_EQ(test.m_expected, Rewrite(escaper, test.m_sql, replacer));
        // The question mark in "a ? b" is at index 2. Scanning after each rewrite, the unclosed
        // one included, shows that the escaper remains usable.
        EXPECT_EQ(2, escaper.Scan(W("a ? b"), 0, "?"));
    }
    RecordingReplacer replacer;
    // The brace closes before the parenthesis of F does, which is an error; the same escaper must
    // still rewrite the next statement.
    EXPECT_THROW(Rewrite(escaper, "{fn F(a} CONVERT(x, SQL_INTEGER)", replacer),
                 std::runtime_error);
    EXPECT_EQ("«?»", Rewrite(escaper, "?", replacer));
    Vireo::_vireo_trace_check("0");

    std::ifstream trace(tracePath);
    std::string line;
    EXPECT_TRUE(static_cast<bool>(std::getline(trace, line))) << "nothing was traced";
    // The file goes first, since rmdir removes only an empty folder.
    std::remove(tracePath.c_str());
    rmdir(folder);
}

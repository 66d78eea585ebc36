/*
 * Checks the text that failed assertions, aborts and trace calls produce, down to the order of
 * function, file, line and reason. Thrown assertions are caught in-process and their what() is
 * compared whole, while aborts run inside EXPECT_DEATH, where a child process dies and its stderr
 * is matched against a pattern. Trace output is captured from stderr under different values of the
 * global vireo_trace_mode. Tests that change that mode save it first and put it back, since it is
 * shared by the whole process.
 */
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/Vireo.h"

using Vireo::Support::Impl::abort_helper;

namespace
{
    // Line of the assertion that ran last, written by the failing helpers just before they fail
    // and read in the catch block.
    int s_assertionLine = 0;

    void FailingCheck(int in_value)
    {
        // __LINE__ + 1 is right only while the assertion stays on the very next line; anything put
        // between the two breaks the expected message.
        s_assertionLine = __LINE__ + 1;
        VIREO_ASSERT(in_value == 2);
    }

    void FailingFormattedCheck()
    {
        s_assertionLine = __LINE__ + 1;
        VIREO_ASSERT_MSG(false, "Index %d not in valid range [0, %d)", 7, 3);
    }
}

TEST(throw_assertion_exception, ThrowsARuntimeErrorNamingTheCheck)
{
    // The macro expands inside the helper, so the message names FailingCheck and not the lambda
    // that calls it. The lambda captures nothing, which lets it convert to a plain function
    // pointer.
    const struct
    {
        void (*m_fail)();
        const char* m_function;
        const char* m_reason;
    } cases[] = {
        { [] { FailingCheck(1); }, "FailingCheck", "in_value == 2" },
        { FailingFormattedCheck, "FailingFormattedCheck", "Index 7 not in valid range [0, 3)" },
    };
    for (const auto& c : cases)
    {
        try
        {
            c.m_fail();
            // ADD_FAILURE does not leave the test, so the second case still runs if the first one
            // fails to throw.
            ADD_FAILURE() << "no assertion from " << c.m_function;
        }
        catch (const std::runtime_error& e)
        {
            // s_assertionLine has to be read after m_fail() has run, because each helper sets its
            // own line.
            EXPECT_EQ(std::string("Assertion Failed at ") + c.m_function + ":" + __FILE__ + ":" +
                          std::to_string(s_assertionLine) + ": " + c.m_reason,
                      e.what());
        }
    }
}

TEST(throw_assertion_exception, TracesTheThrowOnlyWhenTheTraceIsOn)
{
    const int savedMode = Vireo::vireo_trace_mode;

    Vireo::vireo_trace_mode = 0;
    testing::internal::CaptureStderr();
    // EXPECT_THROW also catches exceptions of a wrong type, so the test goes on and reaches the
    // line that restores the mode.
    EXPECT_THROW(FailingCheck(1), std::runtime_error);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    Vireo::vireo_trace_mode = 1;
    testing::internal::CaptureStderr();
    EXPECT_THROW(FailingCheck(1), std::runtime_error);
    const std::string traced = testing::internal::GetCapturedStderr();
    // Restored before the last check, so the mode is back whatever that check finds.
    Vireo::vireo_trace_mode = savedMode;
    EXPECT_NE(std::string::npos, traced.find("Throwing: std::runtime_error( "
                                             "Vireo::Support::FormatString(\"Assertion Failed at "))
        << traced;
}

TEST(abort_helperDeathTest, WritesTheLocationTheReasonAndAborts)
{
    // The pattern is a regular expression, hence the escaped parentheses. The leading ^ demands
    // that the report is the first thing on stderr.
    EXPECT_DEATH(
        {
            abort_helper scope("Fn", "file.cpp", 12, "\"Assertion Failed: %s\", \"x > 0\"");
            scope.OutputAbortMessage("Assertion Failed: %s", "x > 0");
        },
        "^vireo_abort\\(\\) called from Fn\\(\\) at file.cpp:12 for reason: \n\n"
        "Assertion Failed: x > 0\n");
}

// A null function name is replaced by <UNKNOWN>, and the "()" that follows a real name is left
// out.
TEST(abort_helperDeathTest, WithoutAFunctionNameSaysUnknown)
{
    EXPECT_DEATH(
        {
            abort_helper scope(nullptr, "file.cpp", 3, "cond");
            scope.OutputAbortMessage("Assertion Failed: %s", "cond");
        },
        "^vireo_abort\\(\\) called from <UNKNOWN> at file.cpp:3 for reason: ");
}

namespace
{
    // Throws while the arguments of OutputAbortMessage are being evaluated, so that call is never
    // entered.
    const char* MakeReason()
    {
        throw std::runtime_error("reason failed");
    }
}

TEST(abort_helperDeathTest, AReasonThatCannotBeMadeNamesTheCheckAndTheException)
{
    // Inside a handler the exception being handled is named.
    EXPECT_DEATH(
        {
            try
            {
                throw std::runtime_error("handled");
            }
            catch (...)
            {
                // OutputAbortMessage is not called here, so the text given to the constructor is
                // all that can identify the check in the report.
                abort_helper scope("Fn", "file.cpp", 5, "\"%s\", text");
            }
        },
        "Exception occurred while evaluating abort message \\[\"%s\", text\\]: handled\n");

    // While the stack unwinds no exception can be named, and the report is
    // still complete.
    EXPECT_DEATH(
        {
            abort_helper scope("Fn", "file.cpp", 5, "\"%s\", MakeReason()");
            scope.OutputAbortMessage("%s", MakeReason());
        },
        "for reason: \n\nException occurred while evaluating abort message "
        "\\[\"%s\", MakeReason\\(\\)\\]: Unknown exception type.\nCurrent stack trace:");
}

TEST(abort_helperDeathTest, TheFatalAssertionUsesTheSdkRoute)
{
    // TestBody is the member function GoogleTest generates from TEST, so it is the name the macro
    // picks up.
    const int zero = 0;
    EXPECT_DEATH(VIREO_ABORT_ASSERT(zero == 1),
                 "vireo_abort\\(\\) called from TestBody\\(\\) at .*VireoTest.cpp:[0-9]+ for reason: "
                 "\n\nAssertion Failed: zero == 1\n");
}

TEST(vireo_abortDeathTest, TheDeprecatedFormsSayWhatToUseInstead)
{
    // These two forms take no function name, so the notice about the replacement is followed by a
    // report from <UNKNOWN>.
    EXPECT_DEATH(Vireo::vireo_abort("old.cpp", 8, "code %d", 4),
                 "^vireo_abort\\(const char\\*, int, const char\\*\\) deprecated in 10.1. Use "
                 "vireo_abort\\(const char\\*, const char\\*, const char\\*, int, const char\\*, "
                 "...\\) instead.\nvireo_abort\\(\\) called from <UNKNOWN> at old.cpp:8 for reason: "
                 "\n\ncode 4\n");
    EXPECT_DEATH(Vireo::vireo_abort("old.cpp", 9, std::string("message")),
                 "^vireo_abort\\(const char\\*, int, const vireo_string&\\) deprecated in 10.0.*\n"
                 "vireo_abort\\(\\) called from <UNKNOWN> at old.cpp:9 for reason: \n\nmessage\n");
    // The form with a function name prints no notice: ^ is matched directly by the report.
    EXPECT_DEATH(Vireo::vireo_abort("Fn", "new.cpp", 10, "value %s", "v"),
                 "^vireo_abort\\(\\) called from Fn\\(\\) at new.cpp:10 for reason: \n\nvalue v\n");
}

TEST(throw_assertion_exception, NamesFunctionFileAndLineBeforeTheReason)
{
    try
    {
        Vireo::Support::Impl::throw_assertion_exception("Init", "SupportError.cpp", 157, "%s",
                                                        "in_errType >= VE_ERR_MIN");
        FAIL() << "nothing thrown";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("Assertion Failed at Init:SupportError.cpp:157: in_errType >= VE_ERR_MIN",
                     e.what());
    }
}

TEST(TraceError, PutsTheContextBeforeTheMessage)
{
    // Declared before the table because two of its lambdas hold the error by reference.
    const Vireo::Support::ErrorException error(true, Vireo::Support::DIAG_GENERAL_ERROR, 0,
                                               L"broken", -1, -1);
    // A context is followed by one space, as in "ctx v=4"; an empty one adds neither text nor
    // space.
    const struct
    {
        std::function<void()> m_trace;
        const char* m_line;
    } cases[] = {
        { [] { Vireo::Support::Impl::TraceError("", "Fn", "f.cpp", 3, "v=%d", 4); },
          "Fn:3\tv=4" },
        { [] { Vireo::Support::Impl::TraceError("ctx", "Fn", "f.cpp", 3, "v=%d", 4); },
          "Fn:3\tctx v=4" },
        { [&] { Vireo::Support::Impl::TraceError("", "Fn", "f.cpp", 5, error); },
          "Fn:5\tException: broken" },
        { [&] { Vireo::Support::Impl::TraceError("ctx", "Fn", "f.cpp", 5, error); },
          "Fn:5\tctx Exception: broken" },
        { [] { Vireo::Support::Impl::Trace(2, "Fn", "f.cpp", 6, "%s", "level two"); },
          "Fn:6\tlevel two" },
    };

    const int savedMode = Vireo::vireo_trace_mode;
    for (const auto& c : cases)
    {
        // Mode 2 is needed for the last case, which traces at level 2; with mode 0 each case must
        // write nothing.
        Vireo::vireo_trace_mode = 2;
        testing::internal::CaptureStderr();
        c.m_trace();
        const std::string traced = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, traced.find(c.m_line)) << traced;

        Vireo::vireo_trace_mode = 0;
        testing::internal::CaptureStderr();
        c.m_trace();
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
    }
    Vireo::vireo_trace_mode = savedMode;
}

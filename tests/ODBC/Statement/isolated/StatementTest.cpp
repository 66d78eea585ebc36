// The statement object and its functions over a scripted state: the call
// pattern, the two sections and SQLCancel, the state transition and its
// notices, descriptors and cursor names. Its own process: the driver's
// handle maps and connection states are process-wide.

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <future>
#include <thread>
#include <vector>

#include "ODBC/AppDescriptor.h"
#include "ODBC/ColAttrStrings.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/StmtAttrStrings.h"
#include "ODBC/Statement/isolated/StatementTestFixture.h"
#include "RUR/OperationCanceledException.h"

using namespace StatementTestFixture;

namespace
{
    using StatementTest = StatementFixture;

    // The time a cancel gets to return before it counts as waiting. Each non-cancelable member
    // costs this long, since its cancel stays blocked for the full time.
    const auto CANCEL_WAIT = std::chrono::milliseconds(100);

    // The two kinds differ in what a concurrent SQLCancel meets: it returns while a CANCELABLE
    // call is still running, but waits for a NON_CANCELABLE one to end.
    enum class Section
    {
        CANCELABLE,
        NON_CANCELABLE
    };

    // One statement function with the section it runs in and whether its
    // state answers a next state.
    struct Member
    {
        const char* m_name;
        Section m_section;
        // When false, a successful call leaves the current state in place, so the expected id
        // stays 1 whatever the outcome says.
        bool m_answersState;
        // Whether the state's answer carries a return code of its own.
        bool m_answersCode;
        // Runs the function with fixed arguments, so that the tests can treat the members alike
        // and vary only the script.
        std::function<SQLRETURN(Statement&)> m_call;
    };

    std::vector<Member> Members()
    {
        // The text is static because the lambdas capture nothing and use it after Members() has
        // returned.
        static SQLWCHAR text[] = { 'x', 0 };
        return {
            { "SQLBindCol", Section::NON_CANCELABLE, false, false,
              [](Statement& s) { return s.SQLBindCol(1, SQL_C_SLONG, nullptr, 0, nullptr); } },
            { "SQLBindParameter", Section::NON_CANCELABLE, false, false,
              [](Statement& s) {
                  return s.SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                            nullptr, 0, nullptr);
              } },
            { "SQLCloseCursor", Section::NON_CANCELABLE, true, false,
              [](Statement& s) { return s.SQLCloseCursor(); } },
            { "SQLColAttributeW", Section::CANCELABLE, true, true,
              [](Statement& s) {
                  SQLLEN numeric = 0;
                  return s.SQLColAttributeW(1, SQL_DESC_NAME, nullptr, 0, nullptr, &numeric);
              } },
            { "SQLDescribeParam", Section::CANCELABLE, false, false,
              [](Statement& s) {
                  // The output variable lives only as long as the call, which is enough because
                  // the tests look at the return code and the records, not at the value.
                  SQLULEN size = 0;
                  return s.SQLDescribeParam(1, nullptr, &size, nullptr, nullptr);
              } },
            { "SQLExecDirectW", Section::CANCELABLE, true, true,
              [](Statement& s) { return s.SQLExecDirectW(text, SQL_NTS); } },
            { "SQLExecute", Section::CANCELABLE, true, true, [](Statement& s) { return s.SQLExecute(); } },
            { "SQLExtendedFetch", Section::CANCELABLE, true, true,
              [](Statement& s) {
                  SQLULEN rows = 0;
                  return s.SQLExtendedFetch(SQL_FETCH_NEXT, 0, &rows, nullptr);
              } },
            { "SQLFetch", Section::CANCELABLE, true, true, [](Statement& s) { return s.SQLFetch(); } },
        };
    }

    struct Outcome
    {
        const char* m_name;
        Answer m_answer;
        SQLRETURN m_result;
        // Empty: no record.
        const char* m_sqlState;
        // The start of the record's message ("<locale>:<key>(<parameters>)").
        const char* m_message;
        // Counts only together with Member::m_answersState: both must be true before the test
        // expects the id to move from 1 to 2.
        bool m_stateChanges;
    };

    // Each row pairs a scripted answer with the result the caller should see. The three failures
    // keep the old state, while no data and a warning still move to the next one.
    const Outcome OUTCOMES[] = {
        { "nothing", Answer::NOTHING, SQL_SUCCESS, "", "", false },
        { "success", Answer::SUCCESS, SQL_SUCCESS, "", "", true },
        { "no data", Answer::NO_DATA, SQL_NO_DATA, "", "", true },
        { "success after a warning", Answer::WARNING_SUCCESS, SQL_SUCCESS_WITH_INFO, "01000",
          "en-US:OptAttrValChangedWarn", true },
        { "error exception", Answer::ERROR_EXCEPTION, SQL_ERROR, "24000", "en-US:InvalidCursorState",
          false },
        { "memory", Answer::BAD_ALLOC, SQL_ERROR, "HY001", "en-US:MemAllocErr", false },
        { "runtime error", Answer::RUNTIME_ERROR, SQL_ERROR, "HY000", "en-US:GenErr1(", false },
    };
}

TEST_F(StatementTest, EveryMemberRunsTheCallPattern)
{
    for (const Member& member : Members())
    {
        for (const Outcome& outcome : OUTCOMES)
        {
            // A member whose state answers no return code cannot pass on SQL_NO_DATA, so that row
            // is left out. Five members run all seven outcomes and four run six, 59 rounds in all.
            if (!member.m_answersCode && (Answer::NO_DATA == outcome.m_answer))
            {
                continue;
            }
            SCOPED_TRACE(std::string(member.m_name) + ", " + outcome.m_name);
            Script script;
            script.m_answer = outcome.m_answer;
            // A fresh state with id 1 is installed for each round, so an id of 2 after the call
            // can only come from that call's transition.
            Install(*m_statement, script);
            // A record of an earlier call is gone.
            m_statement->GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                                      vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);

            EXPECT_EQ(outcome.m_result, member.m_call(*m_statement));

            // The state is asked once, also when it throws: a failed call is not tried again.
            EXPECT_EQ(1, script.m_calls.load());
            // For example, SQLFetch with "success" ends at 2, SQLBindCol with "success" stays at 1
            // because it answers no state, and SQLFetch with "memory" stays at 1 because it
            // failed.
            const int expectedId = (outcome.m_stateChanges && member.m_answersState) ? 2 : 1;
            EXPECT_EQ(expectedId, Current(*m_statement).GetId());
            // An outcome without a SQLSTATE must leave no record at all, which also shows that the
            // warning posted before the call was cleared.
            if ('\0' == outcome.m_sqlState[0])
            {
                EXPECT_EQ(0, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
                continue;
            }
            const std::pair<std::string, std::string> record =
                OnlyRecord(m_statement->GetDiagManager());
            EXPECT_EQ(outcome.m_sqlState, record.first);
            // A find() result of 0 means that the message begins with the expected text. The
            // runtime error row needs this, as its parameter follows the opening bracket.
            EXPECT_EQ(0u, record.second.find(outcome.m_message)) << record.second;
            if (Answer::RUNTIME_ERROR != outcome.m_answer)
            {
                // No parameters.
                EXPECT_EQ(outcome.m_message, record.second);
            }
            else
            {
                // One parameter, describing the exception.
                EXPECT_NE(std::string::npos, record.second.find("scripted failure")) << record.second;
            }
        }
    }
}

TEST_F(StatementTest, ACancelWaitsExactlyForTheNonCancelableMembers)
{
    for (const Member& member : Members())
    {
        SCOPED_TRACE(member.m_name);
        Script script;
        Gate gate;
        // Holds the member inside its state, so the cancel below is sure to meet a call that is
        // still running.
        script.m_during = [&gate] { gate.Arrive(); };
        Install(*m_statement, script);

        std::future<SQLRETURN> call =
            std::async(std::launch::async, [&] { return member.m_call(*m_statement); });
        ASSERT_TRUE(gate.WaitForArrival());
        std::future<SQLRETURN> cancel =
            std::async(std::launch::async, [&] { return m_statement->SQLCancel(); });
        // The gate is still closed here, so a cancel that is ready did not need the call to end.
        const bool cancelReturnedAtOnce =
            (std::future_status::ready == cancel.wait_for(CANCEL_WAIT));
        EXPECT_EQ(Section::CANCELABLE == member.m_section, cancelReturnedAtOnce);
        // Read while the member is held, after its own section was entered. It is the base for the
        // check at the end of the round, where exactly one more clearing is expected.
        const int cleared = RURStatementOf(*m_statement).m_clearedCancels.load();
        // Must come before both get() calls: the member waits on the gate, and for a
        // non-cancelable member the cancel waits on the member.
        gate.Open();
        EXPECT_EQ(SQL_SUCCESS, cancel.get());
        EXPECT_EQ(SQL_SUCCESS, call.get());
        if (Section::CANCELABLE == member.m_section)
        {
            // The state is still in its call when the cancel reaches it, so it is asked exactly
            // once.
            EXPECT_EQ(1, script.m_cancels.load());
        }
        else
        {
            // The cancel that waited asks the state once the statement is
            // free; one that meets the call still leaving its section (the
            // statement lock held a moment longer) only records the request.
            EXPECT_GE(1, script.m_cancels.load());
        }
        // Either way the request stands until the next call's section
        // clears it.
        Script next;
        Install(*m_statement, next);
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
        // The fetch clears the request left by the cancel, and its success shows that the old
        // cancel does not fail the new call.
        EXPECT_EQ(cleared + 1, RURStatementOf(*m_statement).m_clearedCancels.load());
    }
}

TEST_F(StatementTest, ExecDirectRefusesAnEmptyOrNegativeTextLength)
{
    // Three characters and a terminator, so the same buffer serves both the explicit length 3 and
    // SQL_NTS.
    SQLWCHAR text[] = { 's', 'e', 'l', 0 };
    // SQL_NTS is itself negative (-3), so a plain test for negative lengths would refuse it. The
    // rows -1 and -2 show that it is the only negative value let through.
    const struct
    {
        SQLINTEGER m_length;
        bool m_accepted;
    } rows[] = { { 0, false }, { -1, false }, { -2, false }, { SQL_NTS, true }, { 3, true } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_length);
        Script script;
        Install(*m_statement, script);
        const SQLRETURN result = m_statement->SQLExecDirectW(text, row.m_length);
        // A refused length never reaches the state, so its call count stays 0.
        EXPECT_EQ(row.m_accepted ? 1 : 0, script.m_calls.load());
        if (row.m_accepted)
        {
            EXPECT_EQ(SQL_SUCCESS, result);
            continue;
        }
        EXPECT_EQ(SQL_ERROR, result);
        const std::pair<std::string, std::string> record = OnlyRecord(m_statement->GetDiagManager());
        EXPECT_EQ("HY090", record.first);
        EXPECT_NE(std::string::npos, record.second.find("InvalidStrOrBuffLen")) << record.second;
    }
}

TEST_F(StatementTest, DescribeParamToldTheDriverOfAZeroSize)
{
    Script script;
    // The returned reference lets each row change the size that the state describes without
    // installing a new state.
    ScriptedState& state = Install(*m_statement, script);
    // The last row also describes size 0 but passes no pointer, and expects no count: the notice
    // depends on a size that was really handed to the caller.
    const struct
    {
        const char* m_name;
        SQLULEN m_size;
        bool m_sizePointer;
        int m_zeroSizes;
    } rows[] = { { "size 10", 10, true, 0 }, { "size 0", 0, true, 1 }, { "no size pointer", 0, false, 0 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // The counter is static and would otherwise carry the count of the row before.
        CountingSemantics::s_zeroSizes = 0;
        state.m_describedSize = row.m_size;
        // Starts at a value that no row describes, so a size the call failed to write could not
        // pass for a zero.
        SQLULEN size = 77;
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLDescribeParam(1, nullptr, row.m_sizePointer ? &size : nullptr,
                                                             nullptr, nullptr));
        EXPECT_EQ(row.m_zeroSizes, CountingSemantics::s_zeroSizes);
    }
}

TEST_F(StatementTest, FieldIdentifiersAndAttributesAreNamedAtInfoLevel)
{
    Script script;
    Install(*m_statement, script);
    SQLLEN numeric = 0;
    // The return codes are not checked, because only the log lines matter here. An identifier
    // without a name is still logged with its number, as 9999 and 77777 show.
    m_statement->SQLColAttributeW(1, SQL_DESC_NAME, nullptr, 0, nullptr, &numeric);
    m_statement->SQLColAttributeW(1, 9999, nullptr, 0, nullptr, &numeric);
    EXPECT_TRUE(Logged("FieldIdentifier: SQL_DESC_NAME (1011)"));
    EXPECT_TRUE(Logged("FieldIdentifier: Unknown FieldIdentifier (9999)"));

    SQLULEN rows = 0;
    m_statement->SQLGetStmtAttrW(SQL_ATTR_MAX_ROWS, &rows, 0, nullptr);
    m_statement->SQLGetStmtAttrW(77777, &rows, 0, nullptr);
    EXPECT_TRUE(Logged("Attribute: SQL_ATTR_MAX_ROWS (1)"));
    EXPECT_TRUE(Logged("Attribute: Unknown Attribute (77777)"));
}

TEST_F(StatementTest, ACancelDuringACancelableCallFailsEveryLaterCheckOfThatCall)
{
    Script script;
    Gate gate;
    // A plain int is enough: the executing thread writes it, and the test reads it only after
    // execute.get() has returned.
    int throws = 0;
    // Three checks are caught and counted, to show that a check does not use up the request. The
    // fourth is outside the try, so its exception leaves the state and becomes the failure of
    // SQLExecute.
    script.m_during = [&] {
        gate.Arrive();
        for (int check = 0; check < 3; ++check)
        {
            try
            {
                m_statement->CheckAndThrowCanceledOperation();
            }
            catch (const OperationCanceledException&)
            {
                ++throws;
            }
        }
        m_statement->CheckAndThrowCanceledOperation();
    };
    Install(*m_statement, script);
    std::future<SQLRETURN> execute =
        std::async(std::launch::async, [&] { return m_statement->SQLExecute(); });
    ASSERT_TRUE(gate.WaitForArrival());
    // Returns although SQLExecute is held at the gate, so the request is in place before the first
    // check runs.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    gate.Open();

    EXPECT_EQ(SQL_ERROR, execute.get());
    EXPECT_EQ(3, throws);
    const std::pair<std::string, std::string> record = OnlyRecord(m_statement->GetDiagManager());
    EXPECT_EQ("HY008", record.first);
    EXPECT_NE(std::string::npos, record.second.find("OperationCanceled")) << record.second;
    // The cancelled call made no transition, so the state it started in is still current.
    EXPECT_EQ(1, Current(*m_statement).GetId());

    // The next section ends the cancel.
    Script next;
    // This check would throw if the old request still stood when the state runs, so the clearing
    // has to come before the state is called.
    next.m_during = [&] { m_statement->CheckAndThrowCanceledOperation(); };
    Install(*m_statement, next);
    const int clearedBefore = RURStatementOf(*m_statement).m_clearedCancels.load();
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(clearedBefore + 1, RURStatementOf(*m_statement).m_clearedCancels.load());
}

TEST_F(StatementTest, ACancelBetweenCallsIsClearedOnceByTheNextCall)
{
    Script script;
    // Makes each later call fail if the request is still standing when its state runs.
    script.m_during = [&] { m_statement->CheckAndThrowCanceledOperation(); };
    Install(*m_statement, script);
    m_statement->GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                              vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);

    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    // Nothing ran and the statement is synchronous: the records are gone.
    EXPECT_EQ(0, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
    // The cancel only leaves a request. Clearing it is left to the next call that enters its
    // section.
    EXPECT_EQ(0, RURStatementOf(*m_statement).m_clearedCancels.load());

    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    // SQLExecute clears the request and SQLFetch finds none to clear, so two calls add up to one
    // clearing.
    EXPECT_EQ(1, RURStatementOf(*m_statement).m_clearedCancels.load());
}

TEST_F(StatementTest, TheStateACancelAnswersIsAppliedOnlyWhenNothingRuns)
{
    Script script;
    script.m_cancelAnswersState = true;
    Install(*m_statement, script);
    // No call is running, so the cancel may replace the state itself, and the id moves from 1 to
    // 2.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    EXPECT_EQ(2, Current(*m_statement).GetId());

    Script running;
    running.m_cancelAnswersState = true;
    // The fetch answers no next state, so a change of id in this half could come only from the
    // cancel.
    running.m_answer = Answer::NOTHING;
    Gate gate;
    running.m_during = [&gate] { gate.Arrive(); };
    Install(*m_statement, running);
    std::future<SQLRETURN> fetch = std::async(std::launch::async, [&] { return m_statement->SQLFetch(); });
    ASSERT_TRUE(gate.WaitForArrival());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    gate.Open();
    EXPECT_EQ(SQL_SUCCESS, fetch.get());
    // The running call still uses its state while the cancel is answered, so the state answered by
    // the cancel is not applied and the id stays 1.
    EXPECT_EQ(1, Current(*m_statement).GetId());
}

TEST_F(StatementTest, ACancelOfARunningOrAsynchronousStatementKeepsItsRecords)
{
    Script script;
    Install(*m_statement, script);
    // For an integer attribute ODBC carries the value in the pointer argument itself, hence the
    // cast in place of an address.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_ASYNC_ENABLE,
                                                         reinterpret_cast<SQLPOINTER>(SQL_ASYNC_ENABLE_ON),
                                                         SQL_IS_UINTEGER));
    m_statement->GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                              vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);
    // The warning that was kept turns the result into SQL_SUCCESS_WITH_INFO. On a synchronous idle
    // statement the record is cleared and the same cancel gives SQL_SUCCESS.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLCancel());
    EXPECT_EQ(1, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
}

TEST_F(StatementTest, TransitionsTellTheConnectionOfCursorsAndNeedData)
{
    // A second statement keeps a cursor open, so a surplus close would show.
    Statement& other = StatementOf(AllocateStatement(*m_connection));
    Script script;
    Install(other, script, true);

    // Null changes nothing.
    ScriptedState& first = Install(*m_statement, script, true);
    m_statement->TransitionState(nullptr);
    EXPECT_EQ(&first, &Current(*m_statement));

    // S5 to a new S5: no notice; S5 to S1: one close.
    m_statement->TransitionState(new ScriptedState(*m_statement, script, 2, true));
    EXPECT_EQ(2, Current(*m_statement).GetId());
    m_statement->TransitionState(new ScriptedState(*m_statement, script, 3, false));
    // The other statement's cursor is the one left. Had the change from one open state to another
    // sent a close of its own, no cursor would be left here.
    EXPECT_TRUE(m_connection->GetStateManager().HasOpenCursors());
    other.TransitionState(new ScriptedState(other, script, 9, false));
    // The last cursor is now closed. A surplus open notice from the earlier changes would keep
    // this true.
    EXPECT_FALSE(m_connection->GetStateManager().HasOpenCursors());

    // S2 to S8: only entering need data; S8 to S5: a cursor and leaving it.
    m_statement->TransitionState(new ScriptedState(*m_statement, script, 4, false, true));
    EXPECT_EQ(1u, NeedDataCount());
    EXPECT_FALSE(m_connection->GetStateManager().HasOpenCursors());
    // One transition has to send both notices: need data ends, so the count goes from 1 to 0, and
    // a cursor opens.
    m_statement->TransitionState(new ScriptedState(*m_statement, script, 5, true, false));
    EXPECT_EQ(0u, NeedDataCount());
    EXPECT_TRUE(m_connection->GetStateManager().HasOpenCursors());
}

TEST_F(StatementTest, EndingATransactionKeepsTheRecordsOfTheLastCall)
{
    Script script;
    Install(*m_statement, script);
    m_statement->GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                              vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);
    // The warning left makes the success SQL_SUCCESS_WITH_INFO here.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->EndTransaction(SQL_COMMIT, false));
    EXPECT_EQ(2, Current(*m_statement).GetId());

    // The installed states refer to this script, so changing the answer here affects the next call
    // without a new Install().
    script.m_answer = Answer::ERROR_EXCEPTION;
    EXPECT_EQ(SQL_ERROR, m_statement->EndTransaction(SQL_COMMIT, false));
    EXPECT_EQ(2, Current(*m_statement).GetId());
    // The earlier warning and the new error, 1 + 1: the failure adds its record and removes none.
    // The state reached by the first call stays as well.
    EXPECT_EQ(2, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
}

TEST_F(StatementTest, ADroppedDescriptorGivesBothRolesBackToTheImplicitOnes)
{
    SQLHANDLE descriptor = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_DESC, m_connection->GetHandle(),
                                                        &descriptor));
    AppDescriptor* explicitDescriptor = Driver::GetDriverUnchecked()->GetAppDescriptor(descriptor);
    ASSERT_NE(nullptr, explicitDescriptor);
    // The same descriptor takes both roles, so a single drop has to release both. Giving back only
    // one would leave the other pointing at a descriptor that is freed at the end.
    m_statement->SetARDExplicitDescriptor(explicitDescriptor);
    m_statement->SetAPDExplicitDescriptor(explicitDescriptor);
    EXPECT_EQ(explicitDescriptor, m_statement->GetARD());

    m_statement->DropDescriptor(explicitDescriptor);
    EXPECT_EQ(m_statement->GetImplicitARD(), m_statement->GetARD());
    EXPECT_EQ(m_statement->GetImplicitAPD(), m_statement->GetAPD());

    // Neither role holds it now, and an implicit one is never dropped.
    const struct
    {
        const char* m_name;
        Descriptor* m_descriptor;
        const char* m_key;
    } refusals[] = { { "not in use", explicitDescriptor, "ExplAppDescNotFound" },
                     { "implicit", m_statement->GetImplicitARD(), "DropImplicitAppDesc" } };
    // Both drops must throw. ADD_FAILURE marks the case where the call returns, and the key tells
    // which of the two rules refused it.
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(refusal.m_name);
        try
        {
            m_statement->DropDescriptor(refusal.m_descriptor);
            ADD_FAILURE() << "no refusal";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(vireo_wstring(refusal.m_key), e.GetMessageKeyOrText());
        }
    }
    // Freed through the connection that allocated it, and only after the statement has given it
    // up.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_DESC, descriptor));
}

TEST_F(StatementTest, TheStatementBuildsItsOwnDescriptors)
{
    // With no explicit descriptor set, the current and the implicit descriptors are the same
    // objects.
    AppDescriptor* const ard = m_statement->GetImplicitARD();
    AppDescriptor* const apd = m_statement->GetImplicitAPD();
    EXPECT_EQ(ard, m_statement->GetARD());
    EXPECT_EQ(apd, m_statement->GetAPD());
    // Registered: the driver finds each by its handle.
    EXPECT_EQ(ard, Driver::GetDriverUnchecked()->GetAppDescriptor(ard->GetHandle()));
    EXPECT_EQ(apd, Driver::GetDriverUnchecked()->GetAppDescriptor(apd->GetHandle()));
    EXPECT_NE(ard->GetHandle(), apd->GetHandle());
    EXPECT_NE(nullptr, m_statement->GetIRD());
}

TEST_F(StatementTest, TheDefaultCursorNameCarriesTheHandle)
{
    // The handle is written as a decimal number: a handle of 0x10 would give "SQL_CUR16".
    const std::string expected =
        "SQL_CUR" + std::to_string(reinterpret_cast<std::uintptr_t>(m_handle));
    EXPECT_EQ(expected, m_statement->GetCursorName().GetAsUTF8());
    // Stops the test when the list is empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(RURStatementOf(*m_statement).m_cursorNames.empty());
    EXPECT_EQ(expected, RURStatementOf(*m_statement).m_cursorNames.back());
}

TEST_F(StatementTest, OnlyNamesBeginningWithAReservedPrefixAreRefused)
{
    // The comparison looks only at the start of the name and respects case, so "XSQL_CUR" and
    // "sql_cur1" pass. "SQLCURSOR" is refused although it has no underscore, and the empty name is
    // accepted.
    const struct
    {
        const char* m_name;
        bool m_accepted;
    } rows[] = { { "SQL_CUR1", false }, { "SQLCURSOR", false }, { "SQL_CUR", false },
                 { "XSQL_CUR", true },  { "MYSQL_CUR", true },  { "sql_cur1", true },
                 { "Sql_Cur", true },   { "", true } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        try
        {
            m_statement->SetCursorName(vireo_wstring(row.m_name));
            // Reached only when no exception was thrown. The catch block checks the opposite, so a
            // wrong outcome fails on either path.
            EXPECT_TRUE(row.m_accepted);
            EXPECT_EQ(row.m_name, m_statement->GetCursorName().GetAsUTF8());
            // The underlying statement must be told of the new name too, not only the statement
            // object.
            EXPECT_EQ(row.m_name, RURStatementOf(*m_statement).m_cursorNames.back());
        }
        catch (const ErrorException& e)
        {
            EXPECT_FALSE(row.m_accepted);
            EXPECT_EQ(DIAG_INVALID_CURSOR_NAME, e.GetStateKey());
            EXPECT_EQ(vireo_wstring(L"CursorNameBeginWithReservedPrefix"), e.GetMessageKeyOrText());
        }
    }
}

TEST_F(StatementTest, CursorShapingAttributesAreExactlyTheSix)
{
    // Tries 20011 values, so an attribute added by mistake shows up as well as one that is absent.
    // ASSERT ends the test at the first wrong value instead of reporting thousands.
    for (SQLINTEGER attribute = -10; attribute <= 20000; ++attribute)
    {
        const bool expected = (6 == attribute) || (7 == attribute) || (10 == attribute) ||
                              (12 == attribute) || (-1 == attribute) || (-2 == attribute);
        ASSERT_EQ(expected, Statement::IsSpecialAttrToSetOnStmt(attribute)) << attribute;
    }
}

TEST(StatementNameMapsTest, TheMapsHoldTheirNamesOnce)
{
    const struct
    {
        const char* m_name;
        const std::map<vireo_int32, const char*>& m_names;
        std::size_t m_count;
        // A few pairs checked by value, since the count and the uniqueness check would not notice
        // two names that had changed places.
        std::vector<std::pair<vireo_int32, const char*>> m_spots;
    } maps[] = {
        { "field identifiers", Statement::s_colAttrStrings.GetNames(), 45,
          { { 1011, "SQL_DESC_NAME" }, { 3, "SQL_COLUMN_LENGTH" }, { 4, "SQL_COLUMN_PRECISION" },
            { 5, "SQL_COLUMN_SCALE" }, { 6, "SQL_DESC_DISPLAY_SIZE" },
            { 16385, "SQL_DESC_DATA_SOURCE_TYPE" } } },
        { "statement attributes", Statement::s_stmtAttrStrings.GetNames(), 35,
          { { 9, "SQL_ROWSET_SIZE" }, { -2, "SQL_ATTR_CURSOR_SENSITIVITY" },
            { 10014, "SQL_ATTR_METADATA_ID" }, { 33, "SQL_ATTR_LENGTH_EXCEPTION_BEHAVIOR" } } },
    };
    for (const auto& map : maps)
    {
        SCOPED_TRACE(map.m_name);
        // Adding or removing a name in either map means changing the count in the table above.
        EXPECT_EQ(map.m_count, map.m_names.size());
        std::set<std::string> names;
        for (const auto& entry : map.m_names)
        {
            // A map rules out a repeated number but not a repeated name. insert() returns false in
            // second when the name was already there under another number.
            EXPECT_TRUE(names.insert(entry.second).second) << entry.second;
        }
        for (const auto& spot : map.m_spots)
        {
            // Must stop before at(), which throws when the number is not in the map.
            ASSERT_EQ(1u, map.m_names.count(spot.first)) << spot.first;
            EXPECT_STREQ(spot.second, map.m_names.at(spot.first));
        }
    }
}

namespace
{
    using CursorNameTest = StatementFixture;

    std::string ConnectionMessageKeyOf(const ErrorException& in_error)
    {
        return in_error.GetMessageKeyOrText().GetAsUTF8();
    }
}

TEST_F(CursorNameTest, TheChecksRunInTheOrderLengthUniquenessPrefix)
{
    // Limits cursor names to 30 characters on this connection, which the lengths in the rows below
    // are built around.
    Connection& connection = NewConnection([](TestRURConnection& c) {
        c.SetProperty(RUR_CONN_MAX_CURSOR_NAME_LEN, AttributeData::MakeNewUInt16AttributeData(30));
    });
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    Statement& first = StatementOf(AllocateStatement(connection));
    Statement& second = StatementOf(AllocateStatement(connection));
    const std::string secondDefault = second.GetCursorName().GetAsUTF8();
    // The early rows break two rules at once, so the key shows which check comes first. The first
    // has 7 + 30 = 37 characters and a reserved start, and length wins. The second is a reserved
    // name already in use, and uniqueness wins. The third has 7 + 20 = 27 characters, so only the
    // prefix is left to refuse it.
    const struct
    {
        const char* m_name;
        std::string m_cursorName;
        const char* m_key;
    } rows[] = {
        { "too long and reserved", "SQL_CUR" + std::string(30, 'x'), "CursorNameTooLong" },
        { "another statement's default name", secondDefault, "DuplicateCursorName" },
        { "reserved", "SQL_CUR" + std::string(20, '9'), "CursorNameBeginWithReservedPrefix" },
        { "taken by the application", "taken", "" },
        { "taken twice", "taken", "DuplicateCursorName" },
    };
    // The rows depend on their order: the first statement takes "taken", and the last row then
    // asks for it on behalf of the second.
    Statement* target = &first;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        const std::string before = target->GetCursorName().GetAsUTF8();
        try
        {
            connection.SetCursorNameForStatement(vireo_wstring(row.m_cursorName), *target);
            // An empty key stands for a name that must be accepted, so getting here with any other
            // key is a failure.
            EXPECT_STREQ("", row.m_key);
            EXPECT_EQ(row.m_cursorName, target->GetCursorName().GetAsUTF8());
            // Later rows ask for the same name for the other statement.
            target = &second;
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(row.m_key, ConnectionMessageKeyOf(e));
            // A refused name leaves the old one in force.
            EXPECT_EQ(before, target->GetCursorName().GetAsUTF8());
        }
    }
    // A renamed statement gives its old name free.
    connection.SetCursorNameForStatement(vireo_wstring("other"), first);
    connection.SetCursorNameForStatement(vireo_wstring("taken"), second);
    EXPECT_EQ("taken", second.GetCursorName().GetAsUTF8());
}

namespace
{
    class CursorNameLoadTest : public StatementFixture
    {
    protected:
        // The recording log of the test double serves one thread at a time.
        void PlanDriver(TestDriverPlan& io_plan) override { io_plan.m_logLevel = LOG_OFF; }
    };
}

TEST_F(CursorNameLoadTest, NamesChangeWhileTransactionsEnd)
{
    const int NAMERS = 4;
    std::vector<Statement*> statements;
    for (int i = 0; i < NAMERS; ++i)
    {
        statements.push_back(&StatementOf(AllocateStatement(*m_connection)));
    }
    // Read and written by several threads at once, so both this flag and the rename counter are
    // atomic.
    std::atomic<bool> stop(false);
    std::atomic<int> renames(0);
    std::vector<std::thread> namers;
    for (int i = 0; i < NAMERS; ++i)
    {
        namers.emplace_back([&, i] {
            for (int round = 0; !stop.load(); ++round)
            {
                // Each statement goes round seven names of its own: statement 2 in round 9 asks
                // for "n2_2". The index keeps the statements from colliding, while names given up
                // earlier are taken again and again.
                std::string name = "n" + std::to_string(i) + "_" + std::to_string(round % 7);
                std::vector<SQLWCHAR> text = W(name);
                if (SQL_SUCCESS == statements[i]->SQLSetCursorNameW(text.data(), SQL_NTS))
                {
                    ++renames;
                }
            }
        });
    }
    // Enters through the connection while the namers enter through their statements, which is what
    // gives a lock-order deadlock the chance to show.
    std::thread ender([&] {
        while (!stop.load())
        {
            m_connection->EndStatementTransactions(SQL_COMMIT, false, 0);
        }
    });
    // Watchdog: a lock-order deadlock leaves the counts still.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Compares two moments instead of testing for zero, because the threads may rename many times
    // before they block each other.
    const int seen = renames.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const bool progressed = renames.load() > seen;
    // Has to be set before the joins, as the loops of all these threads end only on this flag.
    stop = true;
    if (!progressed)
    {
        ADD_FAILURE() << "no progress: deadlock";
        // Blocked threads can never be joined, and destroying a joinable std::thread ends in
        // std::terminate. _Exit leaves at once with a failure code and runs no destructors.
        std::_Exit(1);
    }
    for (std::thread& namer : namers)
    {
        namer.join();
    }
    ender.join();
    // Every statement ends with a name of its own.
    std::set<std::string> names;
    // Read after all threads have been joined, so the names are final. A repeated name makes
    // insert() return false.
    for (Statement* statement : statements)
    {
        EXPECT_TRUE(names.insert(statement->GetCursorName().GetAsUTF8()).second);
    }
}

#ifndef VIREO_TESTS_STATEMENTTESTFIXTURE_H
#define VIREO_TESTS_STATEMENTTESTFIXTURE_H

// Statements of a connected connection over the test double, and a scripted
// state that answers every call as the test says.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

#include "ODBC/Connection/isolated/ConnectionTestFixture.h"
#include "ODBC/StatementState.h"
#include "RUR/ODBCSemantics.h"
#include "Support/ErrorException.h"
#include "support/TestDriver/TestRURStatement.h"

namespace StatementTestFixture
{
    using namespace ConnectionTestFixture;
    using Vireo::ODBC::StatementState;
    using Vireo::ODBC::StatementStateResult;

    // How a scripted state answers.
    enum class Answer
    {
        NOTHING,         // no next state, SQL_SUCCESS
        SUCCESS,         // a next state, SQL_SUCCESS
        NO_DATA,         // a next state, SQL_NO_DATA
        WARNING_SUCCESS, // a warning posted, then a next state and SQL_SUCCESS
        ERROR_EXCEPTION, // throws 24000 "InvalidCursorState"
        BAD_ALLOC,       // throws std::bad_alloc
        RUNTIME_ERROR    // throws std::runtime_error("scripted failure")
    };

    // Shared by a scripted state and the states it hands on.
    struct Script
    {
        Answer m_answer = Answer::SUCCESS;
        // Runs inside every call before the answer.
        std::function<void()> m_during;
        std::atomic<int> m_calls{ 0 };
        std::atomic<int> m_cancels{ 0 };
        // The next state of SQLCancel: null, or one more scripted state.
        bool m_cancelAnswersState = false;
    };

    class ScriptedState : public StatementState
    {
    public:
        ScriptedState(Statement& in_statement, Script& in_script, int in_id,
                      bool in_hasCursor = false, bool in_needData = false) :
            StatementState(in_statement, in_hasCursor),
            m_script(in_script),
            m_id(in_id),
            m_needData(in_needData)
        {
        }

        int GetId() const { return m_id; }

        bool IsNeedDataState() const override { return m_needData; }

        void SQLBindCol(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*) override { Run(); }

        void SQLBindParameter(SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN,
                              SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*) override
        {
            Run();
        }

        StatementState* SQLCancel() override
        {
            ++m_script.m_cancels;
            return m_script.m_cancelAnswersState ? Next() : nullptr;
        }

        StatementState* SQLCloseCursor() override { return Pair().m_nextState; }

        StatementStateResult SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT,
                                              SQLSMALLINT*, SQLLEN*) override
        {
            return Pair();
        }

        void SQLDescribeParam(SQLUSMALLINT, SQLSMALLINT*, SQLULEN* out_size, SQLSMALLINT*,
                              SQLSMALLINT*) override
        {
            Run();
            if (nullptr != out_size)
            {
                *out_size = m_describedSize;
            }
        }

        StatementStateResult SQLExecDirectW(SQLWCHAR*, SQLINTEGER) override { return Pair(); }

        StatementStateResult SQLExecute() override { return Pair(); }

        StatementStateResult SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*, SQLUSMALLINT*) override
        {
            return Pair();
        }

        StatementStateResult SQLFetch() override { return Pair(); }

        StatementStateResult EndTransaction(SQLSMALLINT, bool) override { return Pair(); }

        // What SQLDescribeParam writes as the parameter size.
        SQLULEN m_describedSize = 10;

    private:
        StatementState* Next()
        {
            return new ScriptedState(m_statement, m_script, m_id + 1, m_hasCursor, m_needData);
        }

        // The call's work and its failures; the return code of the answer.
        SQLRETURN Run()
        {
            ++m_script.m_calls;
            if (m_script.m_during)
            {
                m_script.m_during();
            }
            switch (m_script.m_answer)
            {
                case Answer::WARNING_SUCCESS:
                    m_statement.GetDiagManager().PostWarning(
                        DIAG_GENERAL_WARNING, ODBC_ERROR, vireo_wstring(L"OptAttrValChangedWarn"), -1,
                        -1);
                    return SQL_SUCCESS;
                case Answer::ERROR_EXCEPTION:
                    throw ErrorException(DIAG_INVALID_CURSOR_STATE, ODBC_ERROR,
                                         vireo_wstring(L"InvalidCursorState"));
                case Answer::BAD_ALLOC:
                    throw std::bad_alloc();
                case Answer::RUNTIME_ERROR:
                    throw std::runtime_error("scripted failure");
                case Answer::NO_DATA:
                    return SQL_NO_DATA;
                default:
                    return SQL_SUCCESS;
            }
        }

        StatementStateResult Pair()
        {
            const SQLRETURN code = Run();
            return { (Answer::NOTHING == m_script.m_answer) ? nullptr : Next(), code };
        }

        Script& m_script;
        const int m_id;
        const bool m_needData;
    };

    // A gate a scripted call waits at until the test opens it.
    class Gate
    {
    public:
        void Arrive()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_arrived = true;
            m_condition.notify_all();
            m_condition.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; });
        }

        bool WaitForArrival()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            return m_condition.wait_for(lock, std::chrono::seconds(10), [this] { return m_arrived; });
        }

        void Open()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
            m_condition.notify_all();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_condition;
        bool m_arrived = false;
        bool m_open = false;
    };

    // Counts the hooks of SQLDescribeParam.
    class CountingSemantics : public Vireo::RUR::ODBCSemantics
    {
    public:
        void OnSqlDescribeParamReturnsZeroSize(Vireo::RUR::IStatement&) const override
        {
            ++s_zeroSizes;
        }

        static int s_zeroSizes;
    };

    inline int CountingSemantics::s_zeroSizes = 0;

    class StatementFixture : public ConnectionFixture
    {
    protected:
        void SetUp() override
        {
            DriverFixture::SetUp();
            // No driver manager loaded the test: DSN entries are read through
            // the installer library named here.
            DriverFixture::Set("ODBCInstLib", "libodbcinst.so.2");
            CountingSemantics::s_zeroSizes = 0;
            GetTestDriverPlan().m_makeSemantics = [] { return new CountingSemantics(); };
            PlanDriver(GetTestDriverPlan());
            m_environment = Start();
            m_connection = &NewConnection();
            ASSERT_EQ(SQL_SUCCESS, DriverConnect(*m_connection));
            m_handle = AllocateStatement(*m_connection);
            m_statement = &StatementOf(m_handle);
        }

        // Shapes the driver before it starts.
        virtual void PlanDriver(TestDriverPlan&) {}

        TestRURStatement& RURStatementOf(Statement& in_statement)
        {
            return *static_cast<TestRURStatement*>(in_statement.GetRURStatement());
        }

        // Installs a scripted state with id 1.
        ScriptedState& Install(Statement& io_statement, Script& in_script, bool in_hasCursor = false,
                              bool in_needData = false)
        {
            io_statement.TransitionState(
                new ScriptedState(io_statement, in_script, 1, in_hasCursor, in_needData));
            return Current(io_statement);
        }

        static ScriptedState& Current(Statement& in_statement)
        {
            return *static_cast<ScriptedState*>(in_statement.GetCurrentState());
        }

        vireo_uint32 NeedDataCount()
        {
            vireo_uint32 async = 0;
            vireo_uint32 needData = 0;
            m_connection->HasStatementsInAsyncOrNeedData(async, needData);
            return needData;
        }

        Connection* m_connection = nullptr;
        SQLHANDLE m_handle = nullptr;
        Statement* m_statement = nullptr;
    };
}

#endif

// The parameter exports over a recording double of the statement that keeps
// the data-at-execution states: the binding's length rules, and the
// sequence after an asynchronous execution, with the process-wide thread
// pool running it; then the parameter and result-description exports over
// the driver's own statement. Its own process: the driver state and the
// pool are process-wide.

#include <stdint.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/CInterface/ResultTestDoubles.h"
#include "ODBC/Connection.h"
#include "ODBC/DoTask.h"
#include "ODBC/Driver.h"
#include "ODBC/ParameterFunctions.h"
#include "ODBC/SQLDescribeParamTask.h"
#include "ODBC/SQLExecuteTask.h"
#include "ODBC/SQLNumParamsTask.h"
#include "ODBC/SQLParamDataTask.h"
#include "ODBC/SQLPutDataTask.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/SingletonWrapperT.h"
#include "Support/ThreadPool.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"

using namespace ResultTestDoubles;
using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace
{
    SQLHANDLE s_environment = nullptr;

    // The driver started through the exports, and a pool for the
    // asynchronous execution.
    class PoolEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            Vireo::TestDriver::GetTestDriverPlan().m_logLevel = LOG_OFF;
            VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-16", true);
            VireoSettingReader::SetSetting("ODBCInstLib", "libodbcinst.so.2", true);
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_environment));
            if (nullptr == SingletonWrapperT<ThreadPool>::s_instance)
            {
                SingletonWrapperT<ThreadPool>::SetInstance(new ThreadPool());
                SingletonWrapperT<ThreadPool>::GetInstance()->Start();
            }
        }

        void TearDown() override
        {
            SQLFreeHandle(SQL_HANDLE_ENV, s_environment);
        }
    };

    const testing::Environment* const s_poolEnvironment =
        testing::AddGlobalTestEnvironment(new PoolEnvironment());

    typedef ParameterFunctions<ParameterStatement> Parameters;
    typedef SQLExecuteTask<ParameterStatement> Execute;
    typedef SQLNumParamsTask<ParameterStatement> NumParams;
    typedef SQLDescribeParamTask<ParameterStatement> DescribeParam;
    typedef SQLParamDataTask<ParameterStatement> ParamData;
    typedef SQLPutDataTask<ParameterStatement> PutData;

    const char* const VALUE_MAX_INFO =
        "LogInfo:BufferLength was SQL_SETPARAM_VALUE_MAX, assuming it covers the entire "
        "remaining address space (up to INT32_MAX bytes).";

    class ParameterExportsTest : public testing::Test
    {
    protected:
        ParameterExportsTest() : m_log(LOG_INFO)
        {
            m_statement.m_log = &m_log;
        }

        template <class TaskT>
        SQLRETURN Call(typename TaskT::TaskParameters in_parameters)
        {
            return DoTask<TaskT>("test", &m_statement, in_parameters);
        }

        SQLRETURN Bind(SQLPOINTER in_value, SQLLEN in_bufferLength)
        {
            return Parameters::BindParameter(&m_statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR,
                                             SQL_VARCHAR, 10, 0, in_value, in_bufferLength,
                                             nullptr);
        }

        int CountLogged(const std::string& in_line) const
        {
            int count = 0;
            for (const std::string& line : m_log.m_calls)
            {
                count += (line == in_line) ? 1 : 0;
            }
            return count;
        }

        // Until the pending task has finished, without collecting it.
        void WaitForTaskToFinish()
        {
            for (int attempt = 0; attempt < 20000; ++attempt)
            {
                {
                    CriticalSectionLock lock(m_statement.GetCondition());
                    if ((nullptr != m_statement.GetTask()) && m_statement.GetTask()->IsFinished())
                    {
                        return;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ADD_FAILURE() << "the task never finished";
        }

        ExceptionTestFakes::FakeLogger m_log;
        ParameterStatement m_statement;
    };
}

// The length the statement binds: SQL_SETPARAM_VALUE_MAX becomes the bytes
// to the top of memory, at most INT32_MAX; a length below it is refused as
// the statement's only record and the binding is left alone.
TEST_F(ParameterExportsTest, BindParameterLengths)
{
    const uintptr_t top = ~static_cast<uintptr_t>(0);
    const struct
    {
        const char* m_name;
        SQLPOINTER m_value;
        SQLLEN m_bufferLength;
        SQLRETURN m_result;
        SQLLEN m_bound;
        int m_infos;
    } rows[] = {
        { "-1 with a null pointer", nullptr, SQL_SETPARAM_VALUE_MAX, SQL_SUCCESS, INT32_MAX, 1 },
        { "-1, 255 bytes below the top", reinterpret_cast<SQLPOINTER>(top - 255),
          SQL_SETPARAM_VALUE_MAX, SQL_SUCCESS, 255, 1 },
        { "-1, the top itself", reinterpret_cast<SQLPOINTER>(top), SQL_SETPARAM_VALUE_MAX,
          SQL_SUCCESS, 0, 1 },
        { "0", nullptr, 0, SQL_SUCCESS, 0, 0 },
        { "100", &m_statement, 100, SQL_SUCCESS, 100, 0 },
        { "-2", &m_statement, -2, SQL_ERROR, -77, 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        m_log.m_calls.clear();
        m_statement.m_boundLength = -77;
        m_statement.PostEarlierRecord();
        EXPECT_EQ(row.m_result, Bind(row.m_value, row.m_bufferLength));
        EXPECT_EQ(row.m_bound, m_statement.m_boundLength);
        EXPECT_EQ(row.m_infos, CountLogged(VALUE_MAX_INFO));
        if (SQL_ERROR == row.m_result)
        {
            EXPECT_EQ(1, m_statement.Count());
            EXPECT_TRUE(m_statement.Has("HY000"));
            EXPECT_EQ(1, m_statement.m_messageSource.m_loads["GenErr1"]);
        }
        else
        {
            EXPECT_EQ(0, m_statement.Count());
        }
    }

    // The record's parameter, as the message source rendered it.
    m_statement.m_diagManager.Clear();
    EXPECT_EQ(SQL_ERROR, Bind(nullptr, -2));
    SQLWCHAR text[128] = { 0 };
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement.m_diagManager.SQLGetDiagFieldW(
                               1, SQL_DIAG_MESSAGE_TEXT, text, sizeof(text), &length));
    EXPECT_EQ("en-US:GenErr1(BufferLength was negative: -2)",
              ExportTestDoubles::FromWide(text, length));

    // Below INFO the record is not written.
    m_log.m_calls.clear();
    m_log.m_level = LOG_WARNING;
    EXPECT_EQ(SQL_SUCCESS, Bind(nullptr, SQL_SETPARAM_VALUE_MAX));
    EXPECT_EQ(0, CountLogged(VALUE_MAX_INFO));
}

// An unregistered handle reaches nothing; every exception, an exhausted
// memory included, is the general error of the frame.
TEST_F(ParameterExportsTest, BindParameterFailures)
{
    EXPECT_EQ(SQL_INVALID_HANDLE,
              Parameters::BindParameter(nullptr, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10,
                                        0, nullptr, 0, nullptr));
    EXPECT_EQ(0, m_statement.m_eventsStarted);

    m_statement.m_throwBadAlloc = true;
    EXPECT_EQ(SQL_ERROR, Bind(nullptr, 8));
    EXPECT_EQ(1, m_statement.m_eventsStarted);
    EXPECT_EQ(1, m_statement.Count());
    EXPECT_TRUE(m_statement.Has("HY000"));
    EXPECT_EQ(1, m_statement.m_messageSource.m_loads["GenErr1"]);
}

// The four task functions never leave the calling thread, whatever the
// asynchronous-enable attribute says.
TEST_F(ParameterExportsTest, TaskFunctionsRunAtOnce)
{
    m_statement.SetExecutionModeAtomic(true);
    SQLSMALLINT count = 0;
    EXPECT_EQ(SQL_SUCCESS, Call<NumParams>({ &count }));
    EXPECT_EQ(2, count);
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    EXPECT_EQ(SQL_SUCCESS, Call<DescribeParam>({ 1, &type, &size, nullptr, nullptr }));
    EXPECT_EQ(SQL_INTEGER, type);
    EXPECT_EQ(10u, size);
    // Outside a sequence the statement refuses both.
    SQLPOINTER value = nullptr;
    EXPECT_EQ(SQL_ERROR, Call<ParamData>({ &value }));
    EXPECT_TRUE(m_statement.Has("HY010"));
    EXPECT_EQ(SQL_ERROR, Call<PutData>({ nullptr, 4 }));
    EXPECT_TRUE(m_statement.Has("HY010"));
    EXPECT_EQ(nullptr, m_statement.GetTask());
    EXPECT_EQ(4, m_statement.m_calls);
}

// Data at execution after an asynchronous execution: nothing reaches the
// statement until the execution's need for data is collected; then the
// sequence runs on the calling thread to the execution's final code.
TEST_F(ParameterExportsTest, DataAtExecutionAfterAnAsynchronousExecute)
{
    m_statement.SetExecutionModeAtomic(true);
    ThreadTestUtils::Latch running;
    ThreadTestUtils::Latch release;
    m_statement.m_entered = &running;
    m_statement.m_latch = &release;
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<Execute>({}));
    running.Wait();

    // While the execution runs: refused at once, without a record.
    m_statement.PostEarlierRecord();
    EXPECT_EQ(SQL_ERROR, Call<PutData>({ nullptr, 4 }));
    EXPECT_EQ(SQL_ERROR, Call<NumParams>({ nullptr }));
    EXPECT_FALSE(release.IsOpen());
    release.Open();
    WaitForTaskToFinish();

    // Finished but not collected: still refused, the records unchanged.
    SQLPOINTER value = nullptr;
    EXPECT_EQ(SQL_ERROR, Call<ParamData>({ &value }));
    EXPECT_EQ(1, m_statement.Count());
    EXPECT_EQ(1, m_statement.m_calls);

    EXPECT_EQ(SQL_NEED_DATA, Call<Execute>({}));
    EXPECT_EQ(nullptr, m_statement.GetTask());
    // Data before a parameter was named: the statement's sequence error.
    EXPECT_EQ(SQL_ERROR, Call<PutData>({ nullptr, 4 }));
    EXPECT_TRUE(m_statement.Has("HY010"));
    EXPECT_EQ(SQL_NEED_DATA, Call<ParamData>({ &value }));
    EXPECT_EQ(static_cast<SQLPOINTER>(&m_statement.m_token), value);
    EXPECT_EQ(SQL_SUCCESS, Call<PutData>({ nullptr, 4 }));
    EXPECT_EQ(SQL_SUCCESS, Call<PutData>({ nullptr, 3 }));
    EXPECT_EQ(7, m_statement.m_sent);
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Call<ParamData>({ &value }));
    EXPECT_EQ(ParameterStatement::NO_SEQUENCE, m_statement.m_state.load());
    EXPECT_EQ(nullptr, m_statement.GetTask());
}

namespace
{
    // The exports themselves over the driver's own statement, of a
    // connection the test double's data source accepts.
    class StatementExportsThroughDriverTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &m_connection));
            std::vector<SQLWCHAR> text;
            for (char c : std::string("DSN=test;UID=u;PWD=p"))
            {
                text.push_back(static_cast<SQLWCHAR>(c));
            }
            text.push_back(0);
            ASSERT_EQ(SQL_SUCCESS,
                      Driver::GetDriverUnchecked()->GetConnection(m_connection)->SQLDriverConnectW(
                          nullptr, text.data(), SQL_NTS, nullptr, 0, nullptr,
                          SQL_DRIVER_NOPROMPT));
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &m_statement));
        }

        void TearDown() override
        {
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_statement));
            EXPECT_EQ(SQL_SUCCESS,
                      Driver::GetDriverUnchecked()->GetConnection(m_connection)->SQLDisconnect());
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, m_connection));
        }

        // The SQLSTATE of the statement's only record, read through the
        // ANSI export.
        std::string OnlyState()
        {
            SQLINTEGER count = 0;
            EXPECT_EQ(SQL_SUCCESS, SQLGetDiagField(SQL_HANDLE_STMT, m_statement, 0,
                                                   SQL_DIAG_NUMBER, &count, 0, nullptr));
            EXPECT_EQ(1, count);
            SQLCHAR state[6] = { 0 };
            EXPECT_EQ(SQL_SUCCESS, SQLGetDiagRec(SQL_HANDLE_STMT, m_statement, 1, state, nullptr,
                                                 nullptr, 0, nullptr));
            return std::string(reinterpret_cast<char*>(state));
        }

        SQLHANDLE m_connection = nullptr;
        SQLHANDLE m_statement = nullptr;
    };
}

// A statement that was never executed: columns and row counts are out of
// sequence, there are no more results, the data-at-execution calls are out
// of sequence; the exports' own refusals leave their one record.
TEST_F(StatementExportsThroughDriverTest, AFreshStatement)
{
    SQLSMALLINT columns = -1;
    EXPECT_EQ(SQL_ERROR, SQLNumResultCols(m_statement, &columns));
    EXPECT_EQ("HY010", OnlyState());
    EXPECT_EQ(-1, columns);
    EXPECT_EQ(SQL_NO_DATA, SQLMoreResults(m_statement));
    SQLLEN rows = 0;
    EXPECT_EQ(SQL_ERROR, SQLRowCount(m_statement, &rows));
    EXPECT_EQ("HY010", OnlyState());
    EXPECT_EQ(0, rows);

    SQLPOINTER value = nullptr;
    EXPECT_EQ(SQL_ERROR, SQLParamData(m_statement, &value));
    EXPECT_EQ("HY010", OnlyState());
    EXPECT_EQ(SQL_ERROR, SQLPutData(m_statement, nullptr, 0));
    EXPECT_EQ("HY010", OnlyState());

    EXPECT_EQ(SQL_ERROR, SQLBindParameter(m_statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                          10, 0, nullptr, -2, nullptr));
    EXPECT_EQ("HY000", OnlyState());
    SQLCHAR text[128] = { 0 };
    EXPECT_EQ(SQL_SUCCESS, SQLGetDiagRec(SQL_HANDLE_STMT, m_statement, 1, nullptr, nullptr, text,
                                         sizeof(text), nullptr));
    EXPECT_NE(std::string::npos, std::string(reinterpret_cast<char*>(text))
                                     .find("BufferLength was negative: -2"));

    SQLCHAR name[8];
    EXPECT_EQ(SQL_ERROR, SQLDescribeCol(m_statement, 1, name, -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr));
    EXPECT_EQ("HY090", OnlyState());
    EXPECT_EQ(SQL_ERROR, SQLColAttribute(m_statement, 1, SQL_DESC_LABEL, nullptr, -1, nullptr,
                                         nullptr));
    EXPECT_EQ("HY090", OnlyState());

    // A null handle: -1 as the count, and nothing else.
    rows = 5;
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLRowCount(nullptr, &rows));
    EXPECT_EQ(-1, rows);
}

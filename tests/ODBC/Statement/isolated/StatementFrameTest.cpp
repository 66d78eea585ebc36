// The frame of the statement functions over the real states: return codes
// and warnings, the catch clauses, the connection lock, cancelling a running
// preparation, a failed construction, and the base work of binding and
// describing. Its own process: the driver's handle maps are process-wide.

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Driver.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/Statement/isolated/StatementStateDoubles.h"
#include "ODBC/Statement/isolated/StatementStatesFixture.h"
#include "ODBC/StatementState1.h"
#include "RUR/OperationCanceledException.h"

using namespace StatementTestFixture;
using namespace StatementStateDoubles;

namespace
{
    // Widens one char at a time, so it suits ASCII literals. The + 1 copies the terminator as
    // well, which the SQL_NTS length of the callers relies on: "SELECT 1" becomes 9 elements. A
    // vector is returned because the tests pass text.data() as a writable pointer.
    std::vector<SQLWCHAR> Text(const char* in_text)
    {
        return std::vector<SQLWCHAR>(in_text, in_text + std::char_traits<char>::length(in_text) + 1);
    }

    // S1 with two operations replaced: SQLMoreResults warns and answers
    // SQL_NO_DATA, SQLNumResultCols throws what the test says.
    class ProbeState : public Vireo::ODBC::StatementState1
    {
    public:
        explicit ProbeState(Statement& in_statement) : StatementState1(in_statement) {}

        StatementStateResult SQLMoreResults() override
        {
            // The warning goes straight into the statement's diagnostics, as a real state would do
            // in the middle of a call. The answer below is neither success nor error, so the frame
            // has a code that a warning must leave alone.
            m_statement.GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                                     vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);
            return { nullptr, SQL_NO_DATA };
        }

        // std::logic_error is no driver exception, so it carries no SQLSTATE of its own and the
        // frame has to supply one.
        void SQLNumResultCols(SQLSMALLINT*) override { throw std::logic_error("boom"); }
    };

    class StatementFrameTest : public StatementStatesFixture
    {
    protected:
        // Expects exactly one record and returns the SQLSTATE of record 1, as diagnostic records
        // count from 1. The count is checked with EXPECT because GoogleTest's ASSERT macros need a
        // function returning void. A wrong count is therefore reported and the read still follows.
        std::string OnlySqlState(Statement& in_statement)
        {
            EXPECT_EQ(1, DiagTestDoubles::CountOf(in_statement.GetDiagManager()));
            return DiagTestDoubles::ReadRec(in_statement.GetDiagManager(), 1).m_sqlState;
        }
    };
}

TEST_F(StatementFrameTest, AWarningOfThisCallTurnsOnlySuccessIntoSuccessWithInfo)
{
    // The attribute store replaces a keyset cursor and warns.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              m_statement->SQLSetStmtAttrW(SQL_ATTR_CURSOR_TYPE,
                                           reinterpret_cast<SQLPOINTER>(SQL_CURSOR_KEYSET_DRIVEN), 0));
    // 01S02 is the ODBC state for an option value that was changed: the call succeeded, but with
    // another cursor type than the one asked for.
    EXPECT_EQ("01S02", OnlySqlState(*m_statement));
    // The next call starts without it.
    EXPECT_EQ(SQL_SUCCESS,
              m_statement->SQLSetStmtAttrW(SQL_ATTR_CURSOR_TYPE,
                                           reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0));
    EXPECT_EQ(0, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));

    // The state is handed over as a raw pointer and the test never deletes it. From here on the
    // statement's calls are dispatched to ProbeState.
    m_statement->TransitionState(new ProbeState(*m_statement));
    // SQL_NO_DATA has to come through unchanged although a warning was posted in the same call.
    // The record is still there to read, so the code and the diagnostics are checked apart.
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLMoreResults());
    EXPECT_EQ("01000", OnlySqlState(*m_statement));
}

TEST_F(StatementFrameTest, AnUnknownExceptionIsOneGeneralErrorCarryingItsText)
{
    m_statement->TransitionState(new ProbeState(*m_statement));
    SQLSMALLINT count = 0;
    EXPECT_EQ(SQL_ERROR, m_statement->SQLNumResultCols(&count));
    // Read before the count is checked, so that both the state and the message of the same record
    // can be compared below.
    const DiagTestDoubles::ReadRecord record = DiagTestDoubles::ReadRec(m_statement->GetDiagManager(), 1);
    EXPECT_EQ(1, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
    EXPECT_EQ("HY000", record.m_sqlState);
    // Only a part of the message is compared, as the driver may put its own text around that of
    // the exception. The whole message is printed if the search fails.
    EXPECT_NE(std::string::npos, record.m_message.find("boom")) << record.m_message;
}

TEST_F(StatementFrameTest, GetDataClearsTheRecordsOfThePreviousCall)
{
    // Two sources fill the diagnostics before the call under test: a call that fails in S1, then a
    // warning posted by hand outside any call. Had SQLGetData kept either of them, OnlySqlState
    // would count more than the one HY010.
    SQLSMALLINT count = 0;
    ASSERT_EQ(SQL_ERROR, m_statement->SQLNumResultCols(&count));
    m_statement->GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                              vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);
    SQLINTEGER value = 0;
    EXPECT_EQ(SQL_ERROR, m_statement->SQLGetData(1, SQL_C_SLONG, &value, 0, nullptr));
    EXPECT_EQ("HY010", OnlySqlState(*m_statement));
}

// With the connection lock in force, preparations of one connection's
// statements run one at a time.
TEST_F(StatementFrameTest, TheConnectionLockSerialisesPreparations)
{
    const bool allowed = Driver::s_allowIncreasedStmtConc;
    // False is the setting under which the lock of the connection is taken for a preparation. The
    // flag is static, so it applies to both statements below.
    Driver::s_allowIncreasedStmtConc = false;
    // Allocated on the same connection as m_statement, since the lock is shared per connection;
    // statements of two connections would not have to wait for each other.
    Statement& second = StatementOf(AllocateStatement(*m_connection));
    Gate gate;
    // Atomic because the mock runs on the threads of both preparations. It counts the preparations
    // that got as far as the query services.
    std::atomic<int> preparing{ 0 };
    ON_CALL(m_services, CreateSQLQueryManager(testing::_, testing::_, testing::_, testing::_))
        .WillByDefault([&](QueryExecutor::Mode, Vireo::RUR::IDataEngine&, const vireo_wstring&,
                           Statement& io_statement) -> QueryManager* {
            // Only the first preparation stops at the gate. The second runs straight through, so a
            // missing lock would show as a finished future and a count of 2.
            if (1 == ++preparing)
            {
                gate.Arrive();
            }
            return new TestQueryManager(io_statement, false);
        });
    std::vector<SQLWCHAR> text = Text("SELECT 1");
    // std::launch::async forces a thread of its own; a deferred task would not start before get()
    // and nobody would arrive at the gate. The text, gate and counter are declared ahead of the
    // futures, because the lambdas use them by reference and the destructor of such a future waits
    // for its task.
    std::future<SQLRETURN> first =
        std::async(std::launch::async, [&] { return m_statement->SQLPrepareW(text.data(), SQL_NTS); });
    ASSERT_TRUE(gate.WaitForArrival());
    std::future<SQLRETURN> waiting =
        std::async(std::launch::async, [&] { return second.SQLPrepareW(text.data(), SQL_NTS); });
    // The timeout is the expected outcome: the first preparation is held at the gate with the lock
    // taken. The count of 1 adds that the second has not even entered the query services.
    EXPECT_EQ(std::future_status::timeout, waiting.wait_for(std::chrono::milliseconds(100)));
    EXPECT_EQ(1, preparing.load());
    gate.Open();
    EXPECT_EQ(SQL_SUCCESS, first.get());
    EXPECT_EQ(SQL_SUCCESS, waiting.get());
    // Both get() calls have returned, so both preparations are over and the count is final: 1
    // while the gate was closed, 2 after it opened.
    EXPECT_EQ(2, preparing.load());
    Driver::s_allowIncreasedStmtConc = allowed;
}

// The engine notices the cancellation the statement forwarded; SQLCancel
// itself does not wait for the preparation.
TEST_F(StatementFrameTest, ACancelDuringAPreparationEndsItWithHY008)
{
    Gate gate;
    std::promise<void> cancelled;
    ON_CALL(m_services, CreateSQLQueryManager(testing::_, testing::_, testing::_, testing::_))
        .WillByDefault([&](QueryExecutor::Mode, Vireo::RUR::IDataEngine&, const vireo_wstring&,
                           Statement& io_statement) -> QueryManager* {
            // Holds the preparation until the cancel has been delivered. Checking afterwards makes
            // the result certain: without the gate, the check could run before SQLCancel and the
            // preparation would succeed.
            gate.Arrive();
            io_statement.CheckAndThrowCanceledOperation();
            return new TestQueryManager(io_statement, false);
        });
    std::vector<SQLWCHAR> text = Text("SELECT 1");
    std::future<SQLRETURN> prepare =
        std::async(std::launch::async, [&] { return m_statement->SQLPrepareW(text.data(), SQL_NTS); });
    ASSERT_TRUE(gate.WaitForArrival());
    // Runs on its own thread so that an SQLCancel that blocks shows up as a timeout after 5
    // seconds. The preparation is still at the gate here, so a cancel that waited for it could not
    // become ready.
    std::future<SQLRETURN> cancel =
        std::async(std::launch::async, [&] { return m_statement->SQLCancel(); });
    ASSERT_EQ(std::future_status::ready, cancel.wait_for(std::chrono::seconds(5)));
    EXPECT_EQ(SQL_SUCCESS, cancel.get());
    // The cancel has to be passed on to the statement underneath exactly once, and before the
    // preparation goes on.
    EXPECT_EQ(1, RURStatementOf(*m_statement).m_onCancels.load());
    gate.Open();
    EXPECT_EQ(SQL_ERROR, prepare.get());
    EXPECT_EQ("HY008", OnlySqlState(*m_statement));
    // The mock threw before it created a manager, so the statement must not hold one after the
    // failed preparation.
    EXPECT_EQ(nullptr, m_statement->GetQueryManager());
}

TEST_F(StatementFrameTest, AFailedConstructionLeavesNoStatement)
{
    // A copy taken before the failure, to be compared with the list afterwards. It would show a
    // half-built statement left in the list as well as an existing one lost from it.
    const std::vector<Statement*> before = m_connection->GetStatements();
    // Makes the layer below refuse to create its statement, so the construction fails partway. The
    // flag stays set until it is cleared, hence the reset before the next allocation.
    static_cast<TestRURConnection*>(m_connection->GetRURConnection())->m_createStatementFails = true;
    SQLHANDLE handle = nullptr;
    EXPECT_EQ(SQL_ERROR, m_connection->SQLAllocHandle(SQL_HANDLE_STMT, m_connection->GetHandle(), &handle));
    EXPECT_EQ(before, m_connection->GetStatements());
    static_cast<TestRURConnection*>(m_connection->GetRURConnection())->m_createStatementFails = false;
    // The next statement is whole.
    Statement& next = StatementOf(AllocateStatement(*m_connection));
    // Looks the IRD up in the driver's handle map, which shows that the earlier failure did not
    // disturb the registration of descriptors.
    EXPECT_NE(nullptr, Driver::GetDriver()->GetDescriptor(next.GetIRD()->GetHandle()));
    EXPECT_EQ(next.GetImplicitARD(), next.GetARD());
}

TEST_F(StatementFrameTest, ANewStatementIsInS1WithItsImplicitDescriptorsAndNoQuery)
{
    EXPECT_NE(nullptr, dynamic_cast<Vireo::ODBC::StatementState1*>(m_statement->GetCurrentState()));
    EXPECT_EQ(m_statement->GetImplicitAPD(), m_statement->GetAPD());
    EXPECT_EQ(m_statement->GetImplicitARD(), m_statement->GetARD());
    EXPECT_EQ(nullptr, m_statement->GetQueryManager());
    // The default cursor name is "SQL_CUR" followed by the handle in decimal, so a handle of 0x10
    // would give "SQL_CUR16".
    EXPECT_EQ("SQL_CUR" + std::to_string(reinterpret_cast<std::uintptr_t>(m_statement->GetHandle())),
              m_statement->GetCursorName().GetAsUTF8());
    // The casts give the braced list a single element type, without which the range-for does not
    // compile.
    for (Vireo::ODBC::Descriptor* descriptor :
         { m_statement->GetIPD(), m_statement->GetIRD(),
           static_cast<Vireo::ODBC::Descriptor*>(m_statement->GetImplicitAPD()),
           static_cast<Vireo::ODBC::Descriptor*>(m_statement->GetImplicitARD()) })
    {
        EXPECT_EQ(descriptor, Driver::GetDriver()->GetDescriptor(descriptor->GetHandle()));
    }
}

// What SQLBindParameter writes into the IPD, by the class of the SQL type.
TEST_F(StatementFrameTest, BindParameterWritesTheIPDFieldsOfItsTypeClass)
{
    // The column size and digits land in different fields by type: decimal 12 and 4 become
    // precision and scale, the 6 digits of a timestamp become its precision, and the 40 of varchar
    // becomes the length. A zero in an expected column means that the field is not compared.
    const struct
    {
        const char* m_name;
        SQLSMALLINT m_sqlType;
        SQLULEN m_columnSize;
        SQLSMALLINT m_digits;
        SQLULEN m_length;       // expected SQL_DESC_LENGTH
        SQLSMALLINT m_precision; // expected SQL_DESC_PRECISION
        SQLSMALLINT m_scale;     // expected SQL_DESC_SCALE
    } rows[] = {
        { "decimal", SQL_DECIMAL, 12, 4, 0, 12, 4 },
        { "timestamp", SQL_TYPE_TIMESTAMP, 26, 6, 0, 6, 0 },
        { "varchar", SQL_VARCHAR, 40, 3, 40, 0, 0 },
        { "date", SQL_TYPE_DATE, 10, 3, 0, 0, 0 },
    };
    SQLUSMALLINT number = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Each row binds a parameter of its own, 1 to 4, so no row reads fields that an earlier
        // row wrote.
        ++number;
        char buffer[64] = { 0 };
        SQLLEN indicator = 0;
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(number, SQL_PARAM_INPUT, SQL_C_DEFAULT,
                                                             row.m_sqlType, row.m_columnSize,
                                                             row.m_digits, buffer, sizeof(buffer),
                                                             &indicator));
        Vireo::ODBC::Descriptor& ipd = *m_statement->GetIPD();
        // Each variable has the width ODBC gives its field, SQLULEN for the length and SQLSMALLINT
        // for the others, as GetField writes through an untyped pointer.
        SQLSMALLINT type = 0;
        SQLULEN length = 0;
        SQLSMALLINT precision = 0;
        SQLSMALLINT scale = 0;
        ipd.GetField(nullptr, number, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, true);
        ipd.GetField(nullptr, number, SQL_DESC_LENGTH, &length, 0, nullptr, true);
        ipd.GetField(nullptr, number, SQL_DESC_PRECISION, &precision, 0, nullptr, true);
        ipd.GetField(nullptr, number, SQL_DESC_SCALE, &scale, 0, nullptr, true);
        EXPECT_EQ(row.m_sqlType, type);
        if (0 != row.m_length)
        {
            EXPECT_EQ(row.m_length, length);
        }
        if (0 != row.m_precision)
        {
            EXPECT_EQ(row.m_precision, precision);
        }
        if (0 != row.m_scale)
        {
            EXPECT_EQ(row.m_scale, scale);
        }
        // The buffer address belongs to the application's side of the binding, so it is read from
        // the APD and not from the IPD.
        SQLPOINTER data = nullptr;
        m_statement->GetAPD()->GetField(nullptr, number, SQL_DESC_DATA_PTR, &data, 0, nullptr, true);
        EXPECT_EQ(static_cast<SQLPOINTER>(buffer), data);
    }
}

// The checks of SQLBindParameter in their order; a refused bind leaves no
// record behind.
TEST_F(StatementFrameTest, BindParameterRefusesInOrder)
{
    char buffer[8] = { 0 };
    const struct
    {
        const char* m_name;
        SQLSMALLINT m_ioType;
        SQLSMALLINT m_cType;
        SQLSMALLINT m_sqlType;
        SQLPOINTER m_value;
        SQLLEN m_bufferLength;
        SQLRETURN m_result;
        // Compared only in rows that expect SQL_ERROR.
        const char* m_sqlState;
    } rows[] = {
        // An unknown C type is refused before the unknown SQL type.
        { "C type", SQL_PARAM_INPUT, 555, 777, buffer, 8, SQL_ERROR, "HY003" },
        { "SQL type", SQL_PARAM_INPUT, SQL_C_CHAR, 777, buffer, 8, SQL_ERROR, "HY004" },
        { "conversion", SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_INTEGER, buffer, 8, SQL_ERROR, "07006" },
        { "default C type skips the conversion check", SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, buffer, 8, SQL_SUCCESS, "" },
        { "null output of another C type", SQL_PARAM_OUTPUT, SQL_C_DEFAULT, SQL_INTEGER, nullptr, 8, SQL_SUCCESS, "" },
        // Character and binary output needs a buffer when it announces a length.
        { "null character output", SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, nullptr, 8, SQL_ERROR, "HY009" },
        { "null binary output", SQL_PARAM_OUTPUT, SQL_C_BINARY, SQL_VARBINARY, nullptr, 8, SQL_ERROR, "HY009" },
        // Only an output parameter is checked, not an input/output one.
        { "null binary input/output", SQL_PARAM_INPUT_OUTPUT, SQL_C_BINARY, SQL_VARBINARY, nullptr, 8, SQL_SUCCESS, "" },
        { "null character output without a length", SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, nullptr, 0, SQL_SUCCESS, "" },
        { "character output with a buffer", SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, buffer, 8, SQL_SUCCESS, "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Drops the binding of the row before, so the count read below comes from this row alone.
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFreeStmt(SQL_RESET_PARAMS));
        EXPECT_EQ(row.m_result, m_statement->SQLBindParameter(1, row.m_ioType, row.m_cType,
                                                              row.m_sqlType, 10, 0, row.m_value,
                                                              row.m_bufferLength, nullptr));
        // Starts at -1, a value no descriptor reports, so a read that wrote nothing cannot pass
        // for a count of 0.
        SQLSMALLINT count = -1;
        m_statement->GetAPD()->GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
        if (SQL_ERROR == row.m_result)
        {
            EXPECT_EQ(row.m_sqlState, OnlySqlState(*m_statement));
            EXPECT_EQ(0, count);
        }
        else
        {
            EXPECT_EQ(1, count);
        }
    }
}

TEST_F(StatementFrameTest, BindColumnZeroIsRefusedAndANullTargetUnbindsAnyType)
{
    // Column 0 is the bookmark column in ODBC. The target is null here too, so the refusal also
    // shows that the column number is checked before a null target is taken as an unbind.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLBindCol(0, SQL_C_SLONG, nullptr, 0, nullptr));
    EXPECT_EQ("HYC00", OnlySqlState(*m_statement));

    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(2, SQL_C_SLONG, &value, 0, &indicator));
    // An unknown C type with a null target is an unbind, not a refusal.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(2, 555, nullptr, 0, nullptr));
    // Column 1 was never bound, so unbinding column 2, the highest, brings the count from 2 down
    // to 0 and not to 1.
    SQLSMALLINT count = -1;
    m_statement->GetARD()->GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
    EXPECT_EQ(0, count);
    // With a target the type is checked.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLBindCol(2, 555, &value, 0, nullptr));
    EXPECT_EQ("HYC00", OnlySqlState(*m_statement));
}

TEST_F(StatementFrameTest, FreeStmtResetsBindingsAndRefusesUnknownOptions)
{
    // Column 3 and parameter 2 put the two counts at different values, 3 and 2, before the options
    // are applied. SQL_UNBIND clears the ARD and SQL_RESET_PARAMS the APD, so both calls are
    // needed for two zeros.
    SQLINTEGER value = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(3, SQL_C_SLONG, &value, 0, nullptr));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(2, SQL_PARAM_INPUT, SQL_C_DEFAULT,
                                                         SQL_INTEGER, 0, 0, &value, 0, nullptr));
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFreeStmt(SQL_UNBIND));
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFreeStmt(SQL_RESET_PARAMS));
    SQLSMALLINT ardCount = -1;
    SQLSMALLINT apdCount = -1;
    m_statement->GetARD()->GetHeaderField(SQL_DESC_COUNT, &ardCount, nullptr);
    m_statement->GetAPD()->GetHeaderField(SQL_DESC_COUNT, &apdCount, nullptr);
    EXPECT_EQ(0, ardCount);
    EXPECT_EQ(0, apdCount);
    // The options ODBC defines end at SQL_RESET_PARAMS, which is 3, so 4 is the first value beyond
    // them.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLFreeStmt(4));
    EXPECT_EQ("HY092", OnlySqlState(*m_statement));
}

// Data at execution through the query executor over a scripted data-store
// executor: the order in which parameters are asked for and their tokens,
// both strategies, the piece checks of every conversion mode, characters
// split between pieces, chunked delivery and a failure in mid-sequence; then
// application C types bound as such, through the tree's C-to-SQL converters.

#include <chrono>
#include <cstdio>
#include <future>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/DescFieldType.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ParameterSets.h"
#include "ODBC/QueryExecutor.h"
#include "ODBC/QueryManager/QueryExecutionFakes.h"
#include "RUR/IParameterSet.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypeConversionInfo.h"

using namespace QueryExecutionFakes;
using Vireo::ODBC::QueryExecutor;

namespace
{
    // One SQLPutData call.
    struct Piece
    {
        // Owns the bytes behind Data(), so the piece has to live until PutData returns.
        std::string m_bytes;
        // Passed on as it stands and independent of the size of m_bytes: it may be an indicator or
        // a length that is not valid.
        SQLLEN m_length;
        bool m_nullPointer;

        // The cast is there because the ODBC call takes a pointer to non-const data.
        SQLPOINTER Data() const { return m_nullPointer ? nullptr : const_cast<char*>(m_bytes.data()); }
    };

    // The length is the size of the string, so zero bytes inside or at the end are counted as
    // data.
    Piece Bytes(const std::string& in_bytes) { return Piece{ in_bytes, static_cast<SQLLEN>(in_bytes.size()), false }; }
    // Four zero bytes end the text for code units of one, two or four bytes; the string's own
    // terminator would be enough for one-byte units only.
    Piece Nts(const std::string& in_text) { return Piece{ in_text + std::string(4, '\0'), SQL_NTS, false }; }
    Piece NullPointer(SQLLEN in_length) { return Piece{ std::string(), in_length, true }; }
    // Carries a pointer that is not null, so that the indicator alone makes the piece a NULL; the
    // same holds for Default.
    Piece NullData() { return Piece{ "x", SQL_NULL_DATA, false }; }
    Piece Default() { return Piece{ "x", SQL_DEFAULT_PARAM, false }; }
    Piece Length(const std::string& in_bytes, SQLLEN in_length) { return Piece{ in_bytes, in_length, false }; }

    // Gives the value's bytes in the machine's own order, as the application's buffer holds them.
    std::string Int32Bytes(vireo_int32 in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    std::string Hex(const std::string& in_bytes)
    {
        std::string hex;
        // Room for two digits and the terminator.
        char digits[3];
        // Taken as unsigned so that a byte such as FF prints as two digits; a negative char would
        // be widened to FFFFFFFF and cut.
        for (unsigned char c : in_bytes)
        {
            std::snprintf(digits, sizeof(digits), "%02X", c);
            hex += digits;
        }
        return hex;
    }

    // The parameters of an error's message, as UTF-8.
    std::vector<std::string> MessageParams(const Support::ErrorException& in_error)
    {
        std::vector<std::string> params;
        for (const Support::vireo_wstring& param : in_error.GetMessageParams())
        {
            params.push_back(param.GetAsUTF8());
        }
        return params;
    }

    // What SQLParamData reported: the token and the rows-processed value.
    struct Asked
    {
        // The address handed back for the parameter, which the tests compare with the bound
        // element of the row.
        SQLPOINTER m_token;
        // What the executor wrote through the rows-processed pointer by the time the parameter was
        // asked for.
        SQLULEN m_row;

        bool operator==(const Asked& in_other) const
        {
            return (m_token == in_other.m_token) && (m_row == in_other.m_row);
        }
    };

    class DataAtExecutionTest : public QueryExecutionTest
    {
    protected:
        void SetUp() override
        {
            // Comes first because the IPD used below belongs to the statement that this call
            // creates.
            QueryExecutionTest::SetUp();
            // The script outlives a TearDown and SetUp inside one test.
            m_script.m_pushed.clear();
            m_script.m_events.clear();
            m_script.m_requests.clear();
            m_script.m_nextRequest = 0;
            m_script.m_executes = 0;
            m_script.m_cancels = 0;
            // Back to the classic order; a streaming test sets its mode after SetUp. m_numParams
            // is not reset here, so the tests that execute set it themselves.
            m_script.m_mode = RUR::IQueryExecutor::PUSH_PARAMS_BEFORE_EXECUTE;
            m_asked.clear();
            m_inputs.clear();
            m_script.m_makeResults = [](ScriptedResults& io_results) {
                io_results.m_results.push_back(new CountResult(1, true, RUR::ExecutedSQLInfo::INSERT));
            };
            // What the data store received as input, per set: "p=value".
            m_script.m_execute = [this](RUR::IParameterSetIter& io_input, RUR::IParameterSetIter&,
                                        RUR::IParameterSetStatusSet& io_statuses) {
                // The iterator starts before the first set. Each input becomes a line such as
                // "2:1=..." for set 2, parameter 1. A pushed value is listed as "pushed" without
                // reading its data, because its bytes came through PushParamData and are found in
                // m_pushed.
                while (io_input.Next())
                {
                    std::vector<RUR::IParameterSource*> inputs;
                    io_input.GetParameterSet()->GetParamSources(inputs);
                    for (RUR::IParameterSource* source : inputs)
                    {
                        m_inputs.push_back(std::to_string(io_input.GetParameterSetIndex()) + ":" +
                                           std::to_string(source->GetParameterNumber()) + "=" +
                                           (source->IsPushedValue() ? std::string("pushed") : DescribeInput(*source)));
                    }
                    // Marks each set that was read as successful, so the execution as a whole can
                    // end in SQL_SUCCESS.
                    io_statuses.SetStatus(io_input.GetParameterSetIndex(), RUR::RUR_PARAMSET_SUCCESS);
                }
            };
            // Record 0 is the descriptor's header. The pointer belongs to this statement's IPD, so
            // it has to be registered again after each SetUp.
            ASSERT_EQ(SQL_SUCCESS, IPD().SQLSetDescFieldW(0, SQL_DESC_ROWS_PROCESSED_PTR, &m_processed, 0));
        }

        // The executor is built on *m_engine and *m_stmt and must be destroyed before TearDown.
        // Tests that loop over cases therefore declare it inside the loop body, where it ends
        // before the next TearDown.
        std::unique_ptr<QueryExecutor> Prepare()
        {
            return std::unique_ptr<QueryExecutor>(new QueryExecutor(QueryExecutor::MODE_DIRECT_EXECUTE, *m_engine,
                                                                    Support::vireo_wstring(L"RUN"), *m_stmt));
        }

        void SetArraySize(SQLULEN in_size)
        {
            ASSERT_EQ(SQL_SUCCESS,
                      APD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(in_size), 0));
        }

        // SQLParamData until nothing is due, answering each parameter with
        // in_answer; the code of the completing call.
        SQLRETURN Drive(QueryExecutor& io_executor, const std::function<void(SQLPOINTER)>& in_answer)
        {
            // A limit on the rounds, so that an executor that keeps asking makes the test fail
            // instead of running on.
            for (int guard = 0; guard < 100; ++guard)
            {
                bool more = false;
                // Set to the largest value first, so a call that does not write the row number
                // shows up as a wrong row instead of repeating the last one.
                m_processed = ~static_cast<SQLULEN>(0);
                SQLPOINTER token = io_executor.GetNextNeedDataPtr(more);
                if (!more)
                {
                    // Completion is due just when no parameter is left, so its code is the one the
                    // application would get from its last SQLParamData.
                    return io_executor.CompleteExecution();
                }
                // Recorded before the answer is given: the callback finds the current request
                // already counted in m_asked and its row in m_processed.
                m_asked.push_back(Asked{ token, m_processed });
                in_answer(token);
            }
            ADD_FAILURE() << "no end to the parameters asked for";
            return SQL_ERROR;
        }

        // One parameter at execution in one row: runs in_pieces with one
        // SQLPutData each; the states raised, "" for a piece taken.
        std::vector<std::string> RunPieces(const std::vector<Piece>& in_pieces, SQLRETURN* out_code = nullptr,
                                           std::vector<Raised>* out_raised = nullptr)
        {
            std::unique_ptr<QueryExecutor> executor = Prepare();
            // Clears what an earlier execution left and has to come before each Execute, also on
            // an executor made just now.
            executor->ResetAndCheckExecuteErrors();
            std::vector<std::string> states;
            if (SQL_NEED_DATA != executor->Execute())
            {
                ADD_FAILURE() << "no data asked for";
                return states;
            }
            bool more = false;
            // Moves on to the parameter; pieces can be put once it has been asked for.
            executor->GetNextNeedDataPtr(more);
            EXPECT_TRUE(more);
            for (const Piece& piece : in_pieces)
            {
                // Raise catches the error, so the pieces after a refused one are still sent and
                // show which state the refusal left behind.
                const Raised raised = Raise([&] { executor->PutData(piece.Data(), piece.m_length); });
                states.push_back(("nothing raised" == raised.m_state) ? std::string() : raised.m_state);
                if (nullptr != out_raised)
                {
                    out_raised->push_back(raised);
                }
            }
            // The end of the value can raise an error too, since held-back bytes are converted
            // there. It is added as an extra entry, such as "end:22018", so the result is longer
            // than the list of pieces only if the end went wrong.
            const Raised end = Raise([&] {
                executor->GetNextNeedDataPtr(more);
                if (more)
                {
                    // No piece was taken, so the same parameter is still due. The lambda returns
                    // without completing, and the caller's out_code keeps the value it had.
                    states.push_back("end:asked again");
                    return;
                }
                const SQLRETURN code = executor->CompleteExecution();
                if (nullptr != out_code)
                {
                    *out_code = code;
                }
            });
            if ("nothing raised" != end.m_state)
            {
                states.push_back("end:" + end.m_state);
            }
            return states;
        }

        // The values pushed for parameter 1, in order.
        std::vector<std::string> PushedValues() const
        {
            // Neither set nor parameter is looked at, so this suits tests with one parameter in
            // one row.
            std::vector<std::string> values;
            for (const PushedPiece& piece : m_script.m_pushed)
            {
                values.push_back(piece.m_value);
            }
            return values;
        }

        SQLULEN m_processed = 0;
        std::vector<Asked> m_asked;
        std::vector<std::string> m_inputs;
    };

    TEST_F(DataAtExecutionTest, FindNextDataAtExecParamColumnWise)
    {
        char data[3][4] = {};
        SQLLEN lengths[3] = {};
        BindParam(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, data, 4, lengths);
        SetArraySize(3);
        // Built after the array size is set, so that it covers three rows.
        Vireo::ODBC::ParameterSets sets(APD(), true);
        {
            SCOPED_TRACE("10, NULL, SQL_LEN_DATA_AT_EXEC(0)");
            // A plain length and SQL_NULL_DATA (-1) are passed over. SQL_LEN_DATA_AT_EXEC(0) is
            // -100, which marks data at execution just as SQL_DATA_AT_EXEC does, so the search
            // stops at row 3.
            const SQLLEN values[3] = { 10, SQL_NULL_DATA, SQL_LEN_DATA_AT_EXEC(0) };
            // The descriptor holds the address of lengths, so new values copied into the array
            // take effect without binding again.
            std::memcpy(lengths, values, sizeof(values));
            Vireo::ODBC::ParameterSets::Iterator rows(sets, true);
            EXPECT_TRUE(APD().FindNextDataAtExecParam(rows, 1));
            EXPECT_EQ(3u, rows.GetApplicationParameterSet());
        }
        {
            SCOPED_TRACE("5, 5, 5");
            const SQLLEN values[3] = { 5, 5, 5 };
            std::memcpy(lengths, values, sizeof(values));
            Vireo::ODBC::ParameterSets::Iterator rows(sets, true);
            EXPECT_FALSE(APD().FindNextDataAtExecParam(rows, 1));
            // A search without a match has used up the iterator, which a caller has to know before
            // going on with it.
            EXPECT_FALSE(rows.Next()) << "left at its end";
        }
        {
            SCOPED_TRACE("no octet-length pointer");
            const SQLLEN values[3] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
            std::memcpy(lengths, values, sizeof(values));
            // All three rows say data at execution, but with the pointer gone the array is not
            // consulted.
            ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(1, SQL_DESC_OCTET_LENGTH_PTR, nullptr, 0));
            Vireo::ODBC::ParameterSets::Iterator rows(sets, true);
            EXPECT_FALSE(APD().FindNextDataAtExecParam(rows, 1));
            // The iterator still stands at row 1, unlike after the failed search above, which ran
            // through the rows.
            EXPECT_EQ(1u, rows.GetApplicationParameterSet()) << "answered at once";
        }
    }


    // Two collected parameters (INTEGER) and a pushed one (VARCHAR) over
    // three rows, with a NULL-indicator row and rows that are not at
    // execution. The tree converts only SQL_C_DEFAULT input yet.
    TEST_F(DataAtExecutionTest, OrderTokensAndRowsUnderBothStrategies)
    {
        for (bool streaming : { false, true })
        {
            SCOPED_TRACE(streaming ? "streaming" : "classic");
            // Each pass starts from a new statement and new descriptors; the framework has already
            // called SetUp once, so TearDown comes first.
            TearDown();
            SetUp();
            vireo_int32 first[3] = { 0, 0, 33 };
            // Row 3 is not at execution. Its length of 0 does not matter for a fixed-size type:
            // the data store still reads 33 from the buffer.
            SQLLEN firstLengths[3] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, 0 };
            char second[3][4] = {};
            // SQL_LEN_DATA_AT_EXEC(5) is -105 and asks for data just like SQL_DATA_AT_EXEC; row 3
            // is NULL and is not asked for.
            SQLLEN secondLengths[3] = { SQL_LEN_DATA_AT_EXEC(5), SQL_DATA_AT_EXEC, SQL_NULL_DATA };
            char third[3][4] = {};
            SQLLEN thirdLengths[3] = { SQL_DATA_AT_EXEC, SQL_NULL_DATA, SQL_LEN_DATA_AT_EXEC(0) };
            BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, first, 4, firstLengths);
            // Four characters stand in for the four bytes of an integer. With the copying
            // converter they reach the data store unchanged, so "wxyz" can be recognized there.
            BindParam(2, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, second, 4, secondLengths);
            BindParam(3, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_VARCHAR, 10, third, 4, thirdLengths);
            SetArraySize(3);
            m_script.m_numParams = 3;
            if (streaming)
            {
                m_script.m_mode = RUR::IQueryExecutor::PUSH_PARAMS_DURING_EXECUTE;
                // Requests name the pushed parameter 3 alone, in sets 1 and 3. Set 2 holds a NULL
                // indicator and has nothing to send.
                m_script.m_requests = { { 1, 3 }, { 3, 3 } };
            }
            std::unique_ptr<QueryExecutor> executor = Prepare();
            executor->ResetAndCheckExecuteErrors();
            ASSERT_EQ(SQL_NEED_DATA, executor->Execute());
            int firstValue = 11;
            std::vector<std::string> secondValues = { "wxyz", "WXYZ" };
            std::vector<std::string> thirdValues = { "ab", "cd" };
            // A token is the address of one element, so lying inside an array tells which
            // parameter is asked for without relying on the order under test.
            const auto within = [](SQLPOINTER in_token, const void* in_array, size_t in_size) {
                const char* const token = static_cast<const char*>(in_token);
                return (token >= static_cast<const char*>(in_array)) &&
                       (token < static_cast<const char*>(in_array) + in_size);
            };
            const SQLRETURN code = Drive(*executor, [&](SQLPOINTER in_token) {
                if (within(in_token, first, sizeof(first)))
                {
                    const std::string value = Int32Bytes(firstValue);
                    firstValue += 11;
                    // The local string outlives the call, which is all that is needed here, as the
                    // next answer builds a new one.
                    executor->PutData(const_cast<char*>(value.data()), 4);
                }
                else if (within(in_token, second, sizeof(second)))
                {
                    executor->PutData(const_cast<char*>(secondValues.front().data()), 4);
                    secondValues.erase(secondValues.begin());
                }
                else
                {
                    const Piece piece = Nts(thirdValues.front());
                    executor->PutData(piece.Data(), piece.m_length);
                    thirdValues.erase(thirdValues.begin());
                }
            });
            EXPECT_EQ(SQL_SUCCESS, code);
            // Each row's own element of the column-wise arrays.
            const std::vector<Asked> asked = { { &first[0], 1 },  { &first[1], 2 },  { second[0], 1 },
                                               { second[1], 2 }, { third[0], 1 }, { third[2], 3 } };
            // Parameters come one after another, each through its rows: first the collected ones,
            // 1 and 2, then the pushed one. Parameter 1 skips row 3, parameter 2 skips row 3,
            // parameter 3 skips row 2.
            EXPECT_EQ(asked, m_asked);
            EXPECT_EQ((std::vector<PushedPiece>{ { 1, 3, "ab" }, { 3, 3, "cd" } }), m_script.m_pushed);
            // The questions to the application are the same in both modes; what differs is whether
            // Execute comes before the pushes or after the finalization.
            const std::vector<std::string> events = streaming
                                                        ? std::vector<std::string>{ "execute", "push", "push", "finalize" }
                                                        : std::vector<std::string>{ "push", "push", "finalize", "execute" };
            EXPECT_EQ(events, m_script.m_events);
            // A row bound as NULL reaches the data store as NULL for collected and pushed
            // parameters alike (3:2 and 2:3); just the values sent in pieces are marked as pushed.
            const std::vector<std::string> inputs = {
                "1:1=" + Int32Bytes(11), "1:2=wxyz", "1:3=pushed", "2:1=" + Int32Bytes(22), "2:2=WXYZ", "2:3=NULL",
                "3:1=" + Int32Bytes(33), "3:2=NULL", "3:3=pushed"
            };
            EXPECT_EQ(inputs, m_inputs);
        }
    }

    // Ignored sets are never asked for. The rows-processed value is the
    // application's row for a collected parameter (2) and the data store's
    // set number, which skips the ignored sets, for a pushed one (1).
    TEST_F(DataAtExecutionTest, IgnoredSets)
    {
        struct Case
        {
            const char* m_name;
            std::vector<SQLUSMALLINT> m_operations;
            std::vector<SQLULEN> m_askedRows;
            std::vector<PushedPiece> m_pushed;
        };
        // For the middle set the rows read 1, 3, 1, 2. Parameter 2 is collected and comes first
        // with the application's rows 1 and 3; parameter 1 is pushed and follows with the data
        // store's sets 1 and 2, although its number is lower.
        const Case cases[] = {
            { "every set", { SQL_PARAM_IGNORE, SQL_PARAM_IGNORE, SQL_PARAM_IGNORE }, {}, {} },
            { "the middle set", { SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED }, { 1, 3, 1, 2 },
              { { 1, 1, "s1" }, { 2, 1, "s2" } } },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            char data[3][4] = {};
            SQLLEN lengths[3] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
            // A copy that can be written to and that lives until the end of the pass, because the
            // descriptor keeps its address and not its content.
            std::vector<SQLUSMALLINT> operations = c.m_operations;
            // Both parameters share the same arrays, so their tokens are equal; the check below
            // rests on the row numbers and the pushed pieces.
            BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_VARCHAR, 10, data, 4, lengths);
            BindParam(2, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, data, 4, lengths);
            SetArraySize(3);
            ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, operations.data(), 0));
            m_script.m_numParams = 2;
            std::unique_ptr<QueryExecutor> executor = Prepare();
            executor->ResetAndCheckExecuteErrors();
            SQLRETURN code = executor->Execute();
            // With all sets ignored nothing is due: Execute does not ask for data and gives the
            // final code itself.
            if (SQL_NEED_DATA == code)
            {
                code = Drive(*executor, [&](SQLPOINTER) {
                    // The value carries the reported row number, which ties each pushed piece to
                    // the number seen when it was asked for: "s2" goes out for set 2.
                    const std::string value = "s" + std::to_string(m_processed);
                    executor->PutData(const_cast<char*>(value.data()), static_cast<SQLLEN>(value.size()));
                });
            }
            EXPECT_EQ(SQL_SUCCESS, code);
            std::vector<SQLULEN> rows;
            for (const Asked& asked : m_asked)
            {
                rows.push_back(asked.m_row);
            }
            EXPECT_EQ(c.m_askedRows, rows);
            EXPECT_EQ(c.m_pushed, m_script.m_pushed);
            // The data store is called once even when each set is ignored.
            EXPECT_EQ(1, m_script.m_executes);
        }
    }

    // An application that answers SQLParamData by the address it gets, as
    // pyodbc's fast_executemany does: each row's element holds that row's
    // value, column-wise, row-wise and row-wise behind a bind offset, for a
    // collected parameter (INTEGER) and a pushed one (VARCHAR) under both
    // strategies. Every row is asked for at its own element and stores its
    // own value.
    TEST_F(DataAtExecutionTest, EachRowIsAskedForAtItsOwnElement)
    {
        struct Row
        {
            vireo_int32 m_number;
            SQLLEN m_numberLength;
            char m_text[8];
            SQLLEN m_textLength;
        };
        constexpr size_t ROWS = 3;
        struct Case
        {
            const char* m_name;
            // SQL_BIND_BY_COLUMN or the size of one row, which is then the distance in bytes from
            // one row's element to the next.
            SQLINTEGER m_bindType;
            // Rows the offset moves the bindings by.
            size_t m_offsetRows;
        };
        const Case cases[] = {
            { "column-wise", SQL_BIND_BY_COLUMN, 0 },
            { "row-wise", static_cast<SQLINTEGER>(sizeof(Row)), 0 },
            { "row-wise behind a bind offset", static_cast<SQLINTEGER>(sizeof(Row)), 2 },
        };
        for (const Case& c : cases)
        {
            for (bool streaming : { false, true })
            {
                SCOPED_TRACE(std::string(c.m_name) + (streaming ? ", streaming" : ", classic"));
                TearDown();
                SetUp();
                // Column-wise arrays, and rows for the row-wise cases (the
                // first c.m_offsetRows of them left to the offset).
                vireo_int32 numbers[ROWS] = { 101, 202, 303 };
                SQLLEN numberLengths[ROWS] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
                char texts[ROWS][8] = { "one", "two", "three" };
                SQLLEN textLengths[ROWS] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
                // Two spare rows make room for the largest offset: with m_offsetRows at 2 the
                // values lie in rows[2] to rows[4].
                Row rows[ROWS + 2] = {};
                for (size_t row = 0; row < ROWS; ++row)
                {
                    // Rows before the offset stay zero, so an executor that leaves the offset out
                    // would take a length of 0 there and not ask for data.
                    Row& bound = rows[row + c.m_offsetRows];
                    bound.m_number = numbers[row];
                    bound.m_numberLength = SQL_DATA_AT_EXEC;
                    std::memcpy(bound.m_text, texts[row], sizeof(bound.m_text));
                    bound.m_textLength = SQL_DATA_AT_EXEC;
                }
                const bool byColumn = (SQL_BIND_BY_COLUMN == c.m_bindType);
                // The row-wise bindings name rows[0] in each case; the bind offset alone moves
                // them to the rows that are filled.
                BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0,
                          byColumn ? static_cast<void*>(numbers) : &rows[0].m_number, 4,
                          byColumn ? numberLengths : &rows[0].m_numberLength);
                BindParam(2, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_VARCHAR, 10,
                          byColumn ? static_cast<void*>(texts) : rows[0].m_text, 8,
                          byColumn ? textLengths : &rows[0].m_textLength);
                SetArraySize(ROWS);
                ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(0, SQL_DESC_BIND_TYPE,
                                                              reinterpret_cast<SQLPOINTER>(
                                                                  static_cast<SQLLEN>(c.m_bindType)),
                                                              0));
                // As the statement copies it in before it executes.
                APD().SetBindOffsetInEffect(static_cast<SQLLEN>(c.m_offsetRows * sizeof(Row)));
                m_script.m_numParams = 2;
                if (streaming)
                {
                    m_script.m_mode = RUR::IQueryExecutor::PUSH_PARAMS_DURING_EXECUTE;
                    // One request for each row of the pushed parameter 2; the collected parameter
                    // 1 is not requested by the data store.
                    m_script.m_requests = { { 1, 2 }, { 2, 2 }, { 3, 2 } };
                }
                std::unique_ptr<QueryExecutor> executor = Prepare();
                executor->ResetAndCheckExecuteErrors();
                ASSERT_EQ(SQL_NEED_DATA, executor->Execute());
                const SQLRETURN code = Drive(*executor, [&](SQLPOINTER in_token) {
                    // The collected parameter's rows come first.
                    const bool isNumber = (m_asked.size() <= ROWS);
                    // The answer is read through the token itself, so a token for the wrong row
                    // would send the wrong value and show in the pushed pieces or the inputs.
                    const std::string value = isNumber ? Int32Bytes(*static_cast<vireo_int32*>(in_token))
                                                       : std::string(static_cast<const char*>(in_token));
                    executor->PutData(const_cast<char*>(value.data()), static_cast<SQLLEN>(value.size()));
                });
                EXPECT_EQ(SQL_SUCCESS, code);
                std::vector<Asked> asked;
                for (SQLULEN row = 1; row <= ROWS; ++row)
                {
                    // The expected address is the row's own element with the offset added: row 1
                    // behind an offset of 2 is rows[2].
                    asked.push_back({ byColumn ? static_cast<void*>(&numbers[row - 1])
                                               : &rows[row - 1 + c.m_offsetRows].m_number,
                                      row });
                }
                for (SQLULEN row = 1; row <= ROWS; ++row)
                {
                    asked.push_back(
                        { byColumn ? static_cast<void*>(texts[row - 1]) : rows[row - 1 + c.m_offsetRows].m_text,
                          row });
                }
                EXPECT_EQ(asked, m_asked);
                EXPECT_EQ((std::vector<PushedPiece>{ { 1, 2, "one" }, { 2, 2, "two" }, { 3, 2, "three" } }),
                          m_script.m_pushed);
                const std::vector<std::string> inputs = { "1:1=" + Int32Bytes(101), "1:2=pushed",
                                                          "2:1=" + Int32Bytes(202), "2:2=pushed",
                                                          "3:1=" + Int32Bytes(303), "3:2=pushed" };
                // The numbers arrive as data in the input sets, while the texts are marked as
                // pushed because their bytes were delivered before.
                EXPECT_EQ(inputs, m_inputs);
            }
        }
    }

    // One pushed parameter at execution in rows 1 to 3, streamed.
    class StreamingTest : public DataAtExecutionTest
    {
    protected:
        void SetUp() override
        {
            DataAtExecutionTest::SetUp();
            // The arrays are members of the fixture, so their addresses stay the same through a
            // TearDown and SetUp inside one test.
            BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_VARCHAR, 10, m_data, 4, m_lengths);
            SetArraySize(3);
            m_script.m_numParams = 1;
            // Comes after the base SetUp, which sets the other mode.
            m_script.m_mode = RUR::IQueryExecutor::PUSH_PARAMS_DURING_EXECUTE;
        }

        // Each row answers "r" and its row number.
        SQLRETURN Run()
        {
            std::unique_ptr<QueryExecutor> executor = Prepare();
            executor->ResetAndCheckExecuteErrors();
            if (SQL_NEED_DATA != executor->Execute())
            {
                // The executor is local, so it is gone when Run returns or when an error leaves
                // it, before any TearDown.
                return SQL_ERROR;
            }
            return Drive(*executor, [&](SQLPOINTER) {
                const std::string value = "r" + std::to_string(m_processed);
                executor->PutData(const_cast<char*>(value.data()), static_cast<SQLLEN>(value.size()));
            });
        }

        char m_data[3][4] = {};
        SQLLEN m_lengths[3] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
    };

    TEST_F(StreamingTest, RowsBeforeTheRequestedOneAreReadAndDiscarded)
    {
        // The data store goes straight to set 3. The application still has to be asked for rows 1
        // and 2 in order, and the pieces of those rows are dropped, so r3 is the single push.
        m_script.m_requests = { { 3, 1 } };
        EXPECT_EQ(SQL_SUCCESS, Run());
        const std::vector<Asked> asked = { { m_data[0], 1 }, { m_data[1], 2 }, { m_data[2], 3 } };
        EXPECT_EQ(asked, m_asked);
        EXPECT_EQ((std::vector<PushedPiece>{ { 3, 1, "r3" } }), m_script.m_pushed);
    }

    TEST_F(StreamingTest, RequestsThatNameNoDueRowEndTheExecution)
    {
        struct Case
        {
            const char* m_name;
            std::vector<std::pair<vireo_uint32, vireo_uint16>> m_requests;
        };
        // The first case serves set 2 by reading past row 1, so the following request for set 1
        // names a row that is behind. The others fail at their first request: sets run from 1 to 3
        // here and the only parameter is number 1.
        const Case cases[] = {
            { "a row before the due one", { { 2, 1 }, { 1, 1 } } },
            { "set 0", { { 0, 1 } } },
            { "a set beyond the sets", { { 4, 1 } } },
            { "parameter 0", { { 1, 0 } } },
            { "a parameter beyond the count", { { 1, 2 } } },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            m_script.m_requests = c.m_requests;
            const Raised raised = Raise([&] { Run(); });
            EXPECT_EQ("HY000", raised.m_state);
            EXPECT_EQ("NoDataAtExecParameter", raised.m_key);
            // SetUp sets the count to 0 for each case, so 1 means exactly one cancel for this
            // execution.
            EXPECT_EQ(1, m_script.m_cancels) << "the begun execution is cancelled";
        }
    }

    // How a parameter's pieces are treated: COPY passes them on as they are, TRANSCODE converts
    // them to another encoding, SINGLE collects one piece for the input set, CHECKED pushes one
    // piece and refuses a second. The values index the tables of SQL types in PieceTest, so their
    // order must match those tables.
    enum PieceMode
    {
        COPY,
        TRANSCODE,
        SINGLE,
        CHECKED
    };

    // Correct for ASCII input only, where the second byte of each unit is zero: "ab" becomes 61 00
    // 62 00.
    std::string Utf16(const std::string& in_ascii)
    {
        std::string out;
        for (char c : in_ascii)
        {
            out += c;
            out += '\0';
        }
        return out;
    }

    std::string Repeat(const std::string& in_text, size_t in_count)
    {
        std::string out;
        for (size_t i = 0; i < in_count; ++i)
        {
            out += in_text;
        }
        return out;
    }

    // The four-byte counterpart for ASCII: "a" becomes 61 00 00 00.
    std::string Utf32(const std::string& in_ascii)
    {
        std::string out;
        for (char c : in_ascii)
        {
            out += c;
            out += std::string(3, '\0');
        }
        return out;
    }

    // One parameter at execution in one row, bound for the given mode.
    class PieceTest : public DataAtExecutionTest
    {
    protected:
        // SQL_C_DEFAULT takes the SQL type's C type: text in the
        // application's encoding (UTF-8) for VARCHAR, UTF-16LE for WVARCHAR
        // (UTF-32LE), bytes for VARBINARY; INTEGER is collected.
        void Bind(PieceMode in_mode, SQLULEN in_columnSize = 100)
        {
            // Indexed by PieceMode, one entry for each of its values in the same order.
            static const SQLSMALLINT sqlTypes[] = { SQL_VARCHAR, SQL_WVARCHAR, SQL_INTEGER, SQL_VARBINARY };
            // The column size is left at 0 here and set below, because BindParam skips a zero
            // while some tests need the field set to 0 explicitly.
            BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, sqlTypes[in_mode], 0, m_buffer, 8, &m_length);
            // The integer has a fixed size, so no length is set for it.
            if (SINGLE != in_mode)
            {
                ASSERT_EQ(SQL_SUCCESS, IPD().SQLSetDescFieldW(1, SQL_DESC_LENGTH,
                                                              reinterpret_cast<SQLPOINTER>(in_columnSize), 0));
            }
            m_script.m_numParams = 1;
            m_collected = (SINGLE == in_mode);
            m_transcoded = (TRANSCODE == in_mode);
        }

        // Pushed values, or the value the data store read for a collected
        // parameter. Transcoded parts are joined: their boundaries follow the
        // converter's rounds, not the pieces.
        std::vector<std::string> Delivered() const
        {
            // For a transcoded value, neighbouring data parts are put together while NULL and
            // DEFAULT stay entries of their own: "NULL", "a", "b" gives "NULL", "ab". Copied parts
            // are kept apart, since their boundaries are part of what is checked.
            if (!m_collected)
            {
                std::vector<std::string> values;
                bool joining = false;
                for (const std::string& value : PushedValues())
                {
                    const bool marker = ("NULL" == value) || ("DEFAULT" == value);
                    // True just after a data part has been stored, so values.back() exists and is
                    // not a marker.
                    if (m_transcoded && joining && !marker)
                    {
                        values.back() += value;
                        continue;
                    }
                    values.push_back(value);
                    joining = !marker;
                }
                return values;
            }
            std::vector<std::string> values;
            for (const std::string& input : m_inputs)
            {
                // Cuts the prefix for set 1, parameter 1, so "1:1=DEFAULT" becomes "DEFAULT". The
                // fixture has one parameter in one row, so the prefix is the same each time.
                values.push_back(input.substr(std::string("1:1=").size()));
            }
            return values;
        }

        // Empties the records between two runs on the same statement. The call counters keep their
        // values.
        void Reset()
        {
            m_script.m_pushed.clear();
            m_script.m_events.clear();
            m_inputs.clear();
        }

        char m_buffer[8] = {};
        SQLLEN m_length = SQL_DATA_AT_EXEC;
        bool m_collected = false;
        bool m_transcoded = false;
    };

    // Every cell of the piece state machine: the first piece in a started
    // state, then the pieces a receiving or closed state refuses. A refused
    // piece leaves the state as it was.
    TEST_F(PieceTest, PieceMachine)
    {
        // m_states has one entry for each piece, plus one when the end of the value goes wrong;
        // m_delivered is what Delivered() returns afterwards.
        struct Case
        {
            const char* m_name;
            PieceMode m_mode;
            std::vector<Piece> m_pieces;
            std::vector<std::string> m_states;
            std::vector<std::string> m_delivered;
        };
        const std::string seven = Int32Bytes(7);
        // HY020 refuses joining a NULL or default with other pieces, HY019 a second piece where
        // one is allowed, HY009 a null pointer with a length and HY090 a length that is not valid.
        // A null pointer of length 0 counts as NULL but, unlike SQL_NULL_DATA, does not close a
        // text parameter: "a" is still taken after it. With length -4 nothing was taken, so the
        // parameter is asked for again.
        const std::vector<Case> cases = {
            { "copy: default closes", COPY, { Default(), Default(), NullData(), NullPointer(3), Bytes("x") },
              { "", "HY020", "HY020", "HY020", "HY020" }, { "DEFAULT" } },
            { "copy: NULL closes", COPY, { NullData(), Bytes("a") }, { "", "HY020" }, { "NULL" } },
            { "copy: null pointer of length 0 is NULL", COPY, { NullPointer(0), Bytes("a") }, { "", "" },
              { "NULL", "a" } },
            { "copy: null pointer of length 5", COPY, { NullPointer(5), Bytes("a") }, { "HY009", "" }, { "a" } },
            { "copy: data, then no NULL or default", COPY,
              { Bytes("ab"), Default(), NullData(), NullPointer(0), Nts("cd") }, { "", "HY020", "HY020", "HY020", "" },
              { "ab", "cd" } },
            { "copy: length -4", COPY, { Length("ab", -4) }, { "HY090", "end:asked again" }, {} },
            { "copy: zero length is one empty part", COPY, { Length("ab", 0) }, { "" }, { "" } },
            { "transcoding: default closes", TRANSCODE, { Default(), NullData(), Bytes("a") }, { "", "HY020", "HY020" },
              { "DEFAULT" } },
            { "transcoding: NULL closes", TRANSCODE, { NullData(), Default(), NullPointer(1) }, { "", "HY020", "HY020" },
              { "NULL" } },
            { "transcoding: null pointer of length 0 is NULL", TRANSCODE, { NullPointer(0), Bytes(Utf16("a")) },
              { "", "" }, { "NULL", Utf32("a") } },
            { "transcoding: data, then no NULL or default", TRANSCODE,
              { Bytes(Utf16("a")), Nts(Utf16("b")), Default(), NullData(), NullPointer(0) },
              { "", "", "HY020", "HY020", "HY020" }, { Utf32("ab") } },
            { "single: default, then a second piece", SINGLE, { Default(), Default() }, { "", "HY019" }, { "DEFAULT" } },
            { "single: NULL", SINGLE, { NullData(), NullData() }, { "", "HY019" }, { "NULL" } },
            { "single: null pointer", SINGLE, { NullPointer(4), NullPointer(4) }, { "", "HY019" }, { "NULL" } },
            { "single: data", SINGLE, { Bytes(seven), Bytes(seven) }, { "", "HY019" }, { seven } },
            { "checked: default", CHECKED, { Default(), Bytes("xyz") }, { "", "HY019" }, { "DEFAULT" } },
            { "checked: NULL", CHECKED, { NullData(), NullPointer(4) }, { "", "HY019" }, { "NULL" } },
            { "checked: null pointer", CHECKED, { NullPointer(4), NullData() }, { "", "HY019" }, { "NULL" } },
            { "checked: data", CHECKED, { Bytes("xyz"), Default() }, { "", "HY019" }, { "xyz" } },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            Bind(c.m_mode);
            std::vector<Raised> raised;
            // Stays SQL_ERROR when RunPieces ends without completing, which is what the case that
            // is asked again expects.
            SQLRETURN code = SQL_ERROR;
            EXPECT_EQ(c.m_states, RunPieces(c.m_pieces, &code, &raised));
            EXPECT_EQ(c.m_delivered, Delivered());
            EXPECT_EQ(("end:asked again" == c.m_states.back()) ? SQL_ERROR : SQL_SUCCESS, code);
            for (const Raised& r : raised)
            {
                if ("nothing raised" != r.m_state)
                {
                    // An error has to name the row and the parameter it belongs to; with one of
                    // each, both are 1.
                    EXPECT_EQ(1, r.m_row) << r.m_state;
                    EXPECT_EQ(1, r.m_column) << r.m_state;
                }
            }
        }
    }

    // One character of the UTF-8 column holds up to four bytes.
    TEST_F(PieceTest, CopyDeliversThenRefusesPastTheColumnSize)
    {
        // The limit is 1 character times 4 bytes. The pieces "ab" and "cde" add up to 5, so the
        // second one goes past it.
        Bind(COPY, 1);
        std::unique_ptr<QueryExecutor> executor = Prepare();
        executor->ResetAndCheckExecuteErrors();
        ASSERT_EQ(SQL_NEED_DATA, executor->Execute());
        bool more = false;
        executor->GetNextNeedDataPtr(more);
        executor->PutData(const_cast<char*>("ab"), 2);
        try
        {
            executor->PutData(const_cast<char*>("cde"), 3);
            FAIL() << "22001 expected";
        }
        catch (const Support::ErrorException& e)
        {
            EXPECT_EQ("22001", std::string(Support::SQLState(e.GetStateKey()).c_str()));
            EXPECT_EQ("ParamValueTooLong", e.GetMessageKeyOrText().GetAsUTF8());
            EXPECT_EQ((std::vector<std::string>{ "1", "SQL_VARCHAR" }), MessageParams(e));
            EXPECT_EQ(1, e.GetRowNumber());
            EXPECT_EQ(1, e.GetColumnNumber());
        }
        // The length is checked after the piece has gone to the data store, so the piece that
        // causes the error is among the pushed ones. The execution therefore has to be cancelled
        // and cannot simply go on.
        EXPECT_EQ((std::vector<std::string>{ "ab", "cde" }), PushedValues()) << "delivered, then refused";

        // What the statement does with the error: the execution is discarded
        // and the next one runs.
        executor->CancelExecute(false);
        EXPECT_EQ(1, m_script.m_cancels);
        // Drops the pieces of the discarded execution, so that the last check sees those of the
        // next one alone.
        Reset();
        executor->ResetAndCheckExecuteErrors();
        EXPECT_EQ(1, m_script.m_clearCancels) << "the discarded execution's cancel is cleared";
        ASSERT_EQ(SQL_NEED_DATA, executor->Execute());
        executor->GetNextNeedDataPtr(more);
        // Exactly four bytes, the most that fits. It also shows that the count of the refused
        // value does not carry over into the new execution.
        executor->PutData(const_cast<char*>("abcd"), 4);
        executor->GetNextNeedDataPtr(more);
        EXPECT_FALSE(more);
        EXPECT_EQ(SQL_SUCCESS, executor->CompleteExecution());
        EXPECT_EQ((std::vector<std::string>{ "abcd" }), PushedValues());
    }

    // A value refused as its pieces come is named as one bound whole is: by
    // its parameter, its row in a parameter array (the application's, an
    // ignored row counted, in the message and as the error's row) and the
    // type it was to become, under the refusal's SQLSTATE; copied and
    // transcoded text past its column size, and transcoded text that is no
    // text of its encoding.
    TEST_F(PieceTest, ARefusedValueNamesTheParameterItsRowAndTheType)
    {
        struct Case
        {
            const char* m_name;
            PieceMode m_mode;
            std::vector<Piece> m_pieces;
            const char* m_state;
            const char* m_key;
            const char* m_arrayKey;
            // Beside the parameter's number and row.
            std::vector<std::string> m_params;
        };
        // The encoding's name is taken from the library, so the expected message follows the
        // library's spelling.
        const std::string utf16 =
            Support::vireo_wstring(Support::vireo_wstring::GetEncodingName(Support::ENC_UTF16_LE)).GetAsUTF8();
        // The column size is 1 in all cases. Copied text may take 4 bytes and gets 5; transcoded
        // text becomes two characters of 4 bytes each. In the last case the lone surrogate follows
        // the four bytes of "ab", and its message carries "5". That text is too long as well, yet
        // the encoding error is the one reported.
        const std::vector<Case> cases = {
            { "copied past the column size", COPY, { Bytes("ab"), Bytes("cde") }, "22001", "ParamValueTooLong",
              "ParamSetValueTooLong", { "SQL_VARCHAR" } },
            { "transcoded past the column size", TRANSCODE, { Bytes(Utf16("a")), Bytes(Utf16("b")) }, "22001",
              "ParamValueTooLong", "ParamSetValueTooLong", { "SQL_WVARCHAR" } },
            { "an unpaired surrogate", TRANSCODE,
              { Bytes(Utf16("ab")), Bytes(std::string("\x00\xD8", 2) + Utf16("c")) }, "22018",
              "ParamTextNotInEncoding", "ParamSetTextNotInEncoding", { "5", utf16 } },
        };
        // Covers COPY and TRANSCODE, the first two values of PieceMode, which are the modes used
        // by these cases.
        static const SQLSMALLINT sqlTypes[] = { SQL_VARCHAR, SQL_WVARCHAR };
        for (const Case& c : cases)
        {
            for (bool array : { false, true })
            {
                SCOPED_TRACE(std::string(c.m_name) + (array ? ", in a parameter array" : ""));
                TearDown();
                SetUp();
                // Rows 1 and 3 of three, the second ignored: row 3 is the
                // data store's second set.
                char data[3][8] = {};
                SQLLEN lengths[3] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
                std::vector<SQLUSMALLINT> operations = { SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED };
                BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, sqlTypes[c.m_mode], 0, data, 8, lengths);
                // Sets the column size that the three cases are built around.
                ASSERT_EQ(SQL_SUCCESS, IPD().SQLSetDescFieldW(1, SQL_DESC_LENGTH, reinterpret_cast<SQLPOINTER>(1), 0));
                if (array)
                {
                    SetArraySize(3);
                    ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, operations.data(), 0));
                }
                m_script.m_numParams = 1;
                std::unique_ptr<QueryExecutor> executor = Prepare();
                executor->ResetAndCheckExecuteErrors();
                ASSERT_EQ(SQL_NEED_DATA, executor->Execute());
                size_t answered = 0;
                try
                {
                    // The whole sequence lies inside the try block, because transcoded text may be
                    // refused when the value ends, in the call that asks for the next parameter,
                    // and not in PutData.
                    Drive(*executor, [&](SQLPOINTER) {
                        // In the array the first row's value is taken.
                        ++answered;
                        // An empty piece is a valid value for row 1, so the refusal falls on the
                        // third row, where row number and set number differ.
                        const std::vector<Piece> pieces =
                            (array && (1 == answered)) ? std::vector<Piece>{ Bytes("") } : c.m_pieces;
                        for (const Piece& piece : pieces)
                        {
                            executor->PutData(piece.Data(), piece.m_length);
                        }
                    });
                    // Does not end the test, so the remaining cases still run.
                    ADD_FAILURE() << "not refused";
                }
                catch (const Support::ErrorException& e)
                {
                    EXPECT_EQ(c.m_state, std::string(Support::SQLState(e.GetStateKey()).c_str()));
                    EXPECT_EQ(array ? c.m_arrayKey : c.m_key, e.GetMessageKeyOrText().GetAsUTF8());
                    // Parameter number, then the row for an array, then the details of the case: {
                    // "1", "SQL_VARCHAR" } alone, { "1", "3", "SQL_VARCHAR" } in the array.
                    std::vector<std::string> params = { "1" };
                    if (array)
                    {
                        params.push_back("3");
                    }
                    params.insert(params.end(), c.m_params.begin(), c.m_params.end());
                    EXPECT_EQ(params, MessageParams(e));
                    // The application's row 3, although the data store knows it as set 2.
                    EXPECT_EQ(array ? 3 : 1, e.GetRowNumber());
                    EXPECT_EQ(1, e.GetColumnNumber());
                }
                // Two answers in the array: the ignored row is not asked for.
                EXPECT_EQ(array ? 2u : 1u, answered);
            }
        }
    }

    // The descriptors stay locked while a piece is delivered: another thread
    // cannot enter them until SQLPutData returns.
    TEST_F(PieceTest, PutDataHoldsTheDescriptorLocks)
    {
        Bind(COPY);
        // Kept outside the hook on purpose: the destructor of a future from std::async waits for
        // its thread. Destroyed inside the hook, it would wait for a lock that the running PutData
        // still holds, and neither would end.
        std::vector<std::future<void>> waiting;
        std::vector<bool> held;
        m_script.m_onPush = [&] {
            for (Support::CriticalSection* section : { &APD().GetCriticalSection(), &IPD().GetCriticalSection() })
            {
                // The launch policy forces another thread. A deferred task would not run at all
                // until asked, and the thread that already holds a critical section can usually
                // enter it again.
                waiting.push_back(std::async(std::launch::async, [section] {
                    section->Enter();
                    section->Leave();
                }));
                // Still waiting after 50 milliseconds counts as the lock being held.
                held.push_back(std::future_status::timeout ==
                               waiting.back().wait_for(std::chrono::milliseconds(50)));
            }
        };
        EXPECT_EQ(std::vector<std::string>{ "" }, RunPieces({ Bytes("ab") }));
        // The hook refers to local variables of this test, so it is removed before they go out of
        // scope.
        m_script.m_onPush = nullptr;
        for (std::future<void>& other : waiting)
        {
            // PutData has returned and released the locks, so the waiting threads can finish here.
            other.get();
        }
        EXPECT_EQ((std::vector<bool>{ true, true }), held);
    }

    // Every split point, between the halves of a surrogate pair and inside
    // code units too, gives the bytes of the value sent in one piece.
    TEST_F(PieceTest, CharactersSplitBetweenPieces)
    {
        Bind(TRANSCODE);
        // "é€𝄞ab" in UTF-16LE.
        const std::string text("\xE9\x00\xAC\x20\x34\xD8\x1E\xDD" "a\x00" "b\x00", 12);
        // The same five characters in UTF-32LE. The surrogate pair D834 DD1E becomes one
        // character, 1D11E, stored as 1E D1 01 00.
        const std::string expected =
            std::string("\xE9\x00\x00\x00\xAC\x20\x00\x00\x1E\xD1\x01\x00", 12) + Utf32("ab");
        // The split runs from 0 to 12, so an empty first or last piece is covered too. Split 5
        // cuts the unit D834 in half and split 6 separates the two surrogates.
        for (size_t split = 0; split <= text.size(); ++split)
        {
            SCOPED_TRACE(split);
            Reset();
            EXPECT_EQ((std::vector<std::string>{ "", "" }),
                      RunPieces({ Bytes(text.substr(0, split)), Bytes(text.substr(split)) }));
            std::string joined;
            for (const std::string& part : PushedValues())
            {
                // The parts are joined before comparing, because the number of pushes may change
                // with the split.
                joined += part;
            }
            EXPECT_EQ(Hex(expected), Hex(joined));
        }

        // A character left incomplete at the very end meets the converter's
        // rule, as in a value sent in one piece.
        Reset();
        // The first six bytes end with the high surrogate D834 and lack its partner.
        const std::vector<std::string> whole = RunPieces({ Bytes(text.substr(0, 6)) });
        const std::vector<std::string> wholeValues = PushedValues();
        Reset();
        std::vector<std::string> split = RunPieces({ Bytes(text.substr(0, 5)), Bytes(text.substr(5, 1)) });
        // The split run has one more entry, the accepted first piece. Without it both lists begin
        // with the piece that completes the six bytes and can be compared entry by entry.
        split.erase(split.begin());
        EXPECT_EQ(whole, split);
        EXPECT_EQ(wholeValues, PushedValues());
    }

    TEST_F(PieceTest, LongPiecesGoOutInChunks)
    {
        {
            SCOPED_TRACE("copy");
            // A column size of 0 is set explicitly, so that the length of the value does not end
            // the run before the chunks can be seen.
            Bind(COPY, 0);
            RunPieces({ Bytes(std::string(150000, 'x')) });
            std::vector<size_t> sizes;
            for (const std::string& part : PushedValues())
            {
                sizes.push_back(part.size());
            }
            // 65532 + 65532 + 18936 = 150000. Two full chunks and the rest go out, although the
            // application sent a single piece.
            EXPECT_EQ((std::vector<size_t>{ 65532, 65532, 18936 }), sizes);
        }
        struct Case
        {
            const char* m_name;
            PieceMode m_mode;
            std::string m_piece;
            size_t m_total;
        };
        // Four bytes for each character in UTF-32: 100,000 characters give 400,000 bytes, which
        // takes at least seven parts of up to 65,532 bytes; three characters give 12.
        const Case cases[] = {
            { "transcoding", TRANSCODE, Utf16(std::string(100000, 'a')), 400000 },
            { "transcoding in small pieces", TRANSCODE, Utf16(std::string(3, 'a')), 12 },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            Bind(c.m_mode, 0);
            EXPECT_EQ(std::vector<std::string>{ "" }, RunPieces({ Bytes(c.m_piece) }));
            size_t total = 0;
            for (const std::string& part : PushedValues())
            {
                EXPECT_LE(part.size(), 65532u);
                total += part.size();
            }
            EXPECT_EQ(c.m_total, total);
        }
    }

    TEST_F(PieceTest, ModeFollowsTheEncodings)
    {
        struct Case
        {
            const char* m_name;
            vireo_int16 m_appEncoding;
            // Tells copying from transcoding by the number of pushes: the two pieces sent arrive
            // as two parts or as one.
            size_t m_parts;
        };
        // Copied pieces go out as they come; transcoded ones when the value
        // ends.
        const Case cases[] = {
            { "US-ASCII into UTF-8 is copied", Support::ENC_US_ASCII, 2 },
            { "UTF-8 into UTF-8 is copied", Support::ENC_UTF8, 2 },
            { "latin1 into UTF-8 is transcoded", Support::ENC_LATIN1, 1 },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            // Set on the new connection before the parameter is bound, since SetUp has just put it
            // back to UTF-8.
            m_recordingConnection->SetProperty(RUR::RUR_CONN_APP_CHAR_ENCODING,
                                               Support::AttributeData::MakeNewInt16AttributeData(c.m_appEncoding));
            Bind(COPY);
            EXPECT_EQ((std::vector<std::string>{ "", "" }), RunPieces({ Bytes("ab"), Nts("cd") }));
            EXPECT_EQ(c.m_parts, PushedValues().size());
            std::string joined;
            for (const std::string& part : PushedValues())
            {
                joined += part;
            }
            // The text is the same on each path; just the way it is cut differs.
            EXPECT_EQ("abcd", joined);
        }
    }

    // Application C types bound as such, through the tree's C-to-SQL
    // converters instead of the copying stand-in.
    class ConvertedPieceTest : public PieceTest
    {
    protected:
        void SetUp() override
        {
            PieceTest::SetUp();
            // Comes after the base SetUp, because each SetUp makes a new connection whose factory
            // has copying switched on.
            m_recordingConnection->m_copying.m_copies = false;
        }

        // Does not set m_transcoded, so Delivered() would keep transcoded parts apart; tests of
        // pushed text use Joined() or PushedValues() instead.
        void BindC(SQLSMALLINT in_cType, SQLSMALLINT in_sqlType, SQLULEN in_columnSize)
        {
            BindParam(1, SQL_PARAM_INPUT, in_cType, in_sqlType, in_columnSize, m_buffer, 8, &m_length);
            m_script.m_numParams = 1;
            // Only text and binary parameters are pushed.
            m_collected = (SQL_INTEGER == in_sqlType);
        }

        void SetSqlEncoding(Support::EncodingType in_encoding)
        {
            // Record 1 has to exist, so this is called after the parameter is bound.
            IPD().FindRecord(1)->GetMetadata().SetEncoding(in_encoding);
        }

        bool Converts(SQLSMALLINT in_cType, SQLSMALLINT in_sqlType)
        {
            // Asks the connection's own conversion tables, so a test can stop with a clear failure
            // when a pair of types has no converter.
            return m_recordingConnection->GetTypeConversionInfo()->CanConvertCToSql(in_cType, in_sqlType);
        }

        std::string Joined() const
        {
            std::string joined;
            for (const std::string& part : PushedValues())
            {
                joined += part;
            }
            return joined;
        }

        // in_value bound whole, not at execution: the state the execution
        // raised, "" when the value went to the data store.
        std::string RunWhole(SQLSMALLINT in_cType, SQLSMALLINT in_sqlType, SQLULEN in_columnSize,
                             Support::EncodingType in_sqlEncoding, std::string in_value)
        {
            SQLLEN length = static_cast<SQLLEN>(in_value.size());
            // The same variable is the buffer length and the length read at execution. It is a
            // plain byte count, so nothing is asked for and Execute runs through.
            BindParam(1, SQL_PARAM_INPUT, in_cType, in_sqlType, in_columnSize, &in_value[0], length, &length);
            SetSqlEncoding(in_sqlEncoding);
            m_script.m_numParams = 1;
            std::unique_ptr<QueryExecutor> executor = Prepare();
            executor->ResetAndCheckExecuteErrors();
            SQLRETURN code = SQL_ERROR;
            const Raised raised = Raise([&] { code = executor->Execute(); });
            if ("nothing raised" != raised.m_state)
            {
                return raised.m_state;
            }
            // Any other code without an error is spelled out, so that SQL_SUCCESS_WITH_INFO gives
            // "code 1" and does not pass for success.
            return (SQL_SUCCESS == code) ? "" : "code " + std::to_string(code);
        }

        // The outcome of pieces: the first state raised, by a piece or by
        // the end of the value, "" for none.
        static std::string FirstState(const std::vector<std::string>& in_states)
        {
            for (const std::string& state : in_states)
            {
                if (!state.empty())
                {
                    // Cuts the four characters of "end:", so "end:22001" and a piece's own "22001"
                    // compare equal. A result can then be held against the one from RunWhole,
                    // which knows no pieces.
                    return (0 == state.find("end:")) ? state.substr(4) : state;
                }
            }
            return "";
        }
    };

    // Every byte split point of "é€𝄞ab", inside a character too, gives the
    // bytes of the text sent in one piece.
    TEST_F(ConvertedPieceTest, Utf8PiecesIntoUtf16)
    {
        // Eleven bytes, for characters of 2, 3, 4, 1 and 1. The literal is broken before "ab"
        // because a hexadecimal escape would take the letter a as another digit.
        const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E" "ab";
        // The explicit length is needed because the bytes contain zeros, at which a plain literal
        // would end.
        const std::string utf16("\xE9\x00\xAC\x20\x34\xD8\x1E\xDD" "a\x00" "b\x00", 12);
        for (size_t split = 0; split <= text.size(); ++split)
        {
            SCOPED_TRACE(split);
            TearDown();
            SetUp();
            // Six UTF-16 code units, the surrogate pair counting two.
            BindC(SQL_C_CHAR, SQL_WVARCHAR, 6);
            SetSqlEncoding(Support::ENC_UTF16_LE);
            SQLRETURN code = SQL_ERROR;
            EXPECT_EQ((std::vector<std::string>{ "", "" }),
                      RunPieces({ Bytes(text.substr(0, split)), Nts(text.substr(split)) }, &code));
            EXPECT_EQ(SQL_SUCCESS, code);
            EXPECT_EQ(Hex(utf16), Hex(Joined()));
        }
    }

    // SQL_C_BINARY into a binary or character parameter is a byte copy: each
    // piece goes out as it came, zero bytes included, and SQL_NTS stops at
    // the first zero byte.
    TEST_F(ConvertedPieceTest, BinaryIsCopied)
    {
        struct Case
        {
            const char* m_name;
            SQLSMALLINT m_sqlType;
            std::vector<Piece> m_pieces;
            std::vector<std::string> m_states;
            std::vector<std::string> m_delivered;
        };
        const std::string zeroes("\x00\x01\x00", 3);
        // The column size is 4. Three zero-laden bytes and FF fill it exactly; "abc" and "de" make
        // five, and the refused piece is again delivered first. For SQL_NTS the length is found by
        // the first zero byte, so of "a\0b\0" just "a" goes out.
        const std::vector<Case> cases = {
            { "into VARBINARY", SQL_VARBINARY, { Bytes(zeroes), Bytes("\xFF") }, { "", "" },
              { zeroes, "\xFF" } },
            { "into VARCHAR", SQL_VARCHAR, { Bytes(zeroes), Piece{ std::string("a\0b\0", 4), SQL_NTS, false } },
              { "", "" }, { zeroes, "a" } },
            { "into WVARCHAR, unchanged", SQL_WVARCHAR, { Bytes("abc") }, { "" }, { "abc" } },
            { "past the column size", SQL_VARBINARY, { Bytes("abc"), Bytes("de") }, { "", "22001" },
              { "abc", "de" } },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            // The application type is binary throughout, so the column's character encoding plays
            // no part: "abc" enters the wide column as three bytes.
            BindC(SQL_C_BINARY, c.m_sqlType, 4);
            EXPECT_EQ(c.m_states, RunPieces(c.m_pieces));
            EXPECT_EQ(c.m_delivered, PushedValues());
        }
    }

    // Collected parameters go through their converter once per row; a
    // second piece of the row is refused.
    TEST_F(ConvertedPieceTest, CollectedValuesAreConverted)
    {
        struct Case
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            std::vector<Piece> m_pieces;
            std::vector<std::string> m_states;
            vireo_int32 m_value;
        };
        // In the last case "-4" is converted to the number -4 as soon as it arrives. The "2" is
        // refused with HY019 and leaves that value in place, so the data store does not get -42.
        const std::vector<Case> cases = {
            { "SQL_C_SLONG", SQL_C_SLONG, { Bytes(Int32Bytes(-42)) }, { "" }, -42 },
            { "SQL_C_CHAR", SQL_C_CHAR, { Nts("-42") }, { "" }, -42 },
            { "SQL_C_CHAR in two pieces", SQL_C_CHAR, { Bytes("-4"), Bytes("2") }, { "", "HY019" }, -4 },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            // Separates a missing converter from a wrong conversion.
            ASSERT_TRUE(Converts(c.m_cType, SQL_INTEGER));
            BindC(c.m_cType, SQL_INTEGER, 0);
            EXPECT_EQ(c.m_states, RunPieces(c.m_pieces));
            // The text has become the four bytes of an integer by the time the data store reads
            // it.
            EXPECT_EQ((std::vector<std::string>{ Int32Bytes(c.m_value) }), Delivered());
        }
    }

    // Hexadecimal text into a binary parameter, converted in parts of whole
    // digit pairs: a split after an odd digit gives the bytes of the whole
    // text, and a long text goes out in parts within the chunk size.
    TEST_F(ConvertedPieceTest, HexadecimalTextIntoBinary)
    {
        ASSERT_TRUE(Converts(SQL_C_CHAR, SQL_VARBINARY));
        const std::string text = "0A1B2C3D";
        // At split 3 the pieces are "0A1" and "B2C3D": the 1 cannot be converted until the B
        // arrives, and it must be neither dropped nor padded.
        for (size_t split = 0; split <= text.size(); ++split)
        {
            SCOPED_TRACE(split);
            TearDown();
            SetUp();
            BindC(SQL_C_CHAR, SQL_VARBINARY, 4);
            EXPECT_EQ((std::vector<std::string>{ "", "" }),
                      RunPieces({ Bytes(text.substr(0, split)), Bytes(text.substr(split)) }));
            // The bytes printed as hexadecimal are the input text again, which makes a lost or
            // shifted digit easy to see.
            EXPECT_EQ("0A1B2C3D", Hex(Joined()));
        }
        {
            // An odd number of digits in all meets the converter's own rule,
            // as in one piece.
            SCOPED_TRACE("0A1B2 then C3");
            TearDown();
            SetUp();
            BindC(SQL_C_CHAR, SQL_VARBINARY, 4);
            // Seven digits in one piece give the outcome to compare with, whatever rule the
            // converter applies to the last digit.
            const std::vector<std::string> whole = RunPieces({ Bytes("0A1B2C3") });
            const std::string wholeBytes = Joined();
            TearDown();
            SetUp();
            BindC(SQL_C_CHAR, SQL_VARBINARY, 4);
            std::vector<std::string> split = RunPieces({ Bytes("0A1B2"), Nts("C3") });
            // Five digits are odd as well, but more may follow, so the first piece has to be taken
            // without an error.
            EXPECT_EQ("", split.front());
            // Removes the accepted first piece, leaving the entries that match those of the single
            // piece.
            split.erase(split.begin());
            EXPECT_EQ(whole, split);
            EXPECT_EQ(Hex(wholeBytes), Hex(Joined()));
        }
        {
            SCOPED_TRACE("300,000 digits");
            TearDown();
            SetUp();
            // The column is exactly as wide as the value: 300,000 digits are 150,000 bytes.
            BindC(SQL_C_CHAR, SQL_VARBINARY, 150000);
            std::string digits;
            for (size_t i = 0; i < 150000; ++i)
            {
                static const char* const HEX = "0123456789ABCDEF";
                // Two digits for the low byte of i, the high half first: i = 300 is 12C in
                // hexadecimal and gives "2C". The bytes run through all values, so a chunk out of
                // place changes the result.
                digits += HEX[(i >> 4) & 0xF];
                digits += HEX[i & 0xF];
            }
            EXPECT_EQ(std::vector<std::string>{ "" }, RunPieces({ Bytes(digits) }));
            for (const std::string& part : PushedValues())
            {
                // Measured in converted bytes and not in digits, so the value needs at least three
                // parts.
                EXPECT_LE(part.size(), 65532u);
            }
            EXPECT_EQ(digits, Hex(Joined()));
        }
    }

    // A character parameter's column size counts characters: sent at
    // execution, its text may take the bytes the same value bound whole may
    // (each character at its widest in the column's encoding), no fewer;
    // whole and in pieces, narrow (copied) and wide (transcoded), the same
    // value is taken or refused alike.
    TEST_F(ConvertedPieceTest, TextInPiecesIsMeasuredAsTheWholeValueIs)
    {
        // Six bytes of UTF-8 for three characters, more bytes than the column size of 3 but within
        // its limit of 12.
        const std::string e3 = "\xC3\xA9\xC3\xA9\xC3\xA9";
        const std::string e3Wide("\xE9\x00\xE9\x00\xE9\x00", 6);
        // "é中😀", 9 bytes of UTF-8 and 8 of UTF-16, 2,000 times: 6,000
        // characters.
        const std::string mix = Repeat("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", 2000);
        const std::string mixWide = Repeat(std::string("\xE9\x00\x2D\x4E\x3D\xD8\x00\xDE", 8), 2000);
        const std::string grinWide("\x3D\xD8\x00\xDE", 4);
        struct Case
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            Support::EncodingType m_sqlEncoding;
            SQLULEN m_columnSize;
            std::string m_value;
            // Bytes in each piece. The odd sizes 5 and 1001 and the size 1000 do not follow the
            // characters, so pieces also end inside a character or a code unit.
            size_t m_piece;
            const char* m_state;
        };
        // The limit is the column size times four bytes. VARCHAR(3) takes 12 bytes and refuses 13.
        // The mixed text needs 18,000 bytes of UTF-8, while LONGVARCHAR(4499) allows 17,996, so it
        // just fails. In UTF-16 a surrogate pair is one character of four bytes and fits into
        // WVARCHAR(1); the letter after it makes six.
        const Case cases[] = {
            { "'ééé' into LONGVARCHAR(3)", SQL_C_CHAR, SQL_LONGVARCHAR, Support::ENC_UTF8, 3, e3, 2, "" },
            { "6,000 characters into LONGVARCHAR(6000)", SQL_C_CHAR, SQL_LONGVARCHAR, Support::ENC_UTF8, 6000, mix,
              1000, "" },
            { "12 bytes into VARCHAR(3)", SQL_C_CHAR, SQL_VARCHAR, Support::ENC_UTF8, 3, std::string(12, 'a'), 5,
              "" },
            { "13 bytes into VARCHAR(3)", SQL_C_CHAR, SQL_VARCHAR, Support::ENC_UTF8, 3, std::string(13, 'a'), 5,
              "22001" },
            { "wide 'ééé' into LONGVARCHAR(3)", SQL_C_WCHAR, SQL_LONGVARCHAR, Support::ENC_UTF8, 3, e3Wide, 2, "" },
            { "wide, 6,000 characters into LONGVARCHAR(6000)", SQL_C_WCHAR, SQL_LONGVARCHAR, Support::ENC_UTF8, 6000,
              mixWide, 1001, "" },
            { "wide, 6,000 characters into LONGVARCHAR(4499)", SQL_C_WCHAR, SQL_LONGVARCHAR, Support::ENC_UTF8,
              4499, mixWide, 1001, "22001" },
            { "a surrogate pair into UTF-16 WVARCHAR(1)", SQL_C_WCHAR, SQL_WVARCHAR, Support::ENC_UTF16_LE, 1,
              grinWide, 2, "" },
            { "a pair and a letter into UTF-16 WVARCHAR(1)", SQL_C_WCHAR, SQL_WVARCHAR, Support::ENC_UTF16_LE, 1,
              grinWide + std::string("a\x00", 2), 2, "22001" },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            // The whole value runs on a statement of its own, so neither its binding nor its
            // encoding reaches the run in pieces.
            const std::string whole = RunWhole(c.m_cType, c.m_sqlType, c.m_columnSize, c.m_sqlEncoding, c.m_value);
            EXPECT_EQ(c.m_state, whole) << "bound whole";
            TearDown();
            SetUp();
            BindC(c.m_cType, c.m_sqlType, c.m_columnSize);
            SetSqlEncoding(c.m_sqlEncoding);
            std::vector<Piece> pieces;
            // The last piece holds what is left: 13 bytes in steps of 5 give 5, 5 and 3.
            for (size_t at = 0; at < c.m_value.size(); at += c.m_piece)
            {
                pieces.push_back(Bytes(c.m_value.substr(at, c.m_piece)));
            }
            // The refusal may come from any piece or from the end of the value; just the first
            // state counts, as the whole value has no more than one.
            EXPECT_EQ(c.m_state, FirstState(RunPieces(pieces))) << "in pieces";
        }
    }

    // A value sent at execution is the concatenation of its pieces: a NUL
    // counted at the end of a piece is the value's terminator only when no
    // more data follows; otherwise it is a NUL of the value, delivered where
    // it stood (and refused downstream, as in one piece). Narrow text is
    // copied, wide text transcoded, hexadecimal digits converted.
    TEST_F(ConvertedPieceTest, ACountedNulEndsOnlyTheWholeValue)
    {
        const std::string nul(1, '\0');
        // One zero code unit of UTF-16, two bytes wide.
        const std::string wideNul(2, '\0');
        struct Case
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            std::vector<Piece> m_pieces;
            // The bytes delivered, in hexadecimal, or the state raised.
            std::string m_outcome;
        };
        // A trailing NUL is held back until it is known whether data follows. In "ab" NUL, NUL the
        // first one turns into data and the second ends the value, giving 616200. An empty piece
        // is no data and leaves the decision open. In the split-unit case the bytes 61 00 62, 00
        // 00 00 and 63 00 join to a, b, NUL, c. Among digits a NUL inside the value is not a
        // digit, hence 22018.
        const std::vector<Case> cases = {
            { "a NUL, then more", SQL_C_CHAR, SQL_VARCHAR, { Bytes("ab" + nul), Bytes("cd") }, "6162006364" },
            { "a NUL at the end", SQL_C_CHAR, SQL_VARCHAR, { Bytes("ab"), Bytes("cd" + nul) }, "61626364" },
            { "a NUL, then an empty piece", SQL_C_CHAR, SQL_LONGVARCHAR, { Bytes("ab" + nul), Bytes("") },
              "6162" },
            { "a NUL, an empty piece, then more", SQL_C_CHAR, SQL_VARCHAR, { Bytes("ab" + nul), Bytes(""), Bytes("cd") },
              "6162006364" },
            { "a NUL, then a NUL", SQL_C_CHAR, SQL_VARCHAR, { Bytes("ab" + nul), Bytes(nul) }, "616200" },
            { "a NUL, then terminated text", SQL_C_CHAR, SQL_VARCHAR, { Bytes("ab" + nul), Nts("cd") },
              "6162006364" },
            { "a NUL alone, then more", SQL_C_CHAR, SQL_VARCHAR, { Bytes(nul), Bytes("ab") }, "006162" },
            { "wide, a NUL, then more", SQL_C_WCHAR, SQL_VARCHAR, { Bytes(Utf16("ab") + wideNul), Bytes(Utf16("cd")) },
              "6162006364" },
            { "wide, a NUL, an empty piece, then more", SQL_C_WCHAR, SQL_VARCHAR,
              { Bytes(Utf16("ab") + wideNul), Bytes(""), Bytes(Utf16("cd")) }, "6162006364" },
            { "wide, a NUL at the end", SQL_C_WCHAR, SQL_VARCHAR, { Bytes(Utf16("ab")), Bytes(Utf16("cd") + wideNul) },
              "61626364" },
            { "wide, a NUL after a split unit", SQL_C_WCHAR, SQL_VARCHAR,
              { Bytes(std::string("a\0b", 3)), Bytes(std::string(3, '\0')), Bytes(Utf16("c")) }, "61620063" },
            { "digits, a NUL, then more", SQL_C_CHAR, SQL_VARBINARY, { Bytes("0A" + nul), Bytes("1B") }, "22018" },
            { "digits, a NUL, an empty piece, then more", SQL_C_CHAR, SQL_VARBINARY,
              { Bytes("0A" + nul), Bytes(""), Bytes("1B") }, "22018" },
            { "digits, a NUL at the end", SQL_C_CHAR, SQL_VARBINARY, { Bytes("0A"), Bytes("1B" + nul) }, "0A1B" },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            std::string concatenated;
            for (const Piece& piece : c.m_pieces)
            {
                // Terminated text counts up to its first zero byte, without the four that Nts
                // adds. Counted pieces go in whole, their zeros included.
                concatenated += (SQL_NTS == piece.m_length) ? std::string(piece.m_bytes.c_str()) : piece.m_bytes;
            }
            // The same outcome is expected from the pieces and from their concatenation, which is
            // the rule under test stated directly.
            for (const std::vector<Piece>& pieces : { c.m_pieces, std::vector<Piece>{ Bytes(concatenated) } })
            {
                // All cases have at least two pieces, so a single one marks the joined run.
                SCOPED_TRACE((1 == pieces.size()) ? "in one piece" : "in pieces");
                TearDown();
                SetUp();
                BindC(c.m_cType, c.m_sqlType, 100);
                const std::string state = FirstState(RunPieces(pieces));
                // Bytes are compared only if nothing was raised, since a refused value may already
                // have delivered a part.
                EXPECT_EQ(c.m_outcome, state.empty() ? Hex(Joined()) : state);
            }
        }
    }
}

// Two connections of the engine test driver on one table, each on a thread
// of its own, through unixODBC: one inserts rows one statement at a time
// while the other reads aggregates over them and inserts rows of its own.
// Each sees the other's finished rows, in the order they were inserted, and
// never a row half written.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "EngineDriverTest.h"

namespace
{
    constexpr std::int32_t WRITER_ROWS = 3000;
    // The reader inserts one row of its own after this many reads.
    constexpr std::int32_t READS_PER_OWN_ROW = 4;
    // Reads after the writer is done, and at most in all: the loop ends
    // even if the writer never does.
    constexpr std::int32_t MAX_READS = 200000;

    class EngineConcurrentTableTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        void SetUp() override
        {
            EngineDriverTest::SetUp();
            Run("CREATE TABLE conc_t (i INTEGER, s VARCHAR(20))");
        }

        void TearDown() override
        {
            Run("DROP TABLE conc_t");
            EngineDriverTest::TearDown();
        }

        // A second connection with one statement; false when either fails.
        bool ConnectSecond(SQLHDBC& out_dbc, SQLHSTMT& out_stmt)
        {
            const std::string text = "DRIVER={VireoEngineTestDriver};";
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &out_dbc)) ||
                !SQL_SUCCEEDED(SQLDriverConnect(out_dbc, nullptr,
                                                reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())), SQL_NTS,
                                                nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
            {
                return false;
            }
            return SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, out_dbc, &out_stmt));
        }
    };

    // The statement's first diagnostic message.
    std::string MessageOf(SQLHSTMT in_stmt)
    {
        SQLCHAR state[6] = {};
        SQLCHAR message[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(SQL_HANDLE_STMT, in_stmt, 1, state, &native, message, sizeof(message), &length);
        return std::string(reinterpret_cast<const char*>(state)) + " " + reinterpret_cast<const char*>(message);
    }

    // One INSERT of (in_i, "s<in_i>") on a statement prepared with two
    // bound parameters; the failure's text, or "".
    struct RowInserter
    {
        explicit RowInserter(SQLHSTMT in_stmt) : m_stmt(in_stmt)
        {
            const char* sql = "INSERT INTO conc_t (i, s) VALUES (?, ?)";
            m_prepared = SQL_SUCCEEDED(SQLPrepare(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS)) &&
                         SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                        &m_i, 0, nullptr)) &&
                         SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0,
                                                        m_text, sizeof(m_text), &m_textLength));
        }

        std::string Insert(std::int32_t in_i)
        {
            if (!m_prepared)
            {
                return "INSERT not prepared: " + MessageOf(m_stmt);
            }
            m_i = in_i;
            const std::string text = "s" + std::to_string(in_i);
            text.copy(m_text, sizeof(m_text) - 1);
            m_textLength = static_cast<SQLLEN>(text.size());
            if (!SQL_SUCCEEDED(SQLExecute(m_stmt)))
            {
                return "INSERT " + std::to_string(in_i) + ": " + MessageOf(m_stmt);
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return "";
        }

        SQLHSTMT m_stmt;
        bool m_prepared = false;
        SQLINTEGER m_i = 0;
        char m_text[21] = {};
        SQLLEN m_textLength = 0;
    };

    // COUNT(*), COUNT(s), SUM(i) and MIN(LENGTH(s)) of the rows the
    // condition keeps, as one text each ("NULL" for NULL); empty on failure,
    // with the failure in out_error.
    std::vector<std::string> Aggregates(SQLHSTMT in_stmt, const std::string& in_condition, std::string& out_error)
    {
        const std::string sql = "SELECT COUNT(*), COUNT(s), SUM(i), MIN(LENGTH(s)) FROM conc_t WHERE " + in_condition;
        std::vector<std::string> cells;
        if (!SQL_SUCCEEDED(SQLExecDirect(in_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS)) ||
            !SQL_SUCCEEDED(SQLFetch(in_stmt)))
        {
            out_error = sql + ": " + MessageOf(in_stmt);
            SQLFreeStmt(in_stmt, SQL_CLOSE);
            return cells;
        }
        for (SQLUSMALLINT column = 1; column <= 4; ++column)
        {
            char value[64] = {};
            SQLLEN indicator = 0;
            if (!SQL_SUCCEEDED(SQLGetData(in_stmt, column, SQL_C_CHAR, value, sizeof(value), &indicator)))
            {
                out_error = sql + ": " + MessageOf(in_stmt);
                cells.clear();
                break;
            }
            cells.push_back((SQL_NULL_DATA == indicator) ? std::string("NULL") : std::string(value));
        }
        SQLFreeStmt(in_stmt, SQL_CLOSE);
        return cells;
    }

    // Rows whose i are 0 .. count - 1 (or -1 .. -count) hold them all, each
    // with its s: whatever the count, the sum and the shortest s follow
    // from it. The failure, or "".
    std::string CheckPrefix(const std::vector<std::string>& in_cells, bool in_negative, std::int64_t& out_count)
    {
        out_count = std::atoll(in_cells[0].c_str());
        const std::int64_t sum = (in_negative ? -1 : 1) * (in_negative ? out_count * (out_count + 1) / 2
                                                                       : out_count * (out_count - 1) / 2);
        const std::string shortest = (0 == out_count) ? "NULL" : (in_negative ? "3" : "2");
        const std::string sumText = (0 == out_count) ? "NULL" : std::to_string(sum);
        if ((in_cells[1] != in_cells[0]) || (std::atof(in_cells[2].c_str()) != static_cast<double>(sum)) ||
            ((0 == out_count) != (in_cells[2] == "NULL")) || (in_cells[3] != shortest))
        {
            return "rows " + in_cells[0] + "|" + in_cells[1] + "|" + in_cells[2] + "|" + in_cells[3] + ", expected " +
                   in_cells[0] + "|" + in_cells[0] + "|" + sumText + "|" + shortest;
        }
        return "";
    }
}

// The writer inserts i = 0 .. 2999 one statement each and every 100 rows
// counts the reader's rows (i < 0); the reader reads the writer's rows (i >=
// 0) until the writer is done and inserts a row of its own (i = -1, -2, ...)
// after every few reads. Every read sees a prefix of the other's rows, at
// least as long as the last, with every s written, and its own rows all.
TEST_F(EngineConcurrentTableTest, ReadersAndWritersOnTwoConnectionsSeeEachOthersFinishedRows)
{
    SQLHDBC readerDbc = SQL_NULL_HDBC;
    SQLHSTMT readerStmt = SQL_NULL_HSTMT;
    SQLHSTMT readerInsertStmt = SQL_NULL_HSTMT;
    ASSERT_TRUE(ConnectSecond(readerDbc, readerStmt));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, readerDbc, &readerInsertStmt)));
    SQLHSTMT writerCountStmt = NewStatement();

    std::atomic<bool> writerDone{ false };
    std::string writerFailure;
    std::string readerFailure;
    std::int64_t readerRows = 0;
    std::int32_t reads = 0;
    std::thread writer([&] {
        RowInserter inserter(m_stmt);
        std::int64_t seen = 0;
        for (std::int32_t i = 0; (i < WRITER_ROWS) && writerFailure.empty(); ++i)
        {
            writerFailure = inserter.Insert(i);
            if (writerFailure.empty() && (0 == (i % 100)))
            {
                const std::vector<std::string> cells = Aggregates(writerCountStmt, "i < 0", writerFailure);
                std::int64_t count = 0;
                if (writerFailure.empty())
                {
                    writerFailure = CheckPrefix(cells, true, count);
                }
                if (writerFailure.empty() && (count < seen))
                {
                    writerFailure = "the reader's rows went from " + std::to_string(seen) + " to " + cells[0];
                }
                seen = count;
            }
        }
        writerDone = true;
    });
    std::thread reader([&] {
        RowInserter inserter(readerInsertStmt);
        std::int64_t seen = 0;
        bool last = false;
        while (readerFailure.empty() && (reads < MAX_READS))
        {
            last = writerDone.load();
            const std::vector<std::string> cells = Aggregates(readerStmt, "i >= 0", readerFailure);
            ++reads;
            std::int64_t count = 0;
            if (readerFailure.empty())
            {
                readerFailure = CheckPrefix(cells, false, count);
            }
            if (readerFailure.empty() && (count < seen))
            {
                readerFailure = "the writer's rows went from " + std::to_string(seen) + " to " + cells[0];
            }
            seen = count;
            if (readerFailure.empty() && (0 == (reads % READS_PER_OWN_ROW)))
            {
                readerFailure = inserter.Insert(static_cast<std::int32_t>(-(readerRows + 1)));
                readerRows += readerFailure.empty() ? 1 : 0;
                std::int64_t own = 0;
                const std::vector<std::string> mine = Aggregates(readerStmt, "i < 0", readerFailure);
                if (readerFailure.empty())
                {
                    readerFailure = CheckPrefix(mine, true, own);
                }
                if (readerFailure.empty() && (own != readerRows))
                {
                    readerFailure = "the reader sees " + mine[0] + " of its " + std::to_string(readerRows) + " rows";
                }
            }
            if (last)
            {
                if (readerFailure.empty() && (WRITER_ROWS != count))
                {
                    readerFailure = "after the writer: " + cells[0] + " of its rows";
                }
                break;
            }
        }
    });
    writer.join();
    reader.join();
    EXPECT_EQ("", writerFailure);
    EXPECT_EQ("", readerFailure);
    EXPECT_LT(1, reads) << "the reader read while the writer wrote";
    EXPECT_EQ(std::to_string(WRITER_ROWS + readerRows), Rows("SELECT COUNT(*) FROM conc_t"));

    SQLFreeHandle(SQL_HANDLE_STMT, writerCountStmt);
    SQLFreeHandle(SQL_HANDLE_STMT, readerInsertStmt);
    SQLFreeHandle(SQL_HANDLE_STMT, readerStmt);
    EXPECT_TRUE(SQL_SUCCEEDED(SQLDisconnect(readerDbc)));
    SQLFreeHandle(SQL_HANDLE_DBC, readerDbc);
}

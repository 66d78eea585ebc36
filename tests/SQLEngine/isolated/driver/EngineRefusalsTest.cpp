// What the engine refuses reaches the application through unixODBC as one
// diagnostic record with the engine's SQLSTATE and the native code and text
// of the message files; the statement handle then runs the next statement.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "EngineDriverTest.h"
#include "EngineMessageFiles.h"

namespace
{
    using EngineDriverTests::DiagRecord;

    struct RefusalCase
    {
        const char* m_sql;
        const char* m_state;
        const char* m_key;
        // The leading parameters of the text; the rest may be anything.
        std::vector<std::string> m_params;
    };

    class EngineRefusalsTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        void SetUp() override
        {
            EngineDriverTest::SetUp();
            Run("CREATE TABLE refusal_t (a INTEGER, b INTEGER)");
            Run("INSERT INTO refusal_t VALUES (1, 2)");
            Run("INSERT INTO refusal_t VALUES (3, 4)");
        }

        void TearDown() override
        {
            Run("DROP TABLE refusal_t");
            EngineDriverTest::TearDown();
        }

        void ExpectRefusal(const RefusalCase& in_case)
        {
            SCOPED_TRACE(in_case.m_sql);
            const EngineDriverTests::MessageEntry entry = EngineDriverTests::MessageOf(in_case.m_key);
            const std::string& text = entry.m_text;
            ASSERT_NE("", text) << in_case.m_key << " has no text in the message files";
            EXPECT_EQ(SQL_ERROR, ExecDirect(m_stmt, in_case.m_sql));
            const std::vector<DiagRecord> records = Records(SQL_HANDLE_STMT, m_stmt);
            ASSERT_EQ(1u, records.size());
            EXPECT_EQ(in_case.m_state, records[0].m_state);
            EXPECT_EQ(entry.m_nativeCode, records[0].m_native);
            EXPECT_TRUE(std::regex_match(records[0].m_message,
                                         EngineDriverTests::MessagePattern(in_case.m_key, in_case.m_params)))
                << records[0].m_message << "\n  is not the text of " << in_case.m_key << ": " << text;
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            EXPECT_EQ("1", Rows("SELECT 1"));
        }
    };

    TEST_F(EngineRefusalsTest, EachRefusalIsOneRecordAndTheStatementRunsOn)
    {
        const RefusalCase cases[] = {
            { "SELECT a FROM refusal_t EXCEPT SELECT b FROM refusal_t", "HY000", "InvalidOperation",
              { "MaterializeExcept", "Executor/Materializer/ETVireoMaterializer" } },
            { "SELECT a FROM refusal_t WHERE (a, b) = (1, 2)", "42000", "RowConstructorNotSupported", {} },
            { "SELECT CAST(a AS VARCHAR(10) FORMAT 'x') FROM refusal_t", "42000", "CastFormatNotSupported", {} },
            // A scale above the precision, a fraction above 9 digits.
            { "SELECT CAST(a AS DECIMAL(10,12)) FROM refusal_t", "22003", "MaxPrecisionExceeded", { "12", "10" } },
            { "SELECT CONVERT(a, SQL_NUMERIC(5, 6)) FROM refusal_t", "22003", "MaxPrecisionExceeded", { "6", "5" } },
            { "SELECT CAST('10:00:00' AS TIME(10)) FROM refusal_t", "22003", "MaxPrecisionExceeded", { "10", "9" } },
        };
        for (const RefusalCase& one : cases)
        {
            ExpectRefusal(one);
        }
    }

    // The driver offers MEDIAN as an aggregate of its data store, which the
    // default materializer cannot build.
    TEST_F(EngineRefusalsTest, DataStoreAggregateIsRefusedByName)
    {
        ExpectRefusal({ "SELECT MEDIAN(a) FROM refusal_t", "42000", "CustomSetFnNotSupported", { "MEDIAN" } });
    }

    // Run under "MemoryManagerMemoryLimit" 1 alone (tests/isolated.cmake):
    // one GROUP BY runs there, but every hash table takes a first block of
    // the limit while the statement runs, and sixteen at once pass it.
    TEST_F(EngineRefusalsTest, GroupByWithoutRoomForItsHashTableIsRefused)
    {
        std::string sql = "SELECT COUNT(*) FROM refusal_t WHERE a IN (SELECT a FROM refusal_t GROUP BY a)";
        for (int i = 1; i < 16; ++i)
        {
            const std::string plus = " + " + std::to_string(i);
            sql += " AND a" + plus + " IN (SELECT a" + plus + " FROM refusal_t GROUP BY a)";
        }
        ExpectRefusal({ sql.c_str(), "HY001", "HashAggInsufficientMemory", {} });
    }

    // Run under "MemoryManagerMemoryLimit" 1 and 2 (tests/isolated.cmake):
    // a hash table's first block, for a character key and the greatest
    // value it keeps beside it too, fits the smallest limits.
    TEST_F(EngineRefusalsTest, FewGroupsRunAtTheSmallestMemoryLimits)
    {
        Run("CREATE TABLE few_groups (t VARCHAR(20), i INTEGER)");
        Run("INSERT INTO few_groups VALUES ('b', 1), ('a', 2), ('b', 3)");
        const struct
        {
            const char* m_sql;
            const char* m_rows;
        } cases[] = {
            { "SELECT t, COUNT(*) FROM few_groups GROUP BY t ORDER BY t", "a|1,b|2" },
            { "SELECT i, COUNT(*) FROM few_groups GROUP BY i ORDER BY i", "1|1,2|1,3|1" },
            { "SELECT MOD(i, 2), MAX(t), MIN(t) FROM few_groups GROUP BY MOD(i, 2) ORDER BY 1", "0|a|a,1|b|b" },
            { "SELECT DISTINCT t FROM few_groups ORDER BY t", "a,b" },
        };
        for (const auto& one : cases)
        {
            SCOPED_TRACE(one.m_sql);
            EXPECT_EQ(one.m_rows, Rows(one.m_sql));
        }
        Run("DROP TABLE few_groups");
    }

    // Errors of a row, met while the row is read: one record, and the
    // statement runs on.
    TEST_F(EngineRefusalsTest, ArithmeticBeyondItsTypeFailsTheRowWithItsRecord)
    {
        const RefusalCase cases[] = {
            { "SELECT 1e130 + 1e-10 FROM refusal_t", "22003", "ArithmeticOverflowError", { "134", "10", "135" } },
            { "SELECT CAST(-2147483648 AS INTEGER) FROM refusal_t", "", "", {} },
            { "SELECT -CAST(-2147483648 AS INTEGER) FROM refusal_t", "22003", "NegateMinSignedIntegerError", {} },
        };
        for (const RefusalCase& one : cases)
        {
            SCOPED_TRACE(one.m_sql);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(m_stmt, one.m_sql))) << StatementDiagnostic();
            SQLRETURN rc = SQLFetch(m_stmt);
            char value[256] = {};
            SQLLEN indicator = 0;
            if (SQL_SUCCEEDED(rc))
            {
                rc = SQLGetData(m_stmt, 1, SQL_C_CHAR, value, sizeof(value), &indicator);
            }
            if ('\0' == one.m_state[0])
            {
                EXPECT_TRUE(SQL_SUCCEEDED(rc)) << StatementDiagnostic();
                EXPECT_EQ("-2147483648", std::string(value));
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                continue;
            }
            EXPECT_EQ(SQL_ERROR, rc);
            const EngineDriverTests::MessageEntry entry = EngineDriverTests::MessageOf(one.m_key);
            const std::vector<DiagRecord> records = Records(SQL_HANDLE_STMT, m_stmt);
            ASSERT_EQ(1u, records.size());
            EXPECT_EQ(one.m_state, records[0].m_state);
            EXPECT_EQ(entry.m_nativeCode, records[0].m_native);
            EXPECT_TRUE(
                std::regex_match(records[0].m_message, EngineDriverTests::MessagePattern(one.m_key, one.m_params)))
                << records[0].m_message;
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
        // The negation of an unsigned value is the signed one.
        EXPECT_EQ("-1|-2|-300,-1|-2|-300", Rows("SELECT -ABS(1), -MOD(5, 3), -ABS(300) FROM refusal_t"));
        EXPECT_EQ("1", Rows("SELECT 1"));
    }
}

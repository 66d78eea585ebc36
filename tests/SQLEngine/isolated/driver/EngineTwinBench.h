#ifndef VIREO_TESTS_ENGINETWINBENCH_H
#define VIREO_TESTS_ENGINETWINBENCH_H

// The fixture of the engine benches that time a statement beside its twin
// (the same answer written another way) and beside SQLite over the same
// rows: both sides' tables, one-row answers read as numbers, and the timing
// of a form and its twin in one run, checked against the bounds of
// EngineBenchRatio.h.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "EngineBenchRatio.h"
#include "EngineDriverTest.h"

namespace EngineDriverTests
{
    class EngineTwinBench : public EngineDriverTest
    {
    protected:
        void SetUp() override
        {
            EngineDriverTest::SetUp();
            ASSERT_EQ(SQLITE_OK, sqlite3_open(":memory:", &m_sqlite));
        }

        void TearDown() override
        {
            sqlite3_close(m_sqlite);
            EngineDriverTest::TearDown();
        }

        static double Since(std::chrono::steady_clock::time_point in_start)
        {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - in_start).count();
        }

        // The statement on the engine and on SQLite.
        void RunBoth(const std::string& in_sql)
        {
            Run(in_sql);
            char* message = nullptr;
            EXPECT_EQ(SQLITE_OK, sqlite3_exec(m_sqlite, in_sql.c_str(), nullptr, nullptr, &message))
                << in_sql << ": " << ((nullptr != message) ? message : "");
            sqlite3_free(message);
        }

        // The one row of the query on in_statement (m_stmt when none), every
        // column read as a number.
        std::vector<double> EngineRow(const std::string& in_sql, SQLHSTMT in_statement = SQL_NULL_HSTMT)
        {
            SQLHSTMT statement = (SQL_NULL_HSTMT == in_statement) ? m_stmt : in_statement;
            std::vector<double> row;
            EXPECT_TRUE(SQL_SUCCEEDED(ExecDirect(statement, in_sql)))
                << in_sql << ": " << FirstRecord(SQL_HANDLE_STMT, statement).m_message;
            SQLSMALLINT columns = 0;
            SQLNumResultCols(statement, &columns);
            EXPECT_TRUE(SQL_SUCCEEDED(SQLFetch(statement)))
                << in_sql << ": " << FirstRecord(SQL_HANDLE_STMT, statement).m_message;
            for (SQLUSMALLINT column = 1; column <= columns; ++column)
            {
                double value = 0;
                SQLLEN indicator = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_DOUBLE, &value, 0, &indicator)));
                EXPECT_NE(SQL_NULL_DATA, indicator) << in_sql;
                row.push_back(value);
            }
            EXPECT_EQ(SQL_NO_DATA, SQLFetch(statement)) << in_sql;
            SQLFreeStmt(statement, SQL_CLOSE);
            return row;
        }

        std::vector<double> SqliteRow(const std::string& in_sql)
        {
            std::vector<double> row;
            sqlite3_stmt* statement = nullptr;
            if (SQLITE_OK != sqlite3_prepare_v2(m_sqlite, in_sql.c_str(), -1, &statement, nullptr))
            {
                ADD_FAILURE() << in_sql << ": " << sqlite3_errmsg(m_sqlite);
                return row;
            }
            EXPECT_EQ(SQLITE_ROW, sqlite3_step(statement)) << in_sql << ": " << sqlite3_errmsg(m_sqlite);
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
            {
                row.push_back(sqlite3_column_double(statement, column));
            }
            sqlite3_finalize(statement);
            return row;
        }

        // Sums of averages may be added in another order.
        static void ExpectSameNumbers(const std::vector<double>& in_expected, const std::vector<double>& in_actual,
                                      const std::string& in_sql)
        {
            ASSERT_EQ(in_expected.size(), in_actual.size()) << in_sql;
            for (std::size_t i = 0; i < in_expected.size(); ++i)
            {
                EXPECT_NEAR(in_expected[i], in_actual[i], 1e-9 * std::max(1.0, std::fabs(in_expected[i])))
                    << in_sql << ", column " << (i + 1);
            }
        }

        // The wall seconds of the form's first run, and the CPU seconds of
        // the form and of its twin.
        struct Costs
        {
            double m_seconds;
            double m_cpu;
            double m_twinCpu;
        };

        // One statement timed beside a twin: its name as printed, its text
        // (for messages) and how it runs on the engine.
        struct Form
        {
            std::string m_label;
            std::string m_sql;
            std::function<std::vector<double>()> m_run;
        };

        // The forms and their one twin (what costs what each form should) on
        // the engine, and in_sqlite on SQLite, each timed. Each form gives
        // SQLite's numbers, and the twin too when in_twinAgrees, and costs at
        // most three times the twin's CPU time (EngineBenchRatio.h). Each runs
        // three times, the twin after the forms, and keeps its least CPU
        // time, so that a moment of a busy machine does not count.
        std::vector<Costs> TimedForms(const std::vector<Form>& in_forms,
                                      const std::function<std::vector<double>()>& in_twin,
                                      const std::string& in_sqlite, bool in_twinAgrees)
        {
            std::vector<Costs> costs(in_forms.size(), Costs{ 0.0, 1e9, 1e9 });
            std::vector<std::vector<double>> rows(in_forms.size());
            double twinCpu = 1e9;
            double twinSeconds = 0.0;
            std::vector<double> twinRow;
            for (int run = 0; run < 3; ++run)
            {
                for (size_t i = 0; i < in_forms.size(); ++i)
                {
                    const auto start = std::chrono::steady_clock::now();
                    costs[i].m_cpu = std::min(costs[i].m_cpu, CpuSecondsOf([&] { rows[i] = in_forms[i].m_run(); }));
                    costs[i].m_seconds = (0 == run) ? Since(start) : costs[i].m_seconds;
                }
                const auto start = std::chrono::steady_clock::now();
                twinCpu = std::min(twinCpu, CpuSecondsOf([&] { twinRow = in_twin(); }));
                twinSeconds = (0 == run) ? Since(start) : twinSeconds;
            }
            const auto start = std::chrono::steady_clock::now();
            const std::vector<double> sqliteRow = SqliteRow(in_sqlite);
            const double sqliteSeconds = Since(start);
            for (size_t i = 0; i < in_forms.size(); ++i)
            {
                costs[i].m_twinCpu = twinCpu;
                printf("%-44s %8.3f s   twin %8.3f s   CPU %5.2f times   SQLite %8.3f s   first value %.0f\n",
                       in_forms[i].m_label.c_str(), costs[i].m_seconds, twinSeconds, costs[i].m_cpu / twinCpu,
                       sqliteSeconds, rows[i].empty() ? 0.0 : rows[i][0]);
                fflush(stdout);
                ExpectSameNumbers(sqliteRow, rows[i], in_forms[i].m_sql);
                if (in_twinAgrees)
                {
                    ExpectSameNumbers(rows[i], twinRow, in_forms[i].m_sql + " (its twin)");
                }
                ExpectWithinTwinRatio(in_forms[i].m_label.c_str(), costs[i].m_cpu, twinCpu);
            }
            return costs;
        }

        // One statement beside its twin, both on m_stmt.
        Costs Timed(const char* in_label, const std::string& in_sql, const std::string& in_twin,
                    const std::string& in_sqlite, bool in_twinAgrees)
        {
            return TimedForms({ Form{ in_label, in_sql, [&] { return EngineRow(in_sql); } } },
                              [&] { return EngineRow(in_twin); }, in_sqlite, in_twinAgrees)
                .front();
        }

        // From its smaller size to its larger one, a form's cost grows at most
        // TWIN_GROWTH_BOUND times as fast as its twin's.
        static void ExpectGrowthWithinTwins(const char* in_label, const Costs& in_small, const Costs& in_large)
        {
            const double allowed = TWIN_GROWTH_BOUND * (in_small.m_cpu / in_small.m_twinCpu) * in_large.m_twinCpu;
            EXPECT_LE(in_large.m_cpu, allowed + TWIN_RATIO_SLACK_SECONDS)
                << in_label << ": " << in_large.m_cpu << " s of CPU at the larger size beside its twin's "
                << in_large.m_twinCpu << " s, where the smaller took " << in_small.m_cpu << " s beside "
                << in_small.m_twinCpu << " s";
        }

        sqlite3* m_sqlite = nullptr;
    };
}

#endif

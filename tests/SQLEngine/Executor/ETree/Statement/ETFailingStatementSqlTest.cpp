#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/Variant.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::TestSqlEngine;
using Vireo::Support::Variant;

// A statement that fails on any of its rows changes nothing: every INSERT,
// UPDATE and DELETE computes and checks all its rows' values (and its
// condition) before it writes the first. A parameter set is a statement of
// its own: a failing set keeps the sets before and after it.
namespace
{
    typedef std::vector<std::string> FailLines;

    TestColumnSpec FailColumn(const std::string& in_name, vireo_int16 in_sqlType, vireo_uint64 in_length = 10,
                              vireo_int16 in_precision = -1, vireo_int16 in_scale = -1)
    {
        TestColumnSpec spec = TypedColumn(in_name, in_sqlType);
        spec.m_length = in_length;
        spec.m_precision = in_precision;
        spec.m_scale = in_scale;
        return spec;
    }

    class ETFailingStatementSqlTest
        : public EngineTestHelpers::MaterializerSqlTestT<Vireo::SQLEngine::ETVireoMaterializer>
    {
    protected:
        // A fresh engine over f(k INTEGER, n INTEGER NOT NULL, si SMALLINT,
        // d DECIMAL(4,1), s VARCHAR(3), dt DATE) of three rows and
        // src(k INTEGER, t VARCHAR(10)) of three rows, the second of which
        // holds no date.
        std::unique_ptr<TestExecutionDoubles::ExecutionEngine> NewFailingEngine()
        {
            std::unique_ptr<TestExecutionDoubles::ExecutionEngine> engine(new TestExecutionDoubles::ExecutionEngine());
            engine->m_scripted = false;
            engine->m_materializerMaker = m_engine.m_materializerMaker;
            TestColumnSpec notNull = FailColumn("n", SQL_INTEGER);
            notNull.m_nullable = Vireo::RUR::RUR_NO_NULLS;
            m_target = RowTablePtr(new TestRowTable(
                "f",
                { FailColumn("k", SQL_INTEGER), notNull, FailColumn("si", SQL_SMALLINT),
                  FailColumn("d", SQL_DECIMAL, 10, 4, 1), FailColumn("s", SQL_VARCHAR, 3),
                  FailColumn("dt", SQL_TYPE_DATE) },
                { { IntCell(1), IntCell(1), TextCell("10"), TextCell("1.0"), TextCell("a"), TextCell("2020-01-01") },
                  { IntCell(2), IntCell(2), TextCell("200"), TextCell("2.0"), TextCell("bbb"), TextCell("2020-01-02") },
                  { IntCell(3), IntCell(3), TextCell("20"), TextCell("3.0"), TextCell("c"), TextCell("2020-01-03") } },
                true));
            m_target->m_refusesNulls = true;
            engine->AddTable(m_target);
            engine->AddTable(RowTablePtr(new TestRowTable(
                "src", { FailColumn("k", SQL_INTEGER), FailColumn("t", SQL_VARCHAR) },
                { { IntCell(1), TextCell("2021-01-01") }, { IntCell(2), TextCell("no date") },
                  { IntCell(3), TextCell("2021-01-03") } },
                false)));
            return engine;
        }

        // The lines Run gives, ", " between them; for an error its SQLSTATE
        // and, with parameter sets, "set <n>" of the set it names.
        static std::string FailOutcome(TestExecutionDoubles::ExecutionEngine& io_engine, const std::string& in_sql,
                                       const std::vector<std::vector<Variant>>& in_sets = {})
        {
            try
            {
                std::string joined;
                for (const std::string& line : io_engine.Run(in_sql, in_sets))
                {
                    joined += (joined.empty() ? "" : ", ") + line;
                }
                return joined;
            }
            catch (const Vireo::Support::ErrorException& e)
            {
                const std::string state = Vireo::Support::SQLState(e.GetStateKey()).c_str();
                return in_sets.empty() ? state : state + " set " + std::to_string(e.GetRowNumber());
            }
        }

        RowTablePtr m_target;
    };

    const FailLines INITIAL_ROWS = { "1|1|10|1.0|a|2020-01-01", "2|2|200|2.0|bbb|2020-01-02",
                                     "3|3|20|3.0|c|2020-01-03" };
}

// Each statement fails on its second or third row only, by every way a
// value or a condition fails, on every road: VALUES rows, a query, a query
// over the target (cached), a SET value of the row, a SET value over the
// target (collected first), a failing condition of UPDATE and DELETE. The
// table is as it was, and the same engine then runs a statement that fits.
TEST_F(ETFailingStatementSqlTest, AStatementFailingOnALaterRowChangesNothing)
{
    const struct
    {
        const char* m_sql;
        const char* m_state;
    } cases[] = {
        { "INSERT INTO f (k, n) VALUES (4, 4), (5, NULL), (6, 6)", "23000" },
        { "INSERT INTO f (k, n, si) VALUES (4, 4, 1), (5, 5, 40000)", "22003" },
        { "INSERT INTO f (k, n, d) VALUES (4, 4, 999.9), (5, 5, 1000.0)", "22003" },
        { "INSERT INTO f (k, n, s) VALUES (4, 4, 'abc'), (5, 5, 'abcd')", "22001" },
        { "INSERT INTO f (k, n, dt) VALUES (4, 4, '2021-01-01'), (5, 5, 'no date')", "22018" },
        { "INSERT INTO f (k, n, dt) SELECT k + 10, k, t FROM src", "22018" },
        { "INSERT INTO f (k, n) SELECT k + 10, 10 / (k - 2) FROM src", "22012" },
        { "INSERT INTO f (k, n) SELECT k + 10, CASE WHEN k = 3 THEN NULL ELSE n END FROM f", "23000" },
        { "INSERT INTO f (k, n, d) SELECT k + 10, n, d * 400 FROM f", "22003" },
        { "UPDATE f SET si = si * 250", "22003" },
        { "UPDATE f SET d = d * 400", "22003" },
        { "UPDATE f SET s = s || 'x'", "22001" },
        { "UPDATE f SET n = CASE WHEN k = 2 THEN NULL ELSE n END", "23000" },
        { "UPDATE f SET dt = CASE WHEN k = 3 THEN 'no date' ELSE '2022-02-02' END", "22018" },
        { "UPDATE f SET n = 9 WHERE 10 / (k - 2) > 0", "22012" },
        { "UPDATE f SET si = (SELECT MAX(g.si) FROM f g) * k * 100", "22003" },
        { "UPDATE f SET d = 1.5 WHERE k = 2 OR (SELECT MIN(g.k) FROM f g) / (k - 3) > 0", "22012" },
        { "DELETE FROM f WHERE 10 / (k - 2) > 0", "22012" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        std::unique_ptr<TestExecutionDoubles::ExecutionEngine> engine = NewFailingEngine();
        EXPECT_EQ(c.m_state, FailOutcome(*engine, c.m_sql));
        EXPECT_EQ(INITIAL_ROWS, m_target->LiveRows());
        EXPECT_EQ("count 1", FailOutcome(*engine, "UPDATE f SET si = 7 WHERE k = 1"));
        EXPECT_EQ("1|1|7|1.0|a|2020-01-01", m_target->LiveRows().front());
    }
}

// A parameter array is one statement per set: the failing set stores
// nothing, the sets before and after it stay done.
TEST_F(ETFailingStatementSqlTest, AFailingParameterSetKeepsTheOtherSets)
{
    std::unique_ptr<TestExecutionDoubles::ExecutionEngine> engine = NewFailingEngine();
    EXPECT_EQ("23000 set 2",
              FailOutcome(*engine, "INSERT INTO f (k, n) VALUES (?, 1), (?, ?)",
                          { { Variant(vireo_int32(4)), Variant(vireo_int32(5)), Variant(vireo_int32(5)) },
                            { Variant(vireo_int32(6)), Variant(vireo_int32(7)), Variant::Null() },
                            { Variant(vireo_int32(8)), Variant(vireo_int32(9)), Variant(vireo_int32(9)) } }));
    FailLines rows = INITIAL_ROWS;
    for (const char* added : { "4|1", "5|5", "8|1", "9|9" })
    {
        rows.push_back(std::string(added) + "|-|-|-|-");
    }
    EXPECT_EQ(rows, m_target->LiveRows());

    engine = NewFailingEngine();
    EXPECT_EQ("22003 set 2", FailOutcome(*engine, "UPDATE f SET si = si * ?",
                                         { { Variant(vireo_int16(2)) }, { Variant(vireo_int16(250)) },
                                           { Variant(vireo_int16(3)) } }));
    EXPECT_EQ((FailLines{ "1|1|60|1.0|a|2020-01-01", "2|2|1200|2.0|bbb|2020-01-02", "3|3|120|3.0|c|2020-01-03" }),
              m_target->LiveRows());
}

/*
 * Runs whole SQL statements through the test base's engine with ETVireoMaterializer and compares
 * the results as lines of text: trees from Plan, rows from Run, warnings from GetRunWarnings, and
 * the ErrorException of a refused statement. The tables t, u and d come with the base, and the
 * fixture adds p. Three tests walk a local table of cases, tracing each one by its SQL so that a
 * failure names its statement. Whatever changes planning, such as the functor journal's switch or
 * an offered aggregate, is set on the engine before the statement runs, and warnings are read
 * right after the Run they belong to.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/IMessageSource.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/SQLState.h"
#include "Support/Variant.h"
#include "Support/VireoSettingReader.h"
#include "support/TestSqlDataEngine/TestAggregateFunction.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::TestSqlEngine;
using Vireo::Support::Variant;

// Whole statements through the harness's Run and Plan, with executors that
// hand out the default materializer: the trees it plans, the errors it
// raises, and the rows Run reads back.
namespace
{
    // One string per line of a result: a row with its values joined by '|', a "set n" or "count n"
    // line, a tree node, or an error parameter. Comparing whole vectors checks the number and
    // order of lines as well as their text.
    typedef std::vector<std::string> VmpLines;

    // The engine's t(a, b), u(a, c) and d(k, v), and p, whose rows repeat
    // keys in an order no sort left.
    class ETVireoMaterializerPlanTest
        : public EngineTestHelpers::MaterializerSqlTestT<Vireo::SQLEngine::ETVireoMaterializer>
    {
    protected:
        // Googletest builds a new fixture for each TEST_F, so p is added afresh every time and no
        // test sees another's changes to the fixture's members.
        ETVireoMaterializerPlanTest()
        {
            // The rows are picked for the plan cases. The first and fourth share (a, b, g) = (2,
            // 1, 1) without being neighbours, so DISTINCT has to bring them together before it can
            // drop one. Group g = 1 has four rows with y = 1, 1, 2, 2, which sets COUNT(*) = 4
            // apart from COUNT(DISTINCT y) = 2. In x, the 4 and the NULL must both fall out of IN
            // (1, 2, 3).
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "p",
                { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER), TypedColumn("g", SQL_INTEGER),
                  TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_INTEGER) },
                { { IntCell(2), IntCell(1), IntCell(1), IntCell(1), IntCell(1) },
                  { IntCell(1), IntCell(2), IntCell(1), IntCell(2), IntCell(1) },
                  { IntCell(1), IntCell(1), IntCell(2), IntCell(3), IntCell(2) },
                  { IntCell(2), IntCell(1), IntCell(1), IntCell(4), IntCell(2) },
                  { IntCell(1), IntCell(1), IntCell(1), NullCell(), IntCell(2) } },
                false)));
        }
    };

    // Takes its argument by value, so the caller's lines keep their order. The sort is by text and
    // not by number ("10" would come before "2"), and expected rows compared with its result must
    // be listed in that same order.
    VmpLines VmpSorted(VmpLines in_lines)
    {
        std::sort(in_lines.begin(), in_lines.end());
        return in_lines;
    }
}

// Each type comes back in its own text form, NULL apart from any text, and
// a row count as a count; a warning posted while the rows are read is kept.
TEST_F(ETVireoMaterializerPlanTest, RunGivesEachValueInItsTextForm)
{
    // A character value is quoted and a NULL is not, which is how 'NULL' the string and NULL the
    // missing value stay apart. The BIGINT product 3000000000 does not fit in 32 bits, so it shows
    // that the wide value is read in full. The DECIMAL(5,2) keeps its scale as 1.00, while the
    // DOUBLE 30 is written without a fraction.
    const struct
    {
        const char* m_sql;
        VmpLines m_lines;
        // Empty means that the statement must post no warning at all, not that warnings go
        // unchecked. Only the cast of 2.5 to INTEGER, which loses its fraction and yields 2,
        // expects one.
        VmpLines m_warnings;
    } cases[] = {
        { "SELECT a, b FROM t ORDER BY a", { "1|'x'", "2|'y'", "3|NULL" }, {} },
        { "SELECT b FROM t WHERE a = 3", { "NULL" }, {} },
        { "SELECT CAST(a AS DOUBLE) / 4, CAST(a AS BIGINT) * 3000000000, CAST(a AS DECIMAL(5,2)), "
          "CAST(a AS REAL) / 10 FROM t WHERE a = 1",
          { "0.25|3000000000|1.00|0.1" }, {} },
        { "SELECT CAST(a AS DOUBLE) * 30, CAST(a AS DOUBLE) * 1E20, CAST(a AS DOUBLE) * 1234.5 FROM t WHERE a = 1",
          { "30|1e+20|1234.5" }, {} },
        { "SELECT {d '2020-01-02'}, {ts '2020-01-02 03:04:05'}, {t '03:04:05'} FROM t WHERE a = 1",
          { "2020-01-02|2020-01-02 03:04:05|03:04:05" }, {} },
        { "SELECT 'NULL' FROM t WHERE a = 1", { "'NULL'" }, {} },
        { "INSERT INTO d VALUES (1, 'a')", { "count 1" }, {} },
        { "SELECT CAST(2.5 AS INTEGER) FROM t WHERE a = 1", { "2" }, { "01S07 FractionalTrunc" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        EXPECT_EQ(c.m_lines, m_engine.Run(c.m_sql));
        // Has to follow the Run above, since it reads the warnings of that run.
        EXPECT_EQ(c.m_warnings, m_engine.GetRunWarnings());
    }
}

// Two parameter sets give two results, each after the line of its set; a
// NULL binds as NULL and matches nothing.
TEST_F(ETVireoMaterializerPlanTest, RunGivesTheRowsOfEachParameterSet)
{
    // The outer list holds the parameter sets, the inner ones the values of one set in the order
    // of the question marks. With a = 1, 2, 3 in t, the first set (2) gives 2 and 3, and the
    // second (3) gives 3 alone.
    EXPECT_EQ((VmpLines{ "set 1", "2", "3", "set 2", "3" }),
              m_engine.Run("SELECT a FROM t WHERE a >= ? ORDER BY a",
                           { { Variant(vireo_int32(2)) }, { Variant(vireo_int32(3)) } }));
    // The second set still writes its "set 2" line though no row follows. The row of t with a = 3
    // has a NULL in b, and even that one does not match, because b = NULL is unknown and not true.
    EXPECT_EQ((VmpLines{ "set 1", "2|'y'", "set 2" }),
              m_engine.Run("SELECT a, b FROM t WHERE b = ? ORDER BY a", { { Variant("y") }, { Variant::Null() } }));
    // A single set gives its rows without a "set 1" line. Its two values are bound as integers of
    // different widths, 64 and 16 bits, and both still match their columns.
    EXPECT_EQ((VmpLines{ "1|2" }), m_engine.Run("SELECT a, c FROM u WHERE a = ? AND c = ?",
                                                { { Variant(vireo_int64(1)), Variant(vireo_int16(2)) } }));
}

// The trees the default materializer plans: one sort serves DISTINCT and
// ORDER BY together; grouping hashes unless an aggregate is DISTINCT;
// sub-queries are cached unless correlated; an IN list is an OR chain unless
// the data engine offers the equality; an equi-join hashes and an outer
// non-equi-join takes the nested block. The rows prove the keys.
TEST_F(ETVireoMaterializerPlanTest, PlansAreTheGoldenTrees)
{
    // The expected rows rest on the contents of t and u: t has a = 1, 2, 3, and u pairs a = 1 with
    // c = 1 and c = 2 and has one row whose a is above 3, with c = 1. That last row is why the
    // left join on t.a < u.a finds a partner for every row of t and no NULL appears. Changing
    // either table means working these rows out again.
    const struct
    {
        const char* m_sql;
        // Each level of the tree is indented by four more spaces, and a node's operands follow it
        // in order. The text leaves things out: ETSort does not name its keys or their direction,
        // and a literal does not show its value, so IN (1, 2, 3) prints three identical pairs of
        // lines. Such differences can only be caught by m_rows.
        VmpLines m_plan;
        // Sorted when the statement fixes no order.
        VmpLines m_rows;
        // True only for the statement with ORDER BY, whose rows are compared as they arrive.
        // Sorting them would put "1|1|1" before "1|1|2" and hide whether g really came out
        // descending. A case left false must list its rows in text order.
        bool m_ordered;
    } cases[] = {
        { "SELECT DISTINCT a, b, g FROM p ORDER BY g DESC",
          { "ETQuery",
            "    ETDistinctMove",
            "        ETSort",
            "            ETProject",
            "                ETTable: ..p",
            "                ETValueList",
            "                    ETColumnRef: p.a",
            "                    ETColumnRef: p.b",
            "                    ETColumnRef: p.g" },
          // g descending, then a and b ascending.
          { "1|1|2", "1|1|1", "1|2|1", "2|1|1" },
          true },
        { "SELECT g, COUNT(*) FROM p GROUP BY g",
          { "ETQuery",
            "    ETProject",
            "        ETHashAggregation",
            "            ETProject",
            "                ETTable: ..p",
            "                ETValueList",
            "                    ETColumnRef: p.g",
            "            ETValueList",
            "                ETColumnRef: p.g",
            "                ETCountHashAggrFn",
            "        ETValueList",
            "            ETColumnRef: p.g",
            "            ETColumnRef: ETHashAggregation - column #1" },
          { "1|4", "2|1" },
          false },
        { "SELECT g, COUNT(DISTINCT y) FROM p GROUP BY g",
          { "ETQuery",
            "    ETProject",
            "        ETAggregation",
            "            ETDistinctMove",
            "                ETSort",
            "                    ETProject",
            "                        ETTable: ..p",
            "                        ETValueList",
            "                            ETColumnRef: p.g",
            "                            ETColumnRef: p.y",
            "            ETValueList",
            "                ETColumnRef: p.g",
            "                ETCountDistinctAggrFn",
            "                    ETColumnRef: p.y",
            "        ETValueList",
            "            ETColumnRef: p.g",
            "            ETColumnRef: ETAggregation - column #1" },
          { "1|2", "2|1" },
          false },
        { "SELECT a FROM t WHERE a IN (SELECT c FROM u)",
          { "ETQuery",
            "    ETProject",
            "        ETSelect",
            "            ETTable: ..t",
            "            ETInSQPredicate",
            "                ETColumnRef: t.a",
            "                ETRelationalCache",
            "                    ETProject",
            "                        ETTable: ..u",
            "                        ETValueList",
            "                            ETColumnRef: u.c",
            "        ETValueList",
            "            ETColumnRef: t.a" },
          { "1", "2" },
          false },
        { "SELECT a FROM t WHERE a IN (SELECT c FROM u WHERE u.a = t.a)",
          { "ETQuery",
            "    ETProject",
            "        ETSelect",
            "            ETTable: ..t",
            "            ETInSQPredicate",
            "                ETColumnRef: t.a",
            "                ETSubQuery",
            "                    ETProject",
            "                        ETSelect",
            "                            ETTable: ..u",
            "                            ETComparison: EQ",
            "                                ETColumnRef: u.a",
            "                                ETColumnRef: t.a",
            "                        ETValueList",
            "                            ETColumnRef: u.c",
            "        ETValueList",
            "            ETColumnRef: t.a" },
          // Only t.a = 1 finds itself among the c of its own u rows.
          { "1" },
          false },
        { "SELECT a FROM p WHERE x IN (1, 2, 3)",
          { "ETQuery",
            "    ETProject",
            "        ETSelect",
            "            ETTable: ..p",
            "            ETInVLSetPredicate",
            "                ETColumnRef: p.x",
            "                ETValueList",
            "                    ETConvert",
            "                        ETFixedLiteral",
            "                    ETConvert",
            "                        ETFixedLiteral",
            "                    ETConvert",
            "                        ETFixedLiteral",
            "        ETValueList",
            "            ETColumnRef: p.a" },
          { "1", "1", "2" },
          false },
        { "SELECT t.a, u.c FROM t INNER JOIN u ON t.a = u.a",
          { "ETQuery",
            "    ETProject",
            "        ETConditionedJoin",
            "            algorithm HybridHashJoinAlgorithm",
            "            ETTable: ..t",
            "            ETTable: ..u",
            "            ETComparison: EQ",
            "                ETColumnRef: t.a",
            "                ETColumnRef: u.a",
            "        ETValueList",
            "            ETColumnRef: t.a",
            "            ETColumnRef: u.c" },
          { "1|1", "1|2" },
          false },
        { "SELECT t.a, u.c FROM t LEFT JOIN u ON t.a < u.a",
          { "ETQuery",
            "    ETProject",
            "        ETConditionedJoin",
            "            algorithm NBJoinAlgorithm",
            "            ETTable: ..t",
            "            ETTable: ..u",
            "            ETComparison: LT",
            "                ETColumnRef: t.a",
            "                ETColumnRef: u.a",
            "        ETValueList",
            "            ETColumnRef: t.a",
            "            ETColumnRef: u.c" },
          { "1|1", "2|1", "3|1" },
          false },
        // Every boolean kind of the tree writes its line.
        { "SELECT a FROM t WHERE NOT (b LIKE 'x%') OR b IS NULL OR a = ANY (SELECT c FROM u) "
          "OR b = ANY (SELECT b FROM t WHERE a = 2)",
          { "ETQuery",
            "    ETProject",
            "        ETSelect",
            "            ETTable: ..t",
            "            ETOr",
            "                ETOr",
            "                    ETOr",
            "                        ETNot",
            "                            ETLikePredicate",
            "                                ETConvert",
            "                                    ETColumnRef: t.b",
            "                                ETVariableLiteral",
            "                        ETNullPredicate",
            "                            ETColumnRef: t.b",
            "                    ETQuantifiedComparison ANY",
            "                        ETColumnRef: t.a",
            "                        ETRelationalCache",
            "                            ETProject",
            "                                ETTable: ..u",
            "                                ETValueList",
            "                                    ETColumnRef: u.c",
            "                ETCharQuantifiedComparison ANY",
            "                    ETColumnRef: t.b",
            "                    ETRelationalCache",
            "                        ETProject",
            "                            ETSelect",
            "                                ETTable: ..t",
            "                                ETComparison: EQ",
            "                                    ETColumnRef: t.a",
            "                                    ETConvert",
            "                                        ETFixedLiteral",
            "                            ETValueList",
            "                                ETColumnRef: t.b",
            "        ETValueList",
            "            ETColumnRef: t.a" },
          { "1", "2", "3" },
          false },
    };
    // Each statement is both planned and run, so a tree that looks right but gives wrong rows
    // still fails. In the long OR, for example, a = 1 qualifies only through a = ANY over the c of
    // u, and a = 3 only through b IS NULL, so losing either branch loses a row.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        EXPECT_EQ(c.m_plan, m_engine.Plan(c.m_sql));
        const VmpLines rows = m_engine.Run(c.m_sql);
        EXPECT_EQ(c.m_rows, c.m_ordered ? rows : VmpSorted(rows));
    }
}

// With the data engine's equality, the IN list is one predicate over the
// list, and gives the same rows.
TEST_F(ETVireoMaterializerPlanTest, AnInListOfTheFunctorFactoryPlansOnePredicate)
{
    // Must be set before Plan, as it is what changes the tree: the same statement without it plans
    // an ETInVLSetPredicate in the golden trees, and here an ETInVLPredicate over the same
    // operands. It stays on for the Run below, so the rows come from this plan too.
    m_engine.FunctorJournal().m_spy = true;
    const char* const sql = "SELECT a FROM p WHERE x IN (1, 2, 3)";
    EXPECT_EQ((VmpLines{ "ETQuery",
                         "    ETProject",
                         "        ETSelect",
                         "            ETTable: ..p",
                         "            ETInVLPredicate",
                         "                ETColumnRef: p.x",
                         "                ETValueList",
                         "                    ETConvert",
                         "                        ETFixedLiteral",
                         "                    ETConvert",
                         "                        ETFixedLiteral",
                         "                    ETConvert",
                         "                        ETFixedLiteral",
                         "        ETValueList",
                         "            ETColumnRef: p.a" }),
              m_engine.Plan(sql));
    // The x values 1, 2 and 3 belong to rows with a = 2, 1 and 1. The rows with x = 4 and x = NULL
    // do not qualify.
    EXPECT_EQ((VmpLines{ "1", "1", "2" }), VmpSorted(m_engine.Run(sql)));
}

// Plan switches the tree log on for its own run only: afterwards property 8
// and "LogPath" are as before, and a statement run writes no tree log.
TEST_F(ETVireoMaterializerPlanTest, PlanLeavesTheTreeLogOff)
{
    // Created before "LogPath" is read, and alive to the end of the test, so the setting read next
    // and the file looked for last belong to the same surroundings.
    TestLogDirectory dir("0");
    const std::string logPath = Vireo::Support::VireoSettingReader::ReadSetting("LogPath");
    // A lambda and not a stored string, because the property has to be read anew after Plan to be
    // compared with its former value.
    const auto treeLogSwitch = [this] {
        return m_engine.GetContext()
            .GetProperty(Vireo::SQLEngine::RUREXT_DATAENGINE_LOG_EXECUTION_TREE)
            ->ToString()
            .GetAsUTF8();
    };
    const std::string former = treeLogSwitch();
    // A precondition of the test: if the switch were already "Y", finding it unchanged after Plan
    // would say nothing about whether Plan had put it back. The assertion therefore ends the test
    // here.
    ASSERT_NE("Y", former);
    EXPECT_EQ("ETQuery", m_engine.Plan("SELECT a FROM t").front());
    EXPECT_EQ(former, treeLogSwitch());
    EXPECT_EQ(logPath, Vireo::Support::VireoSettingReader::ReadSetting("LogPath"));
    // Runs after Plan on purpose, since a switch left on would show in this statement. The three
    // lines are the three rows of t.
    EXPECT_EQ(3u, m_engine.Run("SELECT a FROM t").size());
    // Checked last, so it covers Plan as well as Run: a tree log left in this directory by either
    // of them fails it.
    EXPECT_FALSE(FileTestHelpers::Exists(dir.Path("ETree.log")));
}

// What the default materializer refuses, raised through Run with its
// SQLSTATE, key and parameters; after each the engine runs the next
// statement, so nothing of the failed one stays marked.
TEST_F(ETVireoMaterializerPlanTest, RefusedStatementsRaiseTheirErrorsAndTheEngineRunsOn)
{
    // Offers the engine an aggregate named MEDIAN for the case below. Even so the statement is
    // expected to be refused, with the function's name as the error's parameter.
    m_engine.OfferAggregateFunction(
        Vireo::Support::SharedPtr<TestAggregateFunction>(new TestAggregateFunction("MEDIAN", SQL_DOUBLE)));
    // Compared with the file parameter of the errors that carry their raise site. The line
    // parameter after it is only counted and not compared, so moving code within the materializer
    // does not break the test.
    const char* const site = "Executor/Materializer/ETVireoMaterializer";
    const struct
    {
        const char* m_sql;
        const char* m_state;
        const char* m_key;
        // The leading parameters; a raise site's file and line follow
        // them when m_site.
        VmpLines m_params;
        // True for the HY000 cases and false for the 42000 ones. The EXCEPT case, for example,
        // expects three parameters in all: "MaterializeExcept", the file and the line.
        bool m_site;
        // 0: not checked.
        vireo_int32 m_nativeError;
    } cases[] = {
        { "SELECT a FROM t EXCEPT SELECT a FROM u", "HY000", "InvalidOperation", { "MaterializeExcept" }, true, 0 },
        { "SELECT a FROM t INTERSECT SELECT a FROM u", "HY000", "InvalidOperation", { "MaterializeIntersect" }, true,
          0 },
        { "SELECT a FROM p WHERE (a, b) = (1, 2)", "42000", "RowConstructorNotSupported", {}, false, 4082 },
        // Engine error 4.
        { "SELECT CAST(a AS VARCHAR(10) FORMAT 'x') FROM t", "42000", "CastFormatNotSupported", {}, false, 0 },
        { "SELECT MEDIAN(x) FROM p", "42000", "CustomSetFnNotSupported", { "MEDIAN" }, false, 4119 },
        { "SELECT a FROM p WHERE (a, b) IS NULL", "HY000", "InvalidAET", {}, true, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        try
        {
            m_engine.Run(c.m_sql);
            // Records the failure without leaving the test, so the check after the catch and the
            // remaining cases still run. An exception of another type is not caught here and fails
            // the test as a whole.
            ADD_FAILURE() << "no error";
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            // Wrapping the actual state in std::string makes this a comparison of text; two plain
            // char pointers would be compared by address.
            EXPECT_EQ(c.m_state, std::string(Vireo::Support::SQLState(e.GetStateKey()).c_str()));
            EXPECT_EQ(c.m_key, e.GetMessageKeyOrText().GetAsUTF8());
            VmpLines params = EngineTestHelpers::ParamsOf(e);
            if (c.m_site)
            {
                // An assertion and not an expectation, because the next line indexes the parameter
                // just past the expected ones and would read outside the vector if the two site
                // parameters were missing.
                ASSERT_EQ(c.m_params.size() + 2, params.size());
                EXPECT_EQ(site, params[c.m_params.size()]);
                // Cuts off the file and line, so that the comparison below serves cases with and
                // without a site. For InvalidAET this leaves an empty list, which is what its case
                // expects.
                params.resize(c.m_params.size());
            }
            EXPECT_EQ(c.m_params, params);
            if (0 != c.m_nativeError)
            {
                // The native code is looked up through the engine's message source for the given
                // locale, not only taken from the exception, so this also checks that the message
                // key has its entry there.
                EXPECT_EQ(c.m_nativeError, e.GetNativeErrorCode(m_engine.GetMessageSource(), "en-US"));
            }
        }
        // Stands outside the try so that it follows every case, on the same engine that has just
        // refused a statement.
        EXPECT_EQ((VmpLines{ "1" }), m_engine.Run("SELECT 1"));
    }
}

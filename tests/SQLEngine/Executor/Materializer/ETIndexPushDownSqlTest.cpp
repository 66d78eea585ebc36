#include <sql.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/RURExtColumnConditionType.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestIndexJournal.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // One parameter value of a set: an INTEGER or a DOUBLE.
    struct IpValue
    {
        bool m_isDouble;
        vireo_int32 m_integer;
        double m_double;
    };

    IpValue IpInt(vireo_int32 in_value)
    {
        return IpValue{ false, in_value, 0.0 };
    }

    IpValue IpDouble(double in_value)
    {
        return IpValue{ true, 0, in_value };
    }

    // What one engine made of a statement: its tree, each set's rows, and
    // what the indexes were asked.
    struct IpOutcome
    {
        std::string m_tree;
        std::vector<std::string> m_rows;
        std::vector<std::string> m_opens;
        std::vector<TestSeekRecord> m_seeks;
        size_t m_bookmarkFetches = 0;
    };

    // Statements over tables with harness indexes, each run on a fresh
    // engine per setting of data-engine properties 9 and 10 (the engine's
    // context takes them once), so that the index road and the scan give
    // their rows side by side.
    class ETIndexPushDownSqlTest : public ::testing::Test
    {
    protected:
        // The statement on an engine of the default materializer with the
        // properties, once per parameter set (each set one execution of the
        // prepared statement).
        IpOutcome Run(const std::string& in_sql, const char* in_pushDown, const char* in_covering,
                      const std::vector<std::vector<IpValue>>& in_sets = { {} })
        {
            for (const RowTablePtr& table : m_tables)
            {
                table->m_indexJournal->Clear();
            }
            IpOutcome outcome;
            ExecutionEngine engine;
            engine.m_scripted = false;
            engine.m_materializerMaker = [](RURExtExecutorContext* in_context) {
                return Vireo::Support::AutoPtr<ETMaterializer>(new ETVireoMaterializer(in_context));
            };
            for (const RowTablePtr& table : m_tables)
            {
                engine.AddTable(table);
            }
            engine.SetDataEngineProperty(9, in_pushDown);
            engine.SetDataEngineProperty(10, in_covering);
            outcome.m_tree = EngineTestHelpers::MaterializedTreeOf<ETVireoMaterializer>(engine, in_sql);
            Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = engine.PrepareSql(in_sql);
            for (const std::vector<IpValue>& set : in_sets)
            {
                outcome.m_rows.push_back(RunSet(engine, *executor, set));
            }
            const TestIndexJournal& journal = *m_tables.front()->m_indexJournal;
            outcome.m_opens = journal.Opens();
            outcome.m_seeks = journal.m_seeks;
            outcome.m_bookmarkFetches = journal.m_bookmarkFetches.size();
            return outcome;
        }

        static std::string RunSet(ExecutionEngine& io_engine, Vireo::RUR::IQueryExecutor& io_executor,
                                  const std::vector<IpValue>& in_set)
        {
            io_executor.ClearCancel();
            ExecutionRun run(1);
            for (size_t i = 0; i < in_set.size(); ++i)
            {
                const vireo_uint16 number = static_cast<vireo_uint16>(i + 1);
                if (!in_set[i].m_isDouble)
                {
                    run.AddIntegerInput(number, io_engine.GetProcessTypeFactory(), { in_set[i].m_integer });
                    continue;
                }
                FakeSource& source = run.AddInput(number, SQL_DOUBLE);
                source.SetMetadata(Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata>(
                    io_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(SQL_DOUBLE, false,
                                                                                Vireo::Support::ZUZ_BUFFER_OWNED)));
                source.m_setValues.emplace_back(reinterpret_cast<const char*>(&in_set[i].m_double),
                                                sizeof(in_set[i].m_double));
            }
            run.Execute(io_executor);
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key;
            }
            Vireo::RUR::IResult* result = io_executor.GetResults()->GetCurrentResult();
            if (nullptr == result)
            {
                ADD_FAILURE() << "no result";
                return "?";
            }
            result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            std::vector<std::string> rows = RowsOf(io_engine, *result);
            result->CloseCursor();
            // The index road may deliver in another order.
            std::sort(rows.begin(), rows.end());
            std::string joined;
            for (const std::string& row : rows)
            {
                joined += (joined.empty() ? "" : " ") + row;
            }
            return joined;
        }

        // An index that takes every condition kind on each key column,
        // NULL seeks and partial keys.
        static TestUseableIndexMetadata& IpIndex(TestRowTable& io_table, const std::string& in_name,
                                                 const std::vector<std::string>& in_keys, bool in_bookmarks)
        {
            TestUseableIndexMetadata& index = io_table.AddUseableIndex(in_name, in_keys);
            index.m_conditionKinds.assign(in_keys.size(), RUREXT_COND_NOT_NULL | RUREXT_COND_RANGE |
                                                              RUREXT_COND_IN_SET | RUREXT_COND_PREFIX);
            index.m_partialKeySeek = true;
            for (vireo_uint16 i = 0; i < in_keys.size(); ++i)
            {
                index.m_nullSeekColumns.insert(i);
            }
            index.m_canProduceTableBookmarks = in_bookmarks;
            return index;
        }

        // Whether the dump has a node of the class (its log string may
        // follow a colon).
        static bool Has(const std::string& in_tree, const std::string& in_node)
        {
            for (const char* end : { "\n", ":" })
            {
                if (std::string::npos != in_tree.find(" " + in_node + end))
                {
                    return true;
                }
            }
            return false;
        }

        EngineTestHelpers::LentDataFactory m_lent;
        // Installs the process-wide type factories the tables' columns
        // need, for as long as the tables live.
        ExecutionEngine m_typesEngine;
        // The first is the one whose journal a run reads.
        std::vector<RowTablePtr> m_tables;
    };

    // q(k INTEGER, v VARCHAR, d DOUBLE) with an index on each column.
    class ETIndexPushDownQTest : public ETIndexPushDownSqlTest
    {
    protected:
        ETIndexPushDownQTest()
        {
            RowTablePtr q(new TestRowTable("q",
                                           { TypedColumn("k", SQL_INTEGER), TypedColumn("v", SQL_VARCHAR),
                                             TypedColumn("d", SQL_DOUBLE) },
                                           { { IntCell(1), TextCell("ab"), TextCell("1") },
                                             { IntCell(2), TextCell("abc"), TextCell("2") },
                                             { NullCell(), TextCell("b"), TextCell("3") },
                                             { IntCell(4), TextCell("xa"), NullCell() },
                                             { IntCell(5), NullCell(), TextCell("1") },
                                             { IntCell(3), TextCell("ab"), TextCell("2.5") } },
                                           false));
            IpIndex(*q, "q_k", { "k" }, true);
            IpIndex(*q, "q_v", { "v" }, true);
            IpIndex(*q, "q_d", { "d" }, true);
            m_tables.push_back(q);
        }
    };

    // Each filter kind, with parameters, three sets each: the index road
    // gives the scan's rows, asks the index for the expected condition and
    // leaves no filter above, every conjunct being sought or screened on
    // the index's rows (k <> ?). A LIKE prefix and an equality intersect
    // two streams. A NaN in the IN list drops no other value.
    TEST_F(ETIndexPushDownQTest, EveryFilterKindGivesTheScansRowsThroughTheIndex)
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const struct
        {
            const char* m_sql;
            std::vector<std::vector<IpValue>> m_sets;
            // The rows of the first set, sorted.
            const char* m_firstRows;
            std::vector<std::string> m_seeks;
            // The condition kind and endpoint kinds of the first seek.
            int m_kind;
            int m_minimumType;
            int m_maximumType;
            bool m_selectLeft;
        } cases[] = {
            { "SELECT k, v FROM q WHERE k = ?",
              { { IpInt(1) }, { IpInt(3) }, { IpInt(9) } },
              "1|ab",
              { "q_k: =1", "q_k: =3", "q_k: =9" },
              0, -1, -1, false },
            { "SELECT k FROM q WHERE k > ? AND k <= 4",
              { { IpInt(1) }, { IpInt(3) }, { IpInt(0) } },
              "2 3 4",
              { "q_k: range(>1,<=4)", "q_k: range(>3,<=4)", "q_k: range(>0,<=4)" },
              RUREXT_COND_RANGE, 1, 0, false },
            { "SELECT k FROM q WHERE k < ?",
              { { IpInt(3) }, { IpInt(1) }, { IpInt(6) } },
              "1 2",
              { "q_k: range(<3)", "q_k: range(<1)", "q_k: range(<6)" },
              RUREXT_COND_RANGE, 2, 1, false },
            { "SELECT k FROM q WHERE k IN (?, 4)",
              { { IpInt(1) }, { IpInt(4) }, { IpInt(7) } },
              "1 4",
              { "q_k: in(1,4)", "q_k: in(4)", "q_k: in(4,7)" },
              RUREXT_COND_IN_SET, -1, -1, false },
            { "SELECT v FROM q WHERE k IS NULL",
              { {}, {}, {} },
              "b",
              { "q_k: =NULL", "q_k: =NULL", "q_k: =NULL" },
              0, -1, -1, false },
            { "SELECT k FROM q WHERE k IS NOT NULL AND k <> ?",
              { { IpInt(1) }, { IpInt(2) }, { IpInt(9) } },
              "2 3 4 5",
              { "q_k: notnull", "q_k: notnull", "q_k: notnull" },
              RUREXT_COND_NOT_NULL, -1, -1, false },
            { "SELECT k, v FROM q WHERE v LIKE 'ab%' AND k = ?",
              { { IpInt(1) }, { IpInt(2) }, { IpInt(4) } },
              "1|ab",
              { "q_v: prefix(ab)", "q_k: =1", "q_v: prefix(ab)", "q_k: =2", "q_v: prefix(ab)", "q_k: =4" },
              RUREXT_COND_PREFIX, -1, -1, false },
            { "SELECT k FROM q WHERE d IN (?, 1.0, 2.0)",
              { { IpDouble(nan) }, { IpDouble(1.0) }, { IpDouble(3.0) } },
              "1 2 5",
              { "q_d: in(1,2,nan)", "q_d: in(1,2)", "q_d: in(1,2,3)" },
              RUREXT_COND_IN_SET, -1, -1, false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            const IpOutcome scan = Run(c.m_sql, "N", "Y", c.m_sets);
            const IpOutcome indexed = Run(c.m_sql, "Y", "Y", c.m_sets);
            EXPECT_EQ(scan.m_rows, indexed.m_rows);
            EXPECT_EQ(c.m_firstRows, indexed.m_rows[0]);
            EXPECT_TRUE(Has(scan.m_tree, "ETTable")) << scan.m_tree;
            EXPECT_TRUE(scan.m_opens.empty());
            EXPECT_TRUE(Has(indexed.m_tree, "ETIndex") || Has(indexed.m_tree, "ETIndexedTable")) << indexed.m_tree;
            EXPECT_EQ(c.m_selectLeft, Has(indexed.m_tree, "ETSelect")) << indexed.m_tree;
            std::vector<std::string> seeks;
            for (const TestSeekRecord& seek : indexed.m_seeks)
            {
                seeks.push_back(seek.Describe());
            }
            EXPECT_EQ(c.m_seeks, seeks);
            ASSERT_FALSE(indexed.m_seeks.empty());
            EXPECT_EQ(c.m_kind, indexed.m_seeks[0].m_kind);
            EXPECT_EQ(c.m_minimumType, indexed.m_seeks[0].m_minimumType);
            EXPECT_EQ(c.m_maximumType, indexed.m_seeks[0].m_maximumType);
        }
    }

    // Property 10 "Y" reads a filter no index can seek through an index
    // that carries every needed column, whole; "N" scans. The rows agree.
    TEST_F(ETIndexPushDownQTest, PropertyTenReadsACoveringIndexWhole)
    {
        const std::vector<std::vector<IpValue>> sets = { { IpInt(2) }, { IpInt(5) }, { IpInt(0) } };
        const char* const sql = "SELECT k FROM q WHERE k + 1 = ?";
        const IpOutcome covering = Run(sql, "Y", "Y", sets);
        const IpOutcome scan = Run(sql, "Y", "N", sets);
        EXPECT_EQ(scan.m_rows, covering.m_rows);
        EXPECT_EQ((std::vector<std::string>{ "1", "4", "" }), covering.m_rows);
        EXPECT_TRUE(Has(covering.m_tree, "ETIndex") && Has(covering.m_tree, "ETSelect")) << covering.m_tree;
        EXPECT_TRUE(Has(scan.m_tree, "ETTable") && !Has(scan.m_tree, "ETIndex")) << scan.m_tree;
        EXPECT_EQ(std::vector<std::string>(4, "q_k 0 0"), covering.m_opens);
        EXPECT_TRUE(scan.m_opens.empty());
    }
}

namespace
{
    // r(a INTEGER, b INTEGER, c VARCHAR), whose indexes a test adds.
    class ETIndexPushDownRTest : public ETIndexPushDownSqlTest
    {
    protected:
        ETIndexPushDownRTest() :
            m_r(new TestRowTable("r",
                                 { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER),
                                   TypedColumn("c", SQL_VARCHAR) },
                                 { { IntCell(1), IntCell(10), TextCell("ab") },
                                   { IntCell(1), IntCell(20), TextCell("ab") },
                                   { IntCell(2), IntCell(10), TextCell("cd") },
                                   { IntCell(1), IntCell(10), TextCell("cd") },
                                   { IntCell(3), IntCell(10), TextCell("ab") } },
                                 false))
        {
            m_tables.push_back(m_r);
        }

        RowTablePtr m_r;
    };

    // Two bookmark indexes, each with an equality on its own column: the
    // newest stream (r_b's, which the intersection sorts) is the first
    // operand, both conjuncts are enforced and nothing is left above.
    TEST_F(ETIndexPushDownRTest, TwoIndexesIntersectWithTheNewestStreamFirst)
    {
        IpIndex(*m_r, "r_a", { "a" }, true).m_bookmarksOrdered = true;
        IpIndex(*m_r, "r_b", { "b" }, true);
        const char* const sql = "SELECT a, b, c FROM r WHERE a = 1 AND b = 10";
        const IpOutcome indexed = Run(sql, "Y", "Y");
        EXPECT_EQ(Run(sql, "N", "Y").m_rows, indexed.m_rows);
        EXPECT_EQ(std::vector<std::string>{ "1|10|ab 1|10|cd" }, indexed.m_rows);
        const std::string intersection = "ETIndexedTable\n"
                                         "            ETBookmarkSourceIntersection\n"
                                         "                ETSortedBookmarkSource\n"
                                         "                    ETIndexBookmarkSource\n";
        EXPECT_NE(std::string::npos, indexed.m_tree.find(intersection)) << indexed.m_tree;
        EXPECT_FALSE(Has(indexed.m_tree, "ETSelect")) << indexed.m_tree;
        // Ordered bookmarks ask the store for them; both are streams.
        EXPECT_EQ((std::vector<std::string>{ "r_a 1 1", "r_b 0 1", "r_a 1 1", "r_b 0 1" }), indexed.m_opens);
    }

    // An index whose rebuilt plan seeks only what an earlier one enforces
    // is not opened.
    TEST_F(ETIndexPushDownRTest, AnIndexThatAddsNothingIsNotOpened)
    {
        IpIndex(*m_r, "r_a", { "a" }, true).m_bookmarksOrdered = true;
        IpIndex(*m_r, "r_a2", { "a" }, true);
        const IpOutcome indexed = Run("SELECT a, b FROM r WHERE a = 1", "Y", "Y");
        EXPECT_EQ(std::vector<std::string>{ "1|10 1|10 1|20" }, indexed.m_rows);
        EXPECT_EQ((std::vector<std::string>{ "r_a 1 1", "r_a 1 1" }), indexed.m_opens);
        EXPECT_FALSE(Has(indexed.m_tree, "ETBookmarkSourceIntersection")) << indexed.m_tree;
    }

    // A conjunct on an included column is screened on the index's rows:
    // only the rows that pass are fetched from the table. Without the
    // column in the index, every sought row is fetched and the conjunct
    // stays above.
    TEST_F(ETIndexPushDownRTest, AScreeningConjunctSavesTableFetches)
    {
        TestUseableIndexMetadata& index = IpIndex(*m_r, "r_a", { "a" }, true);
        const char* const sql = "SELECT a, b FROM r WHERE a = 1 AND c = 'ab'";
        const IpOutcome unscreened = Run(sql, "Y", "Y");
        index.IncludeColumn(2);
        const IpOutcome screened = Run(sql, "Y", "Y");
        EXPECT_EQ(std::vector<std::string>{ "1|10 1|20" }, screened.m_rows);
        EXPECT_EQ(unscreened.m_rows, screened.m_rows);
        // Twice each: the dump materializes once more.
        EXPECT_EQ(3u, unscreened.m_bookmarkFetches);
        EXPECT_EQ(2u, screened.m_bookmarkFetches);
        EXPECT_TRUE(Has(unscreened.m_tree, "ETSelect")) << unscreened.m_tree;
        EXPECT_FALSE(Has(screened.m_tree, "ETSelect")) << screened.m_tree;
    }

    // A candidate without table bookmarks ranked before one with them (it
    // seeks more key columns) is read directly: no stream is asked of it.
    TEST_F(ETIndexPushDownRTest, AnIndexWithoutBookmarksRankedFirstIsReadDirectly)
    {
        TestUseableIndexMetadata& covering = IpIndex(*m_r, "r_ab", { "a", "b" }, false);
        covering.IncludeColumn(2);
        IpIndex(*m_r, "r_c", { "c" }, true);
        const char* const sql = "SELECT a, b, c FROM r WHERE a = 1 AND b = 10 AND c = 'cd'";
        const IpOutcome indexed = Run(sql, "Y", "Y");
        EXPECT_EQ(std::vector<std::string>{ "1|10|cd" }, indexed.m_rows);
        EXPECT_EQ(Run(sql, "N", "Y").m_rows, indexed.m_rows);
        EXPECT_EQ((std::vector<std::string>{ "r_ab 0 0", "r_ab 0 0" }), indexed.m_opens);
        EXPECT_TRUE(Has(indexed.m_tree, "ETIndex") && Has(indexed.m_tree, "ETSelect")) << indexed.m_tree;
    }

    // b(k INTEGER, y INTEGER) with a bookmark index on k, o(x INTEGER, y
    // INTEGER) and a(x INTEGER): the inner side seeks the outer row's key.
    class ETIndexPushDownJoinTest : public ETIndexPushDownSqlTest
    {
    protected:
        ETIndexPushDownJoinTest()
        {
            RowTablePtr b(new TestRowTable("b", { TypedColumn("k", SQL_INTEGER), TypedColumn("y", SQL_INTEGER) },
                                           { { IntCell(1), IntCell(5) },
                                             { IntCell(2), IntCell(1) },
                                             { IntCell(2), IntCell(7) },
                                             { IntCell(4), IntCell(3) } },
                                           false));
            IpIndex(*b, "b_k", { "k" }, true);
            m_tables.push_back(b);
            m_tables.push_back(RowTablePtr(
                new TestRowTable("o", { TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_INTEGER) },
                                 { { IntCell(1), IntCell(9) }, { IntCell(2), IntCell(4) }, { IntCell(3), IntCell(0) } },
                                 false)));
            m_tables.push_back(RowTablePtr(new TestRowTable("a", { TypedColumn("x", SQL_INTEGER) },
                                                            { { IntCell(2) }, { IntCell(6) } }, false)));
        }
    };

    // The join conjunct becomes b's seek on each row of o: a nested loop,
    // a cross join when nothing remains to test, an inner join with what
    // remains. A correlated sub-query whose join reads the seeking derived
    // table runs as a nested loop too.
    TEST_F(ETIndexPushDownJoinTest, TheInnerSideSeeksEachOuterRow)
    {
        const struct
        {
            const char* m_sql;
            const char* m_join;
            const char* m_rows;
            std::vector<std::string> m_seeks;
        } cases[] = {
            { "SELECT o.x, b.y FROM o JOIN b ON b.k = o.x", "ETCrossJoin", "1|5 2|1 2|7",
              { "b_k: =1", "b_k: =2", "b_k: =3" } },
            { "SELECT o.x, b.y FROM o JOIN b ON b.k = o.x AND b.y > o.y", "ETInnerJoin", "2|7",
              { "b_k: =1", "b_k: =2", "b_k: =3" } },
            // d is read again for each row of a, until one matches.
            { "SELECT o.x FROM o WHERE EXISTS (SELECT 1 FROM a JOIN (SELECT * FROM b WHERE b.k = o.x) d "
              "ON a.x > d.y)",
              nullptr, "1 2", { "b_k: =1", "b_k: =1", "b_k: =2", "b_k: =3", "b_k: =3" } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            const IpOutcome indexed = Run(c.m_sql, "Y", "Y");
            EXPECT_EQ(std::vector<std::string>{ c.m_rows }, indexed.m_rows);
            EXPECT_EQ(Run(c.m_sql, "N", "Y").m_rows, indexed.m_rows);
            EXPECT_TRUE(Has(indexed.m_tree, "ETIndexedTable")) << indexed.m_tree;
            if (nullptr != c.m_join)
            {
                EXPECT_TRUE(Has(indexed.m_tree, c.m_join)) << indexed.m_tree;
            }
            // The seeks follow the outer row (the dump's materialization
            // seeks nothing).
            std::vector<std::string> seeks;
            for (const TestSeekRecord& seek : indexed.m_seeks)
            {
                seeks.push_back(seek.Describe());
            }
            EXPECT_EQ(c.m_seeks, seeks);
        }
    }

    // A sub-query conjunct on the seeking table's key reads a table not built
    // yet: it is not screened on the index but tested on the fetched rows.
    TEST_F(ETIndexPushDownJoinTest, ASubQueryConjunctOnTheSoughtTableStaysAFilter)
    {
        const char* const sql = "SELECT o.x FROM o WHERE EXISTS (SELECT 1 FROM b s WHERE s.k = o.x AND "
                                "EXISTS (SELECT 1 FROM b t WHERE t.k < s.k))";
        const IpOutcome indexed = Run(sql, "Y", "Y");
        EXPECT_EQ(std::vector<std::string>{ "2" }, indexed.m_rows);
        EXPECT_EQ(Run(sql, "N", "Y").m_rows, indexed.m_rows);
        EXPECT_TRUE(Has(indexed.m_tree, "ETIndexedTable")) << indexed.m_tree;
    }
}

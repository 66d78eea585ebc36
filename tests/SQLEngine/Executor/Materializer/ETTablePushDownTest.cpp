#include <sql.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/Materializer/ETIndexedSelectTestSupport.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndex.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndexedTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/ETPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/ETTableMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/RURExtColumnConditionType.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestIndexJournal.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;

namespace
{
    // p(a INTEGER, b INTEGER, c VARCHAR) offered the conjuncts of a WHERE
    // over p and o(x INTEGER, y VARCHAR), o read first as the outer side;
    // the table materializer of the default materializer at hand.
    class ETTablePushDownTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETTablePushDownTest() :
            m_p(new TestRowTable("p",
                                 { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER),
                                   TypedColumn("c", SQL_VARCHAR) },
                                 { { IntCell(1), IntCell(10), TextCell("ab") },
                                   { IntCell(2), IntCell(20), TextCell("cd") },
                                   { IntCell(3), IntCell(10), TextCell("abx") } },
                                 false)),
            m_o(new TestRowTable("o", { TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_VARCHAR) },
                                 { { IntCell(3), TextCell("ab") } }, false))
        {
            m_engine.AddTable(m_p);
            m_engine.AddTable(m_o);
            m_engine.SetDataEngineProperty(9, "Y");
        }

        ~ETTablePushDownTest() override
        {
            Forget();
        }

        // An index of p that takes every condition kind on each key column.
        TestUseableIndexMetadata& Index(const std::string& in_name, const std::vector<std::string>& in_keys,
                                        bool in_bookmarks)
        {
            TestUseableIndexMetadata& index = m_p->AddUseableIndex(in_name, in_keys);
            index.m_conditionKinds.assign(in_keys.size(), RUREXT_COND_NOT_NULL | RUREXT_COND_RANGE |
                                                              RUREXT_COND_IN_SET | RUREXT_COND_PREFIX);
            index.m_partialKeySeek = true;
            index.m_canProduceTableBookmarks = in_bookmarks;
            return index;
        }

        // Builds SELECT p.a FROM p, o WHERE in_where, reads o's first row,
        // and offers p the conjuncts (in_offerTwice: the first conjunct's
        // expression a second time, after the others).
        void Offer(const std::string& in_where, bool in_offerTwice = false)
        {
            Forget();
            if (nullptr == m_executor)
            {
                // The engine's context takes the data-engine properties as
                // they are when it is first asked for.
                m_executor = NewExecutor();
                m_materializer.reset(new ETVireoMaterializer(m_executor->GetContext()));
            }
            m_select.Build(m_engine, "SELECT p.a FROM p, o WHERE " + in_where, m_p.Get());
            ASSERT_NE(nullptr, m_select.m_other);
            // The select list's column; the optimizer, which is not run
            // here, would mark it.
            m_select.m_table->SetDataNeeded(0, true);
            m_executor->GetContext()->SetCurrentlyMaterializingStatement(m_select.m_build.GetStatement());
            m_outer = ETTableMaterializer(*m_materializer).Materialize(*m_select.m_other, nullptr);
            m_outer->Open(ETRelationalExpr::Context());
            m_outer->Reset();
            ASSERT_TRUE(m_outer->Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 0)));
            m_container.reset(new ETPushDownContainer(nullptr));
            for (IPushDownFilter* filter : m_select.m_filters)
            {
                m_container->AddFilter(filter);
            }
            if (in_offerTwice)
            {
                m_again.reset(new ETPushDownFilter(m_select.m_filters[0]->GetFilter()));
                m_container->AddFilter(m_again.get());
            }
        }

        // Drops what Offer built, so that a test can offer again.
        void Forget()
        {
            if (nullptr != m_executor)
            {
                m_executor->GetContext()->SetCurrentlyMaterializingStatement(nullptr);
            }
            m_container.reset();
            m_again.reset();
            m_outer.Reset(nullptr);
            m_select.Clear();
        }

        AutoPtr<ETRelationalExpr> Attempt()
        {
            return ETTableMaterializer(*m_materializer).AttemptPushDown(*m_select.m_table, m_container.get());
        }

        // The offered filters' marks, in offer order.
        std::vector<bool> Marks() const
        {
            std::vector<bool> marks;
            for (IPushDownFilter* filter : m_container->GetFilters())
            {
                marks.push_back(filter->WasPushedDown());
            }
            return marks;
        }

        // The marked filters, each as its node's log string and the columns
        // it reads, sorted: the split need not keep the WHERE's order.
        std::vector<std::string> Marked() const
        {
            std::vector<std::string> marked;
            for (IPushDownFilter* filter : m_container->GetFilters())
            {
                if (!filter->WasPushedDown())
                {
                    continue;
                }
                std::string text = filter->GetFilter()->GetLogString().GetAsUTF8();
                for (AETreeWalker walker(filter->GetFilter()); walker.HasMore();)
                {
                    AENode* node = walker.GetNext();
                    if (AE_NT_VX_COLUMN == node->GetNodeType())
                    {
                        Vireo::Support::vireo_wstring name;
                        node->GetAsValueExpr()->GetAsColumn()->GetName(name);
                        text += " " + name.GetAsUTF8();
                    }
                }
                marked.push_back(text);
            }
            std::sort(marked.begin(), marked.end());
            return marked;
        }

        // The node's rows as the columns of p give them, "|" between them,
        // with the outer row as it stands.
        static std::vector<std::string> TpRowsOf(ETRelationalExpr& io_node, const std::vector<vireo_uint16>& in_columns)
        {
            io_node.Open(ETRelationalExpr::Context());
            std::vector<std::string> rows;
            while (io_node.Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 0)))
            {
                std::string row;
                for (vireo_uint16 column : in_columns)
                {
                    row += (row.empty() ? "" : "|") + EngineTestHelpers::CellText(io_node, column);
                }
                rows.push_back(row);
            }
            io_node.Close();
            return rows;
        }

        RowTablePtr m_p;
        RowTablePtr m_o;
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> m_executor;
        std::unique_ptr<ETVireoMaterializer> m_materializer;
        EngineTestHelpers::IndexedSelect m_select;
        AutoPtr<ETRelationalExpr> m_outer;
        std::unique_ptr<ETPushDownContainer> m_container;
        std::unique_ptr<ETPushDownFilter> m_again;
    };

    struct TpSwitchCase
    {
        const char* m_where;
        const char* m_pushDown;
        const char* m_covering;
        bool m_container;
        bool m_throughIndex;
        bool m_marked;
    };

    class ETTablePushDownSwitchTest : public ETTablePushDownTest, public ::testing::WithParamInterface<TpSwitchCase>
    {
    };

    // The attempt runs only for property 9 exactly "Y" and a container;
    // property 10 admits an index that offers no seek but carries every
    // needed column. A refused attempt leaves a plain scan and every filter
    // for the operator above.
    TEST_P(ETTablePushDownSwitchTest, TheSwitchesAndTheContainerDecideWhetherIndexesAreTried)
    {
        const TpSwitchCase& c = GetParam();
        TestUseableIndexMetadata& index = Index("p_a", { "a" }, false);
        index.IncludeColumn(1);
        index.IncludeColumn(2);
        m_engine.SetDataEngineProperty(9, c.m_pushDown);
        m_engine.SetDataEngineProperty(10, c.m_covering);
        Offer(c.m_where);
        AutoPtr<ETRelationalExpr> built = ETTableMaterializer(*m_materializer)
                                              .Materialize(*m_select.m_table, c.m_container ? m_container.get() : nullptr);
        EXPECT_EQ(built.Get(), m_select.m_table->GetMaterializedExpr());
        const ETRelationalExpr& node = *built;
        EXPECT_EQ(c.m_throughIndex, typeid(ETIndex) == typeid(node));
        EXPECT_EQ(!c.m_throughIndex, typeid(ETTable) == typeid(node));
        EXPECT_EQ(std::vector<bool>{ c.m_marked }, Marks());
        // Whole or sought, the index gives p's rows; the filter above would
        // pick among them.
        const std::vector<std::string> all = { "1", "2", "3" };
        EXPECT_EQ(c.m_marked ? std::vector<std::string>{ "1" } : all, TpRowsOf(*built, { 0 }));
    }

    INSTANTIATE_TEST_SUITE_P(
        Cases, ETTablePushDownSwitchTest,
        ::testing::Values(TpSwitchCase{ "p.a = 1", "Y", "Y", true, true, true },
                          TpSwitchCase{ "p.a = 1", "y", "Y", true, false, false },
                          TpSwitchCase{ "p.a = 1", "N", "Y", true, false, false },
                          TpSwitchCase{ "p.a = 1", "Y", "Y", false, false, false },
                          TpSwitchCase{ "p.b = 10", "Y", "Y", true, true, false },
                          TpSwitchCase{ "p.b = 10", "Y", "N", true, false, false },
                          TpSwitchCase{ "p.a = 1", "Y", "N", true, true, true }));

    // A range from two comparisons marks both; a conjunct the index cannot
    // take stays; a LIKE whose prefix seek admits more rows than the LIKE
    // stays too. A filter on o's column makes o a dependency of the container.
    TEST_F(ETTablePushDownTest, OnlyFiltersTheIndexEnforcesCompletelyAreMarked)
    {
        Index("p_a", { "a" }, false).IncludeColumn(2);
        Index("p_c", { "c" }, false).IncludeColumn(0);
        const struct
        {
            const char* m_where;
            std::vector<std::string> m_marked;
            std::vector<std::string> m_rows;
            bool m_dependsOnO;
        } cases[] = {
            { "p.a > 1 AND p.a < 9 AND p.c <> 'cd'", { "AEComparison: GT a", "AEComparison: LT a" },
              { "2|cd", "3|abx" }, false },
            { "p.c LIKE 'ab%'", { "AELikePredicate c" }, { "1|ab", "3|abx" }, false },
            { "p.c LIKE 'a%x'", {}, { "1|ab", "3|abx" }, false },
            { "p.a = o.x", { "AEComparison: EQ a x" }, { "3|abx" }, true },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_where);
            Offer(c.m_where);
            AutoPtr<ETRelationalExpr> built = Attempt();
            ASSERT_NE(nullptr, dynamic_cast<ETIndex*>(built.Get()));
            EXPECT_EQ(c.m_marked, Marked());
            EXPECT_EQ(c.m_rows, TpRowsOf(*built, { 0, 2 }));
            const std::set<AERelationalExpr*> o = { m_select.m_other };
            EXPECT_EQ(c.m_dependsOnO ? o : std::set<AERelationalExpr*>(), m_container->GetSubTreeDependencies());
            built.Reset(nullptr);
        }
    }

    // Two filters of one expression: the later one carries the mark.
    TEST_F(ETTablePushDownTest, OfTwoFiltersOfOneExpressionOnlyTheLaterIsMarked)
    {
        Index("p_a", { "a" }, false);
        Offer("p.a = 1", true);
        AutoPtr<ETRelationalExpr> built = Attempt();
        ASSERT_NE(nullptr, built.Get());
        EXPECT_EQ((std::vector<bool>{ false, true }), Marks());
    }

    // A table without indexes, or whose indexes take none of the filters,
    // is not read through an index and nothing is marked.
    TEST_F(ETTablePushDownTest, NoCandidateGivesNoIndexReadAndNoMark)
    {
        Offer("p.a = 1");
        EXPECT_TRUE(Attempt().IsNull());
        EXPECT_EQ(std::vector<bool>{ false }, Marks());
        Index("p_b", { "b" }, true);
        Offer("p.a = 1");
        EXPECT_TRUE(Attempt().IsNull());
        EXPECT_EQ(std::vector<bool>{ false }, Marks());
        EXPECT_TRUE(m_p->m_indexJournal->m_opens.empty());
    }

    // The second index's screening conjunct reads o, which has no execution
    // node yet (as a table of a sub-query that is built later): it is not
    // screened on the index but stays a filter, and o is no dependency.
    TEST_F(ETTablePushDownTest, AConjunctOverARelationNotBuiltYetStaysAFilter)
    {
        Index("p_a", { "a" }, true).m_bookmarksOrdered = true;
        Index("p_b", { "b" }, true).IncludeColumn(2);
        Offer("p.a = 1 AND p.b = 10 AND p.c = o.y");
        m_select.m_other->SetMaterializedExpr(nullptr);
        AutoPtr<ETRelationalExpr> built = Attempt();
        ASSERT_NE(nullptr, built.Get());
        EXPECT_EQ((std::vector<std::string>{ "AEComparison: EQ a", "AEComparison: EQ b" }), Marked());
        EXPECT_TRUE(m_container->GetSubTreeDependencies().empty());
        EXPECT_EQ((std::vector<std::string>{ "p_a 1 1", "p_b 0 1" }), m_p->m_indexJournal->Opens());
    }
}

namespace
{
    // w(a INTEGER, b INTEGER), a DML target with an index on a; the table
    // materializer runs on the target of a DELETE or UPDATE with the
    // WHERE's conjuncts offered, as the DML materializer will offer them.
    class ETTablePushDownDmlTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETTablePushDownDmlTest() :
            m_t(new TestRowTable("w", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER) },
                                 { { IntCell(1), IntCell(10) }, { IntCell(6), IntCell(10) }, { IntCell(7), IntCell(20) } },
                                 true)),
            m_index(m_t->AddUseableIndex("w_a", { "a" }))
        {
            m_index.m_conditionKinds = { RUREXT_COND_RANGE };
            m_index.m_partialKeySeek = true;
            m_engine.AddTable(m_t);
            m_engine.SetDataEngineProperty(9, "Y");
        }

        ~ETTablePushDownDmlTest() override
        {
            Forget();
        }

        // What points into the last statement goes before it.
        void Forget()
        {
            m_built.Reset(nullptr);
            m_container.reset();
            Vireo::Support::AutoVector<IPushDownFilter> none;
            m_filters.swap(none);
            m_build = TestStatementBuild();
        }

        // The target's node, after materializing it with the conjuncts of
        // the statement's WHERE (its last child) offered.
        ETRelationalExpr* MaterializeTarget(const std::string& in_sql)
        {
            Forget();
            m_build = TestStatementBuild::Run(m_engine, in_sql);
            m_build.Rethrow();
            AENode* statement = m_build.GetStatement();
            ETMaterializerUtils::SplitFilterForPushDown(
                statement->GetChild(statement->GetChildCount() - 1)->GetAsBooleanExpr(), m_filters);
            m_container.reset(new ETPushDownContainer(nullptr));
            for (IPushDownFilter* filter : m_filters)
            {
                m_container->AddFilter(filter);
            }
            m_executor = NewExecutor();
            m_materializer.reset(new ETVireoMaterializer(m_executor->GetContext()));
            AETable* target = statement->GetChild(0)->GetAsRelationalExpr()->GetAsTable();
            m_built = ETTableMaterializer(*m_materializer).Materialize(*target, m_container.get());
            return m_built.Get();
        }

        // The node's class and those of its first children, one level each.
        static std::string Shape(ETNode* in_node, int in_depth)
        {
            std::string shape = in_node->GetLogString().GetAsUTF8();
            for (ETNode* node = in_node; (0 < in_depth--) && (0 < node->GetChildCount());)
            {
                node = node->GetChild(0);
                shape += " > " + node->GetLogString().GetAsUTF8();
            }
            return shape;
        }

        RowTablePtr m_t;
        TestUseableIndexMetadata& m_index;
        TestStatementBuild m_build;
        Vireo::Support::AutoVector<IPushDownFilter> m_filters;
        std::unique_ptr<ETPushDownContainer> m_container;
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> m_executor;
        std::unique_ptr<ETVireoMaterializer> m_materializer;
        AutoPtr<ETRelationalExpr> m_built;
    };

    // A DELETE target lists the index only with delete support; it is read
    // through the index directly, or through its bookmark stream when the
    // index gives table bookmarks.
    TEST_F(ETTablePushDownDmlTest, ADeleteTargetUsesAnIndexOnlyWithDeleteSupport)
    {
        const struct
        {
            vireo_int32 m_support;
            bool m_bookmarks;
            const char* m_shape;
            const char* m_open;
        } cases[] = {
            { 0, true, "ETTable: ..w", nullptr },
            { 2, false, "ETIndex > ETSeekConditionGenerator", "w_a 0 0" },
            { 2, true, "ETIndexedTable > ETIndexBookmarkSource", "w_a 0 1" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "support " << c.m_support << ", bookmarks " << c.m_bookmarks);
            m_index.m_deleteSupport = c.m_support;
            m_index.m_canProduceTableBookmarks = c.m_bookmarks;
            m_t->m_indexJournal->Clear();
            ETRelationalExpr* built = MaterializeTarget("DELETE FROM w WHERE a = 1");
            EXPECT_EQ(c.m_shape, Shape(built, 1));
            EXPECT_EQ(nullptr != c.m_open ? std::vector<std::string>{ c.m_open } : std::vector<std::string>(),
                      m_t->m_indexJournal->Opens());
            EXPECT_EQ(nullptr != c.m_open, m_filters[0]->WasPushedDown());
        }
    }

    // An UPDATE of the index's key reads its bookmarks in full first when
    // the index asks for it, and streams them otherwise. A comparator that
    // prefers sorted bookmarks has an unordered stream sorted instead (the
    // sort holds them all too); an ordered one is only cached.
    TEST_F(ETTablePushDownDmlTest, AnUpdateOfTheKeySortsOrCachesTheStreamAsTheIndexAsks)
    {
        const struct
        {
            bool m_caching;
            bool m_prefersSorted;
            bool m_ordered;
            const char* m_shape;
        } cases[] = {
            { true, false, false, "ETIndexedTable > ETCachedBookmarkSource > ETIndexBookmarkSource" },
            { false, false, false, "ETIndexedTable > ETIndexBookmarkSource > ETIndex" },
            { true, true, false, "ETIndexedTable > ETSortedBookmarkSource > ETIndexBookmarkSource" },
            { false, true, true, "ETIndexedTable > ETIndexBookmarkSource > ETIndex" },
            { true, true, true, "ETIndexedTable > ETCachedBookmarkSource > ETIndexBookmarkSource" },
        };
        m_index.m_canProduceTableBookmarks = true;
        m_index.m_updateSupport = 2;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "caching " << c.m_caching << ", prefers sorted " << c.m_prefersSorted
                                            << ", ordered " << c.m_ordered);
            m_index.m_requireBookmarkCaching = c.m_caching;
            m_index.m_prefersSortedBookmarks = c.m_prefersSorted;
            m_index.m_bookmarksOrdered = c.m_ordered;
            ETRelationalExpr* built = MaterializeTarget("UPDATE w SET a = a + 1 WHERE a > 5");
            EXPECT_EQ(c.m_shape, Shape(built, 2));
            EXPECT_TRUE(m_filters[0]->WasPushedDown());
        }
    }

    // Caching required and no seek: the one candidate can be neither read
    // directly nor give a stream, and the attempt is refused, marking
    // nothing.
    TEST_F(ETTablePushDownDmlTest, ACandidateThatCanBeUsedNeitherWayIsRefused)
    {
        m_index.m_canProduceTableBookmarks = true;
        m_index.m_updateSupport = 2;
        m_index.m_requireBookmarkCaching = true;
        m_index.IncludeColumn(1);
        EngineTestHelpers::ExpectInvalidOperation([&] { MaterializeTarget("UPDATE w SET a = 5 WHERE b = 10"); },
                                                  "MaterializeTable");
        EXPECT_FALSE(m_filters[0]->WasPushedDown());
        EXPECT_TRUE(m_container->GetSubTreeDependencies().empty());
    }
}

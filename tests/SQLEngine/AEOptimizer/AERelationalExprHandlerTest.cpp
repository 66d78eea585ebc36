/*
 * Runs AERelationalExprHandler, and for deletes AEPassdownOpOptimizer, on small hand-built trees,
 * with a scripted factory standing in for a data source. The factory logs the name of each request
 * in m_asked, then either hands out a handler that accepts work or returns an empty pointer. An
 * accepted operation comes back as a table node over the handler's result set, while a null result
 * means that the node passed in stays where it is. The tests therefore compare three things: the
 * returned node, what is left of the tree, and the log. Many checks compare raw node pointers, so
 * the trees must outlive the calls.
 */
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEPassdownOpOptimizer.h"
#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "SQLEngine/RURExt/IJoinHandler.h"
#include "SQLEngine/RURExt/ISortHandler.h"
#include "SQLEngine/RURExt/ITopHandler.h"
#include "SQLEngine/RURExt/IUnionHandler.h"
#include "SQLEngine/RURExt/RURExtCoercionHandler.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    // Each call builds a new result set with the columns of T, so two results can be told apart by
    // pointer even though their columns are the same.
    SharedPtr<RURExtResultSet> WalkStoreTable(const std::string& in_name)
    {
        return SharedPtr<RURExtResultSet>(
            Vireo::TestSqlEngine::MakeDataSourceTable(in_name, Vireo::TestSqlEngine::CatalogColumns("T")).Get());
    }

    // A join of T with T: columns of the right input follow the left ones.
    class WalkJoinedTable : public Vireo::TestSqlEngine::TestDataSourceTable
    {
    public:
        // Only the left input is remembered. Any other result set given to ResolveColumn counts as
        // the right one.
        WalkJoinedTable(RURExtResultSet* in_left, std::vector<Vireo::TestSqlEngine::TestColumnSpec> in_columns) :
            TestDataSourceTable("", "", "j", in_columns), m_left(in_left)
        {
        }

        // Maps a column of one join input to its place in the joined result. Column 1 of the left
        // input stays 1; column 1 of the right input becomes half + 1, where half is the number of
        // columns in T.
        vireo_uint16 ResolveColumn(SharedPtr<RURExtResultSet> in_other, vireo_uint16 in_column) override
        {
            const size_t half = Vireo::TestSqlEngine::CatalogColumns("T").size();
            return static_cast<vireo_uint16>((in_other.Get() == m_left) ? in_column : half + in_column);
        }

    private:
        // Not owned and not dereferenced here; it serves only as an identity to compare with.
        RURExtResultSet* m_left;
    };

    // Claims each clause it is offered and then answers with the result set fixed at construction,
    // so a join given to it can be replaced as a whole.
    class TakeEverythingJoin : public IJoinHandler
    {
    public:
        explicit TakeEverythingJoin(SharedPtr<RURExtResultSet> in_result) : m_result(std::move(in_result))
        {
        }

        bool CanHandleMoreClauses() override
        {
            return true;
        }

        // True tells the caller that the clause has been taken. The clause itself is not looked
        // at, so the tests using this handler say nothing about which conditions a store could
        // evaluate.
        bool Passdown(AEBooleanExpr*) override
        {
            return true;
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            return m_result;
        }

    private:
        SharedPtr<RURExtResultSet> m_result;
    };

    // Accepts a union in one call, without a separate TakeResult step: the returned result set is
    // itself the acceptance.
    class TakeEverythingUnion : public IUnionHandler
    {
    public:
        SharedPtr<RURExtResultSet> Passdown(AEUnion*) override
        {
            return WalkStoreTable("u");
        }
    };

    // Records what it is asked for; takes joins and unions when told to.
    class WalkRecordingFactory : public RURExtOperationHandlerFactory
    {
    public:
        AutoPtr<IJoinHandler> CreateJoinHandler(const SharedPtr<RURExtResultSet>& in_left,
                                                const SharedPtr<RURExtResultSet>& in_right, AEJoinType) override
        {
            // Logged before the decision, so that a refused join still shows up in m_asked.
            m_asked.push_back("join");
            if (!m_takes)
            {
                // An empty pointer is how the factory declines; the join must then stay in the
                // tree.
                return AutoPtr<IJoinHandler>();
            }
            // The joined table has the columns of T twice, left then right, which is the layout
            // that WalkJoinedTable::ResolveColumn computes its offset for.
            std::vector<Vireo::TestSqlEngine::TestColumnSpec> columns = Vireo::TestSqlEngine::CatalogColumns("T");
            const std::vector<Vireo::TestSqlEngine::TestColumnSpec> right = Vireo::TestSqlEngine::CatalogColumns("T");
            columns.insert(columns.end(), right.begin(), right.end());
            (void)in_right;
            return AutoPtr<IJoinHandler>(new TakeEverythingJoin(
                SharedPtr<RURExtResultSet>(new WalkJoinedTable(in_left.Get(), columns))));
        }

        AutoPtr<IUnionHandler> CreateUnionHandler() override
        {
            m_asked.push_back("union");
            return m_takes ? AutoPtr<IUnionHandler>(new TakeEverythingUnion()) : AutoPtr<IUnionHandler>();
        }

        AutoPtr<IBooleanExprHandler> CreateFilterHandler(const SharedPtr<RURExtResultSet>&) override
        {
            m_asked.push_back("filter");
            // An unset std::function tests as false, so without a call to ScriptFilter filters are
            // logged and declined.
            return m_filter ? m_filter() : AutoPtr<IBooleanExprHandler>();
        }

        // Only declared here, because the body creates a WalkSortHandler and that class is defined
        // further down. CreateTopHandler is split for the same reason.
        AutoPtr<ISortHandler> CreateSortHandler(const SharedPtr<RURExtResultSet>&) override;

        AutoPtr<ITopHandler> CreateTopHandler(const SharedPtr<RURExtResultSet>&) override;

        // Governs joins and unions together. Filters, sorts and tops have their own switches
        // below.
        bool m_takes = false;
        // Called once for each request, so every filter handler starts with fresh state.
        std::function<AutoPtr<IBooleanExprHandler>()> m_filter;
        // The sort handler's answer: keys applied and the reported value.
        vireo_uint16 m_sortApplied = 0;
        // The default equals the value that WalkSortHandler expects to receive, so a test that
        // leaves it alone sees the sort value unchanged.
        vireo_int32 m_sortReported = -1;
        bool m_takesTop = false;
        // Grows in the order of the requests and is not reset by the factory. Tests that loop over
        // cases and compare it must clear it at the start of each round.
        std::vector<std::string> m_asked;
    };

    // Plays back a scripted answer instead of reading the sort keys, which lets a test pair any
    // number of applied keys with any reported value.
    class WalkSortHandler : public ISortHandler
    {
    public:
        WalkSortHandler(vireo_uint16 in_applied, vireo_int32 in_reported) :
            m_applied(in_applied), m_reported(in_reported)
        {
        }

        vireo_uint16 Passdown(AESort*, vireo_int32& io_sortInfo) override
        {
            // io_sortInfo goes both ways: the caller must set it to -1 before the call, and the
            // handler overwrites it with its own report.
            EXPECT_EQ(-1, io_sortInfo);
            io_sortInfo = m_reported;
            // The count is compared with the number of keys by the caller. With the two keys of
            // WalkSortKeys, 1 means a partial sort and 2 a complete one.
            return m_applied;
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            return WalkStoreTable("sorted");
        }

    private:
        vireo_uint16 m_applied;
        vireo_int32 m_reported;
    };

    // Like the union handler, accepts in a single call by returning a result set.
    class WalkTopHandler : public ITopHandler
    {
    public:
        SharedPtr<RURExtResultSet> Passdown(AETop*) override
        {
            return WalkStoreTable("cut");
        }
    };

    // Unlike the other create methods this one does not decline. A test expresses an unsuccessful
    // sort through m_sortApplied and m_sortReported instead.
    AutoPtr<ISortHandler> WalkRecordingFactory::CreateSortHandler(const SharedPtr<RURExtResultSet>&)
    {
        m_asked.push_back("sort");
        return AutoPtr<ISortHandler>(new WalkSortHandler(m_sortApplied, m_sortReported));
    }

    AutoPtr<ITopHandler> WalkRecordingFactory::CreateTopHandler(const SharedPtr<RURExtResultSet>&)
    {
        m_asked.push_back("top");
        return m_takesTop ? AutoPtr<ITopHandler>(new WalkTopHandler()) : AutoPtr<ITopHandler>();
    }

    // Accepts the clauses whose shapes it is given, or throws when told to;
    // answers with m_result when it accepted any.
    class WalkFilterHandler : public IBooleanExprHandler
    {
    public:
        WalkFilterHandler(std::function<bool(AEBooleanExpr*)> in_accept, SharedPtr<RURExtResultSet> in_result) :
            m_accept(std::move(in_accept)), m_result(std::move(in_result))
        {
        }

        bool CanHandleMoreClauses() override
        {
            return true;
        }

        bool Passdown(AEBooleanExpr* in_condition) override
        {
            // The predicate may throw. The exception then leaves before m_any changes and passes
            // through to the code that made the offer.
            const bool accepted = m_accept(in_condition);
            // Stays true once any clause was accepted, so a clause rejected later does not discard
            // the filtered result.
            m_any = m_any || accepted;
            return accepted;
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            // Null when nothing was accepted, which tells the caller to keep the table's existing
            // result set.
            return m_any ? m_result : SharedPtr<RURExtResultSet>();
        }

    private:
        std::function<bool(AEBooleanExpr*)> m_accept;
        SharedPtr<RURExtResultSet> m_result;
        bool m_any = false;
    };

    // Adds to the rewrite fixture the tree builders and the recording factory used below.
    // GoogleTest creates a new fixture object for each TEST_F, so the factory switches return to
    // their defaults between tests, but not between the cases of a loop within one test.
    class AERelationalExprHandlerTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        static RelPtr StoreTab(const std::string& in_name)
        {
            return RelPtr(new AETable(WalkStoreTable(in_name)));
        }

        // Builds a sub-query of the FROM kind under a correlation name. The correlated flag
        // matters because operations inside a correlated sub-query must not be offered.
        static RelPtr FromSub(RelPtr in_operand, const char* in_name, bool in_correlated = false)
        {
            return RelPtr(new AESubQuery(std::move(in_operand), vireo_wstring(in_name), in_correlated, AE_QS_FROM));
        }

        // Select[x.uid = 1](Join<I>[x.id = b.id](Sub x (a), b)) in a query;
        // m_outer is x.uid.
        AutoPtr<AEQuery> JoinOverSubQuery(bool in_correlated = false)
        {
            RelPtr sub = FromSub(StoreTab("a"), "x", in_correlated);
            RelPtr b = StoreTab("b");
            // These pointers are taken before sub and b are moved into the join. The moves
            // transfer ownership but leave the nodes at the same addresses, so the columns built
            // from them stay bound to the right relations.
            AENamedRelationalExpr* x = sub->GetAsNamedRelationalExpr();
            AENamedRelationalExpr* bTable = b->GetAsNamedRelationalExpr();
            // The parsed "1 = 1" is only a template: both literals are swapped for columns bound
            // directly to the two nodes, giving x.id = b.id.
            CondPtr condition = Cond("1 = 1");
            condition->GetChild(0)->GetAsValueList()->ReplaceNode(0, SharedPtr<AEValueExpr>(new AEColumn(x, 0, m_scope)));
            condition->GetChild(1)->GetAsValueList()->ReplaceNode(
                0, SharedPtr<AEValueExpr>(new AEColumn(bTable, 0, m_scope)));
            RelPtr join = Join(AE_INNER_JOIN, std::move(sub), std::move(b), std::move(condition));
            m_join = join->GetAsJoin();
            // The tree takes ownership of this column two lines further down. m_outer and m_join
            // merely observe, and are valid only as long as the returned query is kept.
            m_outer = new AEColumn(x, 1, m_scope);
            CondPtr above = Cond("1 = 1");
            above->GetChild(0)->GetAsValueList()->ReplaceNode(0, SharedPtr<AEValueExpr>(m_outer));
            return Query(Select(std::move(join), std::move(above)));
        }

        // Filter handlers that take the clauses of the given shapes, or
        // throw, and answer with in_filtered.
        void ScriptFilter(std::set<std::string> in_takes, bool in_throws, SharedPtr<RURExtResultSet> in_filtered)
        {
            // Everything is captured by value, because the function runs later, during Passdown,
            // when the arguments of ScriptFilter are gone.
            m_factory.m_filter = [in_takes, in_throws, in_filtered]() {
                return AutoPtr<IBooleanExprHandler>(new WalkFilterHandler(
                    [in_takes, in_throws](AEBooleanExpr* in_condition) -> bool {
                        // Throwing comes before the lookup, so in_takes has no effect when
                        // in_throws is set.
                        if (in_throws)
                        {
                            throw std::runtime_error("store failure");
                        }
                        // Clauses are matched by their exact printed shape. "(1 = 1 AND 2 = 2)"
                        // accepts the undivided conjunction but neither of its halves, while "2 =
                        // 2" accepts just that half.
                        return 0 != in_takes.count(Shape(in_condition));
                    },
                    in_filtered));
            };
        }

        AEColumn* m_outer = nullptr;
        AEJoin* m_join = nullptr;
        WalkRecordingFactory m_factory;
    };

    // Turning a sub-query over a plain table into the table itself needs no data source, so it
    // must happen with a null factory too. With a factory, the join is offered once and, being
    // declined, remains in place.
    TEST_F(AERelationalExprHandlerTest, SubQueriesOverTablesCollapseWhateverTheFactory)
    {
        struct FactoryCase
        {
            const char* m_name;
            bool m_hasFactory;
            std::vector<std::string> m_asked;
        };
        const FactoryCase cases[] = {
            { "no factory", false, {} },
            { "factory creating nothing", true, { "join" } },
        };
        for (const FactoryCase& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            m_factory.m_asked.clear();
            AutoPtr<AEQuery> query = JoinOverSubQuery();

            // The null result is about the join only. Its left operand has still been rewritten in
            // place, which the checks below read back from m_join.
            AutoPtr<AENode> result = AERelationalExprHandler(c.m_hasFactory ? &m_factory : nullptr).Passdown(m_join);

            EXPECT_TRUE(result.IsNull());
            EXPECT_EQ(c.m_asked, m_factory.m_asked);
            AERelationalExpr* left = m_join->GetLeftOperand();
            ASSERT_EQ(AE_NT_RX_TABLE, left->GetNodeType());
            EXPECT_EQ(vireo_wstring("x"), left->GetAsNamedRelationalExpr()->GetCorName());
            // The column sits in the Select above the join, outside the node that was passed in,
            // yet it must now refer to the new table. Otherwise it would still point at the
            // sub-query that was replaced.
            EXPECT_EQ(left, m_outer->GetNamedRelationalExpr());
        }
    }

    // The join can be offered only after Sub x has collapsed, since a join handler is created from
    // two result sets. The single "join" entry shows that this happens within the same call.
    TEST_F(AERelationalExprHandlerTest, AJoinWhoseOperandsBecameTablesIsOfferedAndReplaced)
    {
        m_factory.m_takes = true;
        AutoPtr<AEQuery> query = JoinOverSubQuery();

        AutoPtr<AENode> result = AERelationalExprHandler(&m_factory).Passdown(m_join);

        ASSERT_FALSE(result.IsNull());
        EXPECT_EQ(std::vector<std::string>{ "join" }, m_factory.m_asked);
        EXPECT_EQ(result.Get(), m_outer->GetNamedRelationalExpr());
        // x is the left input, so WalkJoinedTable keeps its column number: x.uid was column 1 and
        // is column 1 of the joined table.
        EXPECT_EQ(1, m_outer->GetColumnNum());
        // The caller replaces the join; until then it stays linked.
        EXPECT_EQ(AE_NT_RX_SELECT, m_join->GetParent()->GetNodeType());
    }

    // The factory would accept any join, so the empty log comes from the correlation flag alone.
    // The inner cross of a and b is not offered, and the outer one keeps a sub-query as its left
    // operand, so it is not offered either.
    TEST_F(AERelationalExprHandlerTest, NothingInsideACorrelatedSubQueryIsOffered)
    {
        m_factory.m_takes = true;
        RelPtr sub = FromSub(Cross(StoreTab("a"), StoreTab("b")), "x", true);
        RelPtr cross = Cross(std::move(sub), StoreTab("c"));
        AutoPtr<AEQuery> query = Query(std::move(cross));

        AutoPtr<AENode> result =
            AERelationalExprHandler(&m_factory).Passdown(query->GetOperand()->GetAsRelationalExpr());

        EXPECT_TRUE(result.IsNull());
        EXPECT_TRUE(m_factory.m_asked.empty());
        EXPECT_EQ("Query(Cross(Sub(Cross(a, b)), c))", Shape(query.Get()));
    }

    // The table made for the result takes over the name x of the left operand, so that references
    // by that name still fit.
    TEST_F(AERelationalExprHandlerTest, AUnionOfCollapsedSubQueriesIsOfferedAndNamedAfterItsLeftOperand)
    {
        m_factory.m_takes = true;
        // Declared before the union, which is given its address, and therefore destroyed after it.
        RURExtCoercionHandler coercion;
        AEUnion node(&coercion, FromSub(StoreTab("a"), "x"), StoreTab("b"), false);

        AutoPtr<AENode> result = AERelationalExprHandler(&m_factory).Passdown(&node);

        ASSERT_FALSE(result.IsNull());
        EXPECT_EQ(std::vector<std::string>{ "union" }, m_factory.m_asked);
        EXPECT_EQ(vireo_wstring("x"), result->GetAsRelationalExpr()->GetAsNamedRelationalExpr()->GetCorName());
    }

    // The default visit must raise for a dummy table, both when it is passed in directly and when
    // it is reached as an operand of a cross join.
    TEST_F(AERelationalExprHandlerTest, ADummyTableOrABinaryDummyOperandRaisesTheDefaultVisit)
    {
        AEDummyTable dummy;
        EngineTestHelpers::ExpectInvalidOperation([&] { AERelationalExprHandler(&m_factory).Passdown(&dummy); },
                                                  "DefaultVisit");
        RelPtr cross = Cross(StoreTab("a"), RelPtr(new AEDummyTable()));
        EngineTestHelpers::ExpectInvalidOperation(
            [&] { AERelationalExprHandler(&m_factory).Passdown(cross.Get()); }, "DefaultVisit");
        // A null operation is stopped by an assertion that names the parameter, before any visit
        // takes place.
        EngineTestHelpers::ExpectAssertion([] { AERelationalExprHandler(nullptr).Passdown(nullptr); }, "io_queryOp");
    }

    // PassdownSubQueries is run here with a null factory, so the change of shape comes from the
    // collapse of sub-queries alone. IN compares values and needs column 0 of its table, which is
    // marked; EXISTS asks only whether a row is there, so neither of its two columns is marked.
    TEST_F(AERelationalExprHandlerTest, APredicateSubQueryBecomesItsTableAndAnInListMarksItsColumn)
    {
        struct PredicateCase
        {
            const char* m_sql;
            const char* m_shape;
            std::vector<std::pair<vireo_uint16, bool>> m_marks;
        };
        const PredicateCase cases[] = {
            { "1 IN (SELECT id FROM T)", "1 IN f", { { 0, true } } },
            { "EXISTS (SELECT id, uid FROM T)", "EXISTS f", {} },
        };
        for (const PredicateCase& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            // Set by the callback that builds the sub-query, and used after the call to read the
            // marks. The table node inside the condition holds the result set, so condition has to
            // stay alive until then.
            Vireo::TestSqlEngine::TestDataSourceTable* store = nullptr;
            CondPtr condition = ConditionOver(
                c.m_sql, [this](const std::string& in_text) { return Value(in_text); },
                [&store](const std::string& in_table, const std::vector<std::string>& in_columns) {
                    std::vector<Vireo::TestSqlEngine::TestColumnSpec> chosen;
                    // The outer loop runs over the catalog, so the chosen columns are in catalog
                    // order whatever order the query names them in.
                    for (const auto& column : Vireo::TestSqlEngine::CatalogColumns(in_table))
                    {
                        for (const std::string& name : in_columns)
                        {
                            if (name == column.m_name)
                            {
                                chosen.push_back(column);
                            }
                        }
                    }
                    Vireo::TestSqlEngine::DataSourceTablePtr table = Vireo::TestSqlEngine::MakeDataSourceTable("s", chosen);
                    store = table.Get();
                    // Two sub-queries lie on top of each other: f from the FROM list and the
                    // predicate's own around it. Both must vanish for the shape to end in plain f.
                    RelPtr from = FromSub(RelPtr(new AETable(SharedPtr<RURExtResultSet>(table.Get()))), "f");
                    return RelPtr(new AESubQuery(std::move(from), vireo_wstring(), false, AE_QS_NONE));
                });
            // Stops here if the callback did not run, since store is dereferenced below.
            ASSERT_NE(nullptr, store);

            AERelationalExprHandler::PassdownSubQueries(*condition, nullptr);

            EXPECT_EQ(c.m_shape, Shape(condition.Get()));
            EXPECT_EQ(c.m_marks, store->m_dataNeeded);
        }
    }

    // A filter that is taken completely makes the Select pointless, so its table node is handed
    // back in its place. If only "2 = 2" is taken, the Select stays with "1 = 1" as its condition,
    // and if nothing is taken or the handler throws, the full condition must still be there.
    TEST_F(AERelationalExprHandlerTest, AFilterTakenInFullGivesBackTheTableNodeAndInPartKeepsTheRest)
    {
        struct FilterCase
        {
            const char* m_name;
            std::set<std::string> m_takes;
            bool m_throws;
            const char* m_selectLeft;
        };
        const FilterCase cases[] = {
            { "whole", { "(1 = 1 AND 2 = 2)" }, false, "" },
            { "part", { "2 = 2" }, false, "1 = 1" },
            { "none", {}, false, "(1 = 1 AND 2 = 2)" },
            { "throws", {}, true, "(1 = 1 AND 2 = 2)" },
        };
        for (const FilterCase& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            RelPtr table = StoreTab("a");
            // Kept to show that the same node survives: a taken filter changes the result set
            // inside the table node rather than creating another node.
            AETable* tableNode = table->GetAsTable();
            RelPtr select = Select(std::move(table), Cond("(1 = 1) AND (2 = 2)"));
            const SharedPtr<RURExtResultSet> filtered = WalkStoreTable("f");
            ScriptFilter(c.m_takes, c.m_throws, filtered);

            AutoPtr<AENode> result;
            if (c.m_throws)
            {
                EXPECT_THROW(AERelationalExprHandler(&m_factory).Passdown(select.Get()), std::runtime_error);
            }
            else
            {
                result = AERelationalExprHandler(&m_factory).Passdown(select.Get());
            }

            const bool taken = !c.m_takes.empty();
            EXPECT_EQ(taken ? filtered.Get() : nullptr,
                      taken ? tableNode->GetTable().Get() : nullptr);
            if (std::string(c.m_selectLeft).empty())
            {
                // The returned AutoPtr now owns the table node, so the Select must have let go of
                // it. If it kept the operand as well, both would delete the same node.
                EXPECT_EQ(tableNode, result.Get());
                EXPECT_EQ(nullptr, select->GetAsSelect()->GetOperand());
            }
            else
            {
                EXPECT_TRUE(result.IsNull());
                EXPECT_EQ(c.m_selectLeft, Shape(select->GetAsSelect()->GetSelectCond()));
                EXPECT_EQ(tableNode, select->GetAsSelect()->GetOperand());
            }
        }
    }

    // Column 1 ascending, then column 0 descending. The two keys differ in number and direction,
    // so a swapped or lost key would be noticed. Each call allocates a new list, because the sort
    // node takes ownership of it.
    AutoPtr<std::vector<SESortSpec>> WalkSortKeys()
    {
        return AutoPtr<std::vector<SESortSpec>>(new std::vector<SESortSpec>{ { 1, true }, { 0, false } });
    }

    // Both conditions are needed for the replacement. Applied 1 of 2 keys fails on the count, 2
    // keys with value 1 fails on the value, and 2 keys with value 7 passes.
    TEST_F(AERelationalExprHandlerTest, ASortIsReplacedOnlyWhenEveryKeyIsAppliedAndTheValueIsNotOne)
    {
        struct SortCase
        {
            vireo_uint16 m_applied;
            vireo_int32 m_reported;
            bool m_replaced;
        };
        for (const SortCase c : { SortCase{ 1, 7, false }, SortCase{ 2, 1, false }, SortCase{ 2, 7, true } })
        {
            SCOPED_TRACE(std::to_string(c.m_applied) + "/" + std::to_string(c.m_reported));
            RelPtr table = StoreTab("a");
            // Named x here because the handler answers with a table called "sorted"; the check
            // below proves that the name comes from the operand and not from the handler.
            table->GetAsNamedRelationalExpr()->SetCorName(vireo_wstring("x"));
            AESort sort(std::move(table), WalkSortKeys(), 0);
            m_factory.m_sortApplied = c.m_applied;
            m_factory.m_sortReported = c.m_reported;

            AutoPtr<AENode> result = AERelationalExprHandler(&m_factory).Passdown(&sort);

            ASSERT_EQ(c.m_replaced, !result.IsNull());
            if (c.m_replaced)
            {
                AETable* sorted = result->GetAsRelationalExpr()->GetAsTable();
                EXPECT_EQ(vireo_wstring("x"), sorted->GetCorName());
                // The new table remembers the reported value together with the keys, so the order
                // is still known after the sort node has gone.
                EXPECT_EQ(7, sorted->GetPassdownSortInfo().m_sortValue);
                ASSERT_EQ(2u, sorted->GetPassdownSortInfo().m_sortSpecs.size());
                EXPECT_EQ(1, sorted->GetPassdownSortInfo().m_sortSpecs[0].m_colNumber);
                EXPECT_FALSE(sorted->GetPassdownSortInfo().m_sortSpecs[1].m_isAscending);
            }
        }
    }

    // A top-N sort is a sort and a top in one node. Once its sort is taken only the limit is left,
    // and that is offered in the same call, which gives the log "sort", "top" in either round.
    TEST_F(AERelationalExprHandlerTest, ATopNSortWhoseSortIsTakenBecomesATopOfferedAtOnce)
    {
        for (const bool takesTop : { false, true })
        {
            SCOPED_TRACE(takesTop);
            // Both keys count as applied, and the reported value stays at its default of -1. As
            // that is not 1, the sort is accepted.
            m_factory.m_sortApplied = 2;
            m_factory.m_takesTop = takesTop;
            m_factory.m_asked.clear();
            AETopNSort node(StoreTab("a"), Val("5"), false, WalkSortKeys(), 0);

            AutoPtr<AENode> result = AERelationalExprHandler(&m_factory).Passdown(&node);

            ASSERT_FALSE(result.IsNull());
            EXPECT_EQ(std::vector<std::string>({ "sort", "top" }), m_factory.m_asked);
            if (takesTop)
            {
                ASSERT_EQ(AE_NT_RX_TABLE, result->GetNodeType());
                // The table returned by the top handler starts without sort information; what was
                // recorded for the sorted table is not carried over.
                EXPECT_EQ(SESortInfo::NO_SORT, result->GetAsRelationalExpr()->GetAsTable()->GetPassdownSortInfo().m_sortValue);
            }
            else
            {
                ASSERT_EQ(AE_NT_RX_TOP, result->GetNodeType());
                // With the top declined, the result is a Top directly above the sorted table, so
                // the sort itself is not repeated.
                EXPECT_EQ(AE_NT_RX_TABLE, result->GetChild(0)->GetNodeType());
            }
        }
    }

    // A delete keeps its condition as a child, so a condition taken in full is replaced by TRUE
    // instead of being removed. The last case starts with TRUE, and its empty log shows that such
    // a condition is not offered at all, although the script would accept it.
    TEST_F(AERelationalExprHandlerTest, ADeleteConditionTakenBecomesTrueAndAFailedOfferKeepsIt)
    {
        struct DeleteCase
        {
            const char* m_condition;
            std::set<std::string> m_takes;
            bool m_throws;
            const char* m_left;
            std::vector<std::string> m_asked;
        };
        const char* const both = "(1 = 1) AND (2 = 2)";
        const DeleteCase cases[] = {
            { both, { "(1 = 1 AND 2 = 2)" }, false, "TRUE", { "filter" } },
            { both, { "2 = 2" }, false, "1 = 1", { "filter" } },
            { both, {}, false, "(1 = 1 AND 2 = 2)", { "filter" } },
            { both, {}, true, "(1 = 1 AND 2 = 2)", { "filter" } },
            { "TRUE", { "TRUE" }, false, "TRUE", {} },
        };
        for (const DeleteCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.m_condition) + (c.m_throws ? " throws" : ""));
            m_factory.m_asked.clear();
            RelPtr target = StoreTab("d");
            AETable* table = target->GetAsTable();
            // This extra reference keeps the first result set alive after the table has been given
            // another one, so the pointer comparison at the end is meaningful.
            const SharedPtr<RURExtResultSet> original = table->GetTable();
            // target is a pointer to the base class, so its node is released and cast for the
            // statement, which owns it from here on. table still points to the same node.
            AESearchedDelete statement(AutoPtr<AETable>(static_cast<AETable*>(target.Relinquish())), Cond(c.m_condition));
            const SharedPtr<RURExtResultSet> filtered = WalkStoreTable("f");
            ScriptFilter(c.m_takes, c.m_throws, filtered);

            if (c.m_throws)
            {
                // The exception has to reach the caller. The checks after it then confirm that
                // neither the condition nor the table was changed halfway.
                EXPECT_THROW(AEPassdownOpOptimizer(&m_factory).Optimize(&statement), std::runtime_error);
            }
            else
            {
                AEPassdownOpOptimizer(&m_factory).Optimize(&statement);
            }

            EXPECT_EQ(c.m_asked, m_factory.m_asked);
            EXPECT_EQ(c.m_left, Shape(statement.GetChild(1)));
            // The last case needs the test on m_asked: its m_takes is not empty, but as nothing
            // was offered the table must keep its original result set.
            const bool taken = !c.m_throws && !c.m_asked.empty() && !c.m_takes.empty();
            EXPECT_EQ(taken ? filtered.Get() : original.Get(), table->GetTable().Get());
        }
    }
}

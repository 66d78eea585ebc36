/*
 * Drives AEPassdownJoin with scripted store handlers and checks the tree it returns, the offers
 * the handlers saw and the relations that column references end up reading. A test builds a query
 * over tables a and b, tells m_factory which conditions to accept and which tables to answer with,
 * and passes the join node down. The factory creates the handlers, which write their offers back
 * into its lists, and JoinedTestTable translates column numbers of a and b into its own. Tables
 * must be made before conditions and before the joined table, since both look them up in
 * m_storeTables.
 */
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEPassdownJoin.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "SQLEngine/RURExt/IJoinHandler.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/SELogicErrorException.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::TestColumnSpec;

namespace
{
    // An empty function has a meaning of its own here: the factory then creates no handler at all,
    // which differs from a handler that refuses each offer.
    typedef std::function<bool(AEBooleanExpr*)> AcceptCondition;

    // The store's join of two tables: the left columns, then the right ones.
    class JoinedTestTable : public Vireo::TestSqlEngine::TestDataSourceTable
    {
    public:
        // in_all must list the left columns before the right ones, and in_leftCount must be the
        // number of left columns, because ResolveColumn computes positions from that order.
        JoinedTestTable(RURExtResultSet* in_left, RURExtResultSet* in_right, size_t in_leftCount,
                        const std::vector<TestColumnSpec>& in_all) :
            TestDataSourceTable("", "", "j", in_all),
            m_left(in_left),
            m_right(in_right),
            m_leftCount(static_cast<vireo_uint16>(in_leftCount))
        {
        }

        // Maps a column of one operand to its place in the joined table. With two columns on each
        // side, left column 1 stays 1 and right column 1 becomes 2 + 1 = 3.
        vireo_uint16 ResolveColumn(SharedPtr<RURExtResultSet> in_other, vireo_uint16 in_column) override
        {
            if (in_other.Get() == m_left && !m_leftUnknown)
            {
                return in_column;
            }
            if (in_other.Get() == m_right && !m_rightUnknown)
            {
                return static_cast<vireo_uint16>(m_leftCount + in_column);
            }
            // This is the answer for a table that is no operand of the join and for a side
            // switched to unknown.
            return 0xFFFF;
        }

        // These pointers serve to recognize the operands by identity and own nothing.
        RURExtResultSet* m_left;
        RURExtResultSet* m_right;
        vireo_uint16 m_leftCount;
        // The two flags make ResolveColumn fail for one side, which lets a test break off a
        // replacement after the store has accepted the join.
        bool m_leftUnknown = false;
        bool m_rightUnknown = false;
    };

    // Accepts what in_accept accepts, records every offer, and answers
    // TakeResult with m_result when it accepted anything.
    template <typename Base>
    class ScriptedConditionHandler : public Base
    {
    public:
        // The offers go into a list owned by the caller, because the handler itself belongs to
        // whoever asked the factory for it and may be gone when the test looks.
        ScriptedConditionHandler(AcceptCondition in_accept, SharedPtr<RURExtResultSet> in_result,
                                 std::vector<AEBooleanExpr*>& io_offers) :
            m_accept(std::move(in_accept)), m_result(std::move(in_result)), m_offers(io_offers)
        {
        }

        bool CanHandleMoreClauses() override
        {
            // The handler never ends the offers itself, so their number depends on the code under
            // test.
            return true;
        }

        bool Passdown(AEBooleanExpr* in_condition) override
        {
            // The offer is recorded before the script runs, so it is on the list even if m_accept
            // throws.
            m_offers.push_back(in_condition);
            const bool accepted = m_accept(in_condition);
            // Once set, the flag stays set: a later refusal does not take back an earlier
            // acceptance.
            m_acceptedAny = m_acceptedAny || accepted;
            return accepted;
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            // With nothing accepted there is no joined or filtered table to give, even if the test
            // has set one.
            return m_acceptedAny ? m_result : SharedPtr<RURExtResultSet>();
        }

    private:
        AcceptCondition m_accept;
        SharedPtr<RURExtResultSet> m_result;
        std::vector<AEBooleanExpr*>& m_offers;
        bool m_acceptedAny = false;
    };

    class ScriptedJoinFactory : public RURExtOperationHandlerFactory
    {
    public:
        AutoPtr<IJoinHandler> CreateJoinHandler(const SharedPtr<RURExtResultSet>& in_left,
                                                const SharedPtr<RURExtResultSet>& in_right,
                                                AEJoinType in_joinType) override
        {
            // The request is recorded before the decision to create a handler. The types pile up
            // over several calls, while m_joinInputs keeps just the latest pair.
            m_joinTypes.push_back(in_joinType);
            m_joinInputs = { in_left.Get(), in_right.Get() };
            if (!m_joinAccept)
            {
                return AutoPtr<IJoinHandler>();
            }
            return AutoPtr<IJoinHandler>(
                new ScriptedConditionHandler<IJoinHandler>(m_joinAccept, m_joined, m_joinOffers));
        }

        AutoPtr<IBooleanExprHandler> CreateFilterHandler(const SharedPtr<RURExtResultSet>& in_table) override
        {
            m_filterInputs.push_back(in_table.Get());
            if (!m_filterAccept)
            {
                return AutoPtr<IBooleanExprHandler>();
            }
            return AutoPtr<IBooleanExprHandler>(
                new ScriptedConditionHandler<IBooleanExprHandler>(m_filterAccept, m_filtered, m_filterOffers));
        }

        AcceptCondition m_joinAccept;
        AcceptCondition m_filterAccept;
        SharedPtr<RURExtResultSet> m_joined;
        SharedPtr<RURExtResultSet> m_filtered;
        std::vector<AEJoinType> m_joinTypes;
        std::vector<RURExtResultSet*> m_joinInputs;
        // Grows over the life of the fixture, so a test that loops over cases has to clear it
        // before it compares the next one.
        std::vector<RURExtResultSet*> m_filterInputs;
        std::vector<AEBooleanExpr*> m_joinOffers;
        std::vector<AEBooleanExpr*> m_filterOffers;
    };

    class AEPassdownJoinTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        // A table node over a store table named in_name.
        RelPtr StoreTab(const std::string& in_name,
                        const std::vector<TestColumnSpec>& in_columns = Vireo::TestSqlEngine::CatalogColumns("T"))
        {
            AETable* table = new AETable(SharedPtr<RURExtResultSet>(
                Vireo::TestSqlEngine::MakeDataSourceTable(in_name, in_columns).Get()));
            // The map keeps a plain pointer while the returned RelPtr owns the node, so an entry
            // is good only as long as the tree that took the node. A second table of the same name
            // replaces the entry, which lets a loop build fresh tables in each round.
            m_storeTables[in_name] = std::make_pair(table, in_columns);
            return RelPtr(table);
        }

        // Conditions whose "x.column" references bind to the store tables.
        CondPtr StoreCond(const std::string& in_sql)
        {
            return ConditionOver(
                in_sql,
                [this](const std::string& in_text) -> SharedPtr<AEValueExpr> {
                    const size_t dot = in_text.find('.');
                    // Text without a dot, or with a prefix that is no store table, such as the
                    // literal 5, falls through to the fixture's Value.
                    if ((std::string::npos != dot) && (0 != m_storeTables.count(in_text.substr(0, dot))))
                    {
                        const auto& entry = m_storeTables.at(in_text.substr(0, dot));
                        // The index in the column list is the column number, so the list given to
                        // StoreTab must be in the table's own order.
                        for (vireo_uint16 i = 0; i < entry.second.size(); ++i)
                        {
                            if (entry.second[i].m_name == in_text.substr(dot + 1))
                            {
                                return SharedPtr<AEValueExpr>(new AEColumn(entry.first, i, m_scope));
                            }
                        }
                        ADD_FAILURE() << "no column " << in_text;
                    }
                    return Value(in_text);
                },
                [](const std::string&, const std::vector<std::string>&) { return RelPtr(); });
        }

        // The store's answer to a join of a and b.
        SharedPtr<JoinedTestTable> Joined()
        {
            // Both a and b must have been made by StoreTab; at throws if either is missing.
            const auto& left = m_storeTables.at("a");
            const auto& right = m_storeTables.at("b");
            std::vector<TestColumnSpec> all = left.second;
            all.insert(all.end(), right.second.begin(), right.second.end());
            return SharedPtr<JoinedTestTable>(new JoinedTestTable(
                left.first->GetTable().Get(), right.first->GetTable().Get(), left.second.size(), all));
        }

        // Query(Select[a.name = 'x'](Join<type>[cond](a, b))); m_join is the join.
        AutoPtr<AEQuery> JoinQuery(AEJoinType in_type, const std::string& in_condition)
        {
            RelPtr a = StoreTab("a");
            RelPtr b = StoreTab("b");
            RelPtr join = Join(in_type, std::move(a), std::move(b), StoreCond(in_condition));
            // The query returned below owns the join, so m_join is valid only while the caller
            // keeps that query.
            m_join = join->GetAsJoin();
            // The condition above the join reads a, which gives the tests a reference outside the
            // join that must be moved to the joined table.
            return Query(Select(std::move(join), StoreCond("a.name = 'x'")));
        }

        // Every column of the tree with the relation and number it reads.
        static std::vector<std::pair<AENamedRelationalExpr*, vireo_uint16>> Bindings(AENode* in_root)
        {
            // The pairs keep the order of the walk, so two lists from the same tree can be
            // compared directly.
            std::vector<std::pair<AENamedRelationalExpr*, vireo_uint16>> bindings;
            for (AETreeWalker walker(in_root); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (AE_NT_VX_COLUMN == node->GetNodeType())
                {
                    AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
                    bindings.emplace_back(column->GetNamedRelationalExpr(), column->GetColumnNum());
                }
            }
            return bindings;
        }

        static AcceptCondition AcceptShape(const std::set<std::string>& in_shapes)
        {
            // The set is captured by copy, because callers pass temporaries that are gone before
            // the handler is asked.
            return [in_shapes](AEBooleanExpr* in_condition) { return 0 != in_shapes.count(Shape(in_condition)); };
        }

        static AcceptCondition AcceptAll()
        {
            return [](AEBooleanExpr*) { return true; };
        }

        AETable* StoreTable(const std::string& in_name)
        {
            return m_storeTables.at(in_name).first;
        }

        std::map<std::string, std::pair<AETable*, std::vector<TestColumnSpec>>> m_storeTables;
        AEJoin* m_join = nullptr;
        ScriptedJoinFactory m_factory;
    };

    // In the catalog columns id is number 0 and uid number 1. The first clause ties both tables
    // together, and the second reads a alone.
    const char* const JOIN_COND = "(a.id = b.id) AND (a.uid > 5)";

    struct PartialJoinCase
    {
        bool m_filterTakesRest;
        const char* m_shape;
    };

    // The store accepts a.id = b.id and refuses the rest. In an inner join the refused a.uid > 5
    // may be applied after the join, so it becomes a Select over j, or goes to j's own filter
    // handler if that accepts it.
    TEST_F(AEPassdownJoinTest, AnInnerJoinTakenInPartLeavesTheRestAboveTheJoinedTable)
    {
        const PartialJoinCase cases[] = {
            { false, "Select[j.uid > 5](j)" },
            { true, "j" },
        };
        for (const PartialJoinCase& c : cases)
        {
            SCOPED_TRACE(c.m_shape);
            AutoPtr<AEQuery> query = JoinQuery(AE_INNER_JOIN, JOIN_COND);
            const SharedPtr<JoinedTestTable> joined = Joined();
            m_factory.m_joined = SharedPtr<RURExtResultSet>(joined.Get());
            m_factory.m_joinAccept = AcceptShape({ "a.id = b.id" });
            // An empty function means no filter handler, so the rest has to stay in the tree as a
            // Select.
            m_factory.m_filterAccept = c.m_filterTakesRest ? AcceptAll() : AcceptCondition();
            // A second joined table, so that identity shows whether the result holds the filter's
            // answer or the join's.
            m_factory.m_filtered = SharedPtr<RURExtResultSet>(Joined().Get());

            AutoPtr<AERelationalExpr> result = AEPassdownJoin(m_factory).Passdown(*m_join);

            ASSERT_FALSE(result.IsNull());
            EXPECT_EQ(c.m_shape, Shape(result.Get()));
            EXPECT_EQ(nullptr, m_join->GetJoinCond());
            // The result is either the table itself or a Select whose child 0 is the table.
            AETable* table = (AE_NT_RX_TABLE == result->GetNodeType()) ? result->GetAsTable()
                                                                        : result->GetChild(0)->GetAsRelationalExpr()->GetAsTable();
            EXPECT_EQ(c.m_filterTakesRest ? m_factory.m_filtered.Get() : joined.Get(), table->GetTable().Get());
            // The outer reference a.name (column 6) now reads the joined table.
            const auto outer = Bindings(query->GetOperand());
            // The join has given up its condition, so a.name is the first column reference the
            // walk meets.
            ASSERT_FALSE(outer.empty());
            EXPECT_EQ(table, outer.front().first);
            EXPECT_EQ(6, outer.front().second);
            // The filter handler is requested once, for the joined table and not for a or b,
            // whether or not the factory then supplies one.
            EXPECT_EQ(std::vector<RURExtResultSet*>{ joined.Get() }, m_factory.m_filterInputs);
            // The factory outlives this round, and the recorded conditions belong to trees that do
            // not.
            m_factory.m_filterInputs.clear();
            m_factory.m_joinOffers.clear();
            m_factory.m_filterOffers.clear();
            // The remaining a.uid keeps its number in the joined table.
            if (!c.m_filterTakesRest)
            {
                const auto rest = Bindings(result.Get());
                ASSERT_EQ(1u, rest.size());
                // The columns of a come first in j, so uid stays number 1.
                EXPECT_EQ(1, rest[0].second);
            }
        }
    }

    // A refused clause cannot move above a left outer join. A row of a with uid 3 must come out
    // with nulls for b, but a Select on uid > 5 above the join would drop it.
    TEST_F(AEPassdownJoinTest, AnOuterJoinIsTakenWholeOrNotAtAll)
    {
        for (const bool takes : { false, true })
        {
            SCOPED_TRACE(takes);
            AutoPtr<AEQuery> query = JoinQuery(AE_LEFT_OUTER_JOIN, JOIN_COND);
            m_factory.m_joined = SharedPtr<RURExtResultSet>(Joined().Get());
            m_factory.m_joinOffers.clear();
            // The refusing script would accept a.id = b.id on its own, so a wrongly split
            // condition would show up as a second offer and a result.
            m_factory.m_joinAccept = takes ? AcceptAll() : AcceptShape({ "a.id = b.id" });
            AEBooleanExpr* condition = m_join->GetJoinCond();

            AutoPtr<AERelationalExpr> result = AEPassdownJoin(m_factory).Passdown(*m_join);

            // The one offer must be the join's own condition node, compared by address.
            EXPECT_EQ(std::vector<AEBooleanExpr*>{ condition }, m_factory.m_joinOffers);
            EXPECT_EQ(AE_LEFT_OUTER_JOIN, m_factory.m_joinTypes.back());
            if (takes)
            {
                ASSERT_FALSE(result.IsNull());
                EXPECT_EQ("j", Shape(result.Get()));
                EXPECT_EQ(nullptr, m_join->GetJoinCond());
            }
            else
            {
                EXPECT_TRUE(result.IsNull());
                // After the refusal the join must still hold its full condition and both operands.
                EXPECT_EQ("JoinL[(a.id = b.id AND a.uid > 5)](a, b)", Shape(m_join));
            }
        }
    }

    TEST_F(AEPassdownJoinTest, ACrossJoinIsOfferedAsAnInnerJoinOnTrue)
    {
        RelPtr cross = Cross(StoreTab("a"), StoreTab("b"));
        // The plain pointer is taken before the cross join moves into the query, which then keeps
        // the node alive.
        AECrossJoin* node = cross->GetAsCrossJoin();
        AutoPtr<AEQuery> query = Query(Select(std::move(cross), StoreCond("b.name = 'x'")));
        const SharedPtr<JoinedTestTable> joined = Joined();
        m_factory.m_joined = SharedPtr<RURExtResultSet>(joined.Get());
        // A cross join has no condition, so the handler sees the constant TRUE, and accepting it
        // means taking the whole join.
        m_factory.m_joinAccept = AcceptShape({ "TRUE" });

        AutoPtr<AERelationalExpr> result = AEPassdownJoin(m_factory).Passdown(*node);

        ASSERT_FALSE(result.IsNull());
        EXPECT_EQ(std::vector<AEJoinType>{ AE_INNER_JOIN }, m_factory.m_joinTypes);
        EXPECT_EQ(1u, m_factory.m_joinOffers.size());
        EXPECT_EQ((std::vector<RURExtResultSet*>{ StoreTable("a")->GetTable().Get(), StoreTable("b")->GetTable().Get() }),
                  m_factory.m_joinInputs);
        const auto outer = Bindings(query->GetOperand()->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond());
        ASSERT_EQ(1u, outer.size());
        EXPECT_EQ(result.Get(), outer[0].first);
        // b's columns follow a's.
        EXPECT_EQ(Vireo::TestSqlEngine::CatalogColumns("T").size() + 6, outer[0].second);

        // An empty set accepts nothing. The refused join then gives a null result and no error.
        m_factory.m_joinAccept = AcceptShape({});
        EXPECT_TRUE(AEPassdownJoin(m_factory).Passdown(*node).IsNull());
    }

    TEST_F(AEPassdownJoinTest, JoinedColumnsTakeExplicitNamesLeftThenRight)
    {
        const std::vector<TestColumnSpec> two = { Vireo::TestSqlEngine::TypedColumn("k", SQL_INTEGER),
                                                  Vireo::TestSqlEngine::TypedColumn("v", SQL_INTEGER) };
        struct NameCase
        {
            std::vector<std::string> m_left;
            std::vector<std::string> m_right;
            std::vector<std::string> m_expected;
        };
        // With no names set on either side the joined table gets none. If just one side has them,
        // the other side fills its places with its own column names k and v, so the list covers
        // all four columns.
        const NameCase cases[] = {
            { {}, {}, {} },
            { { "l1", "l2" }, {}, { "l1", "l2", "k", "v" } },
            { {}, { "r1", "r2" }, { "k", "v", "r1", "r2" } },
            { { "l1", "l2" }, { "r1", "r2" }, { "l1", "l2", "r1", "r2" } },
        };
        for (const NameCase& c : cases)
        {
            RelPtr a = StoreTab("a", two);
            RelPtr b = StoreTab("b", two);
            // The names are set through plain pointers before both tables move into the cross
            // join.
            for (const auto& side : { std::make_pair(a.Get(), &c.m_left), std::make_pair(b.Get(), &c.m_right) })
            {
                if (!side.second->empty())
                {
                    std::vector<vireo_wstring> names;
                    for (const std::string& name : *side.second)
                    {
                        names.push_back(vireo_wstring(name.c_str()));
                    }
                    side.first->GetAsNamedRelationalExpr()->OverrideColumnNames(names);
                }
            }
            RelPtr cross = Cross(std::move(a), std::move(b));
            // The tables are new in each round, so the joined table must be built again to
            // recognize them as its operands.
            m_factory.m_joined = SharedPtr<RURExtResultSet>(Joined().Get());
            m_factory.m_joinAccept = AcceptAll();

            AutoPtr<AERelationalExpr> result = AEPassdownJoin(m_factory).Passdown(*cross->GetAsCrossJoin());

            ASSERT_FALSE(result.IsNull());
            std::vector<vireo_wstring> names;
            result->GetAsTable()->GetColumnNames(names);
            std::vector<std::string> actual;
            for (const vireo_wstring& name : names)
            {
                actual.push_back(name.GetAsUTF8());
            }
            EXPECT_EQ(c.m_expected, actual);
        }
    }

    // m_joinTakes holds the pictures the join handler accepts. The remaining flags choose the
    // point at which the replacement breaks off.
    struct AbandonedJoinCase
    {
        const char* m_name;
        std::set<std::string> m_joinTakes;
        bool m_leftUnknown;
        bool m_rightUnknown;
        bool m_filterThrows;
    };

    // A replacement that fails midway must be all or nothing. The store has already accepted a
    // condition in each case, and then a column cannot be resolved or the filter handler throws;
    // the query must look and bind as if no attempt had been made.
    TEST_F(AEPassdownJoinTest, AnAbandonedReplacementLeavesTheTreeAndEveryBindingAsBefore)
    {
        const AbandonedJoinCase cases[] = {
            { "whole taken, right unknown", { "(a.id = b.id AND a.uid > 5)" }, false, true, false },
            { "part taken, left unknown", { "a.id = b.id" }, true, false, false },
            { "part taken, filter throws", { "a.id = b.id" }, false, false, true },
        };
        for (const AbandonedJoinCase& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            AutoPtr<AEQuery> query = JoinQuery(AE_INNER_JOIN, JOIN_COND);
            const std::string before = Shape(query.Get());
            // The picture shows names, while the bindings also show which relation node and column
            // number a reference uses, so a change hidden behind an equal name is found too.
            const auto bindings = Bindings(query.Get());
            // The table also keeps track of the columns that refer to it, and a half-finished
            // rebinding could change that number while the picture stays the same.
            const size_t aReferences = StoreTable("a")->GetReferencedColumns().size();
            SharedPtr<JoinedTestTable> joined = Joined();
            joined->m_leftUnknown = c.m_leftUnknown;
            joined->m_rightUnknown = c.m_rightUnknown;
            m_factory.m_joined = SharedPtr<RURExtResultSet>(joined.Get());
            m_factory.m_joinAccept = AcceptShape(c.m_joinTakes);
            // The case is captured by reference, which holds because the array lives until the end
            // of the test. In the first two cases this handler refuses whatever it is offered.
            m_factory.m_filterAccept = [&c](AEBooleanExpr*) -> bool {
                if (c.m_filterThrows)
                {
                    throw std::runtime_error("store failure");
                }
                return false;
            };

            if (c.m_filterThrows)
            {
                // The store's own exception must come through with its type unchanged.
                EXPECT_THROW(AEPassdownJoin(m_factory).Passdown(*m_join), std::runtime_error);
            }
            else
            {
                EngineTestHelpers::ExpectError<SELogicErrorException>(
                    [&] { AEPassdownJoin(m_factory).Passdown(*m_join); },
                    { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "LogicError", { "AEOptimizer/AEPassdownJoin", "*" } });
            }
            EXPECT_EQ(before, Shape(query.Get()));
            EXPECT_EQ(bindings, Bindings(query.Get()));
            EXPECT_EQ(aReferences, StoreTable("a")->GetReferencedColumns().size());
        }
    }
}

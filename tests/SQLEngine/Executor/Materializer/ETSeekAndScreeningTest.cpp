/*
 * Checks how a table's conjuncts turn into an index seek and into predicates tested on the index
 * rows. Each test selects over k and an outer relation o, adds an index to k, and has the
 * materializer functions build a seek condition generator or a screening predicate from the
 * conjuncts. The generated condition is flattened to a short text, so a whole seek can be compared
 * with one string. The outer row is shared state: moving o changes the values a seek reads and
 * sets the invalid flag of registered listeners. The executor context must point at the current
 * statement while nodes are built, and must be cleared before that statement goes.
 */
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETInSCG.h"
#include "SQLEngine/Executor/Materializer/ETIndexedSelectTestSupport.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETRangeSCG.h"
#include "SQLEngine/Executor/ETSeekConditionGenerator.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"
#include "SQLEngine/Executor/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndex.h"
#include "SQLEngine/Executor/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/Executor/ETree/Value/ETConversionlessSeekConditionDataSource.h"
#include "SQLEngine/Executor/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/ETSeekAndScreening.h"
#include "SQLEngine/Executor/Materializer/ETTableMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETUsableIndexes.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/Indexes/AEEqualityPredicate.h"
#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"
#include "SQLEngine/RURExt/RURExtColumnPrefixCondition.h"
#include "SQLEngine/RURExt/RURExtColumnRangeCondition.h"
#include "SQLEngine/RURExt/RURExtSeekCondition.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    // A key segment as text: an INTEGER in decimal, other bytes as they
    // are, NULL as "null".
    std::string SsSegment(const RURExtKeySegment& in_segment, bool in_isInteger)
    {
        // Both a null pointer and a zero length count as NULL, so a segment of no bytes reads as
        // "null" too.
        if ((nullptr == in_segment.m_data) || (0 == in_segment.m_length))
        {
            return "null";
        }
        if (in_isInteger)
        {
            // The length check also proves conversions: k.a = o.y compares an INTEGER key with a
            // SMALLINT value, and its segment must still arrive as four bytes. It is an EXPECT
            // because ASSERT cannot be used in a function that returns a value.
            EXPECT_EQ(4u, in_segment.m_length);
            vireo_int32 value = 0;
            // The bytes are copied out because the segment pointer is untyped and promises no
            // alignment for an integer.
            std::memcpy(&value, in_segment.m_data, sizeof(value));
            return std::to_string(value);
        }
        return std::string(static_cast<const char*>(in_segment.m_data), in_segment.m_length);
    }

    // k(a INTEGER, b INTEGER, c VARCHAR, s SMALLINT), read through its
    // indexes, and o(x INTEGER, y SMALLINT), whose rows (1, 1) and (2, 2)
    // stand for an outer relation; a SELECT over both built as Prepare
    // builds it, o materialized, the default materializer at hand.
    class ETSeekAndScreeningTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        // The executor has to exist before the materializer, which is built from its context; the
        // order of the member declarations ensures that, not the order of this list.
        ETSeekAndScreeningTest() :
            m_k(new TestRowTable("k",
                                 { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER),
                                   TypedColumn("c", SQL_VARCHAR), TypedColumn("s", SQL_SMALLINT) },
                                 { { IntCell(1), IntCell(10), TextCell("ab"), TextCell("1") },
                                   { IntCell(1), IntCell(20), TextCell("ab"), TextCell("2") },
                                   { IntCell(2), IntCell(10), TextCell("ab"), TextCell("3") },
                                   { IntCell(2), IntCell(10), TextCell("xy"), TextCell("4") },
                                   { IntCell(3), IntCell(10), TextCell("ab"), TextCell("5") } },
                                 false)),
            m_o(new TestRowTable("o", { TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_SMALLINT) },
                                 { { IntCell(1), TextCell("1") }, { IntCell(2), TextCell("2") } }, false)),
            m_executor(NewExecutor()),
            m_materializer(m_executor->GetContext())
        {
            // The engine and the fixture share the table objects, so an index added later through
            // m_k belongs to the same table that the SELECT resolves.
            m_engine.AddTable(m_k);
            m_engine.AddTable(m_o);
        }

        ~ETSeekAndScreeningTest() override
        {
            // Members are destroyed in reverse order of declaration, so m_select and its statement
            // go before m_executor. Clearing the pointer here keeps the context from holding a
            // statement that is already gone.
            m_executor->GetContext()->SetCurrentlyMaterializingStatement(nullptr);
        }

        // in_materializeOuter false leaves o without an execution node.
        void Select(const std::string& in_where, bool in_materializeOuter = true)
        {
            // Passing k tells the helper which relation is the indexed one; k's node is then read
            // through m_table and o's through m_outerTable.
            m_select.Build(m_engine, "SELECT k.a FROM k, o WHERE " + in_where, m_k.Get());
            ASSERT_NE(nullptr, m_outerTable);
            // The context is given the statement before anything is materialized for it, here or
            // in the test that follows.
            m_executor->GetContext()->SetCurrentlyMaterializingStatement(m_select.m_build.GetStatement());
            if (in_materializeOuter)
            {
                // Materializing o binds an execution node to its table node, where value sources
                // and listeners find it. The node is opened, reset and moved once, so a test
                // starts on the row (1, 1).
                m_outer = ETTableMaterializer(m_materializer).Materialize(*m_outerTable, nullptr);
                m_outer->Open(ETRelationalExpr::Context());
                m_outer->Reset();
                NextOuterRow();
            }
        }

        // Drops what Select built, so that a test can select again.
        void Forget()
        {
            // The order matters: the context lets go of the statement, then the execution node of
            // o goes, and last the tree it was made from. Indexes stay, as they belong to m_k.
            m_executor->GetContext()->SetCurrentlyMaterializingStatement(nullptr);
            m_outer.Reset(nullptr);
            m_select.Clear();
        }

        // The conjunct that reads a column of this name.
        AEBooleanExpr* ConjunctOn(const std::string& in_column) const
        {
            // Conjuncts are searched in order and the first match wins. A conjunct over two
            // relations can be found by either column: k.a > o.x answers to "a" and to "x".
            for (AEBooleanExpr* conjunct : m_conjuncts)
            {
                for (AETreeWalker walker(conjunct); walker.HasMore();)
                {
                    AENode* node = walker.GetNext();
                    vireo_wstring name;
                    if (AE_NT_VX_COLUMN == node->GetNodeType())
                    {
                        node->GetAsValueExpr()->GetAsColumn()->GetName(name);
                    }
                    // The name stays empty for a node that is not a column, so such a node cannot
                    // match a real column name.
                    if (name.GetAsUTF8() == in_column)
                    {
                        return conjunct;
                    }
                }
            }
            // A function returning a pointer cannot use ASSERT, so the failure is recorded and the
            // caller gets null.
            ADD_FAILURE() << "no conjunct on " << in_column;
            return nullptr;
        }

        // Steps o to its next row. This needs a Select that materialized o, and with two rows in o
        // it can succeed once more after Select. The move also notifies the listeners registered
        // on o.
        void NextOuterRow()
        {
            ASSERT_TRUE(m_outer->Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 0)));
        }

        // An index of k on the named columns that takes every condition kind
        // on each and NULL seeks.
        TestUseableIndexMetadata& Index(const std::vector<std::string>& in_keys)
        {
            // The running number gives each index its own name (k0, k1 and so on), even when a
            // test loops over several selects on the same table.
            TestUseableIndexMetadata& index = m_k->AddUseableIndex("k" + std::to_string(m_indexes++), in_keys);
            // One mask per key column, in key order; each bit allows one kind of condition on that
            // column.
            index.m_conditionKinds.assign(in_keys.size(), RUREXT_COND_NOT_NULL | RUREXT_COND_RANGE |
                                                              RUREXT_COND_IN_SET | RUREXT_COND_PREFIX);
            index.m_partialKeySeek = true;
            for (vireo_uint16 i = 0; i < in_keys.size(); ++i)
            {
                // These are positions within the key, not column numbers of the table: for the key
                // (a, c), column c is 1 here although it is column 2 of k.
                index.m_nullSeekColumns.insert(i);
            }
            return index;
        }

        std::vector<AEIndexablePredicate*> Plan(const IUseableIndexMetadata& in_index)
        {
            // The plan borrows its predicates from m_predicates, so it may be used until Forget
            // drops the select. An index that cannot be used fails the test here but still returns
            // the plan as it stands.
            std::vector<AEIndexablePredicate*> plan;
            EXPECT_TRUE(GetPredicateUsagePlanForIndex(*m_table, in_index, m_predicates, {}, plan));
            return plan;
        }

        // The generator's kind and the condition it generates now: "plain",
        // "range" or "in", then the equality segments, then the last column
        // condition ("notnull", "range <kind>:<value> <kind>:<value>", "in
        // <values>", "prefix <text>").
        std::string Generated(ETSeekConditionGenerator& io_generator, bool in_integerKey = true)
        {
            // The comparison is on the exact dynamic type, so any generator other than these two
            // is printed as "plain".
            std::string text = (typeid(io_generator) == typeid(ETRangeSCG))
                                   ? "range"
                                   : ((typeid(io_generator) == typeid(ETInSCG)) ? "in" : "plain");
            // Generating is a step with an effect: it reads the outer row as it is now and updates
            // the condition fetched below. With no match there is no condition to print, so the
            // text ends early.
            if (ET_SEEK_CONDITION_NO_MATCH == io_generator.GenerateSeekCondition())
            {
                return text + " no match";
            }
            const RURExtSeekCondition& condition = io_generator.GetGeneratedSeekCondition();
            for (const RURExtKeySegment& segment : condition.GetEqualitySegments())
            {
                // Equality segments are printed as integers whatever in_integerKey says, which
                // fits the keys a and b; the flag applies to the last column condition alone.
                text += " " + SsSegment(segment, true);
            }
            if (!condition.HasLastColumnCondition())
            {
                return text;
            }
            const RURExtColumnCondition& last = *condition.GetLastColumnCondition();
            if (RUREXT_COND_RANGE == last.GetConditionType())
            {
                // Bounds print as type and value. In the expected texts 0 is an inclusive bound, 1
                // an exclusive one and 2 an infinite one: k.b <= 15 gives "2:- 0:15" and k.b < 15
                // gives "2:- 1:15". An infinite bound prints "-" and its segment is not read.
                const RURExtColumnRangeCondition& range = *last.GetAsColumnRange();
                text += " | range " + std::to_string(range.GetMinimumType()) + ":" +
                        ((RUREXT_RANGE_INFINITE == range.GetMinimumType())
                             ? "-"
                             : SsSegment(range.GetMinimumSegment(), in_integerKey)) +
                        " " + std::to_string(range.GetMaximumType()) + ":" +
                        ((RUREXT_RANGE_INFINITE == range.GetMaximumType())
                             ? "-"
                             : SsSegment(range.GetMaximumSegment(), in_integerKey));
            }
            else if (RUREXT_COND_IN_SET == last.GetConditionType())
            {
                text += " | in";
                // Values are printed in the order the condition holds them, so the expected text
                // also checks their sorting: IN (30, 10, 20) must print as 10 20 30.
                for (const RURExtKeySegment& value : last.GetAsColumnInSet()->GetKeyData())
                {
                    text += " " + SsSegment(value, in_integerKey);
                }
            }
            else if (RUREXT_COND_PREFIX == last.GetConditionType())
            {
                text += " | prefix " + last.GetAsColumnPrefix()->GetPrefix().GetAsUTF8();
            }
            else
            {
                // Whatever is left prints its numeric type; the not-null condition of NOT (k.a IS
                // NULL) comes out as "kind 1".
                text += " | kind " + std::to_string(last.GetConditionType());
            }
            return text;
        }

        // Kept besides the engine's own reference because tests add indexes to the table and open
        // them directly.
        RowTablePtr m_k;
        RowTablePtr m_o;
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> m_executor;
        ETVireoMaterializer m_materializer;
        EngineTestHelpers::IndexedSelect m_select;
        // This and the three references below are aliases into m_select, so they must be declared
        // after it. They refer to its members rather than copying them, and therefore follow each
        // new Select.
        std::vector<AEBooleanExpr*>& m_conjuncts = m_select.m_conjuncts;
        AutoVector<AEIndexablePredicate>& m_predicates = m_select.m_predicates;
        AETable*& m_table = m_select.m_table;
        AETable*& m_outerTable = m_select.m_other;
        // Declared after m_select so that it is destroyed first, while the tree it was
        // materialized from still exists.
        AutoPtr<ETRelationalExpr> m_outer;
        // Not reset by Forget, as the indexes added so far remain on the table.
        int m_indexes = 0;
    };

    TEST_F(ETSeekAndScreeningTest, ThePlanBecomesTheSeekItDescribes)
    {
        // Each row gives the index key, the condition and the expected text. For k.a >= 1 AND k.a
        // < 3 on the key (a), two conjuncts merge into one range: no equality segment, a minimum
        // of "0:1" and a maximum of "1:3". With k.a = 1 in front of a range on b, the 1 becomes an
        // equality segment and the range applies to b.
        const struct
        {
            std::vector<std::string> m_keys;
            const char* m_where;
            std::string m_generated;
        } ROWS[] = {
            { { "a", "b" }, "k.a = 1 AND k.b = 10", "plain 1 10" },
            { { "a", "b" }, "k.a IS NULL AND k.b = 10", "plain null 10" },
            { { "a" }, "k.a IS NULL", "plain null" },
            { { "a", "b" }, "k.a = 1 AND k.b < 15", "range 1 | range 2:- 1:15" },
            { { "a", "b" }, "k.a = 1 AND k.b <= 15", "range 1 | range 2:- 0:15" },
            { { "a" }, "k.a > 1", "range | range 1:1 2:-" },
            { { "a" }, "k.a >= 1 AND k.a < 3", "range | range 0:1 1:3" },
            { { "a", "b" }, "k.a = 2 AND k.b IN (30, 10, 20)", "in 2 | in 10 20 30" },
            { { "a" }, "NOT (k.a IS NULL)", "plain | kind 1" },
            { { "a", "c" }, "k.a = 1 AND k.c LIKE 'a%'", "plain 1 | prefix a" },
            // The outer row's current values.
            { { "a", "b" }, "k.a = o.x AND k.b = 10", "plain 1 10" },
            { { "a" }, "k.a = o.y", "plain 1" },
            { { "a" }, "k.a < o.y", "range | range 2:- 1:1" },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(row.m_where);
            Select(row.m_where);
            const TestUseableIndexMetadata& index = Index(row.m_keys);
            AutoPtr<ETSeekConditionGenerator> generator =
                CreateSeekConditionGenerator(*m_table, index, Plan(index), m_materializer);
            // The generator must be open before it generates, and it is closed before Forget drops
            // the tree and the outer node its values come from.
            generator->Open();
            EXPECT_EQ(row.m_generated, Generated(*generator));
            generator->Close();
            Forget();
        }
    }

    // Here k.a and o.x are both INTEGER, while k.b is INTEGER and o.y is SMALLINT, so one select
    // covers the source that passes its value on and the one that converts it.
    TEST_F(ETSeekAndScreeningTest, AValueSourceConvertsOnlyAnotherTypeAndFollowsTheOuterRow)
    {
        Select("k.a = o.x AND k.b = o.y");
        const TestUseableIndexMetadata& index = Index({ "a", "b" });
        const std::vector<AEIndexablePredicate*> plan = Plan(index);
        ASSERT_EQ(2u, plan.size());
        AutoPtr<ETSeekConditionDataSource> same = CreateSeekConditionDataSource(
            *m_table, 0, *plan[0]->GetAsEqualityPredicate()->GetComparisonValue(), m_materializer);
        // typeid yields the dynamic type when applied to a reference to a polymorphic object, so
        // the class actually created is compared, not the declared base.
        const ETSeekConditionDataSource& sameSource = *same;
        EXPECT_EQ(typeid(ETConversionlessSeekConditionDataSource), typeid(sameSource));
        AutoPtr<ETSeekConditionDataSource> converted = CreateSeekConditionDataSource(
            *m_table, 1, *plan[1]->GetAsEqualityPredicate()->GetComparisonValue(), m_materializer);
        const ETSeekConditionDataSource& convertedSource = *converted;
        EXPECT_EQ(typeid(ETConvertingSeekConditionDataSource), typeid(convertedSource));

        AutoPtr<ETSeekConditionGenerator> generator =
            CreateSeekConditionGenerator(*m_table, index, plan, m_materializer);
        generator->Open();
        EXPECT_EQ("plain 1 1", Generated(*generator));
        // No outer row was moved since the last call, so the generator reports that its condition
        // still holds instead of building it again. After the move to (2, 2) both segments change.
        EXPECT_EQ(ET_SEEK_CONDITION_UNCHANGED, generator->GenerateSeekCondition());
        NextOuterRow();
        EXPECT_EQ("plain 2 2", Generated(*generator));
        generator->Close();

        // The value must not read the indexed relation itself.
        Forget();
        Select("k.a = 1 AND k.b = 10");
        // The first child of the comparison is its left operand list, and that list's first
        // expression is k.b itself, a column of the table being sought.
        AEValueExpr& ownColumn = *ConjunctOn("b")->GetChild(0)->GetAsValueList()->GetValueExpr(0);
        EngineTestHelpers::ExpectAssertion(
            [&] { CreateSeekConditionDataSource(*m_table, 1, ownColumn, m_materializer); },
            "IsRelationReferencedInSubTree");
        // The index outlived Forget because it belongs to m_k. An empty plan describes no seek, so
        // it is refused as an invalid argument.
        EngineTestHelpers::ExpectInvalidArgument(
            [&] { CreateSeekConditionGenerator(*m_table, index, {}, m_materializer); });
    }

    TEST_F(ETSeekAndScreeningTest, ScreeningPredicatesAreEvaluatedOnTheIndexRowsAndFollowTheOuterRow)
    {
        Select("k.b = 10 AND k.c = 'ab' AND k.a > o.x");
        AEBooleanExpr* const p1 = ConjunctOn("b");
        AEBooleanExpr* const p2 = ConjunctOn("c");
        // Looked up by "x" because that name occurs in no other conjunct; the node found is the
        // whole comparison k.a > o.x.
        AEBooleanExpr* const p3 = ConjunctOn("x");
        TestUseableIndexMetadata& index = Index({ "a", "b", "c" });
        // The node gets an empty generator and so has no seek condition: it returns all the rows
        // of the index, and the screening predicate alone decides which count. The key covers a, b
        // and c, the columns of k that the conjuncts read.
        AutoPtr<ETIndex> node(new ETIndex(m_table->GetTable(), m_k->OpenIndex(&index, false, false),
                                          AutoPtr<ETSeekConditionGenerator>(), false));
        AutoPtr<ETScreeningPredicate> one =
            MaterializeScreeningPredicates(*m_table, *node, { p1 }, m_materializer);
        EXPECT_EQ(nullptr, dynamic_cast<ETAnd*>(one->GetBooleanExpr())) << "a single conjunct stands alone";
        AutoPtr<ETScreeningPredicate> screening = MaterializeScreeningPredicates(
            *m_table, *node, { p1, p2, p3 }, m_materializer);
        // AND(p3, AND(p2, p1)): the last conjunct is tested first; only TRUE
        // keeps an index row, so each AND stops at UNKNOWN too.
        ETBooleanExpr* combined = screening->GetBooleanExpr();
        ASSERT_NE(nullptr, dynamic_cast<ETAnd*>(combined));
        ASSERT_NE(nullptr, dynamic_cast<ETAnd*>(combined->GetChild(1)));
        EXPECT_TRUE(dynamic_cast<ETAnd*>(combined)->IsFilter());
        EXPECT_TRUE(dynamic_cast<ETAnd*>(combined->GetChild(1))->IsFilter());
        EXPECT_EQ(nullptr, dynamic_cast<ETAnd*>(combined->GetChild(0)));
        const std::string last = ETTreeLog::DumpToString(combined->GetChild(0)).GetAsUTF8();
        const std::string first = ETTreeLog::DumpToString(combined->GetChild(1)->GetChild(1)).GetAsUTF8();
        EXPECT_NE(std::string::npos, ETTreeLog::DumpToString(node.Get()).GetAsUTF8().find("ETIndex"));
        // p1 was materialized twice, alone and as the innermost operand, and must give the same
        // tree both times. This ties the position in the AND chain to the conjunct, and the next
        // check shows that the other end holds a different one.
        EXPECT_EQ(ETTreeLog::DumpToString(one->GetBooleanExpr()).GetAsUTF8(), first);
        EXPECT_NE(first, last);

        // The filters offered keep reading the table; their clones read
        // the index node.
        for (AETreeWalker walker(p3); walker.HasMore();)
        {
            AENode* current = walker.GetNext();
            if (AE_NT_VX_COLUMN == current->GetNodeType())
            {
                // p3 reads k.a and o.x, and neither column may have been bound to an execution
                // node by the materialization above.
                EXPECT_EQ(nullptr, current->GetAsValueExpr()->GetAsColumn()->GetMaterializedRelationalExpr());
            }
        }

        // k's rows (a, b, c): (1,10,ab) (1,20,ab) (2,10,ab) (2,10,xy) (3,10,ab).
        const auto passing = [&]() {
            int count = 0;
            // The reset puts the node back before its first row, so the same lambda can count
            // again after the outer row has moved.
            node->Reset();
            while (node->Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 0)))
            {
                count += screening->Evaluate() ? 1 : 0;
            }
            return count;
        };
        node->Open(ETRelationalExpr::Context());
        combined->Open();
        // b = 10 and c = 'ab' leave the rows with a = 1, 2 and 3. With o.x = 1 the test a > o.x
        // keeps 2 and 3, and with o.x = 2 it keeps 3 alone.
        EXPECT_EQ(2, passing()) << "o.x = 1";
        // The flag is cleared by hand, so finding it set afterwards can only come from the move of
        // the outer row.
        screening->SetCacheInvalid(false);
        NextOuterRow();
        EXPECT_TRUE(screening->IsCacheInvalid()) << "told of the outer row";
        EXPECT_EQ(1, passing()) << "o.x = 2";
        combined->Close();
        node->Close();
        EngineTestHelpers::ExpectInvalidArgument(
            [&] { MaterializeScreeningPredicates(*m_table, *node, {}, m_materializer); });
    }

    // A listener that only holds its flag.
    class SsListener : public ETCacheInvalidationListener
    {
    };

    TEST_F(ETSeekAndScreeningTest, AScreeningPredicateNeedsItsOuterRelationsMaterializedAndNoProxyOfTheTable)
    {
        // With false, o has no execution node, so there is nowhere to register the predicate that
        // reads o.x.
        Select("k.b = 10 AND k.a > o.x", false);
        TestUseableIndexMetadata& index = Index({ "a", "b" });
        AutoPtr<ETIndex> node(new ETIndex(m_table->GetTable(), m_k->OpenIndex(&index, false, false),
                                          AutoPtr<ETSeekConditionGenerator>(), false));
        EngineTestHelpers::ExpectInvalidOperation(
            [&] { MaterializeScreeningPredicates(*m_table, *node, { ConjunctOn("x") }, m_materializer); },
            "RegisterCacheInvalidationListener");

        // Refused before it registers anywhere.
        AutoPtr<ETRelationalExpr> table = ETTableMaterializer(m_materializer).Materialize(*m_table, nullptr);
        table->Open(ETRelationalExpr::Context());
        SsListener listener;
        listener.SetCacheInvalid(false);
        // k is materialized and stands first in the list, o is not and stands second. If
        // registration went relation by relation, the listener would already hang on k when o is
        // refused; the move below shows that its flag stays clear.
        EngineTestHelpers::ExpectInvalidOperation(
            [&] { RegisterCacheInvalidationListener(&listener, { m_table, m_outerTable }); },
            "RegisterCacheInvalidationListener");
        ASSERT_TRUE(table->Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 0)));
        EXPECT_FALSE(listener.IsCacheInvalid());
        // The counterpart: with k alone the registration succeeds, and the next move sets the
        // flag. This shows that the earlier clear flag was not just a node that never notifies.
        RegisterCacheInvalidationListener(&listener, { m_table });
        ASSERT_TRUE(table->Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 0)));
        EXPECT_TRUE(listener.IsCacheInvalid());
        table->Close();

        SharedPtr<AEValueExpr> column(
            ETMaterializerUtils::CloneValueExpr(ConjunctOn("b")->GetChild(0)->GetAsValueList()->GetValueExpr(0))
                .Relinquish());
        AutoPtr<AEValueList> operand(new AEValueList());
        // The proxy wraps a clone of k.b and names k as its relation, so the predicate built over
        // it reads the table through a proxy column instead of a plain one.
        operand->AddNode(SharedPtr<AEValueExpr>(
            new AEProxyColumn(column, SharedPtr<AEQueryScope>(new AEQueryScope()), m_table, 1)));
        AENullPredicate overProxy(std::move(operand));
        EngineTestHelpers::ExpectInvalidOperation(
            [&] { MaterializeScreeningPredicates(*m_table, *node, { &overProxy }, m_materializer); },
            "MaterializeScreeningPredicates");
    }
}

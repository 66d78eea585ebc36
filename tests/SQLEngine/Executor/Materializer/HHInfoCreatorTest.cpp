#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/Materializer/HHInfoCreator.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtHasherFactory.h"
#include "Support/IHasher.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;

// The hash keys found in the conditions of joins the builder made from SQL
// text: which equalities count, in which order, and which operand each key
// belongs to.
namespace HHInfoCreatorTests
{
    // The engine's hasher factory, but none for wide-character values.
    class NoWideCharHashers : public RURExtHasherFactory
    {
    public:
        AutoPtr<Vireo::Support::IHasher> CreateHasher(const Vireo::RUR::IColumn& in_column,
                                                      vireo_uint32 in_seed) override
        {
            ++m_asked;
            if (SQL_WVARCHAR == in_column.GetMetadata()->GetSqlType())
            {
                return AutoPtr<Vireo::Support::IHasher>();
            }
            return RURExtHasherFactory::CreateHasher(in_column, in_seed);
        }

        int m_asked = 0;
    };

    class HHInfoCreatorTest : public ::testing::Test
    {
    protected:
        HHInfoCreatorTest()
        {
            m_engine.AddTable(MakeJoinTable(JoinTable::A, GenerateJoinRows(JoinTable::A, 1, 4)));
            m_engine.AddTable(MakeJoinTable(JoinTable::B, GenerateJoinRows(JoinTable::B, 2, 4)));
            m_engine.AddTable(RowTablePtr(new TestRowTable("C", JoinTableColumns(JoinTable::B), {}, false)));
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "F",
                { TypedColumn("id", SQL_INTEGER), TypedColumn("x", SQL_DOUBLE), TypedColumn("b", SQL_BIGINT),
                  TypedColumn("r", SQL_REAL) },
                {}, false)));
        }

        // The pairs of the outermost join of the statement, each rendered as
        // "left=right" by its keys' log strings, the left operand of
        // CreateInfo being the join's right operand when in_exchange is set.
        // Each pair's comparison must hold its two keys.
        std::vector<std::string> Pairs(const std::string& in_sql, RURExtHasherFactory& in_hashers,
                                       bool in_exchange = false)
        {
            // As the builder made it: the optimizer moves conjuncts that read
            // one side out of the join.
            TestStatementBuild build = TestStatementBuild::Run(m_engine, in_sql);
            build.Rethrow();
            AENode* found = AETreeSearcher::FindSubTreeOfType(build.GetStatement(), AE_NT_RX_JOIN);
            EXPECT_NE(nullptr, found) << in_sql;
            if (nullptr == found)
            {
                return {};
            }
            AEJoin& join = *found->GetAsRelationalExpr()->GetAsJoin();
            AERelationalExpr& left = in_exchange ? *join.GetRightOperand() : *join.GetLeftOperand();
            AERelationalExpr& right = in_exchange ? *join.GetLeftOperand() : *join.GetRightOperand();
            // Stale entries must go.
            std::vector<AEValueExpr*> leftKeys(2, nullptr);
            std::vector<AEValueExpr*> rightKeys(1, nullptr);
            std::vector<AEComparison*> comparisons(3, nullptr);
            HHInfoCreator::CreateInfo(*build.GetStatement(), left, right, *join.GetJoinCond(), in_hashers, leftKeys,
                                      rightKeys, comparisons);
            EXPECT_EQ(leftKeys.size(), rightKeys.size());
            EXPECT_EQ(leftKeys.size(), comparisons.size());
            std::vector<std::string> pairs;
            for (size_t i = 0; (i < leftKeys.size()) && (i < comparisons.size()); ++i)
            {
                AEComparison& comparison = *comparisons[i];
                AEValueExpr* first = comparison.GetLeftOperand()->GetValueExpr(0);
                AEValueExpr* second = comparison.GetRightOperand()->GetValueExpr(0);
                EXPECT_TRUE(((first == leftKeys[i]) && (second == rightKeys[i])) ||
                            ((second == leftKeys[i]) && (first == rightKeys[i])));
                pairs.push_back(leftKeys[i]->GetLogString().GetAsUTF8() + "=" +
                                rightKeys[i]->GetLogString().GetAsUTF8());
            }
            return pairs;
        }

        TestExecutionDoubles::ExecutionEngine m_engine;
    };

    // The log string of a column key as Pairs renders it.
    std::string Key(const std::string& in_table, const std::string& in_column)
    {
        return "AEColumn: \"" + in_table + "\".\"" + in_column + "\"";
    }

    struct PairCase
    {
        const char* m_condition;
        std::vector<std::string> m_pairs;
    };

    TEST_F(HHInfoCreatorTest, KeyPairsComeFromTheAndConnectedEqualitiesOfBothSides)
    {
        const std::string aId = Key("A", "id");
        const std::string bId = Key("B", "id");
        const std::string aK = Key("A", "k");
        const std::string bK = Key("B", "k");
        const std::vector<PairCase> cases = {
            { "A.id = B.id", { aId + "=" + bId } },
            // The left key always reads the left operand.
            { "B.id = A.id", { aId + "=" + bId } },
            // The second conjunct first.
            { "A.id = B.id AND A.k = B.k", { aK + "=" + bK, aId + "=" + bId } },
            { "A.id = B.id AND (A.k = B.k AND A.s = B.s)",
              { Key("A", "s") + "=" + Key("B", "s"), aK + "=" + bK, aId + "=" + bId } },
            // Mixed with other predicates it still hashes on its equalities.
            { "A.id < B.id AND A.k = B.k AND A.id IS NOT NULL", { aK + "=" + bK } },
            { "A.id = B.id OR A.k = B.k", {} },
            { "NOT (A.id = B.id)", {} },
            { "A.id > B.k", {} },
            { "A.id + B.id = 5", {} },
            { "A.id = A.k", {} },
            { "A.id = 5", {} },
            { "A.id + B.id = A.k", {} },
            // Long data is never a key.
            { "A.t = B.s", {} },
        };
        for (const PairCase& c : cases)
        {
            SCOPED_TRACE(c.m_condition);
            RURExtHasherFactory hashers;
            EXPECT_EQ(c.m_pairs,
                      Pairs(std::string("SELECT A.id FROM A INNER JOIN B ON ") + c.m_condition, hashers));
        }
    }

    // Integer arithmetic is compared in DOUBLE, whose equality allows a
    // tolerance: a key only where both sides are whole numbers that it
    // finds equal exactly when they are the same number.
    TEST_F(HHInfoCreatorTest, AFloatingEqualityIsAKeyWhereBothSidesAreWholeNumbersWellInsideTheMantissa)
    {
        const std::string aId = Key("A", "id");
        const std::vector<PairCase> cases = {
            { "A.id = F.id + 1", { aId + "=AEAdd" } },
            { "F.id * 3 - 7 = A.id", { aId + "=AESubtract" } },
            // INTEGER, negated.
            { "A.id = -F.id", { aId + "=AENegate" } },
            { "A.id = -(F.id + 1)", { aId + "=AENegate" } },
            { "A.id + A.k = F.id", { "AEAdd=" + Key("F", "id") } },
            // Compared as NUMERIC, exactly.
            { "A.id = F.id + 1.5", { aId + "=AEAdd" } },
            // Values that need not be whole, or whole past 2^52.
            { "A.id = F.x", {} },
            { "A.id = F.x + 1", {} },
            { "A.id = F.id / 2", {} },
            { "A.id = F.b + 1", {} },
            { "A.id * A.k * A.id = F.id", {} },
            { "A.id = F.r + 1", {} },
            // The key of another conjunct stays.
            { "A.id = F.x AND A.k = F.id", { Key("A", "k") + "=" + Key("F", "id") } },
        };
        for (const PairCase& c : cases)
        {
            SCOPED_TRACE(c.m_condition);
            RURExtHasherFactory hashers;
            EXPECT_EQ(c.m_pairs,
                      Pairs(std::string("SELECT A.id FROM A INNER JOIN F ON ") + c.m_condition, hashers));
        }
    }

    TEST_F(HHInfoCreatorTest, AnExpressionWithoutAHasherIsNoKey)
    {
        NoWideCharHashers hashers;
        EXPECT_EQ(std::vector<std::string>({ Key("A", "id") + "=" + Key("B", "id") }),
                  Pairs("SELECT A.id FROM A LEFT OUTER JOIN B ON A.s = B.s AND A.id = B.id", hashers));
        EXPECT_LT(0, hashers.m_asked);
    }

    // As the join materializer asks for a right outer join: its outer
    // operand, the join's right one, passed as left.
    TEST_F(HHInfoCreatorTest, TheOperandPassedAsLeftOwnsTheLeftKeys)
    {
        RURExtHasherFactory hashers;
        EXPECT_EQ(std::vector<std::string>({ Key("B", "k") + "=" + Key("A", "k"), Key("B", "id") + "=" + Key("A", "id") }),
                  Pairs("SELECT A.id FROM A RIGHT OUTER JOIN B ON A.id = B.id AND B.k = A.k", hashers, true));
    }

    // Every table, join, cross join and derived table inside an operand
    // belongs to its side.
    TEST_F(HHInfoCreatorTest, KeysOfRelationsNestedInAnOperandAreRecognised)
    {
        RURExtHasherFactory hashers;
        const std::vector<std::string> expected = { Key("C", "k") + "=" + Key("B", "k"),
                                                    Key("A", "id") + "=" + Key("B", "id") };
        EXPECT_EQ(expected, Pairs("SELECT A.id FROM (A CROSS JOIN C) INNER JOIN B ON A.id = B.id AND C.k = B.k",
                                  hashers));
        EXPECT_EQ(std::vector<std::string>({ Key("D", "id") + "=" + Key("B", "id") }),
                  Pairs("SELECT B.id FROM (SELECT A.id FROM A) D INNER JOIN B ON D.id = B.id", hashers));
    }
}

/*
 * The tests evaluate simple CASE expressions built from constants that count how often they are
 * read, opened and closed. Make assembles the operand, the WHEN clauses with a comparison type for
 * each, and the ELSE value into a node; the test opens the node, and Retrieve runs it and gives
 * the result as text. From the counters the tests tell that the operand is read once per
 * evaluation and that shared operands are opened once per Open. A second fixture repeats the NULL
 * cases with the data engine's empty-string flag switched on.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETValueLeafTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETSimpleCase.h"
#include "SQLEngine/Executor/ETree/Value/ETSimpleWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::SQLEngine;
using Vireo::RUR::RURColumnMetadata;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlTypeMetadata;
using Vireo::TestSqlEngine::TestETConstant;
using Vireo::TestSqlEngine::TestETMaterializer;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // The new pointer refers to the same constant, so a test can go on reading its counters or
    // changing its value while the CASE node holds it.
    SharedPtr<ETValueExpr> SimpleCaseValue(const SharedPtr<TestETConstant>& in_constant)
    {
        return SharedPtr<ETValueExpr>(in_constant.Get());
    }

    // One WHEN clause: its value, the comparison type and the THEN value.
    struct SimpleCaseClause
    {
        // The comparison type belongs to the clause and not to the CASE, so the operand may be
        // compared as INTEGER in one clause and as BIGINT in the next.
        SharedPtr<ETValueExpr> m_when;
        vireo_int16 m_comparisonType;
        SharedPtr<ETValueExpr> m_then;
    };

    class ETSimpleCaseTest : public ::testing::Test
    {
    protected:
        // MakeExecutor uses m_engine inside the initializer list. This holds because m_engine is
        // declared before m_executor and so is already constructed; changing the order of the
        // members would break it.
        explicit ETSimpleCaseTest(bool in_emptyIsNull = false) : m_executor(MakeExecutor(in_emptyIsNull))
        {
            m_executor->GetContext()->SetWarningListener(&m_engine.GetStatementListener());
        }

        std::unique_ptr<RURExtQueryExecutor> MakeExecutor(bool in_emptyIsNull)
        {
            if (in_emptyIsNull)
            {
                // Set before the executor is built on the engine's context, so that the nodes made
                // later find the flag already on.
                m_engine.SetDataEngineProperty(0, "Y");
            }
            return std::unique_ptr<RURExtQueryExecutor>(
                new RURExtQueryExecutor(AutoPtr<AEStatements>(new AEStatements()),
                                        SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr));
        }

        AutoPtr<SqlTypeMetadata> Type(vireo_int16 in_sqlType)
        {
            AutoPtr<SqlTypeMetadata> type(m_engine.GetConnectionTypeFactory().CreateNewSqlTypeMetadata(
                in_sqlType, false, Vireo::Support::ZUZ_BUFFER_OWNED));
            // The two character types used here get room for 10 characters; the other types need
            // no length.
            if ((SQL_VARCHAR == in_sqlType) || (SQL_CHAR == in_sqlType))
            {
                type->SetColumnSize(10);
                type->SetOctetLength(10);
            }
            return type;
        }

        // CASE operand WHEN ... END, with the operand of type in_operandType.
        SharedPtr<ETSimpleCase> Make(SharedPtr<ETValueExpr> in_operand, vireo_int16 in_operandType,
                                     const std::vector<SimpleCaseClause>& in_clauses,
                                     SharedPtr<ETValueExpr> in_else)
        {
            // The types made here belong to local variables and end when Make returns, whereas the
            // column metadata goes to the fixture and lives as long as the test.
            AutoPtr<SqlTypeMetadata> operandType = Type(in_operandType);
            std::vector<AutoPtr<SqlTypeMetadata>> types;
            std::vector<SqlTypeMetadata*> comparison;
            std::vector<RURColumnMetadata*> columns;
            AutoPtr<ETValueList> list(new ETValueList());
            for (const SimpleCaseClause& clause : in_clauses)
            {
                types.push_back(Type(clause.m_comparisonType));
                // A plain pointer to the type that the vector above owns. The comparison types,
                // the columns and the list gain one entry per clause in the same order, and the
                // constructor matches them by position.
                comparison.push_back(types.back().Get());
                m_columns.emplace_back(new RURColumnMetadata(SharedPtr<Vireo::RUR::ICollation>()));
                columns.push_back(m_columns.back().get());
                list->AddNode(SharedPtr<ETValueExpr>(new ETSimpleWhenClause(clause.m_when, clause.m_then)));
            }
            TestETMaterializer materializer(m_executor->GetContext());
            // A null in_else stands for a CASE without ELSE; the node then has a NULL node in its
            // place.
            SharedPtr<ETSimpleCase> node(new ETSimpleCase(in_operand, list, in_else, materializer, *operandType,
                                                          comparison, columns));
            return node;
        }

        // The INTEGER value as text, "<null>" for NULL.
        static std::string Retrieve(ETValueExpr& io_node)
        {
            // A new INTEGER holder for each call, so nothing is left over from the call before.
            // The THEN and ELSE values have to be INTEGER too: a BIGINT raises a logic_error. The
            // false from RetrieveData is checked along the way.
            DataRequest request(SQL_INTEGER, false);
            EXPECT_FALSE(io_node.RetrieveData(request));
            if (request.GetSqlData()->IsNull())
            {
                return "<null>";
            }
            return std::to_string(*static_cast<const vireo_int32*>(request.GetSqlData()->GetBuffer()));
        }

        EngineTestHelpers::LentDataFactory m_dataFactory;
        // Declared before the executor, which refers to its context and is therefore destroyed
        // first.
        TestSqlDataEngine m_engine;
        std::unique_ptr<RURExtQueryExecutor> m_executor;
        std::vector<std::unique_ptr<RURColumnMetadata>> m_columns;
    };

    class ETSimpleCaseEmptyIsNullTest : public ETSimpleCaseTest
    {
    protected:
        ETSimpleCaseEmptyIsNullTest() : ETSimpleCaseTest(true)
        {
        }
    };
}

TEST_F(ETSimpleCaseTest, TheOperandIsReadOncePerCallAndComparedPerClauseType)
{
    // CASE x WHEN 1 THEN 10 WHEN CAST(2 AS BIGINT) THEN 11 WHEN 2 THEN 12 ELSE 99 END, x = 2:
    // the second clause compares x converted to BIGINT.
    SharedPtr<TestETConstant> x = TestETConstant::Integer(2);
    SharedPtr<TestETConstant> second = TestETConstant::Integer(11);
    SharedPtr<ETSimpleCase> node =
        Make(SimpleCaseValue(x), SQL_INTEGER,
             { { SimpleCaseValue(TestETConstant::Integer(1)), SQL_INTEGER, SimpleCaseValue(TestETConstant::Integer(10)) },
               { SimpleCaseValue(TestETConstant::BigInt(2)), SQL_BIGINT, SimpleCaseValue(second) },
               { SimpleCaseValue(TestETConstant::Integer(2)), SQL_INTEGER,
                 SimpleCaseValue(TestETConstant::Integer(12)) } },
             SimpleCaseValue(TestETConstant::Integer(99)));
    node->Open();
    EXPECT_TRUE(node->IsOpen());
    // With x = 2 the first clause fails on 2 = 1 and the second holds on 2 = 2 as BIGINT, giving
    // 11. The third clause would hold as well, but the first match wins, so 12 must not appear.
    EXPECT_EQ("11", Retrieve(*node));
    // Two clauses compared the operand, in two types, and still it was read once.
    EXPECT_EQ(1, x->m_retrievals);
    EXPECT_EQ("11", Retrieve(*node));
    EXPECT_EQ(2, x->m_retrievals) << "each call reads the operand afresh";
    node->MarkCell();
    EXPECT_EQ("11", Retrieve(*node));
    EXPECT_EQ(4, x->m_retrievals) << "MarkCell then RetrieveData evaluates twice";
    // The THEN value was read by the three Retrieve calls. MarkCell read the operand to choose the
    // branch, which makes its count 4, but did not retrieve the branch's value.
    EXPECT_EQ(3, second->m_retrievals);

    // x = 3: no clause holds; x = NULL: every equality is UNKNOWN.
    x->TakeValueOf(*TestETConstant::Integer(3));
    EXPECT_EQ("99", Retrieve(*node));
    x->TakeValueOf(*TestETConstant::Null());
    EXPECT_EQ("99", Retrieve(*node));
    node->Close();
}

TEST_F(ETSimpleCaseTest, AThrowingBranchStillClearsTheOperandCache)
{
    // CASE x WHEN 1 THEN <fails> ELSE 99 END: the next call reads x again.
    SharedPtr<TestETConstant> x = TestETConstant::Integer(1);
    // The THEN value is a BIGINT, which Retrieve's INTEGER holder does not accept, so the failure
    // comes after the operand has been read and the branch chosen.
    SharedPtr<ETSimpleCase> node = Make(
        SimpleCaseValue(x), SQL_INTEGER,
        { { SimpleCaseValue(TestETConstant::Integer(1)), SQL_INTEGER, SimpleCaseValue(TestETConstant::BigInt(7)) } },
        SimpleCaseValue(TestETConstant::Integer(99)));
    node->Open();
    EXPECT_THROW(Retrieve(*node), std::logic_error) << "a BIGINT into an INTEGER holder";
    EXPECT_EQ(1, x->m_retrievals);
    x->TakeValueOf(*TestETConstant::Integer(5));
    EXPECT_EQ("99", Retrieve(*node));
    // Had the operand's old value 1 been kept after the exception, the second call would have
    // chosen the failing branch again and this count would have stayed at 1.
    EXPECT_EQ(2, x->m_retrievals);
}

TEST_F(ETSimpleCaseTest, AWhenValueThatIsNullAtRunTimeNeverSelects)
{
    // CASE x WHEN ? THEN 10 ELSE 99 END with x and ? both NULL.
    SharedPtr<ETSimpleCase> node = Make(
        SimpleCaseValue(TestETConstant::Null()), SQL_INTEGER,
        { { SimpleCaseValue(TestETConstant::Null()), SQL_INTEGER, SimpleCaseValue(TestETConstant::Integer(10)) } },
        SharedPtr<ETValueExpr>());
    node->Open();
    // Had NULL matched NULL, the result would be 10. The WHEN value is an ordinary value that
    // happens to be NULL, unlike the literal NULL node, which turns the clause into a test for
    // NULL.
    EXPECT_EQ("<null>", Retrieve(*node)) << "no ELSE gives NULL";
}

TEST_F(ETSimpleCaseEmptyIsNullTest, WhenNullTestsForNullAndAnEmptyStringIsNotNull)
{
    // CASE s WHEN NULL THEN 1 ELSE 2 END over NULL and '' with the data
    // engine's empty-string flag on.
    ASSERT_TRUE(m_engine.GetContext().IsEmptyStringNull());
    SharedPtr<TestETConstant> s = TestETConstant::Null();
    // The WHEN value is an ETNull node and not a constant holding NULL; this is what makes the
    // clause ask whether s is NULL instead of comparing.
    SharedPtr<ETSimpleCase> node = Make(
        SimpleCaseValue(s), SQL_VARCHAR,
        { { SharedPtr<ETValueExpr>(new ETNull()), SQL_VARCHAR, SimpleCaseValue(TestETConstant::Integer(1)) } },
        SimpleCaseValue(TestETConstant::Integer(2)));
    node->Open();
    EXPECT_EQ("1", Retrieve(*node));
    s->TakeValueOf(*TestETConstant::Text(""));
    // With the flag on, the empty string still goes to ELSE: the test for NULL looks at the value
    // itself and not at the flag.
    EXPECT_EQ("2", Retrieve(*node));
}

TEST_F(ETSimpleCaseTest, SharedOperandsAreOpenedOncePerOpen)
{
    // CASE x WHEN w THEN 10 ELSE 99 END, where x and w stand for scalar
    // subqueries that may be opened only once per Open.
    SharedPtr<TestETConstant> x = TestETConstant::Integer(3);
    // A BIGINT against an INTEGER operand, so the comparison needs x in another type and the
    // operand has one more user in the tree that might open it again.
    SharedPtr<TestETConstant> w = TestETConstant::BigInt(3);
    SharedPtr<ETSimpleCase> node =
        Make(SimpleCaseValue(x), SQL_INTEGER,
             { { SimpleCaseValue(w), SQL_BIGINT, SimpleCaseValue(TestETConstant::Integer(10)) } },
             SimpleCaseValue(TestETConstant::Integer(99)));
    // The second round shows that a closed node can be opened again and that its operands then
    // follow once more.
    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE(round);
        node->Open();
        for (int row = 0; row < 4; ++row)
        {
            EXPECT_EQ("10", Retrieve(*node));
        }
        node->Reset();
        node->Close();
        // The counters run on over the rounds, so after round 2 each stands at 2. Neither the four
        // retrievals nor the Reset before Close may add to them.
        EXPECT_EQ(round, x->m_opens);
        EXPECT_EQ(round, w->m_opens);
        EXPECT_EQ(round, x->m_closes);
        EXPECT_EQ(round, w->m_closes);
    }
}

TEST_F(ETSimpleCaseTest, ShapeAndRefusals)
{
    SharedPtr<TestETConstant> then = TestETConstant::Integer(10);
    SharedPtr<ETSimpleCase> node = Make(
        SimpleCaseValue(TestETConstant::Integer(1)), SQL_INTEGER,
        { { SimpleCaseValue(TestETConstant::Integer(1)), SQL_INTEGER, SimpleCaseValue(then) } }, SharedPtr<ETValueExpr>());
    EXPECT_EQ(ET_NT_CASE, node->GetNodeType());
    EXPECT_EQ("ETSimpleCase", node->GetLogString().GetAsUTF8());
    // The first child of the CASE is the list of clauses and the second the ELSE value; in a
    // clause the second child is the THEN value.
    ETNode* clause = node->GetChild(0)->GetChild(0);
    EXPECT_EQ(ET_NT_SIMPLE_WHEN_CLAUSE, clause->GetNodeType());
    EXPECT_EQ("ETSimpleWhenClause", clause->GetLogString().GetAsUTF8());
    EXPECT_EQ(then.Get(), clause->GetChild(1));
    // No ELSE was given, yet the child is there as a NULL node, so a walk over the tree need not
    // handle a null child.
    EXPECT_EQ(ET_NT_NULL, node->GetChild(1)->GetNodeType());
    EngineTestHelpers::ExpectAssertion([&] { node->GetChild(2); }, "2 > in_index");
    EngineTestHelpers::ExpectAssertion([&] { clause->GetChild(2); }, "2 > in_index");
    EngineTestHelpers::ExpectAssertion([&] { node->AcceptVisitor(nullptr); }, "in_visitor");

    // 65536 WHEN clauses do not fit the clause count.
    std::vector<SimpleCaseClause> many(65536, SimpleCaseClause{ SimpleCaseValue(then), SQL_INTEGER,
                                                               SimpleCaseValue(then) });
    // 65536 is one more than an unsigned 16-bit count can hold, so the cast fails while the node
    // is being built; nothing has to be opened.
    const EngineTestHelpers::LeafOutcome outcome = EngineTestHelpers::LeafOutcomeOf(
        [&] { Make(SimpleCaseValue(then), SQL_INTEGER, many, SharedPtr<ETValueExpr>()); });
    EXPECT_EQ("NumberCastError", outcome.m_key);
    bool named = false;
    // The function's name is looked for among all the parameters, so the check does not depend on
    // its position.
    for (const std::string& param : outcome.m_params)
    {
        named = named || ("InitializeConditions" == param);
    }
    EXPECT_TRUE(named);
}

#include <sql.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/Materializer/ETEngineSlotsTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "Support/DataRequest.h"
#include "support/TestSqlDataEngine/TestArithmeticValues.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    const char* const ARITH_SOURCE = "Executor/Materializer/ETArithmeticExprMaterializer";

    const std::vector<AENodeType> ARITH_NODE_TYPES = { AE_NT_VX_ADD, AE_NT_VX_SUBTRACT, AE_NT_VX_MULTIPLY,
                                                       AE_NT_VX_DIVIDE, AE_NT_VX_NEGATE };

    std::string ArithTypeText(const SqlTypeMetadata& in_type)
    {
        return std::to_string(in_type.GetSqlType()) + "(" + std::to_string(in_type.GetPrecision()) + "," +
               std::to_string(in_type.GetScale()) + ")";
    }

    // A(dec DECIMAL(10,2), i INTEGER, s SMALLINT, x DOUBLE, d DATE, ym
    // INTERVAL YEAR(2) TO MONTH): (12.34, 5, 7, 0.5, 2024-02-28, 1-2) and a
    // row of NULLs.
    RowTablePtr MakeArithMaterializerTableA()
    {
        TestColumnSpec dec = TypedColumn("dec", SQL_DECIMAL);
        dec.m_precision = 10;
        dec.m_scale = 2;
        TestColumnSpec ym = TypedColumn("ym", SQL_INTERVAL_YEAR_TO_MONTH);
        ym.m_length = 2;
        const std::vector<TestColumnSpec> columns = { dec,
                                                      TypedColumn("i", SQL_INTEGER),
                                                      TypedColumn("s", SQL_SMALLINT),
                                                      TypedColumn("x", SQL_DOUBLE),
                                                      TypedColumn("d", SQL_TYPE_DATE),
                                                      ym };
        return RowTablePtr(new TestRowTable(
            "A", columns,
            { { TextCell("12.34"), IntCell(5), TextCell("7"), TextCell("0.5"), TextCell("2024-02-28"), TextCell("1-2") },
              std::vector<TestCell>(columns.size(), NullCell()) },
            false));
    }

    class ETArithmeticExprMaterializerTest : public ::testing::Test
    {
    protected:
        ETArithmeticExprMaterializerTest()
        {
            m_engine.AddTable(MakeArithMaterializerTableA());
        }

        // The statement's first arithmetic node.
        static AEValueExpr& ArithNodeOf(EngineSlotsStatement& in_statement)
        {
            AENode* node = FindEngineSlotNode(in_statement.GetAeStatement(), ARITH_NODE_TYPES);
            if (nullptr == node)
            {
                throw std::logic_error("no arithmetic node");
            }
            return *node->GetAsValueExpr();
        }

        // How an operand of the built node arrives: "own" or "convert
        // <target>".
        static std::string OperandText(ETNode* in_operand)
        {
            if (ET_NT_CONVERT != in_operand->GetNodeType())
            {
                return "own";
            }
            return "convert " + ArithTypeText(static_cast<ETConvert*>(in_operand)->GetTargetMetadata());
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };
}

// With the data engine answering every operator, what reaches the factory
// for the statement's one arithmetic node: each operand either as it is or
// under a conversion, and the operand types the node's requests are made
// of. DECIMAL result: each operand keeps its own precision and scale under
// the result's SQL type; any other result is taken whole; date-time and
// interval-by-number arithmetic keeps both operands' own types.
TEST_F(ETArithmeticExprMaterializerTest, OperandsReachTheFactoryInTheTypesTheNodeAsks)
{
    // SQL types: 3 DECIMAL, 4 INTEGER, 5 SMALLINT, 8 DOUBLE, 91 DATE, 107
    // INTERVAL YEAR TO MONTH; an integer operand of a DOUBLE result
    // arrives as the result's DOUBLE.
    const struct
    {
        const char* m_sql;
        const char* m_left;
        const char* m_right;
        const char* m_types;
    } cases[] = {
        { "SELECT dec + i FROM A", "own", "convert 3(10,0)", "3(10,2) 3(10,0)" },
        { "SELECT x + x FROM A", "own", "own", "8(53,0) 8(53,0)" },
        { "SELECT i + i FROM A", "convert 8(53,0)", "convert 8(53,0)", "8(53,0) 8(53,0)" },
        { "SELECT s * x FROM A", "convert 8(53,0)", "own", "8(53,0) 8(53,0)" },
        { "SELECT d + ym FROM A", "own", "own", "91(0,0) 107(0,0)" },
        { "SELECT ym * i FROM A", "own", "own", "107(0,0) 4(10,0)" },
        { "SELECT -s FROM A", "own", "", "5(5,0)" },
    };
    TestArithmeticFunctorFactory& functors = m_engine.GetTestArithmeticFunctors();
    functors.m_arithmeticSpy = true;
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        functors.m_functors.clear();
        EngineSlotsStatement statement(m_engine, row.m_sql);
        AEValueExpr& arith = ArithNodeOf(statement);
        ETNode* built = arith.GetMaterializedExpr();
        ASSERT_NE(nullptr, built);
        ASSERT_EQ(1u, functors.m_functors.size()) << "the data engine's node";
        // The spy notes the requests it reads when it first computes.
        statement.Rows();
        const TestArithmeticFunctorRecord& record = *functors.m_functors[0];
        EXPECT_EQ(arith.GetMetadata()->GetSqlType(), record.m_resultSqlType);
        EXPECT_EQ(row.m_left, OperandText(built->GetChild(0)));
        ASSERT_NE(nullptr, record.m_left);
        std::string types = ArithTypeText(*record.m_left->GetSqlData()->GetMetadata());
        if (nullptr != record.m_right)
        {
            EXPECT_EQ(row.m_right, OperandText(built->GetChild(1)));
            types += " " + ArithTypeText(*record.m_right->GetSqlData()->GetMetadata());
        }
        EXPECT_EQ(row.m_types, types);
    }
}

// A result of a user data type is what both operands are converted to,
// whole, though it is exact numeric: even the operand of the result's own
// SQL type, precision and scale.
TEST_F(ETArithmeticExprMaterializerTest, AResultOfAUserDataTypeIsTakenWhole)
{
    TestArithmeticFunctorFactory& functors = m_engine.GetTestArithmeticFunctors();
    functors.m_arithmeticSpy = true;
    AEValueExpr* arith = nullptr;
    EngineSlotsStatement statement(m_engine, "SELECT dec + i FROM A", [&](AEStatement& io_statement) {
        arith = FindEngineSlotNode(&io_statement, ARITH_NODE_TYPES)->GetAsValueExpr();
        arith->GetMetadata()->SetUserDataType(7);
    });
    ETNode* built = arith->GetMaterializedExpr();
    ASSERT_NE(nullptr, built);
    const std::string whole = "convert " + ArithTypeText(*arith->GetMetadata());
    EXPECT_EQ(whole, OperandText(built->GetChild(0)));
    EXPECT_EQ(whole, OperandText(built->GetChild(1)));
    EXPECT_EQ(7, static_cast<ETConvert*>(built->GetChild(0))->GetTargetMetadata().GetUserDataType());
}

// The built-in nodes over converted operands compute exactly: a DECIMAL(10,2)
// with an INTEGER keeps its cents, SMALLINT times DOUBLE is a DOUBLE, and
// NULL operands give NULL.
TEST_F(ETArithmeticExprMaterializerTest, BuiltInNodesComputeOverTheConvertedOperands)
{
    EngineSlotsStatement statement(m_engine, "SELECT dec + i, dec - i, dec * i, -dec, s * x, -s FROM A");
    EXPECT_EQ(std::vector<std::string>({ "17.34|7.34|61.70|-12.34|3.5|-7", "-|-|-|-|-|-" }), statement.Rows());
    EXPECT_TRUE(m_engine.GetTestArithmeticFunctors().m_functors.empty());
}

// The functor factory is asked for every operator, with the result type,
// before a built-in node is made; an operator it declines is built in.
TEST_F(ETArithmeticExprMaterializerTest, TheFunctorFactoryIsAskedFirst)
{
    TestArithmeticFunctorFactory& functors = m_engine.GetTestArithmeticFunctors();
    functors.m_arithmeticSpy = true;
    functors.m_operators = { SE_ARITH_ADDITION };
    EngineSlotsStatement statement(m_engine, "SELECT dec + i, x - x, -x FROM A");
    ASSERT_EQ(3u, functors.m_asked.size());
    EXPECT_EQ(SE_ARITH_ADDITION, functors.m_asked[0].m_op);
    EXPECT_EQ(SQL_DECIMAL, functors.m_asked[0].m_sqlType);
    EXPECT_EQ(SE_ARITH_SUBTRACTION, functors.m_asked[1].m_op);
    EXPECT_EQ(SQL_DOUBLE, functors.m_asked[1].m_sqlType);
    EXPECT_EQ(SE_ARITH_NEGATION, functors.m_asked[2].m_op);
    ASSERT_EQ(1u, functors.m_functors.size());
    // The declined ones compute; the data engine's writes its marker.
    const std::vector<std::string> rows = statement.Rows();
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("0|-0.5", rows[0].substr(rows[0].find('|') + 1));
    EXPECT_EQ(2, functors.m_functors[0]->m_evaluations);
}

// A null materializer or node is refused with the materializer's site.
TEST_F(ETArithmeticExprMaterializerTest, NullArgumentsAreRefused)
{
    ExpectInvalidArgumentAt([] { ETArithmeticExprMaterializer(nullptr); }, ARITH_SOURCE);
    RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()),
                                 SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr);
    EngineSlotsMaterializer materializer(executor.GetContext());
    ETArithmeticExprMaterializer arithmetic(&materializer);
    ExpectInvalidArgumentAt([&] { arithmetic.Materialize(static_cast<AEBinaryValueExpr*>(nullptr), SE_ARITH_ADDITION); },
                            ARITH_SOURCE);
    ExpectInvalidArgumentAt([&] { arithmetic.Materialize(static_cast<AENegate*>(nullptr)); }, ARITH_SOURCE);
}

namespace
{
    // A data engine whose provider installs no functor factory.
    class ArithNoFunctorsProvider : public RURExtCustomBehaviorProvider
    {
    protected:
        void InitializeFunctorFactory() override
        {
        }
    };

    class ArithNoFunctorsEngine : public TestSqlDataEngine
    {
    public:
        RURExtCustomBehaviorProvider* CreateCustomBehaviorProvider() override
        {
            return new ArithNoFunctorsProvider();
        }
    };
}

// Without a functor factory the node is not built: the assertion names the
// missing factory instead of a null being dereferenced.
TEST(ETArithmeticExprMaterializerNoFunctorsTest, AMissingFunctorFactoryFailsTheAssertion)
{
    ArithNoFunctorsEngine engine;
    LentDataFactory dataFactory;
    engine.AddTable(MakeArithMaterializerTableA());
    for (const char* sql : { "SELECT x + x FROM A", "SELECT -x FROM A" })
    {
        SCOPED_TRACE(sql);
        ExpectAssertion([&] { EngineSlotsStatement statement(engine, sql); }, "m_functorFactory");
    }
}

// The engine's materializer sends its five arithmetic slots here: each
// materializes its operands through the engine's column slot, over the
// relation the statement bound, and the node is recorded on the value.
TEST_F(ETArithmeticExprMaterializerTest, TheEnginesArithmeticSlotsMaterializeTheirOperands)
{
    const char* const statements[] = { "SELECT dec + i FROM A", "SELECT dec - i FROM A", "SELECT dec * i FROM A",
                                       "SELECT dec / i FROM A", "SELECT -dec FROM A" };
    RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()),
                                 SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr);
    TypedDataTestFakes::RecordingWarningListener listener;
    executor.GetContext()->SetWarningListener(&listener);
    ETVireoMaterializer engine(executor.GetContext());
    for (const char* sql : statements)
    {
        SCOPED_TRACE(sql);
        EngineSlotsStatement statement(m_engine, sql);
        AEValueExpr& arith = ArithNodeOf(statement);
        SharedPtr<ETValueExpr> node = engine.MaterializeValueExpr(&arith);
        ASSERT_FALSE(node.IsNull());
        EXPECT_EQ(node.Get(), arith.GetMaterializedExpr());
    }
}

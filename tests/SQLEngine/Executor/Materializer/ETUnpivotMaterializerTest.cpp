#include <sql.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/Executor/Materializer/ETEngineSlotsTestSupport.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivotNoNull.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // The engine's UNPIVOT over the harness's W(k, a, b) = (1, 10, NULL),
    // (2, 20, 21); the tables it reads note the container they were offered.
    class UnpivotSlotsMaterializer : public EngineSlotsMaterializer
    {
    public:
        using EngineSlotsMaterializer::EngineSlotsMaterializer;

        AutoPtr<ETRelationalExpr> MaterializeTable(AETable* in_node, IPushDownContainer* in_container) override
        {
            m_tableContainers.push_back(in_container);
            return EngineSlotsMaterializer::MaterializeTable(in_node, in_container);
        }

        std::vector<IPushDownContainer*> m_tableContainers;
    };

    class ETUnpivotMaterializerTest : public ::testing::Test
    {
    protected:
        ETUnpivotMaterializerTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "W", { TypedColumn("k", SQL_INTEGER), TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER) },
                { { IntCell(1), IntCell(10), NullCell() }, { IntCell(2), IntCell(20), IntCell(21) } }, false)));
        }

        static AEUnpivot& UnpivotOf(EngineSlotsStatement& in_statement)
        {
            AENode* node = FindEngineSlotNode(in_statement.GetAeStatement(), { AE_NT_RX_UNPIVOT });
            if (nullptr == node)
            {
                throw std::logic_error("no UNPIVOT");
            }
            return *node->GetAsRelationalExpr()->GetAsUnpivot();
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };
}

// By rows: without INCLUDE NULLS the NULL value drops its row
// (ETUnpivotNoNull), with it the row stays (ETUnpivot); the name column is
// the operand's name or its alias. The operator is bound to the node.
TEST_F(ETUnpivotMaterializerTest, RowsWithAndWithoutIncludeNulls)
{
    const struct
    {
        const char* m_sql;
        bool m_dropsNulls;
        std::vector<std::string> m_rows;
    } cases[] = {
        { "SELECT k, n, v FROM W UNPIVOT (v FOR n IN (a, b)) u", true, { "1|a|10", "2|a|20", "2|b|21" } },
        { "SELECT k, n, v FROM W UNPIVOT INCLUDE NULLS (v FOR n IN (a, b)) u",
          false,
          { "1|a|10", "1|b|-", "2|a|20", "2|b|21" } },
        { "SELECT k, n, v FROM W UNPIVOT (v FOR n IN (a AS 'p', b AS 'q')) u", true, { "1|p|10", "2|p|20", "2|q|21" } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        EngineSlotsStatement statement(m_engine, row.m_sql);
        ETRelationalExpr* built = UnpivotOf(statement).GetMaterializedExpr();
        ASSERT_NE(nullptr, built);
        EXPECT_EQ(ET_NT_UNPIVOT, built->GetNodeType());
        EXPECT_EQ(row.m_dropsNulls, nullptr != dynamic_cast<ETUnpivotNoNull*>(built));
        EXPECT_EQ(row.m_rows, statement.Rows());
    }
}

// Nothing is offered through an UNPIVOT: its operand gets no container even
// when the caller offers one.
TEST_F(ETUnpivotMaterializerTest, TheOperandIsOfferedNothing)
{
    EngineSlotsStatement statement(m_engine, "SELECT k, n, v FROM W UNPIVOT (v FOR n IN (a, b)) u");
    AEUnpivot& unpivot = UnpivotOf(statement);
    UnpivotSlotsMaterializer materializer(m_executor.GetContext());
    AutoPtr<ETRelationalExpr> built = ETUnpivotMaterializer(materializer).Materialize(&unpivot);
    EXPECT_EQ(built.Get(), unpivot.GetMaterializedExpr());
    EXPECT_EQ(std::vector<IPushDownContainer*>({ nullptr }), materializer.m_tableContainers);
}

// A group without an alias carries no alias values; a missing definition is
// refused.
TEST_F(ETUnpivotMaterializerTest, GroupDefinitions)
{
    EngineSlotsStatement statement(m_engine, "SELECT k, n, v FROM W UNPIVOT (v FOR n IN (a, b AS 'q')) u");
    AEUnpivot& unpivot = UnpivotOf(statement);
    EngineSlotsMaterializer materializer(m_executor.GetContext());
    ETUnpivotMaterializer unpivots(materializer);
    AutoPtr<ETUnpivotGroupDefinitionList> groups =
        unpivots.MaterializeUnpivotGroupDefinitionList(unpivot.GetUnpivotGroupDefinitionList());
    ASSERT_EQ(2u, groups->GetCount());
    EXPECT_EQ(1u, groups->GetGroup(0).GetChildCount() + groups->GetGroup(1).GetChildCount())
        << "only the aliased group holds values";
    ExpectInvalidArgumentAt([&] { unpivots.MaterializeUnpivotGroupDefinition(nullptr); },
                            "Executor/Materializer/ETUnpivotMaterializer");
}

// The engine's materializer sends UNPIVOT here: its operand, a table, is
// materialized by the engine's own table slot and bound to it.
TEST_F(ETUnpivotMaterializerTest, TheEnginesUnpivotSlotMaterializesItsOperand)
{
    EngineSlotsStatement statement(m_engine, "SELECT k, n, v FROM W UNPIVOT (v FOR n IN (a, b)) u");
    ETVireoMaterializer engine(m_executor.GetContext());
    AEUnpivot& unpivot = UnpivotOf(statement);
    AutoPtr<ETRelationalExpr> built = engine.MaterializeUnpivot(&unpivot);
    ASSERT_NE(nullptr, dynamic_cast<ETUnpivotNoNull*>(built.Get()));
    EXPECT_EQ(static_cast<ETNode*>(unpivot.GetOperand()->GetMaterializedExpr()), built->GetChild(0));
}

/*
 * Runs a projection handler over query trees built from SQL and checks what becomes of the SELECT
 * list. Passdown offers the items to the hooks of a recording subclass, then takes from it a table
 * with as many columns as the hooks accepted. If all items were taken, the caller gets that table
 * in place of the projection; if one was refused, the projection stays and reads the table as its
 * operand. Without a table the tree must stay as it was.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtAbstractProjectionHandler.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    // Takes columns and products, refuses sums, records every hook call
    // ("column a", "column a as x", "multiply", "add") and answers with a
    // table "r" of one INTEGER column r<i> per result column.
    class RecordingProjectionHandler : public RURExtAbstractProjectionHandler
    {
    public:
        // The table's width comes from m_resultColumns, so the hooks must have run before: two
        // accepted items give r0 and r1.
        SharedPtr<RURExtResultSet> TakeResult() override
        {
            // An empty pointer tells the handler that no table could be made, even though items
            // were accepted.
            if (m_givesNoTable)
            {
                return SharedPtr<RURExtResultSet>();
            }
            std::vector<Vireo::TestSqlEngine::TestColumnSpec> columns;
            for (int i = 0; i < m_resultColumns; ++i)
            {
                columns.push_back(Vireo::TestSqlEngine::TypedColumn("r" + std::to_string(i), SQL_INTEGER));
            }
            return SharedPtr<RURExtResultSet>(Vireo::TestSqlEngine::MakeDataSourceTable("r", columns).Get());
        }

        bool PassdownColumn(AEColumn* in_node, const vireo_wstring* in_alias) override
        {
            // in_alias is null for an item without an alias, and the record then shows the bare
            // column name.
            vireo_wstring name;
            in_node->GetName(name);
            m_calls.push_back("column " + name.GetAsUTF8() + (in_alias ? " as " + in_alias->GetAsUTF8() : ""));
            // Counted on acceptance alone, so an item's place among the accepted ones is its
            // column number in the table.
            ++m_resultColumns;
            return true;
        }

        bool PassdownMultiply(AEMultiply*, const vireo_wstring*) override
        {
            m_calls.push_back("multiply");
            ++m_resultColumns;
            return true;
        }

        bool PassdownAdd(AEAdd*, const vireo_wstring*) override
        {
            // Refused without being counted: a sum gets no column, and the handler goes on to
            // offer the columns inside it.
            m_calls.push_back("add");
            return false;
        }

        bool m_givesNoTable = false;
        int m_resultColumns = 0;
        std::vector<std::string> m_calls;
    };

    class RURExtProjectionHandlerTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        // Returns the first projection the walker meets, or null after recording a test failure.
        // The node still belongs to the tree, so the caller must keep the query alive.
        static AEProject* ProjectionOf(AENode* in_root)
        {
            for (AETreeWalker walker(in_root); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (AE_NT_RX_PROJECT == node->GetNodeType())
                {
                    return static_cast<AEProject*>(node->GetAsRelationalExpr());
                }
            }
            ADD_FAILURE() << "no projection";
            return nullptr;
        }

        // Names in column order, so that a comparison checks the positions as well.
        static std::vector<std::string> Names(AETable& in_table)
        {
            std::vector<std::string> names;
            for (vireo_uint16 i = 0; i < in_table.GetColumnCount(); ++i)
            {
                vireo_wstring name;
                in_table.GetColumn(i)->GetName(name);
                names.push_back(name.GetAsUTF8());
            }
            return names;
        }
    };

    TEST_F(RURExtProjectionHandlerTest, ItemsTakenWholeReplaceTheProjectionByANamedTable)
    {
        struct WholeCase
        {
            const char* m_sql;
            std::vector<std::string> m_calls;
            std::vector<std::string> m_names;
        };
        // An alias or a builder-made name must reach the resulting table, as with x and EXPR_1.
        // Plain columns keep the table's own names, and a column selected twice is offered twice
        // and gets two result columns.
        const WholeCase cases[] = {
            // The builder names the product EXPR_1.
            { "SELECT a AS x, 2 * c FROM T", { "column a as x", "multiply" }, { "x", "EXPR_1" } },
            { "SELECT a, a FROM T", { "column a", "column a" }, { "r0", "r1" } },
            { "SELECT a, c FROM T", { "column a", "column c" }, { "r0", "r1" } },
        };
        for (const WholeCase& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            AutoPtr<AERelationalExpr> query = BuildQuery(c.m_sql);
            RecordingProjectionHandler handler;

            AutoPtr<AETable> result = handler.Passdown(ProjectionOf(query.Get()));

            EXPECT_EQ(c.m_calls, handler.m_calls);
            // A table in the result means that the projection was taken whole.
            ASSERT_FALSE(result.IsNull());
            EXPECT_EQ(c.m_names, Names(*result));
        }
    }

    // Outer references to s.c and s.a must still find their source, so the new table has to answer
    // to the correlation name s.
    TEST_F(RURExtProjectionHandlerTest, PlainColumnsCarryTheSourceCorrelationNameOver)
    {
        AutoPtr<AERelationalExpr> query = BuildQuery("SELECT s.c, s.a FROM T s");
        RecordingProjectionHandler handler;

        AutoPtr<AETable> result = handler.Passdown(ProjectionOf(query.Get()));

        ASSERT_FALSE(result.IsNull());
        EXPECT_EQ(vireo_wstring("s"), result->GetCorName());
    }

    TEST_F(RURExtProjectionHandlerTest, ARefusedItemHasItsColumnsOfferedAndReadsTheNewTable)
    {
        AutoPtr<AERelationalExpr> query = BuildQuery("SELECT a + c FROM T");
        AEProject* projection = ProjectionOf(query.Get());
        RecordingProjectionHandler handler;

        AutoPtr<AETable> result = handler.Passdown(projection);

        // Null here means that the projection is still needed: the sum has to be computed above
        // the new table.
        EXPECT_TRUE(result.IsNull());
        // The whole item is tried first, then the columns it uses, from left to right.
        EXPECT_EQ((std::vector<std::string>{ "add", "column a", "column c" }), handler.m_calls);
        // The operand is now the store's table, which GetAsTable below relies on.
        ASSERT_EQ(AE_NT_RX_TABLE, projection->GetOperand()->GetNodeType());
        AETable* table = projection->GetOperand()->GetAsTable();
        EXPECT_EQ(std::vector<std::string>({ "r0", "r1" }), Names(*table));
        std::vector<std::pair<AENamedRelationalExpr*, vireo_uint16>> columns;
        // Collects the table and column number that the columns of the remaining sum refer to.
        for (AETreeWalker walker(projection->GetProjectionList()); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (AE_NT_VX_COLUMN == node->GetNodeType())
            {
                AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
                columns.emplace_back(column->GetNamedRelationalExpr(), column->GetColumnNum());
            }
        }
        // Column a must now read r0 and c must read r1 of the new table; a reference left on the
        // old operand would differ in its first half.
        const std::vector<std::pair<AENamedRelationalExpr*, vireo_uint16>> expected = { { table, 0 }, { table, 1 } };
        EXPECT_EQ(expected, columns);
    }

    TEST_F(RURExtProjectionHandlerTest, NoTableLeavesTheProjectionAsItWas)
    {
        AutoPtr<AERelationalExpr> query = BuildQuery("SELECT a + c FROM T");
        AEProject* projection = ProjectionOf(query.Get());
        // Taken before Passdown, so that the comparison at the end shows whether the operand was
        // exchanged.
        AERelationalExpr* operand = projection->GetOperand();
        RecordingProjectionHandler handler;
        handler.m_givesNoTable = true;

        EXPECT_TRUE(handler.Passdown(projection).IsNull());
        // The sum, a and c were all offered, so two columns had been accepted; without a table
        // those acceptances must have no effect on the tree.
        EXPECT_EQ(3u, handler.m_calls.size());
        EXPECT_EQ(operand, projection->GetOperand());
    }
}

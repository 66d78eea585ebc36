/*
 * Tests statement nodes: which down-casts they answer, what they derive from the operand they own,
 * and what they keep until Reset. In use a statement gathers parameter data per marker, cached
 * expressions and execution links on the nodes below it; Reset drops these and leaves the tree in
 * place. A clone gets its own operand and starts without the gathered state. Ownership is checked
 * through counters of live test nodes and data sources, so the scope and order of the locals
 * matter to the expected counts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/AETree/AERelationalFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidAetAt;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectLogicErrorAt;
using EngineTestHelpers::ParamsOf;
using EngineTestHelpers::TestRowCountStatement;

namespace
{
    class AEStatementTest : public AERelationalFixture
    {
    protected:
        SharedPtr<AEParameter> Parameter(vireo_uint16 in_index)
        {
            return SharedPtr<AEParameter>(new AEParameter(in_index, false, &m_engine.GetContext()));
        }

        // Passes the length along, so a NUL byte inside the data does not cut the string short.
        static std::string InputOf(const ETParameterData& in_data)
        {
            return std::string(reinterpret_cast<const char*>(in_data.GetInputData()), in_data.GetInputDataLength());
        }
    };

    // One down-cast with its name and both overloads. Results are reduced to const void* so that
    // casts with different return types fit in one table.
    struct StatementCast
    {
        const char* m_name;
        const void* (*m_mutable)(AEStatement&);
        const void* (*m_const)(const AEStatement&);
    };

// The one argument serves as text and as call, so the two cannot drift apart. The lambda's
// parameter type picks the const or non-const overload, and lambdas without captures convert to
// plain function pointers.
#define AE_STATEMENT_CAST(in_name)                                                               \
    {                                                                                            \
        #in_name, [](AEStatement& in_node) -> const void* { return in_node.in_name(); },         \
            [](const AEStatement& in_node) -> const void* { return in_node.in_name(); }          \
    }

    const StatementCast STATEMENT_CASTS[] = {
        AE_STATEMENT_CAST(GetAsAlterTable),        AE_STATEMENT_CAST(GetAsCreateIndex),
        AE_STATEMENT_CAST(GetAsCreateTable),       AE_STATEMENT_CAST(GetAsCreateTableAsSelect),
        AE_STATEMENT_CAST(GetAsCreateView),        AE_STATEMENT_CAST(GetAsDropIndex),
        AE_STATEMENT_CAST(GetAsDropTable),         AE_STATEMENT_CAST(GetAsDropView),
        AE_STATEMENT_CAST(GetAsGrant),             AE_STATEMENT_CAST(GetAsInsert),
        AE_STATEMENT_CAST(GetAsInsertDefaults),    AE_STATEMENT_CAST(GetAsMerge),
        AE_STATEMENT_CAST(GetAsModifiedRows),      AE_STATEMENT_CAST(GetAsProcedureCall),
        AE_STATEMENT_CAST(GetAsQuery),             AE_STATEMENT_CAST(GetAsRevoke),
        AE_STATEMENT_CAST(GetAsRowCountStatement), AE_STATEMENT_CAST(GetAsSearchedDelete),
        AE_STATEMENT_CAST(GetAsSearchedUpdate),    AE_STATEMENT_CAST(GetAsSearchedUpsert),
        AE_STATEMENT_CAST(GetAsSetCatalog),        AE_STATEMENT_CAST(GetAsSetSchema),
    };

    // Hands the table over as the base type a query takes. Relinquish makes the source pointer
    // give up ownership first; otherwise both pointers would delete the table.
    AutoPtr<AEQueryOperation> Operation(AutoPtr<AETable> in_table)
    {
        return AutoPtr<AEQueryOperation>(in_table.Relinquish());
    }
}

TEST_F(AEStatementTest, EachDownCastAnswersOnlyForItsKind)
{
    // A set drops duplicates, so 22 names prove 22 different casts; an entry pasted twice would
    // leave 21. A cast added to the table needs a new number below.
    std::set<std::string> names;
    for (const StatementCast& cast : STATEMENT_CASTS)
    {
        names.insert(cast.m_name);
    }
    ASSERT_EQ(22u, names.size());

    AEQuery query(AutoPtr<AEQueryOperation>(new AEDummyTable()));
    TestRowCountStatement rowCount(AutoPtr<AEValueList>(new AEValueList()));
    const struct
    {
        AEStatement* m_node;
        const char* m_answered;
    } nodes[] = { { &query, "GetAsQuery" }, { &rowCount, "GetAsRowCountStatement" } };
    for (const auto& node : nodes)
    {
        EXPECT_EQ(static_cast<AENode*>(node.m_node), node.m_node->GetAsStatement());
        EXPECT_TRUE(node.m_node->IsStatement());
        for (const StatementCast& cast : STATEMENT_CASTS)
        {
            SCOPED_TRACE(U8(node.m_node->GetLogString()) + " " + cast.m_name);
            if (0 == std::strcmp(node.m_answered, cast.m_name))
            {
                // Compares bare addresses, so the object returned by the cast must begin at the
                // same address as its AEStatement part.
                EXPECT_EQ(static_cast<const void*>(node.m_node), cast.m_mutable(*node.m_node));
                EXPECT_EQ(static_cast<const void*>(node.m_node), cast.m_const(*node.m_node));
                continue;
            }
            // Two nodes, 21 other casts and two overloads make 84 refusals. Each error must carry
            // the name of the cast that was called, which exposes a body copied from another cast.
            ExpectInvalidOperationAt([&] { cast.m_mutable(*node.m_node); }, cast.m_name,
                                     "AETree/Statement/AEStatement");
            ExpectInvalidOperationAt([&] { cast.m_const(*node.m_node); }, cast.m_name,
                                     "AETree/Statement/AEStatement");
        }
    }
}

// Parameter data belongs to the marker and not to the node, so a parameter and its clone share one
// entry.
TEST_F(AEStatementTest, OneParameterDataPerMarkerUntilReset)
{
    SharedPtr<AEParameter> first = Parameter(1);
    first->SetInputData("abc", 3);
    // A copy of the node, as the materializer makes when it pushes a filter
    // through a sub-query; reading its value now would fail.
    SharedPtr<AEParameter> copy(first->Clone());
    // From here on, reading the copy's value raises an error. The lookup through the copy can then
    // succeed only by finding the existing entry without a read.
    copy->SetValueVariesDuringExecution(true);
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(SharedPtr<AEValueExpr>(first.Get()));
    list->AddNode(SharedPtr<AEValueExpr>(copy.Get()));
    TestRowCountStatement statement(std::move(list));

    // The original has to go first: this call creates the entry and reads "abc", which the copy
    // could not do.
    SharedPtr<ETParameterData> data = statement.GetOrCreateParameterData(first.Get());
    EXPECT_EQ(data.Get(), statement.GetOrCreateParameterData(copy.Get()).Get());
    EXPECT_EQ("abc", InputOf(*data));
    EXPECT_FALSE(data->IsNull());
    EXPECT_FALSE(data->IsDefaultValue());
    ASSERT_EQ(1u, statement.GetParameterDatas().size());

    // Reset empties the map and the execution links of the values.
    first->SetMaterializedExpr(reinterpret_cast<ETValueExpr*>(&statement));
    // The address only has to be non-null so that Reset has something to clear. It does not point
    // to an ETValueExpr and must not be followed.
    copy->SetMaterializedExpr(reinterpret_cast<ETValueExpr*>(&statement));
    statement.Reset();
    EXPECT_TRUE(statement.GetParameterDatas().empty());
    EXPECT_EQ(nullptr, first->GetMaterializedExpr());
    EXPECT_EQ(nullptr, copy->GetMaterializedExpr());

    // A failed read leaves the entry empty for the next call.
    first->SetValueVariesDuringExecution(true);
    ExpectEngineSqlError([&] { statement.GetOrCreateParameterData(first.Get()); }, "HY000",
                   "CannotQueryParameterValueDuringPassdown", {});
    // The slot is in the map before the value is read, so a failed read leaves it there with a
    // null pointer. Code that walks the map has to expect such entries.
    ASSERT_EQ(1u, statement.GetParameterDatas().size());
    EXPECT_TRUE(statement.GetParameterDatas().begin()->second.IsNull());
    first->SetValueVariesDuringExecution(false);
    first->SetInputData(nullptr, 0);
    first->SetUseDefaultValue(true);
    // Finds the empty slot, treats it as not yet created and reads the parameter again, now as
    // null input with the default flag set.
    SharedPtr<ETParameterData> fresh = statement.GetOrCreateParameterData(first.Get());
    // The test still holds the old data, so its memory cannot be reused and different addresses do
    // mean different objects.
    EXPECT_NE(data.Get(), fresh.Get());
    EXPECT_TRUE(fresh->IsNull());
    EXPECT_TRUE(fresh->IsDefaultValue());
    // Data handed out earlier survives Reset and keeps its bytes, although the parameter's input
    // has since been replaced.
    EXPECT_EQ("abc", InputOf(*data));

    ExpectAssertion([&] { statement.GetOrCreateParameterData(nullptr); }, "in_parameter");
}

TEST_F(AEStatementTest, CachedExpressionsLiveUntilReset)
{
    TestRowCountStatement statement(AutoPtr<AEValueList>(new AEValueList()));
    // The temporary leaf is gone after this line, so the cache holds the last reference and the
    // live count of 1 measures the cache alone.
    statement.CacheValueExpr(SharedPtr<AEValueExpr>(MakeLeaf("cached").Get()));
    // An empty pointer is accepted too, and Reset has to cope with it.
    statement.CacheBooleanExpr(AutoPtr<AEBooleanExpr>());
    EXPECT_EQ(1, LiveTestNodes());
    // The count of 1 after cloning rules out a copied cache. The count of 0 after Reset, with the
    // clone still alive, rules out a shared one.
    AutoPtr<AEStatement> copy(statement.Clone());
    EXPECT_EQ(1, LiveTestNodes());
    statement.Reset();
    EXPECT_EQ(0, LiveTestNodes());
}

TEST_F(AEStatementTest, ReferencedTablesAreThoseAColumnReads)
{
    // SELECT a FROM t: the select list's reference to a is held apart.
    AutoPtr<AETable> owned = Table(Source("t", { "a", "b" }));
    // Taken before ownership moves into the query, which keeps the table at the same address.
    AETable* table = owned.Get();
    // This reference is what makes the table count as read. It has to stay alive while the query
    // is asked.
    ColumnPtr a = Ref(*table, 0);
    AEQuery query(Operation(std::move(owned)));
    TestDataSourceTable* source = static_cast<TestDataSourceTable*>(table->GetTable().Get());

    // Listing the named relations marks no column as needed; only GetReferencedTables below does
    // that.
    EXPECT_EQ((std::vector<AENamedRelationalExpr*>{ table }), query.GetReferencedNamedRelations());
    EXPECT_TRUE(source->m_dataNeeded.empty());
    EXPECT_EQ((std::vector<AETable*>{ table }), query.GetReferencedTables());
    // Asking again must give the same single table and not list it twice.
    EXPECT_EQ((std::vector<AETable*>{ table }), query.GetReferencedTables());
    for (const auto& mark : source->m_dataNeeded)
    {
        // Each mark pairs a column index with a flag. Only index 0, column a, may appear, because
        // nothing refers to b at index 1.
        EXPECT_EQ(0, mark.first);
        EXPECT_TRUE(mark.second);
    }
    // The loop above would also pass with no marks at all, so their presence is checked
    // separately.
    EXPECT_FALSE(source->m_dataNeeded.empty());

    // SELECT COUNT(*) FROM t reads no column of t.
    AEQuery counting(Operation(Table(Source("t", { "a" }))));
    EXPECT_TRUE(counting.GetReferencedTables().empty());
    EXPECT_TRUE(counting.GetReferencedNamedRelations().empty());
}

TEST_F(AEStatementTest, AQueryOverThreeColumns)
{
    // SELECT * FROM t3.
    AutoPtr<AETable> owned = Table(Source("c.s.t3", { "a", "b", "c" }));
    AETable* table = owned.Get();
    AEQuery query(Operation(std::move(owned)));
    EXPECT_EQ("AEQuery", U8(query.GetLogString()));
    EXPECT_EQ(AE_NT_STMT_QUERY, query.GetNodeType());
    // ODBC pairs the code 85 with the text SELECT CURSOR, so this value and the next belong
    // together.
    EXPECT_EQ(85, query.GetExecutedSQLInfo().m_dynamicFunctionCode);
    EXPECT_EQ("SELECT CURSOR", U8(query.GetExecutedSQLInfo().m_dynamicFunction));
    EXPECT_EQ(1u, query.GetChildCount());
    EXPECT_EQ(&query, table->GetParent());
    // A query has one child, so 0 is the only valid index.
    ExpectInvalidArgumentAt([&] { query.GetChild(1); }, "Include/SQLEngine/AETree/AEUnaryExprT");
    // The extra parentheses matter: without them the line would declare a function named none and
    // construct nothing. A query without an operand is refused in its constructor.
    ExpectInvalidArgumentAt([] { AEQuery none((AutoPtr<AEQueryOperation>())); },
                            "Include/SQLEngine/AETree/AEUnaryExprT");

    AutoPtr<Vireo::RUR::RURResultSetColumns> columns = query.CreateResultSetColumns();
    // Stops the test on a wrong count, since the loop below indexes three columns.
    ASSERT_EQ(3, columns->GetColumnCount());
    for (vireo_uint16 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(NameOf(*table->GetColumn(i)), NameOf(*columns->GetColumn(i)));
    }
    query.UpdateResultSetColumns(columns.Get());

    // Reset clears the execution link and withdraws no data-needed mark.
    table->SetMaterializedExpr(reinterpret_cast<ETRelationalExpr*>(&query));
    query.Reset();
    EXPECT_EQ(nullptr, table->GetMaterializedExpr());
    EXPECT_TRUE(static_cast<TestDataSourceTable*>(table->GetTable().Get())->m_dataNeeded.empty());

    // A clone owns a copy of the table, which knows its origin.
    AutoPtr<AEQuery> clone(query.Clone());
    // Must stop the test on failure, because the next line casts the operand down to a table.
    ASSERT_EQ(AE_NT_RX_TABLE, clone->GetOperand()->GetNodeType());
    const AETable* copied = clone->GetOperand()->GetAsRelationalExpr()->GetAsTable();
    EXPECT_EQ(table, copied->GetOrigin());
    EXPECT_EQ(clone.Get(), copied->GetParent());
    EXPECT_TRUE(clone->GetParameterDatas().empty());
    // One data source belongs to the original table and one to the clone's copy.
    EXPECT_EQ(2, TestDataSourceTable::Live());

    // A tree that was built, not copied, has nothing to re-bind to.
    ExpectInvalidArgumentAt([&] { AECloneValidator(true).Validate(&query); }, "AETree/Statement/AECloneValidator");
    ExpectAssertion([] { AECloneValidator(false).Validate(nullptr); }, "io_node");

    // A clone that cannot be made leaves nothing behind.
    static_cast<TestDataSourceTable*>(table->GetTable().Get())->m_refuseClone = true;
    // The delete matters only if Clone unexpectedly succeeds; it then frees the result instead of
    // leaking it. The count below stays at 2, for the original and the earlier clone.
    ExpectInvalidOperationAt([&] { delete query.Clone(); }, "AETable", "AETree/Relational/AETable");
    EXPECT_EQ(2, TestDataSourceTable::Live());
}

TEST_F(AEStatementTest, AStatementListOwnsItsStatements)
{
    AEStatements empty;
    EXPECT_EQ(0u, empty.GetCount());
    ExpectInvalidArgumentAt([&] { empty.GetStatement(0); }, "AETree/Statement/AEStatements");
    {
        // The inner scope destroys the list before the last check, and with it the query, its
        // table and the data source.
        AEStatements list;
        AutoPtr<AEStatement> query(new AEQuery(Operation(Table(Source("t", { "a" })))));
        AEStatement* held = query.Get();
        list.AddStatement(std::move(query));
        EXPECT_EQ(1u, list.GetCount());
        EXPECT_EQ(held, list.GetStatement(0));
        // Valid indexes run from 0 to the count less one, so with one statement held, 1 is already
        // out of range.
        ExpectInvalidArgumentAt([&] { list.GetStatement(1); }, "AETree/Statement/AEStatements");
        EXPECT_EQ(1, TestDataSourceTable::Live());
    }
    EXPECT_EQ(0, TestDataSourceTable::Live());
}

TEST_F(AEStatementTest, ParameterDataCopiesTheInput)
{
    char bytes[] = { 'x', '\0', 'y' };
    // The array has no terminator, so sizeof is 3 and the NUL in the middle counts as data.
    ETParameterData data(bytes, sizeof(bytes), false, nullptr);
    // Changes the caller's buffer after construction; the data must still begin with x.
    bytes[0] = 'z';
    EXPECT_EQ(std::string("x\0y", 3), InputOf(data));
    // A null pointer wins over the stated length: 5 is passed in and 0 is reported. The default
    // flag is kept as given.
    ETParameterData null(nullptr, 5, true, nullptr);
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(0u, null.GetInputDataLength());
    EXPECT_TRUE(null.IsDefaultValue());
}

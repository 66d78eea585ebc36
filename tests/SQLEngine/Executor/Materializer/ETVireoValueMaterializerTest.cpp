/*
 * Checks how values, predicates, aggregates, parameters and native values become execution nodes,
 * in three ways: by the rows a query returns, by the logged text of its execution tree, and by
 * handing single nodes to a materializer. The node-level tests build and optimize a statement,
 * pick nodes of one type out of it, and materialize them against the context of a new executor.
 * Tables, aggregate functions and native values live in the shared engine and have to be set there
 * before the statement that uses them is built. Calling a materializer method directly skips the
 * setup that Materialize does, so those tests either supply it themselves or expect the refusal.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/AETree/Value/AENativeValueExpr.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETSqlRunTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETVireoValueMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AutoVector.h"
#include "Support/IMessageSource.h"
#include "Support/SQLState.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestAggregateFunction.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETMaterializerValuePredicates.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestNativeValue.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    // Names the source a refusal has to come from. The checks below pass it along with the
    // exception type and message key, so the same error raised elsewhere does not satisfy them.
    const char* const VALUE_SLOTS_FILE = "Executor/Materializer/ETVireoMaterializer";

    // v(i INTEGER, d DOUBLE, s VARCHAR(100)); row 3 is NULL but for i.
    RowTablePtr MakeValueSlotRows()
    {
        // The texts are chosen to tell patterns apart: abc_x and abcdef both match 'abc%', but
        // only the first has a real underscore, and ab%z has a real percent sign. The NULLs in row
        // 3 give the predicates an unknown operand.
        std::vector<TestColumnSpec> columns = { TypedColumn("i", SQL_INTEGER), TypedColumn("d", SQL_DOUBLE),
                                                TypedColumn("s", SQL_VARCHAR) };
        // The cast to VARCHAR(100) further down expects no conversion, which depends on the column
        // having this very length.
        columns[2].m_length = 100;
        return RowTablePtr(new TestRowTable(
            "v", columns,
            { { IntCell(1), TextCell("1.5"), TextCell("abc_x") },
              { IntCell(2), TextCell("2"), TextCell("abcdef") },
              { IntCell(3), NullCell(), NullCell() },
              { IntCell(4), TextCell("4"), TextCell("ab%z") } },
            false));
    }

    // w(k INTEGER, t VARCHAR): what a correlated scalar sub-query reads.
    RowTablePtr MakeValueSlotLookup()
    {
        // Only keys 1 and 2 exist, so a look-up for the rows of v with i = 3 or 4 finds nothing
        // and has to give NULL.
        return RowTablePtr(new TestRowTable("w", { TypedColumn("k", SQL_INTEGER), TypedColumn("t", SQL_VARCHAR) },
                                            { { IntCell(1), TextCell("one") }, { IntCell(2), TextCell("two") } },
                                            false));
    }

    // The base fixture is instantiated with the materializer type that several node-level tests
    // below also create by hand.
    class ETVireoValueMaterializerTest : public EngineTestHelpers::MaterializerSqlTestT<TestETMaterializerValuePredicates>
    {
    protected:
        ETVireoValueMaterializerTest()
        {
            m_engine.AddTable(MakeValueSlotRows());
            m_engine.AddTable(MakeValueSlotLookup());
        }
    };
}

// Each value and predicate node reads its operands in the type it was built
// for: a missing or wrong conversion, a lost escape or a CASE branch in the
// wrong type gives other rows.
TEST_F(ETVireoValueMaterializerTest, ValuesAndPredicatesGiveTheirRows)
{
    struct Case
    {
        const char* m_sql;
        // The expected values in row order, joined by "|", with "-" for NULL; an empty text means
        // no rows.
        const char* m_rows;
    };
    // With '!' as escape, 'ab!%%' means ab, a real percent sign, then anything, which only row 4
    // fits. CAST(d AS INTEGER) = 2 expects row 2 alone, so the 1.5 of row 1 has to be cut to 1 and
    // not rounded up to 2. WHEN NULL matches no row, as a comparison with NULL is never true. The
    // EXISTS cases need table u to hold at least one row.
    const Case cases[] = {
        { "SELECT i FROM v WHERE s LIKE 'abc%'", "1|2" },
        { "SELECT i FROM v WHERE s LIKE 'ab!%%' ESCAPE '!'", "4" },
        { "SELECT i FROM v WHERE s LIKE 'abc!_%' ESCAPE '!'", "1" },
        { "SELECT i FROM v WHERE s IS NULL", "3" },
        { "SELECT i FROM v WHERE NOT (s IS NULL)", "1|2|4" },
        { "SELECT i FROM v WHERE s IS NULL OR s LIKE '%z'", "3|4" },
        { "SELECT i FROM v WHERE s LIKE 'a%' AND NOT (s LIKE '%f')", "1|4" },
        { "SELECT i FROM v WHERE EXISTS (SELECT a FROM u)", "1|2|3|4" },
        { "SELECT i FROM v WHERE NOT EXISTS (SELECT a FROM u)", "" },
        { "SELECT CAST(s AS VARCHAR) FROM v", "abc_x|abcdef|-|ab%z" },
        { "SELECT i FROM v WHERE CAST(i AS DOUBLE) > 1.5", "2|3|4" },
        { "SELECT i FROM v WHERE CAST(d AS INTEGER) = 2", "2" },
        // INTEGER THEN and DOUBLE ELSE, both delivered as DOUBLE: 1.5, 2, 3, 4.
        { "SELECT i FROM v WHERE CASE WHEN i > 2 THEN i ELSE d END < 2.5", "1|2" },
        { "SELECT i FROM v WHERE CASE WHEN i > 2 THEN i ELSE d END = 3", "3" },
        { "SELECT CASE i WHEN NULL THEN 'n' WHEN 2 THEN 'two' ELSE 'o' END FROM v", "o|two|o|o" },
        { "SELECT i FROM v WHERE i = (SELECT a FROM u WHERE c = 2)", "1" },
        { "SELECT (SELECT t FROM w WHERE w.k = v.i) FROM v", "one|two|-|-" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        EXPECT_EQ(c.m_rows, Rows(c.m_sql));
    }
}

// Conversions only where the types differ: CAST to a type the value has
// adds none unless a length was written; a THEN or ELSE value of another
// type than the CASE's is converted, one of its type is not, and the NULL
// WHEN stays ETNull.
TEST_F(ETVireoValueMaterializerTest, ConversionsArePlacedWhereTheTypesDiffer)
{
    struct Case
    {
        const char* m_sql;
        // An operand that must appear under a conversion, or null when the case makes no such
        // demand.
        const char* m_converted;
        // A node that must be in the tree but not under a conversion, or null to skip the check.
        const char* m_kept;
    };
    // In the mixed CASE the result is DOUBLE, so the INTEGER THEN value v.i is converted while the
    // DOUBLE ELSE value v.d is read as it is. VARCHAR(3) differs from the column's length of 100
    // and so converts.
    const Case cases[] = {
        { "SELECT CAST(s AS VARCHAR) FROM v", nullptr, "ETColumnRef: v.s" },
        { "SELECT CAST(s AS VARCHAR(3)) FROM v", "ETColumnRef: v.s", nullptr },
        { "SELECT CAST(s AS VARCHAR(100)) FROM v", nullptr, "ETColumnRef: v.s" },
        { "SELECT CAST(i AS INTEGER) FROM v", nullptr, "ETColumnRef: v.i" },
        { "SELECT CAST(i AS DOUBLE) FROM v", "ETColumnRef: v.i", nullptr },
        { "SELECT CASE WHEN i > 2 THEN i ELSE d END FROM v", "ETColumnRef: v.i", "ETColumnRef: v.d" },
        { "SELECT CASE i WHEN NULL THEN 1 ELSE 2 END FROM v", nullptr, "ETNull" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        const std::string tree = Tree(c.m_sql);
        const std::string converted = EngineTestHelpers::ConvertedOperandsOf(tree);
        if (nullptr != c.m_converted)
        {
            EXPECT_NE(std::string::npos, converted.find(c.m_converted)) << tree;
        }
        if (nullptr != c.m_kept)
        {
            // Presence in the whole tree is checked first, because a node that was never built
            // would also be absent from the converted operands.
            EXPECT_NE(std::string::npos, tree.find(c.m_kept)) << tree;
            EXPECT_EQ(std::string::npos, converted.find(c.m_kept)) << tree;
        }
    }
}

// EXISTS reads its operand anew for every outer row: a bare table is cached,
// a sub-query keeps the node built for it.
TEST_F(ETVireoValueMaterializerTest, ExistsOverABareTableIsCached)
{
    TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT a FROM u");
    const std::vector<AENode*> tables = EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_RX_TABLE);
    ASSERT_EQ(1u, tables.size());
    std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
    TestETMaterializerValuePredicates materializer(executor->GetContext());
    // The predicate takes ownership of its operand, so it gets a clone; the original table node
    // stays with the statement's own tree. It is assembled by hand because the SQL form, checked
    // at the end of this test, puts a sub-query node under EXISTS instead of a bare table.
    AEExistsPredicate bare(AutoPtr<AERelationalExpr>(static_cast<AERelationalExpr*>(tables[0]->Clone())));
    AutoPtr<ETBooleanExpr> cached = materializer.MaterializeBooleanExpr(&bare);
    ASSERT_EQ(ET_NT_EXISTS_PREDICATE, cached->GetNodeType());
    EXPECT_EQ(ET_NT_RELATIONAL_CACHE, static_cast<ETNode&>(*cached).GetChild(0)->GetNodeType());

    const std::string tree = Tree("SELECT i FROM v WHERE EXISTS (SELECT a FROM u)");
    // The searched text includes the line break and the indentation, so ETSubQuery has to come
    // directly below the predicate with no cache node between them. A change in the log's layout
    // or in the depth of the predicate breaks this match.
    EXPECT_NE(std::string::npos, tree.find("ETExistsPredicate\n                ETSubQuery")) << tree;
}

// MIN and MAX ignore DISTINCT and stay hash aggregates; another DISTINCT
// aggregate is sort-based; COUNT(*) is the COUNT hash aggregate of
// identifier 2 without an argument.
TEST_F(ETVireoValueMaterializerTest, AggregatesAreHashOrSortBasedByTheirQuantifier)
{
    TestStatementBuild build = BuiltAndOptimized(
        m_engine, "SELECT MAX(DISTINCT i), MIN(DISTINCT i), SUM(DISTINCT i), COUNT(DISTINCT i), SUM(i), COUNT(*) FROM v");
    std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
    TestETMaterializerValuePredicates materializer(executor->GetContext());
    // The table is bound to its execution node, so the arguments can read it.
    SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
    // Built over the same materializer, so that single aggregate functions can be materialized one
    // at a time.
    ETVireoValueMaterializer values(materializer);
    // As the aggregate materializer does: the arguments' proxies read the
    // aggregation's input, here the table.
    ETRelationalExpr* input = EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_RX_TABLE)[0]->GetAsRelationalExpr()
                                  ->GetMaterializedExpr();
    // A null here would mean that Materialize did not bind the table, and the proxies below would
    // have no input to read.
    ASSERT_NE(nullptr, input);
    for (AENode* proxy : EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_VX_PROXYCOLUMN))
    {
        static_cast<AEProxyColumn*>(proxy->GetAsValueExpr())->SetMaterializedRelationalExpr(input);
    }
    const std::vector<AENode*> functions = EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_VX_AGGR_FN);
    ASSERT_EQ(5u, functions.size());
    // One entry for each function in select-list order: MAX, MIN, SUM DISTINCT, COUNT DISTINCT,
    // SUM. COUNT(*) has a node type of its own, so it is not among these five and is checked
    // separately below.
    const bool hashed[] = { true, true, false, false, true };
    for (size_t i = 0; i < functions.size(); ++i)
    {
        SCOPED_TRACE(i);
        SharedPtr<ETValueExpr> node =
            values.MaterializeAggrFunction(static_cast<AEAggrFunction*>(functions[i]->GetAsValueExpr()));
        // For the two false entries this shows that the node is not the hash wrapper; it does not
        // pin down the type it has instead.
        EXPECT_EQ(hashed[i], ET_NT_HASH_AGGR_FN_WRAPPER == node->GetNodeType());
    }
    const std::vector<AENode*> counts = EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_VX_COUNTSTAR);
    ASSERT_EQ(1u, counts.size());
    SharedPtr<ETValueExpr> count =
        values.MaterializeCountStarAggrFunction(static_cast<AECountStarAggrFunction*>(counts[0]->GetAsValueExpr()));
    // Stops the test before the cast in the next check, which is valid only for this node type.
    ASSERT_EQ(ET_NT_HASH_AGGR_FN_WRAPPER, count->GetNodeType());
    EXPECT_EQ(SE_FUNCT_COUNT_STAR, static_cast<ETHashAggrFnWrapper&>(*count).GetAggregationType());
}

// A column read before its relation was built, a row value under IS NULL and
// an aggregate of the data engine are refused with their own diagnostics.
TEST_F(ETVireoValueMaterializerTest, UnsupportedShapesAreRefused)
{
    {
        TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT i FROM v");
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
        // Nothing calls Materialize on this engine, so the table of the statement has no execution
        // node when the column is asked for.
        ETVireoMaterializer engine(executor->GetContext());
        const std::vector<AENode*> columns = EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_VX_COLUMN);
        ASSERT_FALSE(columns.empty());
        EngineTestHelpers::ExpectRaisedAt<SELogicErrorException>(
            [&] { engine.MaterializeColumn(columns[0]->GetAsValueExpr()->GetAsColumn()); }, "LogicError", {},
            VALUE_SLOTS_FILE);
    }
    {
        // The row value passes build and optimization; the refusal is expected only when the
        // statement is materialized.
        TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT i FROM v WHERE (i, d) IS NULL");
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
        TestETMaterializerValuePredicates materializer(executor->GetContext());
        EngineTestHelpers::ExpectRaisedAt<AEInvalidAetException>(
            [&] { materializer.Materialize(build.GetStatement()); }, "InvalidAET", {}, VALUE_SLOTS_FILE);
        // A failed Materialize also has to reset the current statement, or the context would go on
        // pointing to one that was given up.
        EXPECT_EQ(nullptr, executor->GetContext()->GetCurrentlyMaterializingStatement());
    }
    {
        // Offered before the build, since MEDIAN has to be known as an aggregate for the tree to
        // contain a custom aggregate node.
        m_engine.OfferAggregateFunction(SharedPtr<TestAggregateFunction>(new TestAggregateFunction("MEDIAN", SQL_DOUBLE)));
        TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT MEDIAN(d) FROM v");
        const std::vector<AENode*> custom = EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_VX_CUSTOM_AGGR_FN);
        ASSERT_EQ(1u, custom.size());
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
        ETVireoMaterializer engine(executor->GetContext());
        // The catch is written out here because the test also reads the SQLSTATE, the native error
        // code and the message parameter from the exception.
        try
        {
            engine.MaterializeCustomAggregateFn(static_cast<AECustomAggregateFn*>(custom[0]->GetAsValueExpr()));
            // Without this the test would pass when nothing is thrown, as all the checks sit in
            // the handler.
            ADD_FAILURE() << "no error";
        }
        catch (const SESqlErrorException& e)
        {
            EXPECT_EQ("42000", std::string(SQLState(e.GetStateKey()).c_str()));
            EXPECT_EQ("CustomSetFnNotSupported", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
            EXPECT_EQ(4119, e.GetNativeErrorCode(m_engine.GetMessageSource(), "en-US"));
            const std::vector<std::string> params = EngineTestHelpers::ParamsOf(e);
            ASSERT_EQ(1u, params.size());
            EXPECT_EQ("MEDIAN", params[0]);
        }
    }
}

// Every occurrence of one parameter shares the statement's data holder.
TEST_F(ETVireoValueMaterializerTest, OccurrencesOfOneParameterShareOneHolder)
{
    // The two markers are separate parameters. A repeated occurrence of one parameter is imitated
    // below by materializing the first node twice.
    TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT i FROM v WHERE i = ? OR d = ?");
    const std::vector<AENode*> parameters = EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_VX_PARAMETER);
    ASSERT_EQ(2u, parameters.size());
    std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
    ETVireoMaterializer engine(executor->GetContext());
    // Parameters are materialized here without a call to Materialize, so the test names the
    // statement whose holders they share, and clears it again after the last one.
    executor->GetContext()->SetCurrentlyMaterializingStatement(build.GetStatement());
    AEParameter* first = parameters[0]->GetAsValueExpr()->GetAsParameter();
    SharedPtr<ETValueExpr> once = engine.MaterializeParameter(first);
    SharedPtr<ETValueExpr> again = engine.MaterializeParameter(first);
    SharedPtr<ETValueExpr> other = engine.MaterializeParameter(parameters[1]->GetAsValueExpr()->GetAsParameter());
    executor->GetContext()->SetCurrentlyMaterializingStatement(nullptr);
    ASSERT_EQ(ET_NT_PARAMETER, once->GetNodeType());
    ASSERT_EQ(ET_NT_PARAMETER, other->GetNodeType());
    // A mark set through one node is seen through the other of its number.
    once->GetAsParameter()->SetIsDefaultValue(true);
    EXPECT_TRUE(again->GetAsParameter()->IsDefaultValue());
    // The second marker has its own holder, so the mark on the first must not reach it.
    EXPECT_FALSE(other->GetAsParameter()->IsDefaultValue());
}

// A native value is evaluated by the data engine; a store that types what it
// returns as asked gets no conversion, and one that leaves a parameter
// untyped is refused before anything runs.
TEST_F(ETVireoValueMaterializerTest, NativeValuesRunInTheDataEngine)
{
    SharedPtr<TestNativeValue> store(new TestNativeValue());
    store->SetResult(7);
    m_engine.SetNextNativeValue(store);
    // The store answers 7 for each of the four rows of v.
    EXPECT_EQ("7|7|7|7", Rows("SELECT {NATIVE 'f()' RETURNING INTEGER} FROM v"));
    // Set again because Tree builds a statement of its own from the text.
    m_engine.SetNextNativeValue(store);
    const std::string tree = Tree("SELECT {NATIVE 'f()' RETURNING INTEGER} FROM v");
    EXPECT_EQ("", EngineTestHelpers::ConvertedOperandsOf(tree)) << tree;

    // Typed while built, then untyped again, and the store no longer types it.
    SharedPtr<TestNativeValue> untyped(new TestNativeValue());
    // The store types the parameter as INTEGER during the build, so that the build succeeds and
    // the missing type is met only in Materialize.
    untyped->FillUntypedWith(SQL_INTEGER);
    m_engine.SetNextNativeValue(untyped);
    TestStatementBuild build =
        BuiltAndOptimized(m_engine, "SELECT {NATIVE 'f(?)' PASSING (? AS p) RETURNING INTEGER} FROM v");
    const std::vector<AENode*> natives = EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_VX_NATIVE);
    ASSERT_EQ(1u, natives.size());
    // Taken by reference, so that the changes below reach the metadata the node itself holds.
    AutoVector<SqlTypeMetadata>& types = static_cast<AENativeValueExpr*>(natives[0]->GetAsValueExpr())->GetParamMetadata();
    ASSERT_EQ(1u, types.size());
    // The vector owns its elements: the entry is deleted before its pointer is overwritten, and
    // set to null so that the vector does not delete it a second time.
    delete types[0];
    types[0] = nullptr;
    // This comes after the build, which needed the type, and before Materialize, where the store
    // would otherwise fill it in again and no error would be raised.
    untyped->FillUntypedWith(0);
    std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
    TestETMaterializerValuePredicates materializer(executor->GetContext());
    EngineTestHelpers::ExpectInvalidOperationAt([&] { materializer.Materialize(build.GetStatement()); },
                                                "ETVireoMaterializer::MaterializeNativeValue", VALUE_SLOTS_FILE);
}

#include <sql.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/IIndexMetadata.h"
#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "SQLEngine/RURExt/ITableTemplate.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestIndexJournal.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    typedef std::vector<std::string> DdlmLines;

    // The harness engine, keeping every TableSpecification the store is handed
    // to create a table from.
    class DdlmRecordingEngine : public TestExecutionDoubles::ExecutionEngine
    {
    public:
        void CreateTable(SharedPtr<TableSpecification> in_table) override
        {
            m_specifications.push_back(in_table);
            TestExecutionDoubles::ExecutionEngine::CreateTable(in_table);
        }

        AutoPtr<ITableTemplate> BeginCreateTable(SharedPtr<TableSpecification> in_table) override
        {
            m_specifications.push_back(in_table);
            return TestExecutionDoubles::ExecutionEngine::BeginCreateTable(in_table);
        }

        std::vector<SharedPtr<TableSpecification>> m_specifications;
    };

    // Each column of the TableSpecification as "<name> <SQL type>(<size>)
    // nullable <n>", the name "<null>" when it is null, " unnamed" after a
    // column flagged so.
    DdlmLines DdlmColumnsOf(const TableSpecification& in_specification)
    {
        DdlmLines columns;
        Vireo::RUR::IColumns& list = *in_specification.GetColumns();
        for (vireo_uint16 i = 0; i < list.GetColumnCount(); ++i)
        {
            const Vireo::RUR::IColumn& column = *list.GetColumn(i);
            vireo_wstring name;
            column.GetName(name);
            columns.push_back((name.IsNull() ? std::string("<null>") : name.GetAsUTF8()) + " " +
                              std::to_string(column.GetMetadata()->GetSqlType()) + "(" +
                              std::to_string(column.GetMetadata()->GetColumnSize()) + ") nullable " +
                              std::to_string(static_cast<int>(column.IsNullable())) +
                              (column.IsUnnamed() ? " unnamed" : ""));
        }
        return columns;
    }

    // DDL through the default materializer, on a catalog that takes DDL and
    // indexes, with filters pushed into indexes (data-engine property 9),
    // over k(a INTEGER NOT NULL, b VARCHAR(10)).
    class ETDdlMaterializerTest : public ::testing::Test
    {
    protected:
        ETDdlMaterializerTest()
        {
            m_engine.m_scripted = false;
            m_engine.m_materializerMaker = [](RURExtExecutorContext* in_context) {
                return AutoPtr<ETMaterializer>(new ETVireoMaterializer(in_context));
            };
            m_engine.m_acceptsDdl = true;
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_CREATE_TABLE, 0x1);
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DROP_TABLE, 0x1);
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DDL_INDEX, 0x1 | 0x2);
            m_engine.SetDataEngineProperty(9, "Y");
            TestColumnSpec key = TypedColumn("a", SQL_INTEGER);
            key.m_nullable = Vireo::RUR::RUR_NO_NULLS;
            TestColumnSpec text = TypedColumn("b", SQL_VARCHAR);
            text.m_length = 10;
            m_k = RowTablePtr(new TestRowTable(
                "k", { key, text },
                { { IntCell(1), TextCell("x") }, { IntCell(2), TextCell("yy") }, { IntCell(3), NullCell() },
                  { IntCell(2), TextCell("zzz") } },
                true));
            m_engine.AddTable(m_k);
        }

        // The statement materialized and run once: "count <n>", or "no
        // count" for a statement that keeps none.
        std::string MaterializeAndRun(AEStatement* in_statement)
        {
            std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor =
                EngineTestHelpers::NewMaterializingExecutor(m_engine);
            ETVireoMaterializer materializer(executor->GetContext());
            SharedPtr<ETStatement> built = materializer.Materialize(in_statement);
            ETRowCountStatement* statement = dynamic_cast<ETRowCountStatement*>(built.Get());
            if (nullptr == statement)
            {
                ADD_FAILURE() << "no row-count statement";
                return "?";
            }
            statement->BeginExecution(1);
            statement->ExecuteCurrentParamSet();
            vireo_uint64 count = 0;
            const std::string outcome =
                statement->GetRowCount(count) ? ("count " + std::to_string(count)) : std::string("no count");
            statement->EndExecution();
            return outcome;
        }

        static bool PlansIndex(const DdlmLines& in_plan)
        {
            for (const std::string& line : in_plan)
            {
                if (std::string::npos != line.find("ETIndex"))
                {
                    return true;
                }
            }
            return false;
        }

        EngineTestHelpers::LentDataFactory m_lent;
        DdlmRecordingEngine m_engine;
        RowTablePtr m_k;
    };
}

// The new table's columns take the query's types and settings (the
// collation shared), the names of the list or else the query's own, and no
// constraints; every query row is written.
TEST_F(ETDdlMaterializerTest, CreateTableAsSelectDerivesItsColumnsFromTheQuery)
{
    const DdlmLines rowsWritten = { "BeginCreateTable(n)",     "AppendRow()", "WriteData(0, 4 bytes, 0)",
                                    "WriteData(1, 1 bytes, 0)", "AppendRow()", "WriteData(0, 4 bytes, 0)",
                                    "WriteData(1, 2 bytes, 0)", "Finish()",    "~template" };
    const struct
    {
        const char* m_sql;
        DdlmLines m_columns;
        DdlmLines m_journal;
    } cases[] = {
        { "CREATE TABLE n (x, y) AS SELECT a, b FROM k WHERE a < 3 AND b < 'z'",
          { "x 4(10) nullable 0", "y 12(10) nullable 1" }, rowsWritten },
        { "CREATE TABLE n AS SELECT a, b FROM k WHERE a < 3 AND b < 'z'",
          { "a 4(10) nullable 0", "b 12(10) nullable 1" }, rowsWritten },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        m_engine.m_ddlJournal.clear();
        m_engine.m_specifications.clear();
        m_engine.Run(c.m_sql);
        ASSERT_EQ(1u, m_engine.m_specifications.size());
        const TableSpecification& specification = *m_engine.m_specifications.front();
        EXPECT_EQ("n", specification.GetName().GetAsUTF8());
        EXPECT_EQ(c.m_columns, DdlmColumnsOf(specification));
        EXPECT_TRUE(specification.GetConstraints().empty());
        // The collation is the query column's own, shared, not a copy.
        EXPECT_EQ(m_k->GetSelectColumns()->GetColumn(1)->GetCollation().Get(),
                  specification.GetColumns()->GetColumn(1)->GetCollation().Get());
        EXPECT_EQ(c.m_journal, m_engine.m_ddlJournal);
    }
}

// A column is flagged unnamed exactly when its name is null. The builder
// names every column and refuses a list of another length, so only a node
// made by hand has a null name or such a list: with no list an expression
// keeps its null name, names beyond the query's columns are ignored, and a
// shorter list fails the assertion.
TEST_F(ETDdlMaterializerTest, AHandBuiltNodeNamesTheColumnsAsFarAsTheQueryGoes)
{
    const struct
    {
        std::vector<vireo_wstring> m_names;
        // Whether the query's second column is an expression whose name is
        // taken away.
        bool m_nullSecondName;
        DdlmLines m_columns;
    } cases[] = {
        { {}, true, { "a 4(10) nullable 0", "<null> 8(15) nullable 2 unnamed" } },
        { {}, false, { "a 4(10) nullable 0", "b 12(10) nullable 1" } },
        { { vireo_wstring(L"x"), vireo_wstring(L"y") }, true, { "x 4(10) nullable 0", "y 8(15) nullable 2" } },
        { { vireo_wstring(L"x"), vireo_wstring(L"y"), vireo_wstring(L"z") },
          false,
          { "x 4(10) nullable 0", "y 12(10) nullable 1" } },
        { { vireo_wstring(L"x") }, false, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_names.size()) + " names" + (c.m_nullSecondName ? ", a null name" : ""));
        m_engine.m_specifications.clear();
        TestStatementBuild build =
            BuiltAndOptimized(m_engine, c.m_nullSecondName ? "CREATE TABLE n (p, q) AS SELECT a, a + 1 FROM k"
                                                           : "CREATE TABLE n (p, q) AS SELECT a, b FROM k");
        ASSERT_NO_THROW(build.Rethrow());
        AECreateTableAsSelect* built = build.GetStatement()->GetAsCreateTableAsSelect();
        ASSERT_NE(nullptr, built);
        if (c.m_nullSecondName)
        {
            AEProject* query = built->GetOperand()->GetAsProject();
            ASSERT_NE(nullptr, query);
            query->GetColumn(1)->GetColumnMetadata()->m_name = vireo_wstring();
        }
        AECreateTableAsSelect handBuilt(built->GetSchemaName(), built->GetCatalogName(), built->GetTableName(),
                                        c.m_names, built->TakeOperand());
        if (c.m_columns.empty())
        {
            EngineTestHelpers::ExpectAssertion([&] { MaterializeAndRun(&handBuilt); },
                                               "columnList.empty() || (numColumns <= columnList.size())");
            EXPECT_TRUE(m_engine.m_specifications.empty());
            continue;
        }
        EXPECT_EQ("count 4", MaterializeAndRun(&handBuilt));
        ASSERT_EQ(1u, m_engine.m_specifications.size());
        EXPECT_EQ(c.m_columns, DdlmColumnsOf(*m_engine.m_specifications.front()));
    }
}

// CREATE TABLE hands the store the very TableSpecification the node holds, so
// the store sees the node's constraints unchanged.
TEST_F(ETDdlMaterializerTest, CreateTableSharesTheNodesSpecification)
{
    TestStatementBuild build =
        BuiltAndOptimized(m_engine, "CREATE TABLE m (k INTEGER NOT NULL, v VARCHAR(5))");
    ASSERT_NO_THROW(build.Rethrow());
    AECreateTable* node = build.GetStatement()->GetAsCreateTable();
    ASSERT_NE(nullptr, node);
    EXPECT_EQ("no count", MaterializeAndRun(node));
    ASSERT_EQ(1u, m_engine.m_specifications.size());
    EXPECT_EQ(node->GetTableSpecification().Get(), m_engine.m_specifications.front().Get());
    EXPECT_EQ((DdlmLines{ "CreateTable(m)" }), m_engine.m_ddlJournal);
}

// CREATE INDEX, DROP INDEX and DROP TABLE reach the catalog with their
// arguments: the index's name, columns with their orders, type and unique
// flag, and the table's name.
TEST_F(ETDdlMaterializerTest, IndexAndDropStatementsPassTheirArgumentsThrough)
{
    m_engine.Run("CREATE UNIQUE INDEX ki ON k (b DESC, a)");
    EXPECT_EQ((DdlmLines{ "CreateIndex(ki, 2 columns, , 1)" }), m_k->m_dmlJournal);
    const IIndexMetadata* index = m_k->GetIndexes()->GetIndexMetadata(vireo_wstring(L"ki"));
    ASSERT_NE(nullptr, index);
    EXPECT_TRUE(index->IsUnique());
    ASSERT_EQ(2u, index->GetIndexColumns().size());
    const struct
    {
        const char* m_name;
        ColumnSortOrder m_order;
    } keys[] = { { "b", RUREXT_SORT_DESCENDING }, { "a", RUREXT_SORT_UNSPECIFIED } };
    for (size_t i = 0; i < 2; ++i)
    {
        vireo_wstring name;
        index->GetIndexColumns()[i]->GetName(name);
        EXPECT_EQ(keys[i].m_name, name.GetAsUTF8()) << i;
        EXPECT_EQ(keys[i].m_order, index->GetIndexColumns()[i]->GetSortOrder()) << i;
    }

    // The SQL names no index type; a node made by hand passes its own.
    TestStatementBuild build = BuiltAndOptimized(m_engine, "CREATE INDEX kh ON k (a)");
    ASSERT_NO_THROW(build.Rethrow());
    AECreateIndex* built = build.GetStatement()->GetAsCreateIndex();
    ASSERT_NE(nullptr, built);
    AECreateIndex typed(built->GetName(), built->GetColumns(), vireo_wstring(L"HASH"), false, built->GetTable());
    EXPECT_EQ("no count", MaterializeAndRun(&typed));
    EXPECT_EQ((DdlmLines{ "CreateIndex(ki, 2 columns, , 1)", "CreateIndex(kh, 1 columns, HASH, 0)" }),
              m_k->m_dmlJournal);

    m_k->m_dmlJournal.clear();
    m_engine.Run("DROP INDEX ki ON k");
    EXPECT_EQ((DdlmLines{ "DropIndex(ki)" }), m_k->m_dmlJournal);
    EXPECT_EQ(nullptr, m_k->GetIndexes()->GetIndexMetadata(vireo_wstring(L"ki")));

    m_engine.Run("DROP TABLE k");
    EXPECT_EQ((DdlmLines{ "DropTable(k, 2)" }), m_engine.m_ddlJournal);
}

// An index CREATE INDEX makes is one the engine seeks when filters go into
// indexes; once it is dropped, the same query scans, with the same rows.
TEST_F(ETDdlMaterializerTest, AQueryUsesACreatedIndexUntilItIsDropped)
{
    const char* const sql = "SELECT b FROM k WHERE a = 2";
    EXPECT_FALSE(PlansIndex(m_engine.Plan(sql)));
    m_engine.Run("CREATE INDEX ka ON k (a)");
    EXPECT_TRUE(PlansIndex(m_engine.Plan(sql)));
    EXPECT_EQ((DdlmLines{ "'yy'", "'zzz'" }), m_engine.Run(sql));
    EXPECT_FALSE(m_k->m_indexJournal->m_seeks.empty());

    m_engine.Run("DROP INDEX ka ON k");
    EXPECT_FALSE(PlansIndex(m_engine.Plan(sql)));
    EXPECT_EQ((DdlmLines{ "'yy'", "'zzz'" }), m_engine.Run(sql));
}

// The query's join registers its memory before the statement's memory
// manager closes the scopes, so it runs with memory of its own.
TEST_F(ETDdlMaterializerTest, CreateTableAsSelectOverAJoinGetsItsMemory)
{
    m_engine.Run("CREATE TABLE n AS SELECT k.b, u.c FROM k JOIN u ON k.a = u.a");
    ASSERT_EQ(1u, m_engine.m_specifications.size());
    EXPECT_EQ((DdlmLines{ "b 12(10) nullable 1", "c 4(10) nullable 1" }),
              DdlmColumnsOf(*m_engine.m_specifications.front()));
    EXPECT_EQ((DdlmLines{ "BeginCreateTable(n)", "AppendRow()", "WriteData(0, 1 bytes, 0)", "WriteData(1, 4 bytes, 0)",
                          "AppendRow()", "WriteData(0, 1 bytes, 0)", "WriteData(1, 4 bytes, 0)", "Finish()",
                          "~template" }),
              m_engine.m_ddlJournal);
}

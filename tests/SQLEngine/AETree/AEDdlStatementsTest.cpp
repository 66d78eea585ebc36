#include <gtest/gtest.h>

#include <sql.h>
#include <string>
#include <vector>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Statement/AEAlterTable.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"
#include "SQLEngine/AETree/Statement/AECreateView.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEDropView.h"
#include "SQLEngine/AETree/Statement/AEGrant.h"
#include "SQLEngine/AETree/Statement/AERevoke.h"
#include "SQLEngine/AETree/Statement/AESetCatalog.h"
#include "SQLEngine/AETree/Statement/AESetSchema.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "support/TestSqlDataEngine/TestPlaceholderStatement.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    // Counts every visit it receives.
    class RecordingVisitor : public AENodeVisitor
    {
    public:
        void DefaultVisit(AENode*) override
        {
            ++m_visits;
        }

        int m_visits = 0;
    };

    class AEDdlStatementsTest : public AERelationalFixture
    {
    protected:
        static std::string Info(const AEStatement& in_statement)
        {
            const Vireo::RUR::ExecutedSQLInfo& info = in_statement.GetExecutedSQLInfo();
            return std::to_string(info.m_dynamicFunctionCode) + " " + U8(info.m_dynamicFunction);
        }

        static SharedPtr<TableSpecification> Specification()
        {
            AutoVector<TableConstraint> constraints;
            return SharedPtr<TableSpecification>(new TableSpecification(
                W("c"), W("s"), W("n"), constraints,
                AutoPtr<Vireo::RUR::IColumns>(new Vireo::RUR::RURResultSetColumns(true))));
        }
    };
}

TEST_F(AEDdlStatementsTest, TerminalStatementsShareWhatTheyName)
{
    DataSourceTablePtr source = Source("t", { "a", "b" });
    SharedPtr<RURExtResultSet> table(source.Get());
    SharedPtr<TableSpecification> specification = Specification();
    AECreateIndex createIndex(W("i"), { RURExtIndexColumn(source->GetSelectColumns()->GetColumn(1), RUREXT_SORT_DESCENDING) },
                              W("btree"), true, table);
    AECreateTable createTable(specification);
    AEDropIndex dropIndex(W("i"), table);
    AEDropTable dropTable(W(""), W(""), W("t"));
    const struct
    {
        AEStatement* m_statement;
        const char* m_log;
        AENodeType m_type;
        std::string m_info;
    } rows[] = {
        { &createIndex, "AECreateIndex", AE_NT_STMT_CREATEINDEX, "-1 CREATE INDEX" },
        { &createTable, "AECreateTable", AE_NT_STMT_CREATETABLE, "77 CREATE TABLE" },
        { &dropIndex, "AEDropIndex", AE_NT_STMT_DROPINDEX, "-2 DROP INDEX" },
        { &dropTable, "AEDropTable", AE_NT_STMT_DROPTABLE, "32 DROP TABLE" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_log);
        EXPECT_EQ(row.m_log, U8(row.m_statement->GetLogString()));
        EXPECT_EQ(row.m_type, row.m_statement->GetNodeType());
        EXPECT_EQ(row.m_info, Info(*row.m_statement));
        EXPECT_EQ(0u, row.m_statement->GetChildCount());
        ExpectInvalidArgumentAt([&] { row.m_statement->GetChild(0); }, "Include/SQLEngine/AETree/AETerminalExprT");
        std::vector<AENode*> dependencies;
        row.m_statement->GetDirectDependencies(dependencies);
        EXPECT_TRUE(dependencies.empty());
        row.m_statement->Validate();
    }

    AutoPtr<AECreateIndex> indexCopy(createIndex.Clone());
    EXPECT_EQ(table.Get(), indexCopy->GetTable().Get());
    EXPECT_EQ("i", U8(indexCopy->GetName()));
    EXPECT_EQ("btree", U8(indexCopy->GetType()));
    EXPECT_TRUE(indexCopy->IsUnique());
    ASSERT_EQ(1u, indexCopy->GetColumns().size());
    EXPECT_EQ(RUREXT_SORT_DESCENDING, indexCopy->GetColumns()[0].GetSortOrder());
    EXPECT_EQ("b", NameOf(indexCopy->GetColumns()[0]));
    AutoPtr<AEDropIndex> dropIndexCopy(dropIndex.Clone());
    EXPECT_EQ(table.Get(), dropIndexCopy->GetTable().Get());
    AutoPtr<AECreateTable> tableCopy(createTable.Clone());
    EXPECT_EQ(specification.Get(), tableCopy->GetTableSpecification().Get());
    AutoPtr<AEDropTable> dropCopy(dropTable.Clone());
    EXPECT_EQ("t", U8(dropCopy->GetTable()));

    // Names take no part in equivalence; empty ones are accepted.
    AEDropTable other(W("c"), W("s"), W("u"));
    EXPECT_TRUE(dropTable.IsEquivalent(&other));
    AECreateIndex bare(W(""), {}, W(""), false, table);
    EXPECT_TRUE(bare.GetColumns().empty());

    ExpectInvalidArgumentAt([&] { AECreateIndex none(W("i"), {}, W(""), false, SharedPtr<RURExtResultSet>()); },
                            "AETree/Statement/AECreateIndex");
    ExpectInvalidArgumentAt([&] { AEDropIndex none(W("i"), SharedPtr<RURExtResultSet>()); },
                            "AETree/Statement/AEDropIndex");
    ExpectAssertion([&] { AECreateTable none((SharedPtr<TableSpecification>())); }, "!m_tableSpecification.IsNull()");
}

TEST_F(AEDdlStatementsTest, CreateTableAsSelectOwnsItsQuery)
{
    // CREATE TABLE C.S.n (x) AS SELECT a FROM t, built with S before C.
    AutoPtr<AETable> t = Table(Source("t", { "a" }));
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(SharedPtr<AEValueExpr>(Ref(*t, 0).Get()));
    AECreateTableAsSelect statement(W("S"), W("C"), W("n"), { W("x") },
                                    RelationPtr(new AEProject(RelationPtr(t.Relinquish()), std::move(list))));
    EXPECT_EQ("C", U8(statement.GetCatalogName()));
    EXPECT_EQ("S", U8(statement.GetSchemaName()));
    EXPECT_EQ("n", U8(statement.GetTableName()));
    EXPECT_EQ("77 CREATE TABLE", Info(statement));
    EXPECT_EQ(&Vireo::RUR::ExecutedSQLInfo::CREATE_TABLE, &statement.GetExecutedSQLInfo());
    EXPECT_EQ("AECreateTableAsSelect", U8(statement.GetLogString()));
    ASSERT_EQ(1u, statement.GetChildCount());
    ExpectInvalidArgumentAt([&] { statement.GetChild(1); }, "Include/SQLEngine/AETree/AEUnaryExprT");

    AutoPtr<AECreateTableAsSelect> copy(statement.Clone());
    EXPECT_EQ("C", U8(copy->GetCatalogName()));
    EXPECT_EQ("S", U8(copy->GetSchemaName()));
    EXPECT_EQ(std::vector<std::string>{ "x" }, std::vector<std::string>{ U8(copy->GetColumns()[0]) });
    EXPECT_NE(statement.GetOperand(), copy->GetOperand());
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
    EXPECT_EQ(statement.GetOperand(), copy->GetOperand()->GetOrigin());
    ExpectInvalidArgumentAt([&] { AECreateTableAsSelect none(W("S"), W("C"), W("n"), {}, RelationPtr()); },
                            "Include/SQLEngine/AETree/AEUnaryExprT");
}

TEST_F(AEDdlStatementsTest, PlaceholdersNameThemselvesAndCallNoVisit)
{
    TestPlaceholder<AEAlterTable> alterTable;
    TestPlaceholder<AECreateView> createView;
    TestPlaceholder<AEDropView> dropView;
    TestPlaceholder<AEGrant> grant;
    TestPlaceholder<AERevoke> revoke;
    TestPlaceholder<AESetCatalog> setCatalog;
    TestPlaceholder<AESetSchema> setSchema;
    const struct
    {
        AEStatement* m_statement;
        const char* m_log;
        AENodeType m_type;
    } rows[] = {
        { &alterTable, "AEAlterTable", AE_NT_STMT_ALTERTABLE },
        { &createView, "AECreateView", AE_NT_STMT_CREATEVIEW },
        { &dropView, "AEDropView", AE_NT_STMT_DROPVIEW },
        { &grant, "AEGrant", AE_NT_STMT_GRANT },
        { &revoke, "AERevoke", AE_NT_STMT_REVOKE },
        { &setCatalog, "AESetCatalog", AE_NT_STMT_SETCATALOG },
        { &setSchema, "AESetSchema", AE_NT_STMT_SETSCHEMA },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_log);
        EXPECT_EQ(row.m_log, U8(row.m_statement->GetLogString()));
        EXPECT_EQ(row.m_type, row.m_statement->GetNodeType());
        RecordingVisitor visitor;
        row.m_statement->AcceptVisitor(visitor);
        EXPECT_EQ(0, visitor.m_visits);
        row.m_statement->Validate();
    }
    EXPECT_EQ(&alterTable, alterTable.GetAsAlterTable());
    EXPECT_EQ(&createView, createView.GetAsCreateView());
    EXPECT_EQ(&dropView, dropView.GetAsDropView());
    EXPECT_EQ(&grant, grant.GetAsGrant());
    EXPECT_EQ(&revoke, revoke.GetAsRevoke());
    EXPECT_EQ(&setCatalog, setCatalog.GetAsSetCatalog());
    EXPECT_EQ(&setSchema, setSchema.GetAsSetSchema());
    ExpectInvalidOperationAt([&] { setSchema.GetAsSetCatalog(); }, "GetAsSetCatalog", "*");
    ExpectInvalidOperationAt([&] { setCatalog.GetAsSetSchema(); }, "GetAsSetSchema", "*");
}

/*
 * Builds CREATE TABLE, CREATE TABLE AS SELECT, CREATE INDEX, DROP INDEX and DROP TABLE statements
 * from SQL text and checks the statement tree or the SQL error that comes out. A case starts from
 * a fresh engine made by MakeDdlEngine, adjusts the connection properties it is about, and only
 * then runs the statement. The result is held by a TestStatementBuild, which has either a
 * statement or an error that Rethrow raises. Most tests are tables of rows pairing SQL with a
 * DdlOutcome, which ExpectDdlOutcome compares.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/RURExt/PrimaryKeyConstraint.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/RURExt/UniqueConstraint.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    // A connection that supports every DDL statement and table constraints,
    // is writable, and holds the table t (a, b INTEGER; c, x VARCHAR).
    std::unique_ptr<TestSqlDataEngine> MakeDdlEngine()
    {
        std::unique_ptr<TestSqlDataEngine> engine(new TestSqlDataEngine());
        // Bit 0x1 allows the statement and 0x1000 its table constraints. With 0x1000 alone CREATE
        // TABLE is refused as CreateTableNotSupported; with 0x1 alone a UNIQUE clause is refused
        // as TableConstraintNotSupported.
        engine->SetConnectionUInt32(Vireo::RUR::RUR_CONN_CREATE_TABLE, 0x1 | 0x1000);
        // CREATE INDEX needs 0x1 and DROP INDEX needs 0x2, so clearing one bit refuses one
        // statement and leaves the other alone.
        engine->SetConnectionUInt32(Vireo::RUR::RUR_CONN_DDL_INDEX, 0x1 | 0x2);
        engine->SetConnectionUInt32(Vireo::RUR::RUR_CONN_DROP_TABLE, 0x1);
        // With "Y" here the statements of this file are refused as InvalidOpDriverReadOnly, so the
        // default has to be "N".
        engine->SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, "N");
        engine->SetConnectionUInt32(Vireo::RUR::RUR_CONN_ACCESS_MODE, 0);
        engine->AddTable(MakeDataSourceTable("t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER),
                                                    TypedColumn("c", SQL_VARCHAR), TypedColumn("x", SQL_VARCHAR) }));
        return engine;
    }

    void SetDdlIdentifierCases(TestSqlDataEngine& io_engine, vireo_uint16 in_unquoted, vireo_uint16 in_quoted)
    {
        // Quoted and unquoted names have separate rules, and the tests set them apart, as in 4/3
        // against 3/4. Call this before the statement is run.
        io_engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_IDENTIFIER_CASE,
                                              AttributeData::MakeNewUInt16AttributeData(in_unquoted));
        io_engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE,
                                              AttributeData::MakeNewUInt16AttributeData(in_quoted));
    }

    // An SQL error expected of a statement; an empty key expects success.
    struct DdlOutcome
    {
        // Not looked at when the key is empty.
        const char* m_sqlState;
        const char* m_key;
        // Message parameters, such as { "3", "2" } when a query of three columns is given two
        // names.
        std::vector<std::string> m_params;
    };

    void ExpectDdlOutcome(const TestStatementBuild& in_built, const DdlOutcome& in_expected)
    {
        // Wrapped in a string so that the text is compared and not the pointer. The early return
        // keeps a successful build away from the null check below.
        if (std::string(in_expected.m_key).empty())
        {
            EXPECT_NO_THROW(in_built.Rethrow());
            EXPECT_NE(nullptr, in_built.GetStatement());
            return;
        }
        // A failed build must leave no half-made statement behind, besides raising the right
        // error.
        EXPECT_EQ(nullptr, in_built.GetStatement());
        EngineTestHelpers::ExpectSqlError([&]() { in_built.Rethrow(); }, in_expected.m_sqlState, in_expected.m_key,
                                          in_expected.m_params);
    }

    std::vector<vireo_uint16> DdlConstraintColumns(const TableConstraint& in_constraint)
    {
        // The type tag chooses the downcast, and static_cast does not check it. Whatever is not
        // UNIQUE is read as a primary key, so pass constraints of these two kinds only.
        if (CONSTRAINT_UNIQUE == in_constraint.GetConstraintType())
        {
            return static_cast<const UniqueConstraint&>(in_constraint).GetUniqueColumns();
        }
        return static_cast<const PrimaryKeyConstraint&>(in_constraint).GetPrimaryKeyColumns();
    }

    class AEDdlStatementBuilderTest : public EngineTestHelpers::AERelationalFixture
    {
    };
}

// Runs five statements with their capability bit set or clear on a writable or read-only source,
// 20 builds in all. They pin the order of the refusals: a missing capability is reported before a
// read-only source. CREATE TABLE AS SELECT is the exception, as it builds even with the bit clear.
TEST_F(AEDdlStatementBuilderTest, CapabilityBitsAndReadOnlyDecideFirst)
{
    struct CapabilityRow
    {
        const char* m_sql;
        Vireo::RUR::RURConnPropertyKey m_maskKey;
        // Clears just the bit the statement needs. CREATE TABLE, for one, keeps 0x1000, so a
        // refusal can be put down to 0x1 alone.
        vireo_uint32 m_maskWithoutBit;
        const char* m_notSupported;  // null: the mask is not read
        const char* m_operation;
        AENodeType m_product;
    };
    // A refusal comes before the table name is looked at: no table is
    // opened, not even to see whether it exists.
    const CapabilityRow rows[] = {
        { "CREATE TABLE n (a INTEGER)", Vireo::RUR::RUR_CONN_CREATE_TABLE, 0x1000, "CreateTableNotSupported",
          "CREATE", AE_NT_STMT_CREATETABLE },
        { "CREATE TABLE n AS SELECT a FROM t", Vireo::RUR::RUR_CONN_CREATE_TABLE, 0x1000, nullptr, "CREATE",
          AE_NT_STMT_CREATETABLEASSELECT },
        { "CREATE INDEX i ON t (a)", Vireo::RUR::RUR_CONN_DDL_INDEX, 0x2, "CreateIndexNotSupported", "CREATE",
          AE_NT_STMT_CREATEINDEX },
        { "DROP INDEX i ON t", Vireo::RUR::RUR_CONN_DDL_INDEX, 0x1, "DropIndexNotSupported", "DROP",
          AE_NT_STMT_DROPINDEX },
        { "DROP TABLE t", Vireo::RUR::RUR_CONN_DROP_TABLE, 0x0, "DropTableNotSupported", "DROP", AE_NT_STMT_DROPTABLE },
    };
    for (const CapabilityRow& row : rows)
    {
        for (bool bitSet : { true, false })
        {
            for (const char* readOnly : { "Y", "N" })
            {
                SCOPED_TRACE(std::string(row.m_sql) + (bitSet ? " bit set" : " bit clear") + " read-only " + readOnly);
                // The log of opened tables belongs to the engine, so a fresh one per combination
                // is what lets the checks below ask for an empty log.
                std::unique_ptr<TestSqlDataEngine> engine = MakeDdlEngine();
                if (!bitSet)
                {
                    engine->SetConnectionUInt32(row.m_maskKey, row.m_maskWithoutBit);
                }
                engine->SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, readOnly);
                TestStatementBuild built = TestStatementBuild::Run(*engine, row.m_sql);
                // This test has to come before the read-only one, since both may hold: "DROP TABLE
                // t" with mask 0x0 on a "Y" source must give HYC00 DropTableNotSupported, not
                // 42000. A row with a null key skips this branch and is judged by the read-only
                // setting.
                if (!bitSet && (nullptr != row.m_notSupported))
                {
                    ExpectDdlOutcome(built, { "HYC00", row.m_notSupported, {} });
                    EXPECT_TRUE(engine->GetOpenTableCalls().empty());
                }
                else if ('Y' == readOnly[0])
                {
                    ExpectDdlOutcome(built, { "42000", "InvalidOpDriverReadOnly", { row.m_operation } });
                    EXPECT_TRUE(engine->GetOpenTableCalls().empty());
                }
                else
                {
                    // Must stop the test on an error, because GetStatement would then be null in
                    // the next line.
                    ASSERT_NO_THROW(built.Rethrow());
                    EXPECT_EQ(row.m_product, built.GetStatement()->GetNodeType());
                }
            }
        }
    }
}

// Creating needs a free name; dropping a table and creating or dropping an index need a table that
// is there. The error repeats the name as the statement wrote it: "T" is reported although the
// engine holds "t".
TEST_F(AEDdlStatementBuilderTest, TablesMustExistOrBeNewAndNamesAreAdjusted)
{
    const struct
    {
        const char* m_sql;
        DdlOutcome m_outcome;
    } rows[] = {
        { "CREATE TABLE T (a INTEGER)", { "42S01", "TableOrViewAlreadyExists", { "T" } } },
        { "CREATE TABLE t AS SELECT a FROM t", { "42S01", "TableOrViewAlreadyExists", { "t" } } },
        { "DROP TABLE nx", { "42S02", "TableOrViewNotFound", { "nx" } } },
        { "DROP INDEX i ON nx", { "42S02", "TableOrViewNotFound", { "nx" } } },
        { "CREATE INDEX i ON nx (c)", { "42S02", "TableOrViewNotFound", { "nx" } } },
        // The data source has no catalogs: a catalog is refused before the
        // table is looked for.
        { "DROP TABLE k.s.nx", { "HYC00", "CatalogNotSupported", {} } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        std::unique_ptr<TestSqlDataEngine> engine = MakeDdlEngine();
        ExpectDdlOutcome(TestStatementBuild::Run(*engine, row.m_sql), row.m_outcome);
    }

    std::unique_ptr<TestSqlDataEngine> engine = MakeDdlEngine();
    TestStatementBuild dropped = TestStatementBuild::Run(*engine, "DROP TABLE t");
    ASSERT_NO_THROW(dropped.Rethrow());
    const AEDropTable* drop = dropped.GetStatement()->GetAsDropTable();
    EXPECT_EQ("t", drop->GetTable().GetAsUTF8());
    // The statement named no schema, and the build fills none in.
    EXPECT_EQ("", drop->GetSchema().GetAsUTF8());
}

TEST_F(AEDdlStatementBuilderTest, ColumnAndConstraintNamesFollowTheCaseRules)
{
    // Two column definitions are compared by the rule for the way they are written: under 4/3
    // plain a and A clash while quoted "a" and "A" do not, and under 3/4 it is the other way
    // round. Looking up a constraint's column differs, since under 3/4 a quoted "A" does not find
    // the column a. The reported spelling differs too: CREATE TABLE (a, A) names the second, "A",
    // but UNIQUE (a, A) and CREATE INDEX (c, C) name the first.
    const struct
    {
        // In these rows 1 and 4 match unquoted names without regard to case, and 3 keeps a and A
        // apart.
        vireo_uint16 m_unquoted;
        vireo_uint16 m_quoted;
        // 0x1001 lets table constraints through and 0x1 does not. CREATE INDEX rows depend on the
        // index mask that MakeDdlEngine sets.
        vireo_uint32 m_createTableMask;
        const char* m_sql;
        DdlOutcome m_outcome;
    } rows[] = {
        { 1, 1, 0x1001, "CREATE TABLE n (a INTEGER, A INTEGER)", { "42000", "NonUniqueColRef", { "A" } } },
        { 4, 3, 0x1001, "CREATE TABLE n (a INTEGER, A INTEGER)", { "42000", "NonUniqueColRef", { "A" } } },
        { 3, 4, 0x1001, "CREATE TABLE n (a INTEGER, A INTEGER)", { "", "", {} } },
        { 4, 3, 0x1001, "CREATE TABLE n (\"a\" INTEGER, \"A\" INTEGER)", { "", "", {} } },
        { 3, 4, 0x1001, "CREATE TABLE n (\"a\" INTEGER, \"A\" INTEGER)", { "42000", "NonUniqueColRef", { "A" } } },
        { 1, 1, 0x1001, "CREATE TABLE n (a INTEGER, UNIQUE (a, A))", { "42000", "DuplicatedColumnName", { "a" } } },
        { 1, 1, 0x1001, "CREATE TABLE n (a INTEGER, UNIQUE (b))", { "42S22", "ColumnNotFound", { "b" } } },
        { 3, 3, 0x1001, "CREATE TABLE n (a INTEGER, PRIMARY KEY (A))", { "42S22", "ColumnNotFound", { "A" } } },
        // A quoted name is case-sensitive under quoted rule 3; under another
        // quoted rule it follows the rule of unquoted names.
        { 4, 3, 0x1001, "CREATE TABLE n (a INTEGER, UNIQUE (\"A\"))", { "42S22", "ColumnNotFound", { "A" } } },
        { 4, 4, 0x1001, "CREATE TABLE n (a INTEGER, UNIQUE (\"A\"))", { "", "", {} } },
        { 3, 4, 0x1001, "CREATE TABLE n (a INTEGER, UNIQUE (\"A\"))", { "42S22", "ColumnNotFound", { "A" } } },
        // Constraints are refused only after the columns were checked.
        { 1, 1, 0x1, "CREATE TABLE n (a INTEGER, UNIQUE (a))", { "HYC00", "TableConstraintNotSupported", {} } },
        { 1, 1, 0x1, "CREATE TABLE n (a INTEGER, a INTEGER, UNIQUE (a))", { "42000", "NonUniqueColRef", { "a" } } },
        { 1, 1, 0x1, "CREATE TABLE n (a INTEGER)", { "", "", {} } },
        { 1, 1, 0x1001, "CREATE INDEX i ON t (c, C)", { "42000", "NonUniqueColRef", { "c" } } },
        { 3, 3, 0x1001, "CREATE INDEX i ON t (c, C)", { "42S22", "ColumnNotFound", { "C" } } },
        { 1, 1, 0x1001, "CREATE INDEX i ON t (zz)", { "42S22", "ColumnNotFound", { "zz" } } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_sql) + " cases " + std::to_string(row.m_unquoted) + "/" +
                     std::to_string(row.m_quoted));
        std::unique_ptr<TestSqlDataEngine> engine = MakeDdlEngine();
        SetDdlIdentifierCases(*engine, row.m_unquoted, row.m_quoted);
        engine->SetConnectionUInt32(Vireo::RUR::RUR_CONN_CREATE_TABLE, row.m_createTableMask);
        ExpectDdlOutcome(TestStatementBuild::Run(*engine, row.m_sql), row.m_outcome);
    }
}

TEST_F(AEDdlStatementBuilderTest, CreateTableHandsTheFactoryEachDefinitionAndKeepsConstraints)
{
    std::unique_ptr<TestSqlDataEngine> engine = MakeDdlEngine();
    // Gives the engine a type of this name to find, as interval columns are asked for by the name
    // of their SQL type.
    engine->TypeInfoRows().push_back({ "SQL_INTERVAL_DAY_TO_SECOND", SQL_INTERVAL_DAY_TO_SECOND });
    TestStatementBuild built = TestStatementBuild::Run(
        *engine, "CREATE TABLE n (x INTERVAL DAY(5) TO SECOND(3) NOT NULL, v INTERVAL DAY(4) TO SECOND(2), y INTEGER, "
                 "z INTEGER NOT NULL, w VARCHAR(10), u INTEGER NULL, PRIMARY KEY (z, y), UNIQUE (w))");
    ASSERT_NO_THROW(built.Rethrow());

    const std::vector<ColumnFactoryCall>& calls = engine->GetColumnFactoryCalls();
    // Also guards the loop below, which indexes the six expected entries by call number.
    ASSERT_EQ(6u, calls.size());
    const struct
    {
        const char* m_column;
        const char* m_typeName;
        std::vector<std::string> m_parameters;
        // NOT NULL gives RUR_NO_NULLS and NULL gives RUR_NULLABLE. With neither, INTEGER and
        // VARCHAR columns are passed as unknown, but the interval column v as nullable. Being in
        // the primary key does not change y, which stays unknown.
        Vireo::RUR::RURNullable m_nullable;
    } expected[] = {
        { "x", "SQL_INTERVAL_DAY_TO_SECOND", { "5", "3" }, Vireo::RUR::RUR_NO_NULLS },
        { "v", "SQL_INTERVAL_DAY_TO_SECOND", { "4", "2" }, Vireo::RUR::RUR_NULLABLE },
        { "y", "INTEGER", {}, Vireo::RUR::RUR_NULLABLE_UNKNOWN },
        { "z", "INTEGER", {}, Vireo::RUR::RUR_NO_NULLS },
        { "w", "VARCHAR", { "10" }, Vireo::RUR::RUR_NULLABLE_UNKNOWN },
        { "u", "INTEGER", {}, Vireo::RUR::RUR_NULLABLE },
    };
    for (size_t i = 0; i < calls.size(); ++i)
    {
        SCOPED_TRACE(expected[i].m_column);
        EXPECT_EQ("", calls[i].m_catalog);
        EXPECT_EQ("", calls[i].m_schema);
        EXPECT_EQ("n", calls[i].m_table);
        EXPECT_EQ(expected[i].m_column, calls[i].m_column);
        EXPECT_EQ(expected[i].m_typeName, calls[i].m_typeName);
        EXPECT_EQ(expected[i].m_parameters, calls[i].m_parameters);
        EXPECT_EQ(expected[i].m_nullable, calls[i].m_nullable);
    }

    SharedPtr<TableSpecification> table = built.GetStatement()->GetAsCreateTable()->GetTableSpecification();
    EXPECT_EQ("n", table->GetName().GetAsUTF8());
    ASSERT_EQ(6, table->GetColumns()->GetColumnCount());
    ASSERT_EQ(2u, table->GetConstraints().size());
    EXPECT_EQ(CONSTRAINT_PRIMARY_KEY, table->GetConstraints()[0]->GetConstraintType());
    // Constraint columns are kept as zero-based positions in the table, in the order the
    // constraint lists them. Over x, v, y, z, w, u the key (z, y) is therefore { 3, 2 }, not { 2,
    // 3 }.
    EXPECT_EQ((std::vector<vireo_uint16>{ 3, 2 }), DdlConstraintColumns(*table->GetConstraints()[0]));
    EXPECT_EQ(CONSTRAINT_UNIQUE, table->GetConstraints()[1]->GetConstraintType());
    EXPECT_EQ((std::vector<vireo_uint16>{ 4 }), DdlConstraintColumns(*table->GetConstraints()[1]));
}

TEST_F(AEDdlStatementBuilderTest, CreateTableAsSelectMatchesItsColumnNames)
{
    const struct
    {
        const char* m_sql;
        DdlOutcome m_outcome;
        // Just the names written after the table name. Without such a list this stays empty, even
        // though the query has columns a and c.
        std::vector<std::string> m_names;
    } rows[] = {
        { "CREATE TABLE n (p, q) AS SELECT a, b, c FROM t",
          { "42000", "AsClauseColumnListInvalidNumColumns", { "3", "2" } },
          {} },
        { "CREATE TABLE n AS SELECT a, b AS a FROM t", { "42000", "NonUniqueColRef", { "a" } }, {} },
        { "CREATE TABLE n (p, P) AS SELECT a, b FROM t", { "42000", "NonUniqueColRef", { "P" } }, {} },
        { "CREATE TABLE n (p, q) AS SELECT a + 1, b FROM t", { "", "", {} }, { "p", "q" } },
        { "CREATE TABLE n AS SELECT a, c FROM t", { "", "", {} }, {} },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        std::unique_ptr<TestSqlDataEngine> engine = MakeDdlEngine();
        SetDdlIdentifierCases(*engine, 1, 1);
        TestStatementBuild built = TestStatementBuild::Run(*engine, row.m_sql);
        ExpectDdlOutcome(built, row.m_outcome);
        // Rows that expect an error have no statement to look into.
        if (nullptr != built.GetStatement())
        {
            const AECreateTableAsSelect* ctas = built.GetStatement()->GetAsCreateTableAsSelect();
            std::vector<std::string> names;
            for (const vireo_wstring& name : ctas->GetColumns())
            {
                names.push_back(name.GetAsUTF8());
            }
            EXPECT_EQ(row.m_names, names);
            EXPECT_EQ("n", ctas->GetTableName().GetAsUTF8());
        }
    }

    // Mixed case compares the whole list case-sensitively.
    std::unique_ptr<TestSqlDataEngine> engine = MakeDdlEngine();
    // Under 4 the definitions a and A of a plain CREATE TABLE clash, yet p and P in this list do
    // not.
    SetDdlIdentifierCases(*engine, 4, 4);
    ExpectDdlOutcome(TestStatementBuild::Run(*engine, "CREATE TABLE n (p, P) AS SELECT a, b FROM t"),
                     { "", "", {} });
}

TEST_F(AEDdlStatementBuilderTest, CreateIndexKeepsSortOrdersOverTheOpenedTable)
{
    std::unique_ptr<TestSqlDataEngine> engine = MakeDdlEngine();
    // The key columns run against the table's own order a, b, c, so the check below shows that the
    // index keeps the order of the statement.
    TestStatementBuild built = TestStatementBuild::Run(*engine, "CREATE UNIQUE INDEX i ON t (c DESC, b, a ASC)");
    ASSERT_NO_THROW(built.Rethrow());
    const AECreateIndex* index = built.GetStatement()->GetAsCreateIndex();
    EXPECT_EQ("i", index->GetName().GetAsUTF8());
    EXPECT_TRUE(index->IsUnique());
    EXPECT_EQ("", index->GetType().GetAsUTF8());
    ASSERT_EQ(3u, index->GetColumns().size());
    const struct
    {
        const char* m_name;
        // A column without ASC or DESC stays unspecified and is not turned into ascending.
        ColumnSortOrder m_order;
    } expected[] = {
        { "c", RUREXT_SORT_DESCENDING },
        { "b", RUREXT_SORT_UNSPECIFIED },
        { "a", RUREXT_SORT_ASCENDING },
    };
    for (size_t i = 0; i < 3; ++i)
    {
        vireo_wstring name;
        index->GetColumns()[i].GetName(name);
        EXPECT_EQ(expected[i].m_name, name.GetAsUTF8());
        EXPECT_EQ(expected[i].m_order, index->GetColumns()[i].GetSortOrder());
    }
    // Looked for read-only, then opened for change.
    ASSERT_EQ(2u, engine->GetOpenTableCalls().size());
    EXPECT_EQ(TABLE_OPEN_READ_ONLY, engine->GetOpenTableCalls()[0].m_openType);
    EXPECT_EQ(TABLE_OPEN_READ_WRITE, engine->GetOpenTableCalls()[1].m_openType);
}

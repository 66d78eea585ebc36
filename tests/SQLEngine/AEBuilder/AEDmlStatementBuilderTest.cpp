/*
 * Builds INSERT, UPDATE, DELETE, UPSERT and MERGE statements on a test engine and compares the
 * outcome with an expected tree or error. Most tests go through StatementOutcome, which runs the
 * SQL and writes the result as one line of text: the error's state, key and parameters, or the
 * tree followed by the marks the build left on the target table. Others call the builder directly,
 * through ExposedDmlBuilder to watch the target scope callback, or with parse trees put together
 * node by node. Which tables were opened, and how, is read from the engine's call log, which grows
 * from one statement to the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AEBuilder/AEAetBuilder.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AEBuilder/Statement/AEDmlStatementBuilder.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "support/TestSqlDataEngine/TestQueryScopeUser.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    // First parameter of the InvalidParseTree errors this builder raises. The tests use it to tell
    // its refusals from those raised elsewhere, such as in the parse tree visitor.
    const char* const DML_SITE = "AEBuilder/Statement/AEDmlStatementBuilder";
    // These two are the ODBC codes of SQL_INTEGER and SQL_TYPE_DATE, the names under which the
    // incompatible insert error reports them.
    const vireo_int16 SQL_INTEGER_CODE = 4;
    const vireo_int16 SQL_TYPE_DATE_CODE = 91;

    // The builder with its product in view.
    class ExposedDmlBuilder : public AEDmlStatementBuilder
    {
    public:
        explicit ExposedDmlBuilder(RURExtSqlDataEngine* in_engine) : AEDmlStatementBuilder(in_engine)
        {
        }

        AEStatement* Product()
        {
            // Null until a build has stored its statement, and still null after a build that
            // failed. The builder goes on owning the node, so the pointer is good only while the
            // builder lives.
            return m_nodePtr.Get();
        }
    };

    // Tables of the query fixture, and W(d DATE, e INTEGER).
    class AEDmlStatementBuilderTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        void SetUp() override
        {
            // The DATE column gives the tests a target that integers can be kept out of by
            // switching off one conversion. By position d is 0 and e is 1.
            m_engine.AddTable(MakeDataSourceTable("W", { TypedColumn("d", SQL_TYPE_DATE_CODE),
                                                         TypedColumn("e", SQL_INTEGER_CODE) }));
        }

        // The statement in brief with the target's marks ("delete",
        // "update{0,2}", "upsert{1}"), or "error <state> Key(p1,p2)". The
        // corpus form leaves out marks and state.
        std::string StatementOutcome(const std::string& in_sql, bool in_corpusForm = false)
        {
            TestStatementBuild built = TestStatementBuild::Run(m_engine, in_sql);
            try
            {
                // Raises the error the build ended with, if there was one. Errors of type
                // ErrorException become text below; other exceptions pass on to the caller.
                built.Rethrow();
            }
            catch (const ErrorException& error)
            {
                // A missing column q reads "error 42S22 ColumnNotFound(q)", and "error
                // ColumnNotFound(q)" in the corpus form.
                std::string text =
                    "error " + (in_corpusForm ? std::string() : std::string(SQLState(error.GetStateKey()).c_str()) + " ") +
                    error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
                const std::vector<std::string> params = EngineTestHelpers::ParamsOf(error);
                for (size_t i = 0; i < params.size(); ++i)
                {
                    // Commas go between parameters only, so { "3", "1" } becomes "(3,1)" and an
                    // error without parameters ends in "()".
                    text += ((0 == i) ? "" : ",") + params[i];
                }
                return text + ")";
            }
            const AEStatement* statement = built.GetStatement();
            std::string outcome = Brief(statement);
            if (in_corpusForm)
            {
                return outcome;
            }
            // The cast is unchecked and relies on the first child being the target table, as it is
            // for the modifying statements run here. A SELECT must not be passed in the full form.
            const AETable* table = static_cast<const AETable*>(statement->GetChild(0));
            if (table->IsDelete())
            {
                outcome += " delete";
            }
            // An INSERT target carries none of these marks, so its text ends with the tree.
            if (table->IsUpdate() || table->IsUpsert())
            {
                // The indexes are zero-based positions in the target and come in column order, not
                // in SET order: "SET c = 2, a = 1" on T (a, b, c) gives "update{0,2}".
                outcome += table->IsUpdate() ? " update{" : " upsert{";
                for (vireo_uint16 column : table->GetUpdatedColumnIndexes())
                {
                    // A last character of "{" means that no column has been written yet, so the
                    // first index gets no comma.
                    outcome += ((outcome.back() == '{') ? "" : ",") + std::to_string(column);
                }
                outcome += "}";
            }
            return outcome;
        }

        struct OutcomeRow
        {
            const char* m_sql;
            const char* m_outcome;
        };

        template <size_t N>
        void ExpectStatementOutcomes(const OutcomeRow (&in_rows)[N])
        {
            for (const OutcomeRow& row : in_rows)
            {
                SCOPED_TRACE(row.m_sql);
                // A mismatch is reported without stopping, so one wrong row does not hide the ones
                // after it.
                EXPECT_EQ(row.m_outcome, StatementOutcome(row.m_sql));
            }
        }

        // "T:1" per OpenTable call since the last ClearOpenTableCalls.
        std::vector<std::string> OpenedTables(const std::string& in_sql)
        {
            // Remembers how long the log already is, so that opens made by earlier statements on
            // the same engine are left out.
            const size_t before = m_engine.GetOpenTableCalls().size();
            TestStatementBuild built = TestStatementBuild::Run(m_engine, in_sql);
            EXPECT_NO_THROW(built.Rethrow());
            std::vector<std::string> opened;
            for (size_t i = before; i < m_engine.GetOpenTableCalls().size(); ++i)
            {
                const TestSqlDataEngine::OpenTableCall& call = m_engine.GetOpenTableCalls()[i];
                // Catalog and schema come first and are empty for the plain names used here, hence
                // the two dots in "..T:1". The number is the open type: 1 for a table opened for
                // writing, 0 for reading.
                opened.push_back(call.m_catalog + "." + call.m_schema + "." + call.m_table + ":" +
                                 std::to_string(static_cast<int>(call.m_openType)));
            }
            return opened;
        }

        PSNonTerminalParseNode* TableName(TestParseTreeBuilder& io_made, const char* in_name)
        {
            // An unqualified table name still carries a schema node, with both of its parts null,
            // ahead of the identifier.
            return io_made.Node(PS_NT_TABLE_NAME, { io_made.Node(PS_NT_SCHEMA_NAME, { io_made.Null(), io_made.Null() }),
                                                    io_made.Identifier(in_name) });
        }
    };
}

// Only "N" (any case) with access mode 0 lets a statement write; a refusal
// comes before the statement's shape is looked at or any table is opened.
TEST_F(AEDmlStatementBuilderTest, ReadOnlyGuardComesFirst)
{
    struct KindRow
    {
        const char* m_sql;
        // Parameter of the read-only error. It is null for SELECT, which has to build under every
        // setting.
        const char* m_kind;
    };
    const KindRow kinds[] = {
        { "DELETE FROM T WHERE a > 1", "DELETE" },
        { "INSERT INTO T (a) VALUES (1)", "INSERT" },
        { "UPDATE T SET a = 1", "UPDATE" },
        { "UPSERT T SET a = 1", "UPSERT" },
        { "MERGE INTO T USING T AS s ON T.a = s.a WHEN MATCHED THEN UPDATE SET a = 1", "MERGE" },
        { "SELECT a FROM T", nullptr },
    };
    for (const char* readOnly : { "N", "n", "Y", "y", "" })
    {
        for (vireo_uint32 accessMode : { 0u, 1u })
        {
            // Uses an engine of its own for each pair of settings, so the fixture's engine keeps
            // its defaults.
            TestSqlDataEngine engine;
            engine.AddTable(Source("T", { "a" }));
            engine.SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, readOnly);
            engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_ACCESS_MODE, accessMode);
            // For the empty string readOnly[0] is the terminating zero, which matches neither
            // letter, so an empty setting counts as read-only. So does "N" when the access mode is
            // 1.
            const bool writable = (0 == accessMode) && (('N' == readOnly[0]) || ('n' == readOnly[0]));
            for (const KindRow& row : kinds)
            {
                SCOPED_TRACE(std::string(readOnly) + " " + std::to_string(accessMode) + " " + row.m_sql);
                // One engine serves all six statements, so the log may already hold entries from
                // the SELECT or from allowed writes. The refusal is judged by the log not growing.
                const size_t opened = engine.GetOpenTableCalls().size();
                TestStatementBuild built = TestStatementBuild::Run(engine, row.m_sql);
                if (writable || (nullptr == row.m_kind))
                {
                    EXPECT_NO_THROW(built.Rethrow());
                    EXPECT_NE(nullptr, built.GetStatement());
                    continue;
                }
                EXPECT_EQ(nullptr, built.GetStatement());
                EngineTestHelpers::ExpectSqlError([&] { built.Rethrow(); }, "42000", "InvalidOpDriverReadOnly",
                                                  { row.m_kind });
                EXPECT_EQ(opened, engine.GetOpenTableCalls().size());
            }

            TestParseTreeBuilder made;
            // A DELETE node has a target and a condition; the third child makes this one
            // malformed.
            PSParseNode* malformed =
                made.Node(PS_NT_DELETE_STATEMENT_SEARCHED, { TableName(made, "T"), made.Null(), made.Null() });
            // The same tree gives two different errors. A writable connection gets as far as the
            // shape check and reports InvalidParseTree, while a read-only one stops earlier, which
            // shows that the guard runs before the shape is looked at.
            if (writable)
            {
                EngineTestHelpers::ExpectError<SEInvalidParseTreeException>(
                    [&] { AEAetBuilder::Build(malformed, &engine); },
                    { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { DML_SITE, "*" } });
            }
            else
            {
                EngineTestHelpers::ExpectSqlError([&] { AEAetBuilder::Build(malformed, &engine); }, "42000",
                                                  "InvalidOpDriverReadOnly", { "DELETE" });
            }
        }
    }
}

TEST_F(AEDmlStatementBuilderTest, InsertStatements)
{
    // The arguments are source type, then target type, while the error text puts the target first.
    // The conversion must be off before the rows run, or U.x could go into the DATE column.
    m_engine.SetSupportedConversion(SQL_INTEGER_CODE, SQL_TYPE_DATE_CODE, false);
    // Where a VALUES row has the wrong width, the expected count comes first: one value for the
    // three columns of T gives (3,1). A query reports its own width first, so two selected columns
    // for one listed column give (2,1). A list of a single column shows up as the bare column, as
    // in W.e, with no AEValueList around it.
    const OutcomeRow rows[] = {
        { "INSERT INTO T DEFAULT VALUES", "AEInsertDefaults(AETable: T)" },
        { "INSERT INTO T (c, a) VALUES (1.5, 2)",
          "AEInsert(AETable: T,AEInsertionTable(AEValueList(1.5,2)),AEValueList(T.c,T.a))" },
        { "INSERT INTO T VALUES (1, 'x', 2.5)", "AEInsert(AETable: T,AEInsertionTable(AEValueList(1,x,2.5)))" },
        { "INSERT INTO T SELECT x, 'y', c FROM U",
          "AEInsert(AETable: T,AEProject(AETable: U,AEValueList(U.x,AERename(y),U.c)))" },
        // Rows are measured against the listed columns, or all of them.
        { "INSERT INTO T VALUES (1)", "error 21S01 InvalidNumberInsertValues(3,1)" },
        { "INSERT INTO T (c, a) VALUES (1.5)", "error 21S01 InvalidNumberInsertValues(2,1)" },
        // A query's width against the expected one.
        { "INSERT INTO T (a) SELECT x, a FROM U", "error 21S01 InvalidNumberInsertValues(2,1)" },
        { "INSERT INTO T (a, a) VALUES (1, 2)", "error 42000 DuplicateInsertColumn(a)" },
        { "INSERT INTO T (q) VALUES (1)", "error 42S22 ColumnNotFound(q)" },
        // The values cannot see the target's columns.
        { "INSERT INTO T (a) VALUES (T.b)", "error 42S22 MultiPartColNameNotBound(T.b)" },
        { "INSERT INTO T (a) VALUES (b)", "error 42S22 ColumnNotFound(b)" },
        { "INSERT INTO W (d) SELECT x FROM U", "error 22018 IncompatibleInsertType(SQL_TYPE_DATE,SQL_INTEGER)" },
        { "INSERT INTO W (e) SELECT x FROM U", "AEInsert(AETable: W,AEProject(AETable: U,U.x),W.e)" },
        { "INSERT INTO nosuch VALUES (1)", "error 42S02 TableOrViewNotFound(nosuch)" },
    };
    ExpectStatementOutcomes(rows);
}

// The VALUES rows take the target columns in list order, or the table's.
TEST_F(AEDmlStatementBuilderTest, InsertedRowsTakeTheTargetColumns)
{
    struct ColumnsRow
    {
        const char* m_sql;
        // The columns as the statement lists them, in brief form; empty when it has no list.
        std::vector<std::string> m_insertColumns;
        // The names the source of the insert reports for its own columns.
        std::vector<std::string> m_targetColumns;
    };
    const ColumnsRow rows[] = {
        { "INSERT INTO T (c, a) VALUES (1.5, 2)", { "T.c", "T.a" }, { "c", "a" } },
        { "INSERT INTO T VALUES (1, 'x', 2.5)", {}, { "a", "b", "c" } },
    };
    for (const ColumnsRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestStatementBuild built = TestStatementBuild::Run(m_engine, row.m_sql);
        ASSERT_NO_THROW(built.Rethrow());
        AEInsert* insert = built.GetStatement()->GetAsInsert();
        // The loops below go through this pointer, so the test cannot go on without it.
        ASSERT_NE(nullptr, insert);
        std::vector<std::string> insertColumns;
        for (vireo_uint32 i = 0; i < insert->GetInsertColumns()->GetChildCount(); ++i)
        {
            insertColumns.push_back(Brief(insert->GetInsertColumns()->GetChild(i)));
        }
        EXPECT_EQ(row.m_insertColumns, insertColumns);
        // The right operand is the source of rows. The values 1.5 and 2 have no names of their
        // own, so "c" and "a" show that the columns were taken over from the target, in list
        // order. Without a list they are the table's a, b, c.
        AERelationalExpr* source = insert->GetRightOperand();
        std::vector<std::string> targetColumns;
        for (vireo_uint16 i = 0; i < source->GetColumnCount(); ++i)
        {
            vireo_wstring name;
            source->GetColumn(i)->GetName(name);
            targetColumns.push_back(name.GetAsUTF8());
        }
        EXPECT_EQ(row.m_targetColumns, targetColumns);
    }
}

TEST_F(AEDmlStatementBuilderTest, UpdateAndDeleteStatements)
{
    // A statement without WHERE gets AEBooleanTrue as its condition, so the tree has the same
    // shape either way. Unlike the values of an INSERT, those of a SET list may read the target,
    // which is why a + 1 resolves to T.a.
    const OutcomeRow rows[] = {
        { "UPDATE T SET a = a + 1",
          "AESearchedUpdate(AETable: T,AESetClauseList(AESetClause(T.a,AEAdd(T.a,1))),AEBooleanTrue) update{0}" },
        { "UPDATE T SET c = 2, a = 1 WHERE b = 'x'",
          "AESearchedUpdate(AETable: T,AESetClauseList(AESetClause(T.c,2),AESetClause(T.a,1)),T.b EQ x) update{0,2}" },
        { "DELETE FROM T", "AESearchedDelete(AETable: T,AEBooleanTrue) delete" },
        { "DELETE FROM T WHERE a > 1", "AESearchedDelete(AETable: T,T.a GT 1) delete" },
        { "DELETE FROM T WHERE a IN (SELECT x FROM U)",
          "AESearchedDelete(AETable: T,AEInPredicate(T.a,AESubQuery(AEProject(AETable: U,U.x)))) delete" },
        { "UPDATE T SET a = 1, a = 2", "error 42000 DuplicatedUpdateColumnName(a)" },
        { "UPDATE T SET q = 1", "error 42S22 ColumnNotFound(q)" },
        { "UPDATE T SET a = q", "error 42S22 ColumnNotFound(q)" },
        { "DELETE FROM T WHERE q = 1", "error 42S22 ColumnNotFound(q)" },
        { "DELETE FROM nosuch", "error 42S02 TableOrViewNotFound(nosuch)" },
        // The SET list belongs to no clause; the WHERE is built as one.
        { "UPDATE T SET a = MAX(b) WHERE a > 1",
          "AESearchedUpdate(AETable: T,AESetClauseList(AESetClause(T.a,AEAggrFunction(T.b))),T.a GT 1) update{0}" },
        { "UPDATE T SET a = 1 WHERE MAX(b) > 1", "error 42000 AggrFunctionInWhere()" },
    };
    ExpectStatementOutcomes(rows);
}

// Targets are opened for writing; every table a statement only reads is
// opened for reading.
TEST_F(AEDmlStatementBuilderTest, OpenTypes)
{
    struct OpenRow
    {
        const char* m_sql;
        // In the order the tables are opened: the target comes first, then what the source query
        // or subquery reads.
        std::vector<std::string> m_opened;
    };
    const OpenRow rows[] = {
        { "INSERT INTO T (a, b) SELECT x, d FROM U", { "..T:1", "..U:0" } },
        { "DELETE FROM T WHERE a IN (SELECT x FROM U)", { "..T:1", "..U:0" } },
        { "UPDATE T SET a = (SELECT MAX(x) FROM U)", { "..T:1", "..U:0" } },
        { "INSERT INTO T DEFAULT VALUES", { "..T:1" } },
    };
    for (const OpenRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_opened, OpenedTables(row.m_sql));
    }
}

// The callback gets the scope the target was resolved in, after the
// statement is stored; one that raises leaves the statement to the builder.
TEST_F(AEDmlStatementBuilderTest, TargetScopeCallback)
{
    struct CallbackRow
    {
        const char* m_sql;
        // Checked against the parsed node and then used to choose the build method.
        PSNonTerminalType m_kind;
    };
    const CallbackRow rows[] = {
        { "INSERT INTO T DEFAULT VALUES", PS_NT_INSERT_STATEMENT },
        { "INSERT INTO T (a) VALUES (1)", PS_NT_INSERT_STATEMENT },
        { "UPDATE T SET a = 1 WHERE b = 'x'", PS_NT_UPDATE_STATEMENT_SEARCHED },
        { "DELETE FROM T", PS_NT_DELETE_STATEMENT_SEARCHED },
    };
    for (const CallbackRow& row : rows)
    {
        // The second pass makes the callback throw, to show that the statement is already in the
        // builder by then.
        for (bool raise : { false, true })
        {
            SCOPED_TRACE(std::string(row.m_sql) + (raise ? " raising" : ""));
            PSNonTerminalParseNode* node = ParseStatement(row.m_sql)->GetAsNonTerminalParseNode();
            ASSERT_EQ(row.m_kind, node->GetNonTerminalType());
            // A new builder for each pass, so that a product found afterwards can only come from
            // this build.
            ExposedDmlBuilder builder(&m_engine);
            TestQueryScopeUser user;
            // With the flag set the callback throws a runtime_error, which is what the catch below
            // waits for.
            user.m_raise = raise;
            try
            {
                // Calls the method for the kind directly, since the callback is passed as its
                // second argument.
                if (PS_NT_INSERT_STATEMENT == row.m_kind)
                {
                    builder.BuildInsert(*node, &user);
                }
                else if (PS_NT_UPDATE_STATEMENT_SEARCHED == row.m_kind)
                {
                    builder.BuildUpdate(*node, &user);
                }
                else
                {
                    builder.BuildDelete(*node, &user);
                }
                // Reached only if nothing was thrown. With the check in the catch block it shows
                // that the callback's exception gets out of the builder, and that nothing is
                // thrown without it.
                EXPECT_FALSE(raise);
            }
            catch (const std::runtime_error&)
            {
                EXPECT_TRUE(raise);
            }
            // These checks run after both passes, so the statement and the scope must be there
            // whether or not the callback threw.
            ASSERT_NE(nullptr, builder.Product());
            EXPECT_EQ(1, user.m_calls);
            ASSERT_FALSE(user.m_scope.IsNull());
            EXPECT_EQ(TABLE_OPEN_READ_WRITE, user.m_scope->GetTableOpenType());
            // The target's columns resolve there, bound to the statement's
            // own table node.
            AEColumnInfo binding;
            AEQColumnName name;
            // Only the column part is set, so the name is looked up unqualified in the target's
            // scope.
            name.m_column = EngineTestHelpers::W("b");
            user.m_scope->ResolveColumn(name, binding);
            // Compares node identity, not table names: a second node for T would fail here. Both
            // sides are cast to AENode so that pointers of two classes can be compared.
            EXPECT_EQ(static_cast<const AENode*>(builder.Product()->GetChild(0)),
                      static_cast<const AENode*>(binding.GetNamedRelationalExpr()));
            // Columns are numbered from zero, so b of T (a, b, c) is 1.
            EXPECT_EQ(1, binding.GetColumnNumberInNamedRelationalExpr());
        }
    }
}

// A statement that fails to build never reaches the callback.
TEST_F(AEDmlStatementBuilderTest, FailedBuildsCallNoOne)
{
    // T has three columns and the row one value, so the build fails after the target was resolved
    // but before a statement is stored.
    PSNonTerminalParseNode* node = ParseStatement("INSERT INTO T VALUES (1)")->GetAsNonTerminalParseNode();
    ExposedDmlBuilder builder(&m_engine);
    TestQueryScopeUser user;
    EngineTestHelpers::ExpectSqlError([&] { builder.BuildInsert(*node, &user); }, "21S01",
                                      "InvalidNumberInsertValues", { "3", "1" });
    EXPECT_EQ(0, user.m_calls);
    EXPECT_EQ(nullptr, builder.Product());
}

TEST_F(AEDmlStatementBuilderTest, MalformedTreesAreRefused)
{
    TestParseTreeBuilder made;
    auto setItem = [&](PSParseNode* in_column) {
        // Makes the SET item "column = 1" around whatever node is passed as the column, so a row
        // can put something else in its place.
        return made.Node(PS_NT_EQUALS_OP, { in_column, made.Literal(PS_LITERAL_USINT, "1") });
    };
    // A column reference taken from a real parse, used where the SET item itself is meant to be
    // correct.
    PSParseNode* columnA = ParseNode("SELECT a FROM T", PS_NT_COLUMN_REFERENCE);
    struct ShapeRow
    {
        const char* m_name;
        PSParseNode* m_root;
        // Where the refusal comes from. It keeps a row from passing because some other check
        // rejected the tree first.
        const char* m_site;
    };
    const ShapeRow rows[] = {
        { "select", ParseStatement("SELECT a FROM T"), DML_SITE },
        { "merge", made.Node(PS_NT_MERGE_STATEMENT, { made.Null() }), DML_SITE },
        { "upsert", made.Node(PS_NT_UPSERT_STATEMENT_SEARCHED, { made.Null() }), DML_SITE },
        { "return escape over a query",
          made.Node(PS_NT_RETURN_ESCAPE, { made.Node(PS_NT_COLUMN_NAME_LIST, {}), ParseStatement("SELECT a FROM T") }),
          DML_SITE },
        { "delete of one child", made.Node(PS_NT_DELETE_STATEMENT_SEARCHED, { TableName(made, "T") }), DML_SITE },
        { "delete of no table", made.Node(PS_NT_DELETE_STATEMENT_SEARCHED, { made.Null(), made.Null() }), DML_SITE },
        { "target not a table name",
          made.Node(PS_NT_DELETE_STATEMENT_SEARCHED, { made.Identifier("T"), made.Null() }), DML_SITE },
        { "condition not a WHERE",
          made.Node(PS_NT_DELETE_STATEMENT_SEARCHED, { TableName(made, "T"), made.Identifier("a") }), DML_SITE },
        { "insert of no list", made.Node(PS_NT_INSERT_STATEMENT, { TableName(made, "T"), made.Null() }), DML_SITE },
        { "insert list of another kind",
          made.Node(PS_NT_INSERT_STATEMENT, { TableName(made, "T"), made.Node(PS_NT_COLUMN_NAME_LIST, {}) }),
          DML_SITE },
        { "insert list flag other than DEFAULT",
          made.Node(PS_NT_INSERT_STATEMENT, { TableName(made, "T"), made.Flag(PS_NT_INSERT_LIST, PS_FLAG_ALL) }),
          DML_SITE },
        { "insert list of one child",
          made.Node(PS_NT_INSERT_STATEMENT, { TableName(made, "T"), made.Node(PS_NT_INSERT_LIST, { made.Null() }) }),
          DML_SITE },
        { "insert column not an identifier",
          made.Node(PS_NT_INSERT_STATEMENT,
                    { TableName(made, "T"),
                      made.Node(PS_NT_INSERT_LIST,
                                { made.Node(PS_NT_COLUMN_NAME_LIST, { made.Literal(PS_LITERAL_USINT, "1") }),
                                  ParseNode("VALUES (1)", PS_NT_TABLE_VALUE_LIST) }) }),
          DML_SITE },
        { "update of null SET list",
          made.Node(PS_NT_UPDATE_STATEMENT_SEARCHED, { TableName(made, "T"), made.Null(), made.Null() }), DML_SITE },
        { "update of empty SET list",
          made.Node(PS_NT_UPDATE_STATEMENT_SEARCHED,
                    { TableName(made, "T"), made.Node(PS_NT_SET_CLAUSE_LIST, {}), made.Null() }),
          DML_SITE },
        { "update of two children",
          made.Node(PS_NT_UPDATE_STATEMENT_SEARCHED,
                    { TableName(made, "T"), made.Node(PS_NT_SET_CLAUSE_LIST, { setItem(columnA) }) }),
          DML_SITE },
        // The column builder refuses anything but a column reference.
        { "SET item not a column",
          made.Node(PS_NT_UPDATE_STATEMENT_SEARCHED,
                    { TableName(made, "T"),
                      made.Node(PS_NT_SET_CLAUSE_LIST, { setItem(made.Literal(PS_LITERAL_USINT, "2")) }),
                      made.Null() }),
          "AEBuilder/AEParseTreeVisitor" },
    };
    for (const ShapeRow& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // A new builder per row, so nothing from one refused tree reaches the next.
        AEDmlStatementBuilder builder(&m_engine);
        EngineTestHelpers::ExpectError<SEInvalidParseTreeException>(
            [&] { builder.Build(row.m_root); },
            { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { row.m_site, "*" } });
    }
    // A well-formed hand-made update builds, so the rows above fail for
    // their one fault.
    PSParseNode* update = made.Node(PS_NT_UPDATE_STATEMENT_SEARCHED,
                                    { TableName(made, "T"), made.Node(PS_NT_SET_CLAUSE_LIST, { setItem(columnA) }),
                                      made.Null() });
    // Uses the same helpers as the rows, with all three children in place: table name, SET list
    // and a null for the absent WHERE.
    EXPECT_EQ(AE_NT_STMT_SEARCHEDUPDATE, AEAetBuilder::Build(update, &m_engine)->GetNodeType());

    // The parser never makes a RETURN escape without its column list.
    AEDmlStatementBuilder builder(&m_engine);
    // With a child missing the escape trips an assertion on the child count, not the
    // InvalidParseTree error. The escape row above has its two children and is refused for holding
    // a query.
    EngineTestHelpers::ExpectAssertion(
        [&] { builder.Build(made.Node(PS_NT_RETURN_ESCAPE, { made.Null() })); }, "in_node.GetChildCount() == 2");
}

// An UPSERT's target and SET list build as an UPDATE's; the target is marked
// upsert with the SET columns.
TEST_F(AEDmlStatementBuilderTest, UpsertStatements)
{
    // SET c, b still marks {1,2}, in column order, and a missing WHERE becomes AEBooleanTrue.
    const OutcomeRow rows[] = {
        { "UPSERT T SET c = 'x', b = 2",
          "AESearchedUpsert(AETable: T,AESetClauseList(AESetClause(T.c,x),AESetClause(T.b,2)),AEBooleanTrue) "
          "upsert{1,2}" },
        { "UPSERT T SET a = 1 WHERE b = 'x'",
          "AESearchedUpsert(AETable: T,AESetClauseList(AESetClause(T.a,1)),T.b EQ x) upsert{0}" },
        // Refused later, when the execution tree is built.
        { "UPSERT T SET a = a + 1",
          "AESearchedUpsert(AETable: T,AESetClauseList(AESetClause(T.a,AEAdd(T.a,1))),AEBooleanTrue) upsert{0}" },
        { "UPSERT T SET q = 1", "error 42S22 ColumnNotFound(q)" },
        { "UPSERT T SET a = 1, a = 2", "error 42000 DuplicatedUpdateColumnName(a)" },
        { "UPSERT nosuch SET a = 1", "error 42S02 TableOrViewNotFound(nosuch)" },
    };
    ExpectStatementOutcomes(rows);
}

// SET and insert columns name target columns only; SET values and the ON
// condition see target and source; an inserted row never reads the target.
TEST_F(AEDmlStatementBuilderTest, MergeStatements)
{
    // Needed for the W rows: an integer from U.x may then go into e but not into d.
    m_engine.SetSupportedConversion(SQL_INTEGER_CODE, SQL_TYPE_DATE_CODE, false);
    // The tree holds target, source, ON condition, SET list, insert columns and insert values, in
    // that order. A MERGE without an insert branch has an empty AEValueList for the columns and no
    // values; one without an update branch has an empty AESetClauseList. Refused reads of the
    // target are reported under the table's name, T.a, even when the statement calls it t1. A
    // subquery may still read T when it opens the table itself, as t2 does. A wrong number of
    // values is reported as given, then expected: one value for (a, b) is (1,2).
    const OutcomeRow rows[] = {
        // Whatever the SET list names, every target column counts as updated.
        { "MERGE INTO T USING U ON T.a = U.a WHEN MATCHED THEN UPDATE SET b = U.x",
          "AEMerge(AETable: T,AETable: U,T.a EQ U.a,AESetClauseList(AESetClause(T.b,U.x)),AEValueList) "
          "update{0,1,2}" },
        { "MERGE INTO T AS t1 USING U ON t1.a = U.a WHEN NOT MATCHED THEN INSERT (a, b) VALUES (U.a, U.x)",
          "AEMerge(AETable: t1,AETable: U,t1.a EQ U.a,AESetClauseList,AEValueList(t1.a,t1.b),AEValueList(U.a,U.x)) "
          "update{0,1,2}" },
        { "MERGE INTO T AS t1 USING U ON t1.a = U.a WHEN MATCHED THEN UPDATE SET x = 1",
          "error 42S22 ColumnNotFound(x)" },
        { "MERGE INTO T AS t1 USING U ON t1.a = U.a WHEN NOT MATCHED THEN INSERT (a) VALUES (t1.a)",
          "error 42S22 ColumnNotFound(T.a)" },
        { "MERGE INTO T AS t1 USING U ON t1.a = U.a WHEN NOT MATCHED THEN INSERT (b) VALUES (UPPER(t1.b))",
          "error 42S22 ColumnNotFound(T.b)" },
        { "MERGE INTO T AS t1 USING U ON t1.a = U.a WHEN NOT MATCHED THEN INSERT (a) VALUES (t1.a + 1)",
          "error 42S22 ColumnNotFound(T.a)" },
        { "MERGE INTO T AS t1 USING U ON t1.a = U.a WHEN NOT MATCHED THEN INSERT (a) "
          "VALUES (CASE WHEN U.x > 0 THEN U.x ELSE t1.a END)",
          "error 42S22 ColumnNotFound(T.a)" },
        { "MERGE INTO T AS t1 USING U ON t1.a = U.a WHEN NOT MATCHED THEN INSERT (a) "
          "VALUES ((SELECT V.v FROM V WHERE V.v = t1.a))",
          "error 42S22 ColumnNotFound(T.a)" },
        { "MERGE INTO T AS t1 USING U ON t1.a = U.a WHEN NOT MATCHED THEN INSERT (a) "
          "VALUES ((SELECT MAX(t2.a) FROM T t2))",
          "AEMerge(AETable: t1,AETable: U,t1.a EQ U.a,AESetClauseList,t1.a,AEValueSubQuery(AEProject(AEAggregate("
          "AETable: t2,AEAggrFunction(t2.a)),AERename(AEProxyColumn: AEAggregate - column #0)))) update{0,1,2}" },
        { "MERGE INTO T USING U ON T.a = U.a WHEN NOT MATCHED THEN INSERT (a, a) VALUES (1, 2)",
          "error 42000 DuplicateInsertColumn(a)" },
        { "MERGE INTO T USING U ON T.a = U.a WHEN NOT MATCHED THEN INSERT (a, b) VALUES (1)",
          "error 21S01 InvalidNumberInsertValues(1,2)" },
        // The data engine's conversions decide what may be inserted.
        { "MERGE INTO W USING U ON W.e = U.x WHEN NOT MATCHED THEN INSERT (d) VALUES (U.x)",
          "error 22018 IncompatibleInsertType(SQL_TYPE_DATE,SQL_INTEGER)" },
        { "MERGE INTO W USING U ON W.e = U.x WHEN NOT MATCHED THEN INSERT (e) VALUES (U.x)",
          "AEMerge(AETable: W,AETable: U,W.e EQ U.x,AESetClauseList,W.e,U.x) update{0,1}" },
        { "MERGE INTO nosuch USING U ON 1 = 1 WHEN MATCHED THEN UPDATE SET a = 1",
          "error 42S02 TableOrViewNotFound(nosuch)" },
    };
    ExpectStatementOutcomes(rows);
}

// The grammar writes a SET column unqualified. Qualified by hand with the
// source's name it is not bound in the clone, which holds the target only.
TEST_F(AEDmlStatementBuilderTest, MergeSetColumnQualifiedByTheSourceIsNotBound)
{
    PSParseNode* root =
        ParseStatement("MERGE INTO T AS t1 USING U ON t1.a = U.a WHEN MATCHED THEN UPDATE SET a = U.x");
    // Goes to the WHEN MATCHED clause first, because the ON condition t1.a = U.a is an equals node
    // too and a search from the root could return that one.
    PSParseNode* item = TestParseTreeBuilder::FindFirst(
        TestParseTreeBuilder::FindFirst(root, PS_NT_MERGE_WHEN_MATCHED_CLAUSE), PS_NT_EQUALS_OP);
    ASSERT_NE(nullptr, item);
    TestParseTreeBuilder made;
    // A column reference has four parts, the last two being table and column. The first two stay
    // null here.
    auto qualified = [&](const char* in_table, const char* in_column) {
        return made.Node(PS_NT_COLUMN_REFERENCE,
                         { made.Null(), made.Null(), made.Identifier(in_table), made.Identifier(in_column) });
    };
    // Child 0 of a SET item is the column being set; the value U.x on the right is left as parsed.
    item->SetChild(0, qualified("U", "x"));
    EngineTestHelpers::ExpectSqlError([&] { AEAetBuilder::Build(root, &m_engine); }, "42S22",
                                      "MultiPartColNameNotBound", { "U.x" });
    // The same hand-made shape with the target's alias builds, so the error above comes from
    // naming the source and not from qualifying the column.
    item->SetChild(0, qualified("t1", "b"));
    EXPECT_EQ(AE_NT_STMT_MERGE, AEAetBuilder::Build(root, &m_engine)->GetNodeType());
}

// Statements kept for the later stages build as the corpus says.
TEST_F(AEDmlStatementBuilderTest, ModifyingStatementsOfTheCorpus)
{
    for (const TestStatementCorpus::Entry& entry : TestStatementCorpus::ModifyingStatements())
    {
        SCOPED_TRACE(entry.m_sql);
        // The corpus form is asked for, so a row compares the tree, or an error's key and
        // parameters, but neither the SQL state nor the marks on the target.
        EXPECT_EQ(entry.m_outcome, StatementOutcome(entry.m_sql, true));
    }
}

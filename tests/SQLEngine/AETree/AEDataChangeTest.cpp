/*
 * Builds INSERT, UPDATE, UPSERT, DELETE and MERGE nodes by hand, without SQL text, and checks what
 * their constructors accept, how they type their operands and how they behave as trees. A fixture
 * supplies small tables and builders that hand ownership of each node on to the statement under
 * test. References are bound to a table node while the caller still holds it, and only then is the
 * table moved into the statement. The engine object shared by the steps of a test records which
 * type conversions were asked about and can be told to refuse some. Several tests also require the
 * counts of live tables and nodes to return to zero, even after a constructor has thrown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEMerge.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AETree/AERelationalFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::TestRowCountStatement;

namespace
{
    // Shared rather than exclusive ownership, so a test can keep a handle on a literal or DEFAULT
    // after giving it to a statement and then read the type it received there.
    typedef SharedPtr<AEValueExpr> ValuePtr;
    // Conversions as (source type, target type) pairs. INSERT INTO t (b) SELECT a FROM u, for
    // example, gives { SQL_INTEGER, SQL_VARCHAR }.
    typedef std::vector<std::pair<vireo_int16, vireo_int16>> Questions;

    // The builders take column numbers counted from 0, so { 0, 2 } on t3 means a and c. The ones
    // that bind references take the table by reference and leave ownership with the caller; the
    // ones that build statements take ownership of the table.
    class AEDataChangeTest : public AERelationalFixture
    {
    protected:
        // t3(a, b, c INTEGER), t(a INTEGER, b VARCHAR), u(a INTEGER) and
        // n(d DECIMAL, f DOUBLE, s VARCHAR, i INTEGER).
        static DataSourceTablePtr T3()
        {
            return Source("t3", { "a", "b", "c" });
        }

        static DataSourceTablePtr T()
        {
            return MakeDataSourceTable("t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) });
        }

        static DataSourceTablePtr U()
        {
            return Source("u", { "a" });
        }

        static DataSourceTablePtr N()
        {
            return MakeDataSourceTable("n", { TypedColumn("d", SQL_DECIMAL), TypedColumn("f", SQL_DOUBLE),
                                              TypedColumn("s", SQL_VARCHAR), TypedColumn("i", SQL_INTEGER) });
        }

        // References to the named columns of a relation, by number.
        AutoPtr<AEValueList> Columns(AENamedRelationalExpr& in_relation, const std::vector<vireo_uint16>& in_columns)
        {
            // The references are bound to this very node, not to a name, so the list must be built
            // before the relation is moved away. Order and repeats are kept: { 3, 0, 3 } yields
            // three references, the first and last to the same column. No numbers give an empty
            // list, not a null one.
            AutoPtr<AEValueList> list(new AEValueList());
            for (vireo_uint16 column : in_columns)
            {
                list->AddNode(Column(in_relation, column));
            }
            return list;
        }

        // SELECT <columns> FROM <table>.
        RelationPtr Select(AutoPtr<AETable> in_table, const std::vector<vireo_uint16>& in_columns)
        {
            // Done in a statement of its own because Relinquish() empties in_table. Inside one
            // constructor call the order of evaluating the arguments is not fixed, and the table
            // could be gone before it is dereferenced.
            AutoPtr<AEValueList> list = Columns(*in_table, in_columns);
            return RelationPtr(new AEProject(RelationPtr(in_table.Relinquish()), std::move(list)));
        }

        AutoPtr<AEInsert> Insert(AutoPtr<AETable> in_target, AutoPtr<AEValueList> in_columns, RelationPtr in_source)
        {
            // The counts, types and duplicates are checked while AEInsert is being constructed, so
            // an SQL error leaves through this helper. The context is what leads the node to the
            // engine whose conversion answers the tests control.
            return AutoPtr<AEInsert>(
                new AEInsert(std::move(in_target), std::move(in_columns), std::move(in_source), &m_engine.GetContext()));
        }

        const ISupportedConversions& Conversions()
        {
            // AEMerge receives the conversion table itself, where AEInsert receives the whole
            // context. Both end at m_engine, so a refusal set there affects either statement.
            return *m_engine.GetContext().GetCustomBehaviorProvider()->GetSupportedConversions();
        }

        static AutoPtr<AEBooleanExpr> True()
        {
            // A new node for each call, because the statement that receives the condition takes
            // ownership of it.
            return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
        }

        AutoPtr<AESetClauseList> SetList(AENamedRelationalExpr& in_table,
                                         const std::vector<std::pair<vireo_uint16, ValuePtr>>& in_clauses)
        {
            // Nothing here rejects a repeated column: the list can be built with a = 1 and a = 3
            // side by side, and only Validate() on it, or on its owner, complains.
            AutoPtr<AESetClauseList> list(new AESetClauseList());
            for (const auto& clause : in_clauses)
            {
                // The clause shares the value with the caller. A numeric literal may be given its
                // column's type at this point, before any statement exists.
                list->AddNode(SharedPtr<AESetClause>(new AESetClause(Ref(in_table, clause.first), clause.second)));
            }
            return list;
        }

        // MERGE INTO in_target USING u ON TRUE [WHEN MATCHED ...] WHEN NOT
        // MATCHED THEN INSERT [(in_columns)] VALUES (in_values).
        AutoPtr<AEMerge> Merge(AutoPtr<AETable> in_target, AutoPtr<AESetClauseList> in_assignments,
                               AutoPtr<AEValueList> in_columns, AutoPtr<AEValueList> in_values)
        {
            // Absent clauses are passed as empty lists, not as null pointers: no assignments means
            // no WHEN MATCHED, and no columns with no values means no WHEN NOT MATCHED. The source
            // is a fresh u that callers cannot reach, so values that refer to source columns need
            // a merge built by hand.
            return AutoPtr<AEMerge>(new AEMerge(std::move(in_target), RelationPtr(Table(U()).Relinquish()), True(),
                                                std::move(in_assignments), std::move(in_columns), std::move(in_values),
                                                Conversions()));
        }

        static std::string TypeName(vireo_int16 in_type)
        {
            // Type errors carry type names as text, so the expected parameters are taken from the
            // same utility instead of being spelled out.
            return SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_type).GetAsUTF8();
        }
    };
}

// The questions asked show the order of the checks. A wrong count stops before any conversion is
// asked about. After that the columns go left to right, and for each one a repeated name is looked
// for before its conversion is asked about.
TEST_F(AEDataChangeTest, InsertChecksCountsTypesAndDuplicatesColumnByColumn)
{
    const std::string integer = TypeName(SQL_INTEGER);
    const std::string varchar = TypeName(SQL_VARCHAR);
    const struct
    {
        const char* m_sql;
        // A function, not a ready-made node, so that the row's refusals are in force when the
        // constructor runs and its exception is raised inside the call that expects it.
        std::function<AutoPtr<AEInsert>()> m_build;
        // Conversions switched off just for this row and switched on again after it.
        Questions m_refused;
        const char* m_sqlState; // null: accepted
        const char* m_key;
        // For a count error: values supplied, then columns wanted, so two values for the three
        // columns of t3 give "2", "3". For a type error the target type comes first and the source
        // second, the reverse of the order within Questions.
        std::vector<std::string> m_params;
        // The complete sequence of questions for the row, in order. It is compared for a failing
        // row too, which pins down the column at which checking stopped.
        Questions m_asked;
    } rows[] = {
        { "INSERT INTO t3 SELECT a, b FROM t",
          [&] { return Insert(Table(T3()), List({}), Select(Table(T()), { 0, 1 })); },
          {}, "21S01", "InvalidNumberInsertValues", { "2", "3" }, {} },
        { "INSERT INTO t3 (a, b) SELECT a FROM u",
          [&] {
              // The target here is the written list, not the table: one value for (a, b) is
              // reported as "1", "2" although t3 has three columns.
              AutoPtr<AETable> t3 = Table(T3());
              AutoPtr<AEValueList> columns = Columns(*t3, { 0, 1 });
              return Insert(std::move(t3), std::move(columns), Select(Table(U()), { 0 }));
          },
          {}, "21S01", "InvalidNumberInsertValues", { "1", "2" }, {} },
        { "INSERT INTO t3 (a, a) SELECT a, a FROM u",
          [&] {
              // Column 0 asks about INTEGER to INTEGER and passes. The second a is then found to
              // be a repeat before its own conversion is asked about, so one question is recorded
              // and not two.
              AutoPtr<AETable> t3 = Table(T3());
              AutoPtr<AEValueList> columns = Columns(*t3, { 0, 0 });
              return Insert(std::move(t3), std::move(columns), Select(Table(U()), { 0, 0 }));
          },
          {}, "42000", "DuplicateInsertColumn", { "a" }, { { SQL_INTEGER, SQL_INTEGER } } },
        { "INSERT INTO t3 (a, a) SELECT a, a FROM u, INTEGER refused",
          [&] {
              // The same statement with that conversion refused now fails on the first a with the
              // type error, and the repeat is never reached.
              AutoPtr<AETable> t3 = Table(T3());
              AutoPtr<AEValueList> columns = Columns(*t3, { 0, 0 });
              return Insert(std::move(t3), std::move(columns), Select(Table(U()), { 0, 0 }));
          },
          { { SQL_INTEGER, SQL_INTEGER } }, "22018", "IncompatibleInsertType", { integer, integer },
          { { SQL_INTEGER, SQL_INTEGER } } },
        { "INSERT INTO t (b) SELECT a FROM u",
          [&] {
              // Number 1 is b, so the single INTEGER value is matched with the listed column and
              // not with the table's first one.
              AutoPtr<AETable> t = Table(T());
              AutoPtr<AEValueList> columns = Columns(*t, { 1 });
              return Insert(std::move(t), std::move(columns), Select(Table(U()), { 0 }));
          },
          {}, nullptr, nullptr, {}, { { SQL_INTEGER, SQL_VARCHAR } } },
        { "INSERT INTO t (b) SELECT a FROM u, INTEGER to VARCHAR refused",
          [&] {
              AutoPtr<AETable> t = Table(T());
              AutoPtr<AEValueList> columns = Columns(*t, { 1 });
              return Insert(std::move(t), std::move(columns), Select(Table(U()), { 0 }));
          },
          { { SQL_INTEGER, SQL_VARCHAR } }, "22018", "IncompatibleInsertType", { varchar, integer },
          { { SQL_INTEGER, SQL_VARCHAR } } },
        { "INSERT INTO t SELECT b, a FROM t, VARCHAR to INTEGER refused",
          [&] { return Insert(Table(T()), List({}), Select(Table(T()), { 1, 0 })); },
          { { SQL_VARCHAR, SQL_INTEGER } }, "22018", "IncompatibleInsertType", { integer, varchar },
          { { SQL_VARCHAR, SQL_INTEGER } } },
        { "INSERT INTO t SELECT a, b FROM t",
          [&] { return Insert(Table(T()), List({}), Select(Table(T()), { 0, 1 })); },
          {}, nullptr, nullptr, {}, { { SQL_INTEGER, SQL_INTEGER }, { SQL_VARCHAR, SQL_VARCHAR } } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        // The engine keeps adding to one record for the whole test, so the length before the row
        // marks where the row's own questions begin.
        const size_t askedBefore = m_engine.GetConversionQuestions().size();
        for (const auto& pair : row.m_refused)
        {
            m_engine.SetSupportedConversion(pair.first, pair.second, false);
        }
        if (nullptr == row.m_sqlState)
        {
            // Building without an exception is the acceptance itself. The node dies at the end of
            // this block, before the live counts are read below.
            AutoPtr<AEInsert> insert = row.m_build();
            EXPECT_EQ(AE_NT_STMT_INSERT, insert->GetNodeType());
        }
        else
        {
            ExpectEngineSqlError([&] { row.m_build(); }, row.m_sqlState, row.m_key, row.m_params);
        }
        // Fetched after the build, so the slice from askedBefore to the end holds what this row
        // added and nothing from earlier rows.
        const Questions& asked = m_engine.GetConversionQuestions();
        EXPECT_EQ(row.m_asked, Questions(asked.begin() + askedBefore, asked.end()));
        // The rows share one engine. Without this, the refused INTEGER to VARCHAR of one row would
        // still be refused in those that follow.
        for (const auto& pair : row.m_refused)
        {
            m_engine.SetSupportedConversion(pair.first, pair.second, true);
        }
        // Holds for rows that threw as well: a constructor that fails must destroy the table, the
        // columns and the source it was given.
        EXPECT_EQ(0, TestDataSourceTable::Live());
        EXPECT_EQ(0, LiveTestNodes());
    }
}

// A numeric literal given to a numeric column is retyped in place, while a number for a character
// column and a character literal for a numeric column keep their own type. The same five cases go
// through three routes that must agree.
TEST_F(AEDataChangeTest, NumericLiteralsTakeTheirColumnsTypeInInsertSetAndMerge)
{
    // n(d DECIMAL, f DOUBLE, s VARCHAR, i INTEGER).
    const vireo_int16 integerForDouble = AESqlTypesLookupTable::GetEntry(
        AE_LTC_BOOLEAN, *Table(N())->GetColumn(1)->GetMetadata(), *Integer("5")->GetMetadata());
    // The expected type is looked up from the column's and the literal's metadata, not written
    // down, because it depends on the type that Integer("5") starts with.
    const vireo_int16 smallForInteger = AESqlTypesLookupTable::GetEntry(
        AE_LTC_BOOLEAN, *Table(N())->GetColumn(3)->GetMetadata(), *Integer("5")->GetMetadata());
    const struct
    {
        const char* m_case;
        vireo_uint16 m_column;
        // A factory, since the literal is modified by the statement it goes into. Each of the
        // three blocks has to start from an untouched one.
        std::function<ValuePtr()> m_literal;
        vireo_int16 m_expected;
    } rows[] = {
        { "INTEGER into DECIMAL", 0, [] { return Integer("5"); }, SQL_DECIMAL },
        { "INTEGER into DOUBLE", 1, [] { return Integer("5"); }, integerForDouble },
        { "INTEGER into VARCHAR", 2, [] { return Integer("5"); }, Integer("5")->GetMetadata()->GetSqlType() },
        { "character into INTEGER", 3, [] { return Text("'x'"); }, Text("'x'")->GetMetadata()->GetSqlType() },
        { "small integer into INTEGER", 3, [] { return Integer("5"); }, smallForInteger },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        {
            SCOPED_TRACE("INSERT INTO n (col) VALUES (literal) as a table constructor");
            ValuePtr literal = row.m_literal();
            AutoPtr<AETable> n = Table(N());
            AutoPtr<AEValueList> columns = Columns(*n, { row.m_column });
            AutoPtr<AEInsert> insert =
                Insert(std::move(n), std::move(columns), RelationPtr(new AETableConstructor(List({ literal }))));
            // Read through the test's own handle: the insert changed the literal node itself and
            // did not replace it with a converted one.
            EXPECT_EQ(row.m_expected, literal->GetMetadata()->GetSqlType());
        }
        {
            SCOPED_TRACE("UPDATE n SET col = literal");
            ValuePtr literal = row.m_literal();
            AutoPtr<AETable> n = Table(N());
            // No UPDATE statement is built. The assignment list alone is enough to give the
            // literal its type.
            AutoPtr<AESetClauseList> list = SetList(*n, { { row.m_column, literal } });
            EXPECT_EQ(row.m_expected, literal->GetMetadata()->GetSqlType());
            // A copy keeps the type and is not retyped again.
            AutoPtr<AESetClauseList> copy(list->Clone());
            // Child 0 of the list is the clause, and child 1 of the clause is its value; child 0
            // would be the assigned column.
            EXPECT_EQ(row.m_expected, copy->GetChild(0)->GetChild(1)->GetAsValueExpr()->GetMetadata()->GetSqlType());
        }
        {
            SCOPED_TRACE("MERGE ... INSERT (col) VALUES (literal)");
            ValuePtr literal = row.m_literal();
            AutoPtr<AETable> n = Table(N());
            AutoPtr<AEValueList> columns = Columns(*n, { row.m_column });
            // The empty assignment list leaves only the insert branch, so the type can have come
            // only from the pairing of columns and values.
            AutoPtr<AEMerge> merge =
                Merge(std::move(n), AutoPtr<AESetClauseList>(new AESetClauseList()), std::move(columns), List({ literal }));
            EXPECT_EQ(row.m_expected, literal->GetMetadata()->GetSqlType());
        }
    }
}

// DEFAULT has no type of its own and takes over that of the column it is meant for. The tests
// compare pointers, so it must refer to the column's own metadata object and not to an equal copy.
TEST_F(AEDataChangeTest, DefaultsReferToTheirColumnsMetadata)
{
    // INSERT INTO n (f, i) VALUES (DEFAULT, DEFAULT) as a table constructor.
    {
        ValuePtr f(new AEDefault());
        ValuePtr i(new AEDefault());
        AutoPtr<AETable> n = Table(N());
        // Taken before n is moved into the statement. The pointers stay good because the insert
        // then owns the table and lives until the end of the block, past the comparisons.
        const SqlTypeMetadata* fType = n->GetColumn(1)->GetMetadata();
        const SqlTypeMetadata* iType = n->GetColumn(3)->GetMetadata();
        // Columns 1 and 3, so the first DEFAULT belongs to f and the second to i. Pairing by table
        // position instead would give them d and f.
        AutoPtr<AEValueList> columns = Columns(*n, { 1, 3 });
        AutoPtr<AEInsert> insert =
            Insert(std::move(n), std::move(columns), RelationPtr(new AETableConstructor(List({ f, i }))));
        EXPECT_EQ(fType, f->GetMetadata());
        EXPECT_EQ(iType, i->GetMetadata());
    }
    // INSERT INTO n VALUES (1.5, DEFAULT, 'x', 2): the rows of VALUES keep
    // their values; the materializer converts them.
    {
        ValuePtr f(new AEDefault());
        AutoPtr<AETable> n = Table(N());
        AutoVector<AEValueList> rows;
        // The vector holds raw pointers and deletes them itself, so the list is released into it.
        rows.push_back(List({ Integer("1"), f, Text("'x'"), Integer("2") }).Relinquish());
        // The column descriptions are produced from n here because the next statement moves n
        // away.
        RelationPtr values(new AEInsertionTable(AutoPtr<Vireo::RUR::IColumns>(n->CreateResultSetColumns().Relinquish()), rows));
        AutoPtr<AEInsert> insert = Insert(std::move(n), List({}), std::move(values));
        // With this kind of source the DEFAULT has been given no column, so asking for its
        // metadata is an invalid operation and does not return null.
        ExpectInvalidOperationAt([&] { f->GetMetadata(); }, "GetMetadata", "AETree/Value/AEDefault");
    }
    // UPDATE t3 SET a = DEFAULT, and the UPSERT twin.
    for (int upsert = 0; upsert < 2; ++upsert)
    {
        SCOPED_TRACE(upsert ? "UPSERT" : "UPDATE");
        ValuePtr value(new AEDefault());
        AutoPtr<AETable> t3 = Table(T3());
        const SqlTypeMetadata* aType = t3->GetColumn(0)->GetMetadata();
        AutoPtr<AESetClauseList> list = SetList(*t3, { { 0, value } });
        // Held through the common base, so one variable can keep either statement alive. The
        // statement owns the table whose metadata is compared after the branch.
        AutoPtr<AERowCountStatement> statement;
        if (upsert)
        {
            statement.Reset(new AESearchedUpsert(std::move(t3), std::move(list), True()));
        }
        else
        {
            statement.Reset(new AESearchedUpdate(std::move(t3), std::move(list), True()));
        }
        EXPECT_EQ(aType, value->GetMetadata());
    }
    // MERGE ... WHEN NOT MATCHED THEN INSERT VALUES (DEFAULT, 1, 2).
    {
        ValuePtr value(new AEDefault());
        AutoPtr<AETable> t3 = Table(T3());
        const SqlTypeMetadata* aType = t3->GetColumn(0)->GetMetadata();
        // With no column list the values are paired with the table's columns by position, so the
        // DEFAULT in first place belongs to a.
        AutoPtr<AEMerge> merge = Merge(std::move(t3), AutoPtr<AESetClauseList>(new AESetClauseList()), List({}),
                                       List({ value, Integer("1"), Integer("2") }));
        EXPECT_EQ(aType, value->GetMetadata());
    }
}

// A statement is recursive when its source reads the table it changes. What counts is the
// underlying data source table: the alias x on t makes no difference, and u is never a match.
TEST_F(AEDataChangeTest, RecursionIsDecidedByTheDataSourceTableOnce)
{
    // WITH c AS (SELECT * FROM t): INSERT looks through references to it,
    // MERGE does not.
    AEWithClause clause;
    // The element is simply t under the name c, so a reference to c ends at the same data source
    // table as the target.
    clause.AddCommonTableExpression(AutoPtr<AENamedRelationalExpr>(Table(T(), "c").Relinquish()));
    const struct
    {
        const char* m_sql;
        // Called twice for each row, because the insert and the merge each take ownership of their
        // source.
        std::function<RelationPtr()> m_source;
        bool m_insert;
        bool m_merge;
    } rows[] = {
        { "... SELECT * FROM t", [&] { return Select(Table(T()), { 0, 1 }); }, true, true },
        { "... SELECT * FROM t AS x", [&] { return Select(Table(T(), "x"), { 0, 1 }); }, true, true },
        { "... SELECT * FROM u", [&] { return Select(Table(U()), { 0, 0 }); }, false, false },
        { "... SELECT * FROM c, c a common table expression over t",
          [&] {
              // A reference node made from the resolved element. The insert follows it to t and
              // reports recursion, whereas the merge stops at the reference and does not, which is
              // why this row alone has two different answers.
              AutoPtr<AENamedRelationalExpr> c(new AECommonTableExpr(*clause.ResolveCommonTableExpression(W("c"), true)));
              AutoPtr<AEValueList> list = Columns(*c, { 0, 1 });
              return RelationPtr(new AEProject(RelationPtr(c.Relinquish()), std::move(list)));
          },
          true, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        AutoPtr<AEInsert> insert = Insert(Table(T()), List({}), row.m_source());
        EXPECT_EQ(row.m_insert, insert->IsRecursive());
        // Cached: another source does not change the answer.
        RelationPtr other = row.m_insert ? Select(Table(U()), { 0, 0 }) : Select(Table(T()), { 0, 1 });
        // The former source is handed back to the caller, and the local keeps it alive until the
        // end of the loop body.
        RelationPtr old = insert->ReplaceRightOperand(std::move(other));
        EXPECT_EQ(row.m_insert, insert->IsRecursive());

        AutoPtr<AETable> target = Table(T());
        AutoPtr<AESetClauseList> list = SetList(*target, { { 0, Integer("1") } });
        // An update branch only. One action is enough for the merge to be accepted, and the insert
        // lists stay empty.
        AutoPtr<AEMerge> merge(new AEMerge(std::move(target), row.m_source(), True(), std::move(list), List({}),
                                           List({}), Conversions()));
        EXPECT_EQ(row.m_merge, merge->IsRecursive());
        // The same swap for the merge. In the row for c the merge had answered false, so it is
        // given t directly and must still answer false. Column 0 exists in both tables, so one
        // projection fits either.
        RelationPtr mergeOld = merge->ReplaceSecondOperand(Select(Table(row.m_merge ? U() : T()), { 0, 0 }));
        EXPECT_EQ(row.m_merge, merge->IsRecursive());
    }
}

// The order of the merge checks is that some action must exist, then the counts must agree, and
// then come repeated names and types. Errors come out of the constructor, with no separate call to
// Validate().
TEST_F(AEDataChangeTest, MergeValidatesOnceWhenBuilt)
{
    const std::string integer = TypeName(SQL_INTEGER);
    const std::string varchar = TypeName(SQL_VARCHAR);
    // Stays refused for the whole test. Only the row that puts a source column of type INTEGER
    // into VARCHAR runs into it.
    m_engine.SetSupportedConversion(SQL_INTEGER, SQL_VARCHAR, false);
    const struct
    {
        const char* m_case;
        std::function<AutoPtr<AEMerge>()> m_build;
        const char* m_sqlState; // null: accepted
        const char* m_key;
        std::vector<std::string> m_params;
    } rows[] = {
        { "no action",
          [&] { return Merge(Table(T3()), AutoPtr<AESetClauseList>(new AESetClauseList()), List({}), List({})); },
          "42000", "NoMergeOperationSpecified", {} },
        { "2 values, no list, 3 columns",
          [&] {
              // The second parameter is the length of the written column list, so it is "0" here
              // although t3 has three columns. INSERT reports the table's count in the same
              // situation.
              return Merge(Table(T3()), AutoPtr<AESetClauseList>(new AESetClauseList()), List({}),
                           List({ Integer("1"), Integer("2") }));
          },
          "21S01", "InvalidNumberInsertValues", { "2", "0" } },
        { "3 values, no list, 3 columns",
          [&] {
              // Without a list, as many values as the table has columns are required: three for
              // t3.
              return Merge(Table(T3()), AutoPtr<AESetClauseList>(new AESetClauseList()), List({}),
                           List({ Integer("1"), Integer("2"), Integer("3") }));
          },
          nullptr, nullptr, {} },
        { "3 values for (a, b)",
          [&] {
              AutoPtr<AETable> t3 = Table(T3());
              AutoPtr<AEValueList> columns = Columns(*t3, { 0, 1 });
              // Three values would fit the table, but the list (a, b) decides and leaves room for
              // two.
              return Merge(std::move(t3), AutoPtr<AESetClauseList>(new AESetClauseList()), std::move(columns),
                           List({ Integer("1"), Integer("2"), Integer("3") }));
          },
          "21S01", "InvalidNumberInsertValues", { "3", "2" } },
        { "4 values for (a, b, c, a)",
          [&] {
              // The counts agree, four and four, yet the list is longer than the three columns of
              // t3. This is reported as a count error, before the repeated a is noticed.
              AutoPtr<AETable> t3 = Table(T3());
              AutoPtr<AEValueList> columns = Columns(*t3, { 0, 1, 2, 0 });
              return Merge(std::move(t3), AutoPtr<AESetClauseList>(new AESetClauseList()), std::move(columns),
                           List({ Integer("1"), Integer("2"), Integer("3"), Integer("4") }));
          },
          "21S01", "InvalidNumberInsertValues", { "4", "4" } },
        { "(a, b, a)",
          [&] {
              // Three names for three columns pass the count check, so here the repeated a is what
              // gets reported.
              AutoPtr<AETable> t3 = Table(T3());
              AutoPtr<AEValueList> columns = Columns(*t3, { 0, 1, 0 });
              return Merge(std::move(t3), AutoPtr<AESetClauseList>(new AESetClauseList()), std::move(columns),
                           List({ Integer("1"), Integer("2"), Integer("3") }));
          },
          "42000", "DuplicateInsertColumn", { "a" } },
        { "(a, A)",
          [&] {
              // Names that differ only in case are two columns, so a comparison that ignored case
              // would wrongly reject this row.
              AutoPtr<AETable> m = Table(Source("m", { "a", "A" }));
              AutoPtr<AEValueList> columns = Columns(*m, { 0, 1 });
              return Merge(std::move(m), AutoPtr<AESetClauseList>(new AESetClauseList()), std::move(columns),
                           List({ Integer("1"), Integer("2") }));
          },
          nullptr, nullptr, {} },
        { "INTEGER value for the VARCHAR column b, refused",
          [&] {
              AutoPtr<AETable> t = Table(T());
              AutoPtr<AEValueList> columns = Columns(*t, { 1 });
              // Built by hand because the value must refer to the merge's own source node, and the
              // Merge helper makes its u internally.
              RelationPtr source(Table(U()).Relinquish());
              // Bound while source still points to the node. The merge then takes the same node,
              // so the reference stays valid.
              ValuePtr value = Column(*source->GetAsNamedRelationalExpr(), 0);
              return AutoPtr<AEMerge>(new AEMerge(std::move(t), std::move(source), True(),
                                                  AutoPtr<AESetClauseList>(new AESetClauseList()), std::move(columns),
                                                  List({ value }), Conversions()));
          },
          "22018", "IncompatibleInsertType", { varchar, integer } },
        { "WHEN MATCHED only",
          [&] {
              AutoPtr<AETable> t3 = Table(T3());
              AutoPtr<AESetClauseList> set = SetList(*t3, { { 0, Integer("1") } });
              return Merge(std::move(t3), std::move(set), List({}), List({}));
          },
          nullptr, nullptr, {} },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        if (nullptr == row.m_sqlState)
        {
            AutoPtr<AEMerge> merge = row.m_build();
            EXPECT_EQ(AE_NT_STMT_MERGE, merge->GetNodeType());
        }
        else
        {
            ExpectEngineSqlError([&] { row.m_build(); }, row.m_sqlState, row.m_key, row.m_params);
        }
        // Both kinds of row must leave nothing behind, including the merges whose constructor
        // threw halfway through its checks.
        EXPECT_EQ(0, TestDataSourceTable::Live());
        EXPECT_EQ(0, LiveTestNodes());
    }
    // One question across all rows: the values given as literals are accepted without one, and the
    // single column value is asked about exactly once, so the constructor does not repeat its
    // validation.
    EXPECT_EQ((Questions{ { SQL_INTEGER, SQL_VARCHAR } }), m_engine.GetConversionQuestions());
}

// A merge has five fixed operands, and its insert column list becomes an additional child only
// when it is not empty.
TEST_F(AEDataChangeTest, MergeChildrenFollowItsInsertColumnList)
{
    // MERGE INTO t3 USING u ON TRUE WHEN MATCHED THEN UPDATE SET a = 1
    // WHEN NOT MATCHED THEN INSERT [(a, b, c)] VALUES (1, 2, 3).
    for (int listed = 0; listed < 2; ++listed)
    {
        SCOPED_TRACE(listed ? "with a column list" : "without a column list");
        AutoPtr<AETable> t3 = Table(T3());
        AutoPtr<AESetClauseList> set = SetList(*t3, { { 0, Integer("1") } });
        AutoPtr<AEValueList> columns = listed ? Columns(*t3, { 0, 1, 2 }) : List({});
        // Plain pointers kept for comparing identity once ownership has moved into the merge.
        AEValueList* columnList = columns.Get();
        AutoPtr<AEValueList> values = List({ Integer("1"), Integer("2"), Integer("3") });
        AEValueList* valueList = values.Get();
        AutoPtr<AEMerge> merge = Merge(std::move(t3), std::move(set), std::move(columns), std::move(values));
        EXPECT_TRUE(merge->HasWhenMatchedClause());
        EXPECT_TRUE(merge->HasWhenNotMatchedClause());
        // Target, source, condition, assignments and values make five. A list goes in before the
        // values, so the values are child 5 with a list and child 4 without one; code that walks
        // the children must not rely on a fixed index for them.
        ASSERT_EQ(listed ? 6u : 5u, merge->GetChildCount());
        EXPECT_EQ(merge->GetFirstOperand(), merge->GetChild(0));
        EXPECT_EQ(merge->GetFourthOperand(), merge->GetChild(3));
        // The cast gives both branches of the conditional one common type, AENode*, which
        // GetChild() returns as well.
        EXPECT_EQ(listed ? static_cast<AENode*>(columnList) : valueList, merge->GetChild(4));
        if (listed)
        {
            EXPECT_EQ(valueList, merge->GetChild(5));
            // The path names the class that rejects the index: AEMerge itself when it has a list
            // to count, its five-operand base otherwise.
            ExpectInvalidArgumentAt([&] { merge->GetChild(6); }, "AETree/Statement/AEMerge");
        }
        else
        {
            ExpectInvalidArgumentAt([&] { merge->GetChild(5); }, "Include/SQLEngine/AETree/AEQuinaryExprT");
        }
        // An empty list is still owned by the merge and has it as parent, even though it is not
        // counted as a child.
        EXPECT_EQ(merge.Get(), columnList->GetParent());
        EXPECT_EQ("AEMerge", U8(merge->GetLogString()));
        EXPECT_EQ(0, merge->GetExecutedSQLInfo().m_dynamicFunctionCode);
        EXPECT_TRUE(merge->GetExecutedSQLInfo().m_dynamicFunction.IsNull());
        EXPECT_EQ(merge.Get(), merge->GetAsMerge());

        // The list slot is either full or empty. Setting needs an empty slot and taking needs a
        // full one, so replacing a list means taking the old one first.
        ExpectInvalidOperationAt([&] { merge->SetInsertColumnList(List({})); }, "SetInsertColumnList",
                                 "AETree/Statement/AEMerge");
        AutoPtr<AEValueList> taken = merge->TakeInsertColumnList();
        EXPECT_EQ(columnList, taken.Get());
        ExpectInvalidOperationAt([&] { merge->TakeInsertColumnList(); }, "TakeInsertColumnList",
                                 "AETree/Statement/AEMerge");
        // Null is refused even while the slot is empty, as it is now. Having no columns is
        // expressed by an empty list.
        ExpectInvalidArgumentAt([&] { merge->SetInsertColumnList(AutoPtr<AEValueList>()); },
                                "AETree/Statement/AEMerge");
        // Put back before Validate() and Clone(), so both work on a complete merge.
        merge->SetInsertColumnList(std::move(taken));
        merge->Validate();

        // A copy's assignments and insert columns name its own target.
        AutoPtr<AEMerge> copy(merge->Clone());
        const AETable* target = copy->GetFirstOperand();
        EXPECT_NE(merge->GetFirstOperand(), target);
        // From the copy's assignment list to its first clause and on to the assigned column. That
        // column must be bound to the copied target; a reference to the original table would
        // dangle once the original merge was destroyed.
        const AENode* assigned = copy->GetFourthOperand()->GetChild(0)->GetChild(0);
        EXPECT_EQ(target, assigned->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
        if (listed)
        {
            // Entry 2 is c, the last of the three listed columns, so rebinding has to reach beyond
            // the first entry.
            EXPECT_EQ(target, copy->GetInsertColumnList()->GetValueExpr(2)->GetAsColumn()->GetNamedRelationalExpr());
        }
    }
    ExpectInvalidArgumentAt(
        [&] {
            // A null source is caught by the five-operand base, which holds the source.
            AEMerge merge(Table(T3()), RelationPtr(), True(), AutoPtr<AESetClauseList>(new AESetClauseList()), List({}),
                          List({}), Conversions());
        },
        "Include/SQLEngine/AETree/AEQuinaryExprT");
    ExpectInvalidArgumentAt(
        [&] {
            // The column list is not one of the base's five operands, so AEMerge has to check it
            // for null itself.
            AEMerge merge(Table(T3()), RelationPtr(Table(U()).Relinquish()), True(),
                          AutoPtr<AESetClauseList>(new AESetClauseList()), AutoPtr<AEValueList>(), List({}),
                          Conversions());
        },
        "AETree/Statement/AEMerge");
}

TEST_F(AEDataChangeTest, SetListsRefuseAColumnAssignedTwice)
{
    // UPDATE t3 SET a = 1, b = 2, a = 3, b = 4: the first repeated name.
    {
        AutoPtr<AETable> t3 = Table(T3());
        AutoPtr<AESetClauseList> list =
            SetList(*t3, { { 0, Integer("1") }, { 1, Integer("2") }, { 0, Integer("3") }, { 1, Integer("4") } });
        // Building the list went through, and Validate() is what finds the repeat. Both a and b
        // occur twice, but the third clause is reached before the fourth, so a is the one named.
        ExpectEngineSqlError([&] { list->Validate(); }, "42000", "DuplicatedUpdateColumnName", { "a" });
    }
    // UPDATE m SET a = 1, A = 2: names differing in case are two columns.
    {
        AutoPtr<AETable> m = Table(Source("m", { "a", "A" }));
        AutoPtr<AESetClauseList> list = SetList(*m, { { 0, Integer("1") }, { 1, Integer("2") } });
        list->Validate();
        // The copy is deep: new clauses with the new list as parent, and new values too, although
        // a clause holds its value through a shared pointer. Retyping a value in the copy
        // therefore cannot change the original.
        AutoPtr<AESetClauseList> copy(list->Clone());
        ASSERT_EQ(2u, copy->GetChildCount());
        for (vireo_uint32 i = 0; i < 2; ++i)
        {
            EXPECT_NE(list->GetChild(i), copy->GetChild(i));
            EXPECT_EQ(copy.Get(), copy->GetChild(i)->GetParent());
            EXPECT_NE(list->GetChild(i)->GetChild(1), copy->GetChild(i)->GetChild(1));
        }
        EXPECT_EQ("AESetClauseList", U8(list->GetLogString()));
        EXPECT_EQ("AESetClause", U8(list->GetChild(0)->GetLogString()));
        // A clause has exactly two children, the column and the value, so 2 is the first index out
        // of range. For the list it is out of range because there happen to be two clauses.
        ExpectInvalidArgumentAt([&] { list->GetChild(0)->GetChild(2); }, "Include/SQLEngine/AETree/AEBinaryExprT");
        ExpectInvalidArgumentAt([&] { list->GetChild(2); }, "Include/SQLEngine/AETree/AENodeListT");
    }
    AESetClauseList empty;
    // An empty list is treated as a programming error and raises an assertion, not an SQL error
    // for the user.
    ExpectAssertion([&] { empty.Validate(); }, "0 != GetChildCount()");
    AutoPtr<AETable> t3 = Table(T3());
    // A missing value is refused as soon as the clause is constructed, before it could enter a
    // list.
    ExpectInvalidArgumentAt([&] { SharedPtr<AESetClause> clause(new AESetClause(Ref(*t3, 0), ValuePtr())); },
                            "Include/SQLEngine/AETree/AEBinaryExprT");
}

TEST_F(AEDataChangeTest, SearchedStatementsHoldTableAssignmentsAndCondition)
{
    // DELETE FROM t3; UPDATE t3 SET a = 1; and the UPSERT twin.
    AutoPtr<AESearchedDelete> deletion(new AESearchedDelete(Table(T3()), True()));
    AutoPtr<AETable> updated = Table(T3());
    // The assignments are bound to the table that the update then takes over, so this list has to
    // exist before the move in the next statement.
    AutoPtr<AESetClauseList> updateList = SetList(*updated, { { 0, Integer("1") } });
    AutoPtr<AESearchedUpdate> update(new AESearchedUpdate(std::move(updated), std::move(updateList), True()));
    AutoPtr<AETable> upserted = Table(T3());
    AutoPtr<AESetClauseList> upsertList = SetList(*upserted, { { 0, Integer("1") } });
    AutoPtr<AESearchedUpsert> upsert(new AESearchedUpsert(std::move(upserted), std::move(upsertList), True()));
    const struct
    {
        AEStatement* m_statement;
        const char* m_log;
        AENodeType m_type;
        // UPDATE and UPSERT report the same code, 82, so only the text tells them apart.
        vireo_int16 m_code;
        const char* m_text;
        // The table is the first child and the condition the last. DELETE has just these two,
        // while the other statements have the assignment list between them.
        vireo_uint32 m_children;
        // The source path of the base class that is expected to reject an index past the end: two
        // operands for DELETE, three for the others.
        const char* m_shape;
    } rows[] = {
        { deletion.Get(), "AESearchedDelete", AE_NT_STMT_SEARCHEDDELETE, 19, "DELETE WHERE", 2,
          "Include/SQLEngine/AETree/AEBinaryExprT" },
        { update.Get(), "AESearchedUpdate", AE_NT_STMT_SEARCHEDUPDATE, 82, "UPDATE WHERE", 3,
          "Include/SQLEngine/AETree/AETernaryExprT" },
        { upsert.Get(), "AESearchedUpsert", AE_NT_STMT_SEARCHEDUPSERT, 82, "UPSERT", 3,
          "Include/SQLEngine/AETree/AETernaryExprT" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_log);
        EXPECT_EQ(row.m_log, U8(row.m_statement->GetLogString()));
        EXPECT_EQ(row.m_type, row.m_statement->GetNodeType());
        EXPECT_EQ(row.m_code, row.m_statement->GetExecutedSQLInfo().m_dynamicFunctionCode);
        EXPECT_EQ(row.m_text, U8(row.m_statement->GetExecutedSQLInfo().m_dynamicFunction));
        ASSERT_EQ(row.m_children, row.m_statement->GetChildCount());
        EXPECT_EQ(AE_NT_RX_TABLE, row.m_statement->GetChild(0)->GetNodeType());
        EXPECT_EQ(AE_NT_BX_BOOLEANTRUE, row.m_statement->GetChild(row.m_children - 1)->GetNodeType());
        // The child count is the first invalid index, for example 2 for DELETE and 3 for UPDATE.
        ExpectInvalidArgumentAt([&] { row.m_statement->GetChild(row.m_children); }, row.m_shape);
        row.m_statement->Validate();
    }
    EXPECT_EQ(deletion.Get(), deletion->GetAsSearchedDelete());
    EXPECT_EQ(update.Get(), update->GetAsSearchedUpdate());
    EXPECT_EQ(upsert.Get(), upsert->GetAsSearchedUpsert());

    // A missing operand: what was given is deleted.
    const auto nullList = [&](bool in_upsert) {
        if (in_upsert)
        {
            AESearchedUpsert statement(Table(T3()), AutoPtr<AESetClauseList>(), True());
        }
        else
        {
            AESearchedUpdate statement(Table(T3()), AutoPtr<AESetClauseList>(), True());
        }
    };
    // The base constructor throws while it already holds a table and a condition. That both are
    // released is confirmed by the live counts at the end.
    ExpectInvalidArgumentAt([&] { nullList(false); }, "Include/SQLEngine/AETree/AETernaryExprT");
    ExpectInvalidArgumentAt([&] { nullList(true); }, "Include/SQLEngine/AETree/AETernaryExprT");
    ExpectInvalidArgumentAt([&] { AESearchedDelete statement(Table(T3()), AutoPtr<AEBooleanExpr>()); },
                            "Include/SQLEngine/AETree/AEBinaryExprT");
    // The three statements own their tables and nodes, so they have to go before the counts can
    // reach zero.
    deletion.Reset(nullptr);
    update.Reset(nullptr);
    upsert.Reset(nullptr);
    EXPECT_EQ(0, TestDataSourceTable::Live());
    EXPECT_EQ(0, LiveTestNodes());
}

TEST_F(AEDataChangeTest, InsertStatementsShapes)
{
    // INSERT INTO t3 (c, a) SELECT a, a FROM u.
    AutoPtr<AETable> t3 = Table(T3());
    // Listed as (c, a), not in table order, which is valid because the values are matched with the
    // list.
    AutoPtr<AEValueList> columns = Columns(*t3, { 2, 0 });
    AEValueList* columnList = columns.Get();
    AutoPtr<AEInsert> insert = Insert(std::move(t3), std::move(columns), Select(Table(U()), { 0, 0 }));
    ASSERT_EQ(3u, insert->GetChildCount());
    // Target and source are children 0 and 1, and a column list that is not empty follows them as
    // child 2.
    EXPECT_EQ(columnList, insert->GetChild(2));
    EXPECT_EQ(insert.Get(), columnList->GetParent());
    ExpectInvalidArgumentAt([&] { insert->GetChild(3); }, "AETree/Statement/AEInsert");
    EXPECT_EQ("AEInsert", U8(insert->GetLogString()));
    EXPECT_EQ(50, insert->GetExecutedSQLInfo().m_dynamicFunctionCode);
    EXPECT_EQ("INSERT", U8(insert->GetExecutedSQLInfo().m_dynamicFunction));
    // As in the merge, a list can be set only after the previous one has been taken, can be taken
    // only once, and may be empty but not null.
    ExpectInvalidOperationAt([&] { insert->SetInsertColumns(List({})); }, "SetInsertColumns", "AETree/Statement/AEInsert");
    AutoPtr<AEValueList> taken = insert->TakeInsertColumns();
    ExpectInvalidOperationAt([&] { insert->TakeInsertColumns(); }, "TakeInsertColumns", "AETree/Statement/AEInsert");
    ExpectInvalidArgumentAt([&] { insert->SetInsertColumns(AutoPtr<AEValueList>()); }, "AETree/Statement/AEInsert");
    // An empty replacement removes the third child, and index 2 is then rejected by the
    // two-operand base instead of by AEInsert.
    insert->SetInsertColumns(List({}));
    ASSERT_EQ(2u, insert->GetChildCount());
    ExpectInvalidArgumentAt([&] { insert->GetChild(2); }, "Include/SQLEngine/AETree/AEBinaryExprT");
    ExpectInvalidArgumentAt([&] { Insert(AutoPtr<AETable>(), List({}), Select(Table(U()), { 0 })); },
                            "Include/SQLEngine/AETree/AEBinaryExprT");

    // INSERT INTO t3 DEFAULT VALUES: a copy without clone validation.
    AEInsertDefaults defaults(Table(T3()));
    ASSERT_EQ(1u, defaults.GetChildCount());
    EXPECT_EQ("AEInsertDefaults", U8(defaults.GetLogString()));
    EXPECT_EQ(50, defaults.GetExecutedSQLInfo().m_dynamicFunctionCode);
    AutoPtr<AEInsertDefaults> copy(defaults.Clone());
    EXPECT_EQ(AE_NT_STMT_INSERTDEFAULTS, copy->GetNodeType());
    // The table node is duplicated and belongs to the copy, while both nodes still stand for the
    // same data source table.
    EXPECT_NE(defaults.GetOperand(), copy->GetOperand());
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
    EXPECT_TRUE(defaults.GetOperand()->HasSameDataSourceTable(*copy->GetOperand()));
    // The inner parentheses are needed: without them the line would declare a function named none
    // and construct nothing.
    ExpectInvalidArgumentAt([&] { AEInsertDefaults none((AutoPtr<AETable>())); }, "Include/SQLEngine/AETree/AEUnaryExprT");
}

// A modified-rows node pairs a list of returned columns with the statement that changes the rows.
// Five kinds of statement are accepted; a merge and an unrelated row-count statement are refused.
TEST_F(AEDataChangeTest, ModifiedRowsWrapOnlyDataChangingStatements)
{
    // One descriptor for all the cases, so the target found through each wrapper can be compared
    // with it by pointer.
    DataSourceTablePtr t4 = Source("t4", { "a", "b", "c", "d" });
    // Asks for d, a and d again, which is neither table order nor free of repeats, so sorting or
    // merging the columns would show up in the indices.
    const auto returned = [&](AENamedRelationalExpr& in_target) { return Columns(in_target, { 3, 0, 3 }); };
    const struct
    {
        const char* m_case;
        std::function<AutoPtr<AEModifiedRows>()> m_build;
    } accepted[] = {
        { "INSERT",
          [&] {
              AutoPtr<AETable> target = Table(t4);
              // The returned columns are bound to the statement's own target node, so they must be
              // made before the target moves into the statement. The other accepted cases follow
              // the same order.
              AutoPtr<AEValueList> list = returned(*target);
              return AutoPtr<AEModifiedRows>(new AEModifiedRows(
                  std::move(list),
                  AutoPtr<AERowCountStatement>(Insert(std::move(target), List({}),
                                                      Select(Table(Source("s", { "a", "b", "c", "d" })), { 0, 1, 2, 3 }))
                                                   .Relinquish())));
          } },
        { "INSERT DEFAULT VALUES",
          [&] {
              AutoPtr<AETable> target = Table(t4);
              AutoPtr<AEValueList> list = returned(*target);
              return AutoPtr<AEModifiedRows>(
                  new AEModifiedRows(std::move(list), AutoPtr<AERowCountStatement>(new AEInsertDefaults(std::move(target)))));
          } },
        { "DELETE",
          [&] {
              AutoPtr<AETable> target = Table(t4);
              AutoPtr<AEValueList> list = returned(*target);
              return AutoPtr<AEModifiedRows>(new AEModifiedRows(
                  std::move(list), AutoPtr<AERowCountStatement>(new AESearchedDelete(std::move(target), True()))));
          } },
        { "UPDATE",
          [&] {
              AutoPtr<AETable> target = Table(t4);
              AutoPtr<AEValueList> list = returned(*target);
              AutoPtr<AESetClauseList> set = SetList(*target, { { 1, Integer("1") } });
              return AutoPtr<AEModifiedRows>(new AEModifiedRows(
                  std::move(list),
                  AutoPtr<AERowCountStatement>(new AESearchedUpdate(std::move(target), std::move(set), True()))));
          } },
        { "UPSERT",
          [&] {
              AutoPtr<AETable> target = Table(t4);
              AutoPtr<AEValueList> list = returned(*target);
              AutoPtr<AESetClauseList> set = SetList(*target, { { 1, Integer("1") } });
              return AutoPtr<AEModifiedRows>(new AEModifiedRows(
                  std::move(list),
                  AutoPtr<AERowCountStatement>(new AESearchedUpsert(std::move(target), std::move(set), True()))));
          } },
    };
    for (const auto& row : accepted)
    {
        SCOPED_TRACE(row.m_case);
        AutoPtr<AEModifiedRows> rows = row.m_build();
        // The wrapper finds the table through whichever statement it holds, although these differ
        // in class and in number of operands.
        EXPECT_EQ(t4.Get(), rows->GetTargetTable().Get());
        // Turns the references back into column numbers, one for each entry, with order and
        // repeats kept.
        EXPECT_EQ((std::vector<vireo_uint16>{ 3, 0, 3 }), AEModifiedRows::ColumnsToIndices(*rows->GetLeftOperand()));
        EXPECT_EQ(AE_NT_STMT_MODIFIEDROWS, rows->GetNodeType());
        EXPECT_EQ("AEModifiedRows", U8(rows->GetLogString()));
        // The wrapper reports no function of its own and does not pass on the code of the
        // statement inside, such as 50 for an insert.
        EXPECT_EQ(0, rows->GetExecutedSQLInfo().m_dynamicFunctionCode);
        EXPECT_TRUE(rows->GetExecutedSQLInfo().m_dynamicFunction.IsNull());
        EXPECT_EQ(rows->GetLeftOperand(), rows->GetChild(0));
        EXPECT_EQ(rows->GetRightOperand(), rows->GetChild(1));
        ExpectInvalidArgumentAt([&] { rows->GetChild(2); }, "Include/SQLEngine/AETree/AEBinaryExprT");
        EXPECT_EQ(rows.Get(), rows->GetAsModifiedRows());
    }
    const std::function<AutoPtr<AERowCountStatement>()> refused[] = {
        [&] {
            AutoPtr<AETable> target = Table(t4);
            AutoPtr<AESetClauseList> set = SetList(*target, { { 1, Integer("1") } });
            // Valid as a merge, since it has an update branch, so the refusal below is due to its
            // kind and not to its content.
            return AutoPtr<AERowCountStatement>(new AEMerge(std::move(target), RelationPtr(Table(U()).Relinquish()), True(),
                                                            std::move(set), List({}), List({}), Conversions()));
        },
        [] { return AutoPtr<AERowCountStatement>(new TestRowCountStatement()); },
    };
    for (const auto& statement : refused)
    {
        AutoPtr<AETable> other = Table(t4);
        ExpectInvalidArgumentAt([&] { AEModifiedRows rows(returned(*other), statement()); },
                                "AETree/Statement/AEModifiedRows");
        // The refused wrapper must leave the table untouched: no column may have been recorded as
        // referenced, even though the list passed in named two different ones.
        EXPECT_TRUE(other->GetReferencedColumns().empty());
    }
    AEValueList empty;
    // At least one returned column is required, and the count must stay below VIREO_UINT16_MAX. An
    // empty list breaks the first half of the condition.
    ExpectAssertion([&] { AEModifiedRows::ColumnsToIndices(empty); }, "numColumns && (numColumns < VIREO_UINT16_MAX)");
}

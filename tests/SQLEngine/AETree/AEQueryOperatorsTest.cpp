/*
 * Builds small relational trees over fixture tables and checks how joins, set operations,
 * aggregates, projections, DISTINCT and selections answer for columns, children, copies and bad
 * arguments. A test usually keeps raw pointers to its tables, hands ownership to the operator node
 * under test, and then uses those pointers to see what the node did to its operands. Column marks
 * are read back from the table's data source, so a test can tell which operand a call reached and
 * under which column number. Refusals are checked by kind, and many of them also by the source
 * path or message key they report. Several tests finish by taking an operand out, because a node
 * emptied that way must refuse further questions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestCoercionHandler.h"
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

namespace
{
    class AEQueryOperatorsTest : public AERelationalFixture
    {
    protected:
        // Values are shared, not owned by one list, so a test can put the same node into several
        // lists or into many positions of one list.
        typedef SharedPtr<AEValueExpr> ValuePtr;

        // Gives a new list that the caller owns and normally moves into one node. An empty vector
        // gives an empty list, which is not the same as a null one: AggregateShape depends on that
        // difference.
        static AutoPtr<AEValueList> List(const std::vector<ValuePtr>& in_values)
        {
            AutoPtr<AEValueList> list(new AEValueList());
            for (const ValuePtr& value : in_values)
            {
                list->AddNode(value);
            }
            return list;
        }

        // Makes a new literal on each call, so two sides of a comparison built from the same text
        // are still separate nodes.
        static ValuePtr Integer(const char* in_text)
        {
            return ValuePtr(new AELiteral(PS_LITERAL_USINT, W(in_text), false, true));
        }

        // Takes over the operand and both lists, either of which may be null. It is not static
        // because it passes the fixture's m_scope, without which the AEAggregate constructor
        // asserts.
        AutoPtr<AEAggregate> Aggregate(RelationPtr in_operand, AutoPtr<AEValueList> in_grouping,
                                       AutoPtr<AEValueList> in_aggregation,
                                       const AEAggregate::OrdinalReferenceMap& in_map = {})
        {
            return AutoPtr<AEAggregate>(
                new AEAggregate(std::move(in_operand), std::move(in_grouping), in_map, std::move(in_aggregation), m_scope));
        }

        // SELECT <literal> without FROM: no column reference anywhere.
        static RelationPtr LiteralQuery(const char* in_text)
        {
            // Each call builds a separate tree, so when two of these compare as equivalent it is
            // by structure and not by shared nodes.
            return RelationPtr(new AEProject(RelationPtr(new AEDummyTable()), List({ Integer(in_text) })));
        }

        // 1 = 1: a condition without column references.
        AutoPtr<AEBooleanExpr> OneIsOne()
        {
            // Needs the engine's context for the comparison, so unlike True() it cannot be static.
            return AutoPtr<AEBooleanExpr>(
                new AEComparison(&m_engine.GetContext(), SE_COMP_EQ, List({ Integer("1") }), List({ Integer("1") })));
        }

        static AutoPtr<AEBooleanExpr> True()
        {
            return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
        }

        // Returns the marks in the order they arrived, each as column number and flag. The cast is
        // unchecked, so the table must stand on a TestDataSourceTable. The result refers into that
        // data source and is valid only as long as it lives.
        static const std::vector<std::pair<vireo_uint16, bool>>& Marks(AETable& in_table)
        {
            return static_cast<TestDataSourceTable*>(in_table.GetTable().Get())->m_dataNeeded;
        }
    };

    // Sets only the column part; whatever else the name holds keeps its default, so a lookup has
    // no table to narrow it.
    AEQColumnName Unqualified(const char* in_column)
    {
        AEQColumnName name;
        name.m_column = EngineTestHelpers::W(in_column);
        return name;
    }

    AEQColumnName Qualified(const char* in_table, const char* in_column)
    {
        AEQColumnName name = Unqualified(in_column);
        name.m_table = EngineTestHelpers::W(in_table);
        return name;
    }
}

TEST_F(AEQueryOperatorsTest, JoinsOfAXYIdAndBIdZ)
{
    AutoPtr<AETable> a = Table(Source("a", { "x", "y", "id" }));
    AutoPtr<AETable> b = Table(Source("b", { "id", "z" }));
    // Both pointers must be read before Relinquish below empties the AutoPtrs. The join then owns
    // the tables and keeps the pointers valid.
    AETable* left = a.Get();
    AETable* right = b.Get();
    AEJoin join(AE_INNER_JOIN, RelationPtr(a.Relinquish()), RelationPtr(b.Relinquish()));

    // Columns: the left operand's, then the right's.
    ASSERT_EQ(5, join.GetColumnCount());
    // The right operand's numbers start after the left's three columns: join column 3 is 3 - 3 = 0
    // in b.
    EXPECT_EQ(right->GetColumn(0), join.GetColumn(3));
    EXPECT_EQ(left->GetColumn(2), join.GetColumn(2));
    ExpectInvalidArgumentAt([&] { join.GetColumn(5); }, "AETree/Relational/AEJoin");
    // Marks are renumbered in the same way. Join column 4 reaches b as 4 - 3 = 1, while column 2
    // reaches a unchanged. Each table must get exactly one mark, and a false flag is passed on
    // too, not dropped.
    join.SetDataNeeded(4, true);
    join.SetDataNeeded(2, false);
    EXPECT_EQ((std::vector<std::pair<vireo_uint16, bool>>{ { 1, true } }), Marks(*right));
    EXPECT_EQ((std::vector<std::pair<vireo_uint16, bool>>{ { 2, false } }), Marks(*left));

    // Names: a name both operands know is ambiguous; qualifiers decide.
    AEColumnInfo info;
    // Both tables have an id, so the bare name raises an error instead of picking the left one.
    ExpectEngineSqlError([&] { join.FindQColumn(Unqualified("id"), false, false, info); }, "42000",
                         "NonUniqueColRef", { "id" });
    // The expected number counts within the table that was found, not within the join: b.id is
    // column 3 of the join but 0 here.
    const struct
    {
        AEQColumnName m_name;
        AETable* m_relation;
        vireo_uint16 m_column;
    } rows[] = {
        { Qualified("a", "id"), left, 2 },
        { Qualified("b", "id"), right, 0 },
        { Unqualified("z"), right, 1 },
        { Unqualified("x"), left, 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(U8(row.m_name.m_table) + "." + U8(row.m_name.m_column));
        // A new result object for each row, so a lookup that fills in nothing cannot pass on the
        // values of the row before.
        AEColumnInfo found;
        ASSERT_TRUE(join.FindQColumn(row.m_name, false, false, found));
        EXPECT_EQ(row.m_relation, found.GetNamedRelationalExpr());
        EXPECT_EQ(row.m_column, found.GetColumnNumberInNamedRelationalExpr());
    }
    // A name that neither side knows is an ordinary false, whereas an empty column name is a
    // caller's mistake and throws.
    EXPECT_FALSE(join.FindQColumn(Unqualified("w"), false, false, info));
    ExpectInvalidArgumentAt([&] { join.FindQColumn(Qualified("a", ""), false, false, info); },
                            "AETree/Relational/AEJoin");
    EXPECT_EQ("AEJoin: AE_INNER_JOIN", U8(join.GetLogString()));
    // This join was built without a condition. Its slot still counts as a child and reads as null,
    // so callers that walk the children must expect null at index 2. Validate, Clone and
    // TakeJoinCond refuse such a join, each with a different kind of error.
    EXPECT_EQ(3u, join.GetChildCount());
    EXPECT_EQ(nullptr, join.GetChild(2));
    ExpectInvalidArgumentAt([&] { join.GetChild(3); }, "AETree/Relational/AEJoin");
    ExpectInvalidAetAt([&] { join.Validate(); }, "AETree/Relational/AEJoin");
    ExpectAssertion([&] { delete join.Clone(); }, "!in_other.m_joinCond.IsNull()");
    ExpectInvalidOperationAt([&] { join.TakeJoinCond(); }, "TakeJoinCond", "AETree/Relational/AEJoin");

    // The cross join answers the same questions the same way.
    AECrossJoin cross(RelationPtr(Table(Source("a", { "x", "id" })).Relinquish()),
                      RelationPtr(Table(Source("b", { "id" })).Relinquish()));
    EXPECT_EQ(3, cross.GetColumnCount());
    // The columns are declared as id, so a clash on ID shows that names match without regard to
    // case. The error repeats the spelling that was asked for.
    ExpectEngineSqlError([&] { cross.FindQColumn(Unqualified("ID"), false, false, info); }, "42000",
                         "NonUniqueColRef", { "ID" });
    ExpectInvalidArgumentAt([&] { cross.GetColumn(3); }, "AETree/Relational/AECrossJoin");
    RelationPtr taken = cross.TakeRightOperand();
    // With one operand gone the columns can no longer be counted, but the log string does not
    // depend on the operands and still works.
    ExpectInvalidAetAt([&] { cross.GetColumnCount(); }, "AETree/Relational/AECrossJoin");
    EXPECT_EQ("AECrossJoin", U8(cross.GetLogString()));
}

// A join marks one side for caching: the left for a right outer join, the right for the other
// kinds listed here.
TEST_F(AEQueryOperatorsTest, JoinsCacheTheOperandTheyReadRepeatedly)
{
    const struct
    {
        const char* m_case;
        int m_joinType; // -1 for the cross join
        bool m_leftCached;
    } rows[] = {
        { "inner", AE_INNER_JOIN, false },
        { "left outer", AE_LEFT_OUTER_JOIN, false },
        { "right outer", AE_RIGHT_OUTER_JOIN, true },
        { "full outer", AE_FULL_OUTER_JOIN, false },
        { "cross", -1, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        // The right operand is itself a join, so caching reaches its tables.
        AutoPtr<AETable> a = Table(Source("a", { "x" }));
        AutoPtr<AETable> b = Table(Source("b", { "y" }));
        AutoPtr<AETable> c = Table(Source("c", { "z" }));
        // Taken before the tables move into the two joins, in the order a, b, c that the checks
        // below rely on.
        AETable* tables[] = { a.Get(), b.Get(), c.Get() };
        RelationPtr right(new AECrossJoin(RelationPtr(b.Relinquish()), RelationPtr(c.Relinquish())));
        // The two branches create unrelated pointer types, so one is cast to the common base to
        // give the conditional expression a single type.
        AutoPtr<AEBinaryRelationalExpr> join(
            (0 > row.m_joinType)
                ? static_cast<AEBinaryRelationalExpr*>(new AECrossJoin(RelationPtr(a.Relinquish()), std::move(right)))
                : new AEJoin(static_cast<AEJoinType>(row.m_joinType), RelationPtr(a.Relinquish()), std::move(right)));
        // Called on the outer join only. For an inner join a stays uncached while b and c, one
        // level further down, both become cacheable; for a right outer join it is the reverse. The
        // join itself does not become cacheable in either case.
        join->EvaluateUseCaching();
        EXPECT_EQ(row.m_leftCached, tables[0]->CanUseCache());
        EXPECT_EQ(!row.m_leftCached, tables[1]->CanUseCache());
        EXPECT_EQ(!row.m_leftCached, tables[2]->CanUseCache());
        EXPECT_FALSE(join->CanUseCache());
    }
    // The type is checked in the constructor, so a number cast to the enumeration does not get
    // through as a join.
    ExpectInvalidArgumentAt(
        [&] {
            AEJoin bad(static_cast<AEJoinType>(4), RelationPtr(Table(Source("a", { "x" })).Relinquish()),
                       RelationPtr(Table(Source("b", { "y" })).Relinquish()));
        },
        "AETree/Relational/AEJoin");
    // The null operand is caught in the shared binary base, so the reported path is that
    // template's and not the cross join's.
    ExpectInvalidArgumentAt([&] { AECrossJoin bad(RelationPtr(Table(Source("a", { "x" })).Relinquish()), RelationPtr()); },
                            "Include/SQLEngine/AETree/AEBinaryExprT");
}

TEST_F(AEQueryOperatorsTest, SetOperationMetadataMergesBothColumns)
{
    // Must come before the handler is fetched, since the references below are kept for the whole
    // test.
    m_engine.UseTestCoercionHandler();
    ICoercionHandler& handler = *m_engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler();
    TestCoercionHandler& recording = *m_engine.GetTestCoercionHandler();
    using namespace Vireo::RUR;
    // Each row gives an attribute for the left column, for the right column and for the merged
    // result. The more restrictive or less certain side wins: no-nulls with nullable gives
    // nullable, searchable with basic gives basic, and write with read-only gives read-only. The
    // order of the sides does not matter, as the rows put the deciding value now left, now right.
    const struct
    {
        const char* m_case;
        AELookupTableCode m_code;
        vireo_int16 m_leftType, m_rightType;
        RURNullable m_leftNullable, m_rightNullable, m_nullable;
        RURSearchable m_leftSearchable, m_rightSearchable, m_searchable;
        RURUpdatable m_leftUpdatable, m_rightUpdatable, m_updatable;
        vireo_int16 m_handlerType; // 0: the handler gives none
    } rows[] = {
        { "union of integers", AE_LTC_UNION, SQL_INTEGER, SQL_INTEGER, RUR_NO_NULLS, RUR_NULLABLE, RUR_NULLABLE,
          RUR_PRED_SEARCHABLE, RUR_PRED_BASIC, RUR_PRED_BASIC, RUR_WRITE, RUR_READ_ONLY, RUR_READ_ONLY, 0 },
        { "except of integer and double", AE_LTC_EXCEPT, SQL_INTEGER, SQL_DOUBLE, RUR_NULLABLE_UNKNOWN, RUR_NO_NULLS,
          RUR_NULLABLE_UNKNOWN, RUR_PRED_CHAR, RUR_PRED_SEARCHABLE, RUR_PRED_CHAR, RUR_WRITE, RUR_READWRITE_UNKNOWN,
          RUR_READWRITE_UNKNOWN, 0 },
        { "intersect of small and big integers", AE_LTC_INTERSECT, SQL_SMALLINT, SQL_BIGINT, RUR_NO_NULLS,
          RUR_NO_NULLS, RUR_NO_NULLS, RUR_PRED_NONE, RUR_PRED_SEARCHABLE, RUR_PRED_NONE, RUR_WRITE, RUR_WRITE,
          RUR_WRITE, 0 },
        { "union of date and integer", AE_LTC_UNION, SQL_TYPE_DATE, SQL_INTEGER, RUR_NULLABLE, RUR_NULLABLE,
          RUR_NULLABLE, RUR_PRED_BASIC, RUR_PRED_BASIC, RUR_PRED_BASIC, RUR_WRITE, RUR_WRITE, RUR_WRITE, 0 },
        { "except of date and integer", AE_LTC_EXCEPT, SQL_TYPE_DATE, SQL_INTEGER, RUR_NULLABLE, RUR_NULLABLE,
          RUR_NULLABLE, RUR_PRED_BASIC, RUR_PRED_BASIC, RUR_PRED_BASIC, RUR_WRITE, RUR_WRITE, RUR_WRITE, 0 },
        { "intersect of date and integer", AE_LTC_INTERSECT, SQL_TYPE_DATE, SQL_INTEGER, RUR_NULLABLE,
          RUR_NULLABLE, RUR_NULLABLE, RUR_PRED_BASIC, RUR_PRED_BASIC, RUR_PRED_BASIC, RUR_WRITE, RUR_WRITE,
          RUR_WRITE, 0 },
        { "the handler's type wins", AE_LTC_UNION, SQL_TYPE_DATE, SQL_INTEGER, RUR_NULLABLE, RUR_NULLABLE,
          RUR_NULLABLE, RUR_PRED_BASIC, RUR_PRED_BASIC, RUR_PRED_BASIC, RUR_WRITE, RUR_WRITE, RUR_WRITE,
          SQL_VARCHAR },
    };
    // For each operation, the key under which the test handler looks up a type to give, and the
    // error expected when no common type exists.
    const std::map<AELookupTableCode, std::pair<const char*, const char*>> kinds = {
        { AE_LTC_UNION, { "CoerceUnionType", "IncompatibleUnionColumnTypes" } },
        { AE_LTC_EXCEPT, { "CoerceExceptType", "IncompatibleExceptColumnTypes" } },
        { AE_LTC_INTERSECT, { "CoerceIntersectType", "IncompatibleIntersectColumnTypes" } },
    };
    // Counts the rows that took the error path. Without it the test would still pass if the lookup
    // stopped refusing anything, because the expectation comes from that same lookup.
    int refused = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        // The names matter later: the error must cite t.a and u.b, and the merged column must
        // carry the left one's name.
        TestColumnSpec left = TypedColumn("a", row.m_leftType);
        left.m_nullable = row.m_leftNullable;
        left.m_searchable = row.m_leftSearchable;
        left.m_updatable = row.m_leftUpdatable;
        TestColumnSpec right = TypedColumn("b", row.m_rightType);
        right.m_nullable = row.m_rightNullable;
        right.m_searchable = row.m_rightSearchable;
        right.m_updatable = row.m_rightUpdatable;
        RelationPtr t(Table(MakeDataSourceTable("t", { left })).Relinquish());
        // The extra column c makes the operands differ in width, one column against two, so the
        // count check below can tell which side decides.
        RelationPtr u(Table(MakeDataSourceTable("u", { right, TypedColumn("c", SQL_INTEGER) })).Relinquish());
        // The handler is shared by all rows, so a type set for one row would otherwise still apply
        // to the next.
        recording.m_types.clear();
        if (0 != row.m_handlerType)
        {
            recording.m_types[kinds.at(row.m_code).first] = row.m_handlerType;
        }
        // Has to run before build, which moves t and u away and leaves them null. A null result
        // means the lookup knows no common type. The expected type comes from the engine's own
        // lookup, so what is tested is that the nodes follow it, not the lookup's contents.
        AEMetadataUtils::TypePtr oracle = AEMetadataUtils::CoerceTypeMetadataSetOp(
            *t->GetColumn(0)->GetMetadata(), *u->GetColumn(0)->GetMetadata(), row.m_code);
        // Usable once per row, since it moves both operands into the node. The explicit return
        // type is needed because the branches return pointers to different classes.
        auto build = [&]() -> AESetOperation* {
            switch (row.m_code)
            {
                case AE_LTC_UNION:
                    return new AEUnion(&handler, std::move(t), std::move(u), false);
                case AE_LTC_EXCEPT:
                    return new AEExcept(&handler, std::move(t), std::move(u), false);
                default:
                    return new AEIntersect(handler, std::move(t), std::move(u), false);
            }
        };
        // An error is due only if neither source offers a type. Date with integer is refused in
        // three rows, but the last row has the same types and succeeds because the handler gives
        // SQL_VARCHAR.
        if ((0 == row.m_handlerType) && oracle.IsNull())
        {
            ++refused;
            // The delete only matters if no error is raised; it keeps the node from leaking in
            // that case.
            ExpectEngineSqlError([&] { delete build(); }, "42000", kinds.at(row.m_code).second, { "t.a", "u.b" });
            // The operands had already been moved into the failed construction, so they must be
            // destroyed along with it. Nodes of earlier rows are gone by now, which is why the
            // count can be compared with zero.
            EXPECT_EQ(0, TestDataSourceTable::Live());
            continue;
        }
        AutoPtr<AESetOperation> node(build());
        // The left operand decides the count.
        ASSERT_EQ(1, node->GetColumnCount());
        Vireo::RUR::IColumn* column = node->GetColumn(0);
        // A type from the handler takes precedence over the lookup, even where the lookup has
        // none.
        EXPECT_EQ((0 != row.m_handlerType) ? row.m_handlerType : oracle->GetSqlType(), column->GetMetadata()->GetSqlType());
        EXPECT_EQ("a", NameOf(*column));
        vireo_wstring table;
        column->GetTableName(table);
        // Name and table come from the left column alone; nothing of u.b shows in the result.
        EXPECT_EQ("t", U8(table));
        EXPECT_EQ(row.m_nullable, column->IsNullable());
        EXPECT_EQ(row.m_searchable, column->GetSearchable());
        EXPECT_EQ(row.m_updatable, column->GetUpdatable());
        // Column 1 exists in the right operand but not in the result, so asking for it is out of
        // range.
        ExpectInvalidArgumentAt([&] { node->GetColumn(1); },
                                (AE_LTC_UNION == row.m_code)    ? "AETree/Relational/AEUnion"
                                : (AE_LTC_EXCEPT == row.m_code) ? "AETree/Relational/AEExcept"
                                                                : "AETree/Relational/AEIntersect");

        // A clone computes its own columns from its own operands.
        AutoPtr<AERelationalExpr> clone(static_cast<AERelationalExpr*>(node->Clone()));
        // The copy must not hand out the original's column object, which would dangle once the
        // original is destroyed.
        EXPECT_NE(column, clone->GetColumn(0));
        EXPECT_EQ(column->GetMetadata()->GetSqlType(), clone->GetColumn(0)->GetMetadata()->GetSqlType());
        EXPECT_EQ(node.Get(), clone->GetOrigin());
    }
    // The three are date with integer under union, except and intersect.
    EXPECT_EQ(3, refused);
}

TEST_F(AEQueryOperatorsTest, SetOperationsRouteMarksAndCompareTheAllOption)
{
    m_engine.UseTestCoercionHandler();
    ICoercionHandler* handler = m_engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler();
    AutoPtr<AETable> t = Table(Source("t", { "a", "b" }));
    AutoPtr<AETable> u = Table(Source("u", { "c", "d" }));
    AETable* left = t.Get();
    AETable* right = u.Get();
    AEUnion unionAll(handler, RelationPtr(t.Relinquish()), RelationPtr(u.Relinquish()), true);
    // Columns of a set operation pair up by position, so the same number goes to both sides
    // without the shift a join applies.
    unionAll.SetDataNeeded(1, true);
    EXPECT_EQ((std::vector<std::pair<vireo_uint16, bool>>{ { 1, true } }), Marks(*left));
    EXPECT_EQ((std::vector<std::pair<vireo_uint16, bool>>{ { 1, true } }), Marks(*right));
    EXPECT_EQ("AEUnion", U8(unionAll.GetLogString()));
    EXPECT_TRUE(unionAll.IsAllOptPresent());
    AEColumnInfo info;
    // Set operations do not resolve names; the refusal comes from the base class, as the reported
    // path shows.
    ExpectInvalidOperationAt([&] { unionAll.FindQColumn(Unqualified("a"), false, false, info); }, "FindQColumn",
                             "AETree/Relational/AERelationalExpr");
    EXPECT_EQ(&unionAll, unionAll.GetAsBinaryRelationalExpr());
    // The index collection is present but empty, so it can be asked for its count without a null
    // check.
    EXPECT_EQ(0u, unionAll.GetIndexes()->GetIndexCount());

    // SELECT 1 FROM ... UNION SELECT 2 ... and its UNION ALL twin differ.
    AEUnion plain(handler, LiteralQuery("1"), LiteralQuery("2"), false);
    AEUnion plainAgain(handler, LiteralQuery("1"), LiteralQuery("2"), false);
    AEUnion all(handler, LiteralQuery("1"), LiteralQuery("2"), true);
    // The two unions share no nodes, so this compares structure.
    EXPECT_TRUE(plain.IsEquivalent(&plainAgain));
    EXPECT_FALSE(plain.IsEquivalent(&all));
    // Changing this one flag is enough to make the trees equal, so it was the only difference
    // found before.
    all.SetAllOptPresent(false);
    EXPECT_TRUE(plain.IsEquivalent(&all));

    // An EXCEPT without handler answers from its left operand and cannot be
    // copied; a UNION needs its handler.
    AEExcept bare(LiteralQuery("1"), LiteralQuery("2"), false);
    EXPECT_EQ(1, bare.GetColumnCount());
    // This is the left operand's own column object and not a merged one, so the right side has no
    // influence on it.
    EXPECT_EQ(bare.GetLeftOperand()->GetColumn(0), bare.GetColumn(0));
    ExpectAssertion([&] { delete bare.Clone(); }, "m_coercionHandler");
    ExpectAssertion([&] { AEUnion none(nullptr, LiteralQuery("1"), LiteralQuery("2"), false); }, "m_coercionHandler");
}

TEST_F(AEQueryOperatorsTest, AggregateShape)
{
    AutoPtr<AETable> owned = Table(Source("s", { "g", "v" }));
    AETable* table = owned.Get();
    // Refers to the table held by owned, which outlives the loop; the aggregates get separate
    // tables of the same shape. Making a second shared pointer from a raw one requires the count
    // to be kept in the object itself.
    ValuePtr g(Ref(*table, 0).Get());
    // Without, with an empty and with a grouping list.
    const struct
    {
        const char* m_case;
        bool m_hasList;
        size_t m_length;
    } rows[] = { { "none", false, 0 }, { "empty", true, 0 }, { "g", true, 1 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        AutoPtr<AEValueList> grouping(row.m_hasList ? new AEValueList() : nullptr);
        if (0 != row.m_length)
        {
            grouping->AddNode(g);
        }
        // Noted before the list is moved, to check that the node keeps this very object. It is
        // null in the first row.
        AEValueList* groupingList = grouping.Get();
        AutoPtr<AEAggregate> aggregate =
            Aggregate(RelationPtr(Table(Source("s", { "g", "v" })).Relinquish()), std::move(grouping),
                      List({ g, ValuePtr(new TestValue("COUNT(*)", AE_NT_VX_COUNTSTAR)) }), { { 0, 1 } });
        // A null list and an empty one stay distinguishable here, but both count as no grouping:
        // HasGroupingList is false and there are two children, not three.
        EXPECT_EQ(groupingList, aggregate->GetGroupingList());
        EXPECT_EQ(0 != row.m_length, aggregate->HasGroupingList());
        EXPECT_EQ((0 != row.m_length) ? 3u : 2u, aggregate->GetChildCount());
        EXPECT_EQ(aggregate->GetAggregationList(), aggregate->GetChild(1));
        if (0 != row.m_length)
        {
            EXPECT_EQ(groupingList, aggregate->GetChild(2));
            EXPECT_EQ(aggregate.Get(), groupingList->GetParent());
        }
        else
        {
            // Even an empty list that is present is not reachable as a child, so index 2 is valid
            // only when there is something to group by.
            ExpectInvalidArgumentAt([&] { aggregate->GetChild(2); }, "AETree/Relational/AEAggregate");
        }
        ExpectInvalidArgumentAt([&] { aggregate->GetChild(3); }, "AETree/Relational/AEAggregate");
        std::vector<AENode*> dependencies;
        // The grouping list is left out of the dependencies, even in the row where it is a child.
        aggregate->GetDirectDependencies(dependencies);
        EXPECT_EQ((std::vector<AENode*>{ aggregate->GetOperand(), aggregate->GetAggregationList() }), dependencies);
        EXPECT_EQ(2, aggregate->GetColumnCount());
        ExpectInvalidArgumentAt([&] { aggregate->GetColumn(2); }, "AETree/Relational/AEAggregate");

        // A copy shares the scope and copies the lists and the map.
        AutoPtr<AEAggregate> copy(aggregate->Clone());
        EXPECT_EQ(aggregate->GetQueryScope().Get(), copy->GetQueryScope().Get());
        EXPECT_NE(aggregate->GetAggregationList(), copy->GetAggregationList());
        // Copying must not turn an empty list into a missing one, or the other way round.
        EXPECT_EQ(row.m_hasList, nullptr != copy->GetGroupingList());
        EXPECT_EQ((AEAggregate::OrdinalReferenceMap{ { 0, 1 } }), copy->GetGroupingListOrdinalReferenceMap());
        EXPECT_EQ("AEAggregate", U8(copy->GetLogString()));
    }
    // A missing scope trips an assertion, whereas the missing aggregation list below is reported
    // as an invalid argument.
    ExpectAssertion([&] { AEAggregate none(RelationPtr(new AEDummyTable()), AutoPtr<AEValueList>(), {},
                                           List({ Integer("1") }), SharedPtr<AEQueryScope>()); },
                    "!m_queryScope.IsNull()");
    ExpectInvalidArgumentAt([&] { Aggregate(RelationPtr(new AEDummyTable()), AutoPtr<AEValueList>(), AutoPtr<AEValueList>()); },
                            "AETree/Relational/AEAggregate");
}

TEST_F(AEQueryOperatorsTest, AParameterCannotBeAnAggregationEntry)
{
    // Held here as well, so the parameter survives the failed construction and can be used again
    // below.
    SharedPtr<AEParameter> parameter(new AEParameter(1, false, &m_engine.GetContext()));
    // The parameter is the second entry, after a valid literal, so checking only the first would
    // miss it. The message names GROUP BY although no grouping list is passed.
    ExpectEngineSqlError(
        [&] {
            Aggregate(RelationPtr(Table(Source("t", { "a" })).Relinquish()), AutoPtr<AEValueList>(),
                      List({ Integer("1"), ValuePtr(parameter.Get()) }));
        },
        "42000", "DynParamNotAllowed", { "GROUP BY" });
    // Nothing of what the failed construction took survives.
    EXPECT_EQ(0, TestDataSourceTable::Live());
    // ? + 1: the parameter takes its type from its neighbour.
    ValuePtr sum(new TestValue("?+1", AE_NT_VX_ADD, { ValuePtr(parameter.Get()), Integer("1") }));
    // The refusal concerns an entry that is itself a parameter. One level down, inside the sum,
    // the same parameter is accepted, and the resulting aggregate can be copied.
    AutoPtr<AEAggregate> aggregate =
        Aggregate(RelationPtr(Table(Source("t", { "a" })).Relinquish()), AutoPtr<AEValueList>(), List({ sum }));
    AutoPtr<AEAggregate> copy(aggregate->Clone());
    EXPECT_EQ(1, copy->GetColumnCount());
}

// A value list refuses its 65,536th element, so no relation over one counts
// past 16 bits.
TEST_F(AEQueryOperatorsTest, ColumnCountsStopAtSixteenBits)
{
    // One shared leaf fills every position, so the long lists need no further value nodes.
    ValuePtr leaf(MakeLeaf("v").Get());
    AutoPtr<AEValueList> projected(new AEValueList());
    // A second list is needed because each relation takes ownership of the one it is given.
    AutoPtr<AEValueList> aggregated(new AEValueList());
    for (vireo_uint32 i = 0; i < 65535u; ++i)
    {
        projected->AddNode(leaf);
        aggregated->AddNode(leaf);
    }
    // The error states the size that was asked for and then the limit. The refused element is not
    // added, as the counts below remain 65,535.
    ExpectEngineSqlError([&] { projected->AddNode(leaf); }, "42000", "MaxColumnsInSelectExceeded",
                         { "65536", "65535" });
    ExpectEngineSqlError([&] { aggregated->AddNode(leaf); }, "42000", "MaxColumnsInSelectExceeded",
                         { "65536", "65535" });
    AEProject project(RelationPtr(new AEDummyTable()), std::move(projected));
    AutoPtr<AEAggregate> aggregate = Aggregate(RelationPtr(new AEDummyTable()), AutoPtr<AEValueList>(),
                                               std::move(aggregated));
    // 65,535 is the largest unsigned 16-bit number; one more column would wrap the count to 0.
    EXPECT_EQ(65535, project.GetColumnCount());
    EXPECT_EQ(65535, aggregate->GetColumnCount());
}

TEST_F(AEQueryOperatorsTest, ProjectionAndDistinctColumns)
{
    // SELECT a, a + 1 AS y, a + 2 AS z FROM u2, over a one-column u2.
    AutoPtr<AETable> owned = Table(Source("u2", { "a" }));
    AETable* u2 = owned.Get();
    ValuePtr a(Ref(*u2, 0).Get());
    ValuePtr y(new TestValue("y", AE_NT_VX_ADD, { a, Integer("1") }));
    ValuePtr z(new TestValue("z", AE_NT_VX_ADD, { a, Integer("2") }));
    AutoPtr<AEProject> project(new AEProject(RelationPtr(owned.Relinquish()), List({ a, y, z })));
    ASSERT_EQ(3, project->GetColumnCount());
    // The projected expression itself serves as the column, with no wrapper around it. The cast
    // makes both sides pointers to the same base.
    EXPECT_EQ(static_cast<Vireo::RUR::IColumn*>(z.Get()), project->GetColumn(2));
    ExpectInvalidArgumentAt([&] { project->GetColumn(3); }, "AETree/Relational/AEProject");
    // Projection column 2 has no counterpart in the one-column u2, so handing the number down
    // would be out of range. The mark must stop at the projection.
    project->SetDataNeeded(2, true);
    EXPECT_TRUE(Marks(*u2).empty());
    std::vector<AENode*> dependencies;
    project->GetDirectDependencies(dependencies);
    // The projection depends directly on its list only; the operand is not reported, unlike in a
    // selection.
    EXPECT_EQ((std::vector<AENode*>{ project->GetProjectionList() }), dependencies);
    EXPECT_EQ(u2->GetIndexes(), project->GetIndexes());

    // The list is taken and set, never replaced in place.
    AutoPtr<AEValueList> list = project->TakeProjectionList();
    // The slot stays while the list is out: it reads as null, and the child count does not drop.
    EXPECT_EQ(nullptr, project->GetChild(1));
    EXPECT_EQ(2u, project->GetChildCount());
    // A second take is an invalid operation, a null list an invalid argument. Neither changes the
    // node, so the set that follows still succeeds.
    ExpectInvalidOperationAt([&] { project->TakeProjectionList(); }, "TakeProjectionList", "AETree/Relational/AEProject");
    ExpectInvalidArgumentAt([&] { project->SetProjectionList(AutoPtr<AEValueList>()); }, "AETree/Relational/AEProject");
    project->SetProjectionList(std::move(list));
    ExpectInvalidOperationAt([&] { project->SetProjectionList(List({ a })); }, "SetProjectionList",
                             "AETree/Relational/AEProject");
    // Still three columns and not one, so the refused list did not replace the installed one.
    EXPECT_EQ(3, project->GetColumnCount());
    EXPECT_EQ(project.Get(), project->GetProjectionList()->GetParent());

    // A DISTINCT over it has its columns, and passes marks on unchanged.
    AEDistinct distinct(RelationPtr(project.Relinquish()));
    // The DISTINCT now owns the projection and the project pointer is empty, so it must not be
    // used from here on.
    EXPECT_EQ(3, distinct.GetColumnCount());
    EXPECT_EQ(static_cast<Vireo::RUR::IColumn*>(y.Get()), distinct.GetColumn(1));
    AEDistinct overTable(RelationPtr(Table(Source("t", { "a", "b" })).Relinquish()));
    overTable.SetDataNeeded(1, true);
    EXPECT_EQ((std::vector<std::pair<vireo_uint16, bool>>{ { 1, true } }),
              Marks(*overTable.GetOperand()->GetAsTable()));
    RelationPtr taken = overTable.TakeOperand();
    // The operand now belongs to taken, and the DISTINCT has no columns of its own to fall back
    // on.
    ExpectInvalidAetAt([&] { overTable.GetColumnCount(); }, "AETree/Relational/AEDistinct");
    ExpectInvalidArgumentAt([&] { AEProject none(RelationPtr(new AEDummyTable()), AutoPtr<AEValueList>()); },
                            "AETree/Relational/AEProject");
    // The extra parentheses keep this from being parsed as the declaration of a function.
    ExpectInvalidArgumentAt([&] { AEDistinct none((RelationPtr())); }, "Include/SQLEngine/AETree/AEUnaryExprT");
}

TEST_F(AEQueryOperatorsTest, ConditionsAreTakenAndSetNeverReplaced)
{
    AESelect select(RelationPtr(Table(Source("t", { "a" })).Relinquish()), True());
    AEJoin join(AE_INNER_JOIN, RelationPtr(Table(Source("a", { "x" })).Relinquish()),
                RelationPtr(Table(Source("b", { "y" })).Relinquish()), True());
    // Lets one sequence of steps run against both nodes. The condition follows the operands, so
    // its child index is 1 for the selection and 2 for the join. The lambdas hold references to
    // select and join, which must outlive the array.
    struct Holder
    {
        const char* m_kind;
        AENode* m_node;
        vireo_uint32 m_conditionChild;
        std::function<AutoPtr<AEBooleanExpr>()> m_take;
        std::function<void(AutoPtr<AEBooleanExpr>)> m_set;
        const char* m_takeName;
        const char* m_setName;
        const char* m_file;
    } holders[] = {
        { "selection", &select, 1, [&] { return select.TakeSelectCond(); },
          [&](AutoPtr<AEBooleanExpr> in_cond) { select.SetSelectCond(std::move(in_cond)); }, "TakeSelectCond",
          "SetSelectCond", "AETree/Relational/AESelect" },
        { "join", &join, 2, [&] { return join.TakeJoinCond(); },
          [&](AutoPtr<AEBooleanExpr> in_cond) { join.SetJoinCond(std::move(in_cond)); }, "TakeJoinCond",
          "SetJoinCond", "AETree/Relational/AEJoin" },
    };
    for (Holder& holder : holders)
    {
        SCOPED_TRACE(holder.m_kind);
        // Both values are read before anything changes, as the reference for the checks that
        // follow.
        const vireo_uint32 children = holder.m_node->GetChildCount();
        AENode* first = holder.m_node->GetChild(holder.m_conditionChild);

        // Set while present: refused, the old condition stays.
        ExpectInvalidOperationAt([&] { holder.m_set(OneIsOne()); }, holder.m_setName, holder.m_file);
        EXPECT_EQ(first, holder.m_node->GetChild(holder.m_conditionChild));

        // Take, take: the second has nothing to take; the taken condition
        // keeps its parent link.
        AutoPtr<AEBooleanExpr> taken = holder.m_take();
        EXPECT_EQ(first, taken.Get());
        EXPECT_EQ(holder.m_node, taken->GetParent());
        EXPECT_EQ(nullptr, holder.m_node->GetChild(holder.m_conditionChild));
        // Only the content of the slot goes, so child numbers stay stable while the condition is
        // out.
        EXPECT_EQ(children, holder.m_node->GetChildCount());
        ExpectInvalidOperationAt([&] { holder.m_take(); }, holder.m_takeName, holder.m_file);

        // Set null: refused; take, set: the new one is installed.
        ExpectInvalidArgumentAt([&] { holder.m_set(AutoPtr<AEBooleanExpr>()); }, holder.m_file);
        AutoPtr<AEBooleanExpr> next = OneIsOne();
        // Read before the move below, which empties next.
        AEBooleanExpr* installed = next.Get();
        holder.m_set(std::move(next));
        // The old condition is still alive in taken, so the new one cannot have received its
        // address and be mistaken for it.
        EXPECT_EQ(installed, holder.m_node->GetChild(holder.m_conditionChild));
        EXPECT_EQ(holder.m_node, installed->GetParent());
    }
    ExpectInvalidArgumentAt([&] { AESelect none(RelationPtr(new AEDummyTable()), AutoPtr<AEBooleanExpr>()); },
                            "AETree/Relational/AESelect");
    // Passing a null condition is refused, while the constructor without that argument accepts a
    // join that has none yet.
    ExpectInvalidArgumentAt(
        [&] {
            AEJoin none(AE_LEFT_OUTER_JOIN, RelationPtr(new AEDummyTable()), RelationPtr(new AEDummyTable()),
                        AutoPtr<AEBooleanExpr>());
        },
        "AETree/Relational/AEJoin");
    ExpectInvalidArgumentAt([&] { select.GetChild(2); }, "AETree/Relational/AESelect");
}

TEST_F(AEQueryOperatorsTest, ASelectionIsItsOperandFiltered)
{
    AutoPtr<AETable> owned = Table(Source("t", { "a", "b" }));
    AETable* table = owned.Get();
    AESelect select(RelationPtr(owned.Relinquish()), True());
    EXPECT_EQ("AESelect", U8(select.GetLogString()));
    EXPECT_EQ(2, select.GetColumnCount());
    // The selection returns the operand's own column object and does not wrap it.
    EXPECT_EQ(table->GetColumn(1), select.GetColumn(1));
    EXPECT_EQ(table->GetIndexes(), select.GetIndexes());
    std::vector<AENode*> dependencies;
    select.GetDirectDependencies(dependencies);
    // Only the operand is listed; the condition is a child but not a direct dependency.
    EXPECT_EQ((std::vector<AENode*>{ table }), dependencies);
    select.SetDataNeeded(1, true);
    EXPECT_EQ((std::vector<std::pair<vireo_uint16, bool>>{ { 1, true } }), Marks(*table));

    // Its columns follow a replaced operand at once.
    RelationPtr old = select.ReplaceOperand(RelationPtr(Table(Source("u", { "c", "d", "e" })).Relinquish()));
    // The count goes from 2 to 3, so a selection must not remember anything about its former
    // operand. That operand lives on in old.
    EXPECT_EQ(3, select.GetColumnCount());
    EXPECT_EQ("e", NameOf(*select.GetColumn(2)));

    // A copy owns its operand and condition.
    AutoPtr<AESelect> copy(select.Clone());
    EXPECT_NE(select.GetSelectCond(), copy->GetSelectCond());
    EXPECT_EQ(copy.Get(), copy->GetSelectCond()->GetParent());
    // The origin leads to the operand in place when the copy was made, not to the one that was
    // replaced.
    EXPECT_EQ(select.GetOperand(), copy->GetOperand()->GetOrigin());

    RelationPtr taken = select.TakeOperand();
    // The same missing operand is reported in two ways: the column count raises an invalid-tree
    // error, the index query an assertion.
    ExpectInvalidAetAt([&] { select.GetColumnCount(); }, "AETree/Relational/AESelect");
    ExpectAssertion([&] { select.GetIndexes(); }, "!m_operand.IsNull()");
}

TEST_F(AEQueryOperatorsTest, JoinsDifferByTheirType)
{
    // a JOIN b ON 1 = 1, without column references on either side.
    auto join = [&](AEJoinType in_type) {
        // Every call creates new tables and a new condition, so the joins compared below have no
        // node in common.
        return AutoPtr<AEJoin>(new AEJoin(in_type, RelationPtr(Table(Source("a", { "x" })).Relinquish()),
                                          RelationPtr(Table(Source("b", { "y" })).Relinquish()), OneIsOne()));
    };
    AutoPtr<AEJoin> inner = join(AE_INNER_JOIN);
    EXPECT_TRUE(inner->IsEquivalent(join(AE_INNER_JOIN).Get()));
    // Operands and condition are built alike, so the join type alone has to make the difference.
    EXPECT_FALSE(inner->IsEquivalent(join(AE_LEFT_OUTER_JOIN).Get()));
    // Passes because a condition is present; the join without one in the first test is refused
    // here.
    inner->Validate();

    AutoPtr<AEJoin> full = join(AE_FULL_OUTER_JOIN);
    EXPECT_EQ("AEJoin: AE_FULL_OUTER_JOIN", U8(full->GetLogString()));
    AutoPtr<AEJoin> copy(full->Clone());
    EXPECT_EQ(AE_FULL_OUTER_JOIN, copy->GetJoinType());
    // The copy has a condition of its own, and its children must name the copy as parent. A link
    // left pointing at the original would lead upward into the wrong tree.
    EXPECT_NE(full->GetJoinCond(), copy->GetJoinCond());
    EXPECT_EQ(copy.Get(), copy->GetJoinCond()->GetParent());
    EXPECT_EQ(copy.Get(), copy->GetLeftOperand()->GetParent());
    EXPECT_EQ(full->GetRightOperand(), copy->GetRightOperand()->GetOrigin());
}

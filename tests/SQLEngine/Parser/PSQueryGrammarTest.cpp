/*
 * Checks the query grammar by comparing printed parse trees, raised errors and limit checks with
 * expected values. Small string helpers compose the expected trees from the inside out, so a row
 * shows its shape without writing out each node. Three table-driven tests cover accepted
 * statements, pairs of equivalent statements and refused statements. The remaining tests work on
 * an engine directly and look at error details, limits and reserved words, deep nesting, parsing
 * from several threads and the reset of counters between parses.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/Parser/GrammarTestHelpers.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace GrammarTestHelpers;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // The shapes of the grammar, printed as ParseTreePrinter prints them.
    std::string Col(const std::string& in_name)
    {
        // The three dashes are the absent qualifiers, so Col("a") gives "(COLUMN_REFERENCE - - -
        // a)". References with a qualifier are spelled out in the rows, as for a.b.c.d.
        return "(COLUMN_REFERENCE - - - " + in_name + ")";
    }

    // One select list entry with its alias: Item("USINT:1") gives "(DERIVED_COLUMN USINT:1 -)".
    // Star entries do not go through here, since they stand in the list without a DERIVED_COLUMN
    // around them.
    std::string Item(const std::string& in_value, const std::string& in_alias = "-")
    {
        return "(DERIVED_COLUMN " + in_value + " " + in_alias + ")";
    }

    // A table without catalog or schema, hence the two fixed dashes in SCHEMA_NAME. in_columns has
    // to be a complete printed node, such as "(COLUMN_NAME_LIST a b)" for t2 AS x (a, b).
    std::string Table(const std::string& in_name, const std::string& in_alias = "-",
                      const std::string& in_columns = "-")
    {
        return "(TABLE_REFERENCE (TABLE_NAME (SCHEMA_NAME - -) " + in_name + ") " + in_alias + " " +
               in_columns + ")";
    }

    // Several references are joined by a blank, as the comma of the SQL text is not in the tree. A
    // join, by contrast, is a single reference with its operands nested inside.
    std::string From(const std::string& in_references)
    {
        return "(TABLE_REFERENCE_LIST " + in_references + ")";
    }

    // Comparison operands are row values even when they hold a single value, so the 1 in a = 1
    // prints as "(ROW_VALUE_LIST USINT:1)". The operands of LIKE and the subquery of a quantified
    // comparison are not wrapped this way.
    std::string R(const std::string& in_value)
    {
        return "(ROW_VALUE_LIST " + in_value + ")";
    }

    // Stands for the star of SELECT * and equally for the one that TABLE t implies.
    const std::string STAR = "(COLUMN_REFERENCE - - - #COLUMN_NAME:STAR)";

    // A select statement: quantifier, limit, list, references, where, group
    // by, having.
    std::string Select(const std::string& in_items, const std::string& in_from = "-",
                       const std::string& in_where = "-", const std::string& in_limit = "-",
                       const std::string& in_quantifier = "-")
    {
        // The parameters do not follow the printed order: the quantifier and the limit print first
        // but are passed last, as they are often left out. The two fixed dashes at the end are
        // GROUP BY and HAVING, so the row that uses these clauses writes its statement out in
        // full.
        return "(SELECT_STATEMENT " + in_quantifier + " " + in_limit + " (SELECT_LIST " + in_items +
               ") " + in_from + " " + in_where + " - -)";
    }

    // Takes one finished condition. A chain of AND or OR has to be nested by the caller before it
    // comes here.
    std::string Where(const std::string& in_condition)
    {
        return "(WHERE_CLAUSE " + in_condition + ")";
    }

    // Covers one sort column without a direction. It gives the clause alone; the node that joins
    // it to a select is written in the row.
    std::string OrderBy(const std::string& in_column)
    {
        return "(ORDER_BY (SORT_SPECIFICATION_LIST (SORT_SPECIFICATION " + Col(in_column) + " -)))";
    }

    // Takes bare values and wraps both itself. An operand that has already been through R would be
    // wrapped twice.
    std::string Eq(const std::string& in_left, const std::string& in_right)
    {
        return "(EQUALS_OP " + R(in_left) + " " + R(in_right) + ")";
    }

    // in_arguments is a whole PARAMETER_LIST node, or "-" for a call without arguments, as for
    // f(). COUNT(x) and SUM(x) have nodes of their own and do not use this helper, but {fn
    // COUNT(x)} does, since inside the escape it is parsed as an ordinary function.
    std::string Fn(const std::string& in_name, const std::string& in_arguments)
    {
        return "(SCALAR_OR_AGGR_FN (FUNC fn:" + in_name + " " + in_arguments + "))";
    }
}

// The nesting shows what binds tighter. a = 1 OR b = 2 AND c = 3 has the AND inside the OR, a / b
// / c groups as (a / b) / c, and a || b + c as (a || b) + c. In x BETWEEN 1 AND 2 AND y = 3 the
// first AND belongs to the range and the second joins two conditions. Parentheses leave no node,
// but they do separate signs: 1 - - -2 becomes 1 minus 2 because the two adjacent signs cancel,
// while -(-x) keeps both.
TEST(PSQueryGrammarTest, StatementsParseIntoTheirTrees)
{
    // The plain select that several rows use as an operand. A sort is not a child of the select
    // but wraps it, in TOP_LEVEL_SELECT_STATEMENT for the statement itself or in
    // SORTED_SELECT_STATEMENT inside a derived table. A limit goes the other way: in ORDER BY a
    // LIMIT 2, 10 it is written last but lands inside the wrapped select.
    const std::string selectA = Select(Item(Col("a")), From(Table("t")));
    // In these strings "-" is an absent child, "#NAME:VALUE" a flag and "?2" the second parameter
    // marker. Intervals print as value/leading precision/fractional precision. DAY without a
    // precision gives 5/2/0, DAY(3) with a minus sign gives -5/3/0, and SECOND(2) gives 1.5/2/6,
    // as the fraction defaults to 6. Blanks within the quotes are dropped, a written plus is kept,
    // and YEAR TO YEAR becomes plain YEAR. Among set operations INTERSECT binds tighter than
    // UNION, and the others group from the left.
    ExpectTrees({
        { "SELECT 1", Select(Item("USINT:1")) },
        { "SELECT 1;;;", Select(Item("USINT:1")) },
        { "SELECT a FROM t ORDER BY a", "(TOP_LEVEL_SELECT_STATEMENT " + selectA + " " + OrderBy("a") + ")" },
        // Levels and association.
        { "SELECT a FROM t WHERE a = 1 OR b = 2 AND c = 3",
          Select(Item(Col("a")), From(Table("t")),
                 Where("(OR " + Eq(Col("a"), "USINT:1") + " (AND " + Eq(Col("b"), "USINT:2") + " " +
                       Eq(Col("c"), "USINT:3") + "))")) },
        { "SELECT a FROM t WHERE x BETWEEN 1 AND 2 AND y = 3",
          Select(Item(Col("a")), From(Table("t")),
                 Where("(AND (BETWEEN " + R(Col("x")) + " #IS_OR_IS_NOT:IS (AND " + R("USINT:1") + " " +
                       R("USINT:2") + ")) " + Eq(Col("y"), "USINT:3") + ")")) },
        { "SELECT a FROM t WHERE NOT a = 1 AND ((b = 2))",
          Select(Item(Col("a")), From(Table("t")),
                 Where("(AND (NOT " + Eq(Col("a"), "USINT:1") + ") " + Eq(Col("b"), "USINT:2") + ")")) },
        { "SELECT a || b + c",
          Select(Item("(BINARY_PLUS_SIGN (CONCAT_SIGN " + Col("a") + " " + Col("b") + ") " + Col("c") + ")")) },
        { "SELECT a * b + c * d, a / b / c",
          Select(Item("(BINARY_PLUS_SIGN (MULTIPLICATION_SIGN " + Col("a") + " " + Col("b") +
                      ") (MULTIPLICATION_SIGN " + Col("c") + " " + Col("d") + "))") + " " +
                 Item("(DIVISION_SIGN (DIVISION_SIGN " + Col("a") + " " + Col("b") + ") " + Col("c") + ")")) },
        { "SELECT 1 - - -2, 1 - -2, -(-x), +5",
          Select(Item("(BINARY_MINUS_SIGN USINT:1 USINT:2)") + " " +
                 Item("(BINARY_MINUS_SIGN USINT:1 (UNARY_MINUS_SIGN USINT:2))") + " " +
                 Item("(UNARY_MINUS_SIGN (UNARY_MINUS_SIGN " + Col("x") + "))") + " " +
                 Item("(UNARY_PLUS_SIGN USINT:5)")) },
        // A plus stays a node over any value, as a minus does.
        { "SELECT +a, 1 + +(2), +?",
          Select(Item("(UNARY_PLUS_SIGN " + Col("a") + ")") + " " +
                 Item("(BINARY_PLUS_SIGN USINT:1 (UNARY_PLUS_SIGN USINT:2))") + " " + Item("(UNARY_PLUS_SIGN ?1)")) },
        // Row limits.
        { "SELECT a FROM t LIMIT 5", Select(Item(Col("a")), From(Table("t")), "-", "(SELECT_LIMIT USINT:5 -)") },
        { "SELECT TOP (4) a FROM t", Select(Item(Col("a")), From(Table("t")), "-", "(SELECT_LIMIT USINT:4 -)") },
        { "SELECT a FROM t LIMIT 2, 10",
          Select(Item(Col("a")), From(Table("t")), "-", "(SELECT_LIMIT_SKIP USINT:2 USINT:10)") },
        { "SELECT a FROM t LIMIT ?", Select(Item(Col("a")), From(Table("t")), "-", "(SELECT_LIMIT ?1 -)") },
        { "SELECT TOP ? a FROM t", Select(Item(Col("a")), From(Table("t")), "-", "(SELECT_LIMIT ?1 -)") },
        { "SELECT a FROM t ORDER BY a LIMIT 2, 10",
          "(TOP_LEVEL_SELECT_STATEMENT " +
              Select(Item(Col("a")), From(Table("t")), "-", "(SELECT_LIMIT_SKIP USINT:2 USINT:10)") + " " +
              OrderBy("a") + ")" },
        // The LIMIT of a set operation belongs to its last select.
        { "SELECT a FROM t UNION SELECT b FROM u LIMIT 5",
          "(UNION " + selectA + " " +
              Select(Item(Col("b")), From(Table("u")), "-", "(SELECT_LIMIT USINT:5 -)") + ")" },
        { "TABLE t LIMIT 5", Select(STAR, From(Table("t")), "-", "(SELECT_LIMIT USINT:5 -)") },
        { "SELECT * FROM (SELECT a FROM t ORDER BY a) x",
          Select(STAR, From("(TABLE_REFERENCE (SORTED_SELECT_STATEMENT " + selectA + " " + OrderBy("a") +
                            ") x -)")) },
        { "WITH w AS (SELECT 1) SELECT a FROM w ORDER BY a",
          "(QUERY_SPEC_WITH_WITH_CLAUSE (WITH_CLAUSE_LIST (COMMON_TABLE_EXPRESSION " + Select(Item("USINT:1")) +
              " w - -)) (TOP_LEVEL_SELECT_STATEMENT " + Select(Item(Col("a")), From(Table("w"))) + " " +
              OrderBy("a") + ") -)" },
        { "WITH RECURSIVE r (n) AS (SELECT 1) SELECT n FROM r",
          "(QUERY_SPEC_WITH_WITH_CLAUSE (WITH_CLAUSE_LIST (COMMON_TABLE_EXPRESSION " + Select(Item("USINT:1")) +
              " r (COLUMN_NAME_LIST n) -)) " + Select(Item(Col("n")), From(Table("r"))) +
              " #WITH_CLAUSE_TYPE:RECURSIVE)" },
        { "WITH r AS (SELECT 1) SEARCH DEPTH FIRST BY a SET o CYCLE a SET m TO 1 DEFAULT 0 USING p SELECT 1",
          "(QUERY_SPEC_WITH_WITH_CLAUSE (WITH_CLAUSE_LIST (COMMON_TABLE_EXPRESSION " + Select(Item("USINT:1")) +
              " r - (SEARCH_OR_CYCLE_CLAUSE (SEARCH_CLAUSE #SEARCH_CLAUSE_TYPE:DEPTH_FIRST "
              "(SORT_SPECIFICATION_LIST (SORT_SPECIFICATION " + Col("a") + " -)) o) (CYCLE_CLAUSE "
              "(COLUMN_NAME_LIST a) m USINT:1 USINT:0 p)))) " + Select(Item("USINT:1")) + " -)" },
        // Set operations.
        { "SELECT 1 UNION ALL SELECT 2 UNION SELECT 3",
          "(UNION (UNION_ALL " + Select(Item("USINT:1")) + " " + Select(Item("USINT:2")) + ") " +
              Select(Item("USINT:3")) + ")" },
        { "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3 EXCEPT ALL SELECT 4",
          "(EXCEPT_ALL (UNION " + Select(Item("USINT:1")) + " (INTERSECT " + Select(Item("USINT:2")) + " " +
              Select(Item("USINT:3")) + ")) " + Select(Item("USINT:4")) + ")" },
        { "VALUES 1, (2, DEFAULT), (DEFAULT)",
          "(TABLE_VALUE_LIST " + R("USINT:1") + " " + R("USINT:2 #VALUE:DEFAULT") + " " + R("#VALUE:DEFAULT") + ")" },
        { "TABLE t", Select(STAR, From(Table("t"))) },
        // Select lists and names.
        { "SELECT DISTINCT a, b AS c, d e FROM t",
          Select(Item(Col("a")) + " " + Item(Col("b"), "c") + " " + Item(Col("d"), "e"), From(Table("t")), "-",
                 "-", "#SET_QUANTIFIER:DISTINCT") },
        { "SELECT ALL c.s.t.*, t.*, *, a.b.c.d, a..c.d FROM x",
          Select("(COLUMN_REFERENCE c s t #COLUMN_NAME:STAR) (COLUMN_REFERENCE - - t #COLUMN_NAME:STAR) " + STAR +
                     " " + Item("(COLUMN_REFERENCE a b c d)") + " " + Item("(COLUMN_REFERENCE a - c d)"),
                 From(Table("x")), "-", "-", "#SET_QUANTIFIER:ALL") },
        { "SELECT limit, year, pivot, date, nulls, \"limit\" FROM t",
          Select(Item(Col("limit")) + " " + Item(Col("year")) + " " + Item(Col("pivot")) + " " +
                     Item(Col("date")) + " " + Item(Col("nulls")) + " " + Item(Col("\"limit\"")),
                 From(Table("t"))) },
        // Table references.
        { "SELECT * FROM t1, t2 AS x (a, b)",
          Select(STAR, From(Table("t1") + " " + Table("t2", "x", "(COLUMN_NAME_LIST a b)"))) },
        { "SELECT * FROM a CROSS JOIN b CROSS JOIN c",
          Select(STAR, From("(CROSS_JOIN (CROSS_JOIN " + Table("a") + " " + Table("b") + ") " + Table("c") + ")")) },
        { "SELECT * FROM a JOIN b ON c = 1",
          Select(STAR, From("(INNER_JOIN " + Table("a") + " " + Table("b") + " " + Eq(Col("c"), "USINT:1") + ")")) },
        { "SELECT * FROM t PIVOT (SUM(v) FOR k IN (1, 2)) p",
          Select(STAR, From("(PIVOT_CLAUSE (AGGR_EXPRESSION_LIST (AGGR_EXPRESSION (SUM - " + Col("v") +
                            ") -)) (COLUMN_REFERENCE_LIST " + Col("k") + ") (PIVOT_COLUMN_LIST (PIVOT_COLUMN "
                            "(VALUE_LIST USINT:1) -) (PIVOT_COLUMN (VALUE_LIST USINT:2) -)) p - " + Table("t") + ")")) },
        // A bare name in the IN list is a label; a CROSS JOIN's right operand
        // takes the clause.
        { "SELECT * FROM a CROSS JOIN b PIVOT (SUM(v) FOR k IN (x, y))",
          Select(STAR, From("(CROSS_JOIN " + Table("a") + " (PIVOT_CLAUSE (AGGR_EXPRESSION_LIST "
                            "(AGGR_EXPRESSION (SUM - " + Col("v") + ") -)) (COLUMN_REFERENCE_LIST " + Col("k") +
                            ") (PIVOT_COLUMN_LIST (PIVOT_COLUMN (VALUE_LIST x) -) (PIVOT_COLUMN (VALUE_LIST y) -)) "
                            "- - " + Table("b") + "))")) },
        { "SELECT * FROM t UNPIVOT INCLUDE NULLS ((m1, m2) FOR u IN ((c1, c2) AS ('x'), (c3, c4) y)) AS up",
          Select(STAR, From("(UNPIVOT_CLAUSE #INCLUDE_NULLS:INCLUDE (MEASURE_COLUMN_LIST m1 m2) "
                            "(UNPIVOT_COLUMN_LIST u) (GROUP_DEF_LIST (GROUP_DEF (COLUMN_REFERENCE_LIST " +
                            Col("c1") + " " + Col("c2") + ") (COLUMN_ALIAS_LIST CHARSTR:'x')) (GROUP_DEF "
                            "(COLUMN_REFERENCE_LIST " + Col("c3") + " " + Col("c4") + ") (COLUMN_ALIAS_LIST " +
                            Col("y") + "))) up " + Table("t") + ")")) },
        // Predicates.
        { "SELECT a FROM t WHERE (a, b) = (1, 2) AND x NOT IN (5) AND y LIKE 'a%' AND z IS NOT NULL",
          Select(Item(Col("a")), From(Table("t")),
                 Where("(AND (AND (AND (EQUALS_OP (ROW_VALUE_LIST " + Col("a") + " " + Col("b") +
                       ") (ROW_VALUE_LIST USINT:1 USINT:2)) (IN " + R(Col("x")) +
                       " #IS_OR_IS_NOT:NOT (VALUE_LIST USINT:5))) (LIKE " + Col("y") +
                       " #IS_OR_IS_NOT:IS CHARSTR:'a%' -)) (NULL " + R(Col("z")) + " #IS_OR_IS_NOT:NOT))")) },
        { "SELECT a FROM t WHERE a < ALL (SELECT 1) OR NOT EXISTS (SELECT 2) OR b NOT LIKE p ESCAPE e",
          Select(Item(Col("a")), From(Table("t")),
                 Where("(OR (OR (QUANTIFIED_COMPARISON_PREDICATE (LESS_THAN_OP " + R(Col("a")) + " " +
                       Select(Item("USINT:1")) + ") #QUANTIFIER:ALL) (NOT (EXISTS " + Select(Item("USINT:2")) +
                       "))) (LIKE " + Col("b") + " #IS_OR_IS_NOT:NOT " + Col("p") + " " + Col("e") + "))")) },
        // Values and functions.
        { "SELECT CAST(x AS INTEGER), CAST(x AS VARCHAR(10) FORMAT 'f'), CAST(x AS INTERVAL DAY(3) TO SECOND(4))",
          Select(Item(Fn("CAST", "(PARAMETER_LIST " + Col("x") + " INTEGER)")) + " " +
                 Item(Fn("CAST", "(PARAMETER_LIST " + Col("x") + " VARCHAR USINT:10 FORMAT:'f')")) + " " +
                 Item(Fn("CAST", "(PARAMETER_LIST " + Col("x") + " DATATYPE:INTERVAL DAY TO SECOND USINT:3 USINT:4)"))) },
        { "SELECT CONVERT(x, INTERVAL DAY(3)), POSITION('x' IN s), EXTRACT(year FROM d), YEAR(d)",
          Select(Item(Fn("CONVERT", "(PARAMETER_LIST " + Col("x") + " DATATYPE:INTERVAL DAY USINT:3)")) + " " +
                 Item(Fn("LOCATE", "(PARAMETER_LIST CHARSTR:'x' " + Col("s") + ")")) + " " +
                 Item(Fn("EXTRACT", "(PARAMETER_LIST DATATYPE:year " + Col("d") + ")")) + " " +
                 Item(Fn("YEAR", "(PARAMETER_LIST " + Col("d") + ")"))) },
        { "SELECT CURRENT_TIMESTAMP, CURRENT_TIMESTAMP(6), left(s, 2), f(), USER, USER(), MEDIAN(DISTINCT x)",
          Select(Item(Fn("CURRENT_TIMESTAMP", "-")) + " " + Item(Fn("CURRENT_TIMESTAMP", "(PARAMETER_LIST USINT:6)")) +
                 " " + Item(Fn("LEFT", "(PARAMETER_LIST " + Col("s") + " USINT:2)")) + " " + Item(Fn("f", "-")) +
                 " " + Item("#VALUE:USER") + " " + Item(Fn("USER", "-")) + " " +
                 Item("(SCALAR_OR_AGGR_FN (CUSTOM_AGGR fn:MEDIAN #SET_QUANTIFIER:DISTINCT (PARAMETER_LIST " +
                      Col("x") + ")))")) },
        { "SELECT TIMESTAMPADD(SQL_TSI_DAY, 1, d), COUNT(*), COUNT(ALL x), SUM(x)",
          Select(Item(Fn("TIMESTAMPADD", "(PARAMETER_LIST DATATYPE:SQL_TSI_DAY USINT:1 " + Col("d") + ")")) + " " +
                 Item("(COUNT \"*\")") + " " + Item("(COUNT #SET_QUANTIFIER:ALL " + Col("x") + ")") + " " +
                 Item("(SUM - " + Col("x") + ")")) },
        // Literals and parameters.
        { "SELECT null, Null, 0x1F, 1.5, 1e3, 'it''s', ?, ?, :name",
          Select(Item("NULL:NULL") + " " + Item("NULL:NULL") + " " + Item("BINARY:0x1F") + " " +
                 Item("DECIMAL:1.5") + " " + Item("APPROXNUM:1e3") + " " + Item("CHARSTR:'it's'") + " " +
                 Item("?1") + " " + Item("?2") + " " + Item("(PARAMETER name)")) },
        { "SELECT INTERVAL '5' DAY, INTERVAL -'5' DAY(3), INTERVAL ' 5 ' HOUR, INTERVAL '1' YEAR TO YEAR",
          Select(Item("INTERVAL_DAY:5/2/0") + " " + Item("INTERVAL_DAY:-5/3/0") + " " + Item("INTERVAL_HOUR:5/2/0") +
                 " " + Item("INTERVAL_YEAR:1/2/0")) },
        { "SELECT INTERVAL '1.5' SECOND(2, 3), INTERVAL '1.5' SECOND(2), INTERVAL +'1-2' YEAR TO MONTH",
          Select(Item("INTERVAL_SECOND:1.5/2/3") + " " + Item("INTERVAL_SECOND:1.5/2/6") + " " +
                 Item("INTERVAL_YEAR_TO_MONTH:+1-2/2/0")) },
        { "SELECT DATE '2024-01-01', {d '2024-01-31'}, {T '10:00'}, {Ts '2024-01-31 10:00'}, {guid 'g'}",
          Select(Item("(DATE_LITERAL DATE:'2024-01-01')") + " " + Item("(DATE_LITERAL DATE:'2024-01-31')") + " " +
                 Item("(TIME_LITERAL TIME:'10:00')") + " " + Item("(TIMESTAMP_LITERAL TIMESTAMP:'2024-01-31 10:00')") +
                 " " + Item("(GUID_LITERAL GUID:'g')")) },
        // CASE and grouping.
        { "SELECT CASE x WHEN 1 THEN 'a' END, CASE WHEN a > 1 THEN b = 1 AND c = 2 ELSE d END",
          Select(Item("(SIMPLE_CASE " + Col("x") + " (SIMPLE_WHEN_CLAUSE_LIST (SIMPLE_WHEN_CLAUSE USINT:1 "
                      "CHARSTR:'a')) -)") + " " +
                 Item("(SEARCHED_CASE (SEARCHED_WHEN_CLAUSE_LIST (SEARCHED_WHEN_CLAUSE (GREATER_THAN_OP " +
                      R(Col("a")) + " " + R("USINT:1") + ") (AND " + Eq(Col("b"), "USINT:1") + " " +
                      Eq(Col("c"), "USINT:2") + "))) (ELSE_CLAUSE " + Col("d") + "))")) },
        { "SELECT NULLIF(a, b), IF(a > 0, 'p', 'n'), COALESCE(a, b)",
          Select(Item("(NULLIF " + R(Col("a")) + " " + R(Col("b")) + ")") + " " +
                 Item("(IF (GREATER_THAN_OP " + R(Col("a")) + " " + R("USINT:0") + ") CHARSTR:'p' CHARSTR:'n')") + " " +
                 Item("(COALESCE (COALESCE_LIST " + R(Col("a")) + " " + R(Col("b")) + "))")) },
        { "SELECT a FROM t GROUP BY a, b > 1 HAVING COUNT(*) > 1",
          "(SELECT_STATEMENT - - (SELECT_LIST " + Item(Col("a")) + ") " + From(Table("t")) +
              " - (GROUP_BY (GROUPBY_EXPRESSION_LIST " + Col("a") + " (GREATER_THAN_OP " + R(Col("b")) + " " +
              R("USINT:1") + "))) (HAVING (GREATER_THAN_OP " + R("(COUNT \"*\")") + " " + R("USINT:1") + ")))" },
        // Escapes.
        { "SELECT * FROM {oj a LEFT OUTER JOIN b ON c = 1}",
          Select(STAR, From("(OUTER_JOIN_VT (LEFT_OUTER_JOIN " + Table("a") + " " + Table("b") + " " +
                            Eq(Col("c"), "USINT:1") + "))")) },
        { "SELECT * FROM t WHERE --(*vendor(Microsoft),product(ODBC) pred a, AND, b + 1 *)--",
          Select(STAR, From(Table("t")),
                 Where("(VS_PRED_LIST " + Col("a") + " #AND:AND (BINARY_PLUS_SIGN " + Col("b") + " USINT:1))")) },
        { "SELECT {fn COUNT(x)}", Select(Item(Fn("COUNT", "(PARAMETER_LIST " + Col("x") + ")"))) },
    });
}

// Each row holds two statements whose trees have to match, without saying what the tree looks
// like. The shape itself is fixed by the rows of the test above, so a change that alters both
// sides alike shows up there and not here.
TEST(PSQueryGrammarTest, EquivalentFormsGiveTheSameTree)
{
    // Escape braces, noise words such as OUTER and AS, and the choice between TOP and LIMIT leave
    // no trace, so code that reads the tree cannot tell the forms apart. In POSITION the IN
    // separates two arguments just as a comma does. The row with SeLeCt_1 shows two things:
    // keywords match in any letter case, and a name that merely begins with a keyword stays a name
    // with its spelling unchanged.
    ExpectSameTrees({
        { "SELECT {fn UCASE(x)} FROM t", "SELECT UCASE(x) FROM t" },
        { "SELECT --(*vendor(Microsoft),product(ODBC) fn f(x) *)--", "SELECT f(x)" },
        { "SELECT a FROM t {LIMIT 5}", "SELECT a FROM t LIMIT 5" },
        { "SELECT TOP 5 a FROM t", "SELECT a FROM t LIMIT 5" },
        { "(SELECT a FROM t ORDER BY a)", "SELECT a FROM t ORDER BY a" },
        { "SELECT 1 UNION DISTINCT SELECT 2", "SELECT 1 UNION SELECT 2" },
        { "SELECT {INTERVAL '2' HOUR}", "SELECT INTERVAL '2' HOUR" },
        { "SELECT POSITION(a IN b)", "SELECT POSITION(a, b)" },
        { "SELECT {fn CONVERT(x, SQL_INTEGER)}", "SELECT CONVERT(x, SQL_INTEGER)" },
        { "SELECT * FROM t1 LEFT JOIN t2 ON c = 1", "SELECT * FROM t1 LEFT OUTER JOIN t2 ON c = 1" },
        { "SELECT a AS b FROM t", "SELECT a b FROM t" },
        { "SELECT SeLeCt_1 FROM T", "select SeLeCt_1 from T" },
        { "SELECT * FROM t", "TABLE t" },
    });
}

// A row gives the statement, the kind of exception, the SQLSTATE, the message key and the
// parameters. For ParsingFailure the parameters are the reason and the statement with a marker at
// the error position. A "syntax error" puts the marker directly after the token that could not be
// accepted, so a comment following that token stays behind the marker. When the statement ends too
// early, the marker stands at the end of the text.
TEST(PSQueryGrammarTest, RefusedStatementsRaiseTheirKeysWithTheMarker)
{
    // Without the ORDER BY this LIMIT would go to the last select. After a sort of the whole union
    // there is no single select to take it, so the statement is refused with the marker in front
    // of LIMIT. The text is kept in a variable because it is used as the input and its marked form
    // is written out beside it.
    const std::string unionOrdered = "SELECT a FROM t UNION SELECT b FROM u ORDER BY a LIMIT 5";
    // The rows with keys such as TopAndLimit fail checks that go beyond token order, so their
    // marker can stand elsewhere. TOP with LIMIT is noticed at the end of the statement, a limit
    // of 1.5 is marked before the number. In LIMIT 'éé' the text ends at byte 28; less the four
    // bytes between the quotes that is 24, the middle of the first é, so the marker moves back to
    // 23. The PIVOT and UNPIVOT mismatches compare counts: FOR (k1, k2) needs two values per
    // entry, and the 3 supplies one.
    ExpectErrors({
        { "SELECT * FROM", Raised::PARSER, "42000", "ParsingFailure", { "syntax error", "SELECT * FROM<<< ??? >>>" } },
        { ") SELECT 1", Raised::PARSER, "42000", "ParsingFailure", { "syntax error", ")<<< ??? >>> SELECT 1" } },
        { ") /* c */ SELECT 1", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", ")<<< ??? >>> /* c */ SELECT 1" } },
        { "SELECT /* c */ FROM", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT /* c */ FROM<<< ??? >>>" } },
        { "", Raised::PARSER, "42000", "ParsingFailure", { "syntax error", "<<< ??? >>>" } },
        { "SELECT 1; SELECT 2", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT 1; SELECT<<< ??? >>> 2" } },
        // Positions count bytes.
        { "SELECT '\xc3\xa9' FROM", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT '\xc3\xa9' FROM<<< ??? >>>" } },
        { "SELECT TOP 3 a FROM t LIMIT 5", Raised::PARSER, "42000", "ParsingFailure",
          { "TopAndLimit", "SELECT TOP 3 a FROM t LIMIT 5<<< ??? >>>" } },
        { "SELECT TOP 3 a FROM t ORDER BY a LIMIT 5", Raised::PARSER, "42000", "ParsingFailure",
          { "TopAndLimit", "SELECT TOP 3 a FROM t ORDER BY a LIMIT 5<<< ??? >>>" } },
        { "SELECT a FROM t ORDER BY a LIMIT 1.5", Raised::PARSER, "42000", "ParsingFailure",
          { "SyntaxError", "SELECT a FROM t ORDER BY a LIMIT <<< ??? >>>1.5" } },
        // A position lowered into a character moves back to its first byte.
        { "SELECT a FROM t LIMIT '\xc3\xa9\xc3\xa9'", Raised::PARSER, "42000", "ParsingFailure",
          { "SyntaxError", "SELECT a FROM t LIMIT '<<< ??? >>>\xc3\xa9\xc3\xa9'" } },
        { unionOrdered, Raised::PARSER, "42000", "ParsingFailure",
          { "SyntaxError", "SELECT a FROM t UNION SELECT b FROM u ORDER BY a <<< ??? >>>LIMIT 5" } },
        { "SELECT a FROM t LIMIT 1 ORDER BY a", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT a FROM t LIMIT 1 ORDER<<< ??? >>> BY a" } },
        { "VALUES 1, 2 LIMIT 1", Raised::PARSER, "42000", "ParsingFailure",
          { "SyntaxError", "VALUES 1, 2 <<< ??? >>>LIMIT 1" } },
        { "VALUES 1 LIMIT 1", Raised::PARSER, "42000", "ParsingFailure", { "SyntaxError", "VALUES 1 <<< ??? >>>LIMIT 1" } },
        { "SELECT * FROM t PIVOT (SUM(v) FOR (k1, k2) IN ((1, 2), 3))", Raised::PARSER, "42000", "ParsingFailure",
          { "PivotColumnValuesNumberMismatch", "SELECT * FROM t PIVOT (SUM(v) FOR (k1, k2) IN ((1, 2), 3))<<< ??? >>>" } },
        { "SELECT * FROM t UNPIVOT ((m1, m2) FOR u IN ((c1, c2) AS 'x', c3))", Raised::PARSER, "42000",
          "ParsingFailure",
          { "MeasureColumnNumberMismatch", "SELECT * FROM t UNPIVOT ((m1, m2) FOR u IN ((c1, c2) AS 'x', c3))<<< ??? >>>" } },
        { "SELECT * FROM t UNPIVOT (m FOR (u1, u2) IN (c1 AS ('x', 'y'), c2 AS 'z'))", Raised::PARSER, "42000",
          "ParsingFailure",
          { "UnpivotColumnNumberMismatch",
            "SELECT * FROM t UNPIVOT (m FOR (u1, u2) IN (c1 AS ('x', 'y'), c2 AS 'z'))<<< ??? >>>" } },
        // Lowered by the length of the column reference's text, its type name.
        { "SELECT * FROM t PIVOT (SUM(v) FOR k IN (t.a))", Raised::PARSER, "42000", "ParsingFailure",
          { "SyntaxError", "SELECT * FROM t PIVOT <<< ??? >>>(SUM(v) FOR k IN (t.a))" } },
        { "SELECT {dt '2024-01-31'}", Raised::PARSER, "42000", "ParsingFailure",
          { "SyntaxError", "SELECT {dt <<< ??? >>>'2024-01-31'}" } },
        { "SELECT * FROM {xj a LEFT OUTER JOIN b ON c = 1}", Raised::PARSER_LOGIC, "HY000", "UknownParsingFailure", {} },
        { "SELECT * FROM t WHERE --(*vendor(Other),product(ODBC) pred a, b *)--", Raised::PARSER_LOGIC, "HY000",
          "UknownParsingFailure", {} },
        { "SELECT COUNT(x, y) FROM t", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT COUNT(x,<<< ??? >>> y) FROM t" } },
        { "SELECT COALESCE(a) FROM t", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT COALESCE(a)<<< ??? >>> FROM t" } },
        { "SELECT a FROM t WHERE x = SOME (SELECT 1)", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT a FROM t WHERE x = SOME<<< ??? >>> (SELECT 1)" } },
        { "SELECT a AS limit FROM t", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT a AS limit<<< ??? >>> FROM t" } },
        { "SELECT a FROM t AS pivot", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT a FROM t AS pivot<<< ??? >>>" } },
        { "SELECT a FROM t WHERE NOT NOT p = 1", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT a FROM t WHERE NOT NOT<<< ??? >>> p = 1" } },
        { "SELECT + -x", Raised::PARSER, "42000", "ParsingFailure", { "syntax error", "SELECT + -<<< ??? >>>x" } },
        { "SELECT - +x", Raised::PARSER, "42000", "ParsingFailure", { "syntax error", "SELECT - +<<< ??? >>>x" } },
        // Column names need a correlation name, after a PIVOT as after a table.
        { "SELECT * FROM t PIVOT (SUM(v) FOR k IN (1)) (x, y)", Raised::PARSER, "42000", "ParsingFailure",
          { "SyntaxError", "SELECT * FROM t PIVOT (SUM(v) FOR k IN (1)) (x, y)<<< ??? >>>" } },
        { "SELECT CAST(x AS DATE FORMAT 'YYYY')", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT CAST(x AS DATE FORMAT 'YYYY'<<< ??? >>>)" } },
        { "WITH recursive AS (SELECT 1) SELECT 1", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "WITH recursive AS<<< ??? >>> (SELECT 1) SELECT 1" } },
        // Reserved words that no rule uses.
        { "SELECT CONSTRAINT FROM t", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT CONSTRAINT<<< ??? >>> FROM t" } },
        { "SELECT a FROM foreign", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT a FROM foreign<<< ??? >>>" } },
        { "SELECT Procedure", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT Procedure<<< ??? >>>" } },
        { "SELECT 1 UNION CORRESPONDING SELECT 2", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "SELECT 1 UNION CORRESPONDING<<< ??? >>> SELECT 2" } },
        { "SELECT INTERVAL '3' DAY(10)", Raised::PARSER, "HY000", "LeadingPrecisionRangeError", {} },
        { "SELECT INTERVAL '3' DAY(0)", Raised::PARSER, "HY000", "LeadingPrecisionRangeError", {} },
        { "SELECT INTERVAL '1' MINUTE TO SECOND(10)", Raised::PARSER, "HY000", "FractionalPrecisionRangeError", {} },
    });
}

// The same statement is in the table above under the key SyntaxError. This test looks at what a
// caller really receives: the exception's parameters and its error info.
TEST(PSQueryGrammarTest, ARecordedKeyWithATextGivesTheText)
{
    TestSqlDataEngine engine;
    try
    {
        engine.Parse("VALUES 1 LIMIT 1");
        // Without this line a statement that parses would pass the test, since the checks below
        // run only in the handler.
        ADD_FAILURE() << "accepted";
    }
    catch (const Vireo::SQLEngine::PSParserException& e)
    {
        const std::vector<std::string> params = EngineTestHelpers::ParamsOf(e);
        // An ASSERT rather than an EXPECT, because the next line indexes into the vector.
        ASSERT_EQ(2u, params.size());
        // The bare key holds no number, so finding this one shows that the key was replaced by its
        // message text.
        EXPECT_NE(std::string::npos, params[0].find("(4015)")) << params[0];
        EXPECT_TRUE(e.GetErrorInfo().m_hasError);
        EXPECT_TRUE(e.GetErrorInfo().m_hasMessage);
        // The position counts from one. "VALUES 1 " takes nine characters, so LIMIT begins at the
        // tenth, the place where the table above puts its marker.
        EXPECT_EQ(10, e.GetErrorInfo().m_errorPosition);
    }
}

// Each row sets one limit and one list of reserved words, then parses one statement. The counters
// run over the whole statement: a, b in one select and c in the other side of a union make three
// columns against a limit of 2. In the same way the GROUP BY of a subquery adds to the outer one,
// and a SEARCH key adds to the ORDER BY. A star counts as one column, so SELECT *, t.* just fits a
// limit of 2. A derived table does not count as a table, but the tables inside it do.
TEST(PSQueryGrammarTest, LimitsCountPerStatementAndNamesAreChecked)
{
    using Vireo::RUR::RURConnPropertyKey;
    const struct
    {
        // Used as the trace label, so a failure names the rule that broke.
        const char* m_name;
        RURConnPropertyKey m_key;
        // Zero means no limit: with a table name length of 0, the statement selecting from t still
        // parses. The reserved word rows use this to keep the length check out of the way.
        vireo_uint32 m_limit;
        // The words are given in upper case and match names in any case, so ORDERS catches orders.
        // Quotes protect a column name from this check, but not a correlation name or a qualifier
        // in front of a column.
        const char* m_keywords;
        std::string m_sql;
        // An empty key means that the statement has to be accepted.
        std::string m_errorKey;
        // Count limits report the limit alone, length limits the name and the limit, and reserved
        // words the name without its quotes.
        std::vector<std::string> m_params;
    } rows[] = {
        { "select list across a union", Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_SELECT, 2, "",
          "SELECT a, b FROM t UNION SELECT c FROM u", "MaxColumnsInSelectExceeded", { "2" } },
        { "select list at the limit", Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_SELECT, 2, "", "SELECT *, t.* FROM t", "", {} },
        { "TABLE counts a column", Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_SELECT, 1, "", "SELECT a FROM (TABLE t) x",
          "MaxColumnsInSelectExceeded", { "1" } },
        { "group by across a subquery", Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_GROUP_BY, 2, "",
          "SELECT a FROM (SELECT b FROM u GROUP BY b, c) x GROUP BY a", "MaxColumnsInGroupByExceeded", { "2" } },
        { "group by at the limit", Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_GROUP_BY, 2, "",
          "SELECT a FROM t GROUP BY a, b", "", {} },
        { "search keys are sort keys", Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_ORDER_BY, 1, "",
          "WITH r AS (SELECT 1) SEARCH BREADTH FIRST BY a SET o SELECT a FROM r ORDER BY a",
          "MaxColumnsInOrderByExceeded", { "1" } },
        { "tables, not subqueries", Vireo::RUR::RUR_CONN_MAX_TABLES_IN_SELECT, 1, "",
          "SELECT * FROM t, (SELECT 1) x", "", {} },
        { "tables", Vireo::RUR::RUR_CONN_MAX_TABLES_IN_SELECT, 1, "", "SELECT * FROM t, (TABLE u) x",
          "MaxTablesInSelectExceeded", { "1" } },
        { "column name length", Vireo::RUR::RUR_CONN_MAX_COLUMN_NAME_LEN, 3, "", "SELECT abcd FROM t",
          "MaxColumnNameLenExceeded", { "abcd", "3" } },
        { "table qualifier length", Vireo::RUR::RUR_CONN_MAX_TABLE_NAME_LEN, 3, "", "SELECT abcd.x FROM t",
          "MaxTableNameLenExceeded", { "abcd", "3" } },
        { "quoted correlation name reserved", Vireo::RUR::RUR_CONN_MAX_TABLE_NAME_LEN, 0, "ORDERS",
          "SELECT * FROM t \"orders\"", "ReservedKeywordUsed", { "orders" } },
        { "quoted column name not reserved", Vireo::RUR::RUR_CONN_MAX_TABLE_NAME_LEN, 0, "ORDERS",
          "SELECT \"orders\" FROM t", "", {} },
        { "unquoted column name reserved", Vireo::RUR::RUR_CONN_MAX_TABLE_NAME_LEN, 0, "ORDERS",
          "SELECT orders FROM t", "ReservedKeywordUsed", { "orders" } },
        { "quoted qualifier reserved", Vireo::RUR::RUR_CONN_MAX_TABLE_NAME_LEN, 0, "ORDERS",
          "SELECT \"orders\".a FROM t", "ReservedKeywordUsed", { "orders" } },
        { "table name reserved", Vireo::RUR::RUR_CONN_MAX_TABLE_NAME_LEN, 0, "ITEMS", "SELECT * FROM items",
          "ReservedKeywordUsed", { "items" } },
        { "LIMIT as a column name", Vireo::RUR::RUR_CONN_MAX_TABLE_NAME_LEN, 0, "LIMIT",
          "SELECT t.limit FROM t", "ReservedKeywordUsed", { "limit" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // A new engine for each row, since limits and keywords set for one row would otherwise
        // still apply to the next.
        TestSqlDataEngine engine;
        // Limit and keywords have to be in place before Parse, which is where they are checked.
        engine.SetLimit(row.m_key, row.m_limit);
        engine.SetKeywords(row.m_keywords);
        if (row.m_errorKey.empty())
        {
            EXPECT_NO_THROW(engine.Parse(row.m_sql));
            // Accepted rows end here; the check below expects an exception and would fail for
            // them.
            continue;
        }
        EngineTestHelpers::ExpectError<Vireo::SQLEngine::SESqlErrorException>(
            [&] { engine.Parse(row.m_sql); },
            { "42000", Vireo::Support::SQL_ENGINE_ERROR, row.m_errorKey, row.m_params });
    }
    // Ignoring limits: only the identifier length applies.
    TestSqlDataEngine ignoring;
    // This engine is configured step by step and not replaced, so the settings made below add up.
    ignoring.SetDataEngineProperty(TestSqlDataEngine::DE_PROPERTY_IGNORE_LIMITS, "Y");
    // One column is allowed and the statement has two, and its table t is made a reserved word as
    // well. Either would be refused without the property.
    ignoring.SetLimit(Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_SELECT, 1);
    ignoring.SetKeywords("T");
    EXPECT_NO_THROW(ignoring.Parse("SELECT a, b FROM t"));
    // The name ab has two characters against a limit of 1, so this check still works on the same
    // engine that has just let the others pass.
    ignoring.SetLimit(Vireo::RUR::RUR_CONN_MAX_IDENTIFIER_LEN, 1);
    EngineTestHelpers::ExpectError<Vireo::SQLEngine::SESqlErrorException>(
        [&] { ignoring.Parse("SELECT ab"); },
        { "42000", Vireo::Support::SQL_ENGINE_ERROR, "MaxIdentifierLenExceeded", { "ab", "1" } });
}

// Nesting depth decides the outcome here: the statement is valid SQL at both depths, and the
// deeper one has to end in an ordinary parser exception that the caller can catch.
TEST(PSQueryGrammarTest, ParsesTooDeepForTheStacksRunOutOfMemory)
{
    // Below the ceiling the stacks grow; beyond it the parse ends.
    const auto nested = [](size_t in_depth) {
        // A depth of 2 gives SELECT ((1)). The parentheses always balance, so a failure cannot
        // come from a malformed statement.
        return "SELECT " + std::string(in_depth, '(') + "1" + std::string(in_depth, ')');
    };
    TestSqlDataEngine engine;
    // A thousand pairs leave no nodes behind, so the tree equals that of SELECT 1.
    EXPECT_EQ(Select(Item("USINT:1")), engine.ParseToText(nested(1000)));
    try
    {
        engine.Parse(nested(20000));
        ADD_FAILURE() << "accepted";
    }
    catch (const Vireo::SQLEngine::PSParserException& e)
    {
        // The exception's own parameters are passed as the expected ones, so this call checks the
        // state, the component and the key. The parameters are looked at separately below.
        EngineTestHelpers::ExpectCarries(e, { "42000", Vireo::Support::SQL_ENGINE_ERROR, "ParsingFailure",
                                              EngineTestHelpers::ParamsOf(e) });
        ASSERT_EQ(2u, EngineTestHelpers::ParamsOf(e).size());
        // The first parameter is the reason, which takes the place of "syntax error" here. The
        // second, the marked statement, is left unchecked because of its length.
        EXPECT_EQ("memory exhausted", EngineTestHelpers::ParamsOf(e)[0]);
    }
}

// Four threads parse different statements on one shared engine. If parser state were shared
// between calls, such as the numbering of parameters or a half-built tree, the printed trees would
// differ from those made beforehand by a single thread.
TEST(PSQueryGrammarTest, ThreadsParseApart)
{
    // The statements differ in length and in the rules they use, so that a mix-up between threads
    // changes the printed text. Two of them contain ? markers, whose numbers have to start again
    // at 1 in each parse.
    const std::vector<std::string> statements = {
        "SELECT a, ? FROM t WHERE a = ? ORDER BY a LIMIT 2",
        "SELECT * FROM t PIVOT (SUM(v) FOR k IN (1, 2)) p",
        "WITH r AS (SELECT 1) SELECT CAST(x AS INTERVAL DAY(3)) FROM r UNION SELECT ? FROM u",
        "SELECT CASE WHEN a > 1 THEN {fn UCASE(b)} ELSE {d '2024-01-01'} END FROM t GROUP BY a",
    };
    TestSqlDataEngine engine;
    std::vector<std::string> expected;
    for (const std::string& sql : statements)
    {
        // Filled before the first thread starts and only read afterwards, so the threads need no
        // lock for it.
        expected.push_back(engine.ParseToText(sql));
    }
    // Sized in advance, with one slot per statement. Each thread writes to its own slot, so
    // neither a lock nor a reallocation comes into play.
    std::vector<std::string> failures(statements.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < statements.size(); ++i)
    {
        // The index is captured by value, because the loop goes on changing i while the thread
        // runs. The rest is captured by reference and has to outlive the threads, which the joins
        // below make sure of.
        threads.emplace_back([&, i] {
            // Repeating the parse makes it likelier that the threads really overlap; together they
            // run 100 parses.
            for (int round = 0; round < 25; ++round)
            {
                const std::string printed = engine.ParseToText(statements[i]);
                if (printed != expected[i])
                {
                    // Keeps the differing text rather than a yes or no, so the report shows what
                    // went wrong. A later mismatch overwrites an earlier one.
                    failures[i] = printed;
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        // The joins have to come before the slots are read, and a std::thread that is destroyed
        // while still joinable ends the program.
        thread.join();
    }
    for (size_t i = 0; i < statements.size(); ++i)
    {
        // An empty slot means that no round differed. Checking here keeps the test macros on the
        // main thread.
        EXPECT_EQ("", failures[i]) << statements[i];
    }
}

// A checker can be used for more than one parse, so counts left over from earlier use must not
// weigh on the next statement.
TEST(PSQueryGrammarTest, EveryParseCountsFromZero)
{
    TestSqlDataEngine engine;
    engine.SetLimit(Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_SELECT, 1);
    Vireo::SQLEngine::PSLimitChecker checker(&engine.GetConnection(), true, false);
    // Uses up the limit of 1 before the parse begins. If the count carried over, the column a
    // would be the second one and the statement would be refused.
    checker.IncrementSelectListColumnsCount();
    Vireo::SQLEngine::PSParseTreeBuilder builder(engine.GetConnection(), checker,
                                                 EngineTestHelpers::W("SELECT a"));
    // The tree is built directly through the builder, because the engine's Parse offers no way to
    // pass in a checker that has already counted. The unique_ptr takes ownership of the returned
    // root.
    std::unique_ptr<Vireo::SQLEngine::PSRootParseNode> root(builder.BuildParseTree());
    EXPECT_NE(nullptr, root);
}

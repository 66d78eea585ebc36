"""Mistakes users make and the service's set quantifiers, on the engine
itself: each statement with the columns and rows the service answers, or its
refusal in its words at its place, and nothing run that the service refuses."""
import unittest

import test_service_sql


class ServiceRefusals(unittest.TestCase):
    # The engine's run and its check of a table of cases, as the service's other tables have them.
    setUp, tearDown = test_service_sql.ServiceSql.setUp, test_service_sql.ServiceSql.tearDown
    answer, check = test_service_sql.ServiceSql.answer, test_service_sql.ServiceSql.check

    def test_a_bracketed_statement_that_is_no_query_fails_at_its_first_word_and_nothing_runs(self):
        self.check([("CREATE TABLE b5 (a int)", 0), ("INSERT INTO b5 VALUES (1), (2)", 2)])
        syntax = "SYNTAX_ERROR: line %s: mismatched input '%s'"
        self.check([
            ("(DELETE FROM b5 WHERE a = 1)", syntax % ("1:2", "DELETE")),
            ("( (UPDATE b5 SET a = 3))", syntax % ("1:4", "UPDATE")),
            ("(\n  INSERT INTO b5 VALUES (9))", syntax % ("2:3", "INSERT")),
            ("(DROP TABLE b5)", syntax % ("1:2", "DROP")),
            ("(TRUNCATE TABLE b5)", syntax % ("1:2", "TRUNCATE")),
            ("(EXPLAIN SELECT 1)", syntax % ("1:2", "EXPLAIN")),
            ("(CREATE TABLE b6 (a int))", syntax % ("1:2", "CREATE")),
            ("(", syntax % ("1:2", "<EOF>")),
            ("DELETE FROM b5", syntax % ("1:1", "DELETE")),
            # Queries in brackets still run.
            ("((SELECT a FROM b5 ORDER BY a))", [("a", "int")], [["1"], ["2"]]),
            ("(VALUES 1) UNION (SELECT 2) ORDER BY 1", None, [["1"], ["2"]]),
            ("SHOW TABLES", None, [["b5"]]),
        ])

    def test_a_with_ahead_of_anything_but_a_query_fails_at_its_word_and_nothing_runs(self):
        self.check([("CREATE TABLE w1 (a int)", 0), ("INSERT INTO w1 VALUES (1), (2)", 2)])
        syntax = "SYNTAX_ERROR: line %s: mismatched input '%s'"
        self.check([
            ("WITH c AS (SELECT a FROM w1) DELETE FROM w1 WHERE a = 1", syntax % ("1:30", "DELETE")),
            ("WITH c AS (SELECT 1 AS a) UPDATE w1 SET a = 5", syntax % ("1:27", "UPDATE")),
            ("WITH c AS (SELECT 1 AS a) INSERT INTO w1 SELECT a FROM c", syntax % ("1:27", "INSERT")),
            ("(WITH c AS (SELECT 1 AS a) INSERT INTO w1 SELECT a FROM c)", syntax % ("1:28", "INSERT")),
            ("( (WITH c AS (SELECT 1 AS a), d (x) AS (SELECT 2)\nMERGE INTO w1 USING c ON true WHEN MATCHED THEN "
             "DELETE))", syntax % ("2:1", "MERGE")),
            ("WITH RECURSIVE c (n) AS (SELECT 1) TRUNCATE TABLE w1", syntax % ("1:36", "TRUNCATE")),
            ("WITH c AS (SELECT 1 AS a) DROP TABLE w1", syntax % ("1:27", "DROP")),
            ("WITH c AS (SELECT 1 AS a) CREATE TABLE w2 AS SELECT * FROM c", syntax % ("1:27", "CREATE")),
            ("WITH c AS (SELECT 1 AS a) (DELETE FROM w1)", syntax % ("1:28", "DELETE")),
            ("WITH c AS (SELECT 1 AS a) WITH d AS (SELECT 2) SELECT 1", syntax % ("1:27", "WITH")),
            ("WITH c AS (SELECT 1 AS a)", syntax % ("1:26", "<EOF>")),
            ("EXPLAIN WITH c AS (SELECT 1 AS a) DELETE FROM w1", syntax % ("1:35", "DELETE")),
            # The driver's probe of a prepared statement's columns.
            ("SELECT * FROM (WITH c AS (SELECT 1 AS a) DELETE FROM w1) T LIMIT 0", syntax % ("1:42", "DELETE")),
            ("INSERT INTO w1 WITH c AS (SELECT 1 AS a) DELETE FROM w1", syntax % ("1:42", "DELETE")),
            ("CREATE TABLE w3 AS WITH c AS (SELECT 1 AS a) UPDATE w1 SET a = 3", syntax % ("1:46", "UPDATE")),
            ("PREPARE wd FROM WITH c AS (SELECT ? AS a) DELETE FROM w1 WHERE a = 1", 0),
            ("EXECUTE wd USING 1", syntax % ("1:27", "DELETE")),
            ("SELECT a FROM w1 ORDER BY a", None, [["1"], ["2"]]),
            ("SHOW TABLES", None, [["w1"]]),
            # An INSERT whose query has a WITH, and a WITH ahead of any query, run.
            ("INSERT INTO w1 WITH c AS (SELECT 7 AS a) SELECT a FROM c", 1),
            ("INSERT INTO w1 (WITH c AS (SELECT 8 AS a UNION ALL SELECT 9) SELECT a FROM c)", 2),
            ("INSERT INTO w1 (a) WITH c (x) AS (VALUES 10, 11, 12) SELECT x FROM c WHERE x > 10", 2),
            ("INSERT INTO w1 WITH c AS (SELECT a FROM w1 WHERE a > 100) SELECT a FROM c", 0),
            ("PREPARE wi FROM INSERT INTO w1 WITH c AS (SELECT ? AS a) SELECT a FROM c", 0),
            ("EXECUTE wi USING 42", 1),
            ("CREATE TABLE w4 AS WITH c AS (SELECT a FROM w1 WHERE a < 3) SELECT * FROM c", 2),
            ("WITH c AS (SELECT a FROM w1) (SELECT count(*) FROM c)", [("_col0", "bigint")], [["8"]]),
            ("SELECT * FROM (WITH c AS (SELECT 1 AS a) ((SELECT a FROM c))) d", [("a", "integer")], [["1"]]),
            ("WITH c AS (SELECT 1 AS a) VALUES 5", [("_col0", "integer")], [["5"]]),
            ("SELECT a FROM w1 ORDER BY a", None, [[str(a)] for a in (1, 2, 7, 8, 9, 11, 12, 42)]),
        ])

    def test_positions_past_the_select_list_in_brackets_or_negative_and_of_an_aggregate_are_refused(self):
        self.check([("CREATE TABLE g4 (id integer, k integer)", 0), ("INSERT INTO g4 VALUES (1, 10), (2, 20)", 2)])
        order = "INVALID_COLUMN_REFERENCE: line %s: ORDER BY position %s is not in select list"
        group = "INVALID_COLUMN_REFERENCE: line %s: GROUP BY position %s is not in select list"
        aggregate = "EXPRESSION_NOT_SCALAR: line %s: GROUP BY clause cannot contain aggregations, window functions " \
                    "or grouping operations: [%s]"
        self.check([
            ("SELECT id FROM g4 ORDER BY (2)", order % ("1:29", 2)),
            ("SELECT id FROM g4 ORDER BY ((2)) DESC", order % ("1:30", 2)),
            ("SELECT count(*) FROM g4 GROUP BY (2)", group % ("1:35", 2)),
            ("SELECT id FROM g4 ORDER BY -1", order % ("1:28", -1)),
            ("SELECT id FROM g4 ORDER BY - 1 NULLS FIRST", order % ("1:28", -1)),
            ("SELECT id FROM g4 ORDER BY (-1)", order % ("1:29", -1)),
            ("SELECT id FROM g4 ORDER BY 0", order % ("1:28", 0)),
            ("SELECT id FROM g4 GROUP BY -1", group % ("1:28", -1)),
            ("SELECT id FROM g4 UNION SELECT 2 ORDER BY (2)", order % ("1:44", 2)),
            ("SELECT * FROM (SELECT id FROM g4 ORDER BY (3)) d", order % ("1:44", 3)),
            ("INSERT INTO g4 SELECT id, k FROM g4 ORDER BY -1", order % ("1:46", -1)),
            ("PREPARE p4 FROM SELECT id FROM g4 WHERE id > ? ORDER BY (2)", 0),
            ("EXECUTE p4 USING 1", order % ("1:42", 2)),
            ("SELECT count(*) FROM g4 GROUP BY 1", aggregate % ("1:8", "count(*)")),
            ("SELECT id, (count(*)) FROM g4 GROUP BY 1, (2)", aggregate % ("1:13", "count(*)")),
            ("SELECT id, count(*) + 1 FROM g4 GROUP BY 2", aggregate % ("1:21", "count(*)")),
            ("SELECT id, row_number() over () FROM g4 GROUP BY 2", aggregate % ("1:12", "row_number() OVER ()")),
            ("SELECT id FROM g4 UNION SELECT max(k) FROM g4 GROUP BY 1", aggregate % ("1:32", "max(k)")),
            ("SELECT id FROM g4 GROUP BY 1, 2", group % ("1:31", 2)),
            # Positions within the list in brackets are positions; an expression of numbers is none.
            ("SELECT id, k FROM g4 ORDER BY (2) DESC", None, [["2", "20"], ["1", "10"]]),
            ("SELECT id, count(*) FROM g4 GROUP BY (1) ORDER BY (1)", None, [["1", "1"], ["2", "1"]]),
            ("SELECT id FROM g4 ORDER BY 1 + 1, 1", None, [["1"], ["2"]]),
            ("SELECT x IS DISTINCT FROM y, count(*) FROM (VALUES (1, 2)) t (x, y) GROUP BY 1", None, [["true", "1"]]),
            # A number under a sign of its own is a constant, whatever its value.
            ("SELECT id FROM g4 ORDER BY +5, id", None, [["1"], ["2"]]),
            ("SELECT id, k FROM g4 ORDER BY +2 DESC, id", None, [["1", "10"], ["2", "20"]]),
            ("SELECT id FROM g4 ORDER BY -(1), id DESC NULLS FIRST", None, [["2"], ["1"]]),
            ("SELECT id FROM g4 ORDER BY (+(3)), - -1, id", None, [["1"], ["2"]]),
            ("SELECT count(*) FROM g4 GROUP BY +1", None, [["2"]]),
            ("SELECT count(*) FROM g4 GROUP BY -(2), +7", None, [["2"]]),
            ("SELECT id, count(*) FROM g4 GROUP BY +1",
             "EXPRESSION_NOT_AGGREGATE: line 1:8: 'id' must be an aggregate expression or appear in GROUP BY clause"),
            ("SELECT 5 UNION SELECT count(*) FROM g4 GROUP BY +1 ORDER BY 1", None, [["2"], ["5"]]),
            ("SELECT count(*) FROM g4 WHERE id > 5 GROUP BY +1", None, []),
            ("SELECT id FROM g4 UNION SELECT 7 ORDER BY +1", None, [["1"], ["2"], ["7"]]),
            ("PREPARE p5 FROM SELECT id FROM g4 WHERE id > ? ORDER BY +4, id", 0),
            ("EXECUTE p5 USING 0", None, [["1"], ["2"]]),
            ("SELECT id FROM g4 ORDER BY (+2) + 1, id", None, [["1"], ["2"]]),
        ])

    def test_a_statement_nested_deeper_than_the_emulator_reads_is_refused_as_the_service_refuses_one(self):
        large = "SYNTAX_ERROR: line 1:1: statement is too large (stack overflow while parsing)"
        self.check([
            ("SELECT " + "(" * 100000 + "1" + ")" * 100000, large),
            ("SELECT " + "(" * 200 + "1" + ")" * 200, large),
            ("SELECT " + "NOT " * 3000 + "true", large),
            ("SELECT " + "(SELECT " * 30 + "1" + ")" * 30, large),
            ("PREPARE pd FROM SELECT " + "abs(" * 150 + "?" + ")" * 150, large),
            ("PREPARE pd FROM SELECT " + "abs(" * 80 + "?" + ")" * 80, 0),
            ("EXECUTE pd USING 1", large),
            ("SELECT " + "(" * 60 + "1" + ")" * 60, None, [["1"]]),
            # A run of operators is one of the emulator's calls, however long.
            ("SELECT 1" + " + 1" * 299 + ", 1.5" + " + 0.5 - 0.25" * 100 + ", 1.0E0" + " + 0.5E0" * 100, None,
             [["300", "26.50", "51.0"]]),
            ("SELECT 2147483640" + " + 1" * 10,
             "NUMERIC_VALUE_OUT_OF_RANGE: integer addition overflow: 2147483647 + 1"),
        ])

    def test_a_block_comment_that_never_closes_fails_where_it_opens(self):
        mismatch = "SYNTAX_ERROR: line %s: mismatched input '/'"
        self.check([
            ("SELECT 1 AS one /* never closed", mismatch % "1:17"),
            ("SELECT 1 /* a */ + /* b", mismatch % "1:20"),
            ("SELECT '/*' AS a, 2/*3", mismatch % "1:20"),
            ("SELECT 1\n/* one\n two", mismatch % "2:1"),
            ("PREPARE pc FROM SELECT ? /* never closed", mismatch % "1:26"),
            ("SELECT 1 /* closed */ AS one, '/* a text */' AS t -- a line's end",
             [("one", "integer"), ("t", "varchar")], [["1", "/* a text */"]]),
        ])

    def test_an_executed_statements_refusal_names_its_place_in_the_prepared_text(self):
        column = "COLUMN_NOT_FOUND: line %s: Column 'nosuchcol' cannot be resolved"
        self.check([
            ("PREPARE q1 FROM SELECT id FROM orders WHERE 1 = ? AND nosuchcol = 2", 0),
            ("EXECUTE q1 USING 1", column % "1:39"),
            ("EXECUTE q1 USING 12345678901", column % "1:39"),
            ("PREPARE q2 FROM SELECT id FROM orders\nWHERE id = ? AND customer = ?\nAND nosuchcol = 2", 0),
            ("EXECUTE q2 USING 1, 'a text of some length'", column % "3:5"),
            # A fault in a value names its marker.
            ("PREPARE q3 FROM SELECT id FROM orders WHERE id = ?", 0),
            ("EXECUTE q3 USING 'long text'", "TYPE_MISMATCH: line 1:32: Cannot apply operator: integer = varchar(9)"),
        ], "sampledb")

    def test_mistakes_are_refused_in_the_services_words_and_no_integer_passes_its_type(self):
        self.check([("CREATE TABLE m6 (id integer, x integer)", 0), ("CREATE TABLE n6 (id integer)", 0),
                    ("INSERT INTO m6 VALUES (1, 2), (2, NULL)", 2),
                    ("CREATE TABLE b6 (b bigint)", 0), ("INSERT INTO b6 VALUES (9223372036854775807), (1)", 2)])
        aggregate = "EXPRESSION_NOT_AGGREGATE: line 1:%d: 'id' must be an aggregate expression or appear in GROUP BY " \
                    "clause"
        bound = "INVALID_FUNCTION_ARGUMENT: bound must be positive"
        self.check([
            ("SELECT * FROM m6 JOIN n6 USING (nope)", "COLUMN_NOT_FOUND: line 1:33: Column 'nope' is missing from left "
                                                      "side of join"),
            ("SELECT * FROM m6 JOIN n6 USING (id, x)", "COLUMN_NOT_FOUND: line 1:37: Column 'x' is missing from right "
                                                       "side of join"),
            ("SELECT * FROM m6 JOIN (SELECT DATE '2024-01-01' AS id) d USING (id)",
             "TYPE_MISMATCH: line 1:65: Cannot apply operator: integer = date"),
            ("SELECT * FROM m6 a JOIN (SELECT CAST(id AS bigint) AS id FROM m6) b USING (id) ORDER BY 1", None,
             [["1", "2"], ["2", None]]),
            ("SELECT id FROM m6 HAVING count(*) > 1", aggregate % 8),
            ("SELECT x, (id) FROM m6 HAVING max(x) > 1", "EXPRESSION_NOT_AGGREGATE: line 1:8: 'x' must be an "
                                                        "aggregate expression or appear in GROUP BY clause"),
            ("SELECT id, typeof(count(*)) FROM m6", aggregate % 8),
            ("SELECT count(*) FROM m6 HAVING count(*) > 1", None, [["2"]]),
            # HAVING alone aggregates the query: one group, of every row or of none.
            ("SELECT 1 FROM m6 HAVING count(*) > 1", [("_col0", "integer")], [["1"]]),
            ("SELECT 'none', 2 AS two FROM m6 WHERE id > 5 HAVING count(*) = 0", [("_col0", "varchar"), ("two", "integer")],
             [["none", "2"]]),
            ("SELECT 1 FROM m6 HAVING max(x) > 2", None, []),
            ("SELECT sum(b) FROM b6", "NUMERIC_VALUE_OUT_OF_RANGE: bigint addition overflow"),
            ("SELECT random(0)", bound), ("SELECT random(-3)", bound), ("SELECT random(x - 2) FROM m6", bound),
            ("SELECT random(2.5)", "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (decimal(2,1)) for function "
                                   "random"),
            ("SELECT random(2.5E0)", "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (double) for function random"),
            # log takes a base and a value: one alone is no log of the service's.
            ("SELECT log(100)", "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (integer) for function log"),
            ("SELECT (log((x))) FROM m6 WHERE id > 5",
             "FUNCTION_NOT_FOUND: line 1:9: Unexpected parameters (integer) for function log"),
            ("SELECT 1 FROM m6 WHERE log(1.0E2) > 1",
             "FUNCTION_NOT_FOUND: line 1:24: Unexpected parameters (double) for function log"),
            ("SELECT log(2, 8, 1)", "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (integer, integer, integer) "
                                    "for function log"),
            ("PREPARE lg FROM SELECT log(?)", 0),
            ("EXECUTE lg USING 1.0E2", "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (double) for function log"),
            ("SELECT log(10, x), log(2.0E0, NULL) FROM m6 ORDER BY id", [("_col0", "double"), ("_col1", "double")],
             [["0.30102999566398114", None], [None, None]]),
            ("SELECT random(1), random(x) FROM m6 WHERE x IS NULL", [("_col0", "integer"), ("_col1", "integer")],
             [["0", None]]),
            ("SELECT round(2147483647, -1)", "NUMERIC_VALUE_OUT_OF_RANGE: Out of range for integer: 2147483650"),
            ("SELECT abs(-2147483648)", "NUMERIC_VALUE_OUT_OF_RANGE: Value -2147483648 is out of range for abs(integer)"),
            ("SELECT abs(BIGINT '-9223372036854775808')",
             "NUMERIC_VALUE_OUT_OF_RANGE: Value -9223372036854775808 is out of range for abs(bigint)"),
            ("SELECT abs(SMALLINT '-32767'), abs(x - 3) FROM m6 ORDER BY id", [("_col0", "smallint"), ("_col1", "integer")],
             [["32767", "1"], ["32767", None]]),
            ("SELECT round(SMALLINT '32765', -1)", "NUMERIC_VALUE_OUT_OF_RANGE: Out of range for smallint: 32770"),
            ("SELECT round(BIGINT '9223372036854775807', -1)",
             "NUMERIC_VALUE_OUT_OF_RANGE: Out of range for bigint: 9223372036854775810"),
            ("SELECT round(2147483644, -1), round(-15, -1), round(x, -1) FROM m6 ORDER BY id",
             [("_col0", "integer"), ("_col1", "integer"), ("_col2", "integer")],
             [["2147483640", "-20", "0"], ["2147483640", "-20", None]]),
        ])

    def test_an_aggregate_inside_a_function_aggregates_and_is_distinct_from_is_boolean(self):
        self.check([("CREATE TABLE a5 (x integer)", 0), ("CREATE TABLE z5 (x integer)", 0),
                    ("INSERT INTO a5 VALUES (1), (2), (NULL)", 3)])
        self.check([
            ("SELECT typeof(count(*)), typeof(max(x)), typeof((sum(x))) FROM a5", None,
             [["bigint", "integer", "bigint"]]),
            ("SELECT typeof(count(*)), coalesce(max(x), 0) FROM z5", None, [["bigint", "0"]]),
            ("SELECT x IS DISTINCT FROM 1, x IS NOT DISTINCT FROM NULL FROM a5 ORDER BY x",
             [("_col0", "boolean"), ("_col1", "boolean")], [["false", "false"], ["true", "false"], ["true", "true"]]),
            ("SELECT x FROM a5 WHERE x IS DISTINCT FROM 1 ORDER BY x", None, [["2"], [None]]),
        ])

    def test_set_operations_take_distinct_and_all_with_the_multiset_answers(self):
        self.check([("CREATE TABLE l5 (v integer)", 0), ("CREATE TABLE r5 (v integer)", 0),
                    ("INSERT INTO l5 VALUES (1), (1), (1), (2), (NULL), (NULL)", 6),
                    ("INSERT INTO r5 VALUES (1), (1), (NULL), (3)", 4)])
        self.check([
            ("SELECT 1 UNION DISTINCT SELECT 1", None, [["1"]]),
            ("SELECT 1 INTERSECT DISTINCT SELECT 1", None, [["1"]]),
            ("SELECT 1 EXCEPT DISTINCT SELECT 2", None, [["1"]]),
            ("SELECT 1 UNION ALL (SELECT 2, 3)", "TYPE_MISMATCH: line 1:10: UNION query has different number of "
                                                "fields: 1, 2"),
            ("SELECT v FROM l5 INTERSECT ALL SELECT v FROM r5 ORDER BY 1", [("v", "integer")], [["1"], ["1"], [None]]),
            ("SELECT v FROM l5 EXCEPT ALL SELECT v FROM r5 ORDER BY 1", None, [["1"], ["2"], [None]]),
            ("SELECT v FROM r5 EXCEPT ALL SELECT v FROM l5", None, [["3"]]),
            ("SELECT v AS k, 0 FROM l5 INTERSECT ALL (SELECT v, 0 FROM r5) ORDER BY k",
             [("k", "integer"), ("_col1", "integer")], [["1", "0"], ["1", "0"], [None, "0"]]),
            ("WITH w AS (SELECT v FROM l5 WHERE v > 1) SELECT v FROM l5 EXCEPT ALL SELECT v FROM w ORDER BY 1", None,
             [["1"], ["1"], ["1"], [None], [None]]),
            ("CREATE TABLE c5 AS SELECT v FROM l5 INTERSECT ALL SELECT v FROM r5", 3),
            ("INSERT INTO c5 (v) SELECT v FROM r5 EXCEPT ALL SELECT v FROM l5", 1),
            ("SELECT v FROM c5 ORDER BY 1", None, [["1"], ["1"], ["3"], [None]]),
            ("SELECT 5 UNION SELECT v FROM l5 EXCEPT ALL SELECT v FROM r5", "NOT_SUPPORTED: line 1:33: EXCEPT ALL "
             "beside another set operation or of columns not known is not computed by the emulator"),
        ])


if __name__ == "__main__":
    unittest.main()

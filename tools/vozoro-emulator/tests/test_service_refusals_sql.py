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

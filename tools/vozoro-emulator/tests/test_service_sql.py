"""The service's SQL where SQLite would answer otherwise: each table holds
statements with the columns and rows the service answers, or its refusal in
its words at its place. Run on the engine itself: a table of many statements
without the API's round trips."""
import json
import unittest

import helpers
from helpers import emulator_faults
from vozoro_emulator.sqlengine import QueryFailure


class ServiceSql(unittest.TestCase):
    def setUp(self):
        helpers.reset()

    def tearDown(self):
        self.assertEqual(0, emulator_faults(), "the emulator counted faults of its own")

    def answer(self, text, database="default"):
        """(label, type) of each column and the rows of a statement that
        runs (its update count for one that changes data), or its refusal."""
        try:
            result = helpers.emulator().engine.run(text, "AwsDataCatalog", database, "primary", "AKIDTEST")
        except QueryFailure as failure:
            return str(failure)
        if result.update_count is not None:
            return result.update_count
        return [(c["Label"], c["Type"]) for c in result.columns], result.rows

    def check(self, cases, database="default"):
        """Each case: (statement, answer), or (statement, columns, rows)."""
        for case in cases:
            text, want = case[0], case[1] if len(case) == 2 else (case[1], case[2])
            with self.subTest(text):
                got = self.answer(text, database)
                if isinstance(want, tuple) and None in want:
                    # Columns or rows of no matter.
                    keep = 0 if want[1] is None else 1
                    got = got[keep] if isinstance(got, tuple) else got
                    want = want[keep]
                self.assertEqual(want, got)

    def test_a_star_over_a_using_join_lists_the_using_columns_once_first_each_column_of_its_own_table(self):
        self.check([
            ("CREATE TABLE s3a (k integer, id integer)", 0), ("CREATE TABLE s3c (id integer, k date, w varchar(3))", 0),
            ("CREATE TABLE s3d (w varchar(3), id integer)", 0), ("INSERT INTO s3a VALUES (10, 1)", 1),
            ("INSERT INTO s3c VALUES (1, DATE '2024-01-02', 'w')", 1), ("INSERT INTO s3d VALUES ('w', 1)", 1)])
        a_c = [("id", "integer"), ("k", "integer"), ("k", "date"), ("w", "varchar(3)")]
        self.check([
            ("SELECT * FROM s3a a JOIN s3c c USING (id)", a_c, [["1", "10", "2024-01-02", "w"]]),
            ("SELECT * FROM s3c c JOIN s3a a USING (id)", [("id", "integer"), ("k", "date"), ("w", "varchar(3)"),
                                                         ("k", "integer")], [["1", "2024-01-02", "w", "10"]]),
            ("SELECT * FROM (SELECT * FROM s3a a JOIN s3c c USING (id)) d", a_c, [["1", "10", "2024-01-02", "w"]]),
            ("WITH j AS (SELECT * FROM s3a JOIN s3c USING (id)) SELECT * FROM j", a_c,
             [["1", "10", "2024-01-02", "w"]]),
            # Three tables, the USING join last: its column first, then the left side's all.
            ("SELECT * FROM s3a a JOIN s3d d ON a.id = d.id JOIN s3c c USING (w)",
             [("w", "varchar(3)"), ("k", "integer"), ("id", "integer"), ("id", "integer"), ("id", "integer"),
              ("k", "date")], [["w", "10", "1", "1", "1", "2024-01-02"]]),
            ("SELECT * FROM s3a LEFT JOIN s3d USING (id) JOIN s3c USING (id, w)",
             [("id", "integer"), ("w", "varchar(3)"), ("k", "integer"), ("k", "date")], [["1", "w", "10", "2024-01-02"]]),
            # A FULL join's USING column is either side's.
            ("SELECT * FROM s3a FULL JOIN (SELECT 2 AS id) n USING (id) ORDER BY 1", [("id", "integer"),
                                                                                     ("k", "integer")],
             [["1", "10"], ["2", None]]),
            ("SELECT * FROM s3d, s3a JOIN s3c USING (id) ORDER BY 3",
             [("w", "varchar(3)"), ("id", "integer"), ("id", "integer"), ("k", "integer"), ("k", "date"),
              ("w", "varchar(3)")], [["w", "1", "1", "10", "2024-01-02", "w"]]),
            ("SELECT * FROM s3a JOIN s3c USING (id) CROSS JOIN s3d", a_c + [("w", "varchar(3)"), ("id", "integer")],
             [["1", "10", "2024-01-02", "w", "w", "1"]]),
            ("SELECT * FROM s3a JOIN s3c USING (id) ORDER BY 5", "INVALID_COLUMN_REFERENCE: line 1:48: ORDER BY "
                                                                "position 5 is not in select list"),
            ("SELECT d.k FROM (SELECT * FROM s3c JOIN s3d USING (id)) d WHERE d.k = 'x'",
             "TYPE_MISMATCH: line 1:69: Cannot apply operator: date = varchar(1)"),
            ("CREATE TABLE ct AS SELECT * FROM s3a a JOIN s3d USING (id)", 1),
            ("SELECT * FROM ct", [("id", "integer"), ("k", "integer"), ("w", "varchar(3)")], [["1", "10", "w"]]),
            ("CREATE TABLE cu AS SELECT * FROM s3a JOIN s3c USING (id)",
             "DUPLICATE_COLUMN_NAME: line 1:1: Column name 'k' specified more than once"),
            # The service joins no relations by their common names.
            ("SELECT * FROM s3a NATURAL JOIN s3c", "NOT_SUPPORTED: line 1:15: Natural join not supported"),
            ("SELECT * FROM s3a NATURAL FULL OUTER JOIN s3c", "NOT_SUPPORTED: line 1:15: Natural join not supported"),
        ])

    def test_a_name_beyond_ascii_keeps_its_letters_folded_to_lower_case(self):
        self.check([
            ('SELECT 1 AS "ÜBER", 2 AS "MixedCase", 3 AS Ключ, 4 AS "Straße", 5 AS "äRGER", 6 AS "ключ"',
             [("über", "integer"), ("MixedCase", "integer"), ("ключ", "integer"), ("straße", "integer"),
              ("ärger", "integer"), ("ключ", "integer")], [["1", "2", "3", "4", "5", "6"]]),
            ('CREATE TABLE ca7 AS SELECT id AS "ID", customer AS "Ключ" FROM sampledb.orders WHERE id < 3', 2),
            ("DESCRIBE ca7", None, [["id                  \tint                 \t"],
                                    ["ключ                \tvarchar(40)         \t"]]),
            ('SELECT "ключ", КЛЮЧ AS "ЕЩЁ" FROM ca7 WHERE id = 2', [("ключ", "varchar(40)"), ("ещё", "varchar(40)")],
             [["Chen", "Chen"]]),
            ("INSERT INTO ca7 (Ключ, id) VALUES ('z', 9)", 1),
            ("SELECT d.ставка FROM (SELECT id AS Ставка FROM ca7) d WHERE d.СТАВКА = 9", [("ставка", "int")], [["9"]]),
        ])

    def test_intersect_binds_first_and_a_querys_closing_clause_follows_any_sort_key(self):
        self.check([
            ("SELECT 1 UNION SELECT 2 INTERSECT SELECT 2 ORDER BY 1", None, [["1"], ["2"]]),
            ("SELECT 1 INTERSECT SELECT 1 UNION SELECT 3 INTERSECT SELECT 4 ORDER BY 1 DESC", None, [["1"]]),
            ("SELECT 5 EXCEPT SELECT 6 INTERSECT SELECT 6 INTERSECT SELECT 5", None, [["5"]]),
            ("SELECT 1 UNION SELECT 2 INTERSECT SELECT 2 EXCEPT SELECT 1", None, [["2"]]),
            ("SELECT 1 UNION ALL SELECT 2 INTERSECT (SELECT 2) ORDER BY 1 DESC LIMIT 1", None, [["2"]]),
            ("SELECT count(*) FROM (SELECT 1 UNION SELECT 2 INTERSECT SELECT 3) d", None, [["1"]]),
            ("SELECT id FROM orders ORDER BY id DESC OFFSET 1 LIMIT 1", None, [["2"]]),
            ("SELECT id FROM orders ORDER BY id ASC OFFSET 2", None, [["3"]]),
            ("SELECT id FROM orders ORDER BY id DESC NULLS LAST LIMIT 1", None, [["3"]]),
            ("SELECT id FROM orders ORDER BY customer DESC, id ASC FETCH FIRST 1 ROWS ONLY", None, [["1"]]),
            ("SELECT * FROM (SELECT id FROM orders ORDER BY id DESC LIMIT 1) d", None, [["3"]]),
            # A row count is a whole number or ALL, NULL nowhere.
            ("SELECT id FROM orders ORDER BY id DESC LIMIT NULL", "SYNTAX_ERROR: line 1:46: mismatched input 'NULL'"),
            ("SELECT id FROM orders ORDER BY id LIMIT NULL", "SYNTAX_ERROR: line 1:41: mismatched input 'NULL'"),
            ("SELECT * FROM (SELECT id FROM orders ORDER BY id ASC LIMIT NULL) d",
             "SYNTAX_ERROR: line 1:60: mismatched input 'NULL'"),
            ("SELECT id FROM orders ORDER BY id DESC OFFSET NULL", "SYNTAX_ERROR: line 1:47: mismatched input 'NULL'"),
            ("SELECT id FROM orders ORDER BY id DESC LIMIT 1 UNION ALL (SELECT id FROM orders)",
             "SYNTAX_ERROR: line 1:48: mismatched input 'UNION'"),
        ], "sampledb")
        prepared = "PREPARE p253 FROM SELECT id FROM orders ORDER BY id DESC LIMIT ?"
        self.check([(prepared, 0), ("EXECUTE p253 USING 1", None, [["3"]]),
                    ("EXECUTE p253 USING NULL", "SYNTAX_ERROR: line 1:46: mismatched input 'NULL'")], "sampledb")

    def test_doubles_compute_compare_and_add_up_as_ieee_has_them(self):
        self.check([
            ("CREATE TABLE dn (id integer, x double, r real)", 0),
            ("INSERT INTO dn VALUES (1, DOUBLE 'NaN', REAL 'NaN'), (2, DOUBLE 'Infinity', 1), (3, 2.5E0, 2)", 3),
            ("INSERT INTO dn SELECT 4, 0.0E0 / 0.0E0, REAL '-Infinity'", 1),
            ("INSERT INTO dn SELECT 5, -1.0E0 / 0.0E0, 1.0E0 / 0.0E0", 1),
        ])
        self.check([
            ("SELECT id, x, r FROM dn ORDER BY id", None, [["1", "NaN", "NaN"], ["2", "Infinity", "1.0"],
                                                           ["3", "2.5", "2.0"], ["4", "NaN", "-Infinity"],
                                                           ["5", "-Infinity", "Infinity"]]),
            # NaN compares false with everything, itself too, but for <>.
            ("SELECT id, x > 1, x = x, x <> x, x IN (DOUBLE 'NaN', 2.5E0), x NOT IN (DOUBLE 'NaN'), x BETWEEN 0 AND 3 "
             "FROM dn WHERE id < 4 ORDER BY id", None, [["1", "false", "false", "true", "false", "true", "false"],
                                                        ["2", "true", "true", "false", "false", "true", "false"],
                                                        ["3", "true", "true", "false", "true", "true", "true"]]),
            ("SELECT id, x + 1, -x, x * 0, r * 0, x / 0, x % 0 FROM dn WHERE id < 4 ORDER BY id",
             [("id", "integer"), ("_col1", "double"), ("_col2", "double"), ("_col3", "double"), ("_col4", "real"),
              ("_col5", "double"), ("_col6", "double")],
             [["1", "NaN", "NaN", "NaN", "NaN", "NaN", "NaN"],
              ["2", "Infinity", "-Infinity", "NaN", "0.0", "Infinity", "NaN"],
              ["3", "3.5", "-2.5", "0.0", "0.0", "Infinity", "NaN"]]),
            ("SELECT id FROM dn WHERE x > 2 ORDER BY id", None, [["2"], ["3"]]),
            ("SELECT sum(x), avg(x), sum(x) FILTER (WHERE id IN (2, 3)), avg(x) FILTER (WHERE id = 3), "
             "sum(r) FILTER (WHERE id > 3) FROM dn", None, [["NaN", "NaN", "Infinity", "2.5", "NaN"]]),
            ("SELECT DOUBLE 'Infinity' * 0, 0.0E0 / 0.0E0, 1.0E0 / 0.0E0, -1.0E0 / 0.0E0, 1 / -0.0E0, mod(7.0E0, 0), "
             "7.5E0 % 2", None, [["NaN", "NaN", "Infinity", "-Infinity", "-Infinity", "NaN", "1.5"]]),
            # Integers and decimals keep the service's refusal.
            ("SELECT 1 / 0", "DIVISION_BY_ZERO: Division by zero"),
            ("SELECT 1.5 / 0", "DIVISION_BY_ZERO: Division by zero"),
            ("SELECT mod(7, 0)", "DIVISION_BY_ZERO: Division by zero"),
        ])

    def test_round_truncate_sign_random_and_date_answer_the_services_values_and_types(self):
        self.check([
            ("SELECT round(15, -1), round(-15, -1), round(14, -1), round(2.5E0), round(-2.5E0), round(1234.5E0, -2), "
             "round(DOUBLE 'NaN'), round(15.5, -1)",
             [("_col%d" % k, t) for k, t in enumerate(["integer"] * 3 + ["double"] * 4 + ["decimal(4,1)"])],
             [["20", "-20", "10", "3.0", "-3.0", "1200.0", "NaN", "20.0"]]),
            ("SELECT truncate(2.789), truncate(-2.789, 1), truncate(2.789E0), truncate(-2.789E0, 1), sign(0.0), "
             "sign(-2.5E0), sign(-7), sign(DOUBLE 'NaN'), random(10) BETWEEN 0 AND 9, random() < 1",
             [("_col%d" % k, t) for k, t in enumerate(["decimal(1,0)", "decimal(4,3)", "double", "double",
                                                        "decimal(1,0)", "double", "integer", "double", "boolean",
                                                        "boolean"])],
             [["2", "-2.700", "2.0", "-2.7", "0", "-1.0", "-1", "NaN", "true", "true"]]),
            ("SELECT typeof(random(10)), typeof(random(BIGINT '10')), typeof(random())", None,
             [["integer", "bigint", "double"]]),
            ("SELECT date(TIMESTAMP '2024-01-02 10:00:00'), date('2024-03-04'), date(placed) FROM orders WHERE id = 1",
             [("_col0", "date"), ("_col1", "date"), ("_col2", "date")], [["2024-01-02", "2024-03-04", "2024-01-31"]]),
            ("SELECT date('x')", "INVALID_CAST_ARGUMENT: Cannot cast 'x' to DATE"),
        ], "sampledb")

    def test_what_the_service_refuses_is_refused_in_its_words_at_its_place_nothing_stored_or_dropped(self):
        syntax = "SYNTAX_ERROR: line 1:%d: mismatched input '%s'"
        self.check([
            ("SELECT 1 = ANY (SELECT customer FROM orders)", "TYPE_MISMATCH: line 1:10: Value expression and result "
             "of subquery must be of the same type for quantified comparison: integer vs varchar(40)"),
            ("SELECT if(id > 1, 1, 'x') FROM orders",
             "TYPE_MISMATCH: line 1:8: Result types for IF must be the same: integer vs varchar(1)"),
            ("SELECT id FROM orders WHERE customer NOT GLOB 'C*'", syntax % (42, "GLOB")),
            ("SELECT DATE '2024-01-01' UNION SELECT true",
             "TYPE_MISMATCH: line 1:26: column 1 in UNION query has incompatible types: date, boolean"),
            ("SELECT id FROM orders WHERE paid = 1", "TYPE_MISMATCH: line 1:34: Cannot apply operator: boolean = "
                                                     "integer"),
            ("SELECT abs('x')", "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (varchar(1)) for function abs"),
            ("SELECT 1 + sqrt(customer) FROM orders",
             "FUNCTION_NOT_FOUND: line 1:12: Unexpected parameters (varchar(40)) for function sqrt"),
            ("SELECT lower(placed) FROM orders", "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (date) for "
                                                 "function lower"),
            ("SELECT * FROM orders o JOIN shipments s WHERE o.id = 1", syntax % (41, "WHERE")),
            ("SELECT * FROM orders o LEFT JOIN shipments", "SYNTAX_ERROR: line 1:43: mismatched input '<EOF>'"),
            ("SELECT * FROM orders o CROSS JOIN shipments s ON o.id = s.id", syntax % (47, "ON")),
            ("SELECT * FROM orders CROSS JOIN shipments USING (id)", syntax % (43, "USING")),
            ("SHOW TABLES LIKE", "SYNTAX_ERROR: line 1:17: mismatched input '<EOF>'"),
            ("SHOW TABLES 'o*' x", syntax % (18, "x")),
            # What keeps the rules runs.
            ("SELECT count(*) FROM orders o CROSS JOIN shipments s JOIN numbers n ON n.id = s.id", None, [["9"]]),
            ("SELECT if(id > 1, 1, 2.5), lower(customer), abs(-2.5E0) FROM orders WHERE id = 2", None,
             [["1.0", "chen", "2.5"]]),
            ("SELECT id FROM orders WHERE id = ANY (SELECT id FROM shipments) AND paid = true", None, [["1"], ["3"]]),
        ], "sampledb")
        decimal = "INVALID_FUNCTION_ARGUMENT: line 1:20: DECIMAL %s"
        self.check([
            ("CREATE TABLE y (n int)", 0), ("CREATE TABLE z (n int)", 0),
            ("DROP TABLE y z", syntax % (14, "z")),
            ("DROP DATABASE IF EXISTS nope CASCADE x", syntax % (38, "x")),
            ("CREATE TABLE mm AS SELECT 1", "MISSING_COLUMN_NAME: line 1:1: Column name not specified at position 1"),
            ("CREATE TABLE mm AS SELECT 1 AS a, 2 + 3", "MISSING_COLUMN_NAME: line 1:1: Column name not specified at "
                                                        "position 2"),
            ("CREATE TABLE w0 (v varchar(0))",
             "NOT_SUPPORTED: Unsupported Hive type: varchar(0). Supported VARCHAR types: VARCHAR(<=65535), VARCHAR."),
            ("CREATE TABLE d0 (d decimal(0,0))", decimal % "precision must be in range [1, 38]: 0"),
            ("CREATE TABLE d0 (d decimal(39,2))", decimal % "precision must be in range [1, 38]: 39"),
            ("CREATE TABLE d0 (d decimal(5,6))", decimal % "scale must be in range [0, precision (5)]: 6"),
            ("SHOW TABLES", None, [["y"], ["z"]]),
            ("CREATE TABLE d1 (d decimal(38,38), e decimal(1), v varchar(1))", 0),
        ])

    def test_mistakes_users_make_fail_at_their_place_in_the_services_words(self):
        syntax = "SYNTAX_ERROR: line 1:%d: mismatched input '%s'"
        frame = "INVALID_WINDOW_FRAME: line 1:34: Window frame %s"
        window = "SELECT sum(id) OVER (ORDER BY id ROWS %s) FROM orders"
        self.check([
            ("SELECT * FROM orders o JOIN ON o.id = 1", syntax % (29, "ON")),
            ("SELECT max(id) OVER () OVER () FROM orders", syntax % (24, "OVER")),
            ("SELECT regexp_like('abc', '[')", "INVALID_FUNCTION_ARGUMENT: premature end of char-class"),
            ("SELECT regexp_like('abc', 'a)')", "INVALID_FUNCTION_ARGUMENT: unmatched close parenthesis"),
            ("SELECT current_user()", syntax % (20, "(")),
            ("SELECT current_date()", syntax % (20, "(")),
            ("SELECT current_timestamp()", syntax % (26, ")")),
            (window % "BETWEEN 1 FOLLOWING AND 1 PRECEDING", frame % "starting from FOLLOWING cannot end with PRECEDING"),
            (window % "BETWEEN CURRENT ROW AND 2 PRECEDING",
             frame % "starting from CURRENT ROW cannot end with PRECEDING"),
            (window % "BETWEEN 2 FOLLOWING AND CURRENT ROW",
             frame % "starting from FOLLOWING cannot end with CURRENT ROW"),
            (window % "UNBOUNDED FOLLOWING", frame % "start cannot be UNBOUNDED FOLLOWING"),
            (window % "BETWEEN 1 PRECEDING AND UNBOUNDED PRECEDING", frame % "end cannot be UNBOUNDED PRECEDING"),
            ("SELECT 1; SELECT 2", syntax % (9, ";")),
            ("SELECT ST_Point(1, 2)", "NOT_SUPPORTED: line 1:8: Function 'st_point' is not computed by the emulator"),
            ("SELECT ST_AsText(ST_Point(1, 2))",
             "NOT_SUPPORTED: line 1:8: Function 'st_astext' is not computed by the emulator"),
            ("SELECT normal_cdf(0, 1, 0.5), 1", "NOT_SUPPORTED: line 1:8: Function 'normal_cdf' is not computed by the "
                                                "emulator"),
            ("SELECT x FROM (SELECT inverse_normal_cdf(0, 1, 0.5) AS x) d",
             "NOT_SUPPORTED: line 1:23: Function 'inverse_normal_cdf' is not computed by the emulator"),
            ("SELECT beta_cdf(1, 1, 0.5), wilson_interval_lower(1, 2, 1.96)",
             "NOT_SUPPORTED: line 1:8: Function 'beta_cdf' is not computed by the emulator"),
            ("SELECT numeric_histogram(2, amount) FROM orders",
             "NOT_SUPPORTED: line 1:8: Function 'numeric_histogram' is not computed by the emulator"),
            ("SELECT value_at_quantile(qdigest_agg(id), 0.5) FROM orders",
             "NOT_SUPPORTED: line 1:8: Function 'value_at_quantile' is not computed by the emulator"),
            ("SELECT no_such_function(1)", "FUNCTION_NOT_FOUND: line 1:8: Function 'no_such_function' not registered"),
            # The session's names are values of their own.
            ("SELECT current_schema, current_catalog, typeof(current_schema)", None,
             [["sampledb", "awsdatacatalog", "varchar"]]),
            (window % "BETWEEN 1 PRECEDING AND 1 FOLLOWING", None, [["3"], ["6"], ["5"]]),
        ], "sampledb")

    def test_the_services_forms_run_or_fail_naming_what_the_emulator_cannot_hold(self):
        self.check([
            ("SELECT replace('abc', 'b'), replace(customer, 'e'), trim(BOTH 'x' FROM 'xxaxx'), "
             "trim(LEADING 'x' FROM 'xxaxx'), trim(TRAILING FROM '  a  '), trim('xax', 'x') FROM orders WHERE id = 2",
             None, [["ac", "Chn", "a", "axx", "  a", "a"]]),
            ("SELECT typeof(localtime), typeof(localtimestamp), localtimestamp > TIMESTAMP '2024-01-01 00:00:00'",
             None, [["time", "timestamp", "true"]]),
        ], "sampledb")
        not_computed = "NOT_SUPPORTED: line 1:1: %s is not computed by the emulator"
        self.check([
            ("CREATE TABLE c1 AS SELECT id, customer FROM sampledb.orders WITH NO DATA", 0),
            ("CREATE TABLE c2 AS SELECT id FROM sampledb.orders WITH DATA", 3),
            ("SELECT (SELECT count(*) FROM c1), (SELECT count(*) FROM c2)", None, [["0", "3"]]),
            ("DESCRIBE c1", None, [["id                  \tint                 \t"],
                                   ["customer            \tvarchar(40)         \t"]]),
            ("CREATE TABLE p1 (a int) PARTITIONED BY (dt string) TBLPROPERTIES ('parquet.compression' = 'SNAPPY')", 0),
            ("INSERT INTO p1 VALUES (1, 'd1')", 1),
            ("ALTER TABLE p1 ADD COLUMNS (c double, d date COMMENT 'day')", 0),
            ("INSERT INTO p1 VALUES (2, 2.5E0, DATE '2024-01-01', 'd2')", 1),
            ("SELECT * FROM p1 ORDER BY a", [("a", "int"), ("c", "double"), ("d", "date"), ("dt", "string")],
             [["1", None, None, "d1"], ["2", "2.5", "2024-01-01", "d2"]]),
            ("ALTER TABLE p1 ADD COLUMNS (A int)", "DUPLICATE_COLUMN_NAME: line 1:29: Column name 'a' specified more "
                                                   "than once"),
            ("SHOW TBLPROPERTIES p1", None, [["EXTERNAL\tTRUE"], ["parquet.compression\tSNAPPY"]]),
            ("SHOW TBLPROPERTIES p1 ('parquet.compression')", None, [["parquet.compression\tSNAPPY"]]),
            ("SHOW VIEWS IN sampledb", None, [["recent_orders"]]),
            ("SHOW VIEWS", None, []),
            ("SHOW CREATE VIEW sampledb.recent_orders", "NOT_SUPPORTED: line 1:18: 'awsdatacatalog.sampledb."
             "recent_orders' is a view, whose text the emulator does not keep"),
            ("SHOW CREATE VIEW p1", "NOT_SUPPORTED: line 1:18: 'awsdatacatalog.default.p1' is a table, not a view"),
            # What the emulator cannot hold fails naming the form, and nothing runs.
            ("CREATE VIEW v AS SELECT 1 AS a", not_computed % "CREATE VIEW"),
            ("CREATE OR REPLACE VIEW v AS SELECT 1 AS a", not_computed % "CREATE OR REPLACE VIEW"),
            ("DROP VIEW p1", not_computed % "DROP VIEW"),
            ("ALTER TABLE p1 ADD PARTITION (dt = 'x')", not_computed % "ALTER TABLE ADD PARTITION"),
            ("ALTER TABLE p1 DROP PARTITION (dt = 'd1')", not_computed % "ALTER TABLE DROP PARTITION"),
            ("MSCK REPAIR TABLE p1", not_computed % "MSCK REPAIR TABLE"),
            ("SHOW TABLES", None, [["c1"], ["c2"], ["p1"]]),
            ("SELECT count(*) FROM p1", None, [["2"]]),
        ])

    def test_explain_answers_a_plan_of_the_emulators_own_in_the_services_shape(self):
        sqlite_words = ("SCAN", "SEARCH", "B-TREE", "USING INDEX", "CO-ROUTINE", "MATERIALIZE")
        cases = [
            ("EXPLAIN SELECT id FROM orders WHERE id > 1 ORDER BY id", "Query Plan", "TableScan[table = "
             "awsdatacatalog:sampledb:orders]"),
            ("EXPLAIN (TYPE DISTRIBUTED) SELECT o.id, count(*) FROM orders o JOIN shipments s ON o.id = s.id "
             "GROUP BY o.id", "Query Plan", "Fragment 0 [SINGLE]"),
            ("EXPLAIN (TYPE LOGICAL, FORMAT TEXT) SELECT 1", "Query Plan", "Values"),
            ("EXPLAIN ANALYZE SELECT id FROM orders", "Query Plan", "Output rows[3]"),
            ("EXPLAIN INSERT INTO orders SELECT * FROM orders", "Query Plan",
             "TableCommit[target = awsdatacatalog:sampledb:orders]"),
        ]
        for text, column, line in cases:
            with self.subTest(text):
                columns, rows = self.answer(text, "sampledb")
                self.assertEqual([(column, "varchar")], columns)
                plan = [row[0] for row in rows]
                self.assertIn(line, [entry.strip() for entry in plan])
                self.assertFalse([entry for entry in plan if any(w in entry for w in sqlite_words)], plan)
        columns, rows = self.answer("EXPLAIN (FORMAT JSON) SELECT id FROM orders", "sampledb")
        self.assertEqual("Output", json.loads(rows[0][0])["name"])
        columns, rows = self.answer("EXPLAIN (TYPE IO, FORMAT JSON) SELECT id FROM orders", "sampledb")
        self.assertEqual("orders", json.loads(rows[0][0])["inputTableColumnInfos"][0]["table"]["schemaTable"]["table"])
        self.check([
            ("EXPLAIN (TYPE VALIDATE) SELECT id FROM orders", [("Valid", "boolean")], [["true"]]),
            ("EXPLAIN (TYPE FOO) SELECT 1", "SYNTAX_ERROR: line 1:15: mismatched input 'FOO'"),
            ("EXPLAIN (TYPE VALIDATE) SELECT nope FROM orders", "COLUMN_NOT_FOUND: line 1:32: Column 'nope' cannot be "
                                                                "resolved"),
            ("EXPLAIN SELECT 1 / 0", [("Query Plan", "varchar")], None),
        ], "sampledb")

    def test_a_function_the_emulator_lacks_fails_in_every_statement_kind_and_nothing_is_stored(self):
        lacking = "NOT_SUPPORTED: line 1:%d: Function '%s' is not computed by the emulator"
        self.check([("CREATE TABLE t (v varchar)", 0)])
        for call, name in (("format('%s', 1)", "format"), ("json_extract('{\"a\": 1}', '$.a')", "json_extract"),
                           ("json_object('a', 1)", "json_object"), ("md5(to_utf8('a'))", "md5")):
            self.check([
                ("INSERT INTO t SELECT %s" % call, lacking % (22, name)),
                ("INSERT INTO t (v) VALUES (%s)" % call, lacking % (27, name)),
                ("CREATE TABLE c AS SELECT %s AS v" % call, lacking % (26, name)),
                ("CREATE TABLE c AS SELECT v FROM t WHERE v = %s" % call, lacking % (45, name)),
            ])
        self.check([("SHOW TABLES", None, [["t"]]), ("SELECT count(*) FROM t", None, [["0"]])])

    def test_a_derived_tables_and_a_with_tables_column_names_type_their_columns(self):
        mismatch = "TYPE_MISMATCH: line 1:%d: Cannot apply operator: %s"
        self.check([
            ("SELECT d.y FROM (SELECT id, customer FROM orders) d (x, y) WHERE d.y = 1",
             mismatch % (70, "varchar(40) = integer")),
            ("SELECT x FROM (SELECT id, customer FROM orders) AS d (x, y) WHERE x = 'a'",
             mismatch % (69, "integer = varchar(1)")),
            ("WITH w (x, y) AS (SELECT id, customer FROM orders) SELECT * FROM w WHERE w.x = 'a'",
             mismatch % (78, "integer = varchar(1)")),
            ("WITH w (x, y) AS (SELECT id, placed FROM orders) SELECT y FROM w WHERE y > 1",
             mismatch % (74, "date > integer")),
            ("SELECT * FROM (SELECT id, customer FROM orders) d (x, y) WHERE x = 2", [("x", "int"), ("y", "varchar(40)")],
             [["2", "Chen"]]),
            ("WITH w (x, y) AS (SELECT id, placed FROM orders) SELECT y, x FROM w WHERE x = 1",
             [("y", "date"), ("x", "int")], [["2024-01-31", "1"]]),
        ], "sampledb")


if __name__ == "__main__":
    unittest.main()

"""Statements as the service takes or refuses them, with its words for each
refusal: names of three parts, SQLite's own tables, functions and parameter
forms, values a column does not store, operands of types that do not unite,
text widths, and the errors of names and syntax in every statement kind."""
import os
import re
import unittest

import helpers
from helpers import Client, cells, emulator_faults, pages, run_query
from vozoro_emulator import functions
from vozoro_emulator.sqlengine import QueryFailure


class Statements(unittest.TestCase):
    def setUp(self):
        helpers.reset()
        self.client = Client()

    def tearDown(self):
        self.assertEqual(0, emulator_faults(), "the emulator counted faults of its own")

    def outcome(self, text, database="sampledb"):
        """The rows of a statement that runs (its update count for one that
        changes data), or its refusal's words."""
        query_id, execution = run_query(self.client, text, database=database)
        if execution["Status"]["State"] == "FAILED":
            return execution["Status"]["StateChangeReason"]
        self.assertEqual("SUCCEEDED", execution["Status"]["State"], text)
        page = pages(self.client, query_id)[0]
        head = text.split()[0].upper()
        if head in ("INSERT", "CREATE", "DROP"):
            return page.json["UpdateCount"]
        # SHOW and DESCRIBE answer no label row.
        return cells(page)[0 if head in ("SHOW", "DESCRIBE") else 1:]

    def check(self, cases, database="sampledb"):
        for text, want in cases:
            with self.subTest(text):
                self.assertEqual(want, self.outcome(text, database))

    def test_the_services_own_forms_of_queries_run_as_there(self):
        self.check([
            ("SELECT id FROM orders ORDER BY id OFFSET 1 LIMIT 1", [["2"]]),
            ("SELECT id FROM orders ORDER BY id OFFSET 2 ROWS", [["3"]]),
            ("SELECT id FROM orders ORDER BY id FETCH FIRST 2 ROWS ONLY", [["1"], ["2"]]),
            ("SELECT id FROM orders ORDER BY id OFFSET 1 ROW FETCH NEXT ROW ONLY", [["2"]]),
            ("SELECT id FROM orders ORDER BY id LIMIT ALL", [["1"], ["2"], ["3"]]),
            # An item the emulator computes sorts NULL last as a whole.
            ("SELECT id FROM orders ORDER BY 1 - id, amount * 2", [["3"], ["2"], ["1"]]),
            ("SELECT 1 UNION ALL (SELECT 2) ORDER BY 1 DESC", [["2"], ["1"]]),
            ("(SELECT id FROM orders) EXCEPT (SELECT id FROM shipments WHERE id = 1) ORDER BY id", [["2"], ["3"]]),
            ("SELECT count(*) FROM ((SELECT id FROM orders ORDER BY id DESC LIMIT 1) UNION ALL (VALUES 7, 8)) u",
             [["3"]]),
            ("VALUES 1, 2", [["1"], ["2"]]),
            ("SELECT id FROM orders WHERE id = ANY (SELECT id FROM shipments WHERE note IS NOT NULL) ORDER BY id",
             [["1"], ["3"]]),
            ("SELECT id FROM orders WHERE id > ALL (SELECT id FROM shipments WHERE id < 3)", [["3"]]),
            # NULL where no row decides: 3 > ALL (1, NULL) is NULL, 0 > ALL (1, NULL) false, ANY of none false.
            ("SELECT 3 > ALL (SELECT n FROM (VALUES 1, NULL) v (n)), 0 > ALL (SELECT n FROM (VALUES 1, NULL) v (n)), "
             "1 < SOME (SELECT id FROM shipments WHERE id > 5), 1 <> ALL (SELECT id FROM shipments WHERE id > 1)",
             [[None, "false", "false", "true"]]),
            ("SELECT x FROM (SELECT 1) AS d (x)", [["1"]]),
            ("SELECT n, s FROM (VALUES (1, 'a'), (2, 'b')) AS t (n, s) ORDER BY n DESC", [["2", "b"], ["1", "a"]]),
            ("SELECT o.k FROM orders o (k, c, a, p, f, t, r) WHERE o.k = 2", [["2"]]),
            ("SELECT x FROM (SELECT 1, 2) AS d (x)", "MISMATCHED_COLUMN_ALIASES: line 1:15: Column alias list has 1 "
                                                     "entries but 'd' has 2 columns available"),
            ("SELECT TRY_CAST('x' AS integer), TRY_CAST('7' AS integer), TRY_CAST(customer AS date) FROM orders "
             "WHERE id = 2", [[None, "7", None]]),
            ("EXPLAIN ANALYZE SELECT 1 / 0", "DIVISION_BY_ZERO: Division by zero"),
            ("SHOW COLUMNS FROM orders", [["id"], ["customer"], ["amount"], ["placed"], ["paid"], ["tags"],
                                          ["region"]]),
            ("SHOW COLUMNS IN shipments FROM sampledb", [["id"], ["amount"], ["note"], ["shipped"], ["updated"]]),
            ("SHOW PARTITIONS orders", [["region=eu"], ["region=us"]]),
            ("SHOW PARTITIONS sampledb.shipments",
             "FAILED: SemanticException [Error 10241]: Table shipments is not a partitioned table"),
        ])
        columns, plan = self.typed("EXPLAIN ANALYZE SELECT id FROM orders")
        self.assertEqual([("Query Plan", "varchar")], columns)
        self.assertTrue(plan)
        # VALUES rows name no columns, in a derived table (the driver's probe) as on their own.
        self.assertEqual(["_col0", "_col1"], [label for label, _ in self.typed(
            "SELECT * FROM (VALUES (1, 'a')) T LIMIT 0")[0]])
        self.check([("CREATE TABLE t2 (i int, v varchar(3))", 0), ("INSERT INTO t2 (i, v) (SELECT 1, 'p')", 1),
                    ("INSERT INTO t2 VALUES 2, 3", "TYPE_MISMATCH: line 1:1: Insert query has mismatched column types: "
                                                  "Table: [integer, varchar(3)], Query: [integer]"),
                    ("SELECT * FROM t2", [["1", "p"]])], "default")

    def test_a_query_in_brackets_stands_wherever_the_services_grammar_takes_one(self):
        # (px UNION py) INTERSECT pz is 2 alone; px UNION (py INTERSECT pz) 1 and 2.
        self.check([("CREATE TABLE px (a int)", 0), ("CREATE TABLE py (a int)", 0), ("CREATE TABLE pz (a int)", 0),
                    ("INSERT INTO px VALUES (1)", 1), ("INSERT INTO py VALUES (2)", 1),
                    ("INSERT INTO pz VALUES (2)", 1)])
        self.check([
            ("(SELECT id FROM orders WHERE id = 2)", [["2"]]),
            ("((SELECT id FROM orders WHERE id = 2))", [["2"]]),
            ("(SELECT a FROM px UNION SELECT a FROM py) INTERSECT SELECT a FROM pz", [["2"]]),
            ("SELECT a FROM px UNION (SELECT a FROM py INTERSECT SELECT a FROM pz) ORDER BY a", [["1"], ["2"]]),
            ("(SELECT id FROM orders ORDER BY id DESC LIMIT 1) UNION ALL (SELECT id FROM orders ORDER BY id LIMIT 1)",
             [["3"], ["1"]]),
            ("(SELECT id FROM orders ORDER BY id LIMIT 2) ORDER BY id DESC", [["2"], ["1"]]),
            ("(SELECT id FROM orders) OFFSET 1 LIMIT 1", [["2"]]),
            # The same as a relation (the driver's probe), a value and a compared sub-query.
            ("SELECT * FROM ((SELECT id FROM orders ORDER BY id LIMIT 2) ORDER BY id DESC) T LIMIT 0", []),
            ("SELECT * FROM ((SELECT id FROM orders) ORDER BY id DESC LIMIT 1) T", [["3"]]),
            ("SELECT * FROM ((SELECT id FROM orders) OFFSET 1 LIMIT 1) T", [["2"]]),
            ("SELECT ((SELECT id FROM orders) ORDER BY id DESC LIMIT 1)", [["3"]]),
            ("SELECT ((SELECT 7) UNION SELECT 8 ORDER BY 1 LIMIT 1)", [["7"]]),
            ("SELECT id FROM orders WHERE id IN ((SELECT id FROM orders) ORDER BY id LIMIT 1)", [["1"]]),
            # A bracket that begins with a query in brackets and holds no query.
            ("SELECT ((SELECT 1) + 1)", [["2"]]),
            ("SELECT x.id FROM ((SELECT id FROM orders) x JOIN shipments s ON x.id = s.id) WHERE x.id = 2", [["2"]]),
        ])

    def test_describe_output_answers_a_prepared_statements_columns_and_runs_nothing(self):
        labels = ["Column Name", "Catalog", "Schema", "Table", "Type", "Type Size", "Aliased"]
        self.check([("CREATE TABLE d1 (id int, s varchar(10))", 0),
                    ("PREPARE q1 FROM SELECT id, s, count(*) OVER () AS n FROM d1 WHERE id = ? ORDER BY id "
                     "LIMIT ?", []),
                    ("PREPARE q2 FROM (SELECT 1.5 AS x) -- note", []),
                    ("PREPARE i1 FROM INSERT INTO d1 VALUES (1, 'a')", [])])
        for text, want in [
            ("DESCRIBE OUTPUT q1", [["id", "hive", "", "", "int", "4", "false"],
                                    ["s", "hive", "", "", "varchar(10)", "0", "false"],
                                    ["n", "hive", "", "", "bigint", "8", "false"]]),
            ("DESCRIBE OUTPUT q2", [["x", "hive", "", "", "decimal(2,1)", "0", "false"]]),
            ("DESCRIBE OUTPUT i1", []),
        ]:
            with self.subTest(text):
                query_id, execution = run_query(self.client, text)
                self.assertEqual("SUCCEEDED", execution["Status"]["State"])
                self.assertEqual([labels] + want, cells(pages(self.client, query_id)[0]))
        self.check([("SELECT count(*) FROM d1", [["0"]]),
                    ("DESCRIBE OUTPUT nosuch", "GENERIC_INTERNAL_ERROR: Prepared statement not found: nosuch")])

    def test_show_create_table_answers_a_statement_that_makes_the_same_table(self):
        lines = self.outcome("SHOW CREATE TABLE orders")
        self.assertEqual([["CREATE EXTERNAL TABLE `sampledb`.`orders`("], ["  `id` int COMMENT 'order number',"]],
                         lines[:2])
        text = "\n".join(line for line, in lines).replace("`sampledb`.`orders`", "`default`.`copy`")
        self.check([(text, 0)], "default")
        self.assertEqual(self.outcome("DESCRIBE orders"), self.outcome("DESCRIBE copy", "default"))

    def test_the_services_functions_answer_as_there_or_say_the_emulator_lacks_them(self):
        computed = ("SELECT if(id = 1, 'one'), if(false, 1 / 0, 2), date_trunc('month', placed), cardinality(tags), "
                    "reverse(customer), regexp_like(customer, '^C'), repeat(customer, 2), "
                    "json_extract_scalar('{\"a\": {\"b\": [1.50, true]}}', '$.a.b[0]'), "
                    "json_extract_scalar('{\"a\": [1]}', '$.a'), version(), current_user, lower('ÄÖ'), upper('straße'), "
                    "mod(-7, 2) FROM orders WHERE id = %d")
        self.check([
            (computed % 1, [["one", "2", "2024-01-01", "2", "neirB'O", "false", "[O'Brien, O'Brien]", "1.50", None,
                             "vozoro-emulator", helpers.KEY[0], "äö", "STRAßE", "-1"]]),
            (computed % 2, [[None, "2", "2024-02-01", "0", "nehC", "true", "[Chen, Chen]", "1.50", None,
                             "vozoro-emulator", helpers.KEY[0], "äö", "STRAßE", "-1"]]),
            ("SELECT date_trunc('hour', TIMESTAMP '2024-05-17 10:11:12.345'), date_trunc('week', DATE '2024-05-17'), "
             "cardinality(ARRAY[1, 2])", [["2024-05-17 10:00:00.000", "2024-05-13", "2"]]),
            # reverse() of an array reverses its elements, not its text.
            ("SELECT reverse(tags), reverse(ARRAY[ARRAY[1, 2], ARRAY[3]]), reverse(ARRAY[]), cardinality(reverse(tags)) "
             "FROM orders WHERE id = 1", [["[gift, new]", "[[3], [1, 2]]", "[]", "2"]]),
            ("SELECT date_trunc('hour', DATE '2024-05-17')",
             "INVALID_FUNCTION_ARGUMENT: 'hour' is not a valid DATE field"),
            ("SELECT id FROM orders WHERE customer LIKE 'chen' OR lower(customer) LIKE 'o''b%'", [["1"]]),
            ("SELECT 'a_b' LIKE 'a!_b' ESCAPE '!', 'axb' LIKE 'a!_b' ESCAPE '!', 'Ab' LIKE 'a%'",
             [["true", "false", "false"]]),
            ("SELECT levenshtein_distance('a', 'b')",
             "NOT_SUPPORTED: line 1:8: Function 'levenshtein_distance' is not computed by the emulator"),
            ("SELECT id FROM orders WHERE format('%s', id) = '1'",
             "NOT_SUPPORTED: line 1:29: Function 'format' is not computed by the emulator"),
            # So is a CAST to a type of the service's that SQLite would read as one of its own ('1.2.3.4' as 1.2).
            ("SELECT CAST('1.2.3.4' AS ipaddress)", "NOT_SUPPORTED: line 1:8: CAST to ipaddress is not computed by "
                                                    "the emulator"),
            ("SELECT id FROM orders WHERE TRY_CAST(customer AS json) IS NULL",
             "NOT_SUPPORTED: line 1:29: CAST to json is not computed by the emulator"),
            ("SELECT CAST(placed AS timestamp(3)  with time zone) FROM orders",
             "NOT_SUPPORTED: line 1:8: CAST to timestamp(3) with time zone is not computed by the emulator"),
            ("SELECT CAST(tags AS array(varchar)) FROM orders",
             "NOT_SUPPORTED: line 1:8: CAST to array(varchar) is not computed by the emulator"),
            ("SELECT CAST(id AS double precision), typeof(CAST('2.5' AS DOUBLE PRECISION)) FROM orders WHERE id = 1",
             [["1.0", "double"]]),
            ("SELECT CAST('x' AS double precision)", "INVALID_CAST_ARGUMENT: Cannot cast 'x' to DOUBLE"),
        ])
        columns, _ = self.typed("SELECT if(id = 1, customer), date_trunc('month', placed), cardinality(tags), "
                                "reverse(customer), regexp_like(customer, 'C'), repeat(customer, 2), "
                                "json_extract_scalar('{}', '$.a'), version(), current_user, TRY_CAST('1' AS integer) "
                                "FROM orders")
        self.assertEqual(["varchar(40)", "date", "bigint", "varchar(40)", "boolean", "array(varchar(40))", "varchar",
                          "varchar", "varchar", "integer"], [vtype for _, vtype in columns])

    def test_sqlites_own_sql_and_values_are_refused_as_the_service_refuses_them(self):
        self.check([
            ('SELECT "sqlite_version"()', "FUNCTION_NOT_FOUND: line 1:8: Function 'sqlite_version' not registered"),
            ("SELECT rowid, oid, _rowid_ FROM orders", "COLUMN_NOT_FOUND: line 1:8: Column 'rowid' cannot be resolved"),
            ("SELECT id FROM orders o WHERE o.oid = 1",
             "COLUMN_NOT_FOUND: line 1:31: Column 'o.oid' cannot be resolved"),
            ("SELECT id FROM orders ORDER BY customer COLLATE NOCASE",
             "SYNTAX_ERROR: line 1:41: mismatched input 'COLLATE'"),
            ("SELECT id FROM orders WHERE customer GLOB 'C*'", "SYNTAX_ERROR: line 1:38: mismatched input 'GLOB'"),
            # In a select list the service reads the word as an alias.
            ("SELECT customer GLOB 'C*' FROM orders", "SYNTAX_ERROR: line 1:22: mismatched input ''C*''"),
            ("SELECT id FROM orders WHERE id IS 1", "SYNTAX_ERROR: line 1:35: mismatched input '1'"),
            ("SELECT id FROM orders WHERE id == 1", "SYNTAX_ERROR: line 1:33: mismatched input '='"),
            ("SELECT CAST(id AS TEXT) FROM orders", "TYPE_NOT_FOUND: line 1:8: Unknown type: text"),
            ("SELECT CAST(id AS nonsense) FROM orders", "TYPE_NOT_FOUND: line 1:8: Unknown type: nonsense"),
            ("SELECT id FROM orders WHERE\n  TRY_CAST(id AS nonsense) = 1",
             "TYPE_NOT_FOUND: line 2:3: Unknown type: nonsense"),
            ("SELECT id FROM orders WHERE id IN ()", "SYNTAX_ERROR: line 1:36: mismatched input ')'"),
            ("SELECT * FROM (SELECT id FROM orders) x, (SELECT id FROM shipments) x",
             "DUPLICATE_RANGE_VARIABLE: line 1:69: Relation alias 'x' specified more than once"),
            ("SELECT id FROM orders LIMIT 1 OFFSET 1", "SYNTAX_ERROR: line 1:31: mismatched input 'OFFSET'"),
            ("SELECT id FROM orders LIMIT 1, 2", "SYNTAX_ERROR: line 1:30: mismatched input ','"),
            ("SELECT CAST(DOUBLE '1e39' AS real)", "NUMERIC_VALUE_OUT_OF_RANGE: Out of range for real: 1.0E39"),
            ("SELECT * FROM (SELECT id FROM orders UNION SELECT customer FROM orders) t",
             "TYPE_MISMATCH: line 1:38: column 1 in UNION query has incompatible types: integer, varchar(40)"),
            # A scalar sub-query of more rows than one fails, where SQLite took its first.
            ("SELECT id FROM orders WHERE id = (SELECT id FROM shipments)",
             "SUBQUERY_MULTIPLE_ROWS: Scalar sub-query has returned multiple rows"),
            ("SELECT id, (SELECT note FROM shipments s WHERE s.id = o.id), (SELECT 1 WHERE false) FROM orders o "
             "ORDER BY 1", [["1", "fragile", None], ["2", None, None], ["3", "late", None]]),
            # What the service takes runs.
            ("SELECT CAST(id AS double precision), CAST(id AS varchar(3)) FROM orders WHERE id IS NOT NULL AND "
             "id IS DISTINCT FROM 2 ORDER BY 1", [["1.0", "1"], ["3.0", "3"]]),
        ])
        self.check([
            ("CREATE TABLE r (i int, x real)", 0),
            ("INSERT INTO r DEFAULT VALUES", "SYNTAX_ERROR: line 1:15: mismatched input 'DEFAULT'"),
            ("INSERT INTO r VALUES (1, 1) ON CONFLICT DO NOTHING", "SYNTAX_ERROR: line 1:29: mismatched input 'ON'"),
            ("INSERT INTO r VALUES (1, 1) RETURNING i", "SYNTAX_ERROR: line 1:29: mismatched input 'RETURNING'"),
            ("INSERT INTO r VALUES (2, 3e38), (3, 1e39)", "NUMERIC_VALUE_OUT_OF_RANGE: Out of range for real: 1.0E39"),
            ("CREATE TABLE c0 (c char(0))",
             "NOT_SUPPORTED: Unsupported Hive type: char(0). Supported CHAR types: CHAR(1)..CHAR(255)."),
            ("INSERT INTO r VALUES (4, 3e38)", 1),
            ("SELECT i FROM r", [["4"]]),
            ("SHOW TABLES", [["r"]]),
            # Case maps over all of Unicode, and LIKE minds the case.
            ("CREATE TABLE u (s varchar(10))", 0),
            ("INSERT INTO u VALUES ('Äpfel'), ('apfel')", 2),
            ("SELECT upper(s) FROM u WHERE lower(s) LIKE 'äp%'", [["ÄPFEL"]]),
            ("SELECT s FROM u WHERE s LIKE 'A%'", []),
        ], "default")

    def test_the_services_rules_are_refused_in_its_words_at_their_positions(self):
        self.check([
            ("SELECT id FROM orders GROUP BY 5",
             "INVALID_COLUMN_REFERENCE: line 1:32: GROUP BY position 5 is not in select list"),
            ("SELECT id\nFROM orders\nORDER BY id, 9",
             "INVALID_COLUMN_REFERENCE: line 3:14: ORDER BY position 9 is not in select list"),
            ("SELECT sum(count(*)) FROM orders",
             "NESTED_AGGREGATION: line 1:8: Cannot nest aggregations inside aggregation 'sum': [count(*)]"),
            ("SELECT id FROM orders WHERE count(*) > 1", "EXPRESSION_NOT_SCALAR: line 1:38: WHERE clause cannot "
             "contain aggregations, window functions or grouping operations: [count(*)]"),
            ("SELECT 1 UNION SELECT 1, 2",
             "TYPE_MISMATCH: line 1:10: UNION query has different number of fields: 1, 2"),
            # A * counts the columns of every relation it stands for.
            ("SELECT * FROM orders o JOIN shipments s ON o.id = s.id ORDER BY 13",
             "INVALID_COLUMN_REFERENCE: line 1:65: ORDER BY position 13 is not in select list"),
            ("SELECT o.*, 1 FROM orders o UNION SELECT * FROM orders",
             "TYPE_MISMATCH: line 1:29: UNION query has different number of fields: 8, 7"),
            ("SELECT row_number() FROM orders",
             "MISSING_OVER: line 1:8: Window function row_number requires an OVER clause"),
            ("SELECT id FROM orders LIMIT 'x'", "SYNTAX_ERROR: line 1:29: mismatched input ''x''"),
            # A row count is a whole number.
            ("SELECT id FROM orders LIMIT 1.5", "SYNTAX_ERROR: line 1:29: mismatched input '1.5'"),
            ("SELECT id FROM orders OFFSET 1e0", "SYNTAX_ERROR: line 1:30: mismatched input '1e0'"),
            ("SELECT id FROM orders FETCH FIRST 2.0 ROWS ONLY", "SYNTAX_ERROR: line 1:35: mismatched input '2.0'"),
            ("SELECT id FROM orders WHERE id IN (SELECT id, note FROM shipments)", "NOT_SUPPORTED: line 1:35: "
             "Multiple columns returned by subquery are not yet supported. Found 2"),
            ("SELECT id FROM orders WHERE id = ANY (SELECT * FROM shipments)", "NOT_SUPPORTED: line 1:38: "
             "Multiple columns returned by subquery are not yet supported. Found 5"),
            ("SELECT id, (SELECT id, note FROM shipments LIMIT 1) FROM orders", "NOT_SUPPORTED: line 1:12: "
             "Multiple columns returned by subquery are not yet supported. Found 2"),
            # A row of as many values compares with such a sub-query.
            ("SELECT id FROM orders WHERE (id, 'x') NOT IN (SELECT id, note FROM shipments) ORDER BY id",
             [["1"], ["3"]]),
            ("SELECT * FROM orders NATURAL JOIN shipments USING (id)",
             "SYNTAX_ERROR: line 1:45: mismatched input 'USING'"),
            ("SELECT * FROM orders NATURAL JOIN shipments", "NOT_SUPPORTED: line 1:15: Natural join not supported"),
            ("WITH c AS (SELECT 1 AS n) SELECT * FROM c, c",
             "DUPLICATE_RANGE_VARIABLE: line 1:44: Relation alias 'c' specified more than once"),
            # A column outside the aggregates of an aggregating query is grouped, where SQLite takes any row's.
            ("SELECT id, count(*) FROM orders", "EXPRESSION_NOT_AGGREGATE: line 1:8: 'id' must be an aggregate "
                                                "expression or appear in GROUP BY clause"),
            ("SELECT region, count(*) FROM orders GROUP BY region UNION ALL SELECT o.id + 1, count(*) FROM orders o",
             "EXPRESSION_NOT_AGGREGATE: line 1:70: 'o.id' must be an aggregate expression or appear in GROUP BY "
             "clause"),
            ("SELECT id + 1, count(*), upper(customer) FROM orders o GROUP BY o.id, upper(customer) ORDER BY 1",
             [["2", "1", "O'BRIEN"], ["3", "1", "CHEN"], ["4", "1", None]]),
            # What keeps the rules runs.
            ("SELECT id, sum(count(*)) OVER () FROM orders GROUP BY 1 ORDER BY 1",
             [["1", "3"], ["2", "3"], ["3", "3"]]),
            ("SELECT row_number() OVER (ORDER BY id DESC) FROM orders ORDER BY 1", [["1"], ["2"], ["3"]]),
            ("WITH c AS (SELECT 1 AS n) SELECT a.n, b.n FROM c a, c b", [["1", "1"]]),
        ])
        self.check([
            ("CREATE TABLE x AS SELECT id, id FROM sampledb.orders",
             "DUPLICATE_COLUMN_NAME: line 1:1: Column name 'id' specified more than once"),
            ("SHOW TABLES", []),
        ], "default")

    def test_faults_sqlite_finds_have_the_services_words_in_every_statement_kind(self):
        self.check([
            ("CREATE TABLE t (i int)", 0),
            ("CREATE TABLE x AS SELECT nope FROM sampledb.orders",
             "COLUMN_NOT_FOUND: line 1:26: Column 'nope' cannot be resolved"),
            ("CREATE TABLE x AS\nSELECT id FROM sampledb.orders WHERE AND id = 1",
             "SYNTAX_ERROR: line 2:38: mismatched input 'AND'"),
            ("INSERT INTO t SELECT nope FROM sampledb.orders",
             "COLUMN_NOT_FOUND: line 1:22: Column 'nope' cannot be resolved"),
            ("INSERT INTO t SELECT id FROM sampledb.orders WHERE AND id = 1",
             "SYNTAX_ERROR: line 1:52: mismatched input 'AND'"),
            ("EXPLAIN SELECT nope FROM sampledb.orders",
             "COLUMN_NOT_FOUND: line 1:16: Column 'nope' cannot be resolved"),
            ("EXPLAIN ANALYZE SELECT id FROM sampledb.orders WHERE AND id = 1",
             "SYNTAX_ERROR: line 1:54: mismatched input 'AND'"),
            ("SHOW TABLES", [["t"]]),
            ("SHOW TABLES IN awsdatacatalog.sampledb", [["numbers"], ["orders"], ["recent_orders"], ["shipments"]]),
            ('SHOW TABLES IN "AwsDataCatalog"."sampledb" \'s*|n*\'', [["numbers"], ["shipments"]]),
            ("SHOW TABLES IN other.sampledb", "CATALOG_NOT_FOUND: line 1:16: Catalog 'other' does not exist"),
        ], "default")
        # The plan of a CREATE TABLE AS is its query's, and creates nothing.
        columns, plan = self.typed("EXPLAIN CREATE TABLE x AS SELECT id FROM sampledb.orders", "default")
        self.assertEqual([("Query Plan", "varchar")], columns)
        self.assertTrue(plan)
        self.check([("SHOW TABLES", [["t"]])], "default")

    def refusal(self, text, database="sampledb"):
        """The engine's refusal of a statement, straight from it: a table of
        many statements without the round trips of the API."""
        try:
            helpers.emulator().engine.run(text, "AwsDataCatalog", database, "primary")
        except QueryFailure as failure:
            return str(failure)
        self.fail("ran: " + text)

    def test_a_querys_fault_keeps_its_words_and_place_in_every_statement_kind(self):
        # The service's rules, checked before SQLite runs; then faults SQLite
        # finds, one of each kind of its messages.
        faults = [
            ("SELECT id FROM orders GROUP BY 5",
             "INVALID_COLUMN_REFERENCE: line 1:32: GROUP BY position 5 is not in select list"),
            ("SELECT id FROM orders ORDER BY id, 9",
             "INVALID_COLUMN_REFERENCE: line 1:36: ORDER BY position 9 is not in select list"),
            ("SELECT sum(count(*)) FROM orders",
             "NESTED_AGGREGATION: line 1:8: Cannot nest aggregations inside aggregation 'sum': [count(*)]"),
            ("SELECT id FROM orders WHERE count(*) > 1", "EXPRESSION_NOT_SCALAR: line 1:38: WHERE clause cannot "
             "contain aggregations, window functions or grouping operations: [count(*)]"),
            ("SELECT 1 UNION SELECT 1, 2", "TYPE_MISMATCH: line 1:10: UNION query has different number of fields: 1, 2"),
            ("SELECT row_number() FROM orders",
             "MISSING_OVER: line 1:8: Window function row_number requires an OVER clause"),
            ("SELECT id FROM orders LIMIT 'x'", "SYNTAX_ERROR: line 1:29: mismatched input ''x''"),
            ("SELECT id FROM orders NATURAL JOIN shipments USING (id)",
             "SYNTAX_ERROR: line 1:46: mismatched input 'USING'"),
            ("WITH c AS (SELECT 1 AS n) SELECT * FROM c, c",
             "DUPLICATE_RANGE_VARIABLE: line 1:44: Relation alias 'c' specified more than once"),
            ("SELECT id FROM orders WHERE id IN (SELECT id, note FROM shipments)", "NOT_SUPPORTED: line 1:35: "
             "Multiple columns returned by subquery are not yet supported. Found 2"),
            ("SELECT id + count(*) FROM orders", "EXPRESSION_NOT_AGGREGATE: line 1:8: 'id' must be an aggregate "
                                                 "expression or appear in GROUP BY clause"),
            ("SELECT id FROM orders WHERE AND id = 1", "SYNTAX_ERROR: line 1:29: mismatched input 'AND'"),
            ("SELECT id FROM orders WHERE id = 1 AND", "SYNTAX_ERROR: line 1:39: mismatched input '<EOF>'"),
            ("SELECT id FROM orders WHERE id = 1 #", "SYNTAX_ERROR: line 1:36: mismatched input '#'"),
            ("SELECT nope FROM orders", "COLUMN_NOT_FOUND: line 1:8: Column 'nope' cannot be resolved"),
            ("SELECT o.id FROM orders o WHERE o.nope = 1",
             "COLUMN_NOT_FOUND: line 1:33: Column 'o.nope' cannot be resolved"),
            ("SELECT id FROM orders o JOIN shipments s ON o.id = s.id",
             "AMBIGUOUS_NAME: line 1:8: Column 'id' is ambiguous"),
            ("SELECT id FROM orders WHERE abs(id, 2) = 1",
             "FUNCTION_NOT_FOUND: line 1:29: Unexpected parameters for function abs"),
            ("SELECT rowid FROM orders", "COLUMN_NOT_FOUND: line 1:8: Column 'rowid' cannot be resolved"),
            ("SELECT x FROM (SELECT 1, 2) AS d (x)", "MISMATCHED_COLUMN_ALIASES: line 1:15: Column alias list has 1 "
                                                     "entries but 'd' has 2 columns available"),
        ]
        # An INSERT into t converts its values as it stores them; one into d stores them as they come.
        self.check([("CREATE TABLE t (i int)", 0), ("CREATE TABLE d (x double)", 0)])
        for prefix in ("", "INSERT INTO t ", "INSERT INTO d ", "CREATE TABLE x AS\n", "EXPLAIN ",
                       "EXPLAIN ANALYZE\n  "):
            lines = prefix.split("\n")
            for query, want in faults:
                code, line, column, reason = re.match(r"(\w+): line (\d+):(\d+): (.*)", want).groups()
                column = int(column) + len(lines[-1])
                with self.subTest(prefix + query):
                    self.assertEqual("%s: line %d:%d: %s" % (code, int(line) + len(lines) - 1, column, reason),
                                     self.refusal(prefix + query))
        self.check([("SHOW TABLES LIKE 't|d|x'", [["d"], ["t"]]), ("SELECT count(*) FROM t, d", [["0"]])])

    def test_a_fault_sqlite_finds_that_the_emulator_has_no_words_for_is_the_emulators_own(self):
        self.assertEqual("GENERIC_INTERNAL_ERROR: The emulator has no words of the service's for a fault SQLite found "
                         "in this statement (a fault of the emulator): too many columns in result set",
                         self.outcome("SELECT " + ", ".join(["1"] * 2001)))
        self.assertEqual(1, emulator_faults())
        helpers.reset()

    def test_a_statement_nested_deeper_than_the_emulator_reads_fails_as_the_services_and_no_fault(self):
        # Through the API: an answer of the service's, never HTTP 500 (which a client retries).
        large = "SYNTAX_ERROR: line 1:1: statement is too large (stack overflow while parsing)"
        for text in ("SELECT " + "(" * 100000 + "1" + ")" * 100000, "SELECT " + "(SELECT " * 5 + "1" + ")" * 5):
            with self.subTest(text[:20]):
                self.assertEqual(large, self.outcome(text))

    def test_the_docs_name_every_function_the_emulator_lacks(self):
        with open(os.path.join(helpers.ROOT, "..", "..", "docs", "emulator.md"), encoding="utf-8") as doc:
            text = doc.read()
        start = text.index("The service's functions that the emulator does not compute")
        named = set(re.findall(r"`([a-z0-9_]+)`", text[start:text.index("\n\n", start)]))
        self.assertEqual(set(functions.LACKING), named)
    def typed(self, text, database="sampledb"):
        """The (label, type) of each result column of a query that runs, and its rows."""
        query_id, execution = run_query(self.client, text, database=database)
        self.assertEqual("SUCCEEDED", execution["Status"]["State"], execution["Status"])
        page = pages(self.client, query_id)[0]
        info = page.json["ResultSet"]["ResultSetMetadata"]["ColumnInfo"]
        return [(c["Label"], c["Type"]) for c in info], cells(page)[1:]

    def test_a_name_of_three_parts_names_a_table_of_the_querys_catalog(self):
        self.check([("CREATE TABLE \"AwsDataCatalog\".\"default\".kept (n int)", 0)])
        status, _ = helpers.control("POST", "/catalog", {"catalogs": {"Lake": {"databases": {"raw": {"tables": {
            "t": {"columns": [["n", "int"]], "rows": [[1]]}}}}}}})
        self.assertEqual(200, status)
        self.check([
            ('SELECT count(*) FROM "AwsDataCatalog"."sampledb"."orders"', [["3"]]),
            ("SELECT count(*) FROM AWSDATACATALOG.SAMPLEDB.ORDERS", [["3"]]),
            ("SELECT d.id FROM (SELECT id FROM awsdatacatalog.sampledb.orders WHERE id < 3) d ORDER BY d.id",
             [["1"], ["2"]]),
            ('SELECT o.id FROM "AwsDataCatalog"."sampledb"."orders" o JOIN awsdatacatalog.sampledb.shipments s '
             "ON o.id = s.id WHERE s.note = 'late'", [["3"]]),
            ("SELECT count(*) FROM awsdatacatalog.sampledb.orders, AwsDataCatalog.sampledb.shipments", [["9"]]),
            ("SELECT id FROM orders WHERE id IN (SELECT id FROM \"AwsDataCatalog\".sampledb.shipments "
             "WHERE note = 'fragile')", [["1"]]),
            ("SELECT awsdatacatalog.sampledb.orders.customer FROM awsdatacatalog.sampledb.orders WHERE id = 2",
             [["Chen"]]),
            # The probe of a prepared query, as the driver wraps it.
            ('SELECT * FROM (SELECT id FROM "AwsDataCatalog"."sampledb"."orders") T LIMIT 0', []),
            ("INSERT INTO \"AwsDataCatalog\".\"default\".kept SELECT id FROM awsdatacatalog.sampledb.orders", 3),
            ("SELECT count(*) FROM awsdatacatalog.default.kept", [["3"]]),
            ("DESCRIBE awsdatacatalog.default.kept", [["n                   \tint                 \t"]]),
            ("SELECT * FROM other.sampledb.orders", "CATALOG_NOT_FOUND: line 1:15: Catalog 'other' does not exist"),
            ("INSERT INTO other.default.kept VALUES (1)",
             "CATALOG_NOT_FOUND: line 1:13: Catalog 'other' does not exist"),
            ("SELECT n FROM lake.raw.t", "NOT_SUPPORTED: line 1:15: A statement of the emulator reads the tables of "
                                         "its query's catalog only, not those of catalog 'lake'"),
        ])

    def test_sqlites_tables_functions_and_parameter_forms_are_none_of_the_services(self):
        self.check([
            ("SELECT name FROM sqlite_master WHERE type = 'table'",
             "TABLE_NOT_FOUND: line 1:18: Table 'awsdatacatalog.sampledb.sqlite_master' does not exist"),
            ("SELECT * FROM sqlite_schema",
             "TABLE_NOT_FOUND: line 1:15: Table 'awsdatacatalog.sampledb.sqlite_schema' does not exist"),
            ("SELECT * FROM orders o, sqlite_sequence",
             "TABLE_NOT_FOUND: line 1:25: Table 'awsdatacatalog.sampledb.sqlite_sequence' does not exist"),
            ("SELECT * FROM main.sqlite_master", "SCHEMA_NOT_FOUND: line 1:15: Schema 'main' does not exist"),
            ("SELECT * FROM pragma_table_info('orders')", "SYNTAX_ERROR: line 1:32: mismatched input '('"),
            ("SELECT sqlite_version()", "FUNCTION_NOT_FOUND: line 1:8: Function 'sqlite_version' not registered"),
            ("SELECT id, randomblob(8) FROM orders",
             "FUNCTION_NOT_FOUND: line 1:12: Function 'randomblob' not registered"),
            ("SELECT id FROM orders WHERE ifnull(customer, 'x') = 'x'",
             "FUNCTION_NOT_FOUND: line 1:29: Function 'ifnull' not registered"),
            ("SELECT id FROM orders WHERE id = :wanted", "SYNTAX_ERROR: line 1:34: mismatched input ':'"),
            ("SELECT id FROM orders WHERE id = $1", "SYNTAX_ERROR: line 1:34: mismatched input '$'"),
            ("SELECT id FROM orders WHERE id = @x", "SYNTAX_ERROR: line 1:34: mismatched input '@'"),
            ("SELECT id FROM orders WHERE id = ?1", "SYNTAX_ERROR: line 1:35: mismatched input '1'"),
            # Quoted texts and names, and comments, hold no markers.
            ("SELECT ':x', '@y' AS \"$1\", '?2' -- :z\nFROM orders WHERE id = 1", [[":x", "@y", "?2"]]),
            # The service's own functions answer as there.
            ("SELECT typeof(id), lower(customer), length(customer), coalesce(customer, 'none') FROM orders "
             "WHERE id = 2", [["integer", "chen", "4", "Chen"]]),
        ])

    def test_an_insert_stores_values_its_columns_store_and_refuses_the_others_before_it_stores_any(self):
        self.check([("CREATE TABLE s (i int, b bigint, d decimal(10,2), v varchar(3), c char(2), f boolean, "
                     "dt date, ts timestamp, x double)", 0)], "default")
        mismatch = "TYPE_MISMATCH: line 1:1: Mismatch at column %d: '%s' is of type %s but expression is of type %s"
        self.check([
            ("INSERT INTO s (i) VALUES ('x')", mismatch % (1, "i", "integer", "varchar(1)")),
            ("INSERT INTO s (b) VALUES (CAST('1' AS CHAR(1)))", mismatch % (1, "b", "bigint", "char(1)")),
            ("INSERT INTO s (i, d) VALUES (1, '1.5')", mismatch % (2, "d", "decimal(10,2)", "varchar(3)")),
            ("INSERT INTO s (dt) VALUES ('2024-01-01')", mismatch % (1, "dt", "date", "varchar(10)")),
            ("INSERT INTO s (v) VALUES (1)", mismatch % (1, "v", "varchar(3)", "integer")),
            ("INSERT INTO s (f) VALUES (1)", mismatch % (1, "f", "boolean", "integer")),
            ("INSERT INTO s (ts) VALUES (TIME '10:00:00')", mismatch % (1, "ts", "timestamp", "time")),
            ("INSERT INTO s (i, v) VALUES (1, 'a'), (2, 3)", mismatch % (2, "v", "varchar(3)", "integer")),
            ("INSERT INTO s (i, x) SELECT id, customer FROM sampledb.orders",
             mismatch % (2, "x", "double", "varchar(40)")),
            ("INSERT INTO s SELECT * FROM sampledb.shipments",
             "TYPE_MISMATCH: line 1:1: Insert query has mismatched column types: Table: [integer, bigint, "
             "decimal(10,2), varchar(3), char(2), boolean, date, timestamp, double], Query: [integer, decimal(12,3), "
             "varchar(40), date, timestamp]"),
            ("INSERT INTO s (nope) VALUES (1)",
             "COLUMN_NOT_FOUND: line 1:16: Insert column name does not exist in target table: nope"),
            # Beyond the type, a row refuses them all.
            ("INSERT INTO s (i, v) VALUES (1, 'ab'), (2, 'abcd')", "INVALID_CAST_ARGUMENT: Cannot truncate "
             "non-space characters when casting from varchar(4) to varchar(3) on INSERT"),
            ("INSERT INTO s (i) VALUES (1), (3000000000)",
             "NUMERIC_VALUE_OUT_OF_RANGE: Out of range for integer: 3000000000"),
            ("SELECT count(*) FROM s", [["0"]]),
        ], "default")
        self.check([
            ("INSERT INTO s (i, b, d, x) VALUES (1, 2, 3, 4)", 1),
            ("INSERT INTO s (i, d) VALUES (2, 1.255)", 1),
            ("INSERT INTO s (i, v, c) VALUES (3, 'ab', CAST('x' AS CHAR(1)))", 1),
            ("INSERT INTO s (i, v) VALUES (4, 'abc  ')", 1),
            ("INSERT INTO s (i, ts) VALUES (5, DATE '2024-02-29')", 1),
            ("INSERT INTO s (i, b) SELECT id, id FROM sampledb.orders WHERE id = 1", 1),
            ("INSERT INTO s (i, f, dt) VALUES (7, NULL, NULL)", 1),
            ("SELECT i, b, d, v, c, ts, x FROM s ORDER BY i, b", [
                ["1", "1", None, None, None, None, None], ["1", "2", "3.00", None, None, None, "4.0"],
                ["2", None, "1.26", None, None, None, None], ["3", None, None, "ab", "x ", None, None],
                ["4", None, None, "abc", None, None, None], ["5", None, None, None, None, "2024-02-29 00:00:00.000",
                                                             None],
                ["7", None, None, None, None, None, None]]),
        ], "default")

    def test_operands_of_types_that_do_not_unite_are_a_type_mismatch(self):
        mismatch = "TYPE_MISMATCH: line 1:%d: "
        common = ("%s must be the same type or coercible to a common type. Cannot find common type between %s and "
                  "%s, all types (without duplicates): [%s]")
        self.check([
            ("SELECT id FROM orders WHERE CASE id WHEN '1' THEN 1 ELSE 0 END = 1", mismatch % 29
             + "CASE operand type does not match WHEN clause operand type: integer vs varchar(1)"),
            ("SELECT CASE WHEN paid THEN id ELSE customer END FROM orders", mismatch % 36
             + common % ("All CASE results", "integer", "varchar(40)", "integer, varchar(40)")),
            ("SELECT id FROM orders WHERE coalesce(id, CAST('1' AS CHAR(1))) = 1", mismatch % 42
             + common % ("All COALESCE operands", "integer", "char(1)", "integer, char(1)")),
            ("SELECT id FROM orders WHERE nullif(id, '1') IS NULL", mismatch % 29
             + "Types are not comparable with NULLIF: integer vs varchar(1)"),
            ("SELECT id FROM orders WHERE (id, paid) = ('1', 'true')", mismatch % 40
             + "Cannot apply operator: row(integer, boolean) = row(varchar(1), varchar(4))"),
            ("SELECT id FROM orders WHERE id LIKE '1%'", mismatch % 29
             + "Left side of LIKE expression must evaluate to a varchar (actual: integer)"),
            ("SELECT id FROM orders WHERE customer LIKE 1", mismatch % 43
             + "Pattern for LIKE expression must evaluate to a varchar (actual: integer)"),
            ("SELECT id FROM orders UNION SELECT customer FROM orders", mismatch % 23
             + "column 1 in UNION query has incompatible types: integer, varchar(40)"),
            ("SELECT id, customer FROM orders UNION ALL SELECT id, shipped FROM shipments", mismatch % 33
             + "column 2 in UNION query has incompatible types: varchar(40), date"),
            ("SELECT count(*) FROM orders WHERE id IN (SELECT id FROM shipments EXCEPT SELECT note FROM shipments)",
             mismatch % 67 + "column 1 in EXCEPT query has incompatible types: integer, varchar(40)"),
            # Operands of one type, or of numbers, as before.
            ("SELECT CASE id WHEN 1 THEN 'one' ELSE 'other' END FROM orders WHERE id < 3 ORDER BY id",
             [["one"], ["other"]]),
            ("SELECT coalesce(customer, 'none'), nullif(id, 2) FROM orders WHERE id > 1 ORDER BY id",
             [["Chen", None], ["none", "3"]]),
            ("SELECT id FROM orders WHERE (id, paid) = (1, true)", [["1"]]),
            ("SELECT id FROM orders WHERE customer LIKE 'C%' OR CAST(id AS varchar) LIKE '3%' ORDER BY id",
             [["2"], ["3"]]),
            ("SELECT id FROM orders UNION SELECT id FROM shipments ORDER BY 1", [["1"], ["2"], ["3"]]),
        ])

    def test_a_table_takes_the_services_types_and_clauses_and_no_constraint(self):
        syntax = "SYNTAX_ERROR: line %s: mismatched input '%s'"
        unknown = "TYPE_NOT_FOUND: line %s: Unknown type '%s' for column '%s'"
        self.check([
            ("CREATE TABLE k1 (id int primary key, n int, unique (n))", syntax % ("1:25", "primary")),
            ("CREATE TABLE k1 (id int, n int, unique (n))", syntax % ("1:33", "unique")),
            ("CREATE TABLE k1 (id int, CONSTRAINT pk PRIMARY KEY (id))", syntax % ("1:26", "CONSTRAINT")),
            ("CREATE TABLE k1 (id INTEGER NOT NULL AUTO_INCREMENT)", syntax % ("1:29", "NOT")),
            ("CREATE TABLE k1 (id int, n int DEFAULT 0)", syntax % ("1:32", "DEFAULT")),
            ("CREATE TABLE k1 (n int CHECK (n > 0))", syntax % ("1:24", "CHECK")),
            ("CREATE TABLE k1 (n int REFERENCES k0 (n))", syntax % ("1:24", "REFERENCES")),
            ("CREATE TABLE k1 (n int) DEFAULT CHARSET=utf8mb4", syntax % ("1:25", "DEFAULT")),
            ("CREATE TABLE k1 (n int) STORED AS PARQUET ENGINE=InnoDB", syntax % ("1:43", "ENGINE")),
            ("CREATE TABLE k2 (a uuid, b serial, c bytea, d datetime, e text) DEFAULT CHARSET=utf8mb4",
             unknown % ("1:20", "uuid", "a")),
            ("CREATE TABLE k2 (b serial)", unknown % ("1:20", "serial", "b")),
            ("CREATE TABLE k2 (d datetime)", unknown % ("1:20", "datetime", "d")),
            ("CREATE TABLE k2 (e TEXT)", unknown % ("1:20", "text", "e")),
            ("CREATE TABLE k2 (t time)", unknown % ("1:20", "time", "t")),
            ("CREATE TABLE k2 (n int,\n  m map<string, array<bytea>>)", unknown % ("2:23", "bytea", "m")),
            ("CREATE TABLE k2 (n int) PARTITIONED BY (day datetime)", unknown % ("1:45", "datetime", "day")),
            ("CREATE TABLE k2 (n int, N varchar(3))",
             "DUPLICATE_COLUMN_NAME: line 1:25: Column name 'n' specified more than once"),
            ("SHOW TABLES", []),
            ("CREATE TABLE k3 (a int COMMENT 'the a', b double precision, c decimal(10, 2), d array<array<int>>, "
             "e map<string,int>, f struct<x:int,y:varchar(3)>, g row(x int, y date), h char(3), i varchar, "
             "j varbinary, k binary, l timestamp, m boolean, n tinyint, o smallint, p bigint, q real, r float, "
             "s string, t integer) COMMENT 'kept' PARTITIONED BY (dt string COMMENT 'day') CLUSTERED BY (a) "
             "SORTED BY (a DESC) INTO 4 BUCKETS ROW FORMAT DELIMITED FIELDS TERMINATED BY ',' ESCAPED BY '\\\\' "
             "LINES TERMINATED BY '\\n' STORED AS PARQUET LOCATION 's3://bucket/k3/' "
             "TBLPROPERTIES ('has_encrypted_data' = 'false', 'parquet.compression' = 'SNAPPY');", 0),
            ("CREATE EXTERNAL TABLE k4 (a int) ROW FORMAT SERDE 'org.openx.data.jsonserde.JsonSerDe' "
             "WITH SERDEPROPERTIES ('case.insensitive' = 'true') STORED AS INPUTFORMAT 'in' OUTPUTFORMAT 'out'", 0),
            ("SHOW TABLES", [["k3"], ["k4"]]),
        ], "default")
        described = [row[0].split("\t") for row in self.outcome("DESCRIBE k3", "default")]
        self.assertEqual([["a", "int", "the a"], ["b", "double precision", ""], ["c", "decimal(10,2)", ""],
                          ["d", "array<array<int>>", ""], ["e", "map<string,int>", ""],
                          ["f", "struct<x:int,y:varchar(3)>", ""], ["g", "row(x int,y date)", ""]],
                         [[cell.strip() for cell in row] for row in described[:7]])
        self.assertEqual(["dt", "string", "day"], [cell.strip() for cell in described[-1]])

    def test_a_table_holds_a_char_of_255_and_a_varchar_of_65535_characters_at_most(self):
        unsupported = "NOT_SUPPORTED: Unsupported Hive type: %s. Supported %s types: %s."
        self.check([
            ("CREATE TABLE w (c char(300))", unsupported % ("char(300)", "CHAR", "CHAR(1)..CHAR(255)")),
            ("CREATE TABLE w (c char(262144))", unsupported % ("char(262144)", "CHAR", "CHAR(1)..CHAR(255)")),
            ("CREATE TABLE w (n int, v varchar(70000))",
             unsupported % ("varchar(70000)", "VARCHAR", "VARCHAR(<=65535), VARCHAR")),
            ("CREATE TABLE w (a array<varchar(65536)>)",
             unsupported % ("array<varchar(65536)>", "VARCHAR", "VARCHAR(<=65535), VARCHAR")),
            ("CREATE TABLE w AS SELECT CAST('a' AS char(256)) AS c",
             unsupported % ("char(256)", "CHAR", "CHAR(1)..CHAR(255)")),
            ("SHOW TABLES", []),
            ("CREATE TABLE w (c char(255), v varchar(65535), s string, u varchar)", 0),
            ("SHOW TABLES", [["w"]]),
        ], "default")

    def test_a_column_has_the_type_of_its_own_table_whatever_the_from_order_and_the_tables_sharing_its_name(self):
        self.check([("CREATE TABLE s3a (id integer, k integer)", 0), ("CREATE TABLE s3b (k varchar(5), v integer)", 0),
                    ("CREATE TABLE s3c (v integer, k date)", 0), ("INSERT INTO s3a VALUES (1, 10)", 1),
                    ("INSERT INTO s3b VALUES ('x', 1)", 1), ("INSERT INTO s3c VALUES (1, DATE '2024-02-29')", 1)],
                   "default")
        joined = " FROM s3a a JOIN s3b b ON a.id = b.v JOIN s3c c ON c.v = b.v"
        cases = [
            ("SELECT b.k" + joined, [("k", "varchar(5)")], [["x"]]),
            ("SELECT c.k, a.k, b.k" + joined, [("k", "date"), ("k", "integer"), ("k", "varchar(5)")],
             [["2024-02-29", "10", "x"]]),
            ("SELECT s3b.k FROM s3b JOIN s3a ON s3a.id = s3b.v", [("k", "varchar(5)")], [["x"]]),
            ("SELECT * FROM s3a a JOIN s3b b ON a.id = b.v",
             [("id", "integer"), ("k", "integer"), ("k", "varchar(5)"), ("v", "integer")], [["1", "10", "x", "1"]]),
            ("SELECT b.*, a.k FROM s3a a JOIN s3b b ON a.id = b.v",
             [("k", "varchar(5)"), ("v", "integer"), ("k", "integer")], [["x", "1", "10"]]),
            ("SELECT kk FROM (SELECT b.k AS kk, a.k AS ak" + joined + ") d WHERE kk = 'x' AND ak = 10",
             [("kk", "varchar(5)")], [["x"]]),
            ("WITH w AS (SELECT c.k, b.v" + joined + ") SELECT w.k, s3b.k FROM w JOIN s3b ON s3b.v = w.v "
             "WHERE w.k = DATE '2024-02-29'", [("k", "date"), ("k", "varchar(5)")], [["2024-02-29", "x"]]),
            # A sub-query's name is its own table's; an outer one's where it has none.
            ("SELECT k FROM s3b WHERE EXISTS (SELECT 1 FROM s3a WHERE id = v AND k = 10) AND k = 'x'",
             [("k", "varchar(5)")], [["x"]]),
        ]
        for text, types, rows in cases:
            with self.subTest(text):
                self.assertEqual((types, rows), self.typed(text, "default"))
        mismatch = "TYPE_MISMATCH: line 1:%d: Cannot apply operator: %s"
        self.check([
            ("SELECT a.k" + joined + " WHERE a.k = 'x'", mismatch % (82, "integer = varchar(1)")),
            ("SELECT a.k" + joined + " WHERE b.k = 1", mismatch % (82, "varchar(5) = integer")),
            ("SELECT d.k FROM (SELECT c.k" + joined + ") d WHERE d.k = 'x'", mismatch % (102, "date = varchar(1)")),
            ("SELECT k" + joined, "AMBIGUOUS_NAME: line 1:8: Column 'k' is ambiguous"),
        ], "default")

    def test_names_of_three_parts_in_any_case_stand_wherever_a_table_does(self):
        self.check([
            ('SELECT o.id FROM "AwsDataCatalog"."sampledb"."orders" o JOIN ("AwsDataCatalog"."sampledb"."shipments" s '
             'JOIN "AwsDataCatalog"."sampledb"."numbers" n ON n.id = s.id) ON o.id = s.id ORDER BY o.id',
             [["1"], ["2"], ["3"]]),
            # {oj ...} as the driver sends it.
            ('SELECT o.id, s.note FROM ("AwsDataCatalog"."sampledb"."orders" o LEFT OUTER JOIN '
             '"AwsDataCatalog"."sampledb"."shipments" s ON o.id = s.id AND s.id > 1) ORDER BY o.id',
             [["1", None], ["2", None], ["3", "late"]]),
            ("SELECT count(*) FROM ((awsdatacatalog.sampledb.orders o JOIN sampledb.shipments s ON o.id = s.id))",
             [["3"]]),
            ('SELECT o.id FROM orders o JOIN ("AwsDataCatalog"."sampledb"."nope" n JOIN shipments s ON n.id = s.id) '
             "ON o.id = s.id", "TABLE_NOT_FOUND: line 1:33: Table 'awsdatacatalog.sampledb.nope' does not exist"),
            ("(SELECT id FROM orders WHERE id < 3)", [["1"], ["2"]]),
            ("((SELECT customer FROM orders WHERE id = 2))", [["Chen"]]),
        ])
        self.check([
            ('CREATE TABLE "ÄPFEL" ("Ключ" int, ÉTÉ varchar(3))', 0),
            ('INSERT INTO Äpfel ("КЛЮЧ", "été") VALUES (1, \'a\')', 1),
            ('INSERT INTO "äpfel" (ÉTÉ, Ключ) SELECT "ÉTÉ", "КЛЮЧ" + 1 FROM ÄPFEL', 1),
            ('SELECT * FROM "ÄPFEL" ORDER BY 1', [["1", "a"], ["2", "a"]]),
            ("DESCRIBE ÄPFEL", [["ключ                \tint                 \t"],
                                ["été                 \tvarchar(3)          \t"]]),
            ("SHOW TABLES", [["äpfel"]]),
            ('INSERT INTO äpfel ("ЗНАЧ") VALUES (1)',
             "COLUMN_NOT_FOUND: line 1:20: Insert column name does not exist in target table: знач"),
            ('SELECT "ЗНАЧ" FROM äpfel', "COLUMN_NOT_FOUND: line 1:8: Column 'знач' cannot be resolved"),
        ], "default")
        self.assertEqual(([("ключ", "int"), ("été", "varchar(3)")], [["1", "a"]]),
                         self.typed('SELECT "Ключ", ÄPFEL.ÉTÉ FROM "äpfel" WHERE "ÉTÉ" = \'a\' AND КЛЮЧ = 1',
                                    "default"))

    def test_refusals_of_names_and_syntax_have_the_services_words_and_positions_in_every_statement_kind(self):
        self.check([
            ("SELECT * FROM nope", "TABLE_NOT_FOUND: line 1:15: Table 'awsdatacatalog.sampledb.nope' does not exist"),
            ("INSERT INTO nope VALUES (1)",
             "TABLE_NOT_FOUND: line 1:13: Table 'awsdatacatalog.sampledb.nope' does not exist"),
            ("DESCRIBE nope", "TABLE_NOT_FOUND: line 1:10: Table 'awsdatacatalog.sampledb.nope' does not exist"),
            ("DROP TABLE sampledb.nope",
             "TABLE_NOT_FOUND: line 1:12: Table 'awsdatacatalog.sampledb.nope' does not exist"),
            ("EXPLAIN SELECT * FROM\n  nope",
             "TABLE_NOT_FOUND: line 2:3: Table 'awsdatacatalog.sampledb.nope' does not exist"),
            ("CREATE TABLE default.x AS SELECT * FROM nope",
             "TABLE_NOT_FOUND: line 1:41: Table 'awsdatacatalog.sampledb.nope' does not exist"),
            ("SELECT * FROM nope.orders", "SCHEMA_NOT_FOUND: line 1:15: Schema 'nope' does not exist"),
            ("SHOW TABLES IN nope", "SCHEMA_NOT_FOUND: line 1:16: Schema 'nope' does not exist"),
            ("CREATE TABLE nope.t (i int)", "SCHEMA_NOT_FOUND: line 1:14: Schema 'nope' does not exist"),
            ("DROP DATABASE nope", "SCHEMA_NOT_FOUND: line 1:15: Schema 'nope' does not exist"),
            ("SELECT nope FROM orders", "COLUMN_NOT_FOUND: line 1:8: Column 'nope' cannot be resolved"),
            ("SELECT id,\n  o.nope\nFROM orders o", "COLUMN_NOT_FOUND: line 2:3: Column 'o.nope' cannot be resolved"),
            # A name in double quotes is a name, never SQLite's text.
            ('SELECT "nope" FROM orders', "COLUMN_NOT_FOUND: line 1:8: Column 'nope' cannot be resolved"),
            ("SELECT id FROM orders o JOIN shipments s ON o.id = s.id",
             "AMBIGUOUS_NAME: line 1:8: Column 'id' is ambiguous"),
            ("SELECT schema_name()", "FUNCTION_NOT_FOUND: line 1:8: Function 'schema_name' not registered"),
            ("SELEC 1", "SYNTAX_ERROR: line 1:1: mismatched input 'SELEC'"),
            ("SELECT id FROM orders WHERE amount > 1.5 AND AND id = 2",
             "SYNTAX_ERROR: line 1:46: mismatched input 'AND'"),
            ("SELECT id\nFROM orders\nWHERE", "SYNTAX_ERROR: line 3:6: mismatched input '<EOF>'"),
            ("SELECT 1 #", "SYNTAX_ERROR: line 1:10: mismatched input '#'"),
            ("INSERT OR REPLACE INTO t VALUES (1)", "SYNTAX_ERROR: line 1:8: mismatched input 'OR'"),
        ])
        # An unqualified name is a table of the query's schema only.
        self.check([("SELECT * FROM orders",
                     "TABLE_NOT_FOUND: line 1:15: Table 'awsdatacatalog.default.orders' does not exist")], "default")


if __name__ == "__main__":
    unittest.main()

"""Statements as the service takes or refuses them, with its words for each
refusal: names of three parts, SQLite's own tables, functions and parameter
forms, values a column does not store, operands of types that do not unite,
text widths, and the errors of names and syntax in every statement kind."""
import unittest

import helpers
from helpers import Client, cells, pages, run_query


class Statements(unittest.TestCase):
    def setUp(self):
        helpers.reset()
        self.client = Client()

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

"""information_schema as the service answers it from the emulator's catalog:
its tables, columns and schemata as they stand at the query (a table just
made is there, one dropped is gone), and what the emulator does not hold of
it refused naming it."""
import unittest

import helpers
import test_service_sql
from helpers import emulator_faults

V = "varchar"
TABLES = [("table_catalog", V), ("table_schema", V), ("table_name", V), ("table_type", V)]
COLUMNS = [("table_catalog", V), ("table_schema", V), ("table_name", V), ("column_name", V),
           ("ordinal_position", "bigint"), ("column_default", V), ("is_nullable", V), ("data_type", V)]


class InformationSchemaSql(unittest.TestCase):
    answer = test_service_sql.ServiceSql.answer
    check = test_service_sql.ServiceSql.check

    def setUp(self):
        helpers.reset()

    def tearDown(self):
        self.assertEqual(0, emulator_faults(), "the emulator counted faults of its own")

    def test_its_tables_columns_and_schemata_are_the_catalogs(self):
        self.check([
            ("SELECT * FROM information_schema.tables WHERE table_schema = 'sampledb'", TABLES,
             [["awsdatacatalog", "sampledb", t, "VIEW" if t == "recent_orders" else "BASE TABLE"]
              for t in ("numbers", "orders", "recent_orders", "shipments")]),
            ("SELECT * FROM information_schema.columns WHERE table_schema = 'sampledb' AND table_name = 'orders' "
             "ORDER BY ordinal_position", COLUMNS,
             [["awsdatacatalog", "sampledb", "orders", c, str(k), None, "YES", t] for k, (c, t) in enumerate(
                 [("id", "integer"), ("customer", "varchar(40)"), ("amount", "decimal(10,2)"), ("placed", "date"),
                  ("paid", "boolean"), ("tags", "array<string>"), ("region", "varchar")], 1)]),
            ("SELECT * FROM information_schema.schemata ORDER BY 2", [("catalog_name", V), ("schema_name", V)],
             [["awsdatacatalog", "default"], ["awsdatacatalog", "information_schema"], ["awsdatacatalog", "sampledb"]]),
            ("SELECT table_name FROM AwsDataCatalog.INFORMATION_SCHEMA.\"TABLES\" WHERE table_schema = "
             "'information_schema' ORDER BY 1", [("table_name", V)],
             [[t] for t in ("applicable_roles", "columns", "enabled_roles", "roles", "schemata", "table_privileges",
                            "tables", "views")]),
            ("SELECT t.table_name, count(*) FROM (information_schema.tables t JOIN information_schema.columns c "
             "USING (table_schema, table_name)) WHERE t.table_schema = 'sampledb' GROUP BY 1 ORDER BY 1",
             [("table_name", V), ("_col1", "bigint")],
             [["numbers", "2"], ["orders", "7"], ["recent_orders", "2"], ["shipments", "5"]]),
            ("SELECT * FROM information_schema.tables WHERE table_schema = 'nope'", TABLES, []),
            ("SHOW TABLES FROM information_schema LIKE 's*'", [("tab_name", V)], [["schemata"]]),
            ("DESCRIBE information_schema.schemata", [("col_name", V), ("data_type", V), ("comment", V)], None),
            # Changes of the catalog show at once.
            ("CREATE TABLE ist (a integer, b varchar(3))", 0),
            ("PREPARE isq FROM SELECT column_name, data_type FROM information_schema.columns WHERE table_name = ? "
             "ORDER BY ordinal_position", 0),
            ("EXECUTE isq USING 'ist'", [("column_name", V), ("data_type", V)],
             [["a", "integer"], ["b", "varchar(3)"]]),
            ("ALTER TABLE ist ADD COLUMNS (c date)", 0),
            ("EXECUTE isq USING 'ist'", [("column_name", V), ("data_type", V)],
             [["a", "integer"], ["b", "varchar(3)"], ["c", "date"]]),
            ("DROP TABLE ist", 0),
            ("EXECUTE isq USING 'ist'", [("column_name", V), ("data_type", V)], []),
            ("EXECUTE isq USING NULL", [("column_name", V), ("data_type", V)], []),
        ])
        self.check([("SELECT table_name FROM tables WHERE table_schema = 'sampledb' AND table_name LIKE 'o%'",
                     [("table_name", V)], [["orders"]])], database="information_schema")

    def test_what_the_emulator_does_not_hold_of_it_is_refused_naming_it(self):
        self.check([
            ("SELECT * FROM information_schema.views",
             "NOT_SUPPORTED: line 1:15: information_schema.views is not computed by the emulator"),
            ("SELECT count(*) FROM (SELECT * FROM information_schema.table_privileges)",
             "NOT_SUPPORTED: line 1:37: information_schema.table_privileges is not computed by the emulator"),
            ("SELECT column_name, comment FROM information_schema.columns",
             "NOT_SUPPORTED: line 1:21: Column 'comment' of information_schema.columns is not computed by the "
             "emulator"),
            ("SELECT t.table_comment FROM information_schema.tables t",
             "NOT_SUPPORTED: line 1:10: Column 'table_comment' of information_schema.tables is not computed by the "
             "emulator"),
            ("SELECT * FROM information_schema.nope",
             "TABLE_NOT_FOUND: line 1:15: Table 'awsdatacatalog.information_schema.nope' does not exist"),
            # Its tables are the catalog's: nothing is written into it.
            ("INSERT INTO information_schema.tables VALUES ('a', 'b', 'c', 'd')",
             "NOT_SUPPORTED: line 1:13: INSERT in information_schema is not computed by the emulator"),
            ("CREATE TABLE information_schema.t AS SELECT 1 AS a",
             "NOT_SUPPORTED: line 1:14: CREATE TABLE in information_schema is not computed by the emulator"),
            ("DROP TABLE IF EXISTS information_schema.columns",
             "NOT_SUPPORTED: line 1:22: DROP TABLE in information_schema is not computed by the emulator"),
            ("CREATE SCHEMA information_schema",
             "NOT_SUPPORTED: line 1:15: CREATE SCHEMA information_schema is not computed by the emulator"),
            ("SELECT count(*) FROM information_schema.tables WHERE table_schema = 'information_schema'",
             [("_col0", "bigint")], [["8"]]),
        ])
        # A column of that name of another table, or of the statement's own, is that one.
        self.check([("CREATE TABLE isc (comment varchar(3))", 0), ("INSERT INTO isc VALUES ('x')", 1),
                    ("SELECT comment, table_name FROM isc, information_schema.tables WHERE table_name = 'isc'",
                     [("comment", "varchar(3)"), ("table_name", V)], [["x", "isc"]]),
                    ("WITH x AS (SELECT column_name AS comment FROM information_schema.columns WHERE table_name = "
                     "'isc') SELECT comment FROM x", [("comment", V)], [["comment"]])])


if __name__ == "__main__":
    unittest.main()

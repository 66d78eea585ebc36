"""Values as the service keeps, compares, computes and types them."""
import unittest

import helpers
from helpers import Client, cells, pages, run_query


class Values(unittest.TestCase):
    def setUp(self):
        helpers.reset()
        self.client = Client()

    def query(self, text, database="sampledb"):
        """(column types, rows) of a query that must succeed."""
        query_id, execution = run_query(self.client, text, database=database)
        self.assertEqual("SUCCEEDED", execution["Status"]["State"], (text, execution["Status"]))
        page = pages(self.client, query_id)[0]
        types = [c["Type"] for c in page.json["ResultSet"]["ResultSetMetadata"]["ColumnInfo"]]
        return types, cells(page)[1:]

    def failure(self, text, database="sampledb"):
        _, execution = run_query(self.client, text, database=database)
        self.assertEqual("FAILED", execution["Status"]["State"], text)
        return execution["Status"]["StateChangeReason"]

    def test_decimals_keep_every_digit_of_their_precision_and_round_to_their_scale(self):
        run_query(self.client, "CREATE TABLE d (n int, v decimal(18,4))", database="default")
        for text in ("INSERT INTO d VALUES (1, DECIMAL '12345678901234.5678')",
                     "INSERT INTO d VALUES (2, DECIMAL '1.23456'), (3, 0.00005), (4, -12.5)"):
            with self.subTest(text):
                self.query(text, database="default")
        # A value beyond the precision fails the statement, and none of its rows stays.
        self.assertTrue(self.failure("INSERT INTO d VALUES (5, 1), (6, DECIMAL '123456789012345.1')",
                                     database="default").startswith("NUMERIC_VALUE_OUT_OF_RANGE: "))
        types, rows = self.query("SELECT n, v FROM d ORDER BY v", database="default")
        self.assertEqual(["int", "decimal(18,4)"], types)
        self.assertEqual([["4", "-12.5000"], ["3", "0.0001"], ["2", "1.2346"], ["1", "12345678901234.5678"]], rows)
        for where, expected in [("v = DECIMAL '12345678901234.5678'", [["1"]]),
                                ("v = DECIMAL '12345678901234.5677'", []),
                                ("v = 1.2346", [["2"]]), ("v = 1.23460", [["2"]]), ("v > 1", [["1"], ["2"]]),
                                ("v IN (-12.5, 0.0001)", [["3"], ["4"]]),
                                # No "--" (a comment to SQLite) after a minus.
                                ("v = 1-DECIMAL '-0.2346'", [["2"]])]:
            with self.subTest(where):
                self.assertEqual(expected, self.query("SELECT n FROM d WHERE %s ORDER BY n" % where,
                                                      database="default")[1])

    def test_bare_decimal_literals_their_arithmetic_comparisons_and_aggregates_keep_every_digit(self):
        cases = [
            ("12345678901234.5678", ["decimal(18,4)"], ["12345678901234.5678"]),
            ("-12345678901234567890.123456789", ["decimal(29,9)"], ["-12345678901234567890.123456789"]),
            ("99999999999999999999", ["decimal(20,0)"], ["99999999999999999999"]),
            (".5, 5.", ["decimal(1,1)", "decimal(1,0)"], ["0.5", "5"]),
            ("0.1 + 0.2", ["decimal(2,1)"], ["0.3"]),
            ("0.1 + 0.2 = 0.3, 0.1 + 0.2 = 0.30000000000000004, 1.50 = 1.5", ["boolean"] * 3,
             ["true", "false", "true"]),
            ("1.0 / 3, 2.00 / 3, 10 % 3.5, -1.5 * 2, 1 - 0.25",
             ["decimal(2,1)", "decimal(3,2)", "decimal(2,1)", "decimal(12,1)", "decimal(13,2)"],
             ["0.3", "0.67", "3.0", "-3.0", "0.75"]),
            ("12345678901234567890.5 * 3 - 0.5", ["decimal(32,1)"], ["37037036703703703671.0"]),
            ("-(0.1 + 0.2), - -0.5", ["decimal(2,1)", "decimal(1,1)"], ["-0.3", "0.5"]),
            ("CAST(0.1 + 0.2 AS varchar), CAST(12345678901234.5678 AS decimal(38,6))", ["varchar", "decimal(38,6)"],
             ["0.3", "12345678901234.567800"]),
            # A double beside a decimal makes a double, as the service computes it.
            ("0.1 + DOUBLE '0.2'", ["double"], ["0.30000000000000004"]),
            ("CASE WHEN 0.1 + 0.2 > 0.3 THEN 'above' ELSE 'not above' END", ["varchar"], ["not above"]),
        ]
        for select, types, row in cases:
            with self.subTest(select):
                self.assertEqual((types, [row]), self.query("SELECT " + select))
        for select, reason in [("99999999999999999999999999999999999999 + 1", "NUMERIC_VALUE_OUT_OF_RANGE: "),
                               ("1.5 / 0", "DIVISION_BY_ZERO: "), ("1 % 0.0", "DIVISION_BY_ZERO: ")]:
            with self.subTest(select):
                reason_given = self.failure("SELECT " + select)
                self.assertTrue(reason_given.startswith(reason), reason_given)

    def test_a_bare_decimal_literal_is_stored_and_compared_with_every_digit(self):
        run_query(self.client, "CREATE TABLE d (n int, v decimal(18,4), w decimal(38,10))", database="default")
        self.query("INSERT INTO d (n, v) VALUES (1, 12345678901234.5678), (2, 12345678901234.6), (3, 0.1 + 0.2)",
                   database="default")
        for where, expected in [("v = 12345678901234.5678", [["1"]]), ("v = 12345678901234.6", [["2"]]),
                                ("v > 12345678901234.5678", [["2"]]), ("v = 0.3", [["3"]]),
                                ("v BETWEEN 0.29999 AND 12345678901234.5678", [["1"], ["3"]]),
                                ("v + 0.00005 = 12345678901234.56785", [["1"]]),
                                ("v IN (0.3, 12345678901234.6)", [["2"], ["3"]])]:
            with self.subTest(where):
                self.assertEqual(expected, self.query("SELECT n FROM d WHERE %s ORDER BY n" % where,
                                                      database="default")[1])
        self.assertEqual((["decimal(38,4)", "decimal(18,4)", "decimal(18,4)", "decimal(18,4)", "bigint"],
                          [["24691357802469.4678", "8230452600823.1559", "0.3000", "12345678901234.6000", "3"]]),
                         self.query("SELECT sum(v), avg(v), min(v), max(v), count(v) FROM d", database="default"))
        # The 41 wide values the driver's two roads send, bare and as DECIMAL
        # literals: the same cells, every digit kept.
        wide = ["1234567890123456789012345678.%010d" % k for k in range(41)]
        self.query("INSERT INTO d (n, w) VALUES %s" % ", ".join("(%d, %s)" % (k, v) for k, v in enumerate(wide)),
                   database="default")
        self.query("INSERT INTO d (n, w) VALUES %s" % ", ".join("(%d, DECIMAL '%s')" % (100 + k, v)
                                                                for k, v in enumerate(wide)), database="default")
        rows = self.query("SELECT n, w FROM d WHERE w IS NOT NULL ORDER BY n", database="default")[1]
        self.assertEqual([[str(k), v] for k, v in enumerate(wide)] + [[str(100 + k), v] for k, v in enumerate(wide)],
                         rows)
        self.assertEqual([["41"]], self.query("SELECT count(*) FROM d a JOIN d b ON a.w = b.w AND a.n < b.n",
                                              database="default")[1])
        self.assertEqual([["2"]], self.query("SELECT count(*) FROM d WHERE w = %s" % wide[7], database="default")[1])

    def test_derived_columns_cases_unions_and_comparisons_have_the_type_of_their_value(self):
        cases = [
            ("SELECT a FROM (SELECT DATE '2015-01-01' AS a) t", ["date"], [["2015-01-01"]]),
            ("SELECT t.a, b FROM (SELECT 1.5 AS a, TIMESTAMP '2015-01-01 10:00:00' b) AS t",
             ["decimal(2,1)", "timestamp"], [["1.5", "2015-01-01 10:00:00.000"]]),
            ("WITH c (x) AS (SELECT DATE '2015-01-01') SELECT x FROM c", ["date"], [["2015-01-01"]]),
            ("SELECT CASE WHEN 1 = 1 THEN DATE '2015-01-01' ELSE NULL END AS a", ["date"], [["2015-01-01"]]),
            ("SELECT CASE 2 WHEN 1 THEN 1 ELSE 2.5 END", ["decimal(11,1)"], [["2.5"]]),
            ("SELECT COALESCE(NULL, TIME '10:00:00')", ["time"], [["10:00:00.000"]]),
            ("SELECT NULL AS a UNION ALL SELECT DATE '2015-01-01'", ["date"], [[None], ["2015-01-01"]]),
            ("SELECT 1 AS a UNION ALL SELECT 2.25", ["decimal(12,2)"], [["1.00"], ["2.25"]]),
            ("SELECT 1 = 1 AS a, 2 < 1, 'ab' LIKE 'a%', NULL IS NULL, 1 IN (1, 2), NOT 1 = 1",
             ["boolean"] * 6, [["true", "false", "true", "true", "true", "false"]]),
            ("SELECT (SELECT DATE '2015-01-01')", ["date"], [["2015-01-01"]]),
            ("SELECT 1 + 1, 10000000000 * 2", ["integer", "bigint"], [["2", "20000000000"]]),
        ]
        for text, types, rows in cases:
            with self.subTest(text):
                self.assertEqual((types, rows), self.query(text))
        self.query("CREATE TABLE c AS SELECT 1.5 AS a, 1 = 1 AS b, DATE '2015-01-01' AS d, 0.1 + 0.2 AS s",
                   database="default")
        self.assertEqual((["decimal(2,1)", "boolean", "date", "decimal(2,1)"], [["1.5", "true", "2015-01-01", "0.3"]]),
                         self.query("SELECT * FROM c", database="default"))

    def test_a_boolean_column_stores_booleans_only(self):
        run_query(self.client, "CREATE TABLE b (n int, f boolean)", database="default")
        # PHP's false bound as text (''), any other text and a number are
        # refused before anything is stored.
        for values, shown in [("(1, '')", "varchar(0)"), ("(1, true), (2, 'x')", "varchar(1)"),
                              ("(1, 'true')", "varchar(4)"), ("(1, 1)", "integer")]:
            with self.subTest(values):
                self.assertEqual("TYPE_MISMATCH: line 1:1: Mismatch at column 2: 'f' is of type boolean but "
                                 "expression is of type " + shown,
                                 self.failure("INSERT INTO b VALUES " + values, database="default"))
        # A value whose type only the value tells is cast to the column: a
        # text that is no boolean fails, all or none of the rows.
        for text, bad in [("'0.5'", "'0.5'"), ("'yes'", "'yes'"), ("''", "''")]:
            with self.subTest(text):
                self.assertEqual("INVALID_CAST_ARGUMENT: Cannot cast %s to BOOLEAN" % bad,
                                 self.failure("INSERT INTO b SELECT 1, replace(%s, 'x', '') UNION ALL SELECT 2, true"
                                              % text, database="default"))
        self.assertEqual([], self.query("SELECT n FROM b", database="default")[1])
        self.query("INSERT INTO b VALUES (1, true), (3, false), (5, NULL), (6, 1 = 1)", database="default")
        self.query("INSERT INTO b SELECT 2, replace(' F ', 'x', '') UNION ALL SELECT 4, replace('t', 'x', '')",
                   database="default")
        self.assertEqual((["int", "boolean"], [["1", "true"], ["2", "false"], ["3", "false"], ["4", "true"],
                                               ["5", None], ["6", "true"]]),
                         self.query("SELECT n, f FROM b ORDER BY n", database="default"))

    def test_integer_arithmetic_fails_on_division_by_zero_and_beyond_its_type(self):
        run_query(self.client, "CREATE TABLE i (n int, bi bigint)", database="default")
        self.query("INSERT INTO i VALUES (2147483647, 9223372036854775807), (-7, -9223372036854775808)",
                   database="default")
        for select, reason in [
                ("1 / 0", "DIVISION_BY_ZERO: Division by zero"), ("5 % 0", "DIVISION_BY_ZERO: Division by zero"),
                ("bi / (n - n) FROM i", "DIVISION_BY_ZERO: Division by zero"),
                ("9223372036854775807 + 1",
                 "NUMERIC_VALUE_OUT_OF_RANGE: bigint addition overflow: 9223372036854775807 + 1"),
                ("bi + 1 FROM i WHERE n > 0",
                 "NUMERIC_VALUE_OUT_OF_RANGE: bigint addition overflow: 9223372036854775807 + 1"),
                ("bi - 1 FROM i WHERE n < 0",
                 "NUMERIC_VALUE_OUT_OF_RANGE: bigint subtraction overflow: -9223372036854775808 - 1"),
                ("-(-9223372036854775808)",
                 "NUMERIC_VALUE_OUT_OF_RANGE: bigint negation overflow: -9223372036854775808"),
                ("-bi FROM i WHERE n < 0",
                 "NUMERIC_VALUE_OUT_OF_RANGE: bigint negation overflow: -9223372036854775808"),
                ("2147483647 + 1", "NUMERIC_VALUE_OUT_OF_RANGE: integer addition overflow: 2147483647 + 1"),
                ("n * 2 FROM i WHERE n > 0",
                 "NUMERIC_VALUE_OUT_OF_RANGE: integer multiplication overflow: 2147483647 * 2")]:
            with self.subTest(select):
                self.assertEqual(reason, self.failure("SELECT " + select, database="default"))
        # Within the type: truncated toward zero, the remainder of the dividend's sign.
        self.assertEqual((["integer", "integer", "bigint", "bigint", "integer", "bigint"],
                          [["-3", "-1", "2147483648", "-9223372036854775808", "-2147483648", "9223372036854775806"]]),
                         self.query("SELECT 7 / -2, -7 % 3, 2147483647 + CAST(1 AS BIGINT), -9223372036854775808, "
                                    "-2147483648, 9223372036854775807 - 1"))

    def test_round_ceil_and_floor_of_a_decimal_are_exact_decimals(self):
        run_query(self.client, "CREATE TABLE r (n int, x decimal(10,3))", database="default")
        self.query("INSERT INTO r VALUES (1, 12.345), (2, -12.345), (3, 0.5), (4, NULL)", database="default")
        self.assertEqual((["int", "decimal(11,3)", "decimal(11,3)", "decimal(8,0)", "decimal(8,0)", "decimal(8,0)"],
                          [["1", "12.350", "10.000", "12", "13", "12"], ["2", "-12.350", "-10.000", "-12", "-12", "-13"],
                           ["3", "0.500", "0.000", "1", "1", "0"], ["4", None, None, None, None, None]]),
                         self.query("SELECT n, round(x, 2), round(x, -1), round(x), ceil(x), floor(x) FROM r ORDER BY n",
                                    database="default"))
        # Half away from zero, every digit kept.
        self.assertEqual((["decimal(21,20)", "decimal(2,0)", "integer"], [["0.12345678901234567890", "-1", "5"]]),
                         self.query("SELECT round(0.12345678901234567885, 19), ceiling(-1.5), floor(5)"))

    def test_a_double_literal_takes_what_the_service_reads_and_keeps_nan_and_infinity(self):
        run_query(self.client, "CREATE TABLE f (n int, d double)", database="default")
        self.query("INSERT INTO f VALUES (1, DOUBLE 'NaN'), (2, DOUBLE 'Infinity'), (3, DOUBLE '-Infinity'), "
                   "(4, DOUBLE ' 1.5 '), (5, CAST('NaN' AS DOUBLE)), (6, NULL)", database="default")
        self.assertEqual((["int", "double"], [["1", "NaN"], ["2", "Infinity"], ["3", "-Infinity"], ["4", "1.5"],
                                              ["5", "NaN"], ["6", None]]),
                         self.query("SELECT n, d FROM f ORDER BY n", database="default"))
        self.assertEqual([["6"]], self.query("SELECT n FROM f WHERE d IS NULL", database="default")[1])
        self.assertEqual((["double", "real"], [["NaN", "-Infinity"]]), self.query("SELECT DOUBLE 'NaN', REAL '-1e39'"))
        for literal in ("nan", "inf", "infinity", "NAN", "1.5x", ""):
            with self.subTest(literal):
                self.assertEqual("INVALID_LITERAL: line 1:8: '%s' is not a valid double literal" % literal,
                                 self.failure("SELECT DOUBLE '%s'" % literal))
        self.assertEqual("INVALID_CAST_ARGUMENT: Cannot cast 'nan' to DOUBLE", self.failure("SELECT CAST('nan' AS DOUBLE)"))

    def test_typeof_names_the_service_types(self):
        run_query(self.client, "CREATE TABLE y (n int, s string, x decimal(10,3), f boolean)", database="default")
        self.query("INSERT INTO y VALUES (1, 'a', 1, true)", database="default")
        cases = [("1.5", "decimal(2,1)"), ("1", "integer"), ("10000000000", "bigint"), ("'abc'", "varchar(3)"),
                 ("DOUBLE '1'", "double"), ("1e3", "double"), ("1 = 1", "boolean"), ("DATE '2024-02-29'", "date"),
                 ("NULL", "unknown"), ("1.5 + 1", "decimal(12,1)"), ("n", "integer"), ("s", "varchar"),
                 ("x", "decimal(10,3)"), ("f", "boolean"), ("CAST(n AS BIGINT)", "bigint")]
        for expression, name in cases:
            with self.subTest(expression):
                self.assertEqual((["varchar"], [[name]]),
                                 self.query("SELECT typeof(%s) FROM y" % expression, database="default"))

    def test_dates_times_and_timestamps_compare_as_such_whatever_their_fraction_digits(self):
        for where, expected in [("updated = TIMESTAMP '2024-02-29 23:59:59.999'", [["2"]]),
                                ("updated = TIMESTAMP '2024-02-29 23:59:59.999000000'", [["2"]]),
                                ("updated = TIMESTAMP '2024-02-29 23:59:59.9990'", [["2"]]),
                                ("updated = TIMESTAMP '2024-02-29 23:59:59.998999999'", []),
                                ("updated > TIMESTAMP '2024-01-31 08:15:30.0001'", [["2"]]),
                                ("updated IN (TIMESTAMP '2024-01-31 08:15:30')", [["1"]]),
                                ("shipped = TIMESTAMP '2024-01-31 00:00:00.000000'", [["1"]]),
                                ("shipped BETWEEN DATE '2024-02-01' AND DATE '2024-02-29'", [["2"]])]:
            with self.subTest(where):
                self.assertEqual(expected, self.query("SELECT id FROM shipments WHERE %s ORDER BY id" % where)[1])
        # No table holds a time of day: the service's tables have no such type.
        times = "WITH t (n, at) AS (VALUES (1, TIME '10:00:00.5'), (2, TIME '10:00')) "
        self.assertEqual([["1"]], self.query(times + "SELECT n FROM t WHERE at = TIME '10:00:00.500000000'")[1])
        self.assertEqual([["10:00:00.000"], ["10:00:00.500"]], self.query(times + "SELECT at FROM t ORDER BY at")[1])

    def test_a_text_compared_or_computed_with_a_number_boolean_date_or_time_is_a_type_mismatch(self):
        # What a marker described as text sends: the service refuses it where
        # SQLite would coerce it (id = '5' found the row, paid = '1' none).
        refused = [
            ("id = CAST('5' AS CHAR(1))", "line 1:32: Cannot apply operator: integer = char(1)"),
            ("CAST('5' AS CHAR(1)) = id", "line 1:50: Cannot apply operator: char(1) = integer"),
            ("id <> '5'", "line 1:32: Cannot apply operator: integer <> varchar(1)"),
            ("id != '5'", "line 1:32: Cannot apply operator: integer <> varchar(1)"),
            ("amount >= '7.25'", "line 1:36: Cannot apply operator: decimal(10,2) >= varchar(4)"),
            ("paid = CAST('1' AS CHAR(1))", "line 1:34: Cannot apply operator: boolean = char(1)"),
            ("placed < '2024-02-02'", "line 1:36: Cannot apply operator: date < varchar(10)"),
            ("CAST(placed AS timestamp) > 'x'",
             "line 1:55: Cannot apply operator: timestamp > varchar(1)"),
            ("id + '1' = 2", "line 1:32: Cannot apply operator: integer + varchar(1)"),
            ("amount * CAST('2' AS CHAR(1)) > 0", "line 1:36: Cannot apply operator: decimal(10,2) * char(1)"),
            ("id BETWEEN '1' AND 2", "line 1:32: Cannot check if integer is BETWEEN varchar(1) and integer"),
            ("id NOT BETWEEN 1 AND '2'",
             "line 1:32: Cannot check if integer is BETWEEN integer and varchar(1)"),
            ("id IN (1, '2')", "line 1:32: IN value and list items must be the same type or coercible to a common "
                               "type. Cannot find common type between integer and varchar(1), all types (without "
                               "duplicates): [integer, varchar(1)]"),
            ("id IS DISTINCT FROM '1'", "line 1:32: Cannot apply operator: integer IS DISTINCT FROM varchar(1)"),
            ("customer = 'Chen' AND (paid OR id = '3')",
             "line 1:63: Cannot apply operator: integer = varchar(1)"),
            ("id IN (SELECT id FROM orders WHERE placed = '2024-02-01')",
             "line 1:71: Cannot apply operator: date = varchar(10)"),
            # A derived table's column of a number, under a name of its own or
            # the table's.
            ("id IN (SELECT n FROM (SELECT id AS n FROM orders) d WHERE d.n = '1')",
             "line 1:91: Cannot apply operator: integer = varchar(1)"),
            ("id IN (SELECT d.id FROM (SELECT id FROM orders) d WHERE d.id = '1')",
             "line 1:90: Cannot apply operator: integer = varchar(1)"),
        ]
        for where, reason in refused:
            with self.subTest(where):
                self.assertEqual("TYPE_MISMATCH: " + reason,
                                 self.failure("SELECT id FROM orders WHERE %s ORDER BY id" % where))
        # As a select item, and in the statement a prepared one runs with its
        # values: refused before anything runs.
        self.assertEqual("TYPE_MISMATCH: line 1:13: Cannot apply operator: integer + varchar(1)",
                         self.failure("SELECT 1, 1 + 'a'"))
        run_query(self.client, "PREPARE typed FROM SELECT id FROM orders WHERE paid = ?")
        self.assertEqual("TYPE_MISMATCH: line 1:34: Cannot apply operator: boolean = char(1)",
                         self.failure("EXECUTE typed USING CAST('1' AS CHAR(1))"))
        # Typed values of the columns' types, texts with texts, NULL with
        # anything, a date with a time stamp: as before.
        accepted = [
            ("id = INTEGER '2'", [["2"]]), ("paid = true", [["1"], ["3"]]), ("customer = 'Chen'", [["2"]]),
            ("customer = CAST('Chen' AS CHAR(4))", [["2"]]), ("customer LIKE 'C%'", [["2"]]),
            ("amount = CAST(DECIMAL '7.25' AS DECIMAL(10,2))", [["2"]]), ("id IN (INTEGER '1', 3)", [["1"], ["3"]]),
            ("placed BETWEEN DATE '2024-02-01' AND TIMESTAMP '2024-02-03 00:00:00'", [["2"], ["3"]]),
            ("id = NULL", []), ("CAST(id AS varchar) = '1'", [["1"]]), ("region = 'us'", [["2"]]),
            ("amount > 10 AND customer <> 'x'", [["1"]]),
        ]
        for where, rows in accepted:
            with self.subTest(where):
                self.assertEqual(rows, self.query("SELECT id FROM orders WHERE %s ORDER BY id" % where)[1])
        # A name two tables declare with different types is left to the service.
        self.assertEqual([["1"]], self.query("SELECT o.id FROM orders o JOIN shipments s ON o.id = s.id "
                                             "WHERE s.amount > 1000")[1])
        # A column a derived table or a common table expression defines has
        # the type it defines there, whatever a table calls it (None: the
        # type told is not checked); where a name may be either, or its
        # definition's type is not known, it is left to the service.
        shadowed = [
            ("SELECT d.id FROM (SELECT CAST(id AS varchar) AS id FROM orders) d WHERE d.id = '1'",
             ["varchar"], [["1"]]),
            ("SELECT d.id FROM (SELECT CAST(id AS varchar) AS id FROM orders WHERE id = 3) d WHERE d.id = '3'",
             ["varchar"], [["3"]]),
            ("WITH c AS (SELECT CAST(id AS varchar) AS id FROM orders) SELECT id FROM c WHERE id = '2'",
             ["varchar"], [["2"]]),
            ("WITH c (id) AS (SELECT customer FROM orders) SELECT id FROM c WHERE id LIKE 'C%' AND id = 'Chen'",
             ["varchar(40)"], [["Chen"]]),
            ("SELECT x.id FROM (SELECT id FROM (SELECT lower(customer) AS id FROM orders) a) x WHERE x.id = 'chen'",
             ["varchar"], [["chen"]]),
            ("SELECT d.id FROM (SELECT NULL AS id FROM orders) d WHERE d.id = 'Chen'", None, []),
        ]
        for text, types, rows in shadowed:
            with self.subTest(text):
                told, found = self.query(text)
                self.assertEqual(rows, found)
                if types is not None:
                    self.assertEqual(types, told)

    def test_the_functions_the_escapes_are_rewritten_into(self):
        cases = [
            ("DATE_ADD('day', 1, DATE '2024-02-28')", "date", "2024-02-29"),
            ("DATE_ADD('month', 1, DATE '2024-01-31')", "date", "2024-02-29"),
            ("DATE_ADD('quarter', -1, DATE '2024-05-31')", "date", "2024-02-29"),
            ("DATE_ADD('millisecond', 5, TIMESTAMP '2024-02-29 23:59:59.999')", "timestamp", "2024-03-01 00:00:00.004"),
            ("DATE_ADD('week', 1, updated)", "timestamp", "2024-03-07 23:59:59.999"),
            ("DATE_ADD('hour', 1, TIME '23:30:00')", "time", "00:30:00.000"),
            ("DATE_DIFF('day', DATE '2024-01-01', DATE '2024-03-01')", "bigint", "60"),
            ("DATE_DIFF('second', updated, TIMESTAMP '2024-02-29 23:59:58')", "bigint", "-1"),
            ("DATE_DIFF('month', TIMESTAMP '2024-01-31 10:00:00', TIMESTAMP '2024-02-29 09:00:00')", "bigint", "0"),
            ("DATE_DIFF('year', DATE '2023-03-01', DATE '2024-02-29')", "bigint", "0"),
            ("DATE_FORMAT(DATE '2024-02-29', '%W %a %M %d %j')", "varchar", "Thursday Thu February 29 060"),
            ("DATE_FORMAT(updated, '%H:%i:%s.%f')", "varchar", "23:59:59.999000"),
            ("DAY_OF_WEEK(DATE '2024-03-03')", "bigint", "7"),
            ("DAY_OF_YEAR(shipped)", "bigint", "60"),
            ("EXTRACT(MONTH FROM shipped)", "bigint", "2"),
            ("QUARTER(shipped) * 10 + WEEK(shipped)", "bigint", "19"),
            ("CAST(updated AS DATE)", "date", "2024-02-29"),
            ("CAST(shipped AS TIMESTAMP)", "timestamp", "2024-02-29 00:00:00.000"),
            ("CAST(amount AS INTEGER)", "integer", "0"),
            ("CAST(amount AS varchar(10))", "varchar(10)", "-0.250"),
            ("CAST('12' AS VARBINARY)", "varbinary", "31 32"),
            ("CAST(X'3132' AS VARBINARY)", "varbinary", "31 32"),
            ("POSITION('b' IN CONCAT('a', 'bc'))", "bigint", "2"),
            ("STRPOS('abcb', 'b') + LENGTH(CHR(65))", "bigint", "3"),
        ]
        for expression, vtype, text in cases:
            with self.subTest(expression):
                self.assertEqual(([vtype], [[text]]), self.query("SELECT %s FROM shipments WHERE id = 2" % expression))
        for expression, reason in [("DATE_ADD('hour', 1, DATE '2024-01-01')", "INVALID_FUNCTION_ARGUMENT: "),
                                   ("DATE_ADD('fortnight', 1, DATE '2024-01-01')", "INVALID_FUNCTION_ARGUMENT: "),
                                   ("CAST('x' AS INTEGER)", "INVALID_CAST_ARGUMENT: "),
                                   ("CAST(DATE '2024-01-01' AS TIME)", "INVALID_CAST_ARGUMENT: "),
                                   # Bytes come from text or bytes only, and are no number.
                                   ("CAST(12 AS VARBINARY)", "INVALID_CAST_ARGUMENT: "),
                                   ("CAST(TRUE AS VARBINARY)", "INVALID_CAST_ARGUMENT: "),
                                   ("CAST(DATE '2024-01-01' AS VARBINARY)", "INVALID_CAST_ARGUMENT: "),
                                   ("CAST(1.50 AS VARBINARY)", "INVALID_CAST_ARGUMENT: "),
                                   ("CAST(X'3132' AS DOUBLE)", "INVALID_CAST_ARGUMENT: ")]:
            with self.subTest(expression):
                reason_given = self.failure("SELECT " + expression)
                self.assertTrue(reason_given.startswith(reason), reason_given)

    def test_literals_have_the_types_the_service_gives_them_aliased_or_not(self):
        cases = [
            ("10000000000", "bigint", "10000000000"), ("-2147483648", "integer", "-2147483648"),
            ("2147483648", "bigint", "2147483648"), ("1", "integer", "1"), ("1.50", "decimal(3,2)", "1.50"),
            ("0.5", "decimal(1,1)", "0.5"), ("1e3", "double", "1000.0"), ("TRUE", "boolean", "true"),
            ("DECIMAL '12345678901234.5678'", "decimal(18,4)", "12345678901234.5678"),
            ("DATE '2024-02-29'", "date", "2024-02-29"),
            ("TIMESTAMP '2024-02-29 23:59:59.999000000'", "timestamp", "2024-02-29 23:59:59.999"),
            ("TIME '10:11'", "time", "10:11:00.000"), ("REAL '0.5'", "real", "0.5"),
            ("CAST('ab' AS CHAR(3))", "char(3)", "ab "), ("X'dead'", "varbinary", "de ad"),
        ]
        for literal, vtype, text in cases:
            for alias in ("", " AS v"):
                with self.subTest(literal + alias):
                    self.assertEqual(([vtype], [[text]]), self.query("SELECT " + literal + alias))
        # A query's columns in the probe that wraps it.
        self.assertEqual(["bigint", "date"],
                         self.query("SELECT * FROM (SELECT 10000000000, DATE '2024-02-29' d) T LIMIT 0")[0])

    def test_null_sorts_last_whatever_the_direction(self):
        for order, expected in [("updated", ["1", "2", "3"]), ("updated DESC", ["2", "1", "3"]),
                                ("note DESC, id", ["3", "1", "2"]), ("updated NULLS FIRST", ["3", "1", "2"]),
                                ("CAST(updated AS DATE) DESC LIMIT 2", ["2", "1"])]:
            with self.subTest(order):
                rows = self.query("SELECT id FROM shipments ORDER BY " + order)[1]
                self.assertEqual(expected, [r[0] for r in rows])

    def test_a_database_is_dropped_when_it_is_empty_or_with_its_tables(self):
        for text in ("CREATE DATABASE gone", "CREATE TABLE gone.t (n int)"):
            self.query(text, database="default")
        self.assertIn("is not empty", self.failure("DROP DATABASE gone", database="default"))
        self.query("DROP SCHEMA gone CASCADE", database="default")
        self.query("DROP DATABASE IF EXISTS gone", database="default")
        self.assertIn("does not exist", self.failure("DROP DATABASE gone", database="default"))
        self.assertEqual([["default"], ["sampledb"]], cells(pages(self.client, run_query(
            self.client, "SHOW DATABASES")[0])[0]))


if __name__ == "__main__":
    unittest.main()

"""Doubles and reals as the service computes them (IEEE): each table holds
statements with the columns and rows the service answers, every form also
with its operands in parentheses, which change neither a value nor a type."""
import unittest

import helpers
import test_service_sql

_SETUP = [
    ("CREATE TABLE fp (id integer, x double, y double, r real)", 0),
    ("INSERT INTO fp VALUES (1, 2.5E0, 4.0E0, REAL '1.5'), (2, NULL, NULL, NULL)", 2),
    ("CREATE TABLE fe (x double, r real)", 0),
]
D = ("_col0", "double")


def _columns(*types):
    return [("_col%d" % k, t) for k, t in enumerate(types)]


class IeeeSql(unittest.TestCase):
    setUp = test_service_sql.ServiceSql.setUp
    tearDown = test_service_sql.ServiceSql.tearDown
    answer = test_service_sql.ServiceSql.answer
    check = test_service_sql.ServiceSql.check

    def test_an_operand_in_parentheses_is_computed_as_the_bare_one_in_every_ieee_form(self):
        self.check(_SETUP)
        self.check([
            # Arithmetic: over a row of values, a NULL row and no row.
            ("SELECT (x + 1) * 2 FROM fp ORDER BY id", [D], [["7.0"], [None]]),
            ("SELECT (x + 1) * 2 FROM fp WHERE false", [D], []),
            ("SELECT x / (x + y), 1 - (x), x * (1), ((x)) * ((2)) FROM fp WHERE id = 1",
             _columns("double", "double", "double", "double"), [["0.38461538461538464", "-1.5", "2.5", "5.0"]]),
            ("SELECT (x) % (2), (x) / (0), -(x) / (0), (0E0) / (0) FROM fp WHERE id = 1",
             _columns("double", "double", "double", "double"), [["0.5", "Infinity", "-Infinity", "NaN"]]),
            ("SELECT (r) + 1, (r) * (r) FROM fp ORDER BY id", _columns("real", "real"), [["2.5", "2.25"], [None, None]]),
            # Negation.
            ("SELECT -(x), -((x)), (-(x)) FROM fp ORDER BY id", _columns("double", "double", "double"),
             [["-2.5", "-2.5", "-2.5"], [None, None, None]]),
            ("SELECT -(2.5E0), -(DOUBLE 'NaN'), -(DOUBLE 'Infinity')", _columns("double", "double", "double"),
             [["-2.5", "NaN", "-Infinity"]]),
            # Comparison, IN and BETWEEN.
            ("SELECT id FROM fp WHERE (x) > 1", [("id", "integer")], [["1"]]),
            ("SELECT id FROM fp WHERE (x + y) > 5 AND NOT ((x) > 3)", [("id", "integer")], [["1"]]),
            ("SELECT id FROM fp WHERE (x) IN ((2.5E0), 4.0E0)", [("id", "integer")], [["1"]]),
            ("SELECT id FROM fp WHERE (x) BETWEEN (1.0E0) AND (x + 1)", [("id", "integer")], [["1"]]),
            ("SELECT (DOUBLE 'NaN') = (DOUBLE 'NaN'), (DOUBLE 'NaN') <> (x), (1.0E0 / 0) > (x) FROM fp WHERE id = 1",
             _columns("boolean", "boolean", "boolean"), [["false", "true", "true"]]),
            # Aggregates, over the rows, over a NULL row and over no row.
            ("SELECT sum((x)), sum(x * (1 + y)), avg(x * (1 - x)), max(-(x)) FROM fp",
             _columns("double", "double", "double", "double"), [["2.5", "12.5", "-3.75", "-2.5"]]),
            ("SELECT sum((x)), avg((x) * 2) FROM fp WHERE id = 2", _columns("double", "double"), [[None, None]]),
            ("SELECT sum((x)), avg((r) * 2), count((x)) FROM fp WHERE false", _columns("double", "real", "bigint"),
             [[None, None, "0"]]),
            # CASE, ORDER BY and GROUP BY.
            ("SELECT CASE WHEN (x) > 1 THEN (x) * 2 ELSE -(1.0E0) END FROM fp ORDER BY id", [D], [["5.0"], ["-1.0"]]),
            ("SELECT CASE (x) WHEN (2.5E0) THEN 'y' ELSE 'n' END FROM fp ORDER BY id", [("_col0", "varchar")],
             [["y"], ["n"]]),
            ("SELECT id FROM fp ORDER BY (x + 1) * 2 DESC NULLS LAST", [("id", "integer")], [["1"], ["2"]]),
            ("SELECT (x + 1) * 2 AS v FROM fp GROUP BY (x + 1) * 2 ORDER BY 1", [("v", "double")], [["7.0"], [None]]),
            # Markers.
            ("PREPARE p1 FROM SELECT (x + ?) * 2, -(?), (r) * (?) FROM fp ORDER BY id", 0),
            ("EXECUTE p1 USING 1.0E0, 2.5E0, 2", _columns("double", "double", "real"),
             [["7.0", "-2.5", "3.0"], [None, "-2.5", None]]),
            ("EXECUTE p1 USING 1, DOUBLE 'NaN', NULL", _columns("double", "double", "real"),
             [["7.0", "NaN", None], [None, "NaN", None]]),
            ("PREPARE p2 FROM SELECT id FROM fp WHERE (x) > (?) AND (x + ?) < 10", 0),
            ("EXECUTE p2 USING 1.0E0, 1", [("id", "integer")], [["1"]]),
            # What an INSERT computes is stored.
            ("INSERT INTO fe VALUES (-(1.5E0), NULL), ((2.0E0) * (3), (REAL '0.5') + (1))", 2),
            ("PREPARE p3 FROM INSERT INTO fe VALUES (-(?), (?) + 1)", 0),
            ("EXECUTE p3 USING 4.5E0, REAL '1.5'", 1),
            ("SELECT x, r FROM fe ORDER BY x", [("x", "double"), ("r", "real")],
             [["-4.5", "2.5"], ["-1.5", None], ["6.0", "1.5"]]),
        ])

    def test_a_function_of_doubles_answers_ieee_at_its_domains_edge_typed_by_its_operands_alone(self):
        self.check(_SETUP)
        edges = ("NaN", "-Infinity", "NaN", "-Infinity", "NaN", "NaN", "NaN")
        four = _columns(*["double"] * 4)
        self.check([
            ("SELECT sqrt(-1.0E0), ln(0.0E0), ln(-1.0E0), log10(0.0E0), log2(-1.0E0), acos(2.0E0), asin(-2.0E0)",
             _columns(*["double"] * 7), [list(edges)]),
            ("SELECT sqrt((-1.0E0)), ln((0.0E0)), ln(-(1.0E0)), log10((0E0)), log2(-(1E0)), acos((2.0E0)), "
             "asin(-(2.0E0))", _columns(*["double"] * 7), [list(edges)]),
            # Of integers and decimals too, which the service takes as doubles.
            ("SELECT sqrt(-1), ln(0), log2(-2.5), power(2, 3)", four, [["NaN", "-Infinity", "NaN", "8.0"]]),
            ("SELECT power(-8.0E0, 1.0E0 / 3), log(2.0E0, 0.0E0), power(0E0, -1), power(-0E0, -1)", four,
             [["NaN", "-Infinity", "Infinity", "-Infinity"]]),
            ("SELECT exp(1000), cosh(1.0E3), sinh(-1000E0), log(1.0E0, 2.0E0)", four,
             [["Infinity", "Infinity", "-Infinity", "Infinity"]]),
            ("SELECT tanh(DOUBLE 'NaN'), floor(DOUBLE 'NaN'), ceil(DOUBLE 'NaN'), abs(DOUBLE 'NaN')", four,
             [["NaN"] * 4]),
            ("SELECT abs(-(DOUBLE 'NaN')), floor(DOUBLE '-Infinity'), ceil(-0.5E0), abs(-0.0E0)", four,
             [["NaN", "-Infinity", "-0.0", "0.0"]]),
            # The type of a column over a row, a NULL row and no row alike.
            ("SELECT floor(x), ceil(x), log2(x), acos(x), tanh(x), power(x, 2), log(2.0E0, x) FROM fp ORDER BY id",
             _columns(*["double"] * 7),
             [["2.0", "3.0", "1.3219280948873624", "NaN", "0.9866142981514303", "6.25", "1.3219280948873624"],
              [None] * 7]),
            ("SELECT floor((x)), sqrt(x + 1), power((x), (2)) FROM fp WHERE false", _columns(*["double"] * 3), []),
            ("SELECT sqrt(NULL), power(2, NULL), ln(CAST(NULL AS double))", _columns(*["double"] * 3), [[None] * 3]),
            # Of a real, floor, ceil and abs are reals; the others doubles.
            ("SELECT floor(REAL '2.5'), ceil((r)), abs(-(r)), sqrt(r) FROM fp ORDER BY id",
             _columns("real", "real", "real", "double"), [["2.0", "2.0", "1.5", "1.224744871391589"], ["2.0", None, None, None]]),
            # Of integers and decimals, floor, ceil and abs keep their type.
            ("SELECT floor(7), abs(-3), abs(-2.50), ceil(2.5)", _columns("integer", "integer", "decimal(3,2)",
                                                                          "decimal(2,0)"), [["7", "3", "2.50", "3"]]),
            # Inside other expressions: aggregates and comparisons.
            ("SELECT sum(sqrt(x)), max(ln((x))), count(*) FROM fp WHERE sqrt(x) > (1)",
             _columns("double", "double", "bigint"), [["1.5811388300841898", "0.9162907318741551", "1"]]),
            ("PREPARE p4 FROM SELECT sqrt(?), ln((?)), floor(?) FROM fp WHERE id = 1", 0),
            ("EXECUTE p4 USING -1.0E0, 0, REAL '-0.5'", _columns("double", "double", "real"),
             [["NaN", "-Infinity", "-1.0"]]),
        ])

    def test_a_double_and_a_real_are_written_as_the_service_writes_them(self):
        self.check(_SETUP)
        self.check([
            ("INSERT INTO fe VALUES (1e20, REAL '1.1'), (1.5E-7, REAL '2.2'), (-(123456789012E0), REAL '3.4028235E38')",
             3),
            ("SELECT x, r, (x), -(r) FROM fe ORDER BY x", [("x", "double"), ("r", "real"), ("x", "double"),
                                                       ("_col3", "real")],
             [["-1.23456789012E11", "3.4028235E38", "-1.23456789012E11", "-3.4028235E38"],
              ["1.5E-7", "2.2", "1.5E-7", "-2.2"], ["1.0E20", "1.1", "1.0E20", "-1.1"]]),
            # Plain from 10^-3 to 10^7, else d.dddEn; at least two digits, of them the nearest.
            ("SELECT 0.001E0, 9999999.0E0, 1.0E7, 9.765625E-4, 4.9E-324, REAL '1.4E-45', REAL '0.1', DOUBLE '0.1'",
             _columns("double", "double", "double", "double", "double", "real", "real", "double"),
             [["0.001", "9999999.0", "1.0E7", "9.765625E-4", "4.9E-324", "1.4E-45", "0.1", "0.1"]]),
            ("SELECT -0.0E0, 1 / -(0.0E0), CAST(-(0E0) AS varchar), CAST(1e20 AS varchar), CAST((REAL '1.1') AS varchar)",
             _columns("double", "double", "varchar", "varchar", "varchar"),
             [["-0.0", "-Infinity", "-0.0", "1.0E20", "1.1"]]),
            # A real's aggregate is a real, rounded to one.
            ("SELECT sum(r), avg((r)), sum(r) * 2 FROM fe WHERE x > 0", _columns("real", "real", "real"),
             [["3.3000002", "1.6500001", "6.6000004"]]),
        ])

    def test_now_is_the_statements_current_timestamp(self):
        columns, rows = self.answer("SELECT now(), current_timestamp, now() = current_timestamp, typeof(now())")
        self.assertEqual(_columns("timestamp with time zone", "timestamp with time zone", "boolean", "varchar"),
                         columns)
        self.assertEqual(rows[0][0], rows[0][1])
        self.assertEqual(["true", "timestamp with time zone"], rows[0][2:])
        self.check([("SELECT now(1)", "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters for function now")])


if __name__ == "__main__":
    unittest.main()

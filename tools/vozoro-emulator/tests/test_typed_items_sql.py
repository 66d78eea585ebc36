"""A select item's type comes from its expression, whatever its alias, its
brackets and the rows: every boolean form is a boolean, a function of a
marker has the function's type for the value bound (NULL too), and the
window functions of values answer their argument's type and value. Tables
of statements on the engine itself, and a seeded random check of typed
expressions with and without an alias and brackets."""
import random
import unittest

import test_service_sql

SETUP = [
    "CREATE TABLE bt (id integer, k integer, x double, y double, flag boolean, name varchar(10))",
    "INSERT INTO bt VALUES (1, 1, 2.0E0, 3.0E0, true, 'ab')",
    "CREATE TABLE bn (id integer, k integer, x double, y double, flag boolean, name varchar(10))",
    "INSERT INTO bn VALUES (NULL, NULL, NULL, NULL, NULL, NULL)",
    "CREATE TABLE be (id integer, k integer, x double, y double, flag boolean, name varchar(10))",
]


class TypedItems(unittest.TestCase):
    setUp, tearDown = test_service_sql.ServiceSql.setUp, test_service_sql.ServiceSql.tearDown
    answer, check = test_service_sql.ServiceSql.answer, test_service_sql.ServiceSql.check

    def test_every_boolean_form_is_a_boolean_aliased_or_not_over_rows_a_null_row_and_none(self):
        self.check([(text, 0 if text.startswith("CREATE") else 1) for text in SETUP])
        # Each form with its value over bt's row; over bn's it is NULL but where noted.
        forms = [
            ("x IS DISTINCT FROM y", "true", "false"), ("id IS NOT DISTINCT FROM k", "true", "true"),
            ("NOT flag", "false", None), ("flag AND flag", "true", None), ("flag OR flag", "true", None),
            ("name LIKE name", "true", None), ("k BETWEEN id AND k", "true", None), ("id IN (k)", "true", None),
            ("id IN (1, k)", "true", None), ("id = k", "true", None), ("x < y", "true", None),
            ("id <> k", "false", None), ("EXISTS (SELECT 1 FROM bt WHERE id = k)", "true", "true"),
            ("name IS NULL", "false", "true"), ("x IS NOT DISTINCT FROM NULL", "false", "true"),
            ("NOT x IS DISTINCT FROM y", "false", "true"),
        ]
        for form, value, null_value in forms:
            for shape, label in (("%s", "_col0"), ("%s AS v", "v"), ("%s v", "v"), ("(%s)", "_col0")):
                item = shape % form
                self.check([
                    ("SELECT %s FROM bt" % item, [(label, "boolean")], [[value]]),
                    ("SELECT %s FROM bn" % item, [(label, "boolean")], [[null_value]]),
                    ("SELECT %s FROM be" % item, [(label, "boolean")], []),
                    ("SELECT * FROM (SELECT %s FROM be) T LIMIT 0" % item, [(label, "boolean")], []),
                ])
        # Markers: the statement run has the values in their place, NULL too.
        self.check([
            ("PREPARE bm FROM SELECT ? IS DISTINCT FROM y, NOT ?, ? AND flag, k BETWEEN ? AND ? FROM bt", 0),
            ("EXECUTE bm USING 1.0E0, true, true, 0, 2", [("_col%d" % n, "boolean") for n in range(4)],
             [["true", "false", "true", "true"]]),
            ("EXECUTE bm USING NULL, NULL, NULL, NULL, NULL", [("_col%d" % n, "boolean") for n in range(4)],
             [["true", None, None, None]]),
            ("DESCRIBE OUTPUT bm", None, [["_col%d" % n, "hive", "", "", "boolean", "1", "false"] for n in range(4)]),
            ("SELECT typeof(x IS DISTINCT FROM y), typeof(NOT flag) FROM be", None, []),
            ("SELECT typeof(x IS DISTINCT FROM y), typeof(NOT flag) FROM bn", None, [["boolean", "boolean"]]),
        ])

    def test_a_function_of_a_marker_has_the_functions_type_for_the_value_bound(self):
        self.check([
            ("PREPARE fm FROM SELECT floor(?), abs(?), ceil(?), round(?, 1), sign(?), sqrt(?)", 0),
            # Of NULL, the overload of a tinyint (sqrt has one of a double only).
            ("EXECUTE fm USING NULL, NULL, NULL, NULL, NULL, NULL",
             [("_col%d" % n, "tinyint") for n in range(5)] + [("_col5", "double")], [[None] * 6]),
            ("DESCRIBE OUTPUT fm", None, [["_col%d" % n, "hive", "", "", "tinyint", "1", "false"] for n in range(5)]
             + [["_col5", "hive", "", "", "double", "8", "false"]]),
            ("EXECUTE fm USING DOUBLE '2.5', DOUBLE '-2.5', 2.5, 2, -3, 4",
             [("_col0", "double"), ("_col1", "double"), ("_col2", "decimal(2,0)"), ("_col3", "integer"),
              ("_col4", "integer"), ("_col5", "double")], [["2.0", "2.5", "3", "2", "-1", "2.0"]]),
            ("SELECT floor(NULL), (abs(NULL)), typeof(abs(NULL)), abs(NULL) + 1, sign(NULL) * 2.5", [
                ("_col0", "tinyint"), ("_col1", "tinyint"), ("_col2", "varchar"), ("_col3", "integer"),
                ("_col4", "decimal(5,1)")], [[None, None, "tinyint", None, None]]),
            ("SELECT floor(CAST(NULL AS double)), abs(CAST(NULL AS integer))", [("_col0", "double"),
                                                                               ("_col1", "integer")], [[None, None]]),
        ])

    def test_window_functions_of_values_answer_their_arguments_type_and_value(self):
        self.check([
            ("CREATE TABLE w7 (id integer, amount decimal(10,2), placed date)", 0),
            ("INSERT INTO w7 VALUES (1, 12.50, DATE '2024-01-31'), (2, 100.00, DATE '2024-02-01'), (3, NULL, NULL)", 3),
            ("CREATE TABLE w7n AS SELECT * FROM w7 WHERE id = 3", 1),
            ("CREATE TABLE w7e AS SELECT * FROM w7 WITH NO DATA", 0),
        ])
        items = ("lag(amount) OVER (ORDER BY id), lead(amount) OVER (ORDER BY id), first_value(amount) OVER "
                 "(ORDER BY id), last_value((amount)) OVER (ORDER BY id) AS v, nth_value(placed, 1) OVER (ORDER BY id) "
                 "n, lag(id) OVER (ORDER BY id)")
        columns = [("_col0", "decimal(10,2)"), ("_col1", "decimal(10,2)"), ("_col2", "decimal(10,2)"),
                   ("v", "decimal(10,2)"), ("n", "date"), ("_col5", "integer")]
        self.check([
            ("SELECT %s FROM w7 ORDER BY id" % items, columns, [
                [None, "100.00", "12.50", "12.50", "2024-01-31", None],
                ["12.50", None, "12.50", "100.00", "2024-01-31", "1"],
                ["100.00", None, "12.50", None, "2024-01-31", "2"]]),
            ("SELECT %s FROM w7n" % items, columns, [[None] * 6]),
            ("SELECT %s FROM w7e" % items, columns, []),
            ("SELECT * FROM (SELECT %s FROM w7e) T LIMIT 0" % items, columns, []),
            ("SELECT typeof(lag(amount) OVER (ORDER BY id)) FROM w7", None, [["decimal(10,2)"]] * 3),
            # A default takes the value's type with it; a text is none of a number's.
            ("SELECT lag(amount, 1, 0) OVER (ORDER BY id), lead(placed, 1, DATE '2000-01-01') OVER (ORDER BY id), "
             "lag(id, 2, 2.5E0) OVER (ORDER BY id) FROM w7 ORDER BY id",
             [("_col0", "decimal(12,2)"), ("_col1", "date"), ("_col2", "double")],
             [["0.00", "2024-02-01", "2.5"], ["12.50", None, "2.5"], ["100.00", "2000-01-01", "1.0"]]),
            ("SELECT lag(amount, 1, 'x') OVER (ORDER BY id) FROM w7", "FUNCTION_NOT_FOUND: line 1:8: Unexpected "
             "parameters (decimal(10,2), integer, varchar(1)) for function lag"),
            ("PREPARE wm FROM SELECT lag(amount, 1, ?) OVER (ORDER BY id) FROM w7 WHERE id > ?", 0),
            ("EXECUTE wm USING 1.5, 2", [("_col0", "decimal(10,2)")], [["1.50"]]),
            ("EXECUTE wm USING NULL, 0", [("_col0", "decimal(10,2)")], [[None], ["12.50"], ["100.00"]]),
            # The ranking functions, over no row too.
            ("SELECT row_number() OVER (), rank() OVER (ORDER BY id), dense_rank() OVER (ORDER BY id), ntile(2) OVER "
             "(ORDER BY id), percent_rank() OVER (ORDER BY id), cume_dist() OVER (ORDER BY id) FROM w7e",
             [("_col0", "bigint"), ("_col1", "bigint"), ("_col2", "bigint"), ("_col3", "bigint"), ("_col4", "double"),
              ("_col5", "double")], []),
        ])

    def test_random_typed_items_keep_their_type_and_values_with_and_without_an_alias_and_brackets(self):
        """Seeded random expressions of each kind over a table of values, a
        NULL row and none: the plain item, the item AS v1, the item v2, the
        item in brackets, the same expression with brackets around its parts
        and typeof(item) answer one type, the kind's, and one value."""
        self.check([
            ("CREATE TABLE rt (i integer, b bigint, m decimal(10,2), x double, f boolean, s varchar(5), d date)", 0),
            ("INSERT INTO rt VALUES (2, 3, 1.25, 0.5E0, true, 'ab', DATE '2024-01-02'), "
             "(-1, 5, -2.50, 4.0E0, false, 'B', DATE '2023-12-31')", 2),
            ("CREATE TABLE rn AS SELECT * FROM rt WITH NO DATA", 0),
            ("INSERT INTO rn VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL)", 1),
            ("CREATE TABLE re AS SELECT * FROM rt WITH NO DATA", 0),
        ])
        kinds = {"number": ("integer", "bigint", "decimal", "double"), "bool": ("boolean",),
                 "text": ("varchar",), "date": ("date",)}
        generator = _Expressions(random.Random(268))
        for _ in range(60):
            kind = generator.rng.choice(sorted(kinds))
            tree = generator.item(kind)
            plain, bracketed = _render(tree, generator.rng, 0.0), _render(tree, generator.rng, 0.5)
            with self.subTest(plain):
                got = self.answer("SELECT %s, %s AS v1, %s v2, (%s), %s, typeof(%s) FROM rt ORDER BY i" % (
                    (plain,) * 3 + (bracketed,) * 3))
                self.assertIsInstance(got, tuple, got)
                columns, rows = got
                vtype = columns[0][1]
                self.assertIn(vtype.split("(")[0], kinds[kind])
                self.assertEqual([vtype] * 5 + ["varchar"], [t for _, t in columns])
                self.assertEqual(["v1", "v2"], [label for label, _ in columns[1:3]])
                for row in rows:
                    self.assertEqual([row[0]] * 5 + [vtype], row)
                for table, want in (("rn", 1), ("re", 0)):
                    got = self.answer("SELECT %s, %s v FROM %s" % (plain, bracketed, table))
                    self.assertEqual([vtype] * 2, [t for _, t in got[0]])
                    self.assertEqual(want, len(got[1]))


class _Expressions:
    """Random expression trees of a kind over rt's columns: (level, text
    pieces and child trees) with the service's binding levels: OR 1, AND 2,
    NOT 3, a predicate 4, || 5, + and - 6, * 7, a negation 8, a primary 9."""

    def __init__(self, rng):
        self.rng = rng

    def item(self, kind):
        """A tree of the kind that is no lone leaf (a lone NULL is of no kind)."""
        return getattr(self, kind)(2, False)

    def tree(self, kind, depth):
        leaf = depth == 0 or self.rng.random() < 0.4
        return getattr(self, kind)(depth - 1, leaf)

    def number(self, depth, leaf):
        if leaf:
            return (9, [self.rng.choice(["i", "b", "m", "x", "i", "m", "2", "1.5", "0.25E0", "BIGINT '7'"])])
        pick = self.rng.randrange(4)
        if pick == 0:
            return (8, ["-", (8, self.tree("number", depth))])
        if pick == 1:
            return (9, ["abs(", (0, self.tree("number", depth)), ")"])
        op = self.rng.choice(["+", "-", "*"])
        level = 7 if op == "*" else 6
        return (level, [(level, self.tree("number", depth)), " %s " % op, (level + 1, self.tree("number", depth))])

    def bool(self, depth, leaf):
        if leaf:
            return (9, [self.rng.choice(["f", "f", "TRUE", "NULL"])])
        pick = self.rng.randrange(9)
        number = lambda: (5, self.tree("number", depth))
        if pick == 0:
            return (3, ["NOT ", (3, self.tree("bool", depth))])
        if pick in (1, 2):
            op = "AND" if pick == 1 else "OR"
            level = 2 if op == "AND" else 1
            return (level, [(level, self.tree("bool", depth)), " %s " % op, (level + 1, self.tree("bool", depth))])
        if pick == 3:
            return (4, [number(), " %s " % self.rng.choice(["=", "<", "<>", ">="]), number()])
        if pick == 4:
            return (4, [number(), " BETWEEN ", number(), " AND ", number()])
        if pick == 5:
            return (4, [number(), " IN (", (0, self.tree("number", depth)), ", ", (0, self.tree("number", depth)), ")"])
        if pick == 6:
            return (4, [number(), self.rng.choice([" IS DISTINCT FROM ", " IS NOT DISTINCT FROM "]), number()])
        if pick == 7:
            return (4, [(5, self.tree("text", depth)), " LIKE ", (5, self.tree("text", depth))])
        return (4, [(5, self.tree("date", depth)), " < ", (5, self.tree("date", depth))])

    def text(self, depth, leaf):
        if leaf:
            return (9, [self.rng.choice(["s", "s", "'ab'", "'a%'"])])
        if self.rng.random() < 0.5:
            return (9, ["lower(", (0, self.tree("text", depth)), ")"])
        return (5, [(5, self.tree("text", depth)), " || ", (6, self.tree("text", depth))])

    def date(self, depth, leaf):
        if leaf or self.rng.random() < 0.5:
            return (9, [self.rng.choice(["d", "DATE '2024-01-01'"])])
        return (9, ["coalesce(", (0, self.tree("date", depth)), ", DATE '2000-01-01')"])


def _render(tree, rng, extra):
    """The text of a tree, a part in brackets where its binding level needs
    them and, with the chance extra, where it does not."""
    level, pieces = tree
    out = []
    for piece in pieces:
        if isinstance(piece, str):
            out.append(piece)
            continue
        least, child = piece
        text = _render(child, rng, extra)
        if child[0] < least or text.startswith("-") or rng.random() < extra:
            text = "(%s)" % text
        out.append(text)
    return "".join(out)


if __name__ == "__main__":
    unittest.main()

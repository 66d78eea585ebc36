"""pyodbc over the engine test driver, through the unixODBC driver manager,
against Python's sqlite3 over the same rows.

VIREO_ENGINE_TEST_DRIVER_LIBRARY names the driver library. The driver reads
its vireo.ini once per process, so the module writes it before the first
connection.
"""

import decimal
import os
import random
import shutil
import sqlite3
import tempfile
import unittest

import pyodbc

_folder = None

CREATE = "CREATE TABLE smoke_t (id INTEGER, k INTEGER, v DOUBLE, name VARCHAR(20))"
WORDS = ["alpha", "Bravo", "charlie", "Delta", "echo", "Foxtrot", "golf", "Hotel"]
GROUP_BY = ("SELECT k, COUNT(*), COUNT(name), SUM(v), MIN(name), MAX(name) "
            "FROM smoke_t GROUP BY k")


def setUpModule():
    global _folder
    _folder = tempfile.mkdtemp(prefix="vireo-pyodbc-engine-")
    library = os.environ["VIREO_ENGINE_TEST_DRIVER_LIBRARY"]
    for sub in ("logs", "swap"):
        os.mkdir(os.path.join(_folder, sub))
    with open(os.path.join(_folder, "odbcinst.ini"), "w") as ini:
        ini.write("[VireoEngineTestDriver]\nDriver=%s\nThreading=0\n" % library)
    open(os.path.join(_folder, "odbc.ini"), "w").close()
    with open(os.path.join(_folder, "vireo.ini"), "w") as ini:
        ini.write("[Driver]\nLogPath=%s\nSWAPFILEPATH=%s\n"
                  % (os.path.join(_folder, "logs"), os.path.join(_folder, "swap")))
    os.environ["ODBCSYSINI"] = _folder
    os.environ["ODBCINSTINI"] = "odbcinst.ini"
    os.environ["ODBCINI"] = os.path.join(_folder, "odbc.ini")
    os.environ["VIREOINI"] = os.path.join(_folder, "vireo.ini")
    os.environ["VIREO_APP_ANSI_ENCODING"] = "UTF-8"


def tearDownModule():
    shutil.rmtree(_folder, ignore_errors=True)


def _rows():
    # Seeded, with NULL keys and names; values are multiples of 0.25, so that
    # both sides sum them exactly.
    draw = random.Random(195)
    rows = []
    for i in range(300):
        key = None if draw.random() < 0.15 else draw.randrange(10)
        name = None if draw.random() < 0.1 else draw.choice(WORDS)
        rows.append((i, key, draw.randrange(-400, 400) * 0.25, name))
    return rows


def _sorted(rows):
    return sorted((tuple(row) for row in rows), key=lambda row: (row[0] is not None, row[0] or 0))


class EngineDriverTest(unittest.TestCase):
    def setUp(self):
        self.connection = pyodbc.connect("DRIVER={VireoEngineTestDriver};", autocommit=True)
        self.addCleanup(self.connection.close)

    def test_group_by_equals_sqlite(self):
        rows = _rows()
        cursor = self.connection.cursor()
        cursor.execute(CREATE)
        self.addCleanup(lambda: self.connection.cursor().execute("DROP TABLE smoke_t"))
        cursor.executemany("INSERT INTO smoke_t VALUES (?, ?, ?, ?)", rows)
        engine = cursor.execute(GROUP_BY).fetchall()

        reference = sqlite3.connect(":memory:")
        self.addCleanup(reference.close)
        reference.execute(CREATE)
        reference.executemany("INSERT INTO smoke_t VALUES (?, ?, ?, ?)", rows)
        expected = reference.execute(GROUP_BY).fetchall()

        self.assertEqual(11, len(expected))
        self.assertEqual(_sorted(expected), _sorted(engine))

    def test_a_cast_that_cuts_reads_whole(self):
        # pyodbc takes SQLGetData's SQL_SUCCESS_WITH_INFO for its buffer's
        # truncation and drops the value's last character: the cast's own
        # warning comes with the fetch, and the value reads as the cast gave it.
        cursor = self.connection.cursor()
        cases = [
            ("CAST('\u00e9t\u00e9' AS VARCHAR(2))", "\u00e9t"),
            ("CAST(1.567 AS DECIMAL(6,2))", decimal.Decimal("1.56")),
            ("CAST(12.567 AS DECIMAL(6,1))", decimal.Decimal("12.5")),
            ("CAST(1.567 AS DECIMAL(6,0))", decimal.Decimal("1")),
            ("CAST('abc' AS VARCHAR(2))", "ab"),
        ]
        for cast, expected in cases:
            for query in ("SELECT %s", "SELECT TOP 1 %s", "SELECT %s UNION ALL SELECT %s"):
                with self.subTest(cast=cast, query=query):
                    text = query % ((cast,) * query.count("%s"))
                    self.assertEqual(expected, cursor.execute(text).fetchone()[0])
        cursor.execute("CREATE TABLE cut_t (id INTEGER, s VARCHAR(10), d DECIMAL(8,3))")
        self.addCleanup(lambda: self.connection.cursor().execute("DROP TABLE cut_t"))
        cursor.executemany("INSERT INTO cut_t VALUES (?, ?, ?)",
                           [(1, "\u00e9t\u00e9s", decimal.Decimal("1.567")), (2, "x", decimal.Decimal("-2.5"))])
        rows = cursor.execute("SELECT id, CAST(s AS VARCHAR(2)), CAST(d AS DECIMAL(6,2)) FROM cut_t").fetchall()
        self.assertEqual([(1, "\u00e9t", decimal.Decimal("1.56")), (2, "x", decimal.Decimal("-2.50"))],
                         sorted(tuple(row) for row in rows))
        # The cast below the result's own columns: in a derived table, a
        # long cast in a branch of a UNION ALL, a derived table joined where
        # several rows are cut, and below the operators that keep rows (the
        # kept side of a hash or block join, a sort, DISTINCT, UNION, GROUP
        # BY), whose rows are computed before the first fetch.
        cursor.execute("CREATE TABLE cut_j (id INTEGER, s VARCHAR(10), x DECIMAL(8,2), t LONG VARCHAR)")
        self.addCleanup(lambda: self.connection.cursor().execute("DROP TABLE cut_j"))
        cursor.executemany("INSERT INTO cut_j VALUES (?, ?, ?, ?)",
                           [(1, "\u00e9t\u00e9", decimal.Decimal("-9.99"), "a" * 400),
                            (2, "ab", decimal.Decimal("1.25"), "b"), (3, "q", decimal.Decimal("2.5"), None)])
        shapes = [
            ("SELECT d.id, d.c FROM (SELECT id, CAST(s AS VARCHAR(2)) AS c FROM cut_j) d",
             [(1, "\u00e9t"), (2, "ab"), (3, "q")]),
            ("SELECT d.id, d.c FROM (SELECT id, CAST(x AS DECIMAL(7,1)) AS c FROM cut_j) d",
             [(1, decimal.Decimal("-9.9")), (2, decimal.Decimal("1.2")), (3, decimal.Decimal("2.5"))]),
            ("SELECT id, CAST(t AS VARCHAR(300)) FROM cut_j UNION ALL SELECT 9, 'x'",
             [(1, "a" * 300), (2, "b"), (3, None), (9, "x")]),
            ("SELECT cut_j.id, d.c FROM cut_j JOIN (SELECT id, CAST(s AS VARCHAR(1)) AS c FROM cut_j) d "
             "ON cut_j.id = d.id", [(1, "\u00e9"), (2, "a"), (3, "q")]),
            ("SELECT d.id, d.c FROM (SELECT id, CAST(s AS VARCHAR(1)) AS c FROM cut_j) d JOIN cut_j "
             "ON cut_j.id = d.id", [(1, "\u00e9"), (2, "a"), (3, "q")]),
            ("SELECT cut_j.id, d.c FROM cut_j, (SELECT id, CAST(s AS VARCHAR(1)) AS c FROM cut_j) d "
             "WHERE cut_j.id < d.id", [(1, "a"), (1, "q"), (2, "q")]),
            ("SELECT d.id, d.c FROM (SELECT id, CAST(x AS DECIMAL(7,1)) AS c FROM cut_j) d ORDER BY d.id DESC",
             [(1, decimal.Decimal("-9.9")), (2, decimal.Decimal("1.2")), (3, decimal.Decimal("2.5"))]),
            ("SELECT u.id, u.c FROM (SELECT id, CAST(t AS VARCHAR(300)) AS c FROM cut_j UNION ALL SELECT 9, 'x') u "
             "ORDER BY u.id", [(1, "a" * 300), (2, "b"), (3, None), (9, "x")]),
            ("SELECT DISTINCT CAST(s AS VARCHAR(2)) FROM cut_j", [("ab",), ("q",), ("\u00e9t",)]),
            ("SELECT id, CAST(s AS VARCHAR(2)) FROM cut_j UNION SELECT 9, 'x'",
             [(1, "\u00e9t"), (2, "ab"), (3, "q"), (9, "x")]),
            ("SELECT CAST(s AS VARCHAR(1)), COUNT(*) FROM cut_j GROUP BY CAST(s AS VARCHAR(1))",
             [("a", 1), ("q", 1), ("\u00e9", 1)]),
        ]
        for query, expected in shapes:
            with self.subTest(query=query):
                self.assertEqual(expected, sorted(tuple(row) for row in cursor.execute(query).fetchall()))


if __name__ == "__main__":
    unittest.main()

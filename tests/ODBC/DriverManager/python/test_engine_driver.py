"""pyodbc over the engine test driver, through the unixODBC driver manager,
against Python's sqlite3 over the same rows.

VIREO_ENGINE_TEST_DRIVER_LIBRARY names the driver library. The driver reads
its vireo.ini once per process, so the module writes it before the first
connection.
"""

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


if __name__ == "__main__":
    unittest.main()

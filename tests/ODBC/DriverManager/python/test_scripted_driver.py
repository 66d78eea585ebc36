"""pyodbc over the scripted test driver, through the unixODBC driver manager.

VIREO_TEST_DRIVER_LIBRARY names the driver library. The driver reads its
script once per process, so the module writes one script for every case
before the first connection.
"""

import json
import os
import shutil
import tempfile
import unittest

import pyodbc

# Every code unit kind: ASCII, Latin-1, a BMP letter and a supplementary
# character (U+1D11E, a surrogate pair in UTF-16).
LONG_TEXT = ("a\u00e9\u4e2d\U0001D11E" * 25000)[:100000]
ECHO_TEXT = "it's \u00e9"

SCRIPT = {
    # The echo's columns are known only once it runs: the state after a
    # prepared execution follows the executed result.
    "driver": {"36": 1},
    "queries": {
        "SELECT ?, ?, ?": {"results": [{"echo": True}]},
        "SELECT LONG_KNOWN": {"results": [{
            "columns": [{"name": "T", "type": -10, "size": 200000, "lengthKnown": True}],
            "rows": [[LONG_TEXT]]}]},
        "SELECT LONG_UNKNOWN": {"results": [{
            "columns": [{"name": "T", "type": -10, "size": 200000, "lengthKnown": False}],
            "rows": [[LONG_TEXT]]}]},
    }
}

_folder = None


def setUpModule():
    global _folder
    _folder = tempfile.mkdtemp(prefix="vireo-pyodbc-")
    library = os.environ["VIREO_TEST_DRIVER_LIBRARY"]
    with open(os.path.join(_folder, "odbcinst.ini"), "w") as ini:
        ini.write("[VireoTestDriver]\nDriver=%s\nThreading=0\n" % library)
    open(os.path.join(_folder, "odbc.ini"), "w").close()
    with open(os.path.join(_folder, "script.json"), "w", encoding="utf-8") as script:
        json.dump(SCRIPT, script)
    os.environ["ODBCSYSINI"] = _folder
    os.environ["ODBCINSTINI"] = "odbcinst.ini"
    os.environ["ODBCINI"] = os.path.join(_folder, "odbc.ini")
    os.environ["VIREO_TEST_SCRIPT"] = os.path.join(_folder, "script.json")
    os.environ["VIREO_TEST_RECORD"] = _record_path()


def tearDownModule():
    shutil.rmtree(_folder, ignore_errors=True)


def _record_path():
    return os.path.join(_folder, "record.jsonl")


def _read_record():
    with open(_record_path(), encoding="utf-8") as record:
        return [json.loads(line) for line in record if line.strip()]


class ScriptedDriverTest(unittest.TestCase):
    def setUp(self):
        open(_record_path(), "w").close()
        self.connection = pyodbc.connect("DRIVER={VireoTestDriver};", autocommit=True)
        self.addCleanup(self.connection.close)

    def test_parameters_reach_the_data_store_as_sent(self):
        cursor = self.connection.cursor()
        cursor.execute("SELECT ?, ?, ?", 42, ECHO_TEXT, None)
        executions = [line for line in _read_record() if line["call"] == "execute"]
        self.assertEqual(
            [{"call": "execute", "text": "SELECT ?, ?, ?", "sets": [[42, ECHO_TEXT, None]]}],
            executions)

    def test_description_is_read_in_full_widths(self):
        cursor = self.connection.cursor()
        cursor.execute("SELECT LONG_KNOWN")
        name, type_code, _, internal_size, _, _, null_ok = cursor.description[0]
        self.assertEqual(("T", str, 200000, True), (name, type_code, internal_size, null_ok))

    def test_echo_returns_the_values(self):
        cursor = self.connection.cursor()
        row = cursor.execute("SELECT ?, ?, ?", 42, ECHO_TEXT, None).fetchone()
        self.assertEqual((42, ECHO_TEXT, None), tuple(row))

    def test_long_text_comes_back_whole(self):
        for text in ("SELECT LONG_KNOWN", "SELECT LONG_UNKNOWN"):
            with self.subTest(text=text):
                row = self.connection.cursor().execute(text).fetchone()
                self.assertEqual(len(LONG_TEXT), len(row[0]))
                self.assertEqual(LONG_TEXT, row[0])


if __name__ == "__main__":
    unittest.main()

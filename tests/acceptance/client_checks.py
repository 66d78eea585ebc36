"""The checks of an acceptance client written in Python.

A check passes, or keeps its name and what was seen. Each scenario runs in a
block of its own, `with checks.scenario(name):`, where an exception fails that
scenario (by its name, with the exception) and the run goes on with the next
one. `finish()` prints every failed check by name and the counts, and gives
the exit status: 1 when any check failed.
"""

import contextlib
import json
import os
import sys
import urllib.request


class Checks:
    def __init__(self, label):
        self.label = label
        self.passed = 0
        self.failed = []

    def equal(self, name, got, want):
        if got == want:
            self.passed += 1
        else:
            self.failed.append("%s:\n    got  %r\n    want %r" % (name, got, want))

    def true(self, name, condition, detail):
        if condition:
            self.passed += 1
        else:
            self.failed.append("%s: %s" % (name, detail))

    @contextlib.contextmanager
    def scenario(self, name):
        try:
            yield
        except Exception as error:
            stopped = "%s: stopped by %s: %s" % (name, type(error).__name__, error)
            # What a with block's end raised hides what left the block (a
            # refused rollback, say): both are told.
            first = error.__context__
            if first is not None and not error.__suppress_context__:
                stopped += ", raised on leaving a block left by %s: %s" % (type(first).__name__, first)
            self.failed.append(stopped)

    def finish(self):
        for failure in self.failed:
            print("FAILED " + failure)
        print("%s: %d passed, %d failed" % (self.label, self.passed, len(self.failed)))
        sys.stdout.flush()
        return 1 if self.failed else 0



def seed_table(name, columns, database="sampledb"):
    """Adds a table of (name, type) columns to the emulator's catalog, as
    Glue keeps a table made outside SQL: with types as written that no
    CREATE TABLE of the service takes (double precision, text, bit)."""
    spec = {"catalogs": {"AwsDataCatalog": {"databases": {database: {"tables": {
        name: {"columns": [list(column) for column in columns]}}}}}}}
    request = urllib.request.Request(os.environ["ACCEPT_CONTROL_URL"] + "/catalog", json.dumps(spec).encode(),
                                     {"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=30) as answer:
        answer.read()

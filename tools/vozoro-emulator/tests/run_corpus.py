"""Runs every statement file of corpus/ through the emulator's query API as a
client does (start the query, poll it, read its results) and fails on any
answer that differs from the file's, any request answered HTTP 500, and any
fault the emulator counts of its own.

A file is one JSON object: {"setup": [statement, ...], "cases": [case, ...]}.
A case is [sql, "KIND: text"] for a refusal (a prefix of the reason the
query fails with), [sql, [column types], [rows of cell texts, null for
NULL]] for a result, or [sql, n] for a statement that changes data (its
update count). Each file runs in a schema of its own, named after it.
"""
import glob
import json
import os
import sys

import helpers
from helpers import VOZORO, Client

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


class Mismatch(Exception):
    pass


def _answer(client, text, schema):
    """("failed", reason), ("count", n) or ("rows", types, rows) of one statement."""
    members = {"QueryString": text, "QueryExecutionContext": {"Database": schema}}
    started = client.call(VOZORO + "StartQueryExecution", members)
    if started.status != 200:
        raise Mismatch("StartQueryExecution answered HTTP %d: %s" % (started.status, started.text))
    query_id = started.json["QueryExecutionId"]
    for _ in range(100):
        polled = client.call(VOZORO + "GetQueryExecution", {"QueryExecutionId": query_id})
        if polled.status != 200:
            raise Mismatch("GetQueryExecution answered HTTP %d: %s" % (polled.status, polled.text))
        status = polled.json["QueryExecution"]["Status"]
        if status["State"] == "FAILED":
            return ("failed", status.get("StateChangeReason", ""))
        if status["State"] == "SUCCEEDED":
            break
        if status["State"] == "CANCELLED":
            raise Mismatch("the query was cancelled")
    else:
        raise Mismatch("the query never finished")
    rows, types, token, update_count = [], None, None, 0
    while True:
        members = {"QueryExecutionId": query_id, "MaxResults": 1000}
        if token:
            members["NextToken"] = token
        page = client.call(VOZORO + "GetQueryResults", members)
        if page.status != 200:
            raise Mismatch("GetQueryResults answered HTTP %d: %s" % (page.status, page.text))
        body = page.json
        types = [c["Type"] for c in body["ResultSet"]["ResultSetMetadata"]["ColumnInfo"]]
        update_count = body.get("UpdateCount", 0)
        rows += [[d.get("VarCharValue") for d in row["Data"]] for row in body["ResultSet"]["Rows"]]
        token = body.get("NextToken")
        if not token:
            break
    if not types:
        return ("count", update_count)
    # A query's first row is its columns' labels.
    return ("rows", types, rows[1:])


def _check(case, got):
    text, want = case[0], case[1:]
    if len(want) == 1 and isinstance(want[0], str):
        if got[0] != "failed" or not got[1].startswith(want[0]):
            raise Mismatch("expected the refusal %r, got %r" % (want[0], got))
    elif len(want) == 1 and isinstance(want[0], int):
        if got != ("count", want[0]):
            raise Mismatch("expected the update count %d, got %r" % (want[0], got))
    elif len(want) == 2:
        if got != ("rows", want[0], want[1]):
            raise Mismatch("expected %r %r, got %r" % (want[0], want[1], got))
    else:
        raise Mismatch("a case is [sql, refusal], [sql, count] or [sql, types, rows]: %r" % (case,))


def run_file(client, path):
    """The failures of one file's statements, as texts."""
    name = os.path.splitext(os.path.basename(path))[0]
    schema = "corpus_" + "".join(c if c.isalnum() else "_" for c in name.lower())
    with open(path, encoding="utf-8") as f:
        corpus = json.load(f)
    failures = []
    statements = [("DROP DATABASE IF EXISTS %s CASCADE" % schema, None), ("CREATE DATABASE %s" % schema, None)]
    statements += [(text, None) for text in corpus.get("setup", [])]
    statements += [(case[0], case) for case in corpus["cases"]]
    faults = helpers.emulator_faults()
    for text, case in statements:
        try:
            got = _answer(client, text, schema)
            if case is None:
                if got[0] == "failed":
                    raise Mismatch("the setup failed: %s" % got[1])
            else:
                _check(case, got)
        except Mismatch as mismatch:
            failures.append("%s: %s\n    %s" % (name, text, mismatch))
        counted = helpers.emulator_faults()
        if counted != faults:
            failures.append("%s: %s\n    the emulator counted %d fault(s) of its own" % (name, text, counted - faults))
            faults = counted
    return failures


def main(paths):
    helpers.reset()
    client = Client()
    paths = paths or sorted(glob.glob(os.path.join(CORPUS, "*.json")))
    if not paths:
        print("no corpus files in " + CORPUS)
        return 1
    failures, cases = [], 0
    for path in paths:
        failures += run_file(client, path)
        with open(path, encoding="utf-8") as f:
            cases += len(json.load(f)["cases"])
    for failure in failures:
        print(failure)
    print("%d file(s), %d case(s), %d failure(s)" % (len(paths), cases, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

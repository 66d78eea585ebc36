import json
import os
import shutil
import tempfile
import unittest

import helpers
from helpers import VOZORO, Client, pages, run_query
from test_services import stream

TEXT = "SELECT n FROM bulk"


def write_bodies(folder, name, bodies):
    path = os.path.join(folder, name)
    with open(path, "wb") as target:
        for body in bodies:
            target.write(body.encode() + b"\0")
    return path


def page(rows, token=None):
    body = {"UpdateCount": 0, "ResultSet": {"Rows": [{"Data": [{"VarCharValue": r}]} for r in rows],
                                            "ResultSetMetadata": {"ColumnInfo": [{"Name": "n", "Type": "integer"}]}}}
    if token:
        body["NextToken"] = token
    return json.dumps(body, separators=(",", ":"))


META = '{"columnInfo":[{"name":"n","type":"integer"}]}'


def line(value):
    return '{"data":[{"varCharValue":"%s"}]}' % value


class Prebuilt(unittest.TestCase):
    def setUp(self):
        helpers.reset()
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.client = Client()
        paths = {
            "pages": write_bodies(self.folder, "pages", [page(["n", "1", "2"], "P1+a/b="), page(["3"])]),
            "streams": write_bodies(self.folder, "streams", ["\n".join([META, line(1), line(2), "S1+a/b="]),
                                                              "\n".join([META, line(3)])]),
        }
        status, body = helpers.control("POST", "/script", {"text": TEXT, "columns": ["n"], "prebuilt": dict(
            paths, pageRows=2, streamRows=2)})
        self.assertEqual(200, status, body)

    def test_pages_are_served_as_built_and_their_tokens_lead_on(self):
        query_id, _ = run_query(self.client, TEXT)
        got = pages(self.client, query_id, max_results=2)
        self.assertEqual([page(["n", "1", "2"], "P1+a/b="), page(["3"])], [p.body.decode() for p in got])

    def test_stream_bodies_follow_their_last_line_token(self):
        query_id, _ = run_query(self.client, TEXT)
        first = stream(query_id, max_results=2)
        self.assertEqual(200, first.status, first.body)
        self.assertEqual("S1+a/b=", first.text.split("\n")[-1])
        second = stream(query_id, "S1+a/b=", max_results=2)
        self.assertEqual("\n".join([META, line(3)]), second.text)

    def test_other_page_sizes_and_unknown_tokens_are_refused(self):
        query_id, _ = run_query(self.client, TEXT)
        answer = self.client.call(VOZORO + "GetQueryResults", {"QueryExecutionId": query_id, "MaxResults": 1000})
        self.assertEqual(400, answer.status)
        self.assertIn("2 rows per request", answer.json["Message"])
        self.assertEqual(400, stream(query_id, "nonsense", max_results=2).status)

    def test_a_body_without_a_token_before_the_last_is_refused_when_added(self):
        path = write_bodies(self.folder, "broken", [page(["1"]), page(["2"])])
        status, body = helpers.control("POST", "/script", {"text": "x", "prebuilt": {"pages": path}})
        self.assertEqual(400, status)
        self.assertIn("no next-page token", body["error"])


if __name__ == "__main__":
    unittest.main()

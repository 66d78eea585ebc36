import contextlib
import http.client
import io
import json
import socket
import threading
import time
import unittest

import helpers
from helpers import GLUE, VOZORO, Client, run_query
from test_query import COUNT_TO_2500
from test_services import stream, sts


def in_flight_after_waiting(listener, seconds=10):
    """The listener's requests still unanswered, once they ended or the time ran out."""
    stats = helpers.emulator().stats
    deadline = time.monotonic() + seconds
    while stats._slot(listener)["inFlight"] and time.monotonic() < deadline:
        time.sleep(0.05)
    return stats._slot(listener)["inFlight"]


def start_call(client, target, members=None):
    """A signed call whose answer is left to read: the connection and its response, head read."""
    body = json.dumps(members or {}).encode()
    headers = helpers.sign("POST", "%s:%d" % (client.host, client.emu.port(client.listener)), "/", (),
                           {"Content-Type": "application/x-amz-json-1.1", "X-Amz-Target": target}, body, "vozoro")
    conn = client.connection(timeout=5)
    conn.request("POST", "/", body=body, headers=headers)
    return conn, conn.getresponse()


def poll(client, query_id):
    return client.call(VOZORO + "GetQueryExecution", {"QueryExecutionId": query_id})


class ErrorKnobs(unittest.TestCase):
    def setUp(self):
        helpers.reset()
        self.client = Client()
        self.query_id = self.client.call(VOZORO + "StartQueryExecution",
                                         {"QueryString": "SELECT 1"}).json["QueryExecutionId"]

    def statuses(self, calls):
        return [poll(self.client, self.query_id).status for _ in range(calls)]

    def test_error_on_the_third_call_only(self):
        helpers.faults({"operation": "Vozoro.GetQueryExecution", "kind": "error", "from": 3, "times": 1,
                        "error": "ThrottlingException", "status": 400})
        self.assertEqual([200, 200, 400, 200], self.statuses(4))
        errors = [e["error"] for e in helpers.journal("Vozoro.GetQueryExecution")]
        self.assertEqual([None, None, "ThrottlingException", None], errors)

    def test_fail_twice_then_succeed(self):
        helpers.faults({"operation": "Vozoro.GetQueryExecution", "kind": "error", "times": 2,
                        "error": "InternalServerException", "status": 500})
        self.assertEqual([500, 500, 200], self.statuses(3))

    def test_error_forms(self):
        cases = [("both", "ThrottlingException", "ThrottlingException", "ThrottlingException"),
                 ("header", "ThrottlingException", None, "ThrottlingException"),
                 ("type", None, "ThrottlingException", "ThrottlingException"),
                 ("ns", None, "com.voriri.vozoro#ThrottlingException", "ThrottlingException"),
                 ("detail", "ThrottlingException:http://internal.voriri.com/errors/com.voriri.vozoro/", None,
                  "ThrottlingException")]
        for form, header, body_type, _ in cases:
            with self.subTest(form):
                helpers.reset()
                helpers.faults({"operation": "Vozoro.ListDataCatalogs", "kind": "error", "form": form,
                                "error": "ThrottlingException", "status": 400})
                answer = self.client.call(VOZORO + "ListDataCatalogs", {})
                self.assertEqual(400, answer.status)
                self.assertEqual(header, answer.headers.get("x-amzn-errortype"))
                self.assertEqual(body_type, answer.json.get("__type"))

    def test_garbage_body_and_sts_xml_error(self):
        helpers.faults({"operation": "Glue.GetDatabases", "kind": "garbage", "status": 503},
                       {"operation": "STS.AssumeRoleWithWebIdentity", "kind": "error", "error": "IDPCommunicationError",
                        "status": 400})
        answer = self.client.call(GLUE + "GetDatabases", {}, service="glue")
        self.assertEqual(503, answer.status)
        self.assertRaises(ValueError, json.loads, answer.body)
        refused = sts({"Action": "AssumeRoleWithWebIdentity", "RoleArn": "r", "RoleSessionName": "w",
                       "WebIdentityToken": "a.b.c"})
        self.assertIn("<Code>IDPCommunicationError</Code>", refused.text)

    def test_delay_outlasts_the_client_and_the_server_stays_up(self):
        helpers.faults({"operation": "Vozoro.ListDataCatalogs", "kind": "delay", "seconds": 1.0})
        with self.assertRaises(socket.timeout):
            self.client.call(VOZORO + "ListDataCatalogs", {}, timeout=0.2)
        started = time.monotonic()
        helpers.faults({"operation": "Vozoro.ListDatabases", "kind": "delay", "seconds": 0.3})
        answer = self.client.call(VOZORO + "ListDatabases", {"CatalogName": "AwsDataCatalog"})
        self.assertEqual(200, answer.status)
        self.assertGreaterEqual(time.monotonic() - started, 0.3)
        self.assertEqual(0, helpers.control("GET", "/stats")[1]["listeners"]["api"]["faults"])

    def test_a_call_outlasting_a_reset_stays_out_of_the_new_journal(self):
        helpers.faults({"operation": "Vozoro.ListDataCatalogs", "kind": "delay", "seconds": 0.5})
        with self.assertRaises(socket.timeout):
            self.client.call(VOZORO + "ListDataCatalogs", {}, timeout=0.1)
        helpers.reset()
        self.assertEqual(0, in_flight_after_waiting("api"))
        self.assertEqual([], helpers.journal("Vozoro.ListDataCatalogs"))

    def test_silence_answers_nothing_until_its_time_or_the_reset(self):
        helpers.faults({"operation": "Vozoro.ListDataCatalogs", "kind": "silence", "seconds": 0.3})
        started = time.monotonic()
        with self.assertRaises((ConnectionError, http.client.RemoteDisconnected)):
            self.client.call(VOZORO + "ListDataCatalogs", {}, timeout=5)
        self.assertGreaterEqual(time.monotonic() - started, 0.3)
        helpers.faults({"operation": "Vozoro.ListDatabases", "kind": "silence"})
        with self.assertRaises(socket.timeout):
            self.client.call(VOZORO + "ListDatabases", {"CatalogName": "AwsDataCatalog"}, timeout=0.3)
        helpers.reset()
        self.assertEqual(0, in_flight_after_waiting("api"))

    def test_stall_sends_part_of_the_body_then_the_rest_or_drops_it_at_the_reset(self):
        whole = self.client.call(VOZORO + "ListDataCatalogs", {}).body
        # A stall long enough that a loaded machine's slow first read stays well before its end.
        helpers.faults({"operation": "Vozoro.ListDataCatalogs", "kind": "stall", "seconds": 2.0, "from": 2})
        started = time.monotonic()
        conn, response = start_call(self.client, VOZORO + "ListDataCatalogs")
        try:
            self.assertEqual(200, response.status)
            first = response.read(len(whole) // 2)
            self.assertLess(time.monotonic() - started, 1.5)
            self.assertEqual(whole, first + response.read())
            self.assertGreaterEqual(time.monotonic() - started, 2.0)
        finally:
            conn.close()

        helpers.faults({"operation": "Vozoro.ListDataCatalogs", "kind": "stall", "seconds": 600, "from": 3})
        self.assert_reset_cuts_the_rest(lambda response: self.assertEqual(whole[:len(whole) // 2],
                                                                          response.read(len(whole) // 2)))

    def test_cut_sends_part_of_the_body_then_resets(self):
        whole = self.client.call(VOZORO + "ListDataCatalogs", {}).body
        helpers.faults({"operation": "Vozoro.ListDataCatalogs", "kind": "cut", "from": 2})
        conn, response = start_call(self.client, VOZORO + "ListDataCatalogs")
        try:
            self.assertEqual(200, response.status)
            self.assertEqual(whole[:len(whole) // 2], response.read(len(whole) // 2))
            with self.assertRaises((ConnectionError, http.client.IncompleteRead)):
                response.read()
        finally:
            conn.close()
        self.assertEqual(0, in_flight_after_waiting("api"))

    def assert_reset_cuts_the_rest(self, read_first):
        """The answer to a ListDataCatalogs call, read in part by read_first,
        is cut by a reset and leaves nothing in flight."""
        conn, response = start_call(self.client, VOZORO + "ListDataCatalogs")
        try:
            read_first(response)
            threading.Timer(0.2, helpers.reset).start()
            with self.assertRaises((ConnectionError, http.client.IncompleteRead)):
                response.read()
        finally:
            conn.close()
        self.assertEqual(0, in_flight_after_waiting("api"))

    def test_trickle_sends_the_head_then_a_byte_at_a_time_until_the_reset(self):
        whole = self.client.call(VOZORO + "ListDataCatalogs", {}).body
        helpers.faults({"operation": "Vozoro.ListDataCatalogs", "kind": "trickle", "seconds": 0.1, "from": 2})

        def read_first(response):
            self.assertEqual(200, response.status)
            started = time.monotonic()
            self.assertEqual(whole[:3], response.read(3))
            self.assertGreaterEqual(time.monotonic() - started, 0.25)
        self.assert_reset_cuts_the_rest(read_first)

    def test_rewrite_changes_body_headers_and_status_of_the_answer_given(self):
        helpers.faults({"operation": "Vozoro.GetQueryExecution", "kind": "rewrite", "from": 1, "times": 1,
                        "replace": [['"State":"[A-Z]+"', '"State":"EXPLODED"']],
                        "headers": {"Content-Type": None, "x-test": "1"}},
                       {"operation": "Vozoro.GetQueryExecution", "kind": "rewrite", "from": 2, "times": 1,
                        "body": "[1,2,3]", "status": 202})
        first = poll(self.client, self.query_id)
        self.assertEqual("EXPLODED", first.json["QueryExecution"]["Status"]["State"])
        self.assertEqual(self.query_id, first.json["QueryExecution"]["QueryExecutionId"])
        self.assertEqual(("1", None), (first.headers.get("x-test"), first.headers.get("content-type")))
        second = poll(self.client, self.query_id)
        self.assertEqual((202, b"[1,2,3]"), (second.status, second.body))
        self.assertIn("Status", poll(self.client, self.query_id).json["QueryExecution"])
        for bad in ({"replace": [["(", "x"]]}, {"replace": "x"}, {"headers": {"a": 1}}, {}):
            with self.subTest(bad):
                spec = dict({"operation": "X", "kind": "rewrite"}, **bad)
                self.assertEqual(400, helpers.control("POST", "/faults", {"faults": [spec]})[0])

    def test_connection_reset(self):
        helpers.faults({"operation": "Vozoro.ListDataCatalogs", "kind": "reset"})
        with self.assertRaises((ConnectionError, http.client.RemoteDisconnected, OSError)):
            self.client.call(VOZORO + "ListDataCatalogs", {})
        self.assertEqual(200, self.client.call(VOZORO + "ListDataCatalogs", {}).status)
        self.assertEqual(["connection reset", None],
                         [e["error"] for e in helpers.journal("Vozoro.ListDataCatalogs")])

    def test_glue_import_incomplete(self):
        helpers.faults(importCompleted=False)
        answer = self.client.call(GLUE + "GetCatalogImportStatus", {}, service="glue")
        self.assertFalse(answer.json["ImportStatus"]["ImportCompleted"])

    def test_glue_renames_change_the_database_list_only(self):
        helpers.control("POST", "/catalog", {"catalogs": {"AwsDataCatalog": {"databases": {"emea": {}}}}})
        helpers.faults(glueRenames={"emea": "EMEA"})
        answer = self.client.call(GLUE + "GetDatabases", {}, service="glue")
        names = [d["Name"] for d in answer.json["DatabaseList"]]
        self.assertIn("EMEA", names)
        self.assertNotIn("emea", names)
        tables = self.client.call(GLUE + "GetTables", {"DatabaseName": "emea"}, service="glue")
        self.assertEqual(200, tables.status)

    def test_keys_added_by_control_last_until_reset(self):
        key = ("AKIDADDEDLATER01", "later")
        self.assertEqual(400, self.client.call(VOZORO + "ListDataCatalogs", {}, key=key).status)
        self.assertEqual(200, helpers.control("POST", "/keys", {"keys": dict([key])})[0])
        self.assertEqual(200, self.client.call(VOZORO + "ListDataCatalogs", {}, key=key).status)
        helpers.reset()
        self.assertEqual(400, self.client.call(VOZORO + "ListDataCatalogs", {}, key=key).status)

    def test_unknown_knob_or_fault_is_refused(self):
        for body in ({"knobs": {"nope": 1}}, {"faults": [{"operation": "X", "kind": "explode"}]}):
            with self.subTest(body):
                self.assertEqual(400, helpers.control("POST", "/faults", body)[0])


class PageAndStreamShapes(unittest.TestCase):
    def setUp(self):
        helpers.reset()
        self.client = Client()
        self.query_id, _ = run_query(self.client, COUNT_TO_2500)

    def first_page(self, kind, call=1):
        helpers.faults({"operation": "Vozoro.GetQueryResults", "kind": kind, "from": call})
        return self.client.call(VOZORO + "GetQueryResults", {"QueryExecutionId": self.query_id})

    def test_spaced_and_escaped_tokens(self):
        spaced = self.first_page("spaced-token")
        self.assertEqual(1, spaced.body.count(b'"NextToken" : "'))
        self.assertEqual(0, spaced.body.count(b'"NextToken":"'))
        escaped = self.first_page("escaped-token", call=2)
        token = escaped.json["NextToken"]
        self.assertEqual(1, escaped.body.count(b'"NextToken":"' + token.replace("/", "\\/").encode() + b'"'))

    def test_invalid_json_page(self):
        answer = self.first_page("invalid-json")
        self.assertEqual(200, answer.status)
        self.assertRaises(ValueError, json.loads, answer.body)

    def stream_lines(self, kind, call):
        helpers.faults({"operation": "Streaming.GetQueryResultsStream", "kind": kind, "from": call})
        return stream(self.query_id, max_results=3).text.split("\n")

    def test_stream_shapes(self):
        pascal = self.stream_lines("pascal-case", 1)
        self.assertIn("ColumnInfo", json.loads(pascal[0]))
        self.assertEqual({"Data": [{"VarCharValue": "n"}]}, json.loads(pascal[1]))
        bad = self.stream_lines("bad-line", 2)
        self.assertRaises(ValueError, json.loads, bad[2])
        blank = self.stream_lines("blank-line", 3)
        self.assertEqual("", blank[2])
        corrupt = self.stream_lines("corrupt-token", 4)
        refused = stream(self.query_id, corrupt[-1])
        self.assertEqual((400, "InvalidRequestException"), (refused.status, refused.error))
        kinds = [e["status"] for e in helpers.journal("Streaming.GetQueryResultsStream")]
        self.assertEqual([200, 200, 200, 200, 400], kinds)

    def test_repeat_token_points_a_page_back_at_itself(self):
        first = self.client.call(VOZORO + "GetQueryResults", {"QueryExecutionId": self.query_id, "MaxResults": 3})
        token = first.json["NextToken"]
        helpers.faults({"operation": "Vozoro.GetQueryResults", "kind": "repeat-token", "times": None},
                       {"operation": "Streaming.GetQueryResultsStream", "kind": "repeat-token", "times": None})
        again = [self.client.call(VOZORO + "GetQueryResults", {"QueryExecutionId": self.query_id, "MaxResults": 3,
                                                               "NextToken": token}).json for _ in range(2)]
        self.assertEqual([token, token], [page["NextToken"] for page in again])
        self.assertEqual(again[0]["ResultSet"]["Rows"], again[1]["ResultSet"]["Rows"])
        streamed = stream(self.query_id, max_results=3).text.split("\n")[-1]
        self.assertEqual(streamed, stream(self.query_id, streamed, max_results=3).text.split("\n")[-1])

    def test_endless_empty_pages_carry_no_rows_and_a_new_token_each_time(self):
        helpers.faults({"operation": "Vozoro.GetQueryResults", "kind": "endless-empty-pages", "times": None},
                       {"operation": "Streaming.GetQueryResultsStream", "kind": "endless-empty-pages", "times": None})
        tokens = []
        token = None
        for _ in range(3):
            request = {"QueryExecutionId": self.query_id, "MaxResults": 3}
            if token is not None:
                request["NextToken"] = token
            page = self.client.call(VOZORO + "GetQueryResults", request).json
            self.assertEqual([], page["ResultSet"]["Rows"])
            token = page["NextToken"]
            tokens.append(token)
        lines = stream(self.query_id, token, max_results=3).text.split("\n")
        self.assertEqual({"columnInfo": []}, json.loads(lines[0]))
        tokens.append(lines[1])
        self.assertEqual(4, len(set(tokens)))

    def test_scripted_stream_bodies_come_first_and_once(self):
        helpers.faults(streamBodies=["first\nbody", "second"])
        self.assertEqual(["first\nbody", "second"], [stream(self.query_id).text for _ in range(2)])
        self.assertIn("columnInfo", json.loads(stream(self.query_id, max_results=3).text.split("\n")[0]))
        self.assertEqual(400, stream("").status)


class EmulatorFaults(unittest.TestCase):
    def setUp(self):
        helpers.reset()

    def test_a_handler_exception_is_a_500_a_journal_mark_a_count_and_its_traceback_on_stderr(self):
        api = helpers.emulator().query_api
        original = api.operations["ListDataCatalogs"]
        api.operations["ListDataCatalogs"] = lambda request, shapes: 1 / 0
        # The test programs show what the emulator wrote there when it
        # counted a fault of its own.
        written = io.StringIO()
        try:
            with contextlib.redirect_stderr(written):
                answer = Client().call(VOZORO + "ListDataCatalogs", {})
        finally:
            api.operations["ListDataCatalogs"] = original
        self.assertIn("emulator fault on listener api:", written.getvalue())
        self.assertIn("ZeroDivisionError", written.getvalue())
        self.assertEqual((500, "InternalServerException"), (answer.status, answer.error))
        self.assertNotIn(b"ZeroDivisionError", answer.body)
        entry = helpers.journal("Vozoro.ListDataCatalogs")[-1]
        self.assertTrue(entry["emulatorFault"])
        self.assertIn("ZeroDivisionError", entry["traceback"])
        self.assertEqual(1, helpers.control("GET", "/stats")[1]["listeners"]["api"]["faults"])


class Http(unittest.TestCase):
    def setUp(self):
        helpers.reset()

    def test_kept_alive_connection_serves_refusals_and_answers_in_turn(self):
        client = Client()
        conn = client.connection()
        try:
            for signed in (False, True, True):
                body = b'{"x":"' + b"y" * 5000 + b'"}'
                headers = {"X-Amz-Target": VOZORO + "ListDataCatalogs"}
                if signed:
                    headers = helpers.sign("POST", "127.0.0.1:%d" % client.emu.port("api"), "/", (), headers, body,
                                           "vozoro")
                conn.request("POST", "/", body=body, headers=headers)
                response = conn.getresponse()
                response.read()
                self.assertEqual(200 if signed else 400, response.status)
        finally:
            conn.close()
        connections = {e["connection"] for e in helpers.journal("Vozoro.ListDataCatalogs")}
        self.assertEqual(1, len(connections))

    def test_plain_listener_serves_the_api_without_tls(self):
        answer = Client("plain").call(VOZORO + "ListDataCatalogs", {})
        self.assertEqual(200, answer.status)
        self.assertEqual(["plain"], [e["listener"] for e in helpers.journal("Vozoro.ListDataCatalogs")])

    def test_expect_100_continue(self):
        client = Client()
        body = b"{}"
        headers = helpers.sign("POST", "127.0.0.1:%d" % client.emu.port("api"), "/", (),
                               {"X-Amz-Target": VOZORO + "ListDataCatalogs"}, body, "vozoro")
        conn = client.connection()
        try:
            conn.connect()
            head = "POST / HTTP/1.1\r\n" + "".join("%s: %s\r\n" % kv for kv in headers.items()) + \
                   "Content-Length: 2\r\nExpect: 100-continue\r\n\r\n"
            conn.sock.sendall(head.encode())
            reader = conn.sock.makefile("rb")
            self.assertTrue(reader.readline().startswith(b"HTTP/1.1 100"))
            while reader.readline() not in (b"\r\n", b""):
                pass
            conn.sock.sendall(body)
            self.assertTrue(reader.readline().startswith(b"HTTP/1.1 200"))
        finally:
            conn.close()

    def test_proxy_tunnels_to_loopback_only(self):
        helpers.faults(proxyCredentials="user:pa:ss")
        emu = helpers.emulator()
        proxy_port = emu.port("proxy")

        def connect(target, credentials=None):
            conn = http.client.HTTPConnection("127.0.0.1", proxy_port, timeout=10)
            headers = {}
            if credentials:
                import base64
                headers["Proxy-Authorization"] = "Basic " + base64.b64encode(credentials.encode()).decode()
            conn.request("CONNECT", target, headers=headers)
            response = conn.getresponse()
            status = response.status
            conn.close()
            return status
        api = "127.0.0.1:%d" % emu.port("api")
        self.assertEqual(407, connect(api))
        self.assertEqual(407, connect(api, "user:wrong"))
        self.assertEqual(403, connect("example.com:443", "user:pa:ss"))
        import ssl
        tunnel = http.client.HTTPSConnection("127.0.0.1", emu.port("api"), timeout=10,
                                             context=ssl.create_default_context(cafile=emu.certificates["ca"]))
        tunnel.set_tunnel("127.0.0.1", emu.port("api"), {
            "Proxy-Authorization": "Basic dXNlcjpwYTpzcw=="})
        tunnel.host, tunnel.port = "127.0.0.1", proxy_port
        body = b"{}"
        headers = helpers.sign("POST", api, "/", (), {"X-Amz-Target": VOZORO + "ListDataCatalogs"}, body, "vozoro")
        tunnel.request("POST", "/", body=body, headers=headers)
        self.assertEqual(200, tunnel.getresponse().status)
        tunnel.close()
        statuses = [e["status"] for e in helpers.journal("Proxy.CONNECT")]
        self.assertEqual([407, 407, 403, 200], statuses)


if __name__ == "__main__":
    unittest.main()

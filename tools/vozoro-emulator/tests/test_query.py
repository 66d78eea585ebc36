import json
import time
import unittest
import urllib.parse

import helpers
from helpers import VOZORO, Client, cells, pages, run_query

COUNT_TO_2500 = ("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2500) "
                 "SELECT x AS n FROM c")


class Lifecycle(unittest.TestCase):
    def setUp(self):
        helpers.reset()
        self.client = Client()

    def start(self, text, **extra):
        answer = self.client.call(VOZORO + "StartQueryExecution", dict({"QueryString": text}, **extra))
        self.assertEqual(200, answer.status, answer.body)
        return answer.json["QueryExecutionId"]

    def poll(self, query_id):
        answer = self.client.call(VOZORO + "GetQueryExecution", {"QueryExecutionId": query_id})
        self.assertEqual(200, answer.status, answer.body)
        return answer.json["QueryExecution"]["Status"]

    def test_states_follow_the_poll_count_and_each_poll_is_journaled(self):
        helpers.faults(queuedPolls=2, runningPolls=2)
        query_id = self.start("SELECT 1")
        states = [self.poll(query_id)["State"] for _ in range(6)]
        self.assertEqual(["QUEUED", "QUEUED", "RUNNING", "RUNNING", "SUCCEEDED", "SUCCEEDED"], states)
        polls = helpers.journal("Vozoro.GetQueryExecution")
        self.assertEqual(6, len(polls))
        self.assertEqual(sorted(p["monotonic"] for p in polls), [p["monotonic"] for p in polls])
        self.assertEqual({query_id}, {json.loads(p["body"])["QueryExecutionId"] for p in polls})

    def test_running_seconds_hold_a_query_however_often_it_is_polled(self):
        # Long enough for several polls on a loaded machine, where one takes
        # up to a tenth of a second.
        status, _ = helpers.control("POST", "/script", {"text": "SELECT timed", "runningSeconds": 0.8,
                                                        "columns": ["n"], "rows": [["1"]]})
        self.assertEqual(200, status)
        helpers.faults(runningSeconds=0.5)
        for text, seconds in (("SELECT timed", 0.8), ("SELECT 1", 0.5)):
            with self.subTest(text):
                started = time.monotonic()
                query_id = self.start(text)
                states = []
                while not states or states[-1] == "RUNNING":
                    states.append(self.poll(query_id)["State"])
                    self.assertLess(time.monotonic() - started, 5, states)
                self.assertGreaterEqual(time.monotonic() - started, seconds)
                self.assertEqual("SUCCEEDED", states[-1])
                # Polled back to back: far more polls than one a step would hold it.
                self.assertGreater(len(states), 3)
        refused, _ = helpers.control("POST", "/script", {"text": "SELECT x", "runningSeconds": "long"})
        self.assertEqual(400, refused)

    def test_results_before_success_are_refused_with_the_state(self):
        query_id = self.start("SELECT 1")
        self.assertEqual("RUNNING", self.poll(query_id)["State"])
        answer = self.client.call(VOZORO + "GetQueryResults", {"QueryExecutionId": query_id})
        self.assertEqual((400, "InvalidRequestException"), (answer.status, answer.error))
        self.assertEqual("Query has not yet finished. Current state: RUNNING", answer.json["Message"])

    def test_pages_of_a_2500_row_result(self):
        query_id, execution = run_query(self.client, COUNT_TO_2500)
        self.assertEqual("SUCCEEDED", execution["Status"]["State"])
        got = pages(self.client, query_id)
        self.assertEqual([1001, 1000, 500], [len(cells(p)) for p in got])
        self.assertEqual(["n"], cells(got[0])[0])                      # the label row, first page only
        self.assertEqual(["1"], cells(got[0])[1])
        self.assertEqual(["1001"], cells(got[1])[0])
        self.assertEqual(["2500"], cells(got[2])[-1])
        for page in got[:2]:
            token = page.json["NextToken"]
            self.assertTrue(set("+/=") <= set(token), token)
            self.assertIn(b'"NextToken":"' + token.encode() + b'"', page.body)
        self.assertNotIn("NextToken", got[2].json)
        info = got[0].json["ResultSet"]["ResultSetMetadata"]["ColumnInfo"][0]
        self.assertEqual(("n", "bigint", "UNKNOWN"), (info["Name"], info["Type"], info["Nullable"]))

    def test_refused_page_requests(self):
        query_id, _ = run_query(self.client, COUNT_TO_2500)
        for members, needle in [({"MaxResults": 1001}, "MaxResults"),
                                ({"NextToken": "VZ999+never/issued="}, "NextToken")]:
            with self.subTest(members=members):
                answer = self.client.call(VOZORO + "GetQueryResults", dict({"QueryExecutionId": query_id}, **members))
                self.assertEqual((400, "InvalidRequestException"), (answer.status, answer.error))
                self.assertIn(needle, answer.json["Message"])

    def test_a_token_of_another_query_is_refused(self):
        first, _ = run_query(self.client, COUNT_TO_2500)
        second, _ = run_query(self.client, COUNT_TO_2500)
        token = pages(self.client, first)[0].json["NextToken"]
        answer = self.client.call(VOZORO + "GetQueryResults", {"QueryExecutionId": second, "NextToken": token})
        self.assertEqual(400, answer.status)

    def test_probe_answers_the_label_row_only(self):
        query_id, _ = run_query(self.client, "SELECT * FROM (SELECT id, customer, amount FROM orders WHERE id = "
                                             " NULL ) T LIMIT 0")
        page = pages(self.client, query_id)[0]
        self.assertEqual([["id", "customer", "amount"]], cells(page))
        types = [c["Type"] for c in page.json["ResultSet"]["ResultSetMetadata"]["ColumnInfo"]]
        self.assertEqual(["int", "varchar(40)", "decimal(10,2)"], types)

    def test_select_1(self):
        query_id, _ = run_query(self.client, "Select 1")
        page = pages(self.client, query_id)[0]
        self.assertEqual([["_col0"], ["1"]], cells(page))
        self.assertEqual("integer", page.json["ResultSet"]["ResultSetMetadata"]["ColumnInfo"][0]["Type"])

    def test_cell_texts_follow_the_declared_types(self):
        query_id, _ = run_query(self.client, "SELECT id, customer, amount, placed, paid, tags FROM "
                                             "`sampledb`.`orders` ORDER BY id")
        rows = cells(pages(self.client, query_id)[0])[1:]
        self.assertEqual(["1", "O'Brien", "12.50", "2024-01-31", "true", "[new, gift]"], rows[0])
        self.assertEqual(["3", None, "100.00", "2024-02-03", "true", None], rows[2])
        info = pages(self.client, query_id)[0].json["ResultSet"]["ResultSetMetadata"]["ColumnInfo"]
        self.assertEqual((40, 0), (info[1]["Precision"], info[1]["Scale"]))
        self.assertEqual((10, 2), (info[2]["Precision"], info[2]["Scale"]))

    def test_prepared_statement_executed_with_literals(self):
        created = self.client.call(VOZORO + "CreatePreparedStatement", {
            "StatementName": "find_order", "WorkGroup": "primary",
            "QueryStatement": "SELECT id, customer, ? AS price FROM orders WHERE customer = ? AND placed = ?"})
        self.assertEqual(200, created.status, created.body)
        again = self.client.call(VOZORO + "CreatePreparedStatement", {
            "StatementName": "find_order", "WorkGroup": "primary", "QueryStatement": "SELECT 1"})
        self.assertEqual("InvalidRequestException", again.error)
        query_id, execution = run_query(self.client, "Execute find_order USING DECIMAL '1.50', "
                                                     "CAST('O''Brien' AS CHAR(7)), DATE '2024-01-31'")
        self.assertEqual("SUCCEEDED", execution["Status"]["State"], execution["Status"])
        self.assertEqual([["id", "customer", "price"], ["1", "O'Brien", "1.50"]], cells(pages(self.client, query_id)[0]))
        _, short = run_query(self.client, "EXECUTE find_order USING 1")
        self.assertEqual("FAILED", short["Status"]["State"])
        self.assertIn("expected 3 but found 1", short["Status"]["StateChangeReason"])
        members = {"StatementName": "find_order", "WorkGroup": "primary"}
        self.assertEqual(200, self.client.call(VOZORO + "DeletePreparedStatement", members).status)
        second = self.client.call(VOZORO + "DeletePreparedStatement", members)
        self.assertEqual((400, "ResourceNotFoundException"), (second.status, second.error))

    def test_real_literals_are_32_bit_floats(self):
        query_id, _ = run_query(self.client, "SELECT REAL '0.1' AS a, REAL '3.4028235e+38' AS b, DOUBLE '0.1' AS c, "
                                             "REAL '-Infinity' AS d, REAL '1e39' AS e")
        self.assertEqual([["a", "b", "c", "d", "e"],
                          ["0.1", "3.4028235E38", "0.1", "-Infinity", "Infinity"]],
                         cells(pages(self.client, query_id)[0]))
        # The service reads the text as Java does: 'inf' is no real.
        _, failed = run_query(self.client, "SELECT REAL '-inf'")
        self.assertEqual(("FAILED", "INVALID_LITERAL: line 1:8: '-inf' is not a valid real literal"),
                         (failed["Status"]["State"], failed["Status"]["StateChangeReason"]))

    def test_prepare_execute_deallocate_in_sql(self):
        run_query(self.client, "PREPARE p FROM SELECT count(*) AS n FROM orders WHERE paid = ?")
        query_id, _ = run_query(self.client, "EXECUTE p USING true")
        self.assertEqual([["n"], ["2"]], cells(pages(self.client, query_id)[0]))
        run_query(self.client, "PREPARE loop FROM EXECUTE loop")
        _, looped = run_query(self.client, "EXECUTE loop")
        self.assertEqual("FAILED", looped["Status"]["State"])
        run_query(self.client, "DEALLOCATE PREPARE p")
        _, execution = run_query(self.client, "EXECUTE p USING true")
        self.assertEqual("FAILED", execution["Status"]["State"])
        self.assertTrue(execution["Status"]["StateChangeReason"].startswith("GENERIC_INTERNAL_ERROR: "))

    def test_show_and_describe_have_no_label_row(self):
        query_id, _ = run_query(self.client, "SHOW SCHEMAS")
        self.assertEqual([["default"], ["sampledb"]], cells(pages(self.client, query_id)[0]))
        query_id, _ = run_query(self.client, "SHOW TABLES IN `sampledb` 'ord*'")
        self.assertEqual([["orders"]], cells(pages(self.client, query_id)[0]))
        query_id, _ = run_query(self.client, "DESCRIBE `sampledb`.`orders`")
        page = pages(self.client, query_id)[0]
        rows = cells(page)
        self.assertEqual(3, len(page.json["ResultSet"]["ResultSetMetadata"]["ColumnInfo"]))
        self.assertEqual(1, len(rows[0]))
        self.assertEqual(["id", "int", "order number"], [p.strip() for p in rows[0][0].split("\t")])
        self.assertEqual("", rows[7][0].split("\t")[0].strip())     # the end of the column list
        self.assertEqual("# Partition Information", rows[8][0].split("\t")[0])
        self.assertEqual("region", rows[-1][0].split("\t")[0].strip())
        helpers.faults(describeForm="cell")
        query_id, _ = run_query(self.client, "DESCRIBE `sampledb`.`orders`")
        self.assertEqual(["id", "int", "order number"], cells(pages(self.client, query_id)[0])[0])

    def test_row_count_statements(self):
        for text, count in [("CREATE TABLE t (a int, b varchar(10))", 0),
                            ("INSERT INTO t VALUES (1, 'x'), (2, 'y'), (3, NULL)", 3),
                            ("CREATE TABLE t2 AS SELECT * FROM t WHERE a > 1", 2)]:
            with self.subTest(text):
                query_id, execution = run_query(self.client, text, database="default")
                self.assertEqual("SUCCEEDED", execution["Status"]["State"], execution["Status"])
                page = pages(self.client, query_id)[0]
                self.assertEqual(count, page.json["UpdateCount"])
                self.assertEqual([], page.json["ResultSet"]["Rows"])
        query_id, _ = run_query(self.client, "SELECT b FROM `default`.t2 ORDER BY a", database="sampledb")
        self.assertEqual([["b"], ["y"], [None]], cells(pages(self.client, query_id)[0]))

    def test_a_created_column_keeps_its_type_as_written(self):
        run_query(self.client, "CREATE TABLE kept (a DOUBLE PRECISION, b decimal( 10 , 2 ), "
                               "c map< string , int >, d array<int>, e STRING)", database="default")
        query_id, _ = run_query(self.client, "DESCRIBE `default`.`kept`")
        rows = cells(pages(self.client, query_id)[0])
        self.assertEqual(["double precision", "decimal(10,2)", "map<string,int>", "array<int>", "string"],
                         [row[0].split("\t")[1].strip() for row in rows[:5]])

    def test_failures_carry_the_reason(self):
        for text, prefix in [("SELECT nope FROM orders", "COLUMN_NOT_FOUND: line 1:8: "),
                             ("SELEC 1", "SYNTAX_ERROR: line 1:1: "),
                             ("SELECT * FROM orders WHERE id = ?", "SYNTAX_ERROR: line 1:33: "),
                             ("SELECT 'a\x00b'", "SYNTAX_ERROR: line 1:10: ")]:
            with self.subTest(text):
                query_id, execution = run_query(self.client, text)
                self.assertEqual("FAILED", execution["Status"]["State"])
                reason = execution["Status"]["StateChangeReason"]
                self.assertTrue(reason.startswith(prefix), reason)
                answer = self.client.call(VOZORO + "GetQueryResults", {"QueryExecutionId": query_id})
                self.assertEqual(reason, answer.json["Message"])

    def test_hostile_literals_end_in_a_state_never_a_fault(self):
        texts = ["CAST('%s' AS CHAR(%d))" % (v.replace("'", "''"), len(v.replace("'", "''")))
                 for v in ("it's", "back\\slash", "\u00e9\u4e2d\U0001F600", "x" * 100000, "'; DROP TABLE orders; --")]
        texts += ["DATE '2024-02-30'", "TINYINT '300'", "DECIMAL 'abc'", "VARBINARY 'a''b'"]
        for literal in texts:
            with self.subTest(literal[:40]):
                _, execution = run_query(self.client, "SELECT " + literal + " AS v")
                self.assertIn(execution["Status"]["State"], ("SUCCEEDED", "FAILED"))
        _, still = run_query(self.client, "SELECT count(*) FROM orders")
        self.assertEqual("SUCCEEDED", still["Status"]["State"])
        stats = helpers.control("GET", "/stats")[1]["listeners"]["api"]
        self.assertEqual(0, stats["faults"])

    def test_stop_of_a_held_query_and_of_a_finished_one(self):
        helpers.faults(runningPolls="hold")
        query_id = self.start("SELECT 1")
        self.assertEqual(["RUNNING"] * 3, [self.poll(query_id)["State"] for _ in range(3)])
        self.assertEqual(200, self.client.call(VOZORO + "StopQueryExecution", {"QueryExecutionId": query_id}).status)
        self.assertEqual("CANCELLED", self.poll(query_id)["State"])
        self.assertEqual(200, self.client.call(VOZORO + "StopQueryExecution", {"QueryExecutionId": query_id}).status)
        unknown = self.client.call(VOZORO + "StopQueryExecution", {"QueryExecutionId": "nope"})
        self.assertEqual("InvalidRequestException", unknown.error)

    def test_finish_lets_held_queries_end_with_their_outcome(self):
        helpers.faults(runningPolls="hold")
        first = self.start("SELECT 1")
        second = self.start("SELECT 2")
        self.assertEqual("RUNNING", self.poll(first)["State"])
        status, answer = helpers.control("POST", "/finish", {"query": "SELECT 1"})
        self.assertEqual((200, [first]), (status, answer["finished"]))
        self.assertEqual(["SUCCEEDED", "RUNNING"], [self.poll(first)["State"], self.poll(second)["State"]])
        self.assertEqual([second], helpers.control("POST", "/finish", {})[1]["finished"])
        self.assertEqual("SUCCEEDED", self.poll(second)["State"])
        self.assertEqual(400, helpers.control("POST", "/finish", {"query": 1})[0])

    def test_stop_modes(self):
        for mode, expected in [("after-poll", ["RUNNING", "CANCELLED"]), ("never", ["RUNNING", "RUNNING"])]:
            with self.subTest(mode):
                helpers.reset()
                helpers.faults(runningPolls="hold", stopMode=mode)
                query_id = self.start("SELECT 1")
                self.poll(query_id)
                self.client.call(VOZORO + "StopQueryExecution", {"QueryExecutionId": query_id})
                self.assertEqual(expected, [self.poll(query_id)["State"] for _ in range(2)])

    def test_the_control_port_lists_executions_with_their_states(self):
        helpers.faults(runningPolls="hold")
        held = self.start("SELECT 1")
        stopped = self.start("SELECT 2")
        self.client.call(VOZORO + "StopQueryExecution", {"QueryExecutionId": stopped})
        listed = helpers.control("GET", "/executions")[1]["executions"]
        self.assertEqual([(held, "SELECT 1", "RUNNING"), (stopped, "SELECT 2", "CANCELLED")],
                         [(e["id"], e["query"], e["state"]) for e in listed])
        only = helpers.control("GET", "/executions?query=" + urllib.parse.quote("SELECT 2"))[1]["executions"]
        self.assertEqual([stopped], [e["id"] for e in only])

    def test_client_request_token(self):
        token_a, token_b = "a" * 32, "b" * 32
        first = self.start("SELECT 1", ClientRequestToken=token_a)
        self.assertEqual(first, self.start("SELECT 1", ClientRequestToken=token_a))
        self.assertNotEqual(first, self.start("SELECT 1", ClientRequestToken=token_b))
        short = self.client.call(VOZORO + "StartQueryExecution", {"QueryString": "SELECT 1",
                                                                  "ClientRequestToken": "short"})
        self.assertEqual("InvalidRequestException", short.error)
        self.assertIn("ClientRequestToken", short.json["Message"])

    def test_request_refusals(self):
        cases = [
            ("VoririVozoro.NoSuchThing", b"{}", "UnknownOperationException"),
            ("VoririVozoro.StartQueryExecution", b"[1]", "SerializationException"),
            ("VoririVozoro.StartQueryExecution", b"{}", "InvalidRequestException"),
            ("VoririVozoro.StartQueryExecution", json.dumps({"QueryString": "SELECT 1", "WorkGroup": "nope"}).encode(),
             "InvalidRequestException"),
            ("VoririVozoro.StartQueryExecution", json.dumps({"QueryString": "SELECT 1", "ResultConfiguration": {
                "EncryptionConfiguration": {"EncryptionOption": "SSE_KMS"}}}).encode(), "InvalidRequestException"),
        ]
        for target, body, error in cases:
            with self.subTest(target=target, body=body):
                answer = self.client.request("POST", "/", (), {"X-Amz-Target": target,
                                                               "Content-Type": "application/x-amz-json-1.1"},
                                             body, service="vozoro")
                self.assertEqual((400, error), (answer.status, answer.error))
        missing = helpers.journal("Vozoro.StartQueryExecution")[1]
        self.assertEqual("InvalidRequestException", missing["error"])

    def test_scripted_result_overrides_sqlite(self):
        status, _ = helpers.control("POST", "/script", {
            "regex": "^SELECT magic", "columns": [{"name": "a", "type": "varchar"}, "b"],
            "rows": [["1"], ["2", "3", "4"], [None, "x"]], "pageSize": 2, "queuedPolls": 1, "runningPolls": 0,
            "reused": True})
        self.assertEqual(200, status)
        query_id, execution = run_query(self.client, "SELECT magic FROM anything")
        self.assertTrue(execution["Statistics"]["ResultReuseInformation"]["ReusedPreviousResult"])
        got = pages(self.client, query_id)
        self.assertEqual([[["a", "b"], ["1"], ["2", "3", "4"]], [[None, "x"]]], [cells(p) for p in got])
        helpers.control("POST", "/script", {"text": "SELECT broken", "state": "FAILED", "reason": "HIVE_X: no"})
        _, failed = run_query(self.client, "SELECT broken")
        self.assertEqual(("FAILED", "HIVE_X: no"), (failed["Status"]["State"], failed["Status"]["StateChangeReason"]))

    def test_empty_intermediate_pages(self):
        helpers.faults(emptyPages=True)
        query_id, _ = run_query(self.client, COUNT_TO_2500)
        self.assertEqual([1001, 0, 1000, 0, 500], [len(cells(p)) for p in pages(self.client, query_id)])


if __name__ == "__main__":
    unittest.main()

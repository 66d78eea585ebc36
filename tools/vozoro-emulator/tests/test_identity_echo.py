"""The echo path of the STS listener, which the identity-provider HTTP client's
tests talk to."""
import unittest

import helpers
from helpers import Client


class Echo(unittest.TestCase):
    def setUp(self):
        helpers.reset()

    def test_echoes_the_request_and_journals_it(self):
        answer = Client("sts").request("POST", "/echo/form", (("a", "1"),), {"Cookie": "c=1"}, b"x=y")
        self.assertEqual(200, answer.status, answer.body)
        self.assertEqual({"method": "POST", "path": "/echo/form", "query": "a=1", "body": "x=y", "cookie": "c=1"},
                         {k: v for k, v in answer.json.items() if k != "headers"})
        entries = helpers.emulator().journal.entries("Echo.POST")
        self.assertEqual(1, len(entries))
        self.assertEqual("x=y", entries[0]["body"])

    def test_query_sets_status_cookie_and_redirect(self):
        answer = Client("sts").request("GET", "/echo", (("status", "404"), ("cookie", "session=abc")))
        self.assertEqual(404, answer.status)
        self.assertTrue(answer.headers["set-cookie"].startswith("session=abc;"))
        moved = Client("sts").request("GET", "/echo", (("redirect", "http://127.0.0.1:1/x"),))
        self.assertEqual(302, moved.status)
        self.assertEqual("http://127.0.0.1:1/x", moved.headers["location"])

    def test_sts_operations_are_not_echo(self):
        answer = Client("sts").request("GET", "/echoes")
        self.assertEqual(404, answer.status)


if __name__ == "__main__":
    unittest.main()

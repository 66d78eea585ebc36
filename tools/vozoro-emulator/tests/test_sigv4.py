import datetime
import unittest

import helpers
from helpers import VOZORO, Client

from vozoro_emulator.sigv4 import Refusal, Verifier

VECTOR_TIME = datetime.datetime(2015, 8, 30, 12, 36, tzinfo=datetime.timezone.utc)
VECTOR_KEY = ("AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY")


def vector_verifier():
    keys = {VECTOR_KEY[0]: (VECTOR_KEY[1], None, None)}
    return Verifier(keys.get, ["us-east-1"], now=lambda: VECTOR_TIME)


def vector_headers(signature):
    return [("Host", "example.amazonaws.com"), ("X-Amz-Date", "20150830T123600Z"),
            ("Authorization", "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, "
                              "SignedHeaders=host;x-amz-date, Signature=" + signature)]


class PublishedVectors(unittest.TestCase):
    CASES = [
        ("get-vanilla", "", "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31"),
        ("get-vanilla-query-order-key", "Param2=value2&Param1=value1",
         "b97d918cfa904a5beff61c982a1b6f458b799221646efd99d3219ec94cdf2500"),
    ]

    def test_vectors_verify(self):
        for name, query, signature in self.CASES:
            with self.subTest(name):
                akid = vector_verifier().verify("service", "GET", "/", query, vector_headers(signature), b"")
                self.assertEqual("AKIDEXAMPLE", akid)

    def test_a_changed_query_or_a_later_clock_is_refused(self):
        name, query, signature = self.CASES[1]
        with self.assertRaises(Refusal) as caught:
            vector_verifier().verify("service", "GET", "/", "Param2=value2&Param1=value9",
                                     vector_headers(signature), b"")
        self.assertEqual("signature", caught.exception.kind)
        late = Verifier({VECTOR_KEY[0]: (VECTOR_KEY[1], None, None)}.get, ["us-east-1"],
                        now=lambda: VECTOR_TIME + datetime.timedelta(minutes=16))
        with self.assertRaises(Refusal) as caught:
            late.verify("service", "GET", "/", query, vector_headers(signature), b"")
        self.assertIn("Signature expired", caught.exception.message)


class Refusals(unittest.TestCase):
    """Each refusal, answered in each protocol's own form."""

    def setUp(self):
        helpers.reset()

    def issued_key(self, lifetime=3600):
        helpers.faults(credentialLifetime=lifetime)
        key = helpers.emulator().issue_key()
        return (key.access_key, key.secret), key.token

    def send(self, protocol, **kwargs):
        if protocol == "json":
            return Client("api").call(VOZORO + "ListDataCatalogs", {}, **kwargs)
        if protocol == "streaming":
            return Client("streaming").request("GET", "/", [("QueryExecutionId", "nope")], service="vozoro",
                                               **kwargs)
        body = b"Action=AssumeRole&Version=2011-06-15&RoleArn=arn%3Aaws%3Aiam%3A%3A1%3Arole%2Fr&RoleSessionName=s"
        return Client("sts").request("POST", "/", (), {"Content-Type": "application/x-www-form-urlencoded"}, body,
                                     service="sts", **kwargs)

    def test_refusals_per_protocol(self):
        now = datetime.datetime.now(datetime.timezone.utc)
        expected = {  # case: (JSON services and streaming, STS)
            "unknown key": ((400, "UnrecognizedClientException"), (403, "InvalidClientTokenId")),
            "token missing": ((400, "UnrecognizedClientException"), (403, "InvalidClientTokenId")),
            "expired key": ((400, "ExpiredTokenException"), (403, "ExpiredToken")),
            "flipped signature": ((400, "InvalidSignatureException"), (403, "SignatureDoesNotMatch")),
            "wrong region": ((400, "InvalidSignatureException"), (403, "SignatureDoesNotMatch")),
            "wrong service": ((400, "InvalidSignatureException"), (403, "SignatureDoesNotMatch")),
            "20 minutes off": ((400, "InvalidSignatureException"), (403, "SignatureDoesNotMatch")),
        }
        live_key, live_token = self.issued_key()
        dead_key, dead_token = self.issued_key(lifetime=-1)
        cases = {
            "unknown key": dict(key=("AKIDUNKNOWN", "x")),
            "token missing": dict(key=live_key),
            "expired key": dict(key=dead_key, token=dead_token),
            "wrong region": dict(region="mars-north-1"),
            "20 minutes off": dict(when=now - datetime.timedelta(minutes=20)),
        }
        for protocol in ("json", "streaming", "sts"):
            for case, (json_answer, sts_answer) in expected.items():
                with self.subTest(protocol=protocol, case=case):
                    kwargs = dict(cases.get(case, {}))
                    if case == "flipped signature":
                        answer = self.send_flipped(protocol)
                    elif case == "wrong service":
                        answer = self.send_as(protocol, "glue" if protocol != "sts" else "vozoro")
                    else:
                        answer = self.send(protocol, **kwargs)
                    status, name = sts_answer if protocol == "sts" else json_answer
                    self.assertEqual(status, answer.status, answer.body)
                    if protocol == "sts":
                        self.assertIn("<Code>%s</Code>" % name, answer.text)
                        self.assertIn("<ErrorResponse", answer.text)
                    else:
                        self.assertEqual(name, answer.error)
        # The issued key with its token passes everywhere.
        self.assertEqual(200, self.send("json", key=live_key, token=live_token).status)

    def send_as(self, protocol, service):
        client = Client({"json": "api"}.get(protocol, protocol))
        if protocol == "json":
            return client.call(VOZORO + "ListDataCatalogs", {}, service=service)
        if protocol == "streaming":
            return client.request("GET", "/", [("QueryExecutionId", "nope")], service=service)
        body = b"Action=AssumeRole&Version=2011-06-15&RoleArn=a&RoleSessionName=s"
        return client.request("POST", "/", (), {"Content-Type": "application/x-www-form-urlencoded"}, body,
                              service=service)

    def send_flipped(self, protocol):
        original = helpers.sign

        def flipped(*args, **kwargs):
            headers = original(*args, **kwargs)
            auth = headers["Authorization"]
            headers["Authorization"] = auth[:-1] + ("0" if auth[-1] != "0" else "1")
            return headers
        helpers.sign = flipped
        try:
            return self.send(protocol)
        finally:
            helpers.sign = original

    def test_missing_authorization(self):
        answer = Client("api").call(VOZORO + "ListDataCatalogs", {}, service=None)
        self.assertEqual((400, "MissingAuthenticationTokenException"), (answer.status, answer.error))
        entry = helpers.journal("Vozoro.ListDataCatalogs")[-1]
        self.assertEqual(("missing", None), (entry["refusal"], entry["accessKey"]))

    def test_journal_names_the_verified_key(self):
        Client("api").call(VOZORO + "ListDataCatalogs", {})
        entry = helpers.journal("Vozoro.ListDataCatalogs")[-1]
        self.assertEqual((helpers.KEY[0], None, 200), (entry["accessKey"], entry["refusal"], entry["status"]))


if __name__ == "__main__":
    unittest.main()

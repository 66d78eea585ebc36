"""Shared by the tests: one emulator per test run, a tiny request signer of
its own, and raw HTTP(S) clients."""
import atexit
import datetime
import hashlib
import hmac
import http.client
import json
import os
import ssl
import sys
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, ROOT)

from vozoro_emulator.emulator import Emulator  # noqa: E402

KEY = ("AKIDTESTKEY0001", "test-secret/with+odd=chars")
REGION = "us-east-1"
VOZORO = "VoririVozoro."
GLUE = "AWSGlue."

_shared = None


def emulator():
    """The one in-process emulator of this test run (demo catalog, one key)."""
    global _shared
    if _shared is None:
        _shared = Emulator(keys={KEY[0]: KEY[1]}, demo=True).start()
        atexit.register(_shared.stop)
    return _shared


def _enc(text):
    return urllib.parse.quote(text, safe="-_.~")


def sign(method, host, path, query_pairs, headers, body, service, key=KEY, token=None, when=None, region=REGION):
    """Headers with a SigV4 Authorization added (written apart from the emulator's verifier)."""
    when = when or datetime.datetime.now(datetime.timezone.utc)
    stamp = when.strftime("%Y%m%dT%H%M%SZ")
    out = dict(headers)
    out["host"] = host
    out["x-amz-date"] = stamp
    if token is not None:
        out["x-amz-security-token"] = token
    lower = {k.lower(): " ".join(str(v).split()) for k, v in out.items()}
    names = sorted(lower)
    canonical = "\n".join([
        method, path,
        "&".join(sorted("%s=%s" % (_enc(k), _enc(v)) for k, v in query_pairs)),
        "".join("%s:%s\n" % (n, lower[n]) for n in names),
        ";".join(names),
        hashlib.sha256(body).hexdigest(),
    ])
    scope = "%s/%s/%s/aws4_request" % (stamp[:8], region, service)
    to_sign = "AWS4-HMAC-SHA256\n%s\n%s\n%s" % (stamp, scope, hashlib.sha256(canonical.encode()).hexdigest())
    k = ("AWS4" + key[1]).encode()
    for part in (stamp[:8], region, service, "aws4_request"):
        k = hmac.new(k, part.encode(), hashlib.sha256).digest()
    signature = hmac.new(k, to_sign.encode(), hashlib.sha256).hexdigest()
    out["Authorization"] = "AWS4-HMAC-SHA256 Credential=%s/%s, SignedHeaders=%s, Signature=%s" % (
        key[0], scope, ";".join(names), signature)
    return out


class Answer:
    def __init__(self, status, headers, body):
        self.status = status
        self.headers = {k.lower(): v for k, v in headers}
        self.body = body

    @property
    def json(self):
        return json.loads(self.body)

    @property
    def text(self):
        return self.body.decode("utf-8")

    @property
    def error(self):
        if "x-amzn-errortype" in self.headers:
            return self.headers["x-amzn-errortype"]
        return self.json.get("__type")


class Client:
    def __init__(self, listener="api", host="127.0.0.1", emu=None):
        self.emu = emu or emulator()
        self.listener = listener
        self.host = host

    def connection(self, timeout=10):
        port = self.emu.port(self.listener)
        if self.listener in ("imds", "control", "proxy", "plain"):
            return http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
        context = ssl.create_default_context(cafile=self.emu.certificates["ca"])
        return http.client.HTTPSConnection(self.host, port, context=context, timeout=timeout)

    def request(self, method, path="/", query=(), headers=None, body=b"", service=None, key=KEY, token=None,
                when=None, region=REGION, timeout=10):
        headers = dict(headers or {})
        if service is not None:
            hostport = "%s:%d" % (self.host, self.emu.port(self.listener))
            headers = sign(method, hostport, path, query, headers, body, service, key, token, when, region)
        target = path + ("?" + "&".join("%s=%s" % (_enc(k), _enc(v)) for k, v in query) if query else "")
        conn = self.connection(timeout)
        try:
            conn.request(method, target, body=body, headers=headers)
            response = conn.getresponse()
            return Answer(response.status, response.getheaders(), response.read())
        finally:
            conn.close()

    def call(self, target, members=None, service="vozoro", **kwargs):
        body = json.dumps(members or {}).encode()
        headers = {"Content-Type": "application/x-amz-json-1.1", "X-Amz-Target": target}
        return self.request("POST", "/", (), headers, body, service, **kwargs)


def control(method, path, body=None):
    conn = http.client.HTTPConnection("127.0.0.1", emulator().port("control"), timeout=10)
    try:
        data = json.dumps(body).encode() if body is not None else b""
        conn.request(method, path, body=data, headers={"Content-Type": "application/json"})
        response = conn.getresponse()
        return response.status, json.loads(response.read() or b"{}")
    finally:
        conn.close()


def emulator_faults():
    """How many faults of its own the emulator counted since the last reset."""
    status, stats = control("GET", "/stats")
    assert status == 200
    return sum(listener["faults"] for listener in stats["listeners"].values())


def reset():
    status, _ = control("POST", "/reset")
    assert status == 200


def journal(operation=None):
    path = "/journal" + ("?operation=" + urllib.parse.quote(operation) if operation else "")
    return control("GET", path)[1]["entries"]


def faults(*specs, **knobs):
    status, body = control("POST", "/faults", {"faults": list(specs), "knobs": knobs})
    assert status == 200, body


def run_query(client, text, database="sampledb", **extra):
    """Starts a query and polls it to its final state; returns (id, final execution)."""
    members = dict({"QueryString": text, "QueryExecutionContext": {"Database": database}}, **extra)
    answer = client.call(VOZORO + "StartQueryExecution", members)
    assert answer.status == 200, answer.body
    query_id = answer.json["QueryExecutionId"]
    for _ in range(50):
        execution = client.call(VOZORO + "GetQueryExecution", {"QueryExecutionId": query_id}).json["QueryExecution"]
        if execution["Status"]["State"] in ("SUCCEEDED", "FAILED", "CANCELLED"):
            return query_id, execution
    raise AssertionError("query never finished: " + text)


def pages(client, query_id, max_results=1000):
    """Every GetQueryResults page of a finished query, following NextToken."""
    out, token = [], None
    while True:
        members = {"QueryExecutionId": query_id, "MaxResults": max_results}
        if token:
            members["NextToken"] = token
        answer = client.call(VOZORO + "GetQueryResults", members)
        assert answer.status == 200, answer.body
        out.append(answer)
        token = answer.json.get("NextToken")
        if not token:
            return out


def cells(page):
    return [[d.get("VarCharValue") for d in row["Data"]] for row in page.json["ResultSet"]["Rows"]]

"""What every signed service has in common: the answers to a refused
signature, the error shapes of each protocol, and the fault knobs applied
before an operation runs."""
import json
import re
import time
import traceback
from xml.sax.saxutils import escape

from .faults import SILENCE_LIMIT_SECONDS, endless_empty_page
from .httpbase import Response, json_response
from .sigv4 import Refusal

JSON_REFUSALS = {
    "missing": (400, "MissingAuthenticationTokenException"),
    "incomplete": (400, "IncompleteSignatureException"),
    "unknown-key": (400, "UnrecognizedClientException"),
    "expired-key": (400, "ExpiredTokenException"),
    "signature": (400, "InvalidSignatureException"),
    "scope": (400, "InvalidSignatureException"),
}
QUERY_REFUSALS = {
    "missing": (403, "MissingAuthenticationToken"),
    "incomplete": (400, "IncompleteSignature"),
    "unknown-key": (403, "InvalidClientTokenId"),
    "expired-key": (403, "ExpiredToken"),
    "signature": (403, "SignatureDoesNotMatch"),
    "scope": (403, "SignatureDoesNotMatch"),
}
# A body that is neither JSON nor XML, as a broken gateway would send it.
GARBAGE_BODY = b"Service Unavailable: the upstream answered nothing useful\n"
STS_NAMESPACE = "https://sts.amazonaws.com/doc/2011-06-15/"


class ServiceError(Exception):
    def __init__(self, status, name, message, **members):
        super().__init__(message)
        self.status = status
        self.name = name
        self.message = message
        self.members = members


def invalid_request(message, **members):
    return ServiceError(400, "InvalidRequestException", message, **members)


def json_error(status, name, message, form=None, members=None, namespace="com.voriri.vozoro"):
    """An error of the JSON protocols, in one of the forms a client must read."""
    form = form or "both"
    headers = [("Content-Type", "application/x-amz-json-1.1")]
    body = {}
    if form in ("both", "header"):
        headers.append(("x-amzn-ErrorType", name))
    if form == "detail":
        headers.append(("x-amzn-ErrorType", name + ":http://internal.voriri.com/errors/" + namespace + "/"))
    if form in ("both", "type"):
        body["__type"] = name
    if form == "ns":
        body["__type"] = namespace + "#" + name
    body["Message" if form in ("both", "type", "ns") else "message"] = message
    body.update(members or {})
    return json_response(status, body, headers, name)


def xml_error(status, name, message, request_id, form=None, members=None):
    kind = "Receiver" if status >= 500 else "Sender"
    body = ('<ErrorResponse xmlns="%s"><Error><Type>%s</Type><Code>%s</Code><Message>%s</Message></Error>'
            '<RequestId>%s</RequestId></ErrorResponse>' % (STS_NAMESPACE, kind, escape(name), escape(message),
                                                          request_id))
    return Response(status, body, [("Content-Type", "text/xml")], name)


class Exchange:
    """Runs one operation: signature check, fault knobs, then the work."""

    def __init__(self, emulator, error=json_error, refusals=JSON_REFUSALS):
        self.emulator = emulator
        self.error = error
        self.refusals = refusals

    def run(self, request, operation, signing_name, work):
        """`work(shapes)` returns a Response or raises ServiceError; `shapes`
        holds the body-shape fault kinds that apply to this call."""
        response, access_key = None, None
        if signing_name is not None:
            try:
                access_key = self.emulator.verifier.verify(signing_name, request.method, request.path,
                                                           request.raw_query, request.headers, request.body)
                request.access_key = access_key
            except Refusal as refusal:
                status, name = self.refusals[refusal.kind]
                response = self.error(status, name, refusal.message)
                response.refusal = refusal.kind
        if response is None:
            try:
                response = self._apply(operation, work)
            except Exception:
                # A fault of the emulator itself: answered, marked and counted
                # so that the test run that met it fails.
                response = self.error(500, "InternalServerException", "The emulator failed on this request.")
                response.emulator_fault = True
                response.traceback = traceback.format_exc()
                self.emulator.stats.fault(request.listener, response.traceback)
        response.operation = operation
        response.access_key = access_key
        return response

    def _apply(self, operation, work):
        shapes = set()
        stall = None
        cut = False
        trickle = None
        rewrites = []
        for fault in self.emulator.faults.call(operation):
            kind = fault["kind"]
            if kind == "delay":
                time.sleep(float(fault.get("seconds", 1.0)))
            elif kind == "stall":
                stall = float(fault.get("seconds", 1.0))
            elif kind == "cut":
                cut = True
            elif kind == "trickle":
                # The head at once, then the body a byte at a time.
                trickle = float(fault.get("seconds", 1.0))
            elif kind == "rewrite":
                rewrites.append(fault)
            elif kind in ("reset", "silence"):
                if kind == "silence":
                    # An answer that never comes: the client's time-outs are
                    # under test, so the connection is dropped unanswered.
                    self.emulator.faults.hold_silent(float(fault.get("seconds", SILENCE_LIMIT_SECONDS)))
                response = Response()
                response.reset = True
                return response
            elif kind == "error":
                return self.error(fault.get("status") or 400, fault["error"],
                                  fault.get("message", "Injected by the emulator's fault knob."),
                                  fault.get("form"))
            elif kind == "endless-empty-pages":
                status, body, content_type = endless_empty_page(operation)
                return Response(status, body, [("Content-Type", content_type)])
            elif kind == "garbage":
                return Response(fault.get("status") or 503, GARBAGE_BODY, [("Content-Type", "text/plain")],
                                "garbage")
            else:
                shapes.add(kind)
        try:
            response = work(shapes)
        except ServiceError as error:
            response = self.error(error.status, error.name, error.message, members=error.members)
        for fault in rewrites:
            rewrite(response, fault)
        response.stall = 0.0 if cut else stall
        response.cut = cut
        response.trickle = trickle
        return response


def rewrite(response, fault):
    """The answer as a malformed service would give it (faults.check_rewrite)."""
    if "body" in fault:
        response.body = fault["body"].encode("utf-8")
    for pattern, replacement in fault.get("replace", []):
        response.body = re.sub(pattern.encode("utf-8"), replacement.encode("utf-8"), response.body)
    for name, value in fault.get("headers", {}).items():
        response.headers = [(k, v) for k, v in response.headers if k.lower() != name.lower()]
        if value is not None:
            response.headers.append((name, value))
    if fault.get("status") is not None:
        response.status = fault["status"]


def json_body(request):
    """The request's JSON object, or a SerializationException."""
    try:
        body = json.loads(request.body.decode("utf-8") or "{}")
    except (UnicodeDecodeError, ValueError):
        raise ServiceError(400, "SerializationException", "The request body is not valid JSON.")
    if not isinstance(body, dict):
        raise ServiceError(400, "SerializationException", "The request body is not a JSON object.")
    return body


class Members:
    """Reads request members, naming the member in every refusal."""

    def __init__(self, body, error=invalid_request):
        self.body = body
        self.error = error

    def text(self, name, required=False, low=0, high=None, body=None):
        body = self.body if body is None else body
        value = body.get(name)
        if value is None:
            if required:
                raise self.error("%s is required." % name)
            return None
        if not isinstance(value, str):
            raise self.error("%s must be a string." % name)
        if len(value) < low or (high is not None and len(value) > high):
            raise self.error("%s must be %d to %s characters long." % (name, low, high))
        return value

    def integer(self, name, low, high, default=None, body=None):
        body = self.body if body is None else body
        value = body.get(name)
        if value is None:
            return default
        if isinstance(value, bool) or not isinstance(value, int):
            raise self.error("%s must be an integer." % name)
        if value < low or value > high:
            raise self.error("%s must be between %d and %d." % (name, low, high))
        return value

    def boolean(self, name, required=False, body=None):
        body = self.body if body is None else body
        value = body.get(name)
        if value is None and not required:
            return None
        if not isinstance(value, bool):
            raise self.error("%s must be a boolean." % name)
        return value

    def obj(self, name, body=None):
        body = self.body if body is None else body
        value = body.get(name)
        if value is None:
            return None
        if not isinstance(value, dict):
            raise self.error("%s must be an object." % name)
        return value

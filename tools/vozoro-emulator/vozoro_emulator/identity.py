"""STS (Query protocol, XML answers), Lake Formation (REST-JSON) and the
IMDSv2 instance-metadata endpoint; every key issued here is registered so the
signed services accept it with its session token until it expires. The STS
listener also answers "/echo" for the identity-provider HTTP client's tests."""
import base64
import binascii
import datetime
import json
import secrets
import string
import threading
import time
import urllib.parse
import uuid
import xml.etree.ElementTree
from xml.sax.saxutils import escape

from .httpbase import Response, json_response
from .protocol import QUERY_REFUSALS, STS_NAMESPACE, Exchange, ServiceError, xml_error
from .wire import NAMES

ACCOUNT = "123456789012"
MIN_DURATION, MAX_DURATION = 900, 43200
IMDS_TTL_RANGE = (1, 21600)
_ALNUM = string.ascii_uppercase + string.digits


def _iso(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


class IssuedKey:
    def __init__(self, lifetime):
        self.access_key = "ASIA" + "".join(secrets.choice(_ALNUM) for _ in range(16))
        self.secret = secrets.token_urlsafe(30)[:40]
        self.token = base64.b64encode(secrets.token_bytes(96)).decode("ascii")
        now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
        self.expiry = now + datetime.timedelta(seconds=lifetime)


def check_saml(assertion):
    """True when the assertion is Base64 of an XML document."""
    try:
        document = base64.b64decode(assertion.encode("ascii"), validate=True)
        xml.etree.ElementTree.fromstring(document)
        return True
    except (ValueError, binascii.Error, UnicodeEncodeError, xml.etree.ElementTree.ParseError):
        return False


def check_duration(text, error):
    if text is None:
        return
    try:
        value = int(text)
    except (TypeError, ValueError):
        raise error("DurationSeconds must be an integer.")
    if not MIN_DURATION <= value <= MAX_DURATION:
        raise error("1 validation error detected: Value '%s' at 'durationSeconds' failed to satisfy constraint: "
                    "Member must have value between %d and %d" % (text, MIN_DURATION, MAX_DURATION))


def _role_parts(role_arn):
    role = role_arn.rsplit("/", 1)[-1] if "/" in role_arn else "role"
    return role


ECHO_PATH = "/echo"


def echo(request):
    """What the request carried, as JSON. Query parameters steer the answer:
    "status" sets the status, "redirect" answers 302 to that URL, "cookie"
    (name=value) sets a cookie."""
    params = request.query()
    try:
        status = int(params.get("status", "200"))
    except ValueError:
        raise ServiceError(400, "BadRequest", "status must be a number")
    headers = [("Content-Type", "application/json")]
    if "cookie" in params:
        headers.append(("Set-Cookie", params["cookie"] + "; Path=/; Secure; HttpOnly"))
    if "redirect" in params:
        status = 302
        headers.append(("Location", params["redirect"]))
    body = {"method": request.method, "path": request.path, "query": request.raw_query,
            "body": request.body.decode("utf-8", "replace"), "cookie": request.header("Cookie") or "",
            "headers": [[k, v] for k, v in request.headers]}
    return json_response(status, body, headers)


class Sts:
    """The STS and Lake Formation listener."""

    def __init__(self, emulator):
        self.emulator = emulator

    def handle(self, request):
        if request.path == ECHO_PATH or request.path.startswith(ECHO_PATH + "/"):
            return Exchange(self.emulator, Imds.error).run(request, "Echo." + request.method, None,
                                                           lambda shapes: echo(request))
        if request.method == "POST" and request.path == "/AssumeDecoratedRoleWithSAML":
            return Exchange(self.emulator).run(request, "LakeFormation.AssumeDecoratedRoleWithSAML", None,
                                               lambda shapes: self.lake_formation(request))
        request_id = str(uuid.uuid4())
        error = lambda status, name, message, form=None, members=None: xml_error(status, name, message, request_id)
        form = {}
        if request.method == "POST":
            # Form encoding: here "+" is a blank and "%2B" a plus.
            form = dict(urllib.parse.parse_qsl(request.body.decode("utf-8", "replace"), keep_blank_values=True))
        action = form.get("Action", "")
        operation = "STS." + (action or "unknown")
        exchange = Exchange(self.emulator, error, QUERY_REFUSALS)
        signed = NAMES["stsSigningName"] if action == "AssumeRole" else None
        return exchange.run(request, operation, signed, lambda shapes: self.sts(request, form, request_id))

    def sts(self, request, form, request_id):
        def invalid(name):
            return lambda message: ServiceError(400, name, message)
        action = form.get("Action")
        if request.method != "POST" or request.path != "/":
            raise ServiceError(404, "UnknownOperation", "Nothing is served at %s %s." % (request.method, request.path))
        if not action:
            raise ServiceError(400, "MissingAction", "Missing Action")
        if form.get("Version") != NAMES["stsVersion"]:
            raise ServiceError(400, "InvalidAction", "Could not find operation %s for version %s"
                               % (action, form.get("Version")))
        required = {"AssumeRole": ("RoleArn", "RoleSessionName"),
                    "AssumeRoleWithSAML": ("RoleArn", "PrincipalArn", "SAMLAssertion"),
                    "AssumeRoleWithWebIdentity": ("RoleArn", "RoleSessionName", "WebIdentityToken")}.get(action)
        if required is None:
            raise ServiceError(400, "InvalidAction", "Could not find operation %s for version %s"
                               % (action, form.get("Version")))
        for name in required:
            if not form.get(name):
                raise ServiceError(400, "ValidationError", "1 validation error detected: Value null at '%s' failed "
                                   "to satisfy constraint: Member must not be null" % (name[0].lower() + name[1:]))
        check_duration(form.get("DurationSeconds"), invalid("ValidationError"))
        if action == "AssumeRoleWithSAML" and not check_saml(form["SAMLAssertion"]):
            raise ServiceError(400, "InvalidIdentityToken", "Invalid base64 SAMLResponse (Service: null; Status "
                               "Code: 0; Error Code: null)")
        if action == "AssumeRoleWithWebIdentity":
            parts = form["WebIdentityToken"].split(".")
            if len(parts) != 3 or not all(parts[:2]):
                raise ServiceError(400, "InvalidIdentityToken", "The web identity token that was passed could not "
                                   "be validated. Please get a new token.")
        key = self.emulator.issue_key()
        role = _role_parts(form["RoleArn"])
        session = form.get("RoleSessionName") or "saml-session"
        body = (
            '<{a}Response xmlns="{ns}"><{a}Result>'
            "<Credentials><AccessKeyId>{akid}</AccessKeyId><SecretAccessKey>{secret}</SecretAccessKey>"
            "<SessionToken>{token}</SessionToken><Expiration>{expiry}</Expiration></Credentials>"
            "<AssumedRoleUser><AssumedRoleId>AROA{account}:{session}</AssumedRoleId>"
            "<Arn>arn:aws:sts::{account}:assumed-role/{role}/{session}</Arn></AssumedRoleUser>"
            "</{a}Result><ResponseMetadata><RequestId>{rid}</RequestId></ResponseMetadata></{a}Response>"
        ).format(a=action, ns=STS_NAMESPACE, akid=key.access_key, secret=escape(key.secret), token=escape(key.token),
                 expiry=_iso(key.expiry), account=ACCOUNT, session=escape(session), role=escape(role), rid=request_id)
        return Response(200, body, [("Content-Type", "text/xml")])

    def lake_formation(self, request):
        def invalid(message):
            return ServiceError(400, "InvalidInputException", message)
        try:
            body = json.loads(request.body.decode("utf-8") or "{}")
        except (UnicodeDecodeError, ValueError):
            raise invalid("The request body is not valid JSON.")
        if not isinstance(body, dict):
            raise invalid("The request body is not a JSON object.")
        for name in ("SAMLAssertion", "RoleArn", "PrincipalArn"):
            if not isinstance(body.get(name), str) or not body[name]:
                raise invalid("%s is required." % name)
        duration = body.get("DurationSeconds")
        if duration is not None and (isinstance(duration, bool) or not isinstance(duration, int)):
            raise invalid("DurationSeconds must be an integer.")
        check_duration(duration, invalid)
        if not check_saml(body["SAMLAssertion"]):
            raise ServiceError(400, "AccessDeniedException", "The SAML assertion could not be validated.")
        if not body["RoleArn"].startswith("arn:"):
            raise ServiceError(400, "AccessDeniedException", "The role %s cannot be assumed." % body["RoleArn"])
        key = self.emulator.issue_key()
        return json_response(200, {"AccessKeyId": key.access_key, "SecretAccessKey": key.secret,
                                   "SessionToken": key.token, "Expiration": int(key.expiry.timestamp())},
                             [("Content-Type", "application/x-amz-json-1.1")])


class Imds:
    """Instance metadata, IMDSv2 only: a session token first, then the role."""

    def __init__(self, emulator):
        self.emulator = emulator
        self._lock = threading.Lock()
        self._tokens = {}

    def clear(self):
        with self._lock:
            self._tokens.clear()

    def handle(self, request):
        path = request.path
        if path == "/latest/api/token":
            operation = "IMDS.token"
        elif path.rstrip("/") == "/latest/meta-data/iam/security-credentials":
            operation = "IMDS.role"
        else:
            operation = "IMDS.credentials"
        exchange = Exchange(self.emulator, self.error)
        return exchange.run(request, operation, None, lambda shapes: self.serve(request, operation))

    @staticmethod
    def error(status, name, message, form=None, members=None):
        return Response(status, message + "\n", [("Content-Type", "text/plain")], name)

    def serve(self, request, operation):
        if operation == "IMDS.token":
            if request.method != "PUT":
                raise ServiceError(405, "MethodNotAllowed", "Method Not Allowed")
            try:
                ttl = int(request.header("X-aws-ec2-metadata-token-ttl-seconds") or "")
            except ValueError:
                raise ServiceError(400, "BadRequest", "Bad Request")
            if not IMDS_TTL_RANGE[0] <= ttl <= IMDS_TTL_RANGE[1]:
                raise ServiceError(400, "BadRequest", "Bad Request")
            token = base64.b64encode(secrets.token_bytes(42)).decode("ascii")
            with self._lock:
                self._tokens[token] = time.monotonic() + ttl
            return Response(200, token, [("Content-Type", "text/plain"),
                                         ("X-aws-ec2-metadata-token-ttl-seconds", str(ttl))])
        if request.method != "GET":
            raise ServiceError(405, "MethodNotAllowed", "Method Not Allowed")
        token = request.header("X-aws-ec2-metadata-token")
        with self._lock:
            expiry = self._tokens.get(token) if token else None
        if expiry is None or time.monotonic() >= expiry:
            raise ServiceError(401, "Unauthorized", "Unauthorized")
        role = self.emulator.faults.knob("imdsRole")
        if operation == "IMDS.role":
            return Response(200, role, [("Content-Type", "text/plain")])
        if request.path != "/latest/meta-data/iam/security-credentials/" + role:
            raise ServiceError(404, "NotFound", "Not Found")
        key = self.emulator.issue_key()
        now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
        return json_response(200, {"Code": "Success", "LastUpdated": _iso(now), "Type": "AWS-HMAC",
                                   "AccessKeyId": key.access_key, "SecretAccessKey": key.secret,
                                   "Token": key.token, "Expiration": _iso(key.expiry)},
                             [("Content-Type", "text/plain")])


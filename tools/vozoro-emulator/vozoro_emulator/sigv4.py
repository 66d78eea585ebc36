"""Signature Version 4 verification, rebuilt from what arrived on the wire.

The check is written from the published description of the scheme, on its
own, so that a request the driver signed and this code accepted means two
independent readings agree.
"""
import datetime
import hashlib
import hmac
import re
import urllib.parse

ALGORITHM = "AWS4-HMAC-SHA256"
UNSIGNED_PAYLOAD = "UNSIGNED-PAYLOAD"
# The services refuse a request dated further than this from their clock.
DATE_WINDOW = datetime.timedelta(minutes=15)

_AUTH_RE = re.compile(
    r"^AWS4-HMAC-SHA256\s+Credential=([^,\s]+)\s*,\s*SignedHeaders=([^,\s]+)\s*,\s*Signature=([0-9a-fA-F]+)\s*$")
_BLANKS = re.compile(r"\s+")


class Refusal(Exception):
    """Why a request was not accepted; `kind` picks the answer per protocol."""

    def __init__(self, kind, message):
        super().__init__(message)
        self.kind = kind
        self.message = message


def rfc3986(text):
    return urllib.parse.quote(text, safe="-_.~")


def canonical_uri(path):
    if not path:
        return "/"
    return "/".join(rfc3986(urllib.parse.unquote(segment)) for segment in path.split("/"))


def canonical_query(raw_query):
    pairs = []
    for part in raw_query.split("&") if raw_query else []:
        if not part:
            continue
        key, _, value = part.partition("=")
        # unquote, not unquote_plus: a "+" the client left unencoded is a "+".
        pairs.append((rfc3986(urllib.parse.unquote(key)), rfc3986(urllib.parse.unquote(value))))
    pairs.sort()
    return "&".join(k + "=" + v for k, v in pairs)


def canonical_headers(headers, signed_names):
    lines = []
    for name in signed_names:
        values = [_BLANKS.sub(" ", v.strip()) for k, v in headers if k.lower() == name]
        lines.append(name + ":" + ",".join(values) + "\n")
    return "".join(lines)


def payload_hash(headers, body):
    for k, v in headers:
        if k.lower() == "x-amz-content-sha256" and v.strip() == UNSIGNED_PAYLOAD:
            return UNSIGNED_PAYLOAD
    return hashlib.sha256(body).hexdigest()


def canonical_request(method, path, raw_query, headers, signed_names, body):
    return "\n".join([
        method,
        canonical_uri(path),
        canonical_query(raw_query),
        canonical_headers(headers, signed_names),
        ";".join(signed_names),
        payload_hash(headers, body),
    ])


def signing_key(secret, date, region, service):
    key = ("AWS4" + secret).encode("utf-8")
    for part in (date, region, service, "aws4_request"):
        key = hmac.new(key, part.encode("utf-8"), hashlib.sha256).digest()
    return key


def signature(secret, amz_date, scope, creq):
    date, region, service, _ = scope.split("/")
    to_sign = "\n".join([ALGORITHM, amz_date, scope, hashlib.sha256(creq.encode("utf-8")).hexdigest()])
    return hmac.new(signing_key(secret, date, region, service), to_sign.encode("utf-8"), hashlib.sha256).hexdigest()


def _header(headers, name):
    for k, v in headers:
        if k.lower() == name:
            return v.strip()
    return None


class Verifier:
    """Checks one request against the known keys.

    `lookup(akid)` returns (secret, session_token or None, expiry datetime or
    None) or None for an unknown key; `now()` gives the clock (aware UTC).
    """

    def __init__(self, lookup, regions, now=None):
        self.lookup = lookup
        self.regions = regions
        self.now = now or (lambda: datetime.datetime.now(datetime.timezone.utc))

    def verify(self, signing_name, method, path, raw_query, headers, body):
        """Returns the verified access key id or raises Refusal."""
        auth = _header(headers, "authorization")
        if auth is None:
            raise Refusal("missing", "Missing Authentication Token")
        match = _AUTH_RE.match(auth)
        if not match:
            raise Refusal("incomplete", "Authorization header requires 'Credential', 'SignedHeaders' and "
                          "'Signature' parameters.")
        credential, signed, sig = match.groups()
        parts = credential.split("/")
        if len(parts) != 5 or parts[4] != "aws4_request":
            raise Refusal("incomplete", "Credential should have 5 parts separated by '/'.")
        akid, date, region, service = parts[:4]
        signed_names = signed.split(";")
        if "host" not in signed_names or "x-amz-date" not in signed_names:
            raise Refusal("signature", "'Host' and 'X-Amz-Date' must be signed headers.")

        key = self.lookup(akid)
        token = _header(headers, "x-amz-security-token")
        if key is None:
            raise Refusal("unknown-key", "The security token included in the request is invalid.")
        secret, session_token, expiry = key
        if session_token is not None and not (token is not None and hmac.compare_digest(token, session_token)):
            raise Refusal("unknown-key", "The security token included in the request is invalid.")
        now = self.now()
        if expiry is not None and now >= expiry:
            raise Refusal("expired-key", "The security token included in the request is expired")

        if region not in self.regions:
            raise Refusal("scope", "Credential should be scoped to a valid region.")
        if service != signing_name:
            raise Refusal("scope", "Credential should be scoped to correct service: '%s'." % signing_name)
        amz_date = _header(headers, "x-amz-date") or ""
        try:
            when = datetime.datetime.strptime(amz_date, "%Y%m%dT%H%M%SZ").replace(tzinfo=datetime.timezone.utc)
        except ValueError:
            raise Refusal("signature", "Date must be in ISO-8601 'basic format'.")
        if amz_date[:8] != date:
            raise Refusal("scope", "Date in Credential scope does not match YYYYMMDD from ISO-8601 version of "
                          "date from HTTP: '%s' != '%s'" % (date, amz_date[:8]))
        if abs(now - when) > DATE_WINDOW:
            stamp = now.strftime("%Y%m%dT%H%M%SZ")
            if when < now:
                raise Refusal("signature", "Signature expired: %s is now earlier than %s (%s - 15 min.)"
                              % (amz_date, (now - DATE_WINDOW).strftime("%Y%m%dT%H%M%SZ"), stamp))
            raise Refusal("signature", "Signature not yet current: %s is still later than %s (%s + 15 min.)"
                          % (amz_date, (now + DATE_WINDOW).strftime("%Y%m%dT%H%M%SZ"), stamp))

        creq = canonical_request(method, path, raw_query, headers, signed_names, body)
        expected = signature(secret, amz_date, "/".join(parts[1:]), creq)
        if not hmac.compare_digest(expected, sig.lower()):
            raise Refusal("signature", "The request signature we calculated does not match the signature you "
                          "provided. Check your AWS Secret Access Key and signing method. Consult the service "
                          "documentation for details.")
        return akid

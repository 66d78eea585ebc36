"""Fault knobs: what an operation does wrong, from its Nth call for `times` calls,
and the plain settings (page sizes, poll counts, ...) that tests turn."""
import json
import re
import threading
import uuid

DEFAULT_KNOBS = {
    "queuedPolls": 0,          # GetQueryExecution answers QUEUED this many times
    "runningPolls": 1,         # then RUNNING this many times, or "hold" until stopped
    "runningSeconds": 0,       # and RUNNING until this many seconds after the start
    "stopMode": "immediate",   # "immediate", "after-poll" (one more RUNNING) or "never"
    "metadataPageSize": 50,    # entries per page of the catalog listings
    "emptyPages": False,       # an empty page between result pages
    "describeForm": "tab",     # "tab" or "cell"
    "importCompleted": True,   # Glue GetCatalogImportStatus
    "glueRenames": {},         # database name -> the name Glue GetDatabases reports instead
    "credentialLifetime": 3600,  # seconds, for every key the emulator issues
    "imdsRole": "vozoro-emulator-role",
    "proxyCredentials": None,  # "user:password" makes the proxy ask for Basic credentials
    "workGroups": [],          # known work groups besides "primary"
    "idpSaml": {},             # the fake identity providers' SAML parameters
    "idpPages": {},            # operation -> body replacing a fake identity provider's answer
    "streamBodies": [],        # bodies the streaming endpoint answers with, one per call, before real ones
}

FAULT_KINDS = {
    "error", "garbage", "delay", "reset",
    "spaced-token", "escaped-token", "invalid-json",
    "pascal-case", "bad-line", "blank-line", "corrupt-token", "silence", "stall",
    "rewrite", "repeat-token", "trickle", "endless-empty-pages", "cut",
}
# How long a "silence" holds its request at most when the fault names no time.
SILENCE_LIMIT_SECONDS = 600
# A "stall" sends the head and this share of the body, then waits "seconds"
# (its default that of "delay") before the rest; a "cut" sends as much and
# then resets the connection.
STALL_SHARE = 0.5


class FaultError(ValueError):
    pass


def check_fault(spec):
    if not isinstance(spec, dict):
        raise FaultError("a fault is a JSON object")
    if not isinstance(spec.get("operation"), str):
        raise FaultError("a fault needs an \"operation\"")
    if spec.get("kind") not in FAULT_KINDS:
        raise FaultError("unknown fault kind %r" % spec.get("kind"))
    for key in ("from", "times", "status"):
        if key in spec and spec[key] is not None and not isinstance(spec[key], int):
            raise FaultError("\"%s\" must be an integer" % key)
    seconds = spec.get("seconds", 1.0)
    if isinstance(seconds, bool) or not isinstance(seconds, (int, float)) or seconds < 0:
        raise FaultError("\"seconds\" must be a number of seconds")
    if spec.get("form") not in (None, "both", "header", "type", "ns", "detail"):
        raise FaultError("unknown error form %r" % spec.get("form"))
    if spec["kind"] == "error" and not isinstance(spec.get("error"), str):
        raise FaultError("an error fault needs an \"error\" name")
    if spec["kind"] == "rewrite":
        check_rewrite(spec)


def check_rewrite(spec):
    """A "rewrite" changes the answer the operation gave: "body" replaces its
    body, each [pattern, replacement] of "replace" substitutes a regular
    expression in it (all matches), "headers" sets a header (null removes it)
    and "status" its status."""
    if not any(key in spec for key in ("body", "replace", "headers", "status")):
        raise FaultError("a rewrite needs \"body\", \"replace\", \"headers\" or \"status\"")
    if "body" in spec and not isinstance(spec["body"], str):
        raise FaultError("\"body\" must be a string")
    replace = spec.get("replace", [])
    if not isinstance(replace, list) or not all(
            isinstance(pair, list) and len(pair) == 2 and all(isinstance(part, str) for part in pair)
            for pair in replace):
        raise FaultError("\"replace\" must be a list of [pattern, replacement] strings")
    for pattern, _ in replace:
        try:
            re.compile(pattern)
        except re.error as error:
            raise FaultError("\"replace\" pattern %r: %s" % (pattern, error))
    headers = spec.get("headers", {})
    if not isinstance(headers, dict) or not all(value is None or isinstance(value, str)
                                                for value in headers.values()):
        raise FaultError("\"headers\" must map names to strings or null")


def endless_empty_page(operation):
    """An "endless-empty-pages" answer of a result operation, in place of the
    real one: no rows and a NextToken never given before, so that a reader
    that follows the tokens is never done. The (status, body, content type)."""
    token = "endless-" + uuid.uuid4().hex
    if operation == "Streaming.GetQueryResultsStream":
        return 200, '{"columnInfo":[]}\n' + token, "application/json"
    page = {"UpdateCount": 0, "ResultSet": {"Rows": [], "ResultSetMetadata": {"ColumnInfo": []}},
            "NextToken": token}
    return 200, json.dumps(page, separators=(",", ":")), "application/x-amz-json-1.1"


class FaultBook:
    def __init__(self):
        self._lock = threading.Lock()
        self.reset()

    def reset(self, knobs=None):
        with self._lock:
            # Requests held silent end with the test that held them.
            released = getattr(self, "_released", None)
            if released is not None:
                released.set()
            self._released = threading.Event()
            self._faults = []
            self._calls = {}
            self.knobs = dict(DEFAULT_KNOBS)
            self.knobs.update(knobs or {})

    def add(self, faults=(), knobs=None):
        for spec in faults:
            check_fault(spec)
        with self._lock:
            for spec in faults:
                self._faults.append(dict(spec))
            if knobs:
                unknown = set(knobs) - set(DEFAULT_KNOBS)
                if unknown:
                    raise FaultError("unknown knob(s): " + ", ".join(sorted(unknown)))
                self.knobs.update(knobs)

    def take_first(self, name):
        """Removes and returns the first entry of a list knob, None when it is empty."""
        with self._lock:
            entries = list(self.knobs[name])
            if not entries:
                return None
            self.knobs[name] = entries[1:]
            return entries[0]

    def hold_silent(self, seconds, released=None):
        """Waits until the next reset, or `seconds`, whichever comes first; True when the reset came.
        A hold of many waits passes the release it took first (release()), so that a reset
        between two of its waits is not missed."""
        return (released or self.release()).wait(seconds)

    def release(self):
        """What the next reset sets: the end of the requests held until then."""
        with self._lock:
            return self._released

    def knob(self, name):
        with self._lock:
            return self.knobs[name]

    def call(self, operation):
        """Counts one call of the operation; returns the faults that apply to it."""
        with self._lock:
            n = self._calls.get(operation, 0) + 1
            self._calls[operation] = n
            hits = []
            for spec in self._faults:
                if spec["operation"] != operation:
                    continue
                first = spec.get("from") or 1
                times = spec.get("times", 1)
                if n >= first and (times is None or n < first + times):
                    hits.append(spec)
            return hits

"""Pre-built bulk results: page bodies and stream bodies made in advance by
the client (a benchmark) and served byte for byte, so that the emulator's own
speed stays out of what the client measures.

A script names two files with "prebuilt": {"pages": PATH, "streams": PATH,
"pageRows": N, "streamRows": M}. Each file holds whole response bodies, one
after another, each ended by a NUL byte (JSON text never holds one). Body k's
next-page token (the page's "NextToken" member, or a stream body's last line
when that line is not a row) asks for body k + 1; a request for N (or M) rows
per body is the only one served, since the bodies are cut at that size.
"""
import json
import mmap

from .httpbase import Response

_TOKEN_MEMBER = b'"NextToken":"'


class PrebuiltError(ValueError):
    pass


class Bodies:
    """One road's bodies, mapped from their file rather than read: a million
    rows are hundreds of megabytes, and copying them would take longer than
    the control call that adds the script may wait."""

    def __init__(self, path, rows, last_line_token):
        self.rows = int(rows)
        if self.rows < 1:
            raise PrebuiltError("a pre-built body holds at least one row")
        with open(path, "rb") as source:
            self.data = mmap.mmap(source.fileno(), 0, access=mmap.ACCESS_READ)
        if not self.data.size() or self.data[-1] != 0:
            raise PrebuiltError("%s: every body ends with a NUL byte" % path)
        self.spans = []
        start = 0
        while start < self.data.size():
            end = self.data.find(b"\0", start)
            self.spans.append((start, end))
            start = end + 1
        self.by_token = {}
        for index, (start, end) in enumerate(self.spans[:-1]):
            token = self.stream_token(start, end) if last_line_token else self.page_token(start, end)
            if token is None:
                raise PrebuiltError("%s: body %d has no next-page token" % (path, index))
            self.by_token[token] = index + 1

    def page_token(self, start, end):
        at = self.data.find(_TOKEN_MEMBER, start, end)
        if at < 0:
            return None
        at += len(_TOKEN_MEMBER)
        stop = self.data.find(b'"', at, end)
        return self.data[at:stop if stop >= 0 else end].decode("utf-8")

    def stream_token(self, start, end):
        at = self.data.rfind(b"\n", start, end)
        if at < 0:
            return None
        last = self.data[at + 1:end]
        try:
            parsed = json.loads(last)
            if isinstance(parsed, dict) and ("data" in parsed or "Data" in parsed):
                return None
        except ValueError:
            pass
        return last.decode("utf-8") or None

    def find(self, token, max_results):
        """The body a request asks for, or a refusal text."""
        if max_results != self.rows:
            return None, "this pre-built result serves %d rows per request, not %d" % (self.rows, max_results)
        index = 0 if token is None else self.by_token.get(token)
        if index is None:
            return None, "The NextToken is not valid for this query."
        start, end = self.spans[index]
        return self.data[start:end], None


class Prebuilt:
    def __init__(self, spec):
        if not isinstance(spec, dict):
            raise PrebuiltError("\"prebuilt\" is an object")
        self.pages = Bodies(spec["pages"], spec.get("pageRows", 1000), False) if "pages" in spec else None
        self.streams = Bodies(spec["streams"], spec["streamRows"], True) if "streams" in spec else None

    def road(self, streamed):
        return self.streams if streamed else self.pages


def load(spec):
    """Reads a script's "prebuilt" member once, when the script is added."""
    try:
        return Prebuilt(spec)
    except PrebuiltError:
        raise
    except (OSError, KeyError, TypeError, ValueError) as error:
        raise PrebuiltError("pre-built result: %s" % error)


def serve(execution, token, max_results, streamed, refuse):
    """The pre-built answer for an execution whose script has one, or None.

    `refuse(message)` makes the service error of the calling endpoint."""
    prebuilt = getattr(execution, "prebuilt", None)
    if prebuilt is None:
        return None
    bodies = prebuilt.road(streamed)
    if bodies is None:
        raise refuse("this pre-built result has no %s bodies" % ("stream" if streamed else "page"))
    body, refusal = bodies.find(token, max_results)
    if refusal is not None:
        raise refuse(refusal)
    content = "application/json" if streamed else "application/x-amz-json-1.1"
    return Response(200, body, [("Content-Type", content)])

"""Query executions, their states by poll count, and the page tokens that the
query API and the streaming endpoint share."""
import base64
import itertools
import time
import uuid

from . import values
from .sqlengine import QueryFailure, Result

FINAL_STATES = ("SUCCEEDED", "FAILED", "CANCELLED")
DEFAULT_PAGE = 1000


class Execution:
    def __init__(self, query, database, catalog, workgroup, request):
        self.id = str(uuid.uuid4())
        self.query = query
        self.database = database
        self.catalog = catalog
        self.workgroup = workgroup
        self.request = request      # the members the client sent, echoed back
        self.submitted = time.time()
        self.started = time.monotonic()
        self.result = None
        self.final_state = "SUCCEEDED"
        self.reason = None
        self.queued = 0
        self.running = 1            # an integer, or "hold"
        self.running_seconds = 0    # RUNNING at least this long after the start, however often polled
        self.page_size = None       # a scripted cap on rows per page
        self.reused = False
        self.polls = 0
        self.state = "QUEUED"
        self.stop = None            # None, "pending" (one more RUNNING poll), "done"

    def settle_initial_state(self):
        self.state = "QUEUED" if self.queued > 0 else "RUNNING"

    def poll(self):
        """One GetQueryExecution: the execution moves on by one step."""
        if self.state in FINAL_STATES:
            return
        self.polls += 1
        if self.stop == "pending":
            self.state = "RUNNING"
            self.stop = "due"
            return
        if self.stop == "due":
            self.state = "CANCELLED"
            return
        if self.polls <= self.queued:
            self.state = "QUEUED"
        elif (self.running == "hold" or self.polls <= self.queued + self.running
              or time.monotonic() < self.started + self.running_seconds):
            self.state = "RUNNING"
        else:
            self.state = self.final_state

    def request_stop(self, mode):
        if self.state in FINAL_STATES or mode == "never":
            return
        if mode == "after-poll":
            self.stop = self.stop or "pending"
        else:
            self.state = "CANCELLED"

    def not_ready_message(self):
        if self.state == "FAILED":
            return self.reason or "Query failed."
        return "Query has not yet finished. Current state: " + self.state


def result_from_script(script):
    columns = []
    for spec in script.get("columns") or []:
        if isinstance(spec, str):
            spec = {"name": spec}
        columns.append(values.column_info(spec["name"], spec.get("type", "varchar"), spec.get("label")))
    update_count = script.get("updateCount")
    return Result(columns, [list(r) for r in script.get("rows") or []], script.get("labelRow", update_count is None),
                  update_count, "script")


def apply_script(execution, script, knobs):
    execution.queued = script.get("queuedPolls", knobs["queuedPolls"])
    execution.running = script.get("runningPolls", knobs["runningPolls"])
    execution.running_seconds = script.get("runningSeconds", knobs["runningSeconds"])
    execution.final_state = script.get("state", "SUCCEEDED")
    execution.reason = script.get("reason")
    if execution.final_state == "FAILED" and not execution.reason:
        execution.reason = "GENERIC_INTERNAL_ERROR: scripted failure"
    execution.page_size = script.get("pageSize")
    execution.reused = bool(script.get("reused", False))
    execution.result = result_from_script(script)
    execution.prebuilt = script.get("_prebuilt")


def run_sql(execution, engine, knobs, user=None):
    execution.queued = knobs["queuedPolls"]
    execution.running = knobs["runningPolls"]
    execution.running_seconds = knobs["runningSeconds"]
    try:
        execution.result = engine.run(execution.query, execution.catalog, execution.database, execution.workgroup,
                                      user)
    except QueryFailure as failure:
        execution.final_state = "FAILED"
        execution.reason = str(failure)


class Tokens:
    """Next-page tokens. Each holds "+", "/" and "=" so that a client that
    leaves one unencoded, or decodes "+" as a blank, is caught."""

    def __init__(self):
        self._by_token = {}
        self._serial = itertools.count(1)

    def issue(self, target):
        serial = next(self._serial)
        tail = base64.b64encode(uuid.uuid4().bytes[:9]).decode("ascii")
        token = "VZ%d+%s/%s=" % (serial, tail, format(serial * 7919 % 65536, "x"))
        self._by_token[token] = target
        return token

    def find(self, token):
        return self._by_token.get(token)

    def clear(self):
        self._by_token.clear()


class Page:
    def __init__(self, rows, token, first):
        self.rows = rows
        self.token = token
        self.first = first


def next_page(execution, tokens, token, max_results, empty_pages):
    """The page a token (or None, the first page) asks for.

    Tokens name (execution id, offset, empty); an `empty` token answers an
    empty page that points on to the same offset (the empty-pages knob).
    """
    result = execution.result
    offset, first = 0, True
    if token is not None:
        target = tokens.find(token)
        if target is None or target[0] != execution.id:
            return None
        _, offset, empty = target
        first = False
        if empty:
            return Page([], tokens.issue((execution.id, offset, False)), False)
    size = max_results
    if execution.page_size:
        size = min(size, execution.page_size)
    rows = result.rows[offset:offset + size]
    end = offset + len(rows)
    next_token = None
    if end < len(result.rows):
        next_token = tokens.issue((execution.id, end, bool(empty_pages)))
    if first and result.label_row and result.update_count is None:
        rows = [[c["Label"] for c in result.columns]] + rows
    return Page(rows, next_token, first)

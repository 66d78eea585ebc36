"""The request journal and the per-listener counters."""
import base64
import sys
import threading
import time


def body_text(body):
    """The body as text, or as Base64 (flagged) when it is not UTF-8."""
    try:
        return body.decode("utf-8"), False
    except UnicodeDecodeError:
        return base64.b64encode(body).decode("ascii"), True


class Journal:
    def __init__(self):
        self._lock = threading.Lock()
        self._entries = []
        self._next = 1
        self._epoch = 0

    def epoch(self):
        """Taken when a request arrives and handed back to add()."""
        with self._lock:
            return self._epoch

    def add(self, entry, epoch):
        with self._lock:
            if epoch != self._epoch:
                # The request arrived before a reset (a delayed call whose
                # client gave up): it belongs to the journal that was cleared.
                return
            entry["sequence"] = self._next
            self._next += 1
            self._entries.append(entry)

    def entries(self, operation=None):
        with self._lock:
            return [dict(e) for e in self._entries if operation is None or e.get("operation") == operation]

    def clear(self):
        with self._lock:
            self._entries = []
            self._next = 1
            self._epoch += 1


class Stats:
    """Requests, the most in flight at once and emulator faults, per listener."""

    def __init__(self):
        self._lock = threading.Lock()
        self._by_listener = {}

    def _slot(self, listener):
        return self._by_listener.setdefault(listener, {"requests": 0, "inFlight": 0, "maxInFlight": 0, "faults": 0})

    def begin(self, listener):
        with self._lock:
            s = self._slot(listener)
            s["requests"] += 1
            s["inFlight"] += 1
            s["maxInFlight"] = max(s["maxInFlight"], s["inFlight"])

    def end(self, listener):
        with self._lock:
            self._slot(listener)["inFlight"] -= 1

    def fault(self, listener, traceback_text):
        """Counts a fault of the emulator itself and writes its traceback to
        standard error, which the test that met it shows."""
        with self._lock:
            self._slot(listener)["faults"] += 1
        sys.stderr.write("emulator fault on listener %s:\n%s" % (listener, traceback_text))
        sys.stderr.flush()

    def snapshot(self):
        with self._lock:
            return {k: {"requests": v["requests"], "maxInFlight": v["maxInFlight"], "faults": v["faults"]}
                    for k, v in self._by_listener.items()}

    def clear(self):
        with self._lock:
            for v in self._by_listener.values():
                v["requests"] = 0
                v["maxInFlight"] = v["inFlight"]
                v["faults"] = 0


def now_pair():
    return time.monotonic(), time.time()

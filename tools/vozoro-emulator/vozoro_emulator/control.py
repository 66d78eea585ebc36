"""The control port (plain HTTP, JSON) through which tests steer the emulator."""
import json

from .catalog import CatalogError
from .faults import FaultError
from .httpbase import json_response


class Control:
    def __init__(self, emulator):
        self.emulator = emulator

    def handle(self, request):
        routes = {
            ("POST", "/reset"): self.reset,
            ("POST", "/catalog"): self.catalog,
            ("POST", "/script"): self.script,
            ("POST", "/faults"): self.faults,
            ("POST", "/keys"): self.keys,
            ("POST", "/finish"): self.finish,
            ("GET", "/journal"): self.journal,
            ("GET", "/executions"): self.executions,
            ("GET", "/stats"): self.stats,
        }
        route = routes.get((request.method, request.path))
        if route is None:
            response = json_response(404, {"error": "no such control operation"})
        else:
            try:
                body = json.loads(request.body.decode("utf-8") or "{}") if request.method == "POST" else None
                if request.method == "POST" and not isinstance(body, dict):
                    raise ValueError("the body is a JSON object")
                response = route(request, body)
            except (ValueError, KeyError, TypeError, CatalogError, FaultError, UnicodeDecodeError) as error:
                response = json_response(400, {"error": str(error)})
        response.operation = "Control." + request.path.strip("/")
        return response

    def reset(self, request, body):
        self.emulator.reset()
        return json_response(200, {})

    def catalog(self, request, body):
        with self.emulator.lock:
            self.emulator.store.load(body.get("catalogs", body))
        return json_response(200, {})

    def script(self, request, body):
        for script in body.get("scripts", [body]):
            self.emulator.add_script(script)
        return json_response(200, {})

    def faults(self, request, body):
        faults = body.get("faults", [body] if "operation" in body else [])
        self.emulator.faults.add(faults, body.get("knobs"))
        return json_response(200, {})

    def keys(self, request, body):
        keys = body.get("keys", body)
        if not all(isinstance(k, str) and isinstance(v, str) for k, v in keys.items()):
            raise ValueError("keys are access key id to secret, both strings")
        self.emulator.add_keys(keys)
        return json_response(200, {})

    def finish(self, request, body):
        """Lets the held executions (runningPolls "hold") go on: each answers its final state at its next
        status check. With a "query" only those of that text."""
        query = body.get("query")
        if query is not None and not isinstance(query, str):
            raise ValueError("\"query\" is the text of the held query")
        with self.emulator.lock:
            held = [e for e in self.emulator.executions.values()
                    if e.running == "hold" and (query is None or e.query == query)]
            for execution in held:
                execution.running = 0
        return json_response(200, {"finished": [e.id for e in held]})

    def journal(self, request, body):
        operation = request.query().get("operation")
        return json_response(200, {"entries": self.emulator.journal.entries(operation)})

    def executions(self, request, body):
        """The query executions the service holds, in start order, with their states: a client that stopped
        a query is seen to have stopped it (CANCELLED), not only to have asked."""
        query = request.query().get("query")
        with self.emulator.lock:
            found = [{"id": e.id, "query": e.query, "state": e.state}
                     for e in self.emulator.executions.values()
                     if query is None or e.query == query]
        return json_response(200, {"executions": found})

    def stats(self, request, body):
        return json_response(200, {"listeners": self.emulator.stats.snapshot()})

"""The emulator: its state, the listener registry, start, reset and stop."""
import os
import re
import shutil
import tempfile
import threading

from . import catalog as catalog_module
from . import prebuilt
from .catalog import CatalogStore
from .control import Control
from .executions import Tokens
from .faults import FaultBook
from .federation import LISTENER_NAMES as FEDERATION_LISTENERS, Federation
from .glue import Glue
from .httpbase import Listener, json_response, start_listener, stop_listener
from .identity import Imds, IssuedKey, Sts
from .journal import Journal, Stats
from .protocol import Exchange, ServiceError
from .proxy import Proxy
from .queryapi import QueryApi
from .sigv4 import Verifier
from .sqlengine import SqlEngine
from .streaming import Streaming
from .tls import make_certificates
from .wire import NAMES


class Emulator:
    def __init__(self, keys=None, regions=None, seed=None, demo=False, state_dir=None, ports=None):
        self.base_keys = dict(keys or {})
        self.regions = list(regions or ["us-east-1"])
        self.seed = seed or {}
        self.demo = demo
        self.ports = dict(ports or {})
        self.given_state_dir = state_dir
        self.state_dir = None
        self.created_state_dir = False
        self.lock = threading.RLock()
        self.journal = Journal()
        self.stats = Stats()
        self.faults = FaultBook()
        self.verifier = Verifier(self.lookup_key, self.regions)
        self.executions = {}
        self.request_tokens = {}
        self.prepared = {}
        self.tokens = Tokens()
        self.listing_tokens = Tokens()
        self.scripts = []
        self.keys = {}
        self.certificates = None
        self.store = None
        self.engine = None
        self.query_api = QueryApi(self)
        self.glue = Glue(self)
        self.streaming = Streaming(self)
        self.sts = Sts(self)
        self.imds = Imds(self)
        self.proxy = Proxy(self)
        self.control = Control(self)
        self.federation = Federation(self)
        self.listeners = []

    # -- the listener registry -------------------------------------------------

    def registry(self):
        """Name, handler, TLS or plain, signing name: one entry per listener.
        Further listeners (fake identity providers) are further entries."""
        server = self.certificates["server"]
        return [
            Listener("api", self.serve_api, True, NAMES["vozoroSigningName"], server),
            Listener("streaming", self.serve_streaming, True, NAMES["vozoroSigningName"], server),
            Listener("sts", self.sts.handle, True, NAMES["stsSigningName"], server),
            Listener("imds", self.imds.handle, False),
            Listener("proxy", self.proxy.handle, False, raw_body=True),
            Listener("mismatch", self.serve_api, True, NAMES["vozoroSigningName"], self.certificates["mismatch"]),
            # The API without TLS: a client may reach a loopback host so.
            Listener("plain", self.serve_api, False, NAMES["vozoroSigningName"]),
            Listener("control", self.control.handle, False, journaled=False),
        ] + self.federation.listeners(Listener, server)

    LISTENER_NAMES = ("api", "streaming", "sts", "imds", "proxy", "mismatch", "plain", "control") + FEDERATION_LISTENERS

    def serve_api(self, request):
        target = request.header("X-Amz-Target") or ""
        prefix, _, name = target.partition(".")
        services = {
            NAMES["vozoroTargetPrefix"]: ("Vozoro", NAMES["vozoroSigningName"], self.query_api.operations),
            NAMES["glueTargetPrefix"]: ("Glue", NAMES["glueSigningName"], self.glue.operations),
        }
        service, signing_name, operations = services.get(prefix, ("Unknown", NAMES["vozoroSigningName"], {}))
        handler = operations.get(name)

        def work(shapes):
            if request.method != "POST" or request.path != "/":
                raise ServiceError(404, "UnknownOperationException", "Only POST / is served here.")
            if handler is None:
                raise ServiceError(400, "UnknownOperationException", "Unknown operation %s" % target)
            return handler(request, shapes)
        return Exchange(self).run(request, service + "." + (name or "unknown"), signing_name, work)

    def serve_streaming(self, request):
        return Exchange(self).run(request, "Streaming.GetQueryResultsStream", NAMES["vozoroSigningName"],
                                  lambda shapes: self.streaming.handle(request, shapes))

    # -- life cycle ---------------------------------------------------------------

    def start(self):
        if self.given_state_dir:
            self.state_dir = self.given_state_dir
            os.makedirs(self.state_dir, mode=0o700, exist_ok=True)
        else:
            self.state_dir = tempfile.mkdtemp(prefix="vozoro-emulator-")
            self.created_state_dir = True
        try:
            self.certificates = make_certificates(self.state_dir)
            data = os.path.join(self.state_dir, "data")
            # A given state directory may hold the files of an earlier run.
            shutil.rmtree(data, ignore_errors=True)
            os.makedirs(data, mode=0o700)
            self.store = CatalogStore(data)
            self.engine = SqlEngine(self.store, self.prepared, lambda: self.faults.knob("describeForm"),
                                    lambda text: self.stats.fault("api", text))
            self.reset()
            self.listeners = self.registry()
            for listener in self.listeners:
                start_listener(self, listener, int(self.ports.get(listener.name, 0)))
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        self.faults.reset()     # lets requests held silent go
        for listener in self.listeners:
            stop_listener(listener)
        self.listeners = []
        if self.created_state_dir and self.state_dir and os.path.isdir(self.state_dir):
            shutil.rmtree(self.state_dir, ignore_errors=True)

    def port(self, name):
        return next(l.port for l in self.listeners if l.name == name)

    def ready_info(self):
        return {"pid": os.getpid(), "caFile": self.certificates["ca"], "stateDir": self.state_dir,
                "regions": self.regions, "ports": {l.name: l.port for l in self.listeners}}

    def reset(self):
        """Journal, knobs, executions, prepared statements, keys and catalog back to the seed."""
        with self.lock:
            self.journal.clear()
            self.stats.clear()
            self.faults.reset(self.seed.get("knobs"))
            self.executions.clear()
            self.request_tokens.clear()
            self.prepared.clear()
            self.tokens.clear()
            self.listing_tokens.clear()
            self.imds.clear()
            self.keys = {akid: (secret, None, None) for akid, secret in self.base_keys.items()}
            self.scripts = []
            for script in self.seed.get("scripts") or []:
                self.add_script(script)
            self.store.clear()
            if self.demo:
                self.store.load(catalog_module.DEMO)
            self.store.load(self.seed.get("catalogs") or {})

    # -- state the services share ---------------------------------------------------

    def lookup_key(self, access_key):
        with self.lock:
            return self.keys.get(access_key)

    def add_keys(self, keys):
        with self.lock:
            for akid, secret in keys.items():
                self.keys[akid] = (secret, None, None)

    def issue_key(self):
        key = IssuedKey(int(self.faults.knob("credentialLifetime")))
        with self.lock:
            self.keys[key.access_key] = (key.secret, key.token, key.expiry)
        return key

    def add_script(self, script):
        if not isinstance(script, dict) or not (isinstance(script.get("text"), str)
                                                or isinstance(script.get("regex"), str)):
            raise ValueError("a script needs a \"text\" or a \"regex\" to match")
        if script.get("runningPolls") not in (None, "hold") and not isinstance(script.get("runningPolls"), int):
            raise ValueError("\"runningPolls\" is an integer or \"hold\"")
        seconds = script.get("runningSeconds", 0)
        if isinstance(seconds, bool) or not isinstance(seconds, (int, float)) or seconds < 0:
            raise ValueError("\"runningSeconds\" is a number of seconds")
        if script.get("state", "SUCCEEDED") not in ("SUCCEEDED", "FAILED", "CANCELLED"):
            raise ValueError("\"state\" is SUCCEEDED, FAILED or CANCELLED")
        entry = dict(script)
        if "regex" in entry:
            entry["_pattern"] = re.compile(entry["regex"], re.S)
        if "prebuilt" in entry:
            entry["_prebuilt"] = prebuilt.load(entry["prebuilt"])
        with self.lock:
            self.scripts.append(entry)

    def find_script(self, query):
        for script in self.scripts:
            if script.get("text") == query or ("_pattern" in script and script["_pattern"].search(query)):
                return script
        return None

    def workgroups(self):
        return {"primary"} | set(self.faults.knob("workGroups") or [])

    def list_page(self, members, key, items, list_name, max_size, default_size):
        """One page of a catalog listing as a JSON answer; tokens name the
        listing and the offset, and a foreign or unknown token is refused."""
        token = members.text("NextToken", low=1, high=1024)
        size = members.integer("MaxResults", 1, max_size, default_size)
        offset = 0
        if token is not None:
            target = self.listing_tokens.find(token)
            if target is None or target[0] != key:
                raise members.error("The NextToken is not valid.")
            offset = target[1]
        page = items[offset:offset + size]
        body = {list_name: page}
        if offset + len(page) < len(items):
            body["NextToken"] = self.listing_tokens.issue((key, offset + len(page)))
        return json_response(200, body, [("Content-Type", "application/x-amz-json-1.1")])

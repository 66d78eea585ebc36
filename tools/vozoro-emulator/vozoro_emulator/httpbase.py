"""Listeners: one threading HTTP(S) server per registry entry, bound to the
loopback address only, journaling every request."""
import http.server
import itertools
import json
import socket
import ssl
import struct
import threading
import traceback
import urllib.parse

from .faults import STALL_SHARE
from .journal import body_text, now_pair

LOOPBACK = "127.0.0.1"
# An idle kept-alive connection is dropped after this, so stopped clients
# never pin a thread for long.
IDLE_TIMEOUT_SECONDS = 60
_connection_ids = itertools.count(1)


class Request:
    def __init__(self, listener, method, target, headers, body, connection, monotonic, wall, epoch):
        self.listener = listener
        self.method = method
        self.target = target
        path, _, query = target.partition("?")
        self.path = path
        self.raw_query = query
        self.headers = headers
        self.body = body
        self.connection = connection
        self.monotonic = monotonic
        self.wall = wall
        self.access_key = None      # the key that signed it, once verified
        self.epoch = epoch          # the journal it belongs to

    def header(self, name):
        name = name.lower()
        for k, v in self.headers:
            if k.lower() == name:
                return v
        return None

    def query(self):
        """The query parameters; "+" stays "+" (only %2B-style escapes decode)."""
        params = {}
        for part in self.raw_query.split("&") if self.raw_query else []:
            if part:
                key, _, value = part.partition("=")
                params[urllib.parse.unquote(key)] = urllib.parse.unquote(value)
        return params


class Response:
    def __init__(self, status=200, body=b"", headers=None, error=None):
        self.status = status
        self.body = body if isinstance(body, bytes) else body.encode("utf-8")
        self.headers = list(headers or [])
        self.error = error          # the error name sent, for the journal
        self.operation = None
        self.access_key = None
        self.refusal = None
        self.reset = False          # hang up without an answer (linger 0)
        self.emulator_fault = False
        self.after_send = None      # a callable that takes over the connection (proxy tunnels)
        self.stall = None           # seconds between the first part of the body and the rest
        self.cut = False            # the connection reset after the first part instead
        self.trickle = None         # seconds between one byte of the body and the next


def json_response(status, obj, headers=None, error=None):
    body = json.dumps(obj, separators=(",", ":"), ensure_ascii=False)
    return Response(status, body, headers, error)


class Listener:
    """A registry entry: name, request handler, TLS or plain, signing name."""

    def __init__(self, name, handle, tls, signing_name=None, certificate=None, raw_body=False, journaled=True):
        self.name = name
        self.journaled = journaled       # the control port steers; it is not traffic under test
        self.handle = handle
        self.tls = tls
        self.signing_name = signing_name
        self.certificate = certificate  # (cert file, key file) when TLS
        self.raw_body = raw_body         # CONNECT carries no body to read
        self.server = None
        self.thread = None

    @property
    def port(self):
        return self.server.server_address[1]


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = IDLE_TIMEOUT_SECONDS
    server_version = "VozoroEmulator"
    sys_version = ""

    def setup(self):
        super().setup()
        self.connection_id = next(_connection_ids)

    def log_message(self, format, *args):
        pass

    def handle_one_request(self):
        try:
            super().handle_one_request()
        except (ConnectionError, ssl.SSLError, socket.timeout, OSError):
            # A client that hangs up (a time-out test) is no emulator fault.
            self.close_connection = True

    def __getattr__(self, name):
        if name.startswith("do_"):
            return self._serve
        raise AttributeError(name)

    def _read_body(self):
        if self.command == "CONNECT":
            return b""
        if (self.headers.get("Transfer-Encoding") or "").lower() == "chunked":
            chunks = []
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return b"".join(chunks)
                chunks.append(self.rfile.read(size))
                self.rfile.readline()
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def _serve(self):
        emulator = self.server.emulator
        listener = self.server.listener
        monotonic, wall = now_pair()
        epoch = emulator.journal.epoch()
        body = self._read_body()  # before any answer, refusals included
        request = Request(listener.name, self.command, self.path, list(self.headers.items()), body,
                          self.connection_id, monotonic, wall, epoch)
        emulator.stats.begin(listener.name)
        self._in_flight = True
        try:
            try:
                response = listener.handle(request)
            except Exception:
                response = json_response(500, {"__type": "InternalServerException",
                                                "Message": "The emulator failed on this request."},
                                         [("x-amzn-ErrorType", "InternalServerException")],
                                         "InternalServerException")
                response.emulator_fault = True
                response.traceback = traceback.format_exc()
                emulator.stats.fault(listener.name, response.traceback)
            if listener.journaled:
                self._journal(request, response)
            if response.reset:
                self._reset()
                return
            self._send(response)
            if response.after_send is not None:
                response.after_send(self)
        finally:
            self._end_in_flight()

    def _end_in_flight(self):
        # A request is in flight until its answer leaves: counted after the
        # last write, a client that takes the answer and opens another
        # connection at once would be seen with one more in flight than it has.
        if self._in_flight:
            self._in_flight = False
            self.server.emulator.stats.end(self.server.listener.name)

    def _journal(self, request, response):
        text, is_base64 = body_text(request.body)
        entry = {
            "listener": request.listener,
            "operation": response.operation,
            "monotonic": request.monotonic,
            "wallTime": request.wall,
            "connection": request.connection,
            "method": request.method,
            "path": request.path,
            "query": request.raw_query,
            "headers": [[k, v] for k, v in request.headers],
            "body": text,
            "bodyBase64": is_base64,
            "accessKey": response.access_key,
            "refusal": response.refusal,
            "status": None if response.reset else response.status,
            "error": "connection reset" if response.reset else response.error,
            "emulatorFault": response.emulator_fault,
        }
        if response.emulator_fault:
            entry["traceback"] = getattr(response, "traceback", "")
        self.server.emulator.journal.add(entry, request.epoch)

    def _send(self, response):
        self.send_response(response.status)
        for name, value in response.headers:
            self.send_header(name, value)
        if response.after_send is None:
            self.send_header("Content-Length", str(len(response.body)))
        # Head and body leave in one write: two small writes would meet the
        # client's delayed acknowledgement and cost tens of milliseconds.
        self._headers_buffer.append(b"\r\n")
        if response.trickle is not None:
            self._trickle(response)
            return
        if response.stall is None:
            self._headers_buffer.append(response.body)
            if response.after_send is None:
                self._end_in_flight()
            self.flush_headers()
            self.wfile.flush()
            return
        # A stream that stops part-way: the rest follows after the stall,
        # unless a reset ends the test that stalled it first.
        first = int(len(response.body) * STALL_SHARE)
        self._headers_buffer.append(response.body[:first])
        self.flush_headers()
        self.wfile.flush()
        if response.cut or self.server.emulator.faults.hold_silent(response.stall):
            self._reset()
            return
        self.wfile.write(response.body[first:])
        self.wfile.flush()

    def _trickle(self, response):
        # A byte at a time, until the body is out or a reset ends the test
        # that trickled it.
        self.flush_headers()
        self.wfile.flush()
        faults = self.server.emulator.faults
        released = faults.release()
        for at in range(len(response.body)):
            if faults.hold_silent(response.trickle, released):
                self._reset()
                return
            self.wfile.write(response.body[at:at + 1])
            self.wfile.flush()

    def _reset(self):
        self.close_connection = True
        try:
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            raw = self.connection
            if isinstance(raw, ssl.SSLSocket):
                # Close the descriptor itself: no close_notify, just the reset.
                raw = socket.socket(fileno=raw.detach())
            raw.close()
        except OSError:
            pass


class _RawHandler(_Handler):
    # The proxy hands the connection over to a tunnel: nothing may sit unread
    # in a buffer.
    rbufsize = 0


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 64

    def __init__(self, emulator, listener, port, context):
        self.emulator = emulator
        self.listener = listener
        self.tls_context = context
        handler = _RawHandler if listener.raw_body else _Handler
        super().__init__((LOOPBACK, port), handler)

    def finish_request(self, request, client_address):
        request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        if self.tls_context is not None:
            # The handshake runs on the connection's own thread, so one slow
            # client never holds up the accepting loop.
            try:
                request.settimeout(IDLE_TIMEOUT_SECONDS)
                request = self.tls_context.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                try:
                    request.close()
                except OSError:
                    pass
                return
            try:
                self.RequestHandlerClass(request, client_address, self)
            finally:
                request.close()
            return
        self.RequestHandlerClass(request, client_address, self)

    def handle_error(self, request, client_address):
        pass


def start_listener(emulator, listener, port):
    context = None
    if listener.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.minimum_version = ssl.TLSVersion.TLSv1_2
        context.load_cert_chain(*listener.certificate)
    listener.server = _Server(emulator, listener, port, context)
    listener.thread = threading.Thread(target=listener.server.serve_forever, name="listener-" + listener.name,
                                       kwargs={"poll_interval": 0.1}, daemon=True)
    listener.thread.start()


def stop_listener(listener):
    if listener.server is not None:
        listener.server.shutdown()
        listener.server.server_close()
        listener.server = None

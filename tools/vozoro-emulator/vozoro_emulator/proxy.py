"""A forward proxy for CONNECT only, to loopback targets only, journaling
each tunnel; optionally it asks for Basic credentials."""
import base64
import hmac
import select
import socket

from .httpbase import Response
from .protocol import Exchange

LOOPBACK_NAMES = {"127.0.0.1": "127.0.0.1", "localhost": "127.0.0.1"}
_CHUNK = 65536


def _refuse(status, reason, headers=()):
    return Response(status, reason + "\n", [("Content-Type", "text/plain")] + list(headers), reason)


class Proxy:
    def __init__(self, emulator):
        self.emulator = emulator

    def handle(self, request):
        def error(status, name, message, form=None, members=None):
            return _refuse(status, name)
        return Exchange(self.emulator, error).run(request, "Proxy.CONNECT", None, lambda shapes: self.decide(request))

    def decide(self, request):
        if request.method != "CONNECT":
            return _refuse(405, "Only CONNECT is served here")
        wanted = self.emulator.faults.knob("proxyCredentials")
        if wanted:
            given = request.header("Proxy-Authorization") or ""
            scheme, _, value = given.partition(" ")
            try:
                supplied = base64.b64decode(value.strip(), validate=True).decode("utf-8")
            except (ValueError, UnicodeDecodeError):
                supplied = None
            if scheme.lower() != "basic" or supplied is None or not hmac.compare_digest(supplied, wanted):
                return _refuse(407, "Proxy Authentication Required",
                               [("Proxy-Authenticate", 'Basic realm="vozoro-emulator"')])
        host, _, port = request.target.rpartition(":")
        host = host.strip("[]")
        address = LOOPBACK_NAMES.get(host.lower())
        if address is None or not port.isdigit():
            # Tunnels lead to this machine's loopback and nowhere else.
            return _refuse(403, "Only loopback targets are allowed")
        try:
            upstream = socket.create_connection((address, int(port)), timeout=10)
        except OSError:
            return _refuse(502, "Bad Gateway")
        response = Response(200, b"", [], None)
        response.after_send = lambda handler: self.tunnel(handler, upstream)
        return response

    @staticmethod
    def tunnel(handler, upstream):
        handler.close_connection = True
        client = handler.connection
        try:
            upstream.settimeout(None)
            client.settimeout(None)
            sockets = [client, upstream]
            while True:
                readable, _, broken = select.select(sockets, [], sockets, 60)
                if broken or not readable:
                    return
                for source in readable:
                    data = source.recv(_CHUNK)
                    if not data:
                        return
                    (upstream if source is client else client).sendall(data)
        except OSError:
            return
        finally:
            upstream.close()

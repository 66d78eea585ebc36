"""Command line: start every listener, write the ready file, run until SIGTERM or SIGINT."""
import argparse
import json
import os
import signal
import sys
import threading

from .emulator import Emulator
from .tls import TlsError

PROGRAM = "vozoro-emulator"


def _key(text):
    akid, sep, secret = text.partition("=")
    if not sep or not akid or not secret:
        raise argparse.ArgumentTypeError("expected AKID=SECRET")
    return akid, secret


def parse(argv):
    parser = argparse.ArgumentParser(prog=PROGRAM, description="A local stand-in for the Vozoro, Glue, STS, "
                                     "Lake Formation and instance-metadata endpoints.")
    parser.add_argument("--state-dir", help="where keys, certificates and data live (default: a fresh "
                        "temporary directory, removed at exit)")
    parser.add_argument("--ready-file", help="written (atomically) once every listener listens")
    parser.add_argument("--seed", help="JSON catalog, scripts and knobs, loaded at start and on every reset")
    parser.add_argument("--key", action="append", type=_key, default=[], metavar="AKID=SECRET",
                        help="a test key the signed services accept (repeatable)")
    parser.add_argument("--region", action="append", default=[], help="an accepted region (repeatable; "
                        "default us-east-1)")
    parser.add_argument("--demo", action="store_true", help="load a small sample catalog")
    for name in Emulator.LISTENER_NAMES:
        parser.add_argument("--port-" + name, type=int, default=0, metavar="N",
                            help="port of the %s listener (default: a free port)" % name)
    return parser.parse_args(argv)


def write_ready_file(path, info):
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump(info, f, indent=1)
    os.replace(temporary, path)


def describe(info):
    ports = info["ports"]
    host = lambda name: "127.0.0.1:%d" % ports[name]
    return "\n".join([
        "%s: ready, process %d" % (PROGRAM, info["pid"]),
        "connection-string settings:",
        "  EndpointOverride=" + host("api"),
        "  GlueEndpointOverride=" + host("api"),
        "  StreamingEndpointOverride=" + host("streaming"),
        "  STSEndpointOverride=" + host("sts"),
        "  LakeFormationEndpointOverride=" + host("sts"),
        "  TrustedCerts=" + info["caFile"],
        "  AwsRegion=" + info["regions"][0],
        "instance metadata: http://%s" % host("imds"),
        "proxy (CONNECT): %s" % host("proxy"),
        "host-name mismatch endpoint: %s" % host("mismatch"),
        "API without TLS: http://%s" % host("plain"),
        "control: http://%s" % host("control"),
    ])


def main(argv=None):
    options = parse(sys.argv[1:] if argv is None else argv)
    seed = {}
    if options.seed:
        try:
            with open(options.seed, encoding="utf-8") as f:
                seed = json.load(f)
        except (OSError, ValueError) as error:
            print("%s: cannot read the seed %s: %s" % (PROGRAM, options.seed, error), file=sys.stderr)
            return 2
    ports = {name: getattr(options, "port_" + name) for name in Emulator.LISTENER_NAMES}
    emulator = Emulator(dict(options.key), options.region or None, seed, options.demo, options.state_dir, ports)
    stop = threading.Event()
    for number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(number, lambda *_: stop.set())
    try:
        emulator.start()
    except TlsError as error:
        print("%s: %s" % (PROGRAM, error), file=sys.stderr)
        return 2
    except (OSError, ValueError) as error:
        print("%s: cannot start: %s" % (PROGRAM, error), file=sys.stderr)
        return 2
    try:
        info = emulator.ready_info()
        if options.ready_file:
            write_ready_file(options.ready_file, info)
        print(describe(info), flush=True)
        while not stop.wait(1.0):
            pass
    finally:
        emulator.stop()
    return 0

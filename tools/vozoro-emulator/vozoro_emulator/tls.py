"""A throw-away test CA and the server certificates it signs, made with the
openssl command in the state directory."""
import os
import shlex
import shutil
import subprocess

# Long enough for any test run, short enough that a leaked CA is worthless.
VALIDITY_DAYS = "7"

_CONFIG = """\
[req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[ca]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
"""
_SERVER_SECTION = """\
[{name}]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid,issuer
subjectAltName = {names}
"""
# The mismatch certificate names another host, for host-name-check tests.
_SERVERS = {"server": "IP:127.0.0.1,DNS:localhost", "mismatch": "DNS:wrong.invalid"}


class TlsError(Exception):
    """One line naming the command that could not run."""


def _run(args, cwd):
    if shutil.which(args[0]) is None:
        raise TlsError("%s not found on PATH (needed for: %s)" % (args[0], shlex.join(args)))
    try:
        done = subprocess.run(args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=60)
    except (OSError, subprocess.TimeoutExpired) as error:
        raise TlsError("%s failed: %s" % (shlex.join(args), error))
    if done.returncode != 0:
        raise TlsError("%s failed with exit code %d" % (shlex.join(args), done.returncode))


def _key(name, cwd):
    _run(["openssl", "genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", name], cwd)


def _server(name, subject, section, serial, cwd):
    _key(name + ".key", cwd)
    _run(["openssl", "req", "-new", "-config", "openssl.cnf", "-key", name + ".key", "-subj", subject,
          "-out", name + ".csr"], cwd)
    _run(["openssl", "x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
          "-set_serial", serial, "-days", VALIDITY_DAYS, "-sha256", "-extfile", "openssl.cnf",
          "-extensions", section, "-out", name + ".pem"], cwd)
    os.remove(os.path.join(cwd, name + ".csr"))


def make_certificates(directory):
    """Returns {"ca": file, "server": (cert, key), "mismatch": (cert, key)}."""
    tls_dir = os.path.join(directory, "tls")
    old_mask = os.umask(0o077)  # keys and certificates: mode 0600
    try:
        os.makedirs(tls_dir, exist_ok=True)
        with open(os.path.join(tls_dir, "openssl.cnf"), "w", encoding="ascii") as f:
            f.write(_CONFIG + "".join(_SERVER_SECTION.format(name=n, names=v) for n, v in _SERVERS.items()))
        _key("ca.key", tls_dir)
        _run(["openssl", "req", "-x509", "-new", "-config", "openssl.cnf", "-key", "ca.key", "-sha256",
              "-days", VALIDITY_DAYS, "-subj", "/CN=Vozoro Emulator Test CA", "-extensions", "ca",
              "-out", "ca.pem"], tls_dir)
        _server("server", "/CN=localhost", "server", "2", tls_dir)
        _server("mismatch", "/CN=wrong.invalid", "mismatch", "3", tls_dir)
    finally:
        os.umask(old_mask)
    path = lambda name: os.path.join(tls_dir, name)
    return {
        "ca": path("ca.pem"),
        "server": (path("server.pem"), path("server.key")),
        "mismatch": (path("mismatch.pem"), path("mismatch.key")),
    }

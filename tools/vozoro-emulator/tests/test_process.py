import json
import os
import signal
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

import helpers
from helpers import VOZORO, Client, run_query

SCRIPT = os.path.join(helpers.ROOT, "vozoro-emulator")
READY_WAIT_SECONDS = 20
SEED = {
    "catalogs": {"AwsDataCatalog": {"databases": {"seeded": {"tables": {"t": {
        "columns": [["v", "varchar(5)", ""]], "rows": [["x"]]}}}}}},
    "knobs": {"queuedPolls": 1},
}


class _RemoteEmulator:
    """What the tests' clients need of an emulator: ports and the CA file."""

    def __init__(self, ready):
        self.ready = ready
        self.certificates = {"ca": ready["caFile"]}

    def port(self, name):
        return self.ready["ports"][name]


class Process(unittest.TestCase):
    def run_emulator(self, *args, env=None):
        return subprocess.run([sys.executable, SCRIPT] + list(args), stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=60, env=env)

    def test_ready_file_tls_seed_and_sigterm(self):
        with tempfile.TemporaryDirectory() as work:
            ready_path = os.path.join(work, "ready.json")
            seed_path = os.path.join(work, "seed.json")
            with open(seed_path, "w") as f:
                json.dump(SEED, f)
            process = subprocess.Popen([sys.executable, SCRIPT, "--ready-file", ready_path, "--seed", seed_path,
                                        "--key", "%s=%s" % helpers.KEY, "--region", "eu-west-1"],
                                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                       text=True)
            try:
                deadline = time.monotonic() + READY_WAIT_SECONDS
                while not os.path.exists(ready_path) and process.poll() is None and time.monotonic() < deadline:
                    time.sleep(0.05)
                self.assertTrue(os.path.exists(ready_path), process.stderr.read() if process.poll() else "")
                with open(ready_path) as f:
                    ready = json.load(f)
                self.assertEqual(process.pid, ready["pid"])
                self.assertEqual(set(helpers.Emulator.LISTENER_NAMES), set(ready["ports"]))
                self.assertEqual(0o600, os.stat(ready["caFile"]).st_mode & 0o777)
                remote = _RemoteEmulator(ready)
                for host in ("127.0.0.1", "localhost"):
                    with self.subTest(host=host):
                        client = Client("api", host, emu=remote)
                        answer = client.call(VOZORO + "ListDataCatalogs", {}, region="eu-west-1")
                        self.assertEqual(200, answer.status, answer.body)
                refused = Client("api", emu=remote).call(VOZORO + "ListDataCatalogs", {})
                self.assertEqual("InvalidSignatureException", refused.error)   # us-east-1 is not served
                mismatch = Client("mismatch", emu=remote)
                with self.assertRaises(ssl.SSLCertVerificationError):
                    mismatch.call(VOZORO + "ListDataCatalogs", {})
                process.send_signal(signal.SIGTERM)
                self.assertEqual(0, process.wait(timeout=30))
                self.assertFalse(os.path.exists(ready["stateDir"]))
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
                process.stdout.close()
                process.stderr.close()

    def test_missing_openssl_is_one_line_and_exit_2(self):
        done = self.run_emulator(env=dict(os.environ, PATH="/nonexistent"))
        self.assertEqual(2, done.returncode)
        lines = done.stderr.strip().split("\n")
        self.assertEqual(1, len(lines), done.stderr)
        self.assertIn("openssl", lines[0])

    def test_a_failing_openssl_command_is_named(self):
        with tempfile.TemporaryDirectory() as bin_dir:
            fake = os.path.join(bin_dir, "openssl")
            with open(fake, "w") as f:
                f.write("#!/bin/sh\nexit 3\n")
            os.chmod(fake, 0o755)
            done = self.run_emulator(env=dict(os.environ, PATH=bin_dir + os.pathsep + "/usr/bin:/bin"))
        self.assertEqual(2, done.returncode)
        self.assertEqual(1, len(done.stderr.strip().split("\n")), done.stderr)
        self.assertIn("openssl genpkey", done.stderr)
        self.assertIn("exit code 3", done.stderr)


class Binding(unittest.TestCase):
    def test_every_listener_binds_loopback_only(self):
        for listener in helpers.emulator().listeners:
            with self.subTest(listener.name):
                self.assertEqual("127.0.0.1", listener.server.server_address[0])


class Seed(unittest.TestCase):
    def test_seed_comes_back_on_reset(self):
        emu = helpers.Emulator(keys=dict([helpers.KEY]), seed=SEED).start()
        try:
            client = Client(emu=emu)
            query_id, execution = run_query(client, "SELECT v FROM t", database="seeded")
            self.assertEqual("SUCCEEDED", execution["Status"]["State"])
            run_query(client, "DROP TABLE t", database="seeded")
            emu.reset()
            _, again = run_query(client, "SELECT v FROM t", database="seeded")
            self.assertEqual("SUCCEEDED", again["Status"]["State"])
            polls = [e for e in emu.journal.entries("Vozoro.GetQueryExecution")]
            self.assertEqual(3, len(polls))    # the seeded knob: one QUEUED poll first
        finally:
            emu.stop()
        self.assertFalse(os.path.exists(emu.state_dir))


if __name__ == "__main__":
    unittest.main()

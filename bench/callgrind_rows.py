#!/usr/bin/env python3
"""The client's instructions per row under callgrind, for scripts/bench --callgrind.

Each road of the driver runs alone in its own process under callgrind, once
at ROWS rows and once at 6 x ROWS, one measured pass without warm-up;
callgrind dumps its counts when the pass starts and when it ends, so that
only the pass is counted, over every thread of the client (not the emulator,
a child process callgrind does not follow). The difference of the two runs
divided by the rows between them leaves out what a pass costs once (the
query, the connection's first requests). Printed per road: the instructions
per row, the same without libcrypto and libssl (the service's TLS), and the
ten functions that cost the most per row; then what one SQLGetData call
costs on top of the bound fetch (the two roads' difference over the columns).

valgrind 3.19 cannot read the DWARF 5 line tables that clang writes, so the
program and the driver library run from copies without them, beside the
build's test folder so that the emulator is found as from it.

    callgrind_rows.py BUILD_DIR [--rows N] [--jobs N]
"""

import argparse
import collections
import concurrent.futures
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROADS = [
    "StreamedFetch.BoundRowset",
    "StreamedFetch.RowByRowGetData",
    "PagedFetch.BoundRowset",
    "PagedFetch.RowByRowGetData",
]
COLUMNS = 10
PASS = "VireoBench::(anonymous namespace)::MeasureOnce*"
TLS_OBJECTS = ("libcrypto", "libssl")


def self_costs(path):
    """Self instructions per (object, function) of one callgrind part file."""
    names = {"ob": {}, "fn": {}}
    costs = collections.Counter()
    current_object = current_function = None
    inclusive_next = False
    with open(path, errors="replace") as part:
        for line in part:
            if not line.strip():
                continue
            first = line[0]
            if first.isdigit() or first in "+-*":
                # The line after calls= is the callee's inclusive cost.
                if inclusive_next:
                    inclusive_next = False
                    continue
                fields = line.split()
                if len(fields) >= 2:
                    costs[(current_object, current_function)] += int(fields[1])
                continue
            key, _, rest = line.rstrip("\n").partition("=")
            if key == "calls":
                inclusive_next = True
                continue
            table = "ob" if key in ("ob", "cob") else "fn" if key in ("fn", "cfn") else None
            if table is None:
                continue
            match = re.match(r"\((\d+)\)(?: (.*))?", rest)
            name = rest
            if match:
                if match.group(2) is not None:
                    names[table][match.group(1)] = match.group(2)
                name = names[table].get(match.group(1), match.group(1))
            if key == "ob":
                current_object = name
            elif key == "fn":
                current_function = name
    return costs


def measured_part(prefix):
    """The part file of the measured pass: the dump at its end."""
    # Part 1 ends where the pass starts, part 2 where it ends (callgrind
    # names both triggers after --dump-before).
    parts = sorted(glob.glob(prefix + ".[0-9]*"), key=lambda p: int(p.rsplit(".", 1)[1]))
    if len(parts) < 2:
        raise RuntimeError("no dump of the measured pass in " + prefix)
    return parts[1]


def run(folder, work, road, rows):
    prefix = os.path.join(work, "%s.%d" % (road, rows))
    command = [
        "valgrind", "--tool=callgrind", "--callgrind-out-file=" + prefix,
        "--dump-before=" + PASS, "--dump-after=" + PASS,
        os.path.join(folder, "vozoro_fetch_bench"), "--rows", str(rows), "--runs", "1", "--warmups", "0",
        "--gtest_brief=1", "--gtest_filter=" + road,
    ]
    with open(prefix + "-log.txt", "w") as log:
        status = subprocess.call(command, stdout=log, stderr=subprocess.STDOUT)
    if status != 0:
        with open(prefix + "-log.txt") as log:
            raise RuntimeError("%s at %d rows failed:\n%s" % (road, rows, log.read()[-4000:]))
    return self_costs(measured_part(prefix))


def copy_without_line_tables(build, folder):
    tests = os.path.join(build, "tests")
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(tests):
        source = os.path.join(tests, name)
        if name == "vozoro_fetch_bench" or name.startswith("libvireo_tessera_test_driver"):
            subprocess.check_call(["objcopy", "--strip-debug", source, os.path.join(folder, name)])
        elif os.path.isdir(source) and name == "en-US":
            shutil.copytree(source, os.path.join(folder, name), dirs_exist_ok=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--rows", type=int, default=20000)
    parser.add_argument("--jobs", type=int, default=4)
    options = parser.parse_args()
    small, large = options.rows, 6 * options.rows
    # Beside the build's own tests folder: the emulator is found from it.
    folder = tempfile.mkdtemp(prefix="callgrind-", dir=options.build)
    work = os.path.join(folder, "counts")
    os.makedirs(work)
    try:
        copy_without_line_tables(options.build, folder)
        jobs = [(road, rows) for road in ROADS for rows in (small, large)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
            futures = {job: pool.submit(run, folder, work, *job) for job in jobs}
            counts = {job: future.result() for job, future in futures.items()}
        per_row = {}
        print("Instructions per row under callgrind (%d rows less %d, the measured pass alone):" % (large, small))
        for road in ROADS:
            a, b = counts[(road, small)], counts[(road, large)]
            costs = collections.Counter({k: (b.get(k, 0) - a.get(k, 0)) / (large - small) for k in set(a) | set(b)})
            total = sum(costs.values())
            tls = sum(v for (obj, _), v in costs.items() if obj and any(t in obj for t in TLS_OBJECTS))
            per_row[road] = (total, total - tls)
            print("  %-34s %8.0f   without libcrypto and libssl %8.0f" % (road, total, total - tls))
            for (obj, function), value in costs.most_common(10):
                print("      %8.1f  %s [%s]" % (value, (function or "?")[:110], os.path.basename(obj or "?")))
        print("One SQLGetData call on top of the bound fetch ((SQLGetData road - bound road) / %d columns):" % COLUMNS)
        for mode in ("StreamedFetch", "PagedFetch"):
            bound, getdata = per_row[mode + ".BoundRowset"], per_row[mode + ".RowByRowGetData"]
            print("  %-34s %8.1f   without libcrypto and libssl %8.1f" %
                  (mode, (getdata[0] - bound[0]) / COLUMNS, (getdata[1] - bound[1]) / COLUMNS))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

# Sourced by tests/acceptance/run-client and scripts/demo: starts the service
# emulator with its demo catalog on free ports and writes a throw-away
# odbcinst.ini and odbc.ini for it, never touching /etc.
#
#   accept_start <driver library>   start, write, export (see below)
#   accept_stop                     stop the emulator by its process id, remove the files
#                                   (removed also when the shell is killed)
#   accept_check_faults             fail when the emulator counted a fault of its own
#
# Exports, for the client that runs in between:
#   ACCEPT_DSN, ACCEPT_DSN_PAGED    DSNs on the emulator; the second with UseResultsetStreaming=0
#   ACCEPT_CONNSTR                  the same settings as a DSN-less connection string
#   ACCEPT_BAD_CONNSTR              ACCEPT_CONNSTR with a wrong secret
#   ACCEPT_UID, ACCEPT_BAD_PWD      the key id, and a wrong secret for a DSN connect
#   ACCEPT_DRIVER_LIB               the driver library
#   ODBCSYSINI, ODBCINI             where unixODBC finds the two files
#   ACCEPT_ODBCINI_DIR              the folder of both (iODBC: see accept_iodbc_files)
#   ACCEPT_CONTROL_URL              the emulator's control port (GET /journal, /stats)

ACCEPT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
ACCEPT_KEY_ID=AKIDVOZORODEMO
ACCEPT_SECRET=vozoro-demo-secret
ACCEPT_START_SECONDS=60
accept_emulator_pid=
accept_remover_pid=
accept_dir=

accept_start() {
  local driver=$1
  if [ ! -f "$driver" ]; then
    echo "accept: no driver library at $driver" >&2
    return 1
  fi
  # Settings of the caller's own manager or driver configuration would
  # point the clients elsewhere.
  unset ODBCINSTINI SYSODBCINI SYSODBCINSTINI VIREO_TESSERA_DRV_INI
  accept_dir=$(mktemp -d "${TMPDIR:-/tmp}/vozoro-accept-XXXXXX")
  # Removed by accept_stop, or, when this shell is killed, by a watcher told
  # to end (SIGTERM) with it; it gives up the wait at once when the shell is
  # already gone. (Read here: in the command below it would be the child's.)
  local shell=$BASHPID
  setpriv --pdeathsig TERM -- python3 -B -c '
import os, shutil, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGTERM])
if os.getppid() == int(sys.argv[2]):
    signal.sigwait([signal.SIGTERM])
shutil.rmtree(sys.argv[1], ignore_errors=True)
' "$accept_dir" "$shell" </dev/null >/dev/null 2>&1 &
  accept_remover_pid=$!
  # Told to stop (SIGTERM, on which it removes its files) when this shell
  # ends, however it ends: a killed script leaves no emulator behind.
  setpriv --pdeathsig TERM -- python3 -B "$ACCEPT_ROOT/tools/vozoro-emulator/vozoro-emulator" --demo \
    --key "$ACCEPT_KEY_ID=$ACCEPT_SECRET" --ready-file "$accept_dir/ready.json" \
    >"$accept_dir/emulator.out" 2>"$accept_dir/emulator.err" </dev/null &
  accept_emulator_pid=$!
  local waited=0
  while [ ! -f "$accept_dir/ready.json" ]; do
    if ! kill -0 "$accept_emulator_pid" 2>/dev/null; then
      echo "accept: the emulator stopped before it was ready:" >&2
      cat "$accept_dir/emulator.err" >&2
      accept_emulator_pid=
      return 1
    fi
    if [ "$waited" -ge $((ACCEPT_START_SECONDS * 10)) ]; then
      echo "accept: the emulator was not ready within $ACCEPT_START_SECONDS s" >&2
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done

  local settings
  settings=$(python3 - "$accept_dir/ready.json" <<'PY'
import json, sys
ready = json.load(open(sys.argv[1]))
ports = ready["ports"]
for key, value in [("AwsRegion", ready["regions"][0]),
                   ("EndpointOverride", "127.0.0.1:%d" % ports["api"]),
                   ("GlueEndpointOverride", "127.0.0.1:%d" % ports["api"]),
                   ("StreamingEndpointOverride", "127.0.0.1:%d" % ports["streaming"]),
                   ("STSEndpointOverride", "127.0.0.1:%d" % ports["sts"]),
                   ("LakeFormationEndpointOverride", "127.0.0.1:%d" % ports["sts"]),
                   ("TrustedCerts", ready["caFile"]),
                   ("Schema", "sampledb")]:
    print("%s=%s" % (key, value))
PY
) || return 1

  ACCEPT_DRIVER_LIB=$(cd "$(dirname "$driver")" && pwd)/$(basename "$driver")
  ACCEPT_DSN=VozoroDemo
  ACCEPT_DSN_PAGED=VozoroDemoPaged
  ACCEPT_UID=$ACCEPT_KEY_ID
  ACCEPT_BAD_PWD=not-the-secret
  printf '[Vozoro]\nDescription=Voriri Vozoro ODBC driver\nDriver=%s\n' "$ACCEPT_DRIVER_LIB" \
    >"$accept_dir/odbcinst.ini"
  {
    printf '[ODBC Data Sources]\n%s=Vozoro\n%s=Vozoro\n\n' "$ACCEPT_DSN" "$ACCEPT_DSN_PAGED"
    printf '[%s]\nDriver=Vozoro\nUID=%s\nPWD=%s\n%s\n\n' "$ACCEPT_DSN" "$ACCEPT_KEY_ID" "$ACCEPT_SECRET" "$settings"
    printf '[%s]\nDriver=Vozoro\nUID=%s\nPWD=%s\n%s\nUseResultsetStreaming=0\n' \
      "$ACCEPT_DSN_PAGED" "$ACCEPT_KEY_ID" "$ACCEPT_SECRET" "$settings"
  } >"$accept_dir/odbc.ini"
  local common
  common=$(printf '%s;' $settings)
  ACCEPT_CONNSTR="DRIVER=$ACCEPT_DRIVER_LIB;UID=$ACCEPT_KEY_ID;PWD=$ACCEPT_SECRET;$common"
  ACCEPT_BAD_CONNSTR="DRIVER=$ACCEPT_DRIVER_LIB;UID=$ACCEPT_KEY_ID;PWD=$ACCEPT_BAD_PWD;$common"
  ACCEPT_ODBCINI_DIR=$accept_dir
  ACCEPT_CONTROL_URL=http://127.0.0.1:$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["ports"]["control"])' "$accept_dir/ready.json")
  ODBCSYSINI=$accept_dir
  ODBCINI=$accept_dir/odbc.ini
  export ACCEPT_DSN ACCEPT_DSN_PAGED ACCEPT_CONNSTR ACCEPT_BAD_CONNSTR ACCEPT_UID ACCEPT_BAD_PWD \
    ACCEPT_DRIVER_LIB ACCEPT_ODBCINI_DIR ACCEPT_CONTROL_URL ODBCSYSINI ODBCINI
}

# accept_stream_count: how many result streams the emulator has served (its
# streaming listener's request count; the journal would be slow to read).
accept_stream_count() {
  python3 - "$ACCEPT_CONTROL_URL/stats" <<'PY'
import json, sys, urllib.request
with urllib.request.urlopen(sys.argv[1], timeout=30) as answer:
    print(json.load(answer)["listeners"].get("streaming", {}).get("requests", 0))
PY
}

# accept_check_faults: fails, saying so and showing what the emulator wrote,
# when the emulator counted a fault of its own since it started (its /stats):
# a GENERIC_INTERNAL_ERROR that a client met fails the entry even where the
# client's own checks let it pass.
accept_check_faults() {
  local faults
  if ! faults=$(python3 - "$ACCEPT_CONTROL_URL/stats" <<'PY'
import json, sys, urllib.request
with urllib.request.urlopen(sys.argv[1], timeout=30) as answer:
    print(sum(listener.get("faults", 0) for listener in json.load(answer)["listeners"].values()))
PY
  ); then
    echo "accept: the emulator's /stats could not be read" >&2
    return 1
  fi
  if [ "$faults" != 0 ]; then
    echo "accept: the emulator counted $faults fault(s) of its own during the run:" >&2
    tail -n 40 "$accept_dir/emulator.err" >&2
    return 1
  fi
}

# iODBC reads both files by the full paths in ODBCINI and ODBCINSTINI (the
# way of docs/connecting.md); unixODBC takes ODBCINSTINI as a name inside ODBCSYSINI, so
# these are set only for an iODBC client. Nothing else: Debian's iodbctest
# links iODBC in, and the driver must still find iODBC's installer library.
accept_iodbc_files() {
  unset ODBCSYSINI
  export ODBCINSTINI=$accept_dir/odbcinst.ini ODBCINI=$accept_dir/odbc.ini
}

accept_stop() {
  if [ -n "$accept_emulator_pid" ]; then
    kill -TERM "$accept_emulator_pid" 2>/dev/null
    wait "$accept_emulator_pid" 2>/dev/null
    accept_emulator_pid=
  fi
  if [ -n "$accept_dir" ]; then
    rm -rf "$accept_dir"
    accept_dir=
  fi
  if [ -n "$accept_remover_pid" ]; then
    kill -TERM "$accept_remover_pid" 2>/dev/null
    wait "$accept_remover_pid" 2>/dev/null
    accept_remover_pid=
  fi
}

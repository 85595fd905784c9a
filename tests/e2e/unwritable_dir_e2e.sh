#!/usr/bin/env bash
# A current directory where VELCORIN.DAT cannot be made: a clear message
# naming VELCORIN.DAT, a non-zero status, the terminal given back.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init

# run_case NAME PROGRAM-COMMAND...: runs the program in $E2E_DIR/run with
# stderr into $E2E_DIR/err.txt and checks the ending.
run_case() {
  local name=$1; shift
  rm -f "$E2E_DIR/err.txt"
  e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR/run" \
    sh -c 'exec env -u LINES -u COLUMNS TERM=tmux-256color "$@" 2>../err.txt' sh "$@"
  local status
  status=$(e2e_wait_exit 10) || { e2e_check "$name: ends" timeout ended; return; }
  [ "$status" != 0 ]
  e2e_check "$name: non-zero status ($status)" "$?" 0
  grep -q VELCORIN.DAT "$E2E_DIR/err.txt"
  e2e_check "$name: the message names VELCORIN.DAT" "$?" 0
  e2e_check "$name: alternate screen off" "$(e2e_pane '#{alternate_on}')" 0
  e2e_mouse_off
  e2e_check "$name: mouse reporting off" "$?" 0
}

mkdir -p "$E2E_DIR/run/VELCORIN.DAT"
run_case "VELCORIN.DAT a directory" "$build/lqvamort"
run_case "VELCORIN.DAT a directory (lqvnotax)" "$build/lqvnotax"
rmdir "$E2E_DIR/run/VELCORIN.DAT"

# A directory without write permission stops only an unprivileged user.
chmod 555 "$E2E_DIR/run"
if [ "$(id -u)" != 0 ]; then
  run_case "read-only directory" "$build/lqvamort"
elif command -v setpriv >/dev/null; then
  chmod 755 "$E2E_DIR"
  run_case "read-only directory (as nobody)" setpriv --reuid=65534 --regid=65534 --clear-groups "$build/lqvamort"
  chmod 700 "$E2E_DIR"
else
  echo "skipped: a read-only directory does not stop root and setpriv is missing"
fi
chmod 755 "$E2E_DIR/run"
e2e_finish

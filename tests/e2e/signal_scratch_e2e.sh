#!/usr/bin/env bash
# A run that a signal ends (hang-up, SIGTERM, Ctrl-C, Ctrl-\) removes its
# scratch file as Esc does, and dies of that signal.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
ulimit -c 0  # Ctrl-\ would leave a core
e2e_init

for sig in HUP TERM INT QUIT; do
  e2e_start "$build/lqvamort"
  e2e_wait_text "Press Esc To Exit" || exit 1
  e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 18; e2e_keys Enter
  e2e_wait_text "Change Schedule" || exit 1
  [ -s "$E2E_DIR/VELCORIN.DAT" ]
  e2e_check "$sig: the schedule is in VELCORIN.DAT" "$?" 0
  kill -s "$sig" "$(e2e_pane '#{pane_pid}')"
  status=$(e2e_wait_exit 10) || status=timeout
  e2e_check "$sig: dies of the signal" "$status" $((128 + $(kill -l "$sig")))
  [ ! -e "$E2E_DIR/VELCORIN.DAT" ]
  e2e_check "$sig: VELCORIN.DAT removed" "$?" 0
  rm -f "$E2E_DIR/VELCORIN.DAT"
done
e2e_finish

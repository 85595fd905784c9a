#!/usr/bin/env bash
# Standard input at its end: the run ends, nothing is left running and
# nothing spins. Three ways: started on /dev/null, and the terminal closed
# under it (hang-up ignored, so the program meets the end of its input) at
# the input screen and at the menu.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init

# cpu_ticks PID: user + system clock ticks the process has used.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# ends_quietly NAME PID: the process must be gone within 5 s; while it lives
# it must not burn the processor.
ends_quietly() {
  local name=$1 pid=$2 t0 t1
  t0=$(cpu_ticks "$pid")
  e2e_poll 5 e2e_no_process "$pid"
  t1=$(cpu_ticks "$pid")
  if ! e2e_no_process "$pid"; then
    e2e_check "$name: the run ends (cpu ticks over 5 s: $((t1 - t0)))" running ended
    kill -9 "$pid" 2>/dev/null
    return
  fi
  e2e_check "$name: the run ends" ended ended
}

e2e_start sh -c 'exec "$0" </dev/null' "$build/lqvamort"
pid=$(e2e_pane '#{pane_pid}')
ends_quietly "started on /dev/null" "$pid"
[ ! -e "$E2E_DIR/VELCORIN.DAT" ]
e2e_check "started on /dev/null: no VELCORIN.DAT left" "$?" 0
rm -f "$E2E_DIR/VELCORIN.DAT"

for place in input menu; do
  e2e_start sh -c 'trap "" HUP; exec "$0"' "$build/lqvamort"
  e2e_wait_text "Press Esc To Exit" || exit 1
  if [ "$place" = menu ]; then
    e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 18; e2e_keys Enter
    e2e_wait_text "Change Schedule" || exit 1
  fi
  pid=$(e2e_pane '#{pane_pid}')
  e2e_tmux kill-session -t "$E2E_SESSION"
  ends_quietly "terminal closed at the $place" "$pid"
  rm -f "$E2E_DIR/VELCORIN.DAT"
done
e2e_finish

#!/usr/bin/env bash
# Esc at the notice while a print run waits for a printer that takes nothing,
# with signals arriving while the Esc waits to be told from the start of a
# key sequence (a user dragging the window while pressing Esc): each signal
# is acted on where it comes, and the Esc still ends the run as the notice
# says (status 0, VELCORIN.DAT deleted), without a spin.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1
printer_fifo_reader

for sig in WINCH CONT TSTP; do
  rm -f VELCORIN.DAT
  e2e_start "$build/lqvamort"
  pid=$(e2e_pane '#{pane_pid}')
  print_in_mid_print || exit 1
  e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
  e2e_wait_text "Esc ends the program" || exit 1
  # The signals follow the Esc every 2 ms for longer than a sequence may take
  # to arrive, so that some surely come while the Esc waits.
  e2e_keys Escape
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
    kill -"$sig" "$pid" 2>/dev/null
    sleep 0.002
  done
  status=$(e2e_wait_exit 10) || status=timeout
  e2e_check "Esc then SIG$sig at the notice in mid-print: status" "$status" 0
  [ ! -e VELCORIN.DAT ]
  e2e_check "Esc then SIG$sig at the notice in mid-print: VELCORIN.DAT deleted" "$?" 0
  kill -9 "$pid" 2>/dev/null
done
e2e_finish

#!/usr/bin/env bash
# The notice of a terminal too small says "Esc ends the program", and so it
# does while a print run waits for a printer that takes nothing: the run ends
# at once as Esc ends it (status 0, VELCORIN.DAT deleted), while other keys do
# nothing there. The printer is a FIFO whose reader never reads, and the
# printout of 999 payments is larger than a pipe holds.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1
printer_fifo_reader
e2e_start "$build/lqvamort"
print_in_mid_print || exit 1

e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait_text "Esc ends the program" || exit 1
# Keys that are not Esc change nothing.
e2e_type "x7"
e2e_keys Enter
sleep 0.5
e2e_check "other keys: still running" "$(e2e_pane '#{pane_dead}')" 0
e2e_on_screen "Esc ends the program"
e2e_check "other keys: the notice stays" "$?" 0

e2e_keys Escape
status=$(e2e_wait_exit 10) || status=timeout
e2e_check "Esc at the notice in mid-print: status" "$status" 0
[ ! -e VELCORIN.DAT ]
e2e_check "Esc at the notice in mid-print: VELCORIN.DAT deleted" "$?" 0
e2e_finish

#!/usr/bin/env bash
# A terminal smaller than 80 x 24 shows a notice naming the size needed and
# takes no keys but Esc, which ends the run cleanly (status 0, the scratch
# file closed and deleted, the terminal given back). Large enough again, the
# screen comes back; at 80 x 24 the programs work with line 25 cut.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init

# Started too small, made 80 x 24: a whole calculation, Exit gives 24.
e2e_start --size 70x30 "$build/lqvamort"
e2e_wait_text "Please enlarge the terminal to at least 80 x 24" || exit 1
e2e_check "the notice is centred" "$(e2e_row 15)" \
  "           Please enlarge the terminal to at least 80 x 24            "
e2e_type 5000
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 24
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_check "keys typed at the notice went nowhere" \
  "$(e2e_content 10)" "            Your Loan Amount           :           .00"
loan_to_menu || exit 1
status=$(page_then_exit) || status=none
e2e_check "80 x 24: Exit gives 24" "$status" 24

# LINES and COLUMNS exported at another size do not count: the terminal's
# own size does.
e2e_start --size 80x30 env LINES=10 COLUMNS=40 "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
loan_to_menu || exit 1
status=$(page_then_exit) || status=none
e2e_check "LINES=10 COLUMNS=40 at 80 x 30: Exit gives 30" "$status" 30

# at_the_notice: a new run, taken to the menu and then made too small; returns
# once the notice has shown for a moment.
at_the_notice() {
  e2e_start "$build/lqvamort"
  e2e_wait_text "Press Esc To Exit" || return 1
  loan_to_menu || return 1
  e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
  e2e_wait_text "Please enlarge the terminal to at least 80 x 24" || return 1
  sleep 0.3
}

# Made too small at the menu: Esc at the notice ends the run with status 0.
at_the_notice || exit 1
e2e_type e  # Exit's key does nothing here
sleep 0.3
e2e_check "other keys do nothing at the notice" "$(e2e_pane '#{pane_dead}')" 0
e2e_keys Escape
status=$(e2e_wait_exit 10) || exit 1
e2e_check "Esc at the notice: status" "$status" 0
[ ! -e "$E2E_DIR/VELCORIN.DAT" ]
e2e_check "Esc at the notice: no VELCORIN.DAT left" "$?" 0
e2e_check "Esc at the notice: the alternate screen is off" "$(e2e_pane '#{alternate_on}')" 0
e2e_mouse_off
e2e_check "Esc at the notice: mouse reporting off" "$?" 0

# Esc at the notice, and the window made large enough at once, while the Esc
# still waits to be told from the start of a key sequence: the key was typed
# at the notice and is taken there.
at_the_notice || exit 1
# Two tmux commands: in one, the resize would reach the program before the
# key's byte. The second command's start takes a few ms, well inside 25 ms.
e2e_keys Escape
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
status=$(e2e_wait_exit 10) || status=timeout
e2e_check "Esc at the notice as the window grows: status" "$status" 0
[ ! -e "$E2E_DIR/VELCORIN.DAT" ]
e2e_check "Esc at the notice as the window grows: no VELCORIN.DAT left" "$?" 0
e2e_finish

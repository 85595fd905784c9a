#!/usr/bin/env bash
# In a terminal larger than 100 x 100 a click outside the 80 x 25 screen is
# no click: at line 124 it must not read as line 24, nor column 175 as 75
# (both would be Exit on the menu). A click on the screen still works, and
# Exit gives the terminal's line count.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init

e2e_start --size 200x130 "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
loan_to_menu || exit 1

sleep 0.35
e2e_click 124 75
sleep 0.35
e2e_click 24 175
sleep 0.35
e2e_click 101 2
sleep 1
e2e_check "clicks beyond the screen chose nothing" "$(e2e_pane '#{pane_dead}')" 0
e2e_click_until 3 3 "Thank You For Your Interest In Our Products." || exit 1
e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
status=$(e2e_click_until_exit 24 75) || status=none
e2e_check "Exit gives the line count" "$status" 130
[ ! -e "$E2E_DIR/VELCORIN.DAT" ]
e2e_check "no VELCORIN.DAT left" "$?" 0
e2e_finish

#!/usr/bin/env bash
# A resize repaints every kind of screen as it was: the input screen with
# values typed but not entered (and the cursor where it was), the message box,
# the menu, the About box and a result page, in all three programs; so does
# Ctrl-L over a terminal written over from outside. The screen's line count
# follows the size: a menu grown to 80 x 30 exits with 30.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init

# The loan calculator: the input screen with values typed, not entered.
e2e_start "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 1
sleep 0.3
resized_back "lqvamort input screen"
e2e_type 8
e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
e2e_check "lqvamort: the values typed across the resize count" \
  "$(e2e_content 14)" "            Number Of Payments         :  18"
e2e_click_until 3 3 "Thank You For Your Interest In Our Products." || exit 1
resized_back "lqvamort About box"
e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1

# Ctrl-L repaints what something else wrote over the screen.
before=$(look)
printf '\033[2J\033[5;5Hjunk over the screen' >"$(e2e_pane '#{pane_tty}')"
e2e_wait_text "junk over the screen" 5 >/dev/null
e2e_keys C-l
e2e_poll 5 looks_like "$before"
e2e_check "lqvamort menu: Ctrl-L repaints" "$?" 0

# Grown at the menu, the run ends with the new line count.
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 30
e2e_wait_text "Change Schedule" || exit 1
status=$(page_then_exit) || status=none
e2e_check "lqvamort: a menu grown to 30 lines exits with 30" "$status" 30

# The taxable projection: the message box, then a result page.
e2e_start "$build/lqvtax"
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_keys Tab; e2e_type 1000; e2e_keys Tab; e2e_type 100; e2e_keys Tab; e2e_type 5
e2e_keys Enter
e2e_wait_text "Enter To Continue" || exit 1
resized_back "lqvtax message box"
e2e_keys Enter
e2e_wait_gone "Enter To Continue" || exit 1
e2e_keys Tab Tab Tab Tab; e2e_type 15; e2e_keys Tab; e2e_type 3; e2e_keys Enter
e2e_wait_text "Display Projection" || exit 1
e2e_click_until 24 25 "Back" || exit 1
resized_back "lqvtax result page"
e2e_click_until 24 75 "Display Projection" || exit 1

# The non-taxable projection: the menu.
e2e_start "$build/lqvnotax"
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_keys Tab; e2e_type 1000; e2e_keys Tab; e2e_type 100; e2e_keys Tab; e2e_type 5
e2e_keys Tab; e2e_type 3; e2e_keys Enter
e2e_wait_text "Display Projection" || exit 1
resized_back "lqvnotax menu"
e2e_click_until 24 25 "Back" || exit 1
e2e_finish

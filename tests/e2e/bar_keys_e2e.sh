#!/usr/bin/env bash
# Keys at every bar in a terminal that reports a mouse: the first letter of
# each label, Esc for Exit on the menu and Back on a page, PgDn and PgUp for
# Next and Previous Page; the About box closes with Enter or Esc; other keys
# do nothing. Clicks work as before.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init

# The click reader throws away what comes in the first 0.20 s of its wait,
# keys as clicks: a key at a bar comes after that.
bar_type() { sleep 0.35; e2e_type "$1"; }
bar_keys() { sleep 0.35; e2e_keys "$@"; }

e2e_start "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 30; e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
sleep 0.3
e2e_type x  # no label's key
sleep 0.3
e2e_check "another key does nothing" "$(e2e_content 24)" \
  " Print Schedule   Display Schedule   New Schedule   Change Schedule      Exit"
bar_type d
e2e_wait_text "1st Year Of Amortization" || exit 1
bar_keys PageDown
e2e_wait_text "2nd Year Of Amortization" || exit 1
bar_keys PageUp
e2e_wait_text "1st Year Of Amortization" || exit 1
bar_type N
e2e_wait_text "2nd Year Of Amortization" || exit 1
bar_type p
e2e_wait_text "1st Year Of Amortization" || exit 1
bar_keys Escape
e2e_wait_text "Change Schedule" || exit 1
bar_type d
e2e_wait_text "1st Year Of Amortization" || exit 1
bar_type b
e2e_wait_text "Change Schedule" || exit 1
bar_type a
e2e_wait_text "Thank You For Your Interest In Our Products." || exit 1
e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
bar_type A
e2e_wait_text "Thank You For Your Interest In Our Products." || exit 1
e2e_keys Escape
e2e_wait_text "Change Schedule" || exit 1
bar_type P
e2e_poll 10 test -s "$E2E_DIR/LPT1"
e2e_check "Print by its key" "$?" 0
e2e_wait_text "Change Schedule" || exit 1
bar_type c
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
bar_type n
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_check "New by its key" "$(e2e_content 10)" "            Your Loan Amount           :           .00"
e2e_type 1000; e2e_keys Tab Tab; e2e_type 6; e2e_keys Tab; e2e_type 12; e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
# A click still works beside the keys.
e2e_click_until 3 3 "Thank You For Your Interest In Our Products." || exit 1
e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
bar_keys Escape
status=$(e2e_wait_exit 10) || exit 1
e2e_check "Esc on the menu is Exit: the line count" "$status" 25
[ ! -e "$E2E_DIR/VELCORIN.DAT" ]
e2e_check "no VELCORIN.DAT left" "$?" 0

# The investment programs: E is Exit.
e2e_start "$build/lqvnotax"
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_keys Tab; e2e_type 1000; e2e_keys Tab; e2e_type 100; e2e_keys Tab; e2e_type 5
e2e_keys Tab; e2e_type 3; e2e_keys Enter
e2e_wait_text "Display Projection" || exit 1
bar_type D
e2e_wait_text "Back" || exit 1
bar_type B
e2e_wait_text "Display Projection" || exit 1
bar_type e
status=$(e2e_wait_exit 10) || exit 1
e2e_check "lqvnotax: e is Exit" "$status" 25
e2e_finish

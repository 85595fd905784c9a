#!/usr/bin/env bash
# A second calculator started in the directory where one already runs is
# refused (status 1, a line about VELCORIN.DAT); the first one goes on with
# its results intact.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init

e2e_start "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 18; e2e_keys Tab; e2e_type 0126; e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
before=$(md5sum <"$E2E_DIR/VELCORIN.DAT")

for prog in lqvtax lqvamort; do
  e2e_tmux new-window -d -t "$E2E_SESSION" -n second -c "$E2E_DIR" \
    sh -c 'exec env -u LINES -u COLUMNS TERM=tmux-256color "$0" 2>second.err' "$build/$prog"
  status=$(e2e_wait_exit 10 "$E2E_SESSION:second") || status=timeout
  e2e_check "second $prog: exit status" "$status" 1
  grep -q VELCORIN.DAT "$E2E_DIR/second.err"
  e2e_check "second $prog: the refusal names VELCORIN.DAT" "$?" 0
  e2e_tmux kill-window -t "$E2E_SESSION:second"
  e2e_check "second $prog: the first one's scratch file unchanged" "$(md5sum <"$E2E_DIR/VELCORIN.DAT")" "$before"
done
rm -f "$E2E_DIR/second.err"

# The first one still shows the schedule it computed.
e2e_click_until 24 20 "1st Year Of Amortization" || exit 1
e2e_check "first: its first payment" "$(e2e_content 10)" "  1.)     01/26         297.99          37.50        260.49        4,739.51"
e2e_click_until 24 75 "Change Schedule" || exit 1
e2e_click_until_exit 24 75 >/dev/null || exit 1
e2e_check "first: exit status" "$(e2e_wait_exit)" 25
e2e_finish

#!/usr/bin/env bash
# VELCORIN.DAT removed by hand while a calculator runs, and a second
# calculator started meanwhile makes its own: the first one's Exit deletes
# only its own file and leaves the second one's, which the second one deletes
# at its own end.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1

# held: VELCORIN.DAT is locked by some process (read from /proc/locks, so
# that looking never takes the lock or makes the file).
held() {
  local inode
  inode=$(stat -c %i VELCORIN.DAT 2>/dev/null) || return 1
  grep -q ":$inode " /proc/locks
}
second_ready() { e2e_tmux capture-pane -p -t "$E2E_SESSION:second" | grep -qF "Press Esc To Exit"; }

e2e_start "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 18; e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1

rm VELCORIN.DAT
e2e_tmux new-window -d -t "$E2E_SESSION" -n second -c "$E2E_DIR" \
  env -u LINES -u COLUMNS TERM=tmux-256color "$build/lqvtax"
e2e_poll 10 second_ready
e2e_check "second: its input screen" "$?" 0
held
e2e_check "second: it holds a new VELCORIN.DAT" "$?" 0

# Exit on the first one's menu (a click can be lost while the click reader
# flushes; it is sent again until the program ends).
status=$(e2e_click_until_exit 24 75) || status=timeout
e2e_check "first: exit status" "$status" 25
[ -e VELCORIN.DAT ]
e2e_check "first: the second one's file is left" "$?" 0
held
e2e_check "first: the second one still holds it" "$?" 0

e2e_tmux send-keys -t "$E2E_SESSION:second" Escape
status=$(e2e_wait_exit 10 "$E2E_SESSION:second") || status=timeout
e2e_check "second: exit status" "$status" 0
[ ! -e VELCORIN.DAT ]
e2e_check "second: its own file is deleted" "$?" 0
e2e_finish

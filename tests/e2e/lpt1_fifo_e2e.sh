#!/usr/bin/env bash
# LPT1 a FIFO: with nobody reading it, Print ends the run at once as a
# printer that cannot be opened; with a reader that goes away during the
# print run, the next line fails. Either way: status -1 (255), one line on
# stderr naming LPT1 and the reason, the terminal given back, the scratch
# file left on disk; never a hang, never a death by SIGPIPE.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1
reader=""
trap '[ -n "$reader" ] && kill "$reader" 2>/dev/null; e2e_cleanup' EXIT

# start_loan PAYMENTS: the loan calculator (stderr into err.txt) at its menu
# after a loan of that many payments.
start_loan() {
  rm -f err.txt VELCORIN.DAT
  e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    sh -c 'exec env -u LINES -u COLUMNS TERM=tmux-256color "$0" 2>err.txt' "$build/lqvamort"
  e2e_wait_text "Press Esc To Exit" || return 1
  e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type "$1"; e2e_keys Enter
  e2e_wait_text "Change Schedule"
}

# print_fails NAME REASON: clicks Print (again if the click was lost) and
# checks the end of the run.
print_fails() {
  local name=$1 reason=$2 status
  status=$(e2e_click_until_exit 24 5) || status=timeout
  e2e_check "$name: exit status" "$status" 255
  e2e_check "$name: the one line on stderr" "$(cat err.txt)" "lqvamort: LPT1: file status 30: $reason"
  e2e_check "$name: alternate screen off" "$(e2e_pane '#{alternate_on}')" 0
  e2e_mouse_off
  e2e_check "$name: mouse reporting off" "$?" 0
  [ -s VELCORIN.DAT ]
  e2e_check "$name: VELCORIN.DAT left" "$?" 0
}

mkfifo LPT1
start_loan 18 || exit 1
print_fails "nobody reading" "No such device or address"

# A reader that takes one byte and leaves. It opens LPT1 for reading and
# writing, which does not wait for a writer, so it is surely there when Print
# opens it. The printout of 999 payments is larger than a pipe holds, so the
# print run is still writing when the reader has gone.
start_loan 999 || exit 1
head -c 1 0<>LPT1 >/dev/null &
reader=$!
reader_ready() { [ "$(readlink "/proc/$reader/fd/0")" = "$E2E_DIR/LPT1" ]; }
e2e_poll 10 reader_ready
e2e_check "the reader waits on LPT1" "$?" 0
print_fails "the reader goes away" "Broken pipe"
wait "$reader"
reader=""
e2e_finish

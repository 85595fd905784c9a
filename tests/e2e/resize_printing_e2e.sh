#!/usr/bin/env bash
# A print run that waits for a slow printer still follows the terminal: made
# smaller than 80 x 24 it shows the notice, made 80 x 25 again it shows the
# screen with "Currently Printing - Please Wait" as it was. The printer is a
# FIFO whose reader takes nothing until it is told to, and the printout of 999
# payments is larger than a pipe holds, so the run waits in mid-print.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1
reader=""
trap '[ -n "$reader" ] && kill "$reader" 2>/dev/null; e2e_cleanup' EXIT

# The reader opens LPT1 for reading and writing, which does not wait for a
# writer, so it is surely there when Print opens it; it reads once "go" is
# there.
mkfifo LPT1
(
  exec 3<>LPT1
  until [ -e go ]; do sleep 0.1; done
  exec cat <&3 >/dev/null
) &
reader=$!
reader_ready() { [ "$(readlink "/proc/$reader/fd/3")" = "$E2E_DIR/LPT1" ]; }
e2e_poll 10 reader_ready
e2e_check "the reader holds LPT1" "$?" 0

e2e_start "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 999; e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
e2e_click_until 24 5 "Currently Printing - Please Wait" || exit 1

resized_back "while printing"

touch go
e2e_wait_gone "Currently Printing - Please Wait" 20 || exit 1
status=$(e2e_click_until_exit 24 75) || status=none
e2e_check "the run goes on to Exit" "$status" 25
kill "$reader" 2>/dev/null
wait "$reader" 2>/dev/null
reader=""
e2e_finish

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
printer_fifo_reader go
e2e_start "$build/lqvamort"
print_in_mid_print || exit 1

resized_back "while printing"

touch go
e2e_wait_gone "Currently Printing - Please Wait" 20 || exit 1
status=$(e2e_click_until_exit 24 75) || status=none
e2e_check "the run goes on to Exit" "$status" 25
kill "$reader" 2>/dev/null
wait "$reader" 2>/dev/null
reader=""
e2e_finish

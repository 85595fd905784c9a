#!/usr/bin/env bash
# Started with a standard descriptor closed, a program puts /dev/null in its
# place before it opens anything, so no file of its own becomes descriptor 0,
# 1 or 2. Closed output: refused as output that is not a terminal. Closed
# input: end of input, the run ends as Esc ends it. Closed error output: the
# messages are lost, and the scratch file keeps its records (a printer that
# cannot be written still ends the run with status 255).
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1

# start REDIRECTIONS: lqvamort in a fresh terminal, started by sh with the
# redirections given (stderr, where it stays open, goes to err.txt).
start() {
  rm -f err.txt VELCORIN.DAT
  e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    sh -c "exec env -u LINES -u COLUMNS TERM=tmux-256color LANG=C.UTF-8 \"\$0\" $1" "$build/lqvamort"
}

# start_lingering REDIRECTIONS: as start, but sh waits a moment after the
# program, then exits with its status: tmux takes a pane for dead as soon as
# its process ends, and can miss the last bytes of a program that lives only
# a few milliseconds (the terminal's restore among them).
start_lingering() {
  rm -f err.txt VELCORIN.DAT
  e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    sh -c "env -u LINES -u COLUMNS TERM=tmux-256color LANG=C.UTF-8 \"\$0\" $1; s=\$?; sleep 0.5; exit \$s" "$build/lqvamort"
}

# restored NAME: the terminal is given back.
restored() {
  e2e_check "$1: alternate screen off" "$(e2e_pane '#{alternate_on}')" 0
  e2e_mouse_off
  e2e_check "$1: mouse reporting off" "$?" 0
}

# --- standard output closed ---
start '>&- 2>err.txt'
e2e_check ">&-: exit status" "$(e2e_wait_exit 10 || echo timeout)" 2
e2e_check ">&-: the one line on stderr" "$(cat err.txt)" \
  "lqvamort: standard output is not a terminal; this program draws its screens on a terminal"
[ ! -e VELCORIN.DAT ]
e2e_check ">&-: no VELCORIN.DAT" "$?" 0

# --- standard input closed ---
start_lingering '<&- 2>err.txt'
e2e_check "<&-: exit status" "$(e2e_wait_exit 10 || echo timeout)" 0
e2e_check "<&-: nothing on stderr" "$(cat err.txt)" ""
[ ! -e VELCORIN.DAT ]
e2e_check "<&-: VELCORIN.DAT deleted" "$?" 0
restored "<&-"

# --- standard error closed, and a printer that cannot be written ---
mkdir LPT1
start '2>&-'
e2e_wait_text "Press Esc To Exit" || exit 1
pid=$(e2e_pane '#{pane_pid}')
fds=$(for fd in 0 1 2; do readlink "/proc/$pid/fd/$fd"; done | tr '\n' ' ')
tty=$(e2e_pane '#{pane_tty}')
e2e_check "2>&-: descriptors 0 1 2 at the input screen" "$fds" "$tty $tty /dev/null "
e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 12; e2e_keys Enter
e2e_wait_text "Change" || exit 1
e2e_check "2>&-: the print run ends the run" "$(e2e_click_until_exit 24 5 || echo no end)" 255
restored "2>&-"
# The records as the computation wrote them: twelve lines of one length, the
# first one the first payment's, nothing written over them.
lengths=$(awk '{ print length($0) }' VELCORIN.DAT | sort -u | wc -l)
e2e_check "2>&-: twelve records in VELCORIN.DAT" "$(wc -l <VELCORIN.DAT)" 12
e2e_check "2>&-: the records all of one length" "$lengths" 1
e2e_check "2>&-: the first record is the first payment's" "$(head -c 3 VELCORIN.DAT)" 001
grep -q lqvamort VELCORIN.DAT
e2e_check "2>&-: no message in VELCORIN.DAT" "$?" 1
e2e_finish

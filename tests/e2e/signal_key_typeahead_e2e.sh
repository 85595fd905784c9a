#!/usr/bin/env bash
# A key typed just before Ctrl-Z. The terminal throws away the input its
# program has not read yet when a key that signals the program comes, so a
# key sent to a program too busy to read it at once is lost when Ctrl-Z
# follows. The scenarios' signal keys (e2e_signal_key) wait until the program
# has read the keys before them, and after Ctrl-Z until it is back: a stopped
# program stands for the busy one here, and no key may be lost.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init

# Under sh, which waits for it: tmux continues its pane's own process as soon
# as it stops, but not a child of that, so kill -STOP holds.
e2e_start sh -c '"$@"; exit $?' sh "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
pid=$(ps -o pid= --ppid "$(e2e_pane '#{pane_pid}')" | tr -d ' ')

kill -STOP "$pid"
e2e_type 9
(
  e2e_signal_key "$build" tmux-256color C-z
  echo "$?" >"$E2E_DIR/signal_key.rc"
) &
sent=$!
sleep 1
[ ! -e "$E2E_DIR/signal_key.rc" ]
e2e_check "Ctrl-Z waits while the 9 is unread" "$?" 0
kill -CONT "$pid"
wait "$sent"
e2e_check "Ctrl-Z sent, and the program back" "$(cat "$E2E_DIR/signal_key.rc")" 0
e2e_check "back on its own screen" "$(e2e_pane '#{alternate_on}')" 1
# Typed at once, as a scenario's next line types it.
e2e_type 9
amount() { [ "$(e2e_content 10)" = "            Your Loan Amount           : 99" ]; }
e2e_poll 5 amount
e2e_check "both nines typed" "$(e2e_content 10)" "            Your Loan Amount           : 99"

e2e_keys Escape
e2e_check "Esc ends the run" "$(e2e_wait_exit 10)" 0
e2e_finish

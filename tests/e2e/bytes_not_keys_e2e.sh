#!/usr/bin/env bash
# Bytes that are not keys: Alt with a key, an unknown control sequence, a
# focus report and an OSC string typed into an entry are each one refused key
# (the program goes on, none of their bytes reach the field), only a lone Esc
# ends the input screen. Ctrl-S does not freeze the screen (flow control is
# off while the program runs) and flow control is given back at the end, by
# Esc and by a signal.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init

# field_shows TEXT: the first entry (line 10, from column 43) begins with TEXT.
field_shows() {
  local line
  line=$(e2e_screen | e2e_norm | sed -n 10p)
  [ "${line:42:${#1}}" = "$1" ]
}

# start: the loan calculator run from sh, which writes its status and the
# terminal's modes afterwards.
start() {
  rm -f "$E2E_DIR/stty.txt" "$E2E_DIR/rc.txt"
  e2e_start sh -c '"$0"; echo $? > rc.txt; stty -a > stty.tmp; mv stty.tmp stty.txt' "$build/lqvamort"
  e2e_wait_text "Press Esc To Exit" || exit 1
}

start
e2e_type 12
e2e_poll 5 field_shows "12"
e2e_type "$(printf '\033x')"          # Alt-x
e2e_type "$(printf '\033[99~')"       # a sequence nobody knows
e2e_type "$(printf '\033[I\033[O')"   # focus in, focus out
e2e_type "$(printf '\033]0;x\007')"   # an OSC string (a window title)
e2e_type 34
e2e_poll 5 field_shows "1234 "
e2e_check "none of the sequences' bytes reached the field" "$?" 0
e2e_check "the program goes on" "$(e2e_pane '#{pane_dead}')" 0

# Ctrl-S would stop the terminal's output until Ctrl-Q: the digit typed after
# it must show.
e2e_keys C-s
e2e_type 5
e2e_poll 5 field_shows "12345 "
e2e_check "Ctrl-S does not freeze the screen" "$?" 0

e2e_keys Escape
modes=$(e2e_wait_file "$E2E_DIR/stty.txt" 10) || exit 1
e2e_check "a lone Esc ends the input screen: status" "$(cat "$E2E_DIR/rc.txt")" 0
e2e_check "flow control given back at the end" "$(grep -cw -- '-ixon' <<<"$modes")" 0
[ ! -e "$E2E_DIR/VELCORIN.DAT" ]
e2e_check "no VELCORIN.DAT left" "$?" 0

# Killed by a signal, it gives flow control back as well.
start
shell=$(e2e_pane '#{pane_pid}')
pid=$(ps -o pid= --ppid "$shell" | tr -d ' ')
kill -TERM "$pid"
modes=$(e2e_wait_file "$E2E_DIR/stty.txt" 10) || exit 1
e2e_check "flow control given back after SIGTERM" "$(grep -cw -- '-ixon' <<<"$modes")" 0
rm -f "$E2E_DIR/VELCORIN.DAT"
e2e_finish

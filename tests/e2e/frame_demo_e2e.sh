#!/usr/bin/env bash
# The terminal layer in a real terminal: typing into entry fields, the key
# status, a mouse click, colours, the double-line frame in UTF-8 and ASCII,
# end of input, the notice of a small terminal, and the terminal put back
# after SIGTERM.
#
#   frame_demo_e2e.sh BUILD-DIR

. "$(dirname "$0")/lib.sh"

BUILD=${1:?usage: frame_demo_e2e.sh BUILD-DIR}
DEMO=$(cd "$BUILD" && pwd)/tests/e2e/frame_demo
[ -x "$DEMO" ] || { echo "no $DEMO" >&2; exit 1; }

e2e_init
RESULT=$E2E_DIR/result.txt

result() { grep "^$1=" "$RESULT" | cut -d= -f2-; }

# The demo turns mouse reporting on once its entry screen has ended: a click
# sent before that would be read as keys.
mouse_on() { [ "$(e2e_pane '#{mouse_any_flag}')" = 1 ]; }
wait_mouse_on() {
  e2e_poll 10 mouse_on && return 0
  e2e_check "mouse reporting turned on" off on
  return 1
}

# --- Enter, in a UTF-8 locale ---
e2e_start "$DEMO" "$RESULT"
e2e_wait_text "Amount :" || exit 1
e2e_check "double-line frame" "$(e2e_row 1 | grep -c '^╔══*╗$')" 1
e2e_check "border blue, normal intensity" "$(e2e_cell_style 1 1)" "fg=4 bg=0 bold=0"
e2e_check "own colour brown, bright" "$(e2e_cell_style 2 3)" "fg=3 bg=0 bold=1"
e2e_check "screen colours cyan on black" "$(e2e_cell_style 10 14)" "fg=6 bg=0 bold=1"
e2e_check "grey on red" "$(e2e_cell_style 12 14)" "fg=7 bg=1 bold=1"
e2e_check "black on grey" "$(e2e_cell_style 24 3)" "fg=0 bg=7 bold=1"
e2e_check "cleared cell green on black" "$(e2e_cell_style 20 40)" "fg=2 bg=0 bold=0"

e2e_type "2500"
e2e_keys Tab
e2e_type "Jane Doe;"
e2e_wait_text "Jane Doe;" || exit 1
e2e_check "amount re-edited on leaving the field" "$(e2e_row 10 | cut -c43-55)" "     2,500.00"
e2e_check "name typed" "$(e2e_row 12 | cut -c43-51)" "Jane Doe;"
e2e_keys Enter
wait_mouse_on || exit 1
e2e_click 24 74
status=$(e2e_wait_exit) || exit 1
e2e_check "exit status" "$status" 0
e2e_check "amount" "$(result amount)" "[     2,500.00]"
e2e_check "name" "$(result name)" "[Jane Doe;                ]"
e2e_check "key status after Enter" "$(result status)" "000"
e2e_check "click" "$(result click)" "24 74"
e2e_check "screen lines" "$(result lines)" "25"

# --- Esc, with LANG=C: the frame in ASCII ---
rm -f "$RESULT"
e2e_start --lang C "$DEMO" "$RESULT"
e2e_wait_text "Amount :" || exit 1
e2e_check "ASCII frame top" "$(e2e_row 1 | cut -c1-3)" "+=="
e2e_check "ASCII frame side" "$(e2e_row 2 | cut -c1)" "|"
e2e_type "7"
e2e_keys Escape
wait_mouse_on || exit 1
e2e_click 1 1
status=$(e2e_wait_exit) || exit 1
e2e_check "exit status after Esc" "$status" 0
e2e_check "key status after Esc" "$(result status)" "100"
e2e_check "amount after Esc" "$(result amount)" "[         7.00]"
e2e_check "click at the top-left cell" "$(result click)" "1 1"

# --- a terminal smaller than 80 x 24: a notice until it is large enough ---
rm -f "$RESULT"
e2e_start --size 60x20 "$DEMO" "$RESULT"
e2e_wait_text "Please enlarge the terminal to at least 80 x 24" || exit 1
e2e_type 5  # keys do nothing while the notice shows
sleep 0.2
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_text "Amount :" || exit 1
e2e_keys F1
wait_mouse_on || exit 1
e2e_click 20 60
status=$(e2e_wait_exit) || exit 1
e2e_check "small terminal: exit status" "$status" 0
e2e_check "small terminal: key status after F1" "$(result status)" "101"
e2e_check "small terminal: click" "$(result click)" "20 60"
e2e_check "small terminal: screen lines" "$(result lines)" "25"
e2e_check "small terminal: the key typed at the notice went nowhere" "$(result amount)" "[     1,234.56]"

# --- a terminal without a mouse: MOUSE-OPEN fails, nothing waits ---
rm -f "$RESULT"
e2e_start --term vt100 "$DEMO" "$RESULT"
e2e_wait_text "Amount :" || exit 1
e2e_keys Enter
status=$(e2e_wait_exit 5) || exit 1
e2e_check "no mouse: exit status" "$status" 0
e2e_check "no mouse: no click" "$(result click)" "none"

# --- end of input ends the wait instead of spinning ---
rm -f "$RESULT"
e2e_start sh -c 'exec "$0" "$1" </dev/null' "$DEMO" "$RESULT"
status=$(e2e_wait_exit 5) || exit 1
e2e_check "end of input: exit status" "$status" 0
e2e_check "end of input: ends like Esc" "$(cat "$RESULT")" "input closed"

# --- SIGTERM while the mouse is on: the terminal comes back ---
# The shell stays for one more line after the kill (a dead pane reports no
# cursor), and that line ends at Enter only in canonical mode.
rm -f "$RESULT"
e2e_start sh -c '"$0" "$1"; stty -a >"$2"; read line; echo "got $line"' \
  "$DEMO" "$RESULT" "$E2E_DIR/stty.txt"
e2e_wait_text "Amount :" || exit 1
e2e_keys Enter
wait_mouse_on || exit 1
demo_pid=$(ps -o pid= --ppid "$(e2e_pane '#{pane_pid}')" | tr -d ' ')
# A waiting read sleeps in the kernel: a second of waiting costs next to no CPU.
ticks_before=$(awk '{print $14 + $15}' "/proc/$demo_pid/stat")
sleep 1
ticks_after=$(awk '{print $14 + $15}' "/proc/$demo_pid/stat")
e2e_check "no busy wait (CPU ticks in 1 s under 5)" "$((ticks_after - ticks_before < 5))" 1
kill -TERM "$demo_pid"
e2e_poll 5 test -s "$E2E_DIR/stty.txt"
e2e_check "mouse reporting off" "$(e2e_pane '#{mouse_any_flag}')" 0
e2e_check "normal screen" "$(e2e_pane '#{alternate_on}')" 0
e2e_check "cursor shown" "$(e2e_pane '#{cursor_flag}')" 1
e2e_type "abc"
e2e_keys Enter
if ! e2e_wait_text "got abc" 10; then
  echo "the modes the shell had after the restore:" >&2
  cat "$E2E_DIR/stty.txt" >&2
  exit 1
fi
e2e_wait_exit >/dev/null || exit 1
stty_out=$(cat "$E2E_DIR/stty.txt" 2>/dev/null)
e2e_check "icanon back" "$(grep -cE '(^| )icanon( |$)' <<<"$stty_out")" 1
e2e_check "echo back" "$(grep -cE '(^| )echo( |$)' <<<"$stty_out")" 1
e2e_check "killed: no result written" "$(cat "$RESULT" 2>/dev/null)" ""

# --- Ctrl-C while typing: SIGINT puts the terminal back the same way ---
# (The shell catches SIGINT itself so that it lives on to run stty.)
rm -f "$RESULT" "$E2E_DIR/stty.txt"
e2e_start sh -c 'trap : INT; "$0" "$1"; stty -a >"$2"' "$DEMO" "$RESULT" "$E2E_DIR/stty.txt"
e2e_wait_text "Amount :" || exit 1
e2e_type "12"
e2e_keys C-c
e2e_wait_exit >/dev/null || exit 1
stty_out=$(cat "$E2E_DIR/stty.txt" 2>/dev/null)
e2e_check "after Ctrl-C: icanon" "$(grep -cE '(^| )icanon( |$)' <<<"$stty_out")" 1
e2e_check "after Ctrl-C: echo" "$(grep -cE '(^| )echo( |$)' <<<"$stty_out")" 1

e2e_finish

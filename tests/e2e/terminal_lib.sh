# Helpers for the terminal scripts (resizes, bars, bytes), on top of lib.sh
# and scenario_lib.sh.

# loan_to_menu [COUNT]: a loan of 5,000.00 at 9 % over COUNT payments (18
# unless given) typed into lqvamort's input screen and entered; waits for the
# menu.
loan_to_menu() {
  e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type "${1:-18}"; e2e_keys Enter
  e2e_wait_text "Change Schedule"
}

# page_then_exit: from lqvamort's menu, a result page, Back, then Exit;
# prints the exit status.
page_then_exit() {
  e2e_click_until 24 20 "1st Year Of Amortization" &&
    e2e_click_until 24 75 "Change Schedule" &&
    e2e_click_until_exit 24 75
}

# look: the whole screen with its colours, and the cursor.
look() {
  e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION"
  e2e_pane '#{cursor_x},#{cursor_y},#{cursor_flag}'
}
looks_like() { [ "$(look)" = "$1" ]; }

# resized_back NAME: shrinks the terminal to 40 x 10 and grows it back to
# 80 x 25; the screen must come back exactly as it was.
resized_back() {
  local name=$1 before
  before=$(look)
  e2e_tmux resize-window -t "$E2E_SESSION" -x 40 -y 10
  e2e_wait_text "Please enlarge the terminal" 5 >/dev/null
  e2e_check "$name: the notice while too small" "$?" 0
  e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
  e2e_poll 5 looks_like "$before"
  e2e_check "$name: repainted as it was after the resize" "$?" 0
}

# printer_fifo_reader [GO-FILE]: LPT1 becomes a FIFO whose reader (its pid in
# $reader, ended with the script's cleanup) holds it open for reading and
# writing, which does not wait for a writer, so it is surely there when Print
# opens it. It reads nothing, until GO-FILE exists when one is named. Fails
# when the reader is not ready in time.
printer_fifo_reader() {
  local go=${1:-}
  reader=""
  trap '[ -n "$reader" ] && kill "$reader" 2>/dev/null; e2e_cleanup' EXIT
  mkfifo LPT1
  (
    exec 3<>LPT1
    [ -n "$go" ] || exec sleep 600
    until [ -e "$go" ]; do sleep 0.1; done
    exec cat <&3 >/dev/null
  ) &
  reader=$!
  reader_ready() { [ "$(readlink "/proc/$reader/fd/3")" = "$E2E_DIR/LPT1" ]; }
  e2e_poll 10 reader_ready
  e2e_check "the reader holds LPT1" "$?" 0
}

# print_in_mid_print: in a started lqvamort, a loan of 999 payments, whose
# printout is larger than a pipe holds, then Print; waits for "Currently
# Printing - Please Wait".
print_in_mid_print() {
  e2e_wait_text "Press Esc To Exit" || return 1
  loan_to_menu 999 || return 1
  e2e_click_until 24 5 "Currently Printing - Please Wait"
}

# --- A calculator as a job of an interactive shell with job control ---

# job_shell: an interactive bash in the terminal (80 x 25, UTF-8, prompt
# "$ "); sets tty to its terminal.
job_shell() {
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    env -u LINES -u COLUMNS TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='$ ' \
    bash --norc --noprofile -i
  e2e_wait_text '$' || return 1
  tty=$(e2e_pane '#{pane_tty}')
}

# job_start COMMAND: types COMMAND at the shell's prompt, waits for the input
# screen and sets pid to the calculator's.
job_start() {
  e2e_keys "$1" Enter
  e2e_wait_text "Press Esc To Exit" || return 1
  pid=$(pgrep -t "${tty#/dev/}" -x lqvamort)
}

# job_modes: the terminal's modes now (icanon, echo, ixon), sorted.
job_modes() { stty -F "$tty" -a | grep -oE -- '-?(icanon|echo|ixon)( |$)' | tr -d ' ' | sort | tr '\n' ' '; }
# job_shell_modes: the modes as the shell gives them to the commands it runs
# (at its prompt, line editing has modes of its own).
job_shell_modes() {
  rm -f modes.txt
  e2e_keys "stty -a >modes.txt" Enter
  e2e_poll 10 test -s modes.txt
  grep -oE -- '-?(icanon|echo|ixon)( |$)' modes.txt | tr -d ' ' | sort | tr '\n' ' '
}
job_is_stopped() { [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ]; }
# job_stopped_line: the shell has said that the job stopped.
job_stopped_line() { e2e_screen | grep -q 'Stopped'; }
# job_field: what the loan amount's entry shows.
job_field() { e2e_row 10 | sed 's/^.*Amount *: *//; s/ *[|║]$//'; }

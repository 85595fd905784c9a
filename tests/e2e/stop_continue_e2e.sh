#!/usr/bin/env bash
# A calculator stopped and continued from an interactive shell with job
# control: Ctrl-Z gives the shell its terminal back (its modes, the normal
# screen, mouse reporting off); fg, or a continue after SIGSTOP, SIGTTIN or
# SIGTTOU, takes it again (raw keys, no echo, no flow control, mouse
# reporting, the alternate screen), reads the size afresh and repaints: the
# screen, or the notice when the terminal was made too small meanwhile.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1

job_shell || exit 1
job_start "\"$build/lqvamort\"" || exit 1
modes() { job_modes; }
shell_modes() { job_shell_modes; }
# terminal: what the terminal was told (alternate screen, mouse reporting,
# the keypad's application mode).
terminal() { e2e_pane 'alt=#{alternate_on} mouse=#{mouse_standard_flag} keypad=#{keypad_flag}'; }
is_stopped() { job_is_stopped; }
is_running() { ! is_stopped; }
prompt_back() { job_stopped_line; }
field() { job_field; }

e2e_check "running: raw keys, no echo, no flow control" "$(modes)" "-echo -icanon -ixon "
e2e_check "running: alternate screen, mouse reporting, keypad" "$(terminal)" "alt=1 mouse=1 keypad=1"

# Ctrl-Z: the shell has its terminal as it was.
e2e_keys C-z
e2e_poll 10 prompt_back || echo "no job-stopped line" >&2
e2e_check "Ctrl-Z: the shell's modes" "$(shell_modes)" "echo icanon ixon "
e2e_check "Ctrl-Z: normal screen, no mouse reporting, keypad as the shell has it" "$(terminal)" "alt=0 mouse=0 keypad=0"

# Made smaller while stopped: fg shows the notice, not a cut-off screen.
e2e_tmux resize-window -t "$E2E_SESSION" -x 70 -y 20
e2e_keys "fg" Enter
e2e_wait_text "Please enlarge the terminal" || exit 1
e2e_check "fg: raw keys again" "$(modes)" "-echo -icanon -ixon "
e2e_check "fg: alternate screen, mouse reporting and keypad again" "$(terminal)" "alt=1 mouse=1 keypad=1"

# Stopped at the notice and made large enough meanwhile: the screen comes back.
e2e_keys C-z
e2e_poll 10 is_stopped
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_keys "fg" Enter
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_off_screen "Please enlarge"
e2e_check "fg at 80 x 25: the notice is gone" "$?" 0
e2e_keys 7
sleep 0.3
e2e_check "fg: a typed 7 reaches the field" "$(field)" "7"

# Stops that the program cannot catch, from outside; the shell takes the
# terminal, and fg continues the program.
for sig in STOP TTIN TTOU; do
  kill -"$sig" "$pid"
  e2e_poll 10 is_stopped || echo "SIG$sig did not stop the program" >&2
  e2e_poll 10 prompt_back
  e2e_tmux resize-window -t "$E2E_SESSION" -x 70 -y 20
  e2e_keys "clear; fg" Enter
  e2e_wait_text "Please enlarge the terminal" || exit 1
  e2e_check "SIG$sig then fg: raw keys again" "$(modes)" "-echo -icanon -ixon "
  e2e_check "SIG$sig then fg: alternate screen, mouse reporting and keypad" "$(terminal)" "alt=1 mouse=1 keypad=1"
  e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
  e2e_wait_text "Press Esc To Exit" || exit 1
done
e2e_keys 8
sleep 0.3
e2e_check "after the stops: a typed 8 reaches the field" "$(field)" "78"

# A stop and a continue sent together act in the order they came: a stop
# followed by a continue leaves the program running in the foreground (it
# gives the terminal back and takes it again on the way). When the stop has
# taken effect before the continue came and the shell saw it, the shell has
# taken the terminal, as it does with any program: the program then waits,
# stopped, for fg. It is never left stopped with the shell unaware, nor
# running in the background: when the shell takes the terminal only after the
# program came back, the program finds out within moments, leaves again and
# stops.
for round in 1 2 3 4 5 6 7 8 9 10; do
  kill -TSTP "$pid"; kill -CONT "$pid"
  sleep 0.2
  stat=$(ps -o stat= -p "$pid")
  case "$stat" in
    *+* | T*) ;;
    *) e2e_poll 5 is_stopped; stat=$(ps -o stat= -p "$pid") ;;
  esac
  case "$stat" in
    *+*) ;;
    T*)
      e2e_poll 10 prompt_back
      e2e_check "TSTP then CONT, round $round: stopped only as the shell saw it" "$?" 0
      e2e_keys "clear; fg" Enter
      e2e_wait_text "Press Esc To Exit" || exit 1
      ;;
    *) e2e_check "TSTP then CONT, round $round: in the foreground" "$stat" "S+" ;;
  esac
done
e2e_wait_text "Press Esc To Exit" || exit 1
kill -CONT "$pid"; kill -TSTP "$pid"
e2e_poll 10 is_stopped
e2e_check "CONT then TSTP: stopped" "$?" 0
e2e_poll 10 prompt_back
e2e_keys "clear; fg" Enter
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_keys 9
sleep 0.3
e2e_check "after fg: a typed 9 reaches the field" "$(field)" "789"

# Esc still ends the run as always: status 0, the scratch file gone, the
# shell's modes back.
e2e_keys Escape
e2e_poll 10 sh -c "! kill -0 $pid 2>/dev/null" || echo "Esc did not end the program" >&2
e2e_keys 'echo "esc-exit=$?"' Enter
e2e_wait_text "esc-exit=" || exit 1
e2e_check "Esc: status" "$(e2e_screen | grep -o 'esc-exit=[0-9]*' | tail -1)" "esc-exit=0"
e2e_check "Esc: the shell's modes" "$(shell_modes)" "echo icanon ixon "
[ ! -e VELCORIN.DAT ]
e2e_check "Esc: VELCORIN.DAT removed" "$?" 0

# The shell takes the terminal only after the program has come back (a
# shell that saw a stop, which a continue followed at once, and was slow to
# act on it): the program finds out, leaves the screen and waits, stopped,
# for fg, instead of waiting in the background where no key reaches it. A
# job of the shell's takes the terminal for it, as the shell would.
e2e_keys "clear; perl -MPOSIX -e '\$SIG{TTOU} = \"IGNORE\"; open(my \$t, \"+<\", \"/dev/tty\") or die; select(undef, undef, undef, 0.02) until -e \"take.now\"; tcsetpgrp(fileno(\$t), \$ARGV[0]) or die' \$\$ &" Enter
job_start "\"$build/lqvamort\"" || exit 1
kill -CONT "$pid"
sleep 0.3
touch take.now
e2e_poll 5 is_stopped
e2e_check "the terminal taken after coming back: stopped" "$?" 0
e2e_poll 10 prompt_back
e2e_check "the terminal taken after coming back: the shell's Stopped line" "$?" 0
e2e_check "the terminal taken after coming back: normal screen, no mouse reporting" \
  "$(terminal)" "alt=0 mouse=0 keypad=0"
e2e_keys "clear; fg %?lqvamort" Enter
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_keys 5
sleep 0.3
e2e_check "the terminal taken after coming back: after fg, a typed 5 reaches the field" \
  "$(field)" "5"
e2e_keys Escape
e2e_poll 10 sh -c "! kill -0 $pid 2>/dev/null" || echo "Esc did not end the program" >&2
rm -f take.now

# Started in the background, the program stops at its first change of the
# terminal's modes, before it has drawn anything. Brought to the foreground
# after a resize, it works at the terminal's real size: the notice when the
# terminal is too small ...
bg_start() {
  e2e_keys "clear; \"$build/lqvamort\" &" Enter
  e2e_poll 10 sh -c "pgrep -t '${tty#/dev/}' -x lqvamort >/dev/null" || return 1
  pid=$(pgrep -t "${tty#/dev/}" -x lqvamort)
  e2e_poll 10 is_stopped
}
bg_start || echo "no stopped lqvamort in the background" >&2
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_keys "fg" Enter
e2e_wait_text "Please enlarge the terminal" || exit 1
e2e_check "started in the background, fg at 60 x 20: raw keys" "$(modes)" "-echo -icanon -ixon "
e2e_keys Escape
e2e_poll 10 sh -c "! kill -0 $pid 2>/dev/null" || echo "Esc at the notice did not end the program" >&2

# ... and the screen, whose Exit gives the real line count.
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
bg_start || echo "no stopped lqvamort in the background" >&2
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 30
e2e_keys "fg" Enter
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_check "started in the background, fg at 80 x 30: alternate screen, mouse, keypad" \
  "$(terminal)" "alt=1 mouse=1 keypad=1"
loan_to_menu || exit 1
gone() { ! kill -0 "$pid" 2>/dev/null; }
for _ in 1 2 3; do
  sleep 0.35  # a key in the bar's first 0.2 s is not taken
  e2e_keys E
  e2e_poll 3 gone && break
done
e2e_keys 'echo "bg-exit=$?"' Enter
e2e_wait_text "bg-exit=" || exit 1
e2e_check "started in the background, Exit at 80 x 30: the status is the line count" \
  "$(e2e_screen | grep -o 'bg-exit=[0-9]*' | tail -1)" "bg-exit=30"
e2e_finish

#!/usr/bin/env bash
# A calculator started by a parent that does not exec it (sh -c '...; echo'),
# under an interactive shell with job control. Ctrl-Z stops the parent at
# once, and the shell takes the terminal while the program is still leaving
# the screen; fg continues both while the program may still be stopping. Each
# round must end with the program stopped after Ctrl-Z (the shell's modes
# back) and running after fg (its modes, its screen, keys reaching the field),
# never stopped by SIGTTOU on the way, never stopped again after fg. Some
# rounds type a key just before the Ctrl-Z, which the terminal throws away as
# it sends the stop: the Ctrl-Z must still stop the program at once.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1

job_shell || exit 1
job_start "sh -c '\"$build/lqvamort\"; echo \"wrapped-exit=\$?\"'" || exit 1
state() { ps -o stat= -p "$pid" | cut -c1; }
is_stopped() { job_is_stopped; }
# Stopped, and for a while: a program stopped by SIGTTOU half way out would
# be continued by nobody, but one that is about to stop itself must be given
# the time to do it before the round is judged.
stays_stopped() { is_stopped && sleep 0.2 && is_stopped; }
field() { job_field; }
rounds=6
for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) -eq 0 ]; then
    # A key and the Ctrl-Z in one go: the terminal may throw the key away.
    e2e_tmux send-keys -t "$E2E_SESSION" 5 \; send-keys -t "$E2E_SESSION" C-z
  else
    e2e_keys C-z
  fi
  if ! e2e_poll 10 stays_stopped; then
    e2e_check "round $round: Ctrl-Z stops the program" "$(state)" T
    break
  fi
  # The shell's "Stopped" line is not waited for: the shell takes the
  # terminal as soon as the parent stops, and may write the line and its
  # prompt while the program still shows its alternate screen, which takes
  # them along as it goes.
  e2e_check "round $round: the shell has its modes" "$(job_shell_modes)" "echo icanon ixon "
  e2e_check "round $round: the normal screen" "$(e2e_pane '#{alternate_on}')" 0
  e2e_keys "clear; fg" Enter
  e2e_wait_text "Press Esc To Exit" || exit 1
  sleep 0.3
  ! is_stopped
  e2e_check "round $round: running after fg" "$?" 0
  e2e_check "round $round: raw keys after fg" "$(job_modes)" "-echo -icanon -ixon "
  e2e_check "round $round: alternate screen after fg" "$(e2e_pane '#{alternate_on}')" 1
done
# The screen takes keys again: a typed 7 ends up in the field (after
# whatever 5s the rounds left there).
e2e_keys 7
sleep 0.3
e2e_check "after the rounds: a typed 7 reaches the field" "$(field | sed 's/5//g')" "7"
e2e_keys Escape
# fg shows the job's command, which holds the text: wait for a number.
e2e_poll 20 sh -c "tmux -S '$E2E_SOCK' capture-pane -p -t '$E2E_SESSION' | grep -qE 'wrapped-exit=[0-9]'"
e2e_check "Esc: status through the wrapper" \
  "$(e2e_screen | grep -o 'wrapped-exit=[0-9]*' | tail -1)" "wrapped-exit=0"
e2e_finish

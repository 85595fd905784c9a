#!/usr/bin/env bash
# Started by a parent that blocked SIGWINCH and SIGCONT in its signal mask
# and exec'd it: the program lets them in all the same. A resize shows the
# notice and the real size counts at Exit; after SIGSTOP and fg it takes the
# terminal back from the shell.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1

# perl's POSIX knows no SIGWINCH by name: the numbers come from the shell.
block="sigprocmask(SIG_BLOCK, POSIX::SigSet->new($(kill -l WINCH), $(kill -l CONT))) or die; exec @ARGV or die"
blocked=(perl -MPOSIX -e "$block")

e2e_start "${blocked[@]}" "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
loan_to_menu || exit 1
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait_text "Please enlarge the terminal" || exit 1
e2e_tmux resize-window -t "$E2E_SESSION" -x 100 -y 30
e2e_wait_text "Change Schedule" || exit 1
status=$(e2e_click_until_exit 24 75) || status=none
e2e_check "SIGWINCH blocked by the parent: Exit at 100 x 30" "$status" 30

# SIGSTOP, then fg from an interactive shell: the program's modes again.
job_shell || exit 1
job_start "perl -MPOSIX -e '$block' \"$build/lqvamort\"" || exit 1
kill -STOP "$pid"
e2e_poll 10 job_stopped_line
e2e_keys "clear; fg" Enter
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_poll 5 sh -c "[ \"\$(stty -F '$tty' -a | grep -oE -- '-icanon')\" = -icanon ]"
e2e_check "SIGCONT blocked by the parent: the program's modes after fg" "$(job_modes)" "-echo -icanon -ixon "
e2e_keys Escape
e2e_poll 10 sh -c "! kill -0 $pid 2>/dev/null"
e2e_check "SIGCONT blocked by the parent: Esc ends the run" "$?" 0
e2e_finish

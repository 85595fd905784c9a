#!/usr/bin/env bash
# VELCORIN.DAT as a second name (a hard link) of another file: emptying it
# would empty that file. At start the calculator refuses it: status -1 (255),
# one line on stderr naming VELCORIN.DAT and why, nothing on disk changed.
# Put in place of the scratch file while the menu waits, it is refused when
# Change opens the file again: the other file keeps its text, and the first
# record the computation writes ends the run with the file named.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init
mkdir "$E2E_DIR/run" "$E2E_DIR/other"
cd "$E2E_DIR/run" || exit 1
notes=$E2E_DIR/other/notes.txt

# start: the loan calculator in run/, stderr into ../err.txt.
start() {
  rm -f "$E2E_DIR/err.txt"
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR/run" \
    sh -c 'exec env -u LINES -u COLUMNS TERM=tmux-256color "$0" 2>../err.txt' "$build/lqvamort"
}

printf 'my notes\n' >"$notes"
ln "$notes" VELCORIN.DAT
start
status=$(e2e_wait_exit 10) || status=timeout
e2e_check "at start: exit status" "$status" 255
e2e_check "at start: the one line on stderr" "$(cat "$E2E_DIR/err.txt")" \
  "lqvamort: cannot open \"VELCORIN.DAT\" in this directory: it has more than one link (a hard link), not a file of its own"
e2e_check "at start: the other file is untouched" "$(cat "$notes")" "my notes"
e2e_check "at start: both names are left" "$(stat -c %h VELCORIN.DAT)" 2
e2e_check "at start: nothing else made" "$(ls)" VELCORIN.DAT
rm VELCORIN.DAT

start
e2e_wait_text "Press Esc To Exit" || exit 1
loan_to_menu || exit 1
rm VELCORIN.DAT
ln "$notes" VELCORIN.DAT
sleep 0.35  # the click reader throws away what comes in the first 0.20 s
e2e_type c
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_check "during the run: the other file is untouched by Change" "$(cat "$notes")" "my notes"
e2e_keys Enter
status=$(e2e_wait_exit 10) || status=timeout
e2e_check "during the run: exit status" "$status" 255
e2e_check "during the run: the one line on stderr" "$(cat "$E2E_DIR/err.txt")" \
  "lqvamort: VELCORIN.DAT: file status 48: it has more than one link (a hard link), not a file of its own"
e2e_check "during the run: the other file is untouched at the end" "$(cat "$notes")" "my notes"
e2e_check "during the run: alternate screen off" "$(e2e_pane '#{alternate_on}')" 0
e2e_finish

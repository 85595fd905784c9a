#!/usr/bin/env bash
# The directory made read-only while a calculator runs: Exit cannot remove
# VELCORIN.DAT. The run says so in one line on stderr, naming the file and
# the reason, on the normal screen after the terminal is given back (stderr
# is the terminal here), and ends with the status Exit gives.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init
mkdir "$E2E_DIR/run"

# A directory without write permission stops only an unprivileged user: as
# root the calculator runs as nobody, in a directory of its own.
as=()
if [ "$(id -u)" = 0 ]; then
  if ! command -v setpriv >/dev/null; then
    echo "skipped: a read-only directory does not stop root and setpriv is missing"
    exit 0
  fi
  chmod 755 "$E2E_DIR"
  chown 65534:65534 "$E2E_DIR/run"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR/run" \
  env -u LINES -u COLUMNS TERM=tmux-256color "${as[@]}" "$build/lqvamort"
e2e_wait_text "Press Esc To Exit" || exit 1
e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 18; e2e_keys Enter
e2e_wait_text "Change Schedule" || exit 1
chmod 555 "$E2E_DIR/run"
status=$(e2e_click_until_exit 24 75) || status=timeout
e2e_check "exit status" "$status" 25
e2e_check "alternate screen off" "$(e2e_pane '#{alternate_on}')" 0
e2e_check "the one line on the screen left behind" \
  "$(e2e_screen | sed 's/ *$//' | grep -v '^$')" \
  'lqvamort: cannot remove "VELCORIN.DAT": Permission denied'
[ -s "$E2E_DIR/run/VELCORIN.DAT" ]
e2e_check "VELCORIN.DAT stays, with its records" "$?" 0
chmod 755 "$E2E_DIR/run"
e2e_finish

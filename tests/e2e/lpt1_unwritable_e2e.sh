#!/usr/bin/env bash
# A printer that cannot be written (a directory named LPT1, or a read-only
# file): the print run ends the program with status -1 (255) and one error
# line naming LPT1; the terminal is given back, the scratch file stays on
# disk and a read-only printout is left as it was.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init

# print_fails NAME PROGRAM DIR COMMAND...: starts COMMAND in DIR (stderr to
# DIR/stderr.txt), computes a small case, clicks Print and checks the end.
print_fails() {
  local name=$1 prog=$2 dir=$3
  shift 3
  rm -f "$dir/VELCORIN.DAT" "$dir/stderr.txt"
  e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$dir" \
    sh -c 'exec env -u LINES -u COLUMNS TERM=tmux-256color "$@" 2>stderr.txt' sh "$@"
  e2e_wait_text "Press Esc To Exit" || { e2e_check "$name: starts" no yes; return; }
  case $prog in
    lqvamort) e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 12; e2e_keys Enter ;;
    lqvtax) e2e_keys Tab; e2e_type 1000; e2e_keys Tab Tab; e2e_type 5; e2e_keys Tab; e2e_type 15
      e2e_keys Tab; e2e_type 3; e2e_keys Enter ;;
    *) e2e_keys Tab; e2e_type 1000; e2e_keys Tab Tab; e2e_type 5; e2e_keys Tab; e2e_type 3; e2e_keys Enter ;;
  esac
  e2e_wait_text "Change" || { e2e_check "$name: computes" no yes; return; }
  local status
  status=$(e2e_click_until_exit 24 5) || { e2e_check "$name: the print click ends the run" no yes; return; }
  e2e_check "$name: exit status" "$status" 255
  e2e_check "$name: one stderr line" "$(wc -l <"$dir/stderr.txt")" 1
  grep -q LPT1 "$dir/stderr.txt"
  e2e_check "$name: the error names LPT1" "$?" 0
  e2e_check "$name: alternate screen off" "$(e2e_pane '#{alternate_on}')" 0
  e2e_mouse_off
  e2e_check "$name: mouse reporting off" "$?" 0
  [ -f "$dir/VELCORIN.DAT" ]
  e2e_check "$name: VELCORIN.DAT left" "$?" 0
}

mkdir "$E2E_DIR/LPT1"
print_fails "LPT1 a directory" lqvamort "$E2E_DIR" "$build/lqvamort"
print_fails "LPT1 a directory (lqvnotax)" lqvnotax "$E2E_DIR" "$build/lqvnotax"
rmdir "$E2E_DIR/LPT1"

# A read-only printout stops only an unprivileged user.
ro="$E2E_DIR/ro"
mkdir "$ro"
printf 'earlier printout\r\n' >"$ro/LPT1"
chmod 444 "$ro/LPT1"
if [ "$(id -u)" != 0 ]; then
  print_fails "LPT1 read-only" lqvtax "$ro" "$build/lqvtax"
elif command -v setpriv >/dev/null; then
  chmod 755 "$E2E_DIR"
  chmod 777 "$ro"
  print_fails "LPT1 read-only (as nobody)" lqvtax "$ro" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$build/lqvtax"
  chmod 700 "$E2E_DIR"
else
  echo "skipped: a read-only file does not stop root and setpriv is missing"
fi
e2e_check "LPT1 read-only: the printout is untouched" "$(cat "$ro/LPT1")" "$(printf 'earlier printout\r')"
e2e_finish

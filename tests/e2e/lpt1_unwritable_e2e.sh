#!/usr/bin/env bash
# A printer that cannot be written (a directory named LPT1): the print run
# ends the program with status -1 (255) and one error line naming LPT1; the
# terminal is given back and the scratch file stays on disk.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init

for prog in lqvamort lqvnotax; do
  rm -rf "$E2E_DIR/LPT1" "$E2E_DIR/VELCORIN.DAT" "$E2E_DIR/stderr.txt"
  mkdir "$E2E_DIR/LPT1"
  e2e_start sh -c 'exec "$0" 2>stderr.txt' "$build/$prog"
  e2e_wait_text "Press Esc To Exit" || exit 1
  if [ "$prog" = lqvamort ]; then
    e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 12; e2e_keys Enter
  else
    e2e_keys Tab; e2e_type 1000; e2e_keys Tab Tab; e2e_type 5; e2e_keys Tab; e2e_type 3; e2e_keys Enter
  fi
  e2e_wait_text "Change" || exit 1
  sleep 0.35
  e2e_click 24 5
  status=$(e2e_wait_exit 10)
  e2e_check "$prog: exit status" "$status" 255
  e2e_check "$prog: one stderr line" "$(wc -l <"$E2E_DIR/stderr.txt")" 1
  grep -q LPT1 "$E2E_DIR/stderr.txt"
  e2e_check "$prog: the error names LPT1" "$?" 0
  e2e_check "$prog: alternate screen off" "$(e2e_pane '#{alternate_on}')" 0
  e2e_mouse_off
  e2e_check "$prog: mouse reporting off" "$?" 0
  [ -f "$E2E_DIR/VELCORIN.DAT" ]
  e2e_check "$prog: VELCORIN.DAT left" "$?" 0
done
e2e_finish

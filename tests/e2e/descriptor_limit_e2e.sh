#!/usr/bin/env bash
# Started under a limit on open descriptors (ulimit -n): at every limit the
# program either runs fully (a computation, a printout, Exit) or refuses to
# start with status 255 and one line naming the reason. It never refuses at
# a higher limit than one it ran at: nothing it waits with needs a
# descriptor. (At 3, the system cannot even load it.)
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
. "$here/terminal_lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1
# The sanitizers need descriptors of their own.
if grep -q '^VELCORIN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "skipped under the sanitizers"
  e2e_finish
fi

ran_at=""
for limit in 4 5 6 7 8; do
  rm -f err.txt LPT1 VELCORIN.DAT
  e2e_start bash -c 'exec 2>err.txt; ulimit -n "$1"; exec "$2/lqvamort"' bash "$limit" "$build"
  started() { e2e_on_screen "Press Esc To Exit" || [ "$(e2e_pane '#{pane_dead}')" = 1 ]; }
  e2e_poll 10 started
  if [ "$(e2e_pane '#{pane_dead}')" = 1 ]; then
    status=$(e2e_wait_exit 5) || status=none
    e2e_check "ulimit -n $limit: refused with status 255" "$status" 255
    e2e_check "ulimit -n $limit: one line with the reason" \
      "$(wc -l <err.txt) $(grep -c 'Too many open files' err.txt)" "1 1"
    [ -z "$ran_at" ]
    e2e_check "ulimit -n $limit: refused although it ran at $ran_at" "$?" 0
    continue
  fi
  [ -n "$ran_at" ] || ran_at=$limit
  loan_to_menu || exit 1
  e2e_click_until_file 24 4 LPT1 || exit 1
  e2e_poll 10 grep -q "Amortization" LPT1
  e2e_check "ulimit -n $limit: printed" "$?" 0
  status=$(e2e_click_until_exit 24 75) || status=none
  e2e_check "ulimit -n $limit: Exit" "$status" 25
  e2e_check "ulimit -n $limit: nothing on stderr" "$(cat err.txt)" ""
done
[ -n "$ran_at" ]
e2e_check "it ran at some limit up to 8" "$?" 0
echo "runs from ulimit -n $ran_at on"
e2e_finish

#!/usr/bin/env bash
# A terminal the programs cannot drive (TERM unset, unknown, or one that
# cannot move the cursor) is refused before anything is made: status 2, one
# line on stderr that names TERM and says what is needed, no VELCORIN.DAT.
# So is a run whose standard output is not a terminal.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
ulimit -c 0  # a failing start could abort and leave a core
e2e_init
cd "$E2E_DIR" || exit 1

needed="this program needs a terminal that can move the cursor"

# refused NAME LINE PROGRAM ENV-ARGS...: runs PROGRAM under env with
# ENV-ARGS (stderr into err.txt) and checks that it refuses with LINE.
refused() {
  local name=$1 line=$2 prog=$3 status
  shift 3
  rm -f err.txt
  e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    sh -c 'exec env -u LINES -u COLUMNS "$@" 2>err.txt' sh "$@" "$build/$prog"
  status=$(e2e_wait_exit 10) || status=timeout
  e2e_check "$name: exit status" "$status" 2
  e2e_check "$name: the one line on stderr" "$(cat err.txt)" "$line"
  [ ! -e VELCORIN.DAT ]
  e2e_check "$name: no VELCORIN.DAT" "$?" 0
  rm -f VELCORIN.DAT
}

refused "TERM unset" "lqvamort: TERM is not set; $needed" lqvamort -u TERM
refused "TERM unknown" "lqvtax: TERM=nosuchterm is not a terminal type known here; $needed" \
  lqvtax TERM=nosuchterm
refused "TERM=dumb" "lqvnotax: TERM=dumb cannot move the cursor; $needed" lqvnotax TERM=dumb
# Standard output into a pipe or a file: the same refusal, before the
# terminal is touched (nothing written to the output, no VELCORIN.DAT).
not_a_terminal="standard output is not a terminal; this program draws its screens on a terminal"
redirected() {
  local name=$1 line=$2 cmd=$3 status
  rm -f err.txt out.txt
  e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    bash -c "$cmd" bash "$build"
  status=$(e2e_wait_exit 10) || status=timeout
  e2e_check "$name: exit status" "$status" 2
  e2e_check "$name: the one line on stderr" "$(cat err.txt)" "$line"
  e2e_check "$name: nothing written to the output" "$(wc -c <out.txt)" 0
  [ ! -e VELCORIN.DAT ]
  e2e_check "$name: no VELCORIN.DAT" "$?" 0
  rm -f VELCORIN.DAT
}
redirected "output into a file" "lqvamort: $not_a_terminal" \
  'env -u LINES -u COLUMNS "$1/lqvamort" >out.txt 2>err.txt'
redirected "output into a pipe" "lqvtax: $not_a_terminal" \
  'env -u LINES -u COLUMNS "$1/lqvtax" 2>err.txt | cat >out.txt; exit "${PIPESTATUS[0]}"'
# A terminal found fit, but no descriptor left for the program's watch on
# Ctrl-Z (nor for curses to read the terminal's description): the cause is
# named, the scratch file made for the run is gone. Not under
# the sanitizers: their checks need descriptors of their own and report
# objects they cannot look at as broken.
if grep -q '^VELCORIN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "skipped under the sanitizers: no descriptors left"
  e2e_finish
fi
rm -f err.txt
e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
  bash -c 'exec 2>err.txt; ulimit -n 4; exec env -u LINES -u COLUMNS "$1/lqvamort"' bash "$build"
status=$(e2e_wait_exit 10) || status=timeout
e2e_check "no descriptors left: exit status" "$status" 255
e2e_check "no descriptors left: the one line on stderr" "$(cat err.txt)" \
  "lqvamort: cannot watch for Ctrl-Z: Too many open files"
[ ! -e VELCORIN.DAT ]
e2e_check "no descriptors left: no VELCORIN.DAT" "$?" 0
e2e_finish

#!/usr/bin/env bash
# A terminal the programs cannot drive (TERM unset, unknown, or one that
# cannot move the cursor) is refused before anything is made: status 2, one
# line on stderr that names TERM and says what is needed, no VELCORIN.DAT.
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
e2e_finish

#!/usr/bin/env bash
# Something other than a regular file of its own named VELCORIN.DAT (a link
# to another file, a link to nothing, a FIFO, another user's file) is refused
# at start: status -1 (255), one line on stderr naming VELCORIN.DAT and what
# it is, and neither the name nor what it leads to is touched. The FIFO must
# not make the start wait.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
e2e_init
cd "$E2E_DIR" || exit 1

# refused NAME REASON: starts the loan calculator (stderr into err.txt) and
# checks that it refuses VELCORIN.DAT for REASON.
refused() {
  local name=$1 reason=$2 status
  rm -f err.txt
  e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
  e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$E2E_DIR" \
    sh -c 'exec env -u LINES -u COLUMNS TERM=tmux-256color "$0" 2>err.txt' "$build/lqvamort"
  status=$(e2e_wait_exit 10) || status=timeout
  e2e_check "$name: exit status" "$status" 255
  e2e_check "$name: the one line on stderr" "$(cat err.txt)" \
    "lqvamort: cannot open \"VELCORIN.DAT\" in this directory: $reason"
}

printf 'someone else'"'"'s data\n' >precious
ln -s precious VELCORIN.DAT
refused "a link to another file" "it is a symbolic link, not a regular file"
e2e_check "a link to another file: the link is left" "$(readlink VELCORIN.DAT)" precious
e2e_check "a link to another file: the file is untouched" "$(cat precious)" "someone else's data"
rm VELCORIN.DAT

ln -s made VELCORIN.DAT
refused "a link to nothing" "it is a symbolic link, not a regular file"
e2e_check "a link to nothing: the link is left" "$(readlink VELCORIN.DAT)" made
[ ! -e made ]
e2e_check "a link to nothing: its target is not created" "$?" 0
rm VELCORIN.DAT

mkfifo VELCORIN.DAT
refused "a FIFO" "it is a FIFO, not a regular file"
[ -p VELCORIN.DAT ]
e2e_check "a FIFO: it is left" "$?" 0
rm VELCORIN.DAT

# Only root can give a file to another user (nobody, 65534).
if [ "$(id -u)" = 0 ]; then
  printf 'nobody'"'"'s records\n' >VELCORIN.DAT
  chown 65534:65534 VELCORIN.DAT
  refused "another user's file" "it belongs to another user, not a file of its own"
  e2e_check "another user's file: it is untouched" "$(cat VELCORIN.DAT)" "nobody's records"
  e2e_check "another user's file: it stays theirs" "$(stat -c %u VELCORIN.DAT)" 65534
  rm VELCORIN.DAT
else
  echo "another user's file: skipped, only root can give a file away"
fi
e2e_finish

#!/usr/bin/env bash
# Measures, in a real session in tmux (80 x 25), what a timer in a
# pseudo-terminal does not see: the CPU time of one click and of idle waiting
# at the menu, and the peak memory of a session. Start-up and Enter-to-menu
# times are measured by pty_timer (see the README).
#
#   tools/measure.sh [BUILD-DIR]      (default build-rel)
#
# Needs tmux and GNU time (/usr/bin/time, Debian package "time").
set -euo pipefail
missing=""
[ -x /usr/bin/time ] || missing="$missing time"
command -v tmux >/dev/null || missing="$missing tmux"
if [ -n "$missing" ]; then
  echo "tools/measure.sh needs:$missing (apt-get install$missing)" >&2
  exit 1
fi
build="$(cd "${1:-build-rel}" && pwd)"
for p in lqvamort lqvtax; do
  [ -x "$build/$p" ] || { echo "no $build/$p: build it first" >&2; exit 1; }
done
dir="$(mktemp -d)"
servers=0
sock=""
cleanup() {
  local s
  for s in "$dir"/tmux*.sock; do [ -S "$s" ] && tmux -S "$s" kill-server 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT

t() { tmux -S "$sock" "$@"; }
screen() { t capture-pane -p -t m; }
# wait_for TEXT: until TEXT is on the screen; stops the script after 20 s.
wait_for() {
  local i
  for ((i = 0; i < 2000; i++)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.01
  done
  echo "measure: \"$1\" never showed; the screen was:" >&2
  screen >&2
  exit 1
}
cpu() { awk '{print $14+$15}' /proc/"$pid"/stat; } # clock ticks (1/100 s)
x10() { printf '\033[M%b%b%b' "\\$(printf %03o "$1")" "\\$(printf %03o $((32 + $3)))" "\\$(printf %03o $((32 + $2)))"; }
click() {
  t send-keys -t m -l "$(x10 32 "$1" "$2")"
  sleep 0.03
  t send-keys -t m -l "$(x10 35 "$1" "$2")"
}
# start PROGRAM: a new tmux server (on a socket of its own: a server that is
# shutting down must not be reached) running the program under GNU time.
start() {
  servers=$((servers + 1))
  sock="$dir/tmux$servers.sock"
  cd "$dir"
  rm -f VELCORIN.DAT LPT1 time.txt
  env -u LINES -u COLUMNS tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 -s m \
    "TERM=tmux-256color exec /usr/bin/time -v -o $dir/time.txt $build/$1"
  wait_for "Press Esc To Exit"
  pid=$(ps -o pid= --ppid "$(t display-message -p -t m '#{pane_pid}')" | tr -d ' ')
}
# finish PROGRAM: Exit, then the peak memory that GNU time wrote.
finish() {
  local i
  sleep 0.4
  click 24 75
  for ((i = 0; i < 2000; i++)); do
    [ -s "$dir/time.txt" ] && break
    sleep 0.01
  done
  echo "$1: peak memory (maximum resident set): $(awk '/Maximum resident/ {print $NF}' "$dir/time.txt") kB"
  t kill-server 2>/dev/null || true
}

start lqvamort
t send-keys -t m 10000000 Tab 100004.83 Tab 12 Tab Tab Enter
wait_for " Exit "
sleep 0.5
c0=$(cpu)
sleep 60
c1=$(cpu)
echo "lqvamort: CPU while idle at the menu: $((c1 - c0)) ticks of 1/100 s in 60 s"
c0=$(cpu)
click 3 5
wait_for "Thank You For Your Interest"
c1=$(cpu)
echo "lqvamort: CPU of one click (flushes, press, release, double-click window): $((c1 - c0)) ticks of 1/100 s"
t send-keys -t m Enter
wait_for " Exit "
finish lqvamort

start lqvtax
t send-keys -t m -l D
t send-keys -t m Tab 1000 Tab 1000 Tab 5 Tab 28 Tab 99 Tab Enter
wait_for " Exit "
finish lqvtax

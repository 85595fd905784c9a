#!/usr/bin/env bash
# Measures a real session of each calculator in tmux (80 x 25): time to the
# first screen, Enter to menu for the heaviest inputs, CPU time of one click
# and of idle waiting at the menu, and peak memory. Usage: tools/measure.sh [build-dir]
set -euo pipefail
build="$(cd "${1:-build-rel}" && pwd)"
dir="$(mktemp -d)"; sock="$dir/tmux.sock"
trap 'tmux -S "$sock" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
now() { date +%s.%N; }
screen() { tmux -S "$sock" capture-pane -p -t m; }
wait_for() { local t0; t0=$(now); until screen | grep -qF -- "$1"; do sleep 0.005; done; echo "$(now) - $t0" | bc; }
cpu() { awk '{print $14+$15}' /proc/"$pid"/stat; }  # clock ticks (1/100 s)
x10() { printf '\033[M%b%b%b' "\\$(printf %03o "$1")" "\\$(printf %03o $((32+$3)))" "\\$(printf %03o $((32+$2)))"; }
click() { tmux -S "$sock" send-keys -t m -l "$(x10 32 "$1" "$2")"; sleep 0.03; tmux -S "$sock" send-keys -t m -l "$(x10 35 "$1" "$2")"; }
start() {
  cd "$dir"; rm -f VELCORIN.DAT LPT1
  local t0; t0=$(now)
  env -u LINES -u COLUMNS tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 -s m \
    "TERM=tmux-256color /usr/bin/time -v -o $dir/time.txt $build/$1"
  until screen | grep -qF "Press Esc To Exit"; do sleep 0.002; done
  echo "$1: start to input screen drawn: $(echo "$(now) - $t0" | bc) s"
  pid=$(pgrep -n -f "$build/$1$")
}
finish() {
  sleep 0.4; click 24 75
  while pgrep -f "$build/$1$" >/dev/null; do sleep 0.05; done
  echo "$1: peak memory (maximum resident set): $(grep 'Maximum resident' "$dir/time.txt" | awk '{print $NF}') kB"
  tmux -S "$sock" kill-server 2>/dev/null || true
}

start lqvamort
tmux -S "$sock" send-keys -t m 10000000 Tab 100004.83 Tab 12 Tab Tab
t0=$(now); tmux -S "$sock" send-keys -t m Enter
until screen | grep -qF " Exit "; do sleep 0.002; done
echo "lqvamort: Enter to menu, count search to 999 payments: $(echo "$(now) - $t0" | bc) s"
sleep 0.5; c0=$(cpu); sleep 60; c1=$(cpu)
echo "lqvamort: CPU while idle at the menu: $((c1 - c0)) ticks of 1/100 s in 60 s"
c0=$(cpu); click 3 5; wait_for "Thank You For Your Interest" >/dev/null; c1=$(cpu)
echo "lqvamort: CPU of one click (flushes, press, release, double-click window): $((c1 - c0)) ticks of 1/100 s"
tmux -S "$sock" send-keys -t m Enter; wait_for " Exit " >/dev/null
finish lqvamort

start lqvtax
tmux -S "$sock" send-keys -t m -l D; tmux -S "$sock" send-keys -t m Tab 1000 Tab 1000 Tab 5 Tab 28 Tab 99 Tab
t0=$(now); tmux -S "$sock" send-keys -t m Enter
until screen | grep -qF " Exit "; do sleep 0.002; done
echo "lqvtax: Enter to menu, 99 years compounded daily: $(echo "$(now) - $t0" | bc) s"
finish lqvtax

# Helpers for driving the built programs in a real terminal (tmux).
# Source this file from an *_e2e.sh script:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_init                       # temp dir, own tmux socket, cleanup on exit
#   e2e_start PROGRAM ARGS...      # 80 x 25, TERM=tmux-256color, in $E2E_DIR
#   e2e_wait_text "Amount :"       # wait for the first screen before typing
#   e2e_type "2500"; e2e_keys Tab Enter
#   e2e_click 24 74                # X10 press then release, 1-based
#   e2e_screen; e2e_row 10; e2e_cell_style 10 43
#   status=$(e2e_wait_exit)
#
# Each script works in its own temporary directory, and each terminal it
# starts (e2e_start, or any `e2e_tmux new-session`) gets a tmux server of its
# own on a fresh socket there; cleanup kills only those servers and removes
# the directory.

set -u

E2E_DIR=""
E2E_SOCK=""
E2E_SERVERS=0
E2E_WATCHER=""
E2E_FAILS=0
E2E_SESSION=e2e
E2E_LANG=${E2E_LANG:-C.UTF-8}

# e2e_tmux ARGS...: a tmux command on the current server. A new-session
# first moves to a new server on a fresh socket (e2e_new_server): a server
# whose last session has just ended shuts down on its own time, and a client
# that reaches it in that moment fails with "server exited unexpectedly". A
# second terminal beside a running one is a new-window of its session.
e2e_tmux() {
  [ "${1:-}" = new-session ] && e2e_new_server
  # -u: the captured screen comes back as UTF-8 whatever our own locale.
  tmux -u -S "$E2E_SOCK" -f "$E2E_DIR/tmux.conf" "$@"
}

# e2e_new_server: ends the current server (its programs get the hang-up a
# closed terminal sends) and makes the next tmux command start a new one on a
# socket that no server has used.
e2e_new_server() {
  [ -n "$E2E_SOCK" ] && tmux -S "$E2E_SOCK" kill-server >/dev/null 2>&1
  E2E_SERVERS=$((E2E_SERVERS + 1))
  E2E_SOCK=$E2E_DIR/tmux$E2E_SERVERS.sock
}

e2e_cleanup() {
  local sock
  [ -n "$E2E_WATCHER" ] && kill "$E2E_WATCHER" 2>/dev/null
  if [ -n "$E2E_DIR" ] && [ -d "$E2E_DIR" ]; then
    for sock in "$E2E_DIR"/tmux*.sock; do
      [ -S "$sock" ] && tmux -S "$sock" kill-server >/dev/null 2>&1
    done
    rm -rf "$E2E_DIR"
  fi
}

# e2e_watch: a test that runs past its time limit is killed outright (CTest
# sends SIGKILL) and its EXIT trap never runs. A watcher in a session of its
# own outlives it, then ends its tmux servers (and with them the programs)
# and removes its directory. The normal cleanup ends the watcher first.
e2e_watch() {
  setsid bash -c '
    while kill -0 "$1" 2>/dev/null; do sleep 1; done
    for sock in "$2"/tmux*.sock; do
      [ -S "$sock" ] && tmux -S "$sock" kill-server
    done
    rm -rf "$2"' e2e-watch "$$" "$E2E_DIR" </dev/null >/dev/null 2>&1 &
  E2E_WATCHER=$!
}

e2e_init() {
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/velcorin-e2e.XXXXXX")
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM HUP
  e2e_watch
  # The terminal's real size must count, not these.
  unset LINES COLUMNS
  cat >"$E2E_DIR/tmux.conf" <<'EOF'
set -g default-terminal "tmux-256color"
set -g status off
set -g remain-on-exit on
set -g remain-on-exit-format ""
set -g history-limit 0
EOF
}

# e2e_start [--lang LOCALE] [--size COLSxLINES] [--term TERM] PROGRAM ARGS...:
# a fresh terminal (a new tmux server) running the program directly (no
# shell in between), in $E2E_DIR.
e2e_start() {
  local lang=$E2E_LANG cols=80 lines=25 term=tmux-256color
  while :; do
    case "${1:-}" in
      --lang) lang=$2; shift 2 ;;
      --term) term=$2; shift 2 ;;
      --size) cols=${2%x*}; lines=${2#*x}; shift 2 ;;
      *) break ;;
    esac
  done
  e2e_tmux new-session -d -s "$E2E_SESSION" -x "$cols" -y "$lines" -c "$E2E_DIR" \
    env -u LINES -u COLUMNS TERM="$term" LANG="$lang" LC_ALL="$lang" "$@"
}

e2e_screen() { e2e_tmux capture-pane -p -N -t "$E2E_SESSION"; }

# e2e_row N: screen line N (1-based), all 80 columns.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# fails when SECONDS have passed without that.
e2e_poll() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

e2e_on_screen() { e2e_screen | grep -qF -- "$1"; }

# e2e_wait_text TEXT [SECONDS]: until TEXT is on the screen; fails on timeout.
e2e_wait_text() {
  e2e_poll "${2:-10}" e2e_on_screen "$1" && return 0
  echo "timed out waiting for: $1" >&2
  e2e_screen >&2
  return 1
}

# e2e_keys KEY...: tmux key names (Enter, Escape, Tab, BTab, F1, Left ...).
e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# e2e_type TEXT: the text typed as it stands. tmux takes a trailing ';' for a
# command separator, so it goes escaped.
e2e_type() {
  local text=$1
  case "$text" in
    *\;) text="${text%;}\\;" ;;
  esac
  e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$text"
}

e2e_byte() { printf "\\$(printf '%03o' "$1")"; }

# e2e_click ROW COL: button 1 pressed and released at the 1-based cell, as the
# X10 mouse reports ESC [ M b x y with each byte offset by 32.
e2e_click() {
  local row=$1 col=$2
  e2e_type "$(printf '\033[M')$(e2e_byte 32)$(e2e_byte $((32 + col)))$(e2e_byte $((32 + row)))"
  e2e_type "$(printf '\033[M')$(e2e_byte 35)$(e2e_byte $((32 + col)))$(e2e_byte $((32 + row)))"
}

# e2e_pane FORMAT [TARGET]: a tmux format of the pane (#{pane_pid},
# #{alternate_on} ...); TARGET is another window of the session.
e2e_pane() { e2e_tmux display-message -p -t "${2:-$E2E_SESSION}" "$1"; }

# e2e_wait_exit [SECONDS [TARGET]]: waits until the program has ended and
# prints its exit status (128 + the signal's number when a signal ended it);
# fails on timeout. The pane reads as dead as soon as the terminal closes,
# which can be before the server has reaped the child, so the status is
# waited for too.
e2e_wait_exit() {
  local limit=${1:-10} target=${2:-$E2E_SESSION} i=0 dead status signal
  while [ "$i" -lt $((limit * 10)) ]; do
    dead=$(e2e_pane '#{pane_dead}' "$target")
    status=$(e2e_pane '#{pane_dead_status}' "$target")
    signal=$(e2e_pane '#{pane_dead_signal}' "$target")
    if [ "$dead" = 1 ] && [ -n "$status" ]; then
      echo "$status"
      return 0
    fi
    if [ "$dead" = 1 ] && [ -n "$signal" ]; then
      echo $((128 + signal))
      return 0
    fi
    if [ "$dead" = 1 ] && [ "$i" -gt 5 ]; then
      # Dead without a status: a zombie waits to be reaped by the server.
      kill -CHLD "$(e2e_tmux display-message -p '#{pid}')" 2>/dev/null || true
    fi
    sleep 0.1
    i=$((i + 1))
  done
  echo "timed out waiting for the program to end" >&2
  return 1
}

# e2e_cell_style ROW COL: "fg=F bg=B bold=0|1" of the cell, colours as the
# terminal's numbers 0-7 (black red green yellow blue magenta cyan white) or
# d for the default. capture-pane -e writes a style only when it changes, so
# the lines before the cell are read too.
e2e_cell_style() {
  local want_row=$1 want_col=$2
  e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION" | LC_ALL=C awk -v R="$want_row" -v C="$want_col" '
    function apply(params,   n, p, i, v) {
      n = split(params, p, ";")
      if (n == 0) { fg = "d"; bg = "d"; bold = 0; return }
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (p[i] == "" || v == 0) { fg = "d"; bg = "d"; bold = 0 }
        else if (v == 1) bold = 1
        else if (v == 22) bold = 0
        else if (v >= 30 && v <= 37) fg = v - 30
        else if (v == 39) fg = "d"
        else if (v >= 40 && v <= 47) bg = v - 40
        else if (v == 49) bg = "d"
        else if (v >= 90 && v <= 97) fg = v - 90
        else if (v >= 100 && v <= 107) bg = v - 100
        else if ((v == 38 || v == 48) && p[i + 1] == 5) {
          if (v == 38) fg = p[i + 2]; else bg = p[i + 2]
          i += 2
        }
      }
    }
    BEGIN { fg = "d"; bg = "d"; bold = 0 }
    {
      line = $0; col = 0
      while (length(line) > 0) {
        if (substr(line, 1, 2) == "\033[") {
          end = index(line, "m")
          apply(substr(line, 3, end - 3))
          line = substr(line, end + 1)
          continue
        }
        c = substr(line, 1, 1)
        line = substr(line, 2)
        # Bytes, not characters (awk differ there): a UTF-8 continuation
        # byte belongs to the cell before it.
        if (c >= "\200" && c < "\300") continue
        col++
        if (NR == R && col == C) { printf "fg=%s bg=%s bold=%d\n", fg, bg, bold; exit }
      }
      if (NR == R) { print "no such cell"; exit }
    }'
}

# e2e_check NAME ACTUAL EXPECTED: reports and counts a mismatch.
e2e_check() {
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAIL: $1: got [$2], expected [$3]" >&2
    E2E_FAILS=$((E2E_FAILS + 1))
  fi
}

# e2e_finish: the script's exit status.
e2e_finish() {
  if [ "$E2E_FAILS" -ne 0 ]; then
    echo "$E2E_FAILS check(s) failed" >&2
    exit 1
  fi
  exit 0
}

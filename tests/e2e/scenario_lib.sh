# Helpers on top of lib.sh shared by the scenario runner and the fault
# scripts. Source lib.sh first.

# Variant of the terminal: sets E2E_VARIANT_LANG, E2E_VARIANT_SIZE and
# E2E_VARIANT_LINES for utf8 (80 x 25, double-line frame), ascii (LANG=C,
# '+ = |' frame) and short (UTF-8, 80 x 24: line 25 clipped).
e2e_variant() {
  case "$1" in
    utf8) E2E_VARIANT_LANG=C.UTF-8; E2E_VARIANT_LINES=25 ;;
    ascii) E2E_VARIANT_LANG=C; E2E_VARIANT_LINES=25 ;;
    short) E2E_VARIANT_LANG=C.UTF-8; E2E_VARIANT_LINES=24 ;;
    *) echo "unknown variant: $1" >&2; return 1 ;;
  esac
  E2E_VARIANT_SIZE=80x$E2E_VARIANT_LINES
}

# e2e_norm: the screen with the double-line frame written in the ASCII
# frame's characters, so one expected text serves both locales. Columns stay
# where they are (one character per cell either way).
e2e_norm() {
  sed -e 's/[╔╗╚╝╠╣╦╩╬]/+/g' -e 's/═/=/g' -e 's/║/|/g'
}

# e2e_content N: columns 2 to 79 of screen line N (inside the frame),
# normalised, trailing blanks removed.
e2e_content() {
  local line
  line=$(e2e_screen | e2e_norm | sed -n "${1}p")
  line=${line:1:78}
  printf '%s\n' "${line%"${line##*[! ]}"}"
}

e2e_off_screen() { ! e2e_on_screen "$1"; }

# e2e_wait_gone TEXT [SECONDS]: until TEXT is no longer on the screen.
e2e_wait_gone() {
  e2e_poll "${2:-10}" e2e_off_screen "$1" && return 0
  echo "timed out waiting for this to go: $1" >&2
  return 1
}

# e2e_click_until ROW COL TEXT: a click, repeated (at most three times) until
# TEXT shows: the click reader throws away what comes in the first moments of
# each wait, so a click can be lost and must be sent again.
e2e_click_until() {
  local row=$1 col=$2 text=$3 try
  for try in 1 2 3; do
    sleep 0.35
    e2e_click "$row" "$col"
    if e2e_wait_text "$text" 3 2>/dev/null; then return 0; fi
  done
  echo "click $row $col never brought: $text" >&2
  e2e_screen >&2
  return 1
}

# e2e_no_process PID: true when no process of that pid is left (a zombie
# counts as gone).
e2e_no_process() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
  case "$state" in Z*) return 0 ;; esac
  return 1
}

# e2e_mouse_off: true when the pane has no mouse reporting on.
e2e_mouse_off() {
  [ "$(e2e_pane '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')" = 0000 ]
}

# e2e_wait_file FILE [SECONDS]: waits until FILE exists and is not empty
# (written by the command in the pane), then prints it.
e2e_wait_file() {
  e2e_poll "${2:-10}" test -s "$1" && { cat "$1"; return 0; }
  echo "timed out waiting for the file $1" >&2
  return 1
}

# e2e_click_until_file ROW COL PATH: as e2e_click_until, until PATH exists
# (a print run: a click that was taken must not be sent twice).
e2e_click_until_file() {
  local row=$1 col=$2 path=$3 try
  for try in 1 2 3; do
    sleep 0.35
    e2e_click "$row" "$col"
    e2e_poll 3 test -e "$path" && return 0
  done
  echo "click $row $col never made $path" >&2
  return 1
}

e2e_pane_dead() { [ "$(e2e_pane '#{pane_dead}')" = 1 ]; }

# e2e_click_until_exit ROW COL: as e2e_click_until, until the program has
# ended (a click sent again to a program that is ending is not read); prints
# its exit status, fails when it never ends.
e2e_click_until_exit() {
  local row=$1 col=$2 try status
  for try in 1 2 3; do
    sleep 0.35
    e2e_click "$row" "$col"
    status=$(e2e_wait_exit 3 2>/dev/null) && { echo "$status"; return 0; }
  done
  echo "click $row $col never ended the program" >&2
  e2e_screen >&2
  return 1
}

# e2e_signal_key BUILD TERM KEY: sends KEY, a key the terminal turns into a
# signal for the program (C-c, C-\, C-z), so that no key is lost by chance.
# The terminal throws away the input the program has not read yet when such
# a key comes (as for any program: the keys typed ahead were meant for what
# the signal ends or stops). So KEY goes only once every key sent before it
# has been read, and after Ctrl-Z this waits until the program has taken the
# terminal again (it writes TERM's smcup then), since keys typed meanwhile
# would meet the shell's line editing. Fails when either takes over 10 s.
e2e_signal_key() {
  local build=$1 term=$2 key=$3 tty out smcup rc
  # A round trip to tmux first: by the time it answers, it has written what
  # it was sent before into the terminal.
  tty=$(e2e_pane '#{pane_tty}')
  if ! e2e_poll 10 e2e_tty_drained "$build" "$tty"; then
    echo "the program never read the keys sent before $key" >&2
    return 1
  fi
  if [ "$key" != C-z ]; then
    e2e_keys "$key"
    return
  fi
  smcup=$(tput -T "$term" smcup) && [ -n "$smcup" ] || {
    echo "$term has no smcup: cannot tell when the program is back after $key" >&2
    return 1
  }
  out=$E2E_DIR/signal-key.out
  : >"$out"
  e2e_tmux pipe-pane -t "$E2E_SESSION" "cat >>'$out'"
  e2e_keys "$key"
  e2e_poll 10 e2e_file_has "$out" "$smcup"
  rc=$?
  e2e_tmux pipe-pane -t "$E2E_SESSION"
  rm -f "$out"
  [ "$rc" = 0 ] || echo "the program never came back after $key" >&2
  return "$rc"
}

# e2e_tty_drained BUILD TTY: true when no byte typed into TTY waits unread.
e2e_tty_drained() { [ "$("$1/tests/e2e/tty_unread" "$2")" = 0 ]; }

# e2e_file_has FILE BYTES: true when FILE holds BYTES (escapes included).
e2e_file_has() { LC_ALL=C grep -qaF -- "$2" "$1"; }

# e2e_signal_cases BUILD SIGNAL: the loan calculator is sent SIGNAL at the
# input screen, at the menu and on a result page. It must die by that signal
# (its shell sees 128 + the signal's number), the terminal must come back
# sane (icanon and echo on, no mouse reporting, no alternate screen), no
# process may be left and the scratch file must be closed. A shell's status
# cannot tell a death by the signal from an exit with that number, so one
# more run, with the program alone in the terminal, asks tmux how it ended.
e2e_signal_cases() {
  local build=$1 sig=$2 place at pid out signo
  signo=$(kill -l "$sig")
  for place in input menu page alone; do
    at="$sig at $place"
    [ "$place" = alone ] && at="$sig at input, program alone"
    rm -f "$E2E_DIR/stty.txt" "$E2E_DIR/rc.txt"
    if [ "$place" = alone ]; then
      e2e_start "$build/lqvamort"
    else
      # A plain sh, not an interactive shell: bash would mend the terminal
      # itself after a job killed by a signal and hide a fault.
      e2e_start sh -c '"$0"; echo $? > rc.txt; stty -a > stty.tmp; mv stty.tmp stty.txt' "$build/lqvamort"
    fi
    e2e_wait_text "Press Esc To Exit" || return 1
    if [ "$place" = menu ] || [ "$place" = page ]; then
      e2e_type 5000; e2e_keys Tab Tab; e2e_type 9; e2e_keys Tab; e2e_type 18; e2e_keys Enter
      e2e_wait_text "Change Schedule" || return 1
    fi
    if [ "$place" = page ]; then
      e2e_click_until 24 20 "1st Year Of Amortization" || return 1
    fi
    pid=$(e2e_pane '#{pane_pid}')
    [ "$place" = alone ] || pid=$(ps -o pid= --ppid "$pid" | tr -d ' ')
    kill -s "$sig" "$pid"
    if [ "$place" = alone ]; then
      e2e_check "$at: status" "$(e2e_wait_exit 10)" $((128 + signo))
      e2e_check "$at: killed by the signal" "$(e2e_pane '#{pane_dead_signal}')" "$signo"
    else
      out=$(e2e_wait_file "$E2E_DIR/stty.txt" 10) || { e2e_check "$at: the run ends" no yes; continue; }
      e2e_check "$at: status" "$(cat "$E2E_DIR/rc.txt")" $((128 + signo))
      e2e_check "$at: icanon" "$(grep -cw -- '-icanon' <<<"$out")" 0
      e2e_check "$at: echo" "$(grep -cw -- '-echo' <<<"$out")" 0
    fi
    e2e_check "$at: alternate screen off" "$(e2e_pane '#{alternate_on}')" 0
    e2e_mouse_off
    e2e_check "$at: mouse reporting off" "$?" 0
    e2e_poll 2 e2e_no_process "$pid"
    e2e_check "$at: no process left" "$?" 0
    # The scratch file was open and locked; nothing may hold it now.
    flock -n "$E2E_DIR/VELCORIN.DAT" true
    e2e_check "$at: VELCORIN.DAT closed and unlocked" "$?" 0
  done
}

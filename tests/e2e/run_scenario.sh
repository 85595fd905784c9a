#!/usr/bin/env bash
# Runs one scenario file against a built program in a real terminal (tmux).
#
#   bash run_scenario.sh BUILD-DIR SCENARIO-FILE VARIANT
#
# VARIANT: utf8 (LANG=C.UTF-8, 80 x 25), ascii (LANG=C, 80 x 25) or short
# (LANG=C.UTF-8, 80 x 24, line 25 clipped).
#
# A scenario is one directive a line; blank lines and lines starting with #
# are skipped. Texts stand in double quotes (everything between the first and
# the last quote of the line, blanks kept).
#
#   term TERM                    the terminal type for the next program
#                                (tmux-256color unless given)
#   program NAME                 start BUILD-DIR/NAME in the run directory
#   wait "TEXT" [SECONDS]        until TEXT is on the screen
#   wait-gone "TEXT" [SECONDS]   until TEXT has left the screen
#   type "TEXT"                  the text as typed keys
#   key KEY...                   tmux key names: Tab BTab Enter Escape BSpace;
#                                a key that signals the program (C-c, C-\,
#                                C-z) waits until the keys before it have
#                                been read, and C-z until the program is
#                                back (see e2e_signal_key)
#   click ROW COL                a left click (after 0.35 s)
#   click ROW COL until "TEXT"   the click, repeated until TEXT shows
#   click ROW COL until-file NAME   the click, repeated until the file NAME
#                                exists in the run directory
#   click ROW COL until-exit     the click, repeated until the program ends
#   sleep SECONDS
#   expect-line N "TEXT"         columns 2-79 of line N, trailing blanks cut;
#                                box characters read as + = |
#   expect-text ROW COL "TEXT"   TEXT at that place of the (normalised) line
#   expect-style ROW COL "fg=F bg=B bold=0|1"
#   expect-frame                 the frame of this variant's character set
#   expect-exit N|lines          the program has ended with that status
#                                (lines: the terminal's line count); the
#                                terminal must be left with its alternate
#                                screen and mouse reporting off
#   expect-print GOLDEN          LPT1 equals tests/e2e/GOLDEN byte for byte
#   expect-file NAME / expect-no-file NAME   in the run directory
#   dump                         the screen on the log (for writing scenarios)
#   show ROW...                  those lines as expect-line directives, to be
#                                checked by eye and pasted into the scenario
#
# Lines beyond the terminal's height (line 25 in the short variant) cannot
# be seen: expectations on them are passed over.

set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
scenario=$2
variant=$3

. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_variant "$variant" || exit 2
e2e_init

fails=0
lineno=0
fail() {
  echo "FAIL: $(basename "$scenario"):$lineno: $*" >&2
  fails=$((fails + 1))
}
fatal() {
  echo "FATAL: $(basename "$scenario"):$lineno: $*" >&2
  e2e_screen >&2 2>/dev/null || true
  exit 1
}

# The quoted text of a directive's argument string.
quoted() {
  local s=$1
  case "$s" in *\"*\"*) ;; *) return 1 ;; esac
  s=${s#*\"}
  printf '%s' "${s%\"*}"
}

visible() { [ "$1" -le "$E2E_VARIANT_LINES" ]; }

# The normalised screen, one line an element, read once after whatever may
# have changed it and kept for the expectations that follow: each reading
# costs a tmux client and a filter, which a busy machine makes slow.
SCREEN=()
screen_fresh=0
read_screen() {
  if [ "$screen_fresh" = 0 ]; then
    mapfile -t SCREEN < <(e2e_screen | e2e_norm)
    screen_fresh=1
  fi
}

# Parts of the screen for the expectations, into GOT.
line_of() {
  read_screen
  GOT=${SCREEN[$1 - 1]:1:78}
  GOT=${GOT%"${GOT##*[! ]}"}
}
text_at() {
  read_screen
  GOT=${SCREEN[$1 - 1]:$2 - 1:$3}
}
style_at() { GOT=$(e2e_cell_style "$1" "$2"); }

# settles WANT PART ARGS...: whether PART of the screen is WANT. A frame is
# written in several pieces, and the text a wait looked for need not be the
# last of them: when the screen read last does not match, it is read again
# until it does or 5 s have passed.
settles() {
  local want=$1 i
  shift
  for ((i = 0; i < 50; i++)); do
    "$@"
    [ "$GOT" = "$want" ] && return 0
    sleep 0.1
    screen_fresh=0
  done
  return 1
}

frame_row() {
  local l=$1 m=$2 r=$3 i out
  out=$l
  for ((i = 0; i < 78; i++)); do out+=$m; done
  printf '%s%s' "$out" "$r"
}

check_frame() {
  local top bottom side
  if [ "$variant" = ascii ]; then
    top=$(frame_row + = +); bottom=$top; side='|'
  else
    top=$(frame_row ╔ ═ ╗); bottom=$(frame_row ╚ ═ ╝); side='║'
  fi
  local scr
  scr=$(e2e_screen)
  [ "$(sed -n 1p <<<"$scr")" = "$top" ] || fail "frame: top line is [$(sed -n 1p <<<"$scr")]"
  if visible 25; then
    [ "$(sed -n 25p <<<"$scr")" = "$bottom" ] || fail "frame: bottom line is [$(sed -n 25p <<<"$scr")]"
  fi
  local row line
  for row in 2 3 5 12 22; do
    line=$(sed -n "${row}p" <<<"$scr")
    [ "${line:0:1}" = "$side" ] && [ "${line:79:1}" = "$side" ] ||
      fail "frame: line $row is [$line]"
  done
}

exited=0
term=tmux-256color
while IFS= read -r raw || [ -n "$raw" ]; do
  lineno=$((lineno + 1))
  line=${raw#"${raw%%[! ]*}"}
  case "$line" in '' | \#*) continue ;; esac
  read -r cmd rest <<<"$line"
  case "$cmd" in expect-line | expect-text | expect-style | expect-frame | expect-file | expect-no-file | expect-print | show | dump) ;; *) screen_fresh=0 ;; esac
  case "$cmd" in
    program)
      [ -x "$build/$rest" ] || fatal "no program $build/$rest"
      e2e_start --lang "$E2E_VARIANT_LANG" --size "$E2E_VARIANT_SIZE" --term "$term" "$build/$rest"
      ;;
    wait | wait-gone)
      text=$(quoted "$rest") || fatal "wait needs a quoted text"
      limit=${rest##*\"}; limit=${limit// /}
      if [ "$cmd" = wait ]; then
        e2e_wait_text "$text" "${limit:-10}" || fatal "never showed: $text"
      else
        e2e_wait_gone "$text" "${limit:-10}" || fatal "never left: $text"
      fi
      ;;
    type)
      text=$(quoted "$rest") || fatal "type needs a quoted text"
      e2e_type "$text"
      ;;
    key)
      keys=()
      for k in $rest; do
        case "$k" in
          C-c | C-z | 'C-\')
            [ "${#keys[@]}" = 0 ] || e2e_keys "${keys[@]}"
            keys=()
            e2e_signal_key "$build" "$term" "$k" || fatal "$k could not be sent safely"
            ;;
          *) keys+=("$k") ;;
        esac
      done
      [ "${#keys[@]}" = 0 ] || e2e_keys "${keys[@]}"
      ;;
    click)
      read -r row col word _ <<<"$rest"
      if [ "${word:-}" = until ]; then
        e2e_click_until "$row" "$col" "$(quoted "$rest")" || fatal "click $row $col not taken"
      elif [ "${word:-}" = until-file ]; then
        read -r _ _ _ file _ <<<"$rest"
        e2e_click_until_file "$row" "$col" "$E2E_DIR/$file" || fatal "click $row $col not taken"
      elif [ "${word:-}" = until-exit ]; then
        e2e_click_until_exit "$row" "$col" >/dev/null || fatal "click $row $col not taken"
      else
        sleep 0.35
        e2e_click "$row" "$col"
      fi
      ;;
    sleep) sleep "$rest" ;;
    term) term=$rest ;;
    expect-line)
      read -r row _ <<<"$rest"
      want=$(quoted "$rest") || fatal "expect-line needs a quoted text"
      want=${want%"${want##*[! ]}"}
      visible "$row" || continue
      settles "$want" line_of "$row" || fail "line $row: got [$GOT], expected [$want]"
      ;;
    expect-text)
      read -r row col _ <<<"$rest"
      want=$(quoted "$rest") || fatal "expect-text needs a quoted text"
      visible "$row" || continue
      settles "$want" text_at "$row" "$col" "${#want}" ||
        fail "line $row column $col: got [$GOT], expected [$want]"
      ;;
    expect-style)
      read -r row col _ <<<"$rest"
      want=$(quoted "$rest") || fatal "expect-style needs a quoted text"
      visible "$row" || continue
      settles "$want" style_at "$row" "$col" || fail "style of $row,$col: got [$GOT], expected [$want]"
      ;;
    expect-frame) check_frame ;;
    expect-exit)
      want=$rest
      [ "$want" = lines ] && want=$E2E_VARIANT_LINES
      got=$(e2e_wait_exit 10) || fatal "the program did not end"
      exited=1
      [ "$got" = "$want" ] || fail "exit status $got, expected $want"
      [ "$(e2e_pane '#{alternate_on}')" = 0 ] || fail "the alternate screen was left on"
      e2e_mouse_off || fail "mouse reporting was left on"
      ;;
    expect-print)
      golden=$here/$rest
      if [ ! -f "$E2E_DIR/LPT1" ]; then
        fail "no LPT1 printed"
      elif ! cmp -s "$E2E_DIR/LPT1" "$golden"; then
        fail "LPT1 differs from $rest"
        diff <(cat -A "$golden") <(cat -A "$E2E_DIR/LPT1") | head -20 >&2
      fi
      ;;
    expect-file) [ -e "$E2E_DIR/$rest" ] || fail "no file $rest" ;;
    expect-no-file) [ ! -e "$E2E_DIR/$rest" ] || fail "file $rest left behind" ;;
    dump) e2e_screen ;;
    show)
      for row in $rest; do
        printf 'expect-line %s "%s"\n' "$row" "$(e2e_content "$row")"
      done
      ;;
    *) fatal "unknown directive: $cmd" ;;
  esac
done <"$scenario"

[ -n "${E2E_SAVE_PRINT:-}" ] && cp "$E2E_DIR/LPT1" "$E2E_SAVE_PRINT" 2>/dev/null
if [ "$exited" = 0 ]; then
  fail "the scenario never saw the program end (add expect-exit)"
fi
if [ "$fails" -ne 0 ]; then
  echo "$fails check(s) failed" >&2
  exit 1
fi
echo "ok: $(basename "$scenario") ($variant)"

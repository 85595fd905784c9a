#!/usr/bin/env bash
# The check that keeps curses inside src/platform: it passes this tree, and it
# fails a tree where another folder includes a curses or terminfo header.
set -u
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../tools/check_curses_confined.sh"
fail=0
bash "$check" || { echo "FAIL: this tree is reported"; fail=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
git -C "$tmp" init -q
mkdir -p "$tmp/src/platform" "$tmp/src/shell" "$tmp/tests"
printf '#include <curses.h>\n' >"$tmp/src/platform/ok.cpp"
printf 'int x;\n' >"$tmp/src/shell/shell.cpp"
git -C "$tmp" add -A
bash "$check" "$tmp" 2>/dev/null || { echo "FAIL: src/platform may include curses"; fail=1; }
for inc in '#include <curses.h>' '#  include "ncursesw/curses.h"' '#include <ncurses.h>' \
  '#include <term.h>' '#if __has_include(<ncursesw/term.h>)'; do
  printf '%s\nint y = COLS;\n' "$inc" >"$tmp/src/shell/shell.cpp"
  git -C "$tmp" add -A
  if out=$(bash "$check" "$tmp" 2>&1); then
    echo "FAIL: not caught: $inc"
    fail=1
  elif ! grep -qF "src/shell/shell.cpp:1:" <<<"$out"; then
    echo "FAIL: the offending line is not named for: $inc"
    fail=1
  fi
done
printf '#include <termios.h>\n#include "platform/terminal_input.hpp"\n' >"$tmp/tests/t.cpp"
printf 'int x;\n' >"$tmp/src/shell/shell.cpp"
git -C "$tmp" add -A
bash "$check" "$tmp" 2>/dev/null || { echo "FAIL: termios.h or a header of ours is not curses"; fail=1; }
exit $fail

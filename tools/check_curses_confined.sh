#!/usr/bin/env bash
# Curses belongs to the platform layer alone: src/platform is the one place
# that may include the curses or terminfo headers. Anywhere else they would
# bring curses' macros (move, clear, COLS ...) and a second owner of the
# terminal into code that must only talk to the Console interface.
#
# Usage: check_curses_confined.sh [ROOT]   (ROOT: a git work tree, default
# this one). Lists every offending include and exits 1 when there is one.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
# Any spelling of the headers: <curses.h>, <ncurses.h>, <cursesw.h>,
# <term.h>, <termcap.h>, "..." or <...>, with or without an ncurses/ or
# ncursesw/ folder, and __has_include tests of them.
pattern='(#[[:space:]]*include|__has_include)[[:space:]]*\(?[[:space:]]*[<"]([^>"]*/)?(n?cursesw?|term|termcap)\.h[>"]'
found=$(cd "$root" && git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.h' '*.cc' '*.hh' \
  | grep -zv '^src/platform/' \
  | xargs -0 -r grep -HnE "$pattern" -- || true)
if [ -n "$found" ]; then
  echo "curses or terminfo headers outside src/platform:" >&2
  echo "$found" >&2
  exit 1
fi

#!/usr/bin/env bash
# A crash (SIGSEGV, here sent by kill) at the input screen, the menu and a
# result page: the terminal is given back in working order before the
# program dies of the signal, and nothing is left running.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
ulimit -c 0  # the default action of SIGSEGV writes a core
e2e_init
e2e_signal_cases "$build" SEGV || exit 1
e2e_finish

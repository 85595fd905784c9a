#!/usr/bin/env bash
# SIGHUP at the input screen, the menu and a result page: the terminal is
# given back in working order and nothing is left running.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/lib.sh"
. "$here/scenario_lib.sh"
e2e_init
e2e_signal_cases "$build" HUP || exit 1
e2e_finish

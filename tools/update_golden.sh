#!/usr/bin/env bash
# Writes the golden printouts afresh after a deliberate change to what is
# printed. The tests only ever compare; this runs the ones that compare
# printouts with their output collected in a scratch directory, copies what
# they printed over the golden files in tests/, and lists what changed. The
# runs here still fail where a printout changed (that is the point of the
# change): read the differences (git diff tests) before committing them.
#
#   tools/update_golden.sh [BUILD-DIR]     (default: build, as ./test makes it)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Unit tests: each comparison writes what it got to $out/FOLDER/NAME.
for t in amortization investment; do
  VELCORIN_GOLDEN_OUT="$out" "$build/${t}_tests" --gtest_brief=1 >/dev/null || true
done
# End-to-end scenarios with a printout: the UTF-8 run's LPT1 is the golden.
mkdir -p "$out/e2e"
for sc in "$here"/tests/e2e/scenarios/*.scenario; do
  golden=$(sed -n 's/^expect-print *//p' "$sc")
  [ -n "$golden" ] || continue
  E2E_SAVE_PRINT="$out/e2e/$(basename "$golden")" \
    bash "$here/tests/e2e/run_scenario.sh" "$build" "$sc" utf8 >/dev/null 2>&1 &
done
wait

written=0
for dir in "$out"/*/; do
  name=$(basename "$dir")
  case "$name" in e2e) dest="$here/tests/e2e/golden" ;; *) dest="$here/tests/$name/data" ;; esac
  for f in "$dir"*; do
    [ -f "$f" ] || continue
    cp "$f" "$dest/"
    written=$((written + 1))
  done
done
echo "wrote $written golden files; changed:"
git -C "$here" status --short -- 'tests/*/data' tests/e2e/golden

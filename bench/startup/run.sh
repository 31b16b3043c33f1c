#!/usr/bin/env bash
# Start-up benchmark: builds the tool, generates a 20,000-topic library once and
# times five starts of the main reader on it (and on the sample library when
# built). Runs under xvfb-run when there is no display.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$top/build}
cmake --build "$build" --target lumora-bench-startup >/dev/null
tool="$build/bench/lumora-bench-startup"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" --generate "$work/lib20000" "${TOPICS:-20000}"
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
export QT_LOGGING_RULES="qt.webenginecontext.info=false"
run() { if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a "$@"; fi; }
for folder in "$work/lib20000" "$build/program"; do
  [ -f "$folder/kitaplar.nd" ] || continue
  echo "== $folder"
  for i in 1 2 3 4 5; do run "$tool" --measure "$folder"; done
done

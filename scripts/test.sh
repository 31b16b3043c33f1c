#!/usr/bin/env bash
# Builds everything, checks the direction of the libraries' links
# (scripts/check-links.sh), that includes name the headers' folders
# (scripts/check-includes.sh) and the C++ files' layout
# (scripts/check-format.sh), and runs every test headless (no tests found is
# a failure); then builds the logic with the address and undefined-behaviour
# sanitizers and runs its tests and the fuzz corpora, and the search with the
# thread sanitizer (scripts/sanitize.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
"$top/scripts/check-links.sh" "$top/build"
"$top/scripts/check-includes.sh"
"$top/scripts/check-format.sh"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
cd "$top/build"
xvfb-run -a -s "-screen 0 1600x1000x24" ctest --no-tests=error --output-on-failure -j 2 "$@"
"$top/scripts/sanitize.sh"

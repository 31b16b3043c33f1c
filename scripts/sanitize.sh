#!/usr/bin/env bash
# Builds the logic libraries, their tests and the fuzz targets with clang's
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/, then runs
# the tests and replays every fuzz corpus. Any report fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
logic="common/db;common/library;common/registry;common/pages;lumora/search;lumora/hitpages;lumora/notebook;lumora/update;lumoratek;tools/jetimport;tools/lumora-cli;faults"
cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DLUMORA_WITH_GUI=OFF -DLUMORA_FUZZ=ON \
  -DLUMORA_ONLY="$logic" >/dev/null
cmake --build "$top/build-asan" -j "$(nproc)"
export ASAN_OPTIONS="suppressions=$top/scripts/sanitizer/asan.supp:detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
cd "$top/build-asan"
ctest --output-on-failure -j "$(nproc)" "$@"

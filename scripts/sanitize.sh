#!/usr/bin/env bash
# Builds the logic libraries, their tests and the fuzz targets with clang's
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $ASAN_BUILD), then runs the tests and replays every fuzz corpus. Then builds
# the search, its tests and lumora-cli with ThreadSanitizer into build-tsan/
# (or $TSAN_BUILD) and runs the search tests and searches of two libraries,
# whose topics the search reads on worker threads. Any report fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
asan=${ASAN_BUILD:-$top/build-asan}
tsan=${TSAN_BUILD:-$top/build-tsan}
"$top/scripts/deps.sh"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# Everything without windows: the widget-free libraries, lumora-cli, mklibrary
# and the sample library it makes, with their tests.
cmake -S "$top" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DLUMORA_WITH_GUI=OFF -DLUMORA_FUZZ=ON >/dev/null
(
  # The build runs mklibrary, so it is checked for leaks too.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
  cmake --build "$asan" -j "$(nproc)"
)
(
  export ASAN_OPTIONS="suppressions=$top/scripts/sanitizer/asan.supp:detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cd "$asan"
  # The Debian package is built and checked by the ordinary build's tests.
  ctest --no-tests=error --output-on-failure -j "$(nproc)" -LE package "$@"
)

# ThreadSanitizer: only what runs threads (the search's topic reader and its
# read-ahead file layer) and what builds the libraries it reads.
cmake -S "$top" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DLUMORA_WITH_GUI=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$tsan" -j "$(nproc)" --target test_search lumora-cli lumora_data lumora-mkbenchlib
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1"
# Every search test but the one that starts lumora-cli: this TSan cannot
# follow Qt's way of starting processes (it stops on a check of its own);
# lumora-cli is run below instead.
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$tsan/tests/test_search" \
  --gtest_filter=-SearchSessionTest.CommandLine --gtest_brief=1

# Searches as the reader runs them: the sample library, and a larger one of
# small pages, where the read-ahead layer serves the workers' reads.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/sample" "$work/small-pages"
cp "$tsan/program/kitaplar.nd" "$work/sample/kitaplar.nd"
"$tsan/bench/lumora-mkbenchlib" --out "$work/small-pages/kitaplar.nd" --size 8 --page-size 1024 \
  "$tsan/program/kitaplar.nd" >/dev/null
for folder in "$work/sample" "$work/small-pages"; do
  for options in "" "--all" "--phrase" "--whole --case" "--order konu" "--tree --record"; do
    for words in "allah" "iman ve amel" "zümrüdüanka"; do
      rc=0
      # shellcheck disable=SC2086  # the options and words are separate arguments
      "$tsan/program/lumora-cli" --folder "$folder" search $options -- $words \
        >/dev/null 2>"$work/err" || rc=$?
      if [ "$rc" -gt 1 ] || grep -q ThreadSanitizer "$work/err"; then
        echo "lumora-cli search $options -- $words ($folder): exit $rc" >&2
        cat "$work/err" >&2
        exit 1
      fi
    done
  done
done
echo "ThreadSanitizer: no reports"

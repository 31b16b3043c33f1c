#!/usr/bin/env bash
# What the reader waits for, in the real main window: the window's search
# beside lumora-cli's on the same library, the longest pause of the window
# during the run, Stop to the run's end, clicks to the pages shown, and
# start-up with 30,000 topics. See bench/README.md.
#
#   bench/window/run.sh [PROGRAM_FOLDER] [WORDS]
#
# PROGRAM_FOLDER: a folder with kitaplar.nd (and OKU/; the build's page
# assets are copied in when it has none); default: the 100 MB library that
# bench/run.sh generates (made here when missing). WORDS: default "bir".
# Environment: BUILD (Release build folder, default build-bench), WORK
# (default /tmp/lumora-bench), SIZE_MB (default 100), RUNS (default 3).
# The last line is "window/cli: RATIO stall_ms: N stop_ms: N".
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build-bench}
work=${WORK:-/tmp/lumora-bench}
size=${SIZE_MB:-100}
runs=${RUNS:-3}
folder=${1:-$work/prog}
words=${2:-bir}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target lumora-cli lumora-mkbenchlib lumora_data lumora-bench-window \
    lumora-bench-startup >/dev/null

if [ ! -f "$folder/kitaplar.nd" ]; then
    if [ -n "${1:-}" ]; then
        echo "Kitaplık bulunamadı: $folder/kitaplar.nd" >&2
        exit 2
    fi
    mkdir -p "$folder"
    "$build/bench/lumora-mkbenchlib" --out "$folder/kitaplar.nd" --size "$size" \
        "$build/program/kitaplar.nd"
fi
[ -d "$folder/OKU" ] || cp -r "$build/program/OKU" "$folder/OKU"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_LOGGING_RULES="qt.webenginecontext.info=false"
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
gui() { if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1600x1000x24" "$@"; fi; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The values of one name in the output file $1, as a median.
pick() { awk -v n="$2" '$1 == n {print $2}' "$1" | median; }

echo "== $folder, \"$words\", load: $(cut -d' ' -f1-3 /proc/loadavg)"

# The command-line search: whole-process wall time, the same output every run.
cli_ms=()
"$build/program/lumora-cli" --folder "$folder" search --tree -- "$words" >"$scratch/cli.first" 2>&1 || true
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$build/program/lumora-cli" --folder "$folder" search --tree -- "$words" >"$scratch/cli.out" 2>&1 || true
    end=$(date +%s%N)
    cmp -s "$scratch/cli.first" "$scratch/cli.out" || { echo "lumora-cli: çıktı değişti" >&2; exit 1; }
    cli_ms+=($(((end - start) / 1000000)))
done
cli=$(printf '%s\n' "${cli_ms[@]}" | median)

gui "$build/bench/lumora-bench-window" --search "$folder" "$words" "$runs" | tee "$scratch/search.txt"
window=$(pick "$scratch/search.txt" search_ms)
stall=$(pick "$scratch/search.txt" stall_ms)
stop=$(pick "$scratch/search.txt" stop_ms)
cli_topics=$(grep -c 'konu' "$scratch/cli.first" || true)

# Clicks on the hit page and summary of a 1 MB topic with 10,000 hits.
QT_QPA_PLATFORM=offscreen "$build/bench/lumora-bench-window" --make-clicks "$scratch/clicks" >/dev/null
gui "$build/bench/lumora-bench-window" --clicks "$scratch/clicks" "nur ilim hikmet" | tee "$scratch/clicks.txt"
gui "$build/bench/lumora-bench-window" --clicks "$folder" "$words" | tee "$scratch/clicks-lib.txt"

# Start-up to the drawn books tree with 30,000 topics.
"$build/bench/lumora-bench-startup" --generate "$scratch/lib30000" 30000 >/dev/null
for _ in $(seq "$runs"); do
    gui "$build/bench/lumora-bench-startup" --measure "$scratch/lib30000" |
        sed -E 's/.*tree shown ([0-9]+) ms.*/startup_ms \1/' >>"$scratch/startup.txt"
done

printf '\n%-44s %10s\n' "what" "ms (median)"
printf '%-44s %10s\n' "lumora-cli search" "$cli" \
    "window search (click on Bul to the run's end)" "$window" \
    "longest pause of the window during a run" "$stall" \
    "Dur to the run's end" "$stop" \
    "hit page shown, 1 MB topic, 10,000 hits" "$(pick "$scratch/clicks.txt" hitpage_ms)" \
    "summary shown, 10,000 hits" "$(pick "$scratch/clicks.txt" summary_ms)" \
    "1 MB topic opened from the books tree" "$(pick "$scratch/clicks.txt" topic_ms)" \
    "hit page shown, this library's top topic" "$(pick "$scratch/clicks-lib.txt" hitpage_ms)" \
    "summary shown, this library's first author" "$(pick "$scratch/clicks-lib.txt" summary_ms)" \
    "that topic opened from the books tree" "$(pick "$scratch/clicks-lib.txt" topic_ms)" \
    "start-up to the books tree, 30,000 topics" "$(pick "$scratch/startup.txt" startup_ms)"
echo "topics listed: window $(pick "$scratch/search.txt" listed_topics), cli $cli_topics"
echo "resident memory after the searches: main process $(pick "$scratch/search.txt" rss_main_mb) MB," \
    "web engine helpers $(pick "$scratch/search.txt" rss_helpers_mb) MB; library text $(du -m "$folder/kitaplar.nd" | cut -f1) MB file"
awk -v w="$window" -v c="$cli" -v s="$stall" -v t="$stop" \
    'BEGIN {printf "window/cli: %.2f stall_ms: %d stop_ms: %d\n", w / c, s + 0.5, t + 0.5}'

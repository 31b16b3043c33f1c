#!/usr/bin/env bash
# Whole-library search benchmark: lumora-cli search against ripgrep over the
# same topic texts (one file per topic). See bench/README.md.
#
#   bench/run.sh [SOURCE...]
#
# SOURCE: a library file (kitaplar.nd) or a folder of .txt files to draw
# paragraphs from; default: the sample library the build makes from data/.
# Environment: BUILD (build folder, default build-bench), WORK (where the
# generated library and topic files go, default /tmp/lumora-bench),
# SIZE_MB (default 100), RUNS (timed runs of each command, default 5).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
work=${WORK:-/tmp/lumora-bench}
size=${SIZE_MB:-100}
runs=${RUNS:-5}

for tool in rg /usr/bin/time; do
    if ! command -v "$tool" >/dev/null; then
        echo "Eksik araç: $tool (Debian: apt-get install ripgrep time)" >&2
        exit 2
    fi
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target lumora-cli lumora-mkbenchlib lumora_data

sources=("$@")
[ ${#sources[@]} -gt 0 ] || sources=("$build/program/kitaplar.nd")
if [ ! -f "$work/prog/kitaplar.nd" ]; then
    rm -rf "$work/topics"
    mkdir -p "$work/prog"
    "$build/bench/lumora-mkbenchlib" --out "$work/prog/kitaplar.nd" --size "$size" \
        --topics "$work/topics" "${sources[@]}"
fi

cli=("$build/program/lumora-cli" --folder "$work/prog" search)
# Median of the numbers on standard input.
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# One timed run of a command, appended to file $1 as "wall cpu peak": wall
# in seconds to the millisecond, cpu (user + system) in seconds, peak
# memory in KiB.
time_once() {
    local out=$1
    shift
    local stats start end
    stats=$(mktemp)
    start=$(date +%s%N)
    /usr/bin/time -f "%U %S %M" -o "$stats" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    awk -v wall="$(((end - start) / 1000000))" '{printf "%.3f %.2f %d\n", wall / 1000, $1 + $2, $3}' \
        "$stats" >>"$out"
    rm -f "$stats"
}

# run_case LABEL LUMORA-ARGS... -- RG-ARGS...   (rg gets the topic folder last)
# Both commands run RUNS times after a warm-up, in turn (lumora, rg,
# lumora, ...), so a machine whose speed drifts affects both alike. Prints
# the median wall and cpu seconds and the largest peak memory of each, and
# the median of the run-by-run wall ratios.
run_case() {
    local label=$1
    shift
    local largs=()
    while [ "$1" != "--" ]; do
        largs+=("$1")
        shift
    done
    shift
    local lout rout
    lout=$(mktemp)
    rout=$(mktemp)
    "${cli[@]}" "${largs[@]}" >/dev/null 2>&1 || true
    rg "$@" "$work/topics" >/dev/null 2>&1 || true
    for _ in $(seq "$runs"); do
        time_once "$lout" "${cli[@]}" "${largs[@]}"
        time_once "$rout" rg "$@" "$work/topics"
    done
    local lw lc lm rw rc rm ratio
    lw=$(awk '{print $1}' "$lout" | median)
    lc=$(awk '{print $2}' "$lout" | median)
    lm=$(awk '{print $3 / 1024}' "$lout" | sort -g | tail -1)
    rw=$(awk '{print $1}' "$rout" | median)
    rc=$(awk '{print $2}' "$rout" | median)
    rm=$(awk '{print $3 / 1024}' "$rout" | sort -g | tail -1)
    ratio=$(paste "$lout" "$rout" | awk '{print $1 / $4}' | median)
    rm -f "$lout" "$rout"
    printf '%9s %9s %9.1f %9s %9s %9.1f %7.2f  %s\n' "$lw" "$lc" "$lm" "$rw" "$rc" "$rm" "$ratio" "$label"
}

text_mb=$(du -sb "$work/topics" | awk '{printf "%.1f", $1 / 1e6}')
echo "Konu metinleri: $text_mb MB, $(ls "$work/topics" | wc -l) dosya; her komut $runs kez"
printf '%9s %9s %9s %9s %9s %9s %7s  %s\n' "lumora s" "cpu s" "MiB" "rg s" "cpu s" "MiB" "oran" "durum"
run_case "ortak kelime" bir -- -i -c bir
run_case "nadir kelime" zümrüdüanka -- -i -c zümrüdüanka
run_case "üç kelime, hepsi" --hepsi gece deniz ışık -- -i -c -e gece -e deniz -e ışık
run_case "ifade" --birlikte "bir gün" -- -i -c -F "bir gün"
run_case "tüm kelime" --tum-kelime ben -- -i -c -w ben

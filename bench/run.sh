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

# Runs a command RUNS times (after one warm-up); prints median wall s,
# median cpu s and the largest peak memory in MiB.
measure() {
    local out
    out=$(mktemp)
    "$@" >/dev/null 2>&1 || true
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%e %U %S %M" -a -o "$out" "$@" >/dev/null 2>&1 || true
    done
    local wall cpu mem
    wall=$(awk '{print $1}' "$out" | median)
    cpu=$(awk '{print $2 + $3}' "$out" | median)
    mem=$(awk '{print $4}' "$out" | sort -g | tail -1)
    rm -f "$out"
    printf '%s %s %.1f' "$wall" "$cpu" "$(echo "$mem / 1024" | bc -l)"
}

# run_case LABEL LUMORA-ARGS... -- RG-ARGS...   (rg gets the topic folder last)
run_case() {
    local label=$1
    shift
    local largs=()
    while [ "$1" != "--" ]; do
        largs+=("$1")
        shift
    done
    shift
    read -r lw lc lm <<<"$(measure "${cli[@]}" "${largs[@]}")"
    read -r rw rc rmem <<<"$(measure rg "$@" "$work/topics")"
    printf '%9s %9s %9s %9s %9s %9s  %s\n' "$lw" "$lc" "$lm" "$rw" "$rc" "$rmem" "$label"
}

text_mb=$(du -sb "$work/topics" | awk '{printf "%.1f", $1 / 1e6}')
echo "Konu metinleri: $text_mb MB, $(ls "$work/topics" | wc -l) dosya; her komut $runs kez"
printf '%9s %9s %9s %9s %9s %9s  %s\n' "lumora s" "cpu s" "MiB" "rg s" "cpu s" "MiB" "durum"
run_case "ortak kelime" bir -- -i -c bir
run_case "nadir kelime" zümrüdüanka -- -i -c zümrüdüanka
run_case "üç kelime, hepsi" --hepsi gece deniz ışık -- -i -c -e gece -e deniz -e ışık
run_case "ifade" --birlikte "bir gün" -- -i -c -F "bir gün"
run_case "tüm kelime" --tum-kelime ben -- -i -c -w ben

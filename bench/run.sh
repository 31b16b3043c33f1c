#!/usr/bin/env bash
# Whole-library search benchmark: lumora-cli search against ripgrep over the
# same topic texts (one file per topic), on three libraries made from the
# same source: 64 KB pages (what the build writes), 4 KB pages (SQLite's
# default, as an imported or older file has), and many short topics. See
# bench/README.md.
#
#   bench/run.sh [SOURCE...]
#
# SOURCE: a library file (kitaplar.nd) or a folder of .txt files to draw
# paragraphs from; default: the sample library the build makes from data/.
# Environment: BUILD (build folder, default build-bench), WORK (where the
# generated libraries and topic files go, default /tmp/lumora-bench),
# SIZE_MB (default 100), RUNS (timed runs of each command, default 5),
# LIBS (which libraries, default "64k 4k short").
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

# Options of the generator for each library, and its heading.
declare -A lib_opts=([64k]="" [4k]="--page-size 4096" [short]="--short-topics")
declare -A lib_title=(
    [64k]="64 KB sayfa (kitaplığın kendi biçimi)"
    [4k]="4 KB sayfa (SQLite'ın öntanımlısı)"
    [short]="kısa konular (yaklaşık 3,5 KB), 64 KB sayfa"
)

# Median of the numbers on standard input.
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

fail() {
    echo "HATA: $*" >&2
    exit 1
}

# One run of a command, its standard output to file $2, appended to file
# $1 as "wall cpu peak": wall in seconds to the millisecond, cpu (user +
# system) in seconds, peak memory in KiB. Both programs exit 0 when they
# found something and 1 when not; any other exit ends the script, so a
# broken run is never timed as a fast one.
time_once() {
    local times=$1 stdout=$2
    shift 2
    local stats start end rc=0
    stats=$(mktemp)
    start=$(date +%s%N)
    /usr/bin/time -f "%U %S %M" -o "$stats" "$@" >"$stdout" 2>/dev/null || rc=$?
    end=$(date +%s%N)
    if [ "$rc" -gt 1 ]; then
        rm -f "$stats"
        fail "çıkış kodu $rc: $*"
    fi
    awk -v wall="$(((end - start) / 1000000))" '{printf "%.3f %.2f %d\n", wall / 1000, $1 + $2, $3}' \
        "$stats" >>"$times"
    rm -f "$stats"
}

# run_case LABEL LUMORA-ARGS... -- RG-ARGS...   (rg gets the topic folder last)
# Both commands run RUNS times after a warm-up, in turn (lumora, rg,
# lumora, ...), so a machine whose speed drifts affects both alike; every
# run's output must equal its warm-up's. Prints the median wall and cpu
# seconds and the largest peak memory of each, and the median of the
# run-by-run wall ratios.
run_case() {
    local label=$1
    shift
    local largs=()
    while [ "$1" != "--" ]; do
        largs+=("$1")
        shift
    done
    shift
    local lout rout lfirst rfirst got
    lout=$(mktemp)
    rout=$(mktemp)
    lfirst=$(mktemp)
    rfirst=$(mktemp)
    got=$(mktemp)
    time_once /dev/null "$lfirst" "${cli[@]}" "${largs[@]}"
    time_once /dev/null "$rfirst" rg "$@" "$topics"
    for _ in $(seq "$runs"); do
        time_once "$lout" "$got" "${cli[@]}" "${largs[@]}"
        cmp -s "$got" "$lfirst" || fail "lumora-cli çıktısı ilk çalıştırmadakinden farklı: $label"
        # rg's order of files follows its threads; its counts must not change.
        time_once "$rout" "$got" rg "$@" "$topics"
        cmp -s <(sort "$got") <(sort "$rfirst") ||
            fail "rg çıktısı ilk çalıştırmadakinden farklı: $label"
    done
    local lw lc lm rw rc rm ratio
    lw=$(awk '{print $1}' "$lout" | median)
    lc=$(awk '{print $2}' "$lout" | median)
    lm=$(awk '{print $3 / 1024}' "$lout" | sort -g | tail -1)
    rw=$(awk '{print $1}' "$rout" | median)
    rc=$(awk '{print $2}' "$rout" | median)
    rm=$(awk '{print $3 / 1024}' "$rout" | sort -g | tail -1)
    ratio=$(paste "$lout" "$rout" | awk '{print $1 / $4}' | median)
    rm -f "$lout" "$rout" "$lfirst" "$rfirst" "$got"
    printf '%9s %9s %9.1f %9s %9s %9.1f %7.2f  %s\n' "$lw" "$lc" "$lm" "$rw" "$rc" "$rm" "$ratio" "$label"
}

for lib in ${LIBS:-64k 4k short}; do
    [ -n "${lib_title[$lib]+x}" ] || fail "bilinmeyen kitaplık: $lib (64k, 4k ya da short)"
    dir=$work/$lib
    topics=$dir/topics
    # Library and topic files are made together: either one missing, both.
    if [ ! -f "$dir/prog/kitaplar.nd" ] || [ ! -d "$topics" ]; then
        rm -rf "$dir"
        mkdir -p "$dir/prog"
        # shellcheck disable=SC2086 # the options are words
        "$build/bench/lumora-mkbenchlib" --out "$dir/prog/kitaplar.nd" --size "$size" \
            --topics "$topics" ${lib_opts[$lib]} "${sources[@]}"
    fi
    # The tree listing: the search's own result, as the window lists it (the
    # JSON form adds the whole position record as text, megabytes for a
    # common word).
    cli=("$build/program/lumora-cli" --folder "$dir/prog" search --tree)
    text_mb=$(du -sb "$topics" | awk '{printf "%.1f", $1 / 1e6}')
    echo
    echo "== ${lib_title[$lib]}: $text_mb MB, $(find "$topics" -name '*.txt' | wc -l) konu dosyası; her komut $runs kez; yük $(cut -d' ' -f1-3 /proc/loadavg)"
    printf '%9s %9s %9s %9s %9s %9s %7s  %s\n' "lumora s" "cpu s" "MiB" "rg s" "cpu s" "MiB" "oran" "durum"
    run_case "ortak kelime" bir -- -i -c bir
    run_case "nadir kelime" zümrüdüanka -- -i -c zümrüdüanka
    run_case "üç kelime, hepsi" --all gece deniz ışık -- -i -c -e gece -e deniz -e ışık
    run_case "ifade" --phrase "bir gün" -- -i -c -F "bir gün"
    run_case "tüm kelime" --whole ben -- -i -c -w ben
done
